// The expert console's operations: entering, filling and leaving the page, the target, tone-response and
// white-point choices, and the luminance, room-light, gray-balance and display options.
#include "calibrator/pages/target/TGT_ExpertCalibrationSettings.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsLabelFitting.h"
#include "calibrator/curves/CurvesNew.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/target/TGT_AmbientMeasurement.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/runs/windows/TargetFileJobs.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/tools/CustomLuminanceDialog.h"
#include "calibrator/tools/NumberEntry.h"
#include "calibrator/tuning/VireoTune.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpMultiPopupMenu.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/PrefKeys.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/TargetBounds.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cmath>
#include <utility>

using namespace PageControls;
using lutrix::MonitorType;

namespace {

// Numbers as the fields show and read them: the user's decimal mark, no group separators.
QLocale FieldLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString FieldText(double value, int decimals) {
    return value == -1.0 ? QString() : FieldLocale().toString(value, 'f', decimals);
}

QString AmbientLevelText(const QString& level) {
    return Tolva3_10_Strings::IDS_Expert_AmbientLevel().replace(QStringLiteral("#1"), level);
}

// Sets a control's value with the control hidden, then shows it again when it was shown, so that its handler
// takes the change for the page's own.
template <class Control, class Change> void WhileHidden(Control* control, Change change) {
    const bool shown = !control->isHidden();
    control->hide();
    change();
    if (shown)
        control->show();
}

// The page's message boxes go to the display being worked on.
int64_t Ask(const Lutrix& display, const QString& message, const QString& cancel, const QString& ok,
            bool dontShowAgain = false, const QString& key = {}) {
    return OKCancelDialog::DoModal(message, true, cancel, ok, dontShowAgain, key, 1, display.GetMonitorHandle(), 1);
}

// The display's tuning as the console sees it: whether its profile carries one, and its removal, which loads the
// display's LUT again from the untuned profile. A removal that fails says why and leaves the tuning in force.
namespace TuningReset {

bool Active(Lutrix& display) { return VireoTune::Active(display); }

bool Remove(const std::shared_ptr<Lutrix>& display) {
    const TuneStatus status = VireoTune::Remove(*display);
    if (!status.ok())
        OKCancelDialog::DoModal(status.message, false, QString(), DialogStrings::IDS_OK(), false, QString(), 1,
                                display->GetMonitorHandle(), 1);
    return status.ok();
}

} // namespace TuningReset

} // namespace

// ---- The page's life

void TGT_ExpertCalibrationSettings::Event_Open() {
    if (Kestra_21_Strings::kLanguage().toUpper() == QLatin1String("RUS")) {
        QRect place = OnPage(MeasureAmbientButton, this);
        place.adjust(-30, 0, 0, 0);
        Place(MeasureAmbientButton, this, place);
    }
    SetText(StaticTextEX7, Tolva3_10_Strings::IDS_TEXT_AmbientLightCompensation());
    MeasureAmbientButton->setText(Tolva3_10_Strings::IDS_Measure_Ambient());
    StaticTextEX6->hide();
    CertifiedBox->hide();
    BlackLumVal->EnableSpecialHighlightColor(true);
    WhiteLumVal->EnableSpecialHighlightColor(true);
}

void TGT_ExpertCalibrationSettings::paintEvent(QPaintEvent* event) {
    WizardPage::paintEvent(event);
    if (fExpandedBasics && fExpandedAmbientLight)
        return;
    QPainter painter(this);
    Utils::PainterTextGraphics g(painter);
    if (!fExpandedBasics) {
        for (QLabel* label : {static_cast<QLabel*>(StaticTextEX1), static_cast<QLabel*>(StaticTextEX2),
                              static_cast<QLabel*>(StaticTextEX3), static_cast<QLabel*>(StaticTextEX4), StaticText12})
            Utils::ExpandStaticText(&g, label, false);
        fExpandedBasics = true;
    }
    if (!fExpandedAmbientLight) {
        Utils::ExpandStaticText(&g, AmbientLightLevel, false);
        fExpandedAmbientLight = true;
    }
}

