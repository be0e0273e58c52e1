/*
 * Shows how the measured gamma, white point and brightness compare with the calibration target,
 * with a mark for each. On every arrival the page reads the inputs once into mInputs, derives the
 * measured values and then the target values into mValues, and fills the labels from them. The
 * marks come last, and their overall verdict decides whether the display's record gets a new
 * calibration time. Leaving through the recalibrate button sets a shared page-state flag before
 * moving on, and each arrival resets that flag.
 */
#include "calibrator/pages/display/TGT_VeriloSummary.h"

#include "calibrator/core/CMSSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/Clock.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QLabel>
#include <QLocale>

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kTitle(0xFF, 0xFE, 0xFE);
const QColor kGrey(0x9A, 0x9A, 0x9A);

// Slots of mValues. The target slot is computed from the measured one, so the measured slot has to
// be filled first.
constexpr size_t kMeasured = 0;
constexpr size_t kTarget = 2;

} // namespace

TGT_VeriloSummary::TGT_VeriloSummary(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    setObjectName(QStringLiteral("TGT_VeriloSummary"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    CreateControls();
    // The value labels stay blank until OnSetActive has something to show.
    for (QLabel* label :
         {m_currGamma, m_currBrightness, m_currWhitepoint, m_targGamma, m_targBrightness, m_targWhitepoint})
        label->clear();
}

void TGT_VeriloSummary::CreateControls() {
    using PageControls::Label;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    auto frame = [this](QWidget* parent, const QString& name, const QRect& place) {
        return PageControls::Panel(parent, this, name, place, PageControls::kFrameNotChosen, PageControls::kFrameEdge,
                                   PageControls::kFrameEdge, 1);
    };
    // The index ties a mark to its quantity: 0 is gamma, 1 white point, 2 brightness. DisplayFlags
    // lists its results in the same order, so changing one side means changing the other. No
    // picture is named here, as the verdict is known only on arrival.
    auto mark = [this](QWidget* parent, size_t index, const QRect& place) {
        m_Acceptable[index] =
            PageControls::Picture(parent, this, QStringLiteral("m_Acceptable"), place, QString(), int64_t(index));
    };
    ScreenTitle = Label(this, this, QStringLiteral("ScreenTitle"), QRect(174, 81, 798, 28),
                        Tolva3_10_WizardStrings::IDS_TGT_Verilo_Summary(), 20, kTitle, false);
    StaticText11 = Label(this, this, QStringLiteral("StaticText11"), QRect(182, 135, 790, 24),
                         Tolva3_10_WizardStrings::IDS_TGT_Verilo_Summary1(), 16, kWhite, true);
    Rectangle1 = frame(this, QStringLiteral("Rectangle1"), QRect(171, 169, 470, 450));

    // A row of the comparison: its frame, caption, measured and target values and the mark saying whether they agree.
    auto row = [&](const char* key, int top, int markTop, const QString& caption, size_t markIndex, QLabel*& label,
                   QLabel*& current, QLabel*& target) {
        // The object names are built from the key: "Gamma" gives RectangleGamma, LabelGamma,
        // m_currGamma and m_targGamma. The created labels go back through the reference parameters
        // and the frame through the return value.
        const QString name = QString::fromLatin1(key);
        HelpRectangle* box = frame(Rectangle1, QStringLiteral("Rectangle") + name, QRect(171, top, 470, 80));
        label =
            Label(box, this, QStringLiteral("Label") + name, QRect(252, top + 29, 103, 20), caption, 14, kWhite, false);
        current = Label(box, this, QStringLiteral("m_curr") + name, QRect(377, top + 31, 114, 20), QString(), 14,
                        kWhite, false, centred);
        target = Label(box, this, QStringLiteral("m_targ") + name, QRect(521, top + 31, 104, 20), QString(), 14, kWhite,
                       false, centred);
        mark(box, markIndex, QRect(185, markTop, 44, 44));
        return box;
    };
    // The rows stand 79 apart but are 80 high, so adjoining borders overlap: gamma at 251, white
    // point at 330, brightness at 409. OnSetActive may change these places and heights.
    RectangleWhitepoint = row("Whitepoint", 330, 348, Tolva3_10_Strings::IDS_WhitePoint(), 1, LabelWhitepoint,
                              m_currWhitepoint, m_targWhitepoint);
    RectangleBrightness = row("Brightness", 409, 428, Tolva3_10_Strings::IDS_Brightness(), 2, LabelBrightness,
                              m_currBrightness, m_targBrightness);
    RectangleGamma = row("Gamma", 251, 270, Tolva3_10_Strings::IDS_Gamma(), 0, LabelGamma, m_currGamma, m_targGamma);

    StaticText14 = Label(Rectangle1, this, QStringLiteral("StaticText14"), QRect(207, 557, 418, 62),
                         Tolva3_10_WizardStringsCHANGED::IDS_TGT_Verilo_Summary2(), 14, kWhite, true);
    StaticText13 = Label(Rectangle1, this, QStringLiteral("StaticText13"), QRect(520, 211, 105, 20),
                         Tolva3_10_WizardStrings::IDS_TGT_CheckCalibration7(), 14, kWhite, false, centred);
    StaticText12 = Label(Rectangle1, this, QStringLiteral("StaticText12"), QRect(376, 211, 115, 20),
                         Tolva3_10_WizardStrings::IDS_TGT_CheckCalibration5(), 14, kWhite, false, centred);
    Line1 = PageControls::Line(Rectangle1, this, QStringLiteral("Line1"), QPoint(171, 169), QPoint(171, 619), 2);

    RecalibrateButton = PageControls::Button(this, QStringLiteral("RecalibrateButton"), QRect(170, 638, 250, 22),
                                             Tolva3_10_WizardStrings::IDS_TGT_Verilo_Summary_1());
    connect(RecalibrateButton, &QPushButton::clicked, this, &TGT_VeriloSummary::RecalibrateButton_Action);

    LCDIcon = PageControls::Picture(this, this, QStringLiteral("LCDIcon"), QRect(720, 183, 174, 144), QString());
    ProfileNameLabel = Label(this, this, QStringLiteral("ProfileNameLabel"), QRect(660, 380, 300, 80), QString(), 14,
                             kGrey, true, centred);
    LastCalibrationDateLabel = Label(this, this, QStringLiteral("LastCalibrationDateLabel"), QRect(660, 350, 300, 20),
                                     QString(), 14, kWhite, false, centred);
}

void TGT_VeriloSummary::OnSetActive() {
    // Taken before any other work, so a stored calibration time is the moment of arrival.
    const QDateTime now = framework::Now();
    Lutrix& display = *Display();
    // The helpers below work from this one reading, which keeps values, texts and marks consistent
    // with each other during a visit.
    mInputs = QuickCheck::Read(display, Utils::AppFlavor());
    // Both slots must be filled before any label is written: the target is derived from the
    // measured values, and the measured brightness text also looks at the target slot.
    SaveValues(kMeasured);
    SaveValuesTarget(kTarget);
    DisplayValueGamma(kMeasured, m_currGamma);
    DisplayValueBrightness(kMeasured, m_currBrightness);
    DisplayValueWhitePoint(kMeasured, m_currWhitepoint);
    DisplayTargetGamma(kTarget, m_targGamma);
    DisplayTargetBrightness(kTarget, m_targBrightness);
    DisplayTargetWhitepoint(kTarget, m_targWhitepoint);

    // Without a brightness control the gamma and white-point rows share the frame, unless the calibration had a
    // luminance target: its row shows how the check judged it.
    const bool brightnessRow =
        display.mHasBrightness == lutrix::Control::Present || QuickCheck::LuminanceTarget(mInputs);
    RectangleBrightness->setVisible(brightnessRow);
    // Both layouts fill about the same space. Three rows of 80 run from 251 to 489; two rows of
    // 120 run from 251 to 490, the white point starting at 370. Heights and position are set on
    // each arrival because an earlier visit may have left the other layout.
    const int rowHeight = brightnessRow ? 80 : 120;
    RectangleGamma->resize(RectangleGamma->width(), rowHeight);
    RectangleWhitepoint->resize(RectangleWhitepoint->width(), rowHeight);
    PageControls::SetPageTop(RectangleWhitepoint, this, brightnessRow ? 331 : 370);

    // Filled before the time is renewed below, so the label gives the date that was stored before
    // this check.
    LastCalibrationDateLabel->setText(
        LastCalibrationText(DisplayInfo::GetValue(&display, QStringLiteral("LastCalibrated"), QString())));
    QString name, extension;
    CMSSupport::GetProfileName(&display, name, extension);
    ProfileNameLabel->setText(ProfileNameText(name, extension));

    // DisplayFlags draws the marks as well as giving the verdict, so it has to be called on every
    // arrival. Only a passing verdict renews the time and writes the record; otherwise the earlier
    // date stays.
    if (DisplayFlags()) {
        DisplayInfo::SetValue(&display, QStringLiteral("LastCalibrated"), now.toString(QLatin1String(kSqlDateTime)));
        DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), &display);
    }
    // Clears a request left from an earlier visit, so that an ordinary Next is not taken for a
    // recalibration.
    PageState::TGT_VeriloSummary::mRecalibrate = false;
}

