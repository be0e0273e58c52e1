// make_cie_chart: draws the CIE 1931 xy chromaticity chart behind the gamut plots from the 2-degree
// colour-matching functions.
//
//   make_cie_chart <colour-matching functions .csv> <output folder>
//
// Writes CIE_Chart.png, CIE_Chart@2x.png and CIE_Chart@3x.png (the plot area of x 0..0.8 and y 0..0.9 at 327 x 367
// points, one, two and three pixels per point) and the primary markers Red_Primary.png, Green_Primary.png and
// Blue_Primary.png. The spectrum locus is the chromaticity of each wavelength; inside it every pixel shows its
// chromaticity as sRGB at the brightest level that keeps all three channels in range.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPlotWidth = 327;
constexpr int kPlotHeight = 367;
constexpr double kMaxX = 0.8;
constexpr double kMaxY = 0.9;
// The locus beyond 700 nm folds back onto itself; the purple line closes it from there.
constexpr int kLastWavelength = 700;

struct Sample {
    int nm = 0;
    double x = 0.0, y = 0.0; // chromaticity of the wavelength
};

int Fail(const QString& text) {
    std::fprintf(stderr, "make_cie_chart: %s\n", qPrintable(text));
    return 1;
}

// Reads "nm,xbar,ybar,zbar" lines ("#" starts a comment). The table must rise in wavelength, hold no negative or
// non-finite value and cover 380 to 700 nm; otherwise the answer is empty.
std::vector<Sample> ReadLocus(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > (1 << 20)) {
        error = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    std::vector<Sample> locus;
    int line = 0;
    while (!file.atEnd()) {
        ++line;
        const QByteArray text = file.readLine().trimmed();
        if (text.isEmpty() || text.startsWith('#'))
            continue;
        const QList<QByteArray> f = text.split(',');
        bool ok[4] = {false, false, false, false};
        const int nm = f.size() == 4 ? f[0].toInt(&ok[0]) : 0;
        const double X = f.size() == 4 ? f[1].toDouble(&ok[1]) : 0;
        const double Y = f.size() == 4 ? f[2].toDouble(&ok[2]) : 0;
        const double Z = f.size() == 4 ? f[3].toDouble(&ok[3]) : 0;
        const double sum = X + Y + Z;
        if (!(ok[0] && ok[1] && ok[2] && ok[3]) || !(X >= 0 && Y >= 0 && Z >= 0) || !(sum > 0) || !std::isfinite(sum) ||
            (!locus.empty() && nm <= locus.back().nm)) {
            error = QStringLiteral("%1: line %2 is not a rising nm,xbar,ybar,zbar row").arg(path).arg(line);
            return {};
        }
        if (nm <= kLastWavelength)
            locus.push_back({nm, X / sum, Y / sum});
    }
    if (locus.size() < 3 || locus.front().nm > 380 || locus.back().nm != kLastWavelength) {
        error = QStringLiteral("%1 does not cover 380 to %2 nm").arg(path).arg(kLastWavelength);
        return {};
    }
    return locus;
}

// The chart pixel (at density k) of a chromaticity: x 0..0.8 to the right, y 0.9..0 downward.
QPointF ToPixel(double x, double y, int k) {
    return {x / kMaxX * kPlotWidth * k, (kMaxY - y) / kMaxY * kPlotHeight * k};
}

double Encode(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

// The chromaticity shown as sRGB (D65 white), brightest in range, a little dimmed so that lines drawn over it show.
QRgb Colour(double x, double y) {
    const double X = x / y, Z = (1.0 - x - y) / y;
    double rgb[3] = {3.2406 * X - 1.5372 - 0.4986 * Z, -0.9689 * X + 1.8758 + 0.0415 * Z,
                     0.0557 * X - 0.2040 + 1.0570 * Z};
    for (double& c : rgb)
        c = std::max(c, 0.0);
    const double peak = std::max({rgb[0], rgb[1], rgb[2], 1e-9});
    int out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = int(std::lround(std::clamp(Encode(rgb[i] / peak) * 0.8, 0.0, 1.0) * 255.0));
    return qRgb(out[0], out[1], out[2]);
}

QImage Chart(const std::vector<Sample>& locus, int k) {
    const int w = kPlotWidth * k, h = kPlotHeight * k;
    QImage colours(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int py = 0; py < h; ++py) {
        QRgb* row = reinterpret_cast<QRgb*>(colours.scanLine(py));
        for (int px = 0; px < w; ++px) {
            const double x = (px + 0.5) / w * kMaxX;
            const double y = kMaxY - (py + 0.5) / h * kMaxY;
            row[px] = y > 0.0 ? Colour(x, y) : qRgb(0, 0, 0);
        }
    }
    QPainterPath shape;
    shape.moveTo(ToPixel(locus.front().x, locus.front().y, k));
    for (const Sample& s : locus)
        shape.lineTo(ToPixel(s.x, s.y, k));
    shape.closeSubpath();

    QImage chart(w, h, QImage::Format_ARGB32_Premultiplied);
    chart.fill(Qt::black);
    QPainter p(&chart);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), k));
    for (int i = 1; i < 8; ++i)
        p.drawLine(ToPixel(i / 10.0, 0.0, k), ToPixel(i / 10.0, kMaxY, k));
    for (int i = 1; i < 9; ++i)
        p.drawLine(ToPixel(0.0, i / 10.0, k), ToPixel(kMaxX, i / 10.0, k));
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(colours));
    p.drawPath(shape);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), k));
    p.drawPath(shape);
    p.end();
    return chart;
}

QImage Marker(const QColor& fill) {
    QImage marker(10, 10, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    QPainter p(&marker);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, 8, 8));
    p.end();
    return marker;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return Fail(QStringLiteral("usage: make_cie_chart <colour-matching functions .csv> <output folder>"));
    QString error;
    const std::vector<Sample> locus = ReadLocus(args[1], error);
    if (locus.empty())
        return Fail(error);
    const QDir out(args[2]);
    if (!out.exists())
        return Fail(QStringLiteral("no folder %1").arg(args[2]));
    const char* names[] = {"CIE_Chart.png", "CIE_Chart@2x.png", "CIE_Chart@3x.png"};
    for (int k = 1; k <= 3; ++k) {
        if (!Chart(locus, k).save(out.filePath(QLatin1String(names[k - 1])), "PNG"))
            return Fail(QStringLiteral("cannot write %1").arg(out.filePath(QLatin1String(names[k - 1]))));
    }
    const std::pair<const char*, QColor> markers[] = {{"Red_Primary.png", QColor(0xFF, 0x00, 0x00)},
                                                      {"Green_Primary.png", QColor(0x00, 0xC0, 0x00)},
                                                      {"Blue_Primary.png", QColor(0x00, 0x40, 0xFF)}};
    for (const auto& [name, colour] : markers) {
        if (!Marker(colour).save(out.filePath(QLatin1String(name)), "PNG"))
            return Fail(QStringLiteral("cannot write %1").arg(out.filePath(QLatin1String(name))));
    }
    return 0;
}
