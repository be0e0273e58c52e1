#pragma once

#include "calibrator/wizard/WizardPage.h"
#include "plugins/lutrix/DisplayKinds.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class CopyPasteTextField;
class HelpPopupMenu;
class Lutrix;
class QLabel;

// The make-and-model page: the manufacturer chosen from a fixed list (or typed through "Other") and the model typed
// in. Entering preselects what is known of the display: its record, else the monitor list, else what its name and
// the display system tell. Next is refused with a warning until both are given; only a passed Next stores them in
// the display's record.
class TGT_MakeModel : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;
    // The manufacturers of the list, rows 1 to 36.
    static const QStringList& Manufacturers();

    explicit TGT_MakeModel(const PageContext& context, QWidget* parent = nullptr);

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

    // The name-cleaning rules of the identification. Every comparison ignores letter case.
    // The source without the first occurrence of find, trimmed; unchanged (not trimmed) when find does not occur.
    static QString RemoveString(const QString& find, const QString& source);
    // Without "Series", "(Analog)", "(Digital)" and "Monitor" (one occurrence each).
    static QString CleanDisplayName(const QString& name);
    // Without " Inc." or " Inc".
    static QString CleanManufacturer(const QString& name);
    // Without a numeric last field after a "-" ("U2410-2" gives "U2410"); a name without "-" stays whole, also when
    // it is all digits.
    static QString RemoveSequence(const QString& name);
    // The first manufacturer of the list, in list order, that stands in the name as a word of its own (at the start
    // followed by a blank, at the end after a blank, or between blanks); the name loses it. Empty when none.
    static QString ExtractManufacturer(QString& name);
    static QString ParseMakeName(const QString& name);
    // The model part of a display name: empty for a generic name, else without the manufacturer and sequence.
    static QString ParseModelName(const QString& name);
    // The display system's product name and manufacturer of the display: 0 when the display is active, else 1
    // (both empty). The product name is the EDID monitor name, else the screen's name.
    static int64_t GetMonitorVIDPID(uint32_t displayId, QString& productName, QString& manufacturer);
    static QString GetMakeFromDisplayID(uint32_t displayId);
    static bool IsGenericName(const QString& name);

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
    void SetInstructions(lutrix::MonitorType displayType);
    // Row 0, or "Apple" for a display known as one; mCount is left as it is.
    void SelectUnknownManufacturer(const Lutrix* display);
    static constexpr int kAppleRow = 3;
};
