/*
 * Shows the measured, target and calibrated figures of one display in a small tool window.
 * CreateControls lays them out as multi-line labels, and SetInfo fills the value columns from a
 * Lutrix object, so captions and values must keep the same row order. The display is the one
 * picked in the popup or the session's current one; a pick that differs from the current display
 * is kept when an update names no display. Printing reads the same labels and line positions as
 * the window. Closing deletes the window, so the global pointer to it is cleared on the way.
 */
#include "calibrator/tools/Information.h"

#include "calibrator/core/Utils.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/runs/PictureFormat.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/ui/CurrentDisplayChooser.h"
#include "common/colour/ColorSpaces.h"
#include "common/colour/WhiteError.h"
#include "common/dialogs/KeyHandling.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kEnd = QStringLiteral("\n");

// A right-aligned value column whose text is wider than the column (a target of four digits and two decimals)
// grows to its left, never over the column on its left; its right edge stays.
void WidenToText(QLabel* column, const QWidget* leftNeighbour) {
    // With the column at 203, 45 wide, right() is 247. A text 52 wide moves the left edge to 196.
    // The neighbour ending at 188 limits the left edge to 190, so the column gets at most 58. The
    // current width is the lower limit, so a column once widened does not shrink again for a
    // shorter text.
    const int right = column->geometry().right();
    const int wanted = std::max(column->width(), column->sizeHint().width());
    const int left = std::max(leftNeighbour->geometry().right() + 2, right - wanted + 1);
    column->setGeometry(left, column->y(), right - left + 1, column->height());
}

// Upper case, because the callers compare it with codes such as "RUS" exactly.
QString LanguageCode() { return Kestra_21_Strings::kLanguage().toUpper(); }

QString Rows(std::initializer_list<QString> rows) { return QStringList(rows).join(kEnd); }

// A value with its pattern; one that is no number (nothing measured, a broken reading) reads as missing.
QString Fmt(double value, const char* pattern, const QString& na) {
    return std::isfinite(value) ? PictureFormat::Format(value, QString::fromLatin1(pattern)) : na;
}

// A luminance line: the value while the row applies and a value is there, else "na".
QString LumLine(bool applies, double value, const char* pattern, const QString& na) {
    return applies && value != -1.0 ? Fmt(value, pattern, na) : na;
}

Types::xyYColor Chromaticity(XYZColor c) {
    // Y is saved first because c.X and c.Y are read as x and y after XYZNormalize. The parameter
    // is a copy, so the caller's XYZ stays intact; SetInfo still passes tgtW and calW to
    // WhiteDeltaE afterwards.
    const double Y = c.Y;
    ColorSpaces::XYZNormalize(c);
    return Types::xyYColor{c.X, c.Y, Y};
}

// The CIE 1976 difference of two colours, or nothing when it cannot be computed: a colour that was never measured
// (no chromaticity, no luminance) or one that holds no numbers. Computed without any message box.
std::optional<double> DeltaE(const Types::xyYColor& a, const Types::xyYColor& b, const XYZColor& white) {
    // The comparison is written as a negation so that a NaN in y or Y fails it as well; the
    // isfinite tests add infinities and a bad x.
    for (const Types::xyYColor& c : {a, b})
        if (!(c.y > 0.0 && c.Y > 0.0) || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.Y))
            return std::nullopt;
    const double d = ColorSpaces::CalculateDeltaE(a.x, a.y, a.Y, b.x, b.y, b.Y, white.X, white.Y, white.Z);
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// The separating lines under the display row and between the blocks.
constexpr int kLineRows[] = {32, 137, 230, 324, 397, 491};

} // namespace

Information::Information(DisplaySession& session, QWidget* parent)
    : HackWindow(parent), mSession(session), mDisplay(session.Current()) {
    // The order matters: the popup must exist before it is filled and followed, and Event_Open
    // needs the labels and the popup's selection. The callback passes no display, so SetInfo takes
    // the current one unless the user has picked another.
    Layout();
    CreateControls();
    m_selectMonitorControl_Open();
    CurrentDisplayChooser::Follow(*m_selectMonitorControl, mSession, [this] { SetInfo(nullptr); });
    Open();
}

Information::~Information() = default;

void Information::Layout() {
    setObjectName(QStringLiteral("Information"));
    setWindowTitle(Tolva3_10_Strings::IDS_Information());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // An accepted close destroys the object, so nobody may use a pointer to this window after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(270, 544);
}

