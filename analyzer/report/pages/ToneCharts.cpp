/*
 * Turns measured luminance levels into percentage curves and draws them, or a run of colour
 * temperatures, as line charts with a logo. Curves produces the normalised points, and Reference
 * reads their end points to lay a power curve over the same range. Both chart builders take their
 * look from Frame, render first and only then call PlaceLogo, which inspects the finished pixels
 * for a corner without data.
 */
#include "analyzer/report/pages/ToneCharts.h"

#include "platform/charts/XYChart.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ToneCharts {
namespace {

void Frame(XYChart& chart, QRect plot, const Titles& titles) {
    chart.setDropShadow(true);
    chart.setBorder(Qt::black);
    chart.setFontFamily(titles.font);
    chart.setPlotArea(plot, QColor(0xC0C0C0), QColor(0xC0C0C0));
    chart.xAxis().title = titles.x;
    chart.yAxis().title = titles.y;
}

// A step of 1, 2 or 5 times a power of ten giving about five intervals over the span.
double NiceStep(double span) {
    // The negated test also turns away NaN, which would otherwise reach the logarithm.
    if (!(span > 0.0) || !std::isfinite(span))
        return 1.0;
    // The power of ten at or below a fifth of the span. For a span of 130, raw is 26 and power is
    // 10, so 10 and 20 are too small and the step is 50.
    const double raw = span / 5.0, power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power)
            return m * power;
    // Reached when raw lies above five times the power: a span of 300 gives raw 60 and a step of
    // 100.
    return 10.0 * power;
}

} // namespace

Percentages Curves(const std::vector<XYZColor>& levels) {
    Percentages curves;
    if (levels.size() < 2)
        return curves;
    const double black = levels.front().Y, range = levels.back().Y - black;
    if (!std::isfinite(range) || !(range > 0.0))
        return curves;
    const double n = double(levels.size() - 1);
    for (size_t i = 0; i < levels.size(); ++i) {
        curves.input.push_back(double(i) * 100.0 / n);
        // Levels of 1, 26 and 101 give outputs 0, 25 and 100 at inputs 0, 50 and 100. Only the end
        // levels are checked above, so an inner level outside them yields a value below 0 or above
        // 100.
        curves.output.push_back((levels[i].Y - black) / range * 100.0);
    }
    return curves;
}

std::vector<double> Reference(const Percentages& curves, double gamma) {
    std::vector<double> reference;
    if (!curves.valid())
        return reference;
    const double first = curves.output.front(), last = curves.output.back();
    const double n = double(curves.output.size() - 1);
    for (size_t i = 0; i < curves.output.size(); ++i)
        reference.push_back(first + (last - first) * std::pow(double(i) / n, gamma));
    return reference;
}

void DrawLogo(QImage& picture, QSize chart, const QImage& logo, int bottom) {
    if (logo.isNull())
        return;
    const int w = int(logo.width() / 1.5), h = int(logo.height() / 1.5);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(chart.width() - w - 40, chart.height() - h - bottom, w, h), logo);
}

QRect PlaceLogo(QImage& picture, const QRect& plot, const QImage& logo) {
    if (logo.isNull())
        return {};
    const QSize size(int(logo.width() / 1.5), int(logo.height() / 1.5));
    constexpr int kInset = 20;
    const QRect inner = plot.adjusted(kInset, kInset, -kInset, -kInset);
    // QRect's right and bottom are the last pixels inside, hence the + 1. With a 470-pixel plot at
    // x 50, inner ends at pixel 499, so a logo 60 pixels wide starts at 440.
    const QPoint corners[] = {{inner.right() + 1 - size.width(), inner.bottom() + 1 - size.height()},
                              {inner.right() + 1 - size.width(), inner.top()},
                              inner.topLeft(),
                              {inner.left(), inner.bottom() + 1 - size.height()}};
    // Ground and grid are white and light grey; anything else (a curve, a marker, a label) is data.
    const auto clear = [&picture](const QRect& place) {
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // The 0xC0C0C0 grid passes: its darkest channel is 192 against a limit of 176, and
                // its spread is 0. The spread test catches bright but tinted pixels.
                if (std::min({c.red(), c.green(), c.blue()}) < 0xB0 ||
                    std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 8)
                    return false;
            }
        return true;
    };
    for (const QPoint& corner : corners) {
        const QRect place(corner, size);
        // The bounds test comes first because clear reads pixels without checking that they exist.
        if (!picture.rect().contains(place) || !clear(place))
            continue;
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, logo);
        return place;
    }
    return {};
}

QImage DrawToneCurve(const std::vector<double>& input, const std::vector<Curve>& curves, const Titles& titles,
                     const QImage& logo) {
    XYChart chart(540, 540);
    Frame(chart, QRect(50, 20, 470, 470), titles);
    for (XYChart::Axis* axis : {&chart.xAxis(), &chart.yAxis()}) {
        axis->upper = 100.0;
        axis->majorStep = 10.0;
    }
    chart.setLegend(QPoint(55, 25));
    for (const Curve& curve : curves)
        chart.addLine({input, curve.y, curve.colour, curve.width, curve.name, true, 0});
    QImage picture = chart.Render();
    PlaceLogo(picture, QRect(50, 20, 470, 470), logo);
    return picture;
}

QImage DrawGreyRamp(const std::vector<double>& positions, const std::vector<double>& kelvins, const Titles& titles,
                    const QImage& logo) {
    // Room at the left for five-digit temperatures and the axis title beside them.
    const QRect plot(70, 20, 450, 200);
    XYChart chart(540, 270);
    Frame(chart, plot, titles);
    chart.xAxis().upper = 100.0;
    chart.xAxis().majorStep = 10.0;
    std::vector<double> x, y;
    for (size_t k = 0; k < std::min(positions.size(), kelvins.size()); ++k) {
        if (std::isfinite(kelvins[k]) && kelvins[k] > 0.0) {
            x.push_back(positions[k]);
            y.push_back(kelvins[k]);
        }
    }
    // The range fits the data and need not reach 0.
    double low = y.empty() ? 0.0 : *std::min_element(y.begin(), y.end());
    double high = y.empty() ? 10000.0 : *std::max_element(y.begin(), y.end());
    // Close or equal readings are given room, so the step is not taken from a zero span: 6480 to
    // 6510 becomes 6430 to 6560, and with a step of 50 the axis runs from 6400 to 6600.
    if (high - low < 100.0) {
        low -= 50.0;
        high += 50.0;
    }
    const double step = NiceStep(high - low);
    chart.yAxis().lower = std::floor(low / step) * step;
    chart.yAxis().upper = std::ceil(high / step) * step;
    chart.yAxis().majorStep = step;
    chart.addLine({x, y, Qt::black, 3, {}, true, 9});
    QImage picture = chart.Render();
    PlaceLogo(picture, plot, logo);
    return picture;
}

} // namespace ToneCharts