void TGT_VeriloSummary::OnButtonClick(bool& handled, int64_t button) {
    // Applies to Next alone and only when there is a sensor object. It comes before the base class
    // handles the click; other buttons go straight to the base class.
    if (button == Enums::ButtonClickType::Next && Sensor())
        Sensor()->SetAttached(0);
    WizardPage::OnButtonClick(handled, button);
}

void TGT_VeriloSummary::RecalibrateButton_Action() {
    // Must be set before the click, because QPushButton::click runs directly connected handlers
    // before it returns. Setting it afterwards would let the step proceed without the request.
    PageState::TGT_VeriloSummary::mRecalibrate = true;
    // Pressing the real Next button takes the same path as a user's click; the sheet is driven
    // directly only when no main window is found.
    if (AppDialog* window = PageControls::MainWindow(this))
        window->NextButton()->click();
    else if (mSheet)
        mSheet->Next();
    WizardSheet::ClearReturn();
}

void TGT_VeriloSummary::SaveValues(size_t index) { mValues[index] = QuickCheck::Measured(mInputs); }

// Reads the measured slot whatever index it is given, so SaveValues(kMeasured) must have run for
// the same inputs.
void TGT_VeriloSummary::SaveValuesTarget(size_t index) {
    mValues[index] = QuickCheck::Target(mInputs, mValues[kMeasured]);
}

