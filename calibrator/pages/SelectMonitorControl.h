#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class Lutrix;
class MultimonitorWizardPage;
class QCheckBox;
class QComboBox;
class StaticTextEX;
class WizardPage;

// The display choice that wizard pages embed: a menu of every attached display by its user name, through which the
// user makes another display current. The main window follows the chosen display, after a question unless it is
// the first display of the list. On the display-information track the menu also offers "Rename...", and the check
// box marks the display for calibration.
class SelectMonitorControl : public QWidget {
    Q_OBJECT
public:
    explicit SelectMonitorControl(QWidget* parent = nullptr);

    // The owner page's arrival step for the control: shows and refills the menu on the current display.
    void OnSetActive();
    // Settles the choice (moving the main window onto the chosen display); false when the user refuses.
    bool OnKillActive();
    // Shows the current display's row again (after the display was changed elsewhere), without handling it as a
    // choice.
    void SetToCurrentDisplay();
    bool IsMonitorChanged() const { return mSelectedMonitor != m_oldGammaIndex; }
    void SetWidth(int width);

    // The handler of a change of the menu's row.
    void m_Monitor_Change();
    void m_CalibrateThisDisplay_Action();

    QComboBox* m_Monitor = nullptr;
    QCheckBox* m_CalibrateThisDisplay = nullptr;
    StaticTextEX* StaticTextEX1 = nullptr;

    MultimonitorWizardPage* m_ownerPage = nullptr;
    QString m_additionalText;
    bool m_switchImmidiately = false;
    int64_t mSelectedMonitor = 0;
    int64_t m_oldGammaIndex = 0;

private:
    // Whether the display at the row still has to be described before it is calibrated.
    bool NeedsDescription(int64_t row) const;
    void SelectDisplay(int64_t row);
    void SetCheckBoxFromDisplay();
    void CentreMainWindow();
    WizardPage* OwnerWizardPage() const;
    int64_t DisplayRows() const;
    // The display's user name, with the additional text when it was never calibrated.
    QString RowText(const Lutrix* display) const;
    bool mFilling = false;
};
