/*
 * Builds the page on which the user picks a display, and leaves the picking itself to a
 * SelectMonitorControl inside a dark frame. The constructor creates the controls once, arrival
 * counts the displays and wakes the control, and departure asks the control for its consent if
 * there were several displays. Arrival must come before departure, because the count it stores
 * decides whether the control is asked.
 */
#include "calibrator/pages/intro/TGT_Monitor.h"

#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/wizard/AppDialog.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QLabel>

using namespace PageControls;

TGT_Monitor::TGT_Monitor(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    resize(999, 677);
    ScreenTitle = Label(this, this, "ScreenTitle", {174, 81, 798, 28},
                        Tolva3_10_WizardStringsCHANGED::IDS_TGT_Monitor1(), 20, kTitleColor, false);
    BeforeYouBegin = Label(this, this, "BeforeYouBegin", {182, 135, 790, 24},
                           Tolva3_10_WizardStringsCHANGED::IDS_TGT_Monitor2(), 16, kTitleColor, true);
    const QColor dark(0x20, 0x20, 0x20);
    m_SelectDisplayRect = Frame(this, "m_SelectDisplayRect", -1, {173, 169, 300, 75}, dark, dark, 0);
    m_selectMonitorControl = new SelectMonitorControl(Context(), m_SelectDisplayRect);
    Name(m_selectMonitorControl, "m_selectMonitorControl");
    // The rectangle is in page coordinates although the frame is the parent: 189, 219 on the page
    // is 16, 50 inside the frame at 173, 169. Read as frame coordinates, 219 would fall below the
    // frame's 75 pixels.
    Place(m_selectMonitorControl, this, {189, 219, 267, 20});
    StaticText1 = Label(m_SelectDisplayRect, this, "StaticText1", {189, 174, 267, 40},
                        Tolva3_10_Strings::IDS_TEXT_SELECT_MONITOR(), 16, kCaptionGray, true);
    m_selectMonitorControl_Open();
}

void TGT_Monitor::m_selectMonitorControl_Open() {
    m_selectMonitorControl->m_ownerPage = this;
    m_selectMonitorControl->m_additionalText = Tolva3_10_Strings::IDS_Uncalibrated();
}

void TGT_Monitor::OnSetActive() {
    multipleMonitors = DisplayCount() > 1;
    m_SelectDisplayRect->setVisible(true);
    m_selectMonitorControl->OnSetActive();
    // Set after the control's arrival, so that the first arrival does not move the main window.
    m_selectMonitorControl->m_switchImmidiately = true;
    if (AppDialog* window = MainWindow(this))
        window->BackButton()->setVisible(true);
}

bool TGT_Monitor::OnKillActive() {
    // With a single display the control is not asked and the page can be left. The answer is
    // returned last, so the steps below run even when the control refuses.
    const bool accepted = multipleMonitors ? m_selectMonitorControl->OnKillActive() : true;
    // The suction cup is for CRT screens only.
    if (Display() && Display()->GetMonitorType() != lutrix::MonitorType::CRT && Globals::gNewPrefs)
        Globals::gNewPrefs->SetValue(PrefKeys::kSuctionCup, false);
    if (AppDialog* window = MainWindow(this))
        window->BackButton()->setVisible(true);
    return accepted;
}

bool TGT_Monitor::IsMonitorChanged() { return m_selectMonitorControl->IsMonitorChanged(); }