QLabel* Information::AddLabel(const char* name, int left, int top, int width, int height, const QString& text,
                              bool bold, bool rightAligned) {
    auto* label = new QLabel(text, this);
    // The name is more than a tag: SummaryLabels selects the labels to print by its prefix.
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top, width, height);
    QFont font = label->font();
    font.setPixelSize(13); // the layout's points are pixels
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(154, 154, 154));
    label->setPalette(palette);
    label->setAutoFillBackground(false);
    // Display names are set into these labels too, and plain text keeps a name with angle brackets
    // from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

void Information::CreateControls() {
    using S = QString;
    namespace T = Tolva3_10_Strings;
    // One label holds all three rows. The value columns beside it are built in the same order,
    // uncalibrated, target, calibrated, and line up only while caption and values share top edge
    // and font size.
    const S threeStates = Rows({T::IDS_Uncalibrated(), T::IDS_Target(), T::IDS_Calibrated()});
    m_TxtInfoLuminance = AddLabel("m_TxtInfoLuminance", 16, 38, 252, 18, T::IDS_InfoWind_2(), true);
    StaticText3 = AddLabel("StaticText3", 16, 146, 252, 18, T::IDS_InfoWind_3(), true);
    StaticText4 = AddLabel("StaticText4", 16, 239, 252, 18, T::IDS_InfoWind_4(), true);
    StaticText5 = AddLabel("StaticText5", 16, 333, 252, 18, T::IDS_InfoWind_5(), true);
    StaticText6 = AddLabel("StaticText6", 10, 72, 128, 60, threeStates, false, true);
    StaticText9 = AddLabel("StaticText9", 10, 165, 128, 60, threeStates, false, true);
    StaticText12 =
        AddLabel("StaticText12", 10, 258, 128, 60, Rows({T::IDS_Red(), T::IDS_Green(), T::IDS_Blue()}), false, true);
    StaticText15 =
        AddLabel("StaticText15", 10, 352, 128, 40, Rows({T::IDS_WhitePoint(), T::IDS_FiftyPercentGray()}), false, true);
    // Created at 317, to the right of the visible window; SetInfo moves it to 5 once there is a
    // display to name.
    m_TxtDisplayName = AddLabel("m_TxtDisplayName", 317, 4, 220, 18, QStringLiteral("Display"));
    StaticText18 = AddLabel("StaticText18", 134, 54, 55, 18, T::IDS_Black(), false, true);
    StaticText19 = AddLabel("StaticText19", 193, 54, 55, 18, T::IDS_White(), false, true);
    // Placeholder rows, which stay on screen until SetInfo gets past its early returns.
    const S sample3 = Rows({S("0.0"), S("0.0"), S("0.0")});
    m_TxtBlackLevel = AddLabel("m_TxtBlackLevel", 144, 72, 45, 60, sample3, false, true);
    m_TxtLuminance = AddLabel("m_TxtLuminance", 203, 72, 45, 60, sample3, false, true);
    m_TxtWhitePointXCtl = AddLabel("m_TxtWhitePointXCtl", 144, 165, 45, 60, sample3, false, true);
    m_TxtWhitePointYCtl = AddLabel("m_TxtWhitePointYCtl", 203, 165, 45, 60, sample3, false, true);
    m_TxtPhosphorsXCtl = AddLabel("m_TxtPhosphorsXCtl", 144, 258, 45, 60, sample3, false, true);
    m_TxtPhosphorsYCtl = AddLabel("m_TxtPhosphorsYCtl", 203, 258, 45, 60, sample3, false, true);
    m_TxtColorTempDeltaCtl =
        AddLabel("m_TxtColorTempDeltaCtl", 144, 352, 45, 40, Rows({S("0.0"), S("0.0")}), false, true);
    m_TxtGammaCtl = AddLabel("m_TxtGammaCtl", 150, 426, 98, 60, sample3, false, true);
    StaticText20 = AddLabel("StaticText20", 16, 407, 252, 18, T::IDS_InfoWind_6(), true);
    StaticText10 = AddLabel("StaticText10", 10, 426, 128, 60, threeStates, false, true);

    m_Help1 = new QPushButton(T::IDS_Help(), this);
    m_Help1->setObjectName(QStringLiteral("m_Help1"));
    m_Help1->setGeometry(20, 504, 105, 22);
    m_Help1->setAutoDefault(false);
    connect(m_Help1, &QPushButton::clicked, this, &Information::m_Help1_Action);
    // Without a window manager the window has no close box: its own button closes it (Escape too, as for every
    // tool window).
    m_Close = new QPushButton(BrindleStrings::kBrindleClose(), this);
    m_Close->setObjectName(QStringLiteral("m_Close"));
    m_Close->setGeometry(145, 504, 105, 22);
    m_Close->setAutoDefault(false);
    connect(m_Close, &QPushButton::clicked, this, &QWidget::close);
    m_selectMonitorControl = new QComboBox(this);
    m_selectMonitorControl->setObjectName(QStringLiteral("m_selectMonitorControl"));
    m_selectMonitorControl->setGeometry(10, 4, 252, 22);
    m_selectMonitorControl->setVisible(false);
    // This signal also fires when code changes the selection, which is why the handler tests the
    // popup's visibility.
    connect(m_selectMonitorControl, &QComboBox::currentIndexChanged, this, [this] { m_selectMonitorControl_Change(); });
    setTabOrder(m_selectMonitorControl, m_Help1);
    setTabOrder(m_Help1, m_Close);
}

