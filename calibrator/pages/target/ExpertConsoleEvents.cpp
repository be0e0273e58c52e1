// The expert console's control events. Most hand the event to one of the page's operations; the combined
// gamma-or-curve menu, the gray-balance list and the next-action menu do their own work.
#include "calibrator/pages/target/TGT_ExpertCalibrationSettings.h"

#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/texts/ConsoleStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/PageState.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpMultiPopupMenu.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QRadioButton>

// Selection, toggle and text signals also fire when code changes a control, while clicked does not
// fire for a mere change of value. Handlers that must ignore the page's own updates therefore need
// a guard, here or in the operation they call.
void TGT_ExpertCalibrationSettings::ConnectHandlers() {
    using Page = TGT_ExpertCalibrationSettings;
    // A radio button's Action is its turning on, a check box's any change of its value, by the user or by code: the
    // handlers tell the two apart by the control's visibility and by fOpening.
    const auto onTurnedOn = [this](QRadioButton* button, void (Page::*handler)()) {
        // toggled also reports turning off. Dropping that case lets one button's handler clear the
        // other without running the other's handler in turn.
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    connect(TargetPopup, &QComboBox::currentIndexChanged, this, &Page::TargetPopup_Change);
    connect(SaveTargetButton, &QPushButton::clicked, this, &Page::SaveTargetButton_Action);
    connect(WhitepointPopup, &QComboBox::currentIndexChanged, this, &Page::WhitepointPopup_Change);
    connect(CombinedCurveMenu, &MultiPopupMenu::Change, this, &Page::CombinedCurveMenu_Change);
    // textChanged reports setText as well as typing. FillLuminanceFields hides both fields before
    // writing them, and the change operations return at once for a hidden field; otherwise a
    // refill would rename the target as untitled.
    connect(WhiteLumVal, &QLineEdit::textChanged, this, &Page::WhiteLumVal_TextChange);
    connect(BlackLumVal, &QLineEdit::textChanged, this, &Page::BlackLumVal_TextChange);
    onTurnedOn(VisualButton, &Page::VisualButton_Action);
    onTurnedOn(MeasuredButton, &Page::MeasuredButton_Action);
    connect(AmbientLightBox, &QCheckBox::toggled, this, &Page::AmbientLightBox_Action);
    connect(VideoLutsBox, &QCheckBox::toggled, this, &Page::VideoLutsBox_Action);
    connect(GrayBalancePopup, &QComboBox::currentIndexChanged, this, &Page::GrayBalancePopup_Change);
    connect(MeasureAmbientButton, &QPushButton::clicked, this, &Page::MeasureAmbientButton_Action);
    connect(ActionPopup, &QComboBox::currentIndexChanged, this, &Page::ActionPopup_Change);
    connect(VireoTuneBox, &QCheckBox::toggled, this, &Page::VireoTuneBox_Action);
    connect(GammaPopup, &QComboBox::currentIndexChanged, this, &Page::GammaPopup_Change);
    connect(CurvePopup, &QComboBox::currentIndexChanged, this, &Page::CurvePopup_Change);
    onTurnedOn(NonGammaButton, &Page::NonGammaButton_Action);
    onTurnedOn(GammaButton, &Page::GammaButton_Action);
    connect(CertifiedBox, &QCheckBox::toggled, this, &Page::CertifiedBox_Action);
}

void TGT_ExpertCalibrationSettings::m_selectMonitorControl_Open() {
    m_selectMonitorControl->m_ownerPage = this;
    m_selectMonitorControl->m_additionalText = Tolva3_10_Strings::IDS_Uncalibrated();
}

// The false marks a choice rather than a refill: a tuning in force is asked about first, and a
// refusal selects the display's own target again.
void TGT_ExpertCalibrationSettings::TargetPopup_Change() { TargetPopupChange(TargetPopup, false); }

void TGT_ExpertCalibrationSettings::SaveTargetButton_Action() { DoSaveTarget(); }

void TGT_ExpertCalibrationSettings::WhitepointPopup_Change() { WhitepointPopupChange(WhitepointPopup); }

void TGT_ExpertCalibrationSettings::CombinedCurveMenu_Open() {
    CombinedCurveMenu->AddMenu(GammaPopup, ConsoleStrings::kGammaCurve());
    CombinedCurveMenu->AddMenu(CurvePopup, PageControls::Lines(ConsoleStrings::kNonGammaCurve()).trimmed());
}

void TGT_ExpertCalibrationSettings::CombinedCurveMenu_Change(QComboBox* menu, int64_t row) {
    if (menu != GammaPopup && menu != CurvePopup)
        return;
    // The mode follows the sub-menu; a button already on raises nothing, the menu is then already in use.
    QRadioButton* mode = menu == GammaPopup ? GammaButton : NonGammaButton;
    QRadioButton* other = menu == GammaPopup ? NonGammaButton : GammaButton;
    // The mode must change before the row is set. Picking a curve while gamma is in use turns
    // NonGammaButton on, and its handler shows CurvePopup; CurvePopupChange ignores a hidden menu,
    // so a row set earlier would not be applied.
    if (!mode->isChecked()) {
        other->setChecked(false);
        mode->setChecked(true);
    }
    if (row >= 0 && row < menu->count())
        menu->setCurrentIndex(static_cast<int>(row));
}

void TGT_ExpertCalibrationSettings::WhiteLumVal_TextChange() { WhiteLumValChange(WhiteLumVal); }

void TGT_ExpertCalibrationSettings::BlackLumVal_TextChange() { BlackLumValChange(BlackLumVal); }

void TGT_ExpertCalibrationSettings::VisualButton_Action() {
    // SetRadioQuietly hides a button while changing it, so this test stops a change made by the
    // page from asking about the tuning or renaming the target.
    if (VisualButton->isHidden())
        return;
    bool asked = false;
    if (!VireoTuneCheck(asked)) {
        // The user declined or the removal failed. The earlier choice comes back without running
        // either handler's work, so the question is not asked twice.
        SetRadioQuietly(MeasuredButton, VisualButton);
        return;
    }
    MeasuredButton->setChecked(false);
    VisualButtonChange(true);
}

void TGT_ExpertCalibrationSettings::MeasuredButton_Action() {
    if (MeasuredButton->isHidden())
        return;
    bool asked = false;
    if (!VireoTuneCheck(asked)) {
        SetRadioQuietly(VisualButton, MeasuredButton);
        return;
    }
    VisualButton->setChecked(false);
    // Passing true refills the luminance fields from the display and names the target untitled.
    // The mode is set before that refill, since the fields stay blank in any other mode.
    MeasuredButtonChange(true);
}

void TGT_ExpertCalibrationSettings::AmbientLightBox_Action() {
    if (!fOpening)
        AmbientLightBoxChange();
}

void TGT_ExpertCalibrationSettings::VideoLutsBox_Action() {
    // DoInitUI sets this box to show App::isCalibrationOn. Without the test, showing that state
    // could itself switch the correction.
    if (!fOpening)
        ToggleVideoLuts();
}

// The rows follow the label order in FillGrayBalancePopup: better, faster, off. The value is 2
// minus the row, so row 0 gives 2 and row 2 gives 0. Reordering the labels means changing this
// switch too.
std::optional<int64_t> TGT_ExpertCalibrationSettings::GrayBalanceOfRow(int64_t row) {
    switch (row) {
    case 0:
        return 2;
    case 1:
        return 1;
    case 2:
        return 0;
    default:
        return std::nullopt;
    }
}

// Searches GrayBalanceOfRow, so the two directions cannot drift apart. Value 2 gives row 0; a
// value without a row, such as 5, gives -1, which leaves the menu with no selection.
int64_t TGT_ExpertCalibrationSettings::RowOfGrayBalance(int64_t value) {
    for (int64_t row = 0; row < 3; ++row)
        if (GrayBalanceOfRow(row) == value)
            return row;
    return -1;
}

void TGT_ExpertCalibrationSettings::GrayBalancePopup_Change() {
    if (GrayBalancePopup->isHidden() || fOpening || !Display())
        return;
    // With no selection the index is -1 and no value comes back, so the display keeps its setting.
    if (const std::optional<int64_t> value = GrayBalanceOfRow(GrayBalancePopup->currentIndex()))
        Display()->mGrayBalanced = *value;
}

void TGT_ExpertCalibrationSettings::MeasureAmbientButton_Action() { MeasureAmbientButtonAction(); }

void TGT_ExpertCalibrationSettings::ActionPopup_Change() {
    // Stores the bare row, so the order of the menu's entries matters to whatever reads it. There
    // is no guard: a selection made by code is stored too, and a cleared one as -1.
    PageState::TGT_ExpertCalibrationSettings::mNextAction = ActionPopup->currentIndex();
}

// The box's value is read when the page is left.
void TGT_ExpertCalibrationSettings::VireoTuneBox_Action() {}

void TGT_ExpertCalibrationSettings::GammaPopup_Change() {
    GammaPopupChange(GammaPopup);
    // The caption comes last and asks for the menu again, because a refused change can restore a
    // curve target and leave CurvePopup in use instead of GammaPopup.
    ShowCurveCaption(ToneMenuInUse());
}

void TGT_ExpertCalibrationSettings::CurvePopup_Change() {
    CurvePopupChange(CurvePopup, false);
    ShowCurveCaption(ToneMenuInUse());
}

void TGT_ExpertCalibrationSettings::NonGammaButton_Action() {
    // ToneMenuInUse looks at GammaButton alone, so it goes off first; a change event from
    // CurvePopup during the steps below then finds the right menu.
    GammaButton->setChecked(false);
    NonGammaButtonAction();
    Popups::CurvePopup_SetToCurrentCurve(CurvePopup, *Display());
    ShowCurveCaption(CurvePopup);
}

void TGT_ExpertCalibrationSettings::GammaButton_Action() {
    NonGammaButton->setChecked(false);
    GammaButtonAction();
    Popups::GammaPopup_SetToCurrentTarget(GammaPopup, *Display());
    ShowCurveCaption(GammaPopup);
}

void TGT_ExpertCalibrationSettings::CertifiedBox_Action() {
    // CertifiedBoxChange writes the display's record, which merely showing the stored value on a
    // refill must not do.
    if (!fOpening)
        CertifiedBoxChange();
}

QComboBox* TGT_ExpertCalibrationSettings::ToneMenuInUse() const {
    // With neither button on, as OnSetActive leaves them before the refill, this gives CurvePopup.
    return GammaButton->isChecked() ? GammaPopup : CurvePopup;
}

void TGT_ExpertCalibrationSettings::ShowCurveCaption(QComboBox* menu) {
    CombinedCurveMenu->SetCaption(menu->currentIndex() >= 0 ? menu->currentText() : QString());
}