void TGT_VeriloSummary::DisplayValueGamma(size_t index, QLabel* label) {
    label->setText(QuickCheck::CurrentGammaText(mValues[index]));
}

// Besides the slot it is given, the text depends on the target slot and the program mode.
void TGT_VeriloSummary::DisplayValueBrightness(size_t index, QLabel* label) {
    label->setText(QuickCheck::CurrentBrightnessText(mValues[index], mValues[kTarget], mInputs.programMode));
    // Shown again on a later arrival when the mode allows it, so that a row that is evaluated also shows its value.
    label->setVisible(QuickCheck::LuminanceShown(mInputs.programMode));
}

// Uses the same formatter as the target white point, so the two columns read alike.
void TGT_VeriloSummary::DisplayValueWhitePoint(size_t index, QLabel* label) {
    label->setText(QuickCheck::WhitePointText(mValues[index]));
}

void TGT_VeriloSummary::DisplayTargetGamma(size_t index, QLabel* label) {
    label->setText(QuickCheck::TargetGammaText(mInputs, mValues[index]));
}

// Visibility follows the luminance mode here, while the measured label follows the program mode. A
// brightness row can therefore show a measured value with no target beside it.
void TGT_VeriloSummary::DisplayTargetBrightness(size_t index, QLabel* label) {
    label->setText(QuickCheck::TargetBrightnessText(mValues[index], mInputs.programMode));
    label->setVisible(mInputs.luminanceMode == lutrix::LuminanceMode::Measured);
}

void TGT_VeriloSummary::DisplayTargetWhitepoint(size_t index, QLabel* label) {
    label->setText(QuickCheck::WhitePointText(mValues[index]));
}

// Draws the three marks and returns the overall verdict as Evaluate gave it, without deriving it
// from the marks. A quantity judged None shows neither picture; of the rest, only Pass gets the
// positive one.
bool TGT_VeriloSummary::DisplayFlags() {
    const QuickCheck::Marks marks = QuickCheck::Evaluate(mInputs, mValues[kMeasured], mValues[kTarget]);
    const QuickCheck::Mark each[] = {marks.gamma, marks.whitePoint, marks.brightness};
    for (size_t i = 0; i < 3; ++i) {
        if (each[i] == QuickCheck::Mark::None)
            ClearFlag(m_Acceptable[i]);
        else
            SetFlag(m_Acceptable[i], each[i] == QuickCheck::Mark::Pass);
    }
    return marks.ok;
}

void TGT_VeriloSummary::SetFlag(PageCanvas* canvas, bool ok) {
    canvas->SetPicture(ok ? QStringLiteral("TGT_Verilo_Pos") : QStringLiteral("TGT_Verilo_Neg"));
}

void TGT_VeriloSummary::ClearFlag(PageCanvas* canvas) { canvas->SetPicture(QString()); }

// Turns the stored time into the caption under the display picture. A blank value, including one
// of spaces only, is worded as uncalibrated. A valid time is cut to its date in the system's short
// format and put in place of "#1".
QString TGT_VeriloSummary::LastCalibrationText(const QString& stored) {
    QString date;
    if (stored.trimmed().isEmpty()) {
        date = Tolva3_10_Strings::IDS_Uncalibrated();
    } else {
        // Uses the same format constant with which OnSetActive writes the time, so the two must
        // change together.
        const QDateTime when = QDateTime::fromString(stored.trimmed(), QLatin1String(kSqlDateTime));
        // Text that does not parse gives an empty caption rather than one with a wrong date.
        if (!when.isValid())
            return {};
        date = QLocale::system().toString(when.date(), QLocale::ShortFormat);
    }
    return Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings7().replace(QLatin1String("#1"), date);
}

QString TGT_VeriloSummary::ProfileNameText(const QString& name, const QString& extension) {
    // A display without a profile has no name to show: "none", never a lone ".".
    QString file = name.isEmpty() && extension.isEmpty() ? BrindleStrings::kNone() : name;
    // Accepts an extension with or without its dot: "Desk" with "icc" or with ".icc" gives
    // "Desk.icc" both times. With an empty extension the name stands alone and no dot is added.
    if (!extension.isEmpty())
        file += extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    return Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings8().replace(QLatin1String("#1"), file);
}