void Information::m_selectMonitorControl_Open() {
    // The selection is made while the popup is hidden, so that its change handler ignores it.
    m_selectMonitorControl->setVisible(false);
    m_selectMonitorControl->clear();
    if (!mSession.List())
        return;
    const QString current = DisplayInfo::GetValue(mDisplay.get(), QStringLiteral("DisplayNameUser"), QString());
    int64_t selected = 0, row = 0;
    // Rows are added in list order, because m_selectMonitorControl_Change uses the row number as
    // the index into the list.
    for (auto display = mSession.List()->GetFirstGammaObject(); display;
         display = mSession.List()->GetNextGammaObject(display), ++row) {
        const QString name = DisplayInfo::GetValue(display.get(), QStringLiteral("DisplayNameUser"), QString());
        m_selectMonitorControl->addItem(name);
        // Names are compared, not objects, and the last match wins. With two displays of the same
        // name in rows 0 and 1, row 1 is selected even when the current display is in row 0.
        // Without a match row 0 stays selected.
        if (name.compare(current, Qt::CaseInsensitive) == 0)
            selected = row;
    }
    m_selectMonitorControl->setCurrentIndex(int(selected));
}

void Information::m_selectMonitorControl_Change() {
    // isVisible is also false while the window itself is not shown, so filling the popup before
    // that never reaches SetInfo.
    if (!m_selectMonitorControl->isVisible() || !mSession.List())
        return;
    if (auto display = mSession.List()->GetGammaObject(m_selectMonitorControl->currentIndex()))
        SetInfo(display);
}

void Information::Event_Open() {
    const QString code = LanguageCode();
    // These two languages get a wider window with two value columns of 62 at 155 and 225. It has
    // to happen before SetInfo, because WidenToText starts from the geometry it finds.
    if (code == QLatin1String("RUS") || code == QLatin1String("JPN")) {
        setFixedWidth(307);
        for (QLabel* l :
             {StaticText18, m_TxtBlackLevel, m_TxtWhitePointXCtl, m_TxtPhosphorsXCtl, m_TxtColorTempDeltaCtl})
            l->setGeometry(155, l->y(), 62, l->height());
        m_TxtGammaCtl->move(155, m_TxtGammaCtl->y());
        for (QLabel* l : {StaticText19, m_TxtLuminance, m_TxtWhitePointYCtl, m_TxtPhosphorsYCtl})
            l->setGeometry(225, l->y(), 62, l->height());
    }
    // The popup names the display shown. When it picked another display than the current one (displays of equal
    // names), the window shows that display rather than keep its sample values.
    std::shared_ptr<Lutrix> shown;
    // In the example of two equal names, the popup stands on row 1 and the current index is 0, so
    // the display of row 1 is passed on. Otherwise shown stays null and SetInfo takes the current
    // display.
    if (mSession.List() && mSession.List()->GetCount() > 1 &&
        m_selectMonitorControl->currentIndex() != mSession.List()->GetCurrentGammaIndex())
        shown = mSession.List()->GetGammaObject(m_selectMonitorControl->currentIndex());
    SetInfo(shown);
    m_Help1->setEnabled(true);
}

