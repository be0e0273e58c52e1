#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class CopyPasteTextField;
class HelpPopupMenu;
class QLabel;

// The make-and-model page of the display-information track: the manufacturer chosen from a fixed list (or typed
// through "Other") and the model typed in. Next is refused with a warning until both are given; leaving forward
// stores them in the display's record.
class TGT_MakeModel : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;
    // The manufacturers of the list, rows 1 to 36.
    static const QStringList& Manufacturers();

    explicit TGT_MakeModel(QWidget* parent = nullptr);

    // Preselects the display's manufacturer and model and chooses the instruction texts by display kind.
    void OnSetActive() override;
    // The last Next check's result; when it passed, stores the make and model first.
    bool OnKillActive() override;
    // The Next check.
    void OnButtonClick(bool& handled, int64_t button) override;

    // Builds the manufacturer list: the request row, the 36 manufacturers, a separator, "Other", a separator.
    void Event_Open();
    void ManufPopup_Change();
    // Selects the manufacturer's row (compared without regard to case), adding the name as the last row when the
    // list lacks it; no change handling runs. The row is kept in mCount.
    void SetManufacturerPopup(const QString& name);
    void SetModelPopup(const QString& text);

    QLabel* ScreenTitle = nullptr;
    QLabel* MakeModel_ = nullptr;
    QLabel* Make_ = nullptr;
    QLabel* Model_ = nullptr;
    HelpPopupMenu* ManufPopup = nullptr;
    CopyPasteTextField* ModelField = nullptr;

    int64_t mCount = 0;
    bool mNext = true;
    int64_t mOldManufIndex = 0;

private:
    void SelectRow(int64_t row);
};
