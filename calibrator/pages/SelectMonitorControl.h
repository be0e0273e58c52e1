#pragma once

#include "calibrator/wizard/PageContext.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class Lutrix;
class MultimonitorWizardPage;
class QCheckBox;
class QComboBox;
class StaticTextEX;
class WizardPage;

// The display chooser that wizard pages embed: a menu with one row per attached display (in display-list order,
// the row index being the display's index) under the user's name for it, marked when it was never calibrated.
// Choosing a row makes that display current; the main window follows it, after a question unless it is the first
// display of the list. On the display-information track the menu also offers "Rename...".
//
// The current display's row is found by the display's handle, never by its user name: two displays of the same
// name (the usual case for two monitors of one model) must never swap the display being calibrated.
//
// Code that sets the menu's selection runs the change handling as a user's choice does, except while the menu is
// hidden (outside a one-click calibration); building the list never runs it.
class SelectMonitorControl : public QWidget {
    Q_OBJECT
public:
    // The context is the owner page's: the chooser shows and changes the display it reads.
    explicit SelectMonitorControl(const PageContext& context, QWidget* parent = nullptr);

    // The owner page's arrival step: builds the list, records the starting row, adds the rename rows on the
    // display-information track, and places the main window when choices apply at once.
    void OnSetActive();
    // Settles the choice (moving the main window onto the chosen display); false when the user declines the move,
    // which makes the previous display current again.
    bool OnKillActive();
    // Selects the current display's row again (after another part of the program changed the current display); the
    // change handling runs for it when the row changed and the menu is shown.
    void SetToCurrentDisplay();
    // Rebuilds the display rows and selects the current display's row without running the change handling.
    void SetupSelectedDisplayPopup();
    bool IsMonitorChanged() const { return mSelectedMonitor != m_oldGammaIndex; }
    void SetWidth(int width);

    void m_Monitor_Change();
    void m_CalibrateThisDisplay_Action();

    // The row of the current display (0 when the list does not hold it).
    int64_t CurrentDisplayRow() const;
    // The menu text of a display: its user name, with " - " and the additional text when it was never calibrated.
    QString RowText(const Lutrix* display) const;

    QComboBox* m_Monitor = nullptr;
    QCheckBox* m_CalibrateThisDisplay = nullptr;
    StaticTextEX* StaticTextEX1 = nullptr;

    int64_t mSelectedMonitor = 0;
    QString m_additionalText;
    int64_t m_oldGammaIndex = 0;
    MultimonitorWizardPage* m_ownerPage = nullptr;
    bool m_switchImmidiately = false;

private:
    PageContext mContext;
    // Whether the display chosen at the row still has to be identified before it is calibrated.
    bool NeedsIdentification(int64_t row) const;
    void SelectDisplay(int64_t row);
    void SetCheckBoxFromDisplay();
    void CentreMainWindow();
    void RenameCurrentDisplay();
    WizardPage* OwnerWizardPage() const;
    int64_t DisplayRows() const;
    bool mFilling = false;
};