void TGT_ExpertCalibrationSettings::OnSetActive() {
    WizardPage::OnSetActive();
    WizardSheet::mTrack = eTrack::Normal;
    fOpening = true;
    m_selectMonitorControl->m_switchImmidiately = false;
    ShowKeptRoomLight();
    for (QRadioButton* button : {GammaButton, NonGammaButton, VisualButton, MeasuredButton})
        button->setChecked(false);
    DoInitUI(true);
    fOpening = false;
}

void TGT_ExpertCalibrationSettings::DoInitUI(bool entering) {
    if (!Display())
        return;
    // A refill after another display was chosen is the page's own too: its check boxes must not write the values
    // they are given back into the display (a room-light mode 2 shown as unticked would become 0).
    const bool opening = std::exchange(fOpening, true);
    CurvePopupBuild(entering);
    TargetPopupBuild(entering);
    GammaPopupBuild(entering);
    WhitePointPopupBuild(entering);
    TargetPopupChange(TargetPopup, true);
    VideoLutsBox->setChecked(App::isCalibrationOn);
    FillGrayBalancePopup();
    if (entering) {
        m_selectMonitorControl->OnSetActive();
        m_selectMonitorControl->show();
    }
    App::RefreshToolWindows();
    SetCertifiedBox();
    SetAmbientLightBox();
    SetVireoTuneBox();
    VireoTuneText->setVisible(TuningReset::Active(*Display()));
    fOpening = opening;
}

void TGT_ExpertCalibrationSettings::FillGrayBalancePopup() {
    const QStringList labels{Tolva3_10_StringsCHANGED::IDS_Better(), Tolva3_10_StringsCHANGED::IDS_Faster(),
                             Tolva3_10_Strings::IDS_Off()};
    const QSignalBlocker blocker(GrayBalancePopup);
    GrayBalancePopup->hide();
    GrayBalancePopup->clear();
    for (const QString& label : labels)
        GrayBalancePopup->addItem(IsGrayBalanceRecommended(Display().get(), label) ? label + Popups::RecommendedMark()
                                                                                   : label);
    GrayBalancePopup->setCurrentIndex(static_cast<int>(RowOfGrayBalance(Display()->mGrayBalanced)));
    GrayBalancePopup->show();
}

void TGT_ExpertCalibrationSettings::OnMonitorSelectPopupChange() { DoInitUI(false); }

bool TGT_ExpertCalibrationSettings::IsMonitorChanged() { return m_selectMonitorControl->IsMonitorChanged(); }

bool TGT_ExpertCalibrationSettings::OnKillActive() {
    // Every way on (Next, a shortcut, the stage bar) leaves only with a luminance target the display can take.
    if (Display() && !SaveLuminanceTargetValues(*Display()))
        return false;
    if (!m_selectMonitorControl->OnKillActive())
        return false;
    if (!TuningReset::Active(*Display()) || VireoTuneBox->isChecked())
        return true;
    if (Ask(*Display(), Tolva3_10_Strings::IDS_VireoTuneReset(), DialogStrings::IDS_NO(), DialogStrings::IDS_YES()) !=
        1)
        return false;
    // A removal that failed keeps the tuning, and the page with it.
    return TuningReset::Remove(Display());
}

void TGT_ExpertCalibrationSettings::OnButtonClick(bool& handled, int64_t button) {
    if (button != Enums::ButtonClickType::Next || !Display())
        return;
    if (!SaveLuminanceTargetValues(*Display())) {
        handled = true;
        return;
    }
    if (Display()->mGrayBalanced == lutrix::GrayBalance::Iterative &&
        Ask(*Display(), Tolva3_10_WizardStrings::IDS_TGT_AdvancedCalibrationSettings_1(), DialogStrings::IDS_Cancel(),
            DialogStrings::IDS_OK(), true, PrefKeys::kDontShowIterativeGray.Name()) != 1)
        handled = true;
}

// ---- Target, tone response and white point

void TGT_ExpertCalibrationSettings::TargetPopupBuild(bool) {
    Popups::TargetPopup_Setup(TargetPopup);
    Popups::TargetPopup_SetToCurrentTarget(TargetPopup, *Display());
}

