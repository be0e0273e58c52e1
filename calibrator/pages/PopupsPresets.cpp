#include "calibrator/pages/Popups.h"

#include "calibrator/core/Utils.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/AppGates.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "common/colour/ColorSpaces.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QComboBox>
#include <QLocale>
#include <QSignalBlocker>

#include <cmath>

namespace Popups {

namespace {

// Rows added for a target that the presets do not hold: one separator before the first such row of each kind in the
// whole run.
bool gFirstGammaAddition = true;
bool gFirstWhitePointAddition = true;
bool gFirstLuminanceAddition = true;

// Marks the tone-curve rows of the gamma menu; their tag is the curve file's path. A row is a curve row by this
// mark alone, never by its text, so a curve named "Gamma Boost" is opened as a curve.
constexpr int kCurveRowRole = Qt::UserRole + 1;

bool Same(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// A number of a row text, written with the user's decimal mark; read back the same way (the C form is accepted
// too, so rows written before a change of locale still read).
bool ReadNumber(const QString& field, double& value) {
    bool ok = false;
    double read = QLocale().toDouble(field, &ok);
    if (!ok)
        read = QLocale::c().toDouble(field, &ok);
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

QString Decimals(double value, int decimals) { return QLocale().toString(value, 'f', decimals); }

// The rename after a white-point or luminance choice: a target named after its gamma keeps its name.
void RenameUnlessGammaNamed(Lutrix& display) {
    if (!display.GetTargetName().contains(Tolva3_10_Strings::IDS_GammaTitle(), Qt::CaseInsensitive))
        display.SetTargetName(Tolva3_10_Strings::IDS_UntitledTarget());
}

// Selects the row for wanted: nothing when the current text already is it, else the first row whose text without
// the mark equals it, else a new last row (after a separator the first time of the run).
void SelectOrAdd(QComboBox* menu, const QString& wanted, const QString& current, bool& firstAddition,
                 const QString& tag, bool curveRow) {
    if (Same(wanted, current))
        return;
    for (int i = 0; i < menu->count(); ++i) {
        if (Same(wanted, WithoutMark(menu->itemText(i)))) {
            SelectQuietly(menu, i);
            return;
        }
    }
    const QSignalBlocker blocker(menu);
    if (firstAddition) {
        firstAddition = false;
        menu->addItem(Separator());
    }
    menu->addItem(wanted, tag);
    if (curveRow)
        menu->setItemData(menu->count() - 1, true, kCurveRowRole);
    SelectQuietly(menu, menu->count() - 1);
}

QString CurrentText(const QComboBox* menu) { return menu->currentIndex() < 0 ? QString() : menu->currentText(); }

} // namespace

void ResetFirstAdditions() {
    gFirstGammaAddition = true;
    gFirstWhitePointAddition = true;
    gFirstLuminanceAddition = true;
}

QString GammaRowText(double gamma) {
    QString number = Decimals(gamma, 2);
    if (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    return Tolva3_10_Strings::IDS_GammaItem().replace(QStringLiteral("#1"), number);
}

// ---- Gamma

void GammaPopup_Setup(QComboBox* menu) {
    const bool large = App::IsTopLevelFeatures();
    const std::vector<double> presets =
        large ? std::vector<double>{1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4} : std::vector<double>{1.8, 2.0, 2.2, 2.4};
    const QSignalBlocker blocker(menu);
    menu->clear();
    for (double preset : presets) {
        QString row = Tolva3_10_Strings::IDS_GammaItem().replace(QStringLiteral("#1"), Decimals(preset, 1));
        if (preset == 2.2)
            row += RecommendedMark();
        menu->addItem(row);
    }
    if (large) {
        menu->addItem(Separator());
        menu->addItem(Tolva3_10_Strings::IDS_CustomGammaTitle());
    }
}

void GammaPopup_SetToCurrentTarget(QComboBox* menu, const Lutrix& display) {
    QString curve = display.GetCurveName();
    RemoveSuffix(curve);
    const double g = display.GetTargetGamma();
    QString wanted;
    if (g == 0.0)
        wanted = Tolva3_10_Strings::IDS_Native();
    else if (g == -1.0)
        wanted = curve;
    else
        wanted = GammaRowText(g);
    const QString current = menu->currentIndex() < 0 ? QString() : JustNumber(menu->currentText());
    SelectOrAdd(menu, wanted, current, gFirstGammaAddition, g == -1.0 ? display.GetCurvePath() : wanted, g == -1.0);
}

void GammaPopup_Hit(Lutrix& display, QComboBox* menu, int64_t index, const QString& text) {
    const bool curveRow =
        index >= 0 && index < menu->count() && menu->itemData(static_cast<int>(index), kCurveRowRole).toBool();
    double g = -1.0;
    if (curveRow) {
        g = -1.0;
    } else if (Same(WithoutMark(text), Tolva3_10_Strings::IDS_Native())) {
        g = 0.0;
    } else if (Same(text, Tolva3_10_Strings::IDS_CustomGammaTitle())) {
        g = display.GetTargetGamma();
        double value = g;
        if (CustomGammaDialog(value) == 1)
            g = value;
    } else {
        // A gamma row: the number after the prefix. A row that holds none keeps the current gamma.
        g = display.GetTargetGamma();
        const QString prefix = Tolva3_10_Strings::IDS_GammaItem().chopped(3);
        const QStringList fields = text.split(QLatin1Char(' '));
        double read = 0.0;
        if (text.startsWith(prefix, Qt::CaseInsensitive) && fields.size() >= 2 && ReadNumber(fields.at(1), read) &&
            read > 0.0)
            g = read;
    }
    display.SetTargetGammaExt(g);
    display.SetTargetName(Tolva3_10_Strings::IDS_UntitledTarget());
    if (curveRow) {
        CLumoraTarget target;
        target.SetFSSpec(RowTag(menu, index), 1);
        const int64_t rc = display.OpenCurveFile(target);
        if (rc != 0)
            Utils::DisplayError(Tolva3_10_Strings::IDS_ErrTargetRead(), rc,
                                QStringLiteral("HandleTargetGammaPopupHit-OpenCurveFile"), QString(), false, 6);
    }
    App::RefreshToolWindows();
    GammaPopup_SetToCurrentTarget(menu, display);
}

// ---- White point

void WhitePointPopup_Setup(QComboBox* menu, const Lutrix* display) {
    const bool large = App::IsTopLevelFeatures();
    const QStringList presets =
        large ? QStringList{QStringLiteral("4000K"), QStringLiteral("5000K"), QStringLiteral("5800K"),
                            QStringLiteral("6500K"), QStringLiteral("7500K"), QStringLiteral("9300K")}
              : QStringList{QStringLiteral("5000K"), QStringLiteral("5800K"), QStringLiteral("6500K")};
    const QSignalBlocker blocker(menu);
    const bool wasShown = !menu->isHidden();
    menu->setVisible(false);
    menu->clear();
    for (const QString& preset : presets)
        menu->addItem(JustNumber(preset) + QStringLiteral("K") +
                      (IsWhitePointRecommended(display, preset) ? RecommendedMark() : QString()));
    menu->addItem(Separator());
    const QString native = Tolva3_10_Strings::IDS_Native();
    menu->addItem(native + (IsWhitePointRecommended(display, native) ? RecommendedMark() : QString()));
    if (large)
        menu->addItem(Tolva3_10_Strings::IDS_CustomGammaTitle());
    menu->setVisible(wasShown);
}

void WhitePointPopup_SetToCurrentTarget(QComboBox* menu, const Lutrix& display) {
    const int64_t k = display.GetTargetKelvin();
    QString wanted;
    if (k == -1) {
        wanted = Tolva3_10_Strings::IDS_Native();
    } else if (k < 0) {
        wanted = QStringLiteral("D%1").arg(-k, 2, 10, QLatin1Char('0'));
    } else if (k == 0) {
        XYZColor white;
        display.GetTargetWhitePoint(white);
        ColorSpaces::XYZNormalize(white);
        wanted = QStringLiteral("x ") + Decimals(white.X, 3) + QStringLiteral(" y ") + Decimals(white.Y, 3);
    } else {
        wanted = QString::number(k) + QStringLiteral("K");
    }
    SelectOrAdd(menu, wanted, CurrentText(menu), gFirstWhitePointAddition, QString(), false);
}

void WhitePointPopup_Hit(Lutrix& display, QComboBox* menu, const QString& text) {
    int64_t r = 1;
    const QString row = WithoutMark(text);
    if (Same(row, Tolva3_10_Strings::IDS_Native())) {
        display.SetTargetWhitePoint(int64_t{-1});
    } else if (Same(text, Tolva3_10_Strings::IDS_CustomGammaTitle())) {
        r = CustomColorTemperatureDialog(display);
    } else if (row.startsWith(QLatin1Char('D'), Qt::CaseInsensitive)) {
        int64_t n = 0;
        SScanfInteger(row.toUpper(), QStringLiteral("D%d"), n);
        // A Dn outside the daylight series leaves the target as it was.
        if (const std::optional<XYZColor> daylight = ColorSpaces::DValueToXYZ(n)) {
            display.SetTargetWhitePoint(*daylight);
            display.SetTargetWhitePoint(-n);
        }
    } else if (row.startsWith(QLatin1Char('x'), Qt::CaseInsensitive)) {
        const QStringList fields = row.split(QLatin1Char(' '));
        double x = 0.0;
        double y = 0.0;
        if (fields.size() >= 4 && ReadNumber(fields.at(1), x) && ReadNumber(fields.at(3), y))
            display.SetTargetWhitePoint(XYZColor{x, y, 1.0 - x - y});
    } else {
        int64_t n = 0;
        if (SScanfInteger(row, QStringLiteral("%d"), n) == 1)
            display.SetTargetWhitePoint(n);
    }
    if (r == 1) {
        RenameUnlessGammaNamed(display);
        App::RefreshToolWindows();
    }
    WhitePointPopup_SetToCurrentTarget(menu, display);
}

// ---- White luminance

void LuminancePopup_Setup(QComboBox* menu, const Lutrix* display) {
    const bool large = App::IsTopLevelFeatures();
    const QStringList presets =
        large ? QStringList{QStringLiteral("80"),  QStringLiteral("90"),  QStringLiteral("100"), QStringLiteral("120"),
                            QStringLiteral("140"), QStringLiteral("160"), QStringLiteral("180")}
              : QStringList{Tolva3_10_StringsCHANGED::IDS_TEXT_Adjust()};
    const QSignalBlocker blocker(menu);
    const bool wasShown = !menu->isHidden();
    menu->setVisible(false);
    menu->clear();
    for (const QString& preset : presets)
        menu->addItem(JustNumber(preset) + (IsLuminanceRecommended(display, preset) ? RecommendedMark() : QString()));
    menu->addItem(Separator());
    const QString native = Tolva3_10_Strings::IDS_Native();
    menu->addItem(native + (IsLuminanceRecommended(display, native) ? RecommendedMark() : QString()));
    if (large)
        menu->addItem(Tolva3_10_Strings::IDS_CustomGammaTitle());
    menu->setVisible(wasShown);
}

void LuminancePopup_SetToCurrentTarget(QComboBox* menu, const Lutrix& display) {
    const double luminance = Utils::CurLumUnits(display.GetTargetWhiteLuminance());
    QString wanted;
    if (display.mLuminanceMode == lutrix::LuminanceMode::Measured && luminance != -1.0) {
        // The target as it is: a row is selected only when its value is the target's, never the nearest one.
        wanted = Utils::LuminanceText(luminance);
        if (Utils::AppFlavor() == App::ProgramMode::Medium) {
            if (wanted == QLatin1String("90"))
                wanted = Tolva3_10_Strings::IDS_TEXT_CRT_BrightnessTarget();
            else if (wanted == QLatin1String("120"))
                wanted = Tolva3_10_Strings::IDS_TEXT_LCD_BrightnessTarget();
        }
    } else {
        wanted = Tolva3_10_Strings::IDS_Native();
    }
    // The selected row whole: "150.5" is not the row of 150.
    SelectOrAdd(menu, wanted, WithoutMark(CurrentText(menu)), gFirstLuminanceAddition, QString(), false);
}

void LuminancePopup_Hit(Lutrix& display, QComboBox* menu, const QString& text) {
    int64_t r = 1;
    const auto apply = [&display](double v) {
        display.SetUserWhiteLuminance(v);
        display.SetUserBlackLuminance(-1.0);
        display.SetTargetFileWhiteLuminance(-1.0);
        display.SetTargetFileBlackLuminance(-1.0);
        display.mLuminanceMode = lutrix::Number(lutrix::LuminanceMode::Measured);
    };
    if (Same(WithoutMark(text), Tolva3_10_Strings::IDS_Native())) {
        display.mLuminanceMode = lutrix::Number(lutrix::LuminanceMode::Visual);
    } else if (Same(text, Tolva3_10_Strings::IDS_CustomGammaTitle())) {
        double v = display.GetTargetWhiteLuminance();
        r = CustomLuminanceDialog(v);
        if (r == 1)
            apply(v);
    } else {
        const QString t = JustNumber(text);
        double v = 0.0;
        if (Same(t, Tolva3_10_Strings::IDS_TEXT_CRT_BrightnessTarget()))
            apply(90.0);
        else if (Same(t, Tolva3_10_Strings::IDS_TEXT_LCD_BrightnessTarget()))
            apply(120.0);
        // A row's number as the menu wrote it, with the user's decimal mark; else its leading number.
        else if ((ReadNumber(WithoutMark(text), v) || SScanfDouble(text, QStringLiteral("%f"), v) == 1) &&
                 std::isfinite(v) && v > 0.0)
            apply(v);
    }
    if (r == 1) {
        RenameUnlessGammaNamed(display);
        App::RefreshInformationWindow();
    }
    LuminancePopup_SetToCurrentTarget(menu, display);
}

} // namespace Popups
