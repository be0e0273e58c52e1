#include "calibrator/pages/overview/GamutCoverage.h"

#include "calibrator/pages/overview/GamutPlot.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"

namespace GamutCoverage {

std::optional<int64_t> Percent(int radio, const XYZColor& red, const XYZColor& green, const XYZColor& blue) {
    if (radio < 0 || radio > 3 || !GamutPlot::HasTriangle(red, green, blue))
        return std::nullopt;
    // The shared count takes the corners counter-clockwise; a profile's triangle covers what it covers in either
    // order, so a clockwise one is turned round.
    const Types::xyColor r = GamutPlot::XYZToxy(red), g = GamutPlot::XYZToxy(green), b = GamutPlot::XYZToxy(blue);
    const bool clockwise = (g.x - r.x) * (b.y - r.y) - (b.x - r.x) * (g.y - r.y) < 0.0;
    const ColorSpaces::Standard code = GamutPlot::Standards()[size_t(radio)].code;
    return clockwise ? ColorSpaces::PercentOfColorspace_xy(code, red, blue, green)
                     : ColorSpaces::PercentOfColorspace_xy(code, red, green, blue);
}

QString Text(int radio, int64_t percent) {
    QString text;
    switch (radio) {
    case 0:
        text = Tolva3_10_Strings::IDS_PercentSRGB();
        break;
    case 1:
        text = Tolva3_10_Strings::IDS_PercentNTSC();
        break;
    case 2:
        text = Tolva3_10_Strings::IDS_PercentAdobeRGB();
        break;
    default:
        text = Tolva3_10_Strings::IDS_PercentP3();
        break;
    }
    // The number goes in place of the first placeholder; a translation without one is shown as it is.
    const qsizetype at = text.indexOf(QStringLiteral("{P}"));
    if (at >= 0)
        text.replace(at, 3, QString::number(percent));
    return text;
}

} // namespace GamutCoverage