void TGT_ExpertCalibrationSettings::GammaPopupBuild(bool) {
    Popups::GammaPopup_Setup(GammaPopup);
    Popups::GammaPopup_SetToCurrentTarget(GammaPopup, *Display());
}

void TGT_ExpertCalibrationSettings::CurvePopupBuild(bool) {
    Popups::CurvePopup_Setup(CurvePopup);
    Popups::CurvePopup_SetToCurrentCurve(CurvePopup, *Display());
}

void TGT_ExpertCalibrationSettings::WhitePointPopupBuild(bool) {
    Popups::WhitePointPopup_Setup(WhitepointPopup, Display().get());
    Popups::WhitePointPopup_SetToCurrentTarget(WhitepointPopup, *Display());
}

bool TGT_ExpertCalibrationSettings::VireoTuneCheck(bool& asked) {
    asked = false;
    if (!TuningReset::Active(*Display()))
        return true;
    asked = true;
    if (Ask(*Display(), Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings10(), DialogStrings::IDS_NO(),
            DialogStrings::IDS_YES()) != 1)
        return false;
    // The removal loads the LUT again from the untuned profile; when it fails the tuning stays and so does the
    // target.
    const bool removed = TuningReset::Remove(Display());
    VireoTuneText->setVisible(!removed);
    const bool opening = std::exchange(fOpening, true);
    SetVireoTuneBox();
    fOpening = opening;
    return removed;
}

void TGT_ExpertCalibrationSettings::TargetPopupChange(QComboBox* menu, bool initializing) {
    if (menu->isHidden())
        return;
    bool asked = false;
    if (!initializing && !VireoTuneCheck(asked)) {
        Popups::TargetPopup_SetToCurrentTarget(TargetPopup, *Display());
        return;
    }
    int i = menu->currentIndex();
    if (i < 0)
        return;
    Lutrix& display = *Display();
    QString text = menu->currentText();
    if (text == Popups::Separator()) {
        // A separator is never applied: the row above it is (row 1 for a separator at the top).
        i = i - 1 < 0 ? 1 : i - 1;
        if (i >= menu->count())
            return;
        const QSignalBlocker blocker(menu);
        menu->setCurrentIndex(i);
        text = menu->currentText();
        if (text == Popups::Separator())
            return;
    }
    // Only a target read from a file is read again: the untitled one, or one that no file holds (a new display's
    // own), exists only in the display.
    if (!Popups::IsUntitledTargetName(Popups::WithoutMark(text)) && !Popups::RowTag(menu, i).isEmpty())
        Popups::TargetPopup_Hit(display, menu, i, text);
    Popups::WhitePointPopup_SetToCurrentTarget(WhitepointPopup, display);
    ShowToneOfTarget(display);
    if (display.mLuminanceMode == lutrix::LuminanceMode::Measured) {
        SetRadioQuietly(MeasuredButton, VisualButton);
        MeasuredButtonChange(false);
    } else {
        SetRadioQuietly(VisualButton, MeasuredButton);
        VisualButtonChange(false);
    }
    FillLuminanceFields();
}

void TGT_ExpertCalibrationSettings::ShowToneOfTarget(const Lutrix& display) {
    if (display.GetTargetGamma() != -1.0) {
        GammaButton->setChecked(true);
        GammaButtonAction();
        Popups::GammaPopup_SetToCurrentTarget(GammaPopup, display);
        ShowCurveCaption(GammaPopup);
    } else {
        NonGammaButton->setChecked(true);
        NonGammaButtonAction();
        Popups::CurvePopup_SetToCurrentCurve(CurvePopup, display);
        ShowCurveCaption(CurvePopup);
    }
}

void TGT_ExpertCalibrationSettings::FillLuminanceFields() {
    BlackLumVal->hide();
    WhiteLumVal->hide();
    const bool measured = Display()->mLuminanceMode == lutrix::LuminanceMode::Measured;
    BlackLumVal->setText(measured ? FieldText(Display()->GetTargetBlackLuminance(), 2) : QString());
    // The white target as it is (150.25 stays 150.25: leaving the console writes the field back into the target).
    const double white = Display()->GetTargetWhiteLuminance();
    WhiteLumVal->setText(measured && white != -1.0 ? Utils::LuminanceText(white, 1) : QString());
    WhiteLumVal->show();
    TakeLuminances(*Display());
}

