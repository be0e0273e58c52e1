#pragma once

#include "calibrator/softproof/engine/LcmsProfile.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace softproof {

// The RGB working spaces of the soft-proof window: the five profiles delivered in the working-spaces folder, the
// library's sRGB standing in for a missing sRGB file. Filled once per window; the profiles stay open with it.
class WorkingSpaces {
public:
    // The five files in list order.
    static const QStringList& FileNames();

    // Fills the list once (a later call does nothing) and selects the last row whose text contains preferredName
    // (case ignored). When no row contains it the sRGB row is selected. False when the list has no row to select.
    bool DoFillWorkingSpacePopup(const std::optional<QDir>& folder, const QString& preferredName);

    const QStringList& Rows() const { return mRows; }
    int SelectedIndex() const { return mSelected; }
    // The working-space list's change handler: the row becomes the working space (-1 or out of range: none).
    void Select(int index);
    LcmsProfile::Ptr RGBWorkingSpace() const { return fRGBWorkingSpace; }
    // True when the preferred name matched no row and the sRGB row was taken instead.
    bool UsedFallback() const { return mUsedFallback; }

private:
    bool mFilled = false;
    QStringList mRows;
    std::vector<LcmsProfile::Ptr> fRGBWorkingSpaces;
    LcmsProfile::Ptr fRGBWorkingSpace;
    int mSelected = -1;
    int mSRGBRow = -1;
    bool mUsedFallback = false;
};

} // namespace softproof