// The size is set to 12 outright rather than reduced, so repeated calls from SetInfo do not shrink
// the text further. Captions go through it together with their columns, which keeps the rows
// level.
void Information::FitTextIntoArea(QLabel* label) {
    if (LanguageCode() != QLatin1String("RUS"))
        return;
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
}

// Rebuilds every value column from one display and can be called any number of times. A null
// argument means the current display. Without a list or a display the labels keep what they show.
void Information::SetInfo(const std::shared_ptr<Lutrix>& given) {
    namespace T = Tolva3_10_Strings;
    if (!mSession.List())
        return;
    const bool several = mSession.List()->GetCount() > 1;
    // The shared pointer holds the display for the whole call, so the reference g taken from it
    // stays valid.
    std::shared_ptr<Lutrix> gamma = given;
    if (!gamma) {
        // The window keeps showing the display the user picked in its popup.
        if (several && m_selectMonitorControl->currentIndex() != mSession.List()->GetCurrentGammaIndex())
            return;
        gamma = mSession.List()->GetCurrentGammaObject();
    }
    if (!gamma)
        return;
    const Lutrix& g = *gamma;
    const QString na = T::IDS_NotApplicable();

    m_TxtDisplayName->setText(DisplayInfo::GetValue(gamma.get(), QStringLiteral("DisplayNameUser"), QString()));
    m_TxtDisplayName->move(5, m_TxtDisplayName->y());
    // Either the popup or the label names the display, never both. Showing the popup also arms its
    // change handler, and the hidden label drops out of PrintedTexts.
    m_selectMonitorControl->setVisible(several);
    m_TxtDisplayName->setVisible(!several);
    m_TxtInfoLuminance->setText(T::IDS_InfoWind_2());

    // Luminance block.
    const double uncWhite = Utils::CurLumUnits(g.GetUncWhiteLumTrue());
    const double tgtWhite = Utils::CurLumUnits(g.GetTargetWhiteLuminance());
    const double calWhite = Utils::CurLumUnits(g.GetCorrectedWhiteLuminance());
    const double uncBlack = Utils::CurLumUnits(g.GetUncorrectedBlackLuminance());
    const double tgtBlack = Utils::CurLumUnits(g.GetTargetBlackLuminance());
    const double calBlack = Utils::CurLumUnits(g.GetCorrectedBlackLuminance());
    // Each row has its own condition: a calibration for the first, a luminance target in Measured
    // mode for the second, a calibration to the target for the third. A display with only a target
    // thus reads na, value, na. The target's pattern has one more decimal place than the others,
    // which makes it the likeliest to outgrow the column.
    m_TxtLuminance->setText(LumLine(g.HasBeenCalibrated() == 1, uncWhite, "##0.0", na) + kEnd +
                            LumLine(g.mLuminanceMode == lutrix::LuminanceMode::Measured, tgtWhite, "##0.0#", na) +
                            kEnd + LumLine(g.HasBeenCalibratedToTargetTemp() == 1, calWhite, "##0.0", na));
    m_TxtBlackLevel->setText(LumLine(g.HasBeenCalibrated() == 1, uncBlack, "#0.00", na) + kEnd +
                             LumLine(g.mLuminanceMode == lutrix::LuminanceMode::Measured, tgtBlack, "#0.00", na) +
                             kEnd + LumLine(g.HasBeenCalibratedToTargetTemp() == 1, calBlack, "#0.00", na));
    for (QLabel* l : {StaticText6, m_TxtLuminance, m_TxtBlackLevel})
        FitTextIntoArea(l);
    // Has to follow both setText and FitTextIntoArea, since the width wanted depends on the text
    // and on the font size.
    WidenToText(m_TxtLuminance, m_TxtBlackLevel);

    // White-point block.
    XYZColor uncW, tgtW, calW;
    g.GetUncorrectedWhite(uncW);
    g.GetTargetWhitePoint(tgtW);
    g.GetCorrectedWhite(calW);
    const Types::xyYColor unc = Chromaticity(uncW), tgt = Chromaticity(tgtW), cal = Chromaticity(calW);
    // The member pointer selects x or y, so both columns go through the same conditions and cannot
    // differ in which rows are filled. A target temperature of -1 means there is no target.
    auto whiteColumn = [&](double Types::xyYColor::*axis) {
        QString text = (g.HasBeenCalibrated() == 1 ? Fmt(unc.*axis, "0.000", na) : na) + kEnd;
        text += (g.GetTargetKelvin() != -1 ? Fmt(tgt.*axis, "0.000", na) : na) + kEnd;
        const QString calibrated = g.HasBeenCalibratedToTargetTemp() == 1 ? Fmt(cal.*axis, "0.000", na) : na;
        // Only a real value gets a closing line end. The labels are aligned to the top, so the
        // extra empty line does not shift the rows.
        text += calibrated == na ? na : calibrated + kEnd;
        return text;
    };
    m_TxtWhitePointXCtl->setText(whiteColumn(&Types::xyYColor::x));
    m_TxtWhitePointYCtl->setText(whiteColumn(&Types::xyYColor::y));
    for (QLabel* l : {StaticText9, m_TxtWhitePointXCtl, m_TxtWhitePointYCtl})
        FitTextIntoArea(l);

    // Primaries block: the validated primaries replace the uncalibrated ones.
    XYZColor red, green, blue;
    g.GetUncorrectedRed(red);
    g.GetUncorrectedGreen(green);
    g.GetUncorrectedBlue(blue);
    // Replaces all three primaries together, so the block never mixes corrected and uncorrected
    // ones.
    if (g.HasBeenValidated() == 1) {
        g.GetCorrectedRed(red);
        g.GetCorrectedGreen(green);
        g.GetCorrectedBlue(blue);
    }
    const Types::xyYColor r = Chromaticity(red), gr = Chromaticity(green), b = Chromaticity(blue);
    // The text for a display without measurements comes from the caller: the x column passes three
    // na rows and the y column an empty string, so na appears once per primary.
    auto primaries = [&](double Types::xyYColor::*axis, const QString& missing) {
        if (g.HasBeenValidated() == 1 || g.HasBeenCalibrated() == 1)
            return Fmt(r.*axis, "0.000", na) + kEnd + Fmt(gr.*axis, "0.000", na) + kEnd + Fmt(b.*axis, "0.000", na) +
                   kEnd;
        return missing;
    };
    m_TxtPhosphorsXCtl->setText(primaries(&Types::xyYColor::x, na + kEnd + na + kEnd + na + kEnd));
    m_TxtPhosphorsYCtl->setText(primaries(&Types::xyYColor::y, QString()));
    for (QLabel* l : {StaticText12, m_TxtPhosphorsXCtl, m_TxtPhosphorsYCtl})
        FitTextIntoArea(l);

    // Colour differences: the white error of the calibration, both grays at Y = 1.
    XYZColor tgtGrayXYZ, calGrayXYZ;
    // The result is kept because the gray row below is computed only when it is 1.
    const int64_t hasTargetGray = g.GetTargetGray(tgtGrayXYZ);
    g.GetCorrectedGray(calGrayXYZ);
    Types::xyYColor targetGray = Chromaticity(tgtGrayXYZ), calibratedGray = Chromaticity(calGrayXYZ);
    // Equal Y gives both grays the same lightness, so the difference comes from their chromaticity
    // alone. It also satisfies the test of Y in DeltaE, leaving x and y to decide whether a gray
    // is usable.
    targetGray.Y = calibratedGray.Y = 1.0;
    XYZColor d50;
    ColorSpaces::cmsD50_XYZ(d50);
    const auto deltaText = [&na](std::optional<double> difference) {
        return difference ? Fmt(*difference, "#0.0", na) : na;
    };
    // Both rows start as na and are replaced only when the display was calibrated to its target
    // and a target white exists. The gray row can still be na by itself.
    QString delta = na + kEnd + na;
    if (g.HasBeenCalibratedToTargetTemp() == 1 && g.GetTargetKelvin() != -1) {
        const double white = ColorSpaces::WhiteDeltaE(tgtW, calW);
        // A white error that is not finite becomes an empty optional, so deltaText prints it as na
        // like any other missing difference.
        delta = deltaText(std::isfinite(white) ? std::optional<double>(white) : std::nullopt) + kEnd;
        delta += hasTargetGray == 1 ? deltaText(DeltaE(targetGray, calibratedGray, d50)) : na;
    }
    m_TxtColorTempDeltaCtl->setText(delta);
    for (QLabel* l : {StaticText15, m_TxtColorTempDeltaCtl})
        FitTextIntoArea(l);

    // Gamma block.
    const double targetGamma = g.GetTargetGamma();
    // Started at 0 so that the values are defined whatever the two calls write to them.
    double calGamma = 0, calFit = 0, uncGamma = 0, uncFit = 0;
    g.GammaCalibrated(calGamma, calFit);
    g.GammaUncalibrated(uncGamma, uncFit);
    // Gamma first, fit in brackets: 2.2 with a fit of 0.03 reads "2.20 (0.03)". Each number is
    // tested separately, so a fit that is not finite gives na inside the brackets.
    auto measured = [&na](double gamma, double fit) {
        return Fmt(gamma, "#0.00", na) + QStringLiteral(" (") + Fmt(fit, "#0.00", na) + QStringLiteral(")");
    };
    QString gammaText = (g.HasBeenCalibrated() == 1 ? measured(uncGamma, uncFit) : na) + kEnd;
    // Two target values are marks, not gammas: -1 means no target and 0 the native response. Any
    // other target is printed in the shape of the measured rows with a fixed fit of zero, so 2.2
    // reads "2.20 (0.00)".
    if (targetGamma == -1.0)
        gammaText += na;
    else if (targetGamma == 0.0)
        gammaText += T::IDS_Native();
    else
        gammaText += Fmt(targetGamma, "#0.00", na) + QStringLiteral(" (") + Fmt(0.0, "#0.00", na) + QStringLiteral(")");
    gammaText += kEnd;
    gammaText += g.HasBeenCalibrated() == 1 ? measured(calGamma, calFit) + kEnd : na;
    m_TxtGammaCtl->setText(gammaText);
    for (QLabel* l : {StaticText10, m_TxtGammaCtl})
        FitTextIntoArea(l);

    // The wider Help button ends at 169, so Close moves to 182 and ends at 286, inside the window
    // width of 307 that Event_Open sets for this language. The positions are absolute, so
    // repeating this changes nothing.
    if (LanguageCode() == QLatin1String("RUS")) {
        m_Help1->resize(150, m_Help1->height());
        m_Close->setGeometry(182, 504, 105, m_Close->height());
    }
}