void TGT_ExpertCalibrationSettings::TakeLuminances(const Lutrix& display) {
    const LutrixTarget& t = display.Target();
    mTaken =
        TakenLuminances{&display, t.userWhite, t.fileWhite, t.whiteSource, t.userBlack, t.fileBlack, t.blackSource};
}

void TGT_ExpertCalibrationSettings::PutBackTakenLuminances(Lutrix& display) const {
    if (!mTaken || mTaken->display != &display)
        return;
    // The setter of the value that counts goes last, so that it is the one set last again.
    const auto put = [](double user, double file, int source, auto setUser, auto setFile) {
        if (source == 1) {
            setFile(file);
            setUser(user);
        } else {
            setUser(user);
            setFile(file);
        }
    };
    put(
        mTaken->userWhite, mTaken->fileWhite, mTaken->whiteSource, [&](double v) { display.SetUserWhiteLuminance(v); },
        [&](double v) { display.SetTargetFileWhiteLuminance(v); });
    put(
        mTaken->userBlack, mTaken->fileBlack, mTaken->blackSource, [&](double v) { display.SetUserBlackLuminance(v); },
        [&](double v) { display.SetTargetFileBlackLuminance(v); });
}

void TGT_ExpertCalibrationSettings::SetRadioQuietly(QRadioButton* on, QRadioButton* off) {
    WhileHidden(off, [off] { off->setChecked(false); });
    WhileHidden(on, [on] { on->setChecked(true); });
}

void TGT_ExpertCalibrationSettings::GammaPopupChange(QComboBox* menu) {
    if (menu->isHidden())
        return;
    const int index = menu->currentIndex();
    if (index < 0 || index >= menu->count())
        return;
    const QString text = menu->currentText();
    if (text == Popups::UntitledCurveName() || text == Popups::Separator())
        return;
    bool asked = false;
    if (!VireoTuneCheck(asked)) {
        ShowToneOfTarget(*Display());
        return;
    }
    Lutrix& display = *Display();
    Popups::GammaPopup_Hit(display, GammaPopup, index, text);
    Popups::TargetPopup_SetToCurrentTarget(TargetPopup, display);
}

void TGT_ExpertCalibrationSettings::WhitepointPopupChange(QComboBox* menu) {
    if (menu->isHidden())
        return;
    const int index = menu->currentIndex();
    if (index < 0 || index >= menu->count() || menu->currentText() == Popups::Separator())
        return;
    bool asked = false;
    if (!VireoTuneCheck(asked)) {
        Popups::WhitePointPopup_SetToCurrentTarget(WhitepointPopup, *Display());
        return;
    }
    Lutrix& display = *Display();
    Popups::WhitePointPopup_Hit(display, WhitepointPopup, menu->currentText());
    Popups::TargetPopup_SetToCurrentTarget(TargetPopup, display);
}

void TGT_ExpertCalibrationSettings::CurvePopupChange(QComboBox* menu, bool) {
    if (menu->isHidden())
        return;
    const int index = menu->currentIndex();
    if (index < 0 || index >= menu->count())
        return;
    const QString text = menu->currentText();
    if (text == Popups::UntitledCurveName())
        return;
    bool asked = false;
    if (text == Popups::Separator()) {
        Popups::CurvePopup_SetToCurrentCurve(CurvePopup, *Display());
        return;
    }
    if (!VireoTuneCheck(asked)) {
        // Refused: the target's own tone response stays, in its own mode (a gamma target leaves the curve menu).
        ShowToneOfTarget(*Display());
        return;
    }
    const QString path = Popups::RowTag(menu, index);
    if (!path.isEmpty()) {
        Lutrix& display = *Display();
        Popups::CurvePopup_Hit(display, CurvePopup, index, path);
        Popups::TargetPopup_SetToCurrentTarget(TargetPopup, display);
    } else {
        // "Other...": a new curve made from the display's target in the new-curve window.
        CurvesNew::ShowModal(Display(), this);
    }
    Popups::CurvePopup_SetToCurrentCurve(CurvePopup, *Display());
}

