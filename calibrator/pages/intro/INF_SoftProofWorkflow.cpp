/*
 * Lets the user choose between calibrating and soft proofing, and keeps the answer in a preference
 * from one visit to the next. OnSetActive reads the preference into the two frame and button
 * pairs, clicks change them through Choose, and OnKillActive writes the result back. In between,
 * the radio buttons hold the choice. The language corrections are applied once, at the end of
 * construction.
 */
#include "calibrator/pages/intro/INF_SoftProofWorkflow.h"

#include "calibrator/pages/PageControls.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/wizard/AppDialog.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"

#include <QLabel>
#include <QRadioButton>

using namespace PageControls;

INF_SoftProofWorkflow::INF_SoftProofWorkflow(const PageContext& context, QWidget* parent)
    : WizardPage(context, parent) {
    resize(999, 677);
    const QColor black(0x00, 0x00, 0x00);
    AttachmentRect[0] = Frame(this, "AttachmentRect", 0, {172, 170, 800, 225}, kFrameLaidOut, black, 1);
    AttachmentRadio[0] = Radio(AttachmentRect[0], this, "AttachmentRadio", 0, {191, 274, 16, 16});
    CalibrateMyMonitorsText = Label(AttachmentRect[0], this, "CalibrateMyMonitorsText", {418, 249, 546, 24},
                                    BrindleStrings::kCalibrateMyMonitors(), 16, kTitleColor, true);
    CalibrateMonitorIcon =
        Canvas(AttachmentRect[0], this, "CalibrateMonitorIcon", {225, 214, 168, 139}, "Backdrop_WorkflowDisplay");
    CalibrateMyMonitorsText1 = Label(AttachmentRect[0], this, "CalibrateMyMonitorsText1", {418, 272, 546, 60},
                                     BrindleStrings::kCalibrateMyMonitors1(), 14, kDescriptionColor, true);
    AttachmentRect[1] = Frame(this, "AttachmentRect", 1, {172, 394, 800, 226}, kFrameLaidOut, black, 1);
    AttachmentRadio[1] = Radio(AttachmentRect[1], this, "AttachmentRadio", 1, {191, 491, 16, 16});
    SoftProofingText = Label(AttachmentRect[1], this, "SoftProofingText", {418, 459, 546, 24},
                             BrindleStrings::kPrinterSoftProofingAndMobileTabletSimulation(), 16, kTitleColor, true);
    SoftProofIcon = Canvas(AttachmentRect[1], this, "SoftProofIcon", {245, 439, 118, 122}, "SoftProofWorkflow");
    SoftProofingText1 =
        Label(AttachmentRect[1], this, "SoftProofingText1", {418, 483, 546, 75},
              BrindleStrings::kPrinterSoftProofingAndMobileTabletSimulation1(), 14, kDescriptionColor, true);
    BeforeYouBegin = Label(this, this, "BeforeYouBegin", {182, 135, 783, 24},
                           BrindleStrings::kCalibrateOrSoftProofTitle(), 16, kTitleColor, true);
    ScreenTitle = Label(this, this, "ScreenTitle", {174, 81, 798, 28}, Tolva3_10_WizardStrings::IDS_INF_Introduction(),
                        20, kTitleColor, false);

    // Frame and button of a pair share one index and one handler, so clicking anywhere on the
    // frame counts as clicking its button. Since clicked is not sent for setChecked, OnSetActive
    // can select a choice without running Choose.
    for (int i = 0; i < 2; ++i) {
        connect(AttachmentRect[i], &HelpRectangle::MouseDown, this, [this, i] { Choose(i); });
        connect(AttachmentRadio[i], &QRadioButton::clicked, this, [this, i] { Choose(i); });
    }
    Event_Open();
}

// Choice 0 is only a starting state; OnSetActive replaces it with the stored choice.
void INF_SoftProofWorkflow::Event_Open() {
    AttachmentRadio[0]->setChecked(true);
    AdjustForLanguage(Kestra_21_Strings::kLanguage());
}

// Call it once per page: the ITA, ESP and RUS corrections add to the current geometry, so a second
// call would shift the text again. The title grows from 24 to 40 high and ends at 459 + 40 = 499,
// exactly where the description then begins after moving down from 483. FRA and JPN keep the
// layout and take a title one point smaller.
void INF_SoftProofWorkflow::AdjustForLanguage(const QString& language) {
    if (language == QLatin1String("FRA") || language == QLatin1String("JPN")) {
        SetPointSize(SoftProofingText, 15);
    } else if (language == QLatin1String("ITA") || language == QLatin1String("ESP") ||
               language == QLatin1String("RUS")) {
        SoftProofingText->resize(SoftProofingText->width(), SoftProofingText->height() + 16);
        SoftProofingText1->move(SoftProofingText1->x(), SoftProofingText1->y() + 16);
    }
}

void INF_SoftProofWorkflow::OnSetActive() {
    // Missing preferences count like a stored false and give choice 0, calibration.
    const int chosen = Globals::gNewPrefs && Globals::gNewPrefs->GetValueBoolean(PrefKeys::kSoftproofAtStartup) ? 1 : 0;
    // The choice that is not stored is shown as not chosen too, so that the page always comes up on the stored
    // choice alone.
    SelectRect(chosen);
    UnselectRects(chosen);
    if (AppDialog* window = MainWindow(this))
        window->BackButton()->setVisible(false);
}

// Button 1 alone decides the stored value, which relies on Choose keeping exactly one button on.
// It is written on every leaving, even when nothing changed. Without preferences the choice is not
// kept, but the page can still be left.
bool INF_SoftProofWorkflow::OnKillActive() {
    if (Globals::gNewPrefs)
        Globals::gNewPrefs->SetValue(PrefKeys::kSoftproofAtStartup, AttachmentRadio[1]->isChecked());
    return true;
}

void INF_SoftProofWorkflow::SelectRect(int index) { SelectFrame(AttachmentRect, AttachmentRadio, index); }

void INF_SoftProofWorkflow::UnselectRects(int index) { UnselectFrames(AttachmentRect, AttachmentRadio, index); }

void INF_SoftProofWorkflow::Choose(int index) {
    SelectRect(index);
    UnselectRects(index);
}