// A label belongs to the summary through its name prefix, so a new one joins by being named alike.
// The search stops at direct children, which leaves out labels inside other controls.
QList<QLabel*> Information::SummaryLabels() const {
    QList<QLabel*> labels;
    for (QLabel* label : findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = label->objectName();
        if (name.startsWith(QLatin1String("m_Txt")) || name.startsWith(QLatin1String("StaticText")))
            labels.append(label);
    }
    return labels;
}

// Works on the window's own palettes, not on a copy, so the black on white look stays after the
// call.
void Information::SetPrintLook() {
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::white);
    setPalette(back);
    for (QLabel* label : SummaryLabels()) {
        label->setAutoFillBackground(false);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
}

QList<Information::PrintedText> Information::PrintedTexts() const {
    QList<PrintedText> texts;
    // isHidden looks at the label's own state, so the list is also complete when the window is not
    // on screen. The geometry is in window coordinates, like that of PrintedLines, and includes
    // any widening done by SetInfo.
    for (const QLabel* label : SummaryLabels())
        if (!label->isHidden())
            texts.append({label->objectName(), label->text(), label->geometry(), label->font(), label->alignment()});
    return texts;
}

QList<QLine> Information::PrintedLines() {
    QList<QLine> lines;
    for (int y : kLineRows)
        lines.append(QLine(0, y, 268, y));
    return lines;
}

void Information::Event_Paint(QPainter& g) {
    // The fill has to come before the lines, or it would cover them.
    if (Globals::gPrinting) {
        // The printed page: white behind black labels.
        SetPrintLook();
        g.fillRect(rect(), Qt::white);
    }
    g.setPen(QPen(Qt::black, 1));
    for (const QLine& line : PrintedLines())
        g.drawLine(line);
}

void Information::m_Help1_Action() { Utils::DisplayHelpFile(QStringLiteral("HLP_InformationWindow.htm")); }

void Information::Event_Close() {
    // The pointer is cleared only when it refers to this window, so closing one instance leaves
    // another registered one in place.
    if (Globals::gInfo == this)
        Globals::gInfo = nullptr;
}

void Information::closeEvent(QCloseEvent* event) {
    // Runs before the event is accepted, because acceptance leads to the deletion of the window
    // and the global pointer must not outlive it.
    Event_Close();
    event->accept();
}

void Information::keyPressEvent(QKeyEvent* event) {
    if (!KeyHandling::ProcessKeyDown(this, event->text()))
        QWidget::keyPressEvent(event); // not the dialog's: Escape would close the window
}