void TGT_ExpertCalibrationSettings::GammaButtonAction() {
    CurvePopup->hide();
    GammaPopup->show();
    GammaHeader->setText(Tolva3_10_Strings::IDS_GammaTitle());
}

void TGT_ExpertCalibrationSettings::NonGammaButtonAction() {
    GammaHeader->setText(Tolva3_10_Strings::IDS_CustomCurve());
    GammaPopup->hide();
    CurvePopup->show();
}

void TGT_ExpertCalibrationSettings::DoSaveTarget() {
    if (Display() && !SaveLuminanceTargetValues(*Display()))
        return;
    App::SaveTarget(Display());
    Popups::TargetPopup_SetToCurrentTarget(TargetPopup, *Display());
}

// ---- Luminance

void TGT_ExpertCalibrationSettings::UntitledTarget(Lutrix& display) {
    display.SetTargetName(Tolva3_10_Strings::IDS_UntitledTarget());
    Popups::TargetPopup_SetToCurrentTarget(TargetPopup, display);
}

void TGT_ExpertCalibrationSettings::VisualButtonChange(bool update) {
    BlackLumVal->setEnabled(false);
    WhiteLumVal->setEnabled(false);
    Lutrix& display = *Display();
    display.mLuminanceMode = lutrix::Number(lutrix::LuminanceMode::Visual);
    if (update)
        UntitledTarget(display);
    App::RefreshInformationWindow();
}

void TGT_ExpertCalibrationSettings::MeasuredButtonChange(bool update) {
    BlackLumVal->setEnabled(true);
    WhiteLumVal->setEnabled(true);
    Lutrix& display = *Display();
    display.mLuminanceMode = lutrix::Number(lutrix::LuminanceMode::Measured);
    if (update) {
        FillLuminanceFields();
        UntitledTarget(display);
    }
    App::RefreshInformationWindow();
}

void TGT_ExpertCalibrationSettings::WhiteLumValChange(CopyPasteTextField* field) {
    if (field->isHidden() || !Display())
        return;
    // A typed luminance changes the target too: a tuning is reset first, and kept with the target's value shown
    // again when the user declines.
    bool asked = false;
    if (!VireoTuneCheck(asked)) {
        FillLuminanceFields();
        return;
    }
    Lutrix& display = *Display();
    UntitledTarget(display);
    display.SetTargetFileWhiteLuminance(-1);
    SaveLuminanceTargetValues(display, false);
    App::RefreshInformationWindow();
}

void TGT_ExpertCalibrationSettings::BlackLumValChange(CopyPasteTextField* field) {
    if (field->isHidden() || !Display())
        return;
    Lutrix& display = *Display();
    UntitledTarget(display);
    display.SetTargetFileBlackLuminance(-1);
    SaveLuminanceTargetValues(display, false);
    App::RefreshInformationWindow();
}

std::optional<double> TGT_ExpertCalibrationSettings::ConsoleLuminance(const QString& text, bool white,
                                                                      bool emptyAllowed) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return emptyAllowed ? std::optional<double>(-1.0) : std::nullopt;
    const std::optional<double> value = NumberEntry::Read(typed, CustomLuminanceDialog::kForm);
    if (!value)
        return std::nullopt;
    if (!(white ? lutrix::WhiteLuminanceFits(*value) : lutrix::BlackLuminanceFits(*value)))
        return std::nullopt;
    return value;
}

bool TGT_ExpertCalibrationSettings::SaveLuminanceTargetValues(Lutrix& display, bool report) {
    if (display.mLuminanceMode != lutrix::LuminanceMode::Measured)
        return true;
    // The measured mode needs a white luminance; the black one, never shown here, may be unset.
    const std::optional<double> black = ConsoleLuminance(BlackLumVal->text(), false, true);
    const std::optional<double> white = ConsoleLuminance(WhiteLumVal->text(), true, false);
    if (!black || !white) {
        // A refused text is never kept: the display holds the luminances last taken, whichever way the program
        // ends from here (a quit keeps the display's target).
        PutBackTakenLuminances(display);
        if (report) {
            // A text the field does not take is named before the bounds.
            const QString typed = (white ? BlackLumVal : WhiteLumVal)->text();
            QString message = CustomLuminanceDialog::RangeMessage();
            if (!typed.trimmed().isEmpty() && !NumberEntry::Read(typed, CustomLuminanceDialog::kForm))
                message = NumberEntry::RefusalText(typed, CustomLuminanceDialog::kForm) + ' ' + message;
            OKCancelDialog::DoModal(message, false, QString(), DialogStrings::IDS_OK(), false, QString(), 1,
                                    display.GetMonitorHandle(), 1);
            WhiteLumVal->setFocus();
        }
        return false;
    }
    display.SetUserBlackLuminance(*black);
    display.SetUserWhiteLuminance(*white);
    if (report)
        TakeLuminances(display);
    return true;
}

// ---- Room light, gray balance and the display options

void TGT_ExpertCalibrationSettings::AmbientLightBoxChange() { Display()->mAmbientLight = AmbientLightBox->isChecked(); }

void TGT_ExpertCalibrationSettings::SetAmbientLightBox() {
    AmbientLightBox->setChecked(Display()->mAmbientLight == lutrix::AmbientLight::Measured);
}

void TGT_ExpertCalibrationSettings::ShowKeptRoomLight() {
    // The panel's room-light page classifies the reading; it is made on its first use.
    if (mSheet)
        mSheet->Page(Enums::eWS::TGT_AmbientMeasurement);
    const TGT_AmbientMeasurement* measurement = TGT_AmbientMeasurement::gSelf;
    const QString level = measurement && Display() ? measurement->KeptLevelName(*Display()) : QString();
    AmbientLightLevel->setText(AmbientLevelText(level.isEmpty() ? Tolva3_10_Strings::IDS_Unknown() : level));
    fExpandedAmbientLight = false;
}

void TGT_ExpertCalibrationSettings::MeasureAmbientButtonAction() {
    // The panel's room-light page measures; it is made on its first use.
    if (mSheet)
        mSheet->Page(Enums::eWS::TGT_AmbientMeasurement);
    TGT_AmbientMeasurement* measurement = TGT_AmbientMeasurement::gSelf;
    const bool measured = measurement && measurement->Perform() == 1;
    AmbientLightLevel->setText(
        AmbientLevelText(measured ? TGT_AmbientMeasurement::gAmbientText : Tolva3_10_Strings::IDS_Unknown()));
    fExpandedAmbientLight = false;
    update();
}

bool TGT_ExpertCalibrationSettings::IsGrayBalanceRecommended(const Lutrix* display, const QString& text) {
    if (!display)
        return false;
    QString recommended;
    switch (display->GetMonitorType()) {
    case MonitorType::LCD:
    case MonitorType::Laptop:
        recommended = Tolva3_10_StringsCHANGED::IDS_Faster();
        break;
    case MonitorType::CRT:
    case MonitorType::Projector:
        recommended = Tolva3_10_Strings::IDS_Off();
        break;
    default:
        return false;
    }
    return QString::compare(Popups::WithoutMark(text), recommended, Qt::CaseInsensitive) == 0;
}

void TGT_ExpertCalibrationSettings::SetCertifiedBox() { CertifiedBox->setChecked(Display()->mCertifyThisDisplay == 1); }

void TGT_ExpertCalibrationSettings::CertifiedBoxChange() {
    Display()->mCertifyThisDisplay = CertifiedBox->isChecked() ? 1 : 0;
    DisplayInfo::UpdateRecord(Display().get());
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), Display().get());
}

void TGT_ExpertCalibrationSettings::SetVireoTuneBox() {
    const bool active = TuningReset::Active(*Display());
    VireoTuneBox->setChecked(active);
    VireoTuneBox->setEnabled(active);
}

void TGT_ExpertCalibrationSettings::ToggleVideoLuts() {
    App::ToolsCorrectionEnable(Context().Session(), VideoLutsBox->isChecked());
}
