// make_program_pictures: draws the calibration program's icon and the instruction pictures of its pages.
//
//   make_program_pictures <resources folder>          writes the pictures below into the folder
//   make_program_pictures --check <resources folder>  compares the pictures in the folder with fresh ones
//
// The icon (a display showing three overlapping primaries, with the sensor hanging on it by its cable) is one list
// of shapes on a 256-unit square, written as the SVG master icons/hicolor/scalable/apps/tamsinquell.svg and drawn as
// icons/hicolor/<n>x<n>/apps/tamsinquell.png for n = 16, 32, 48, 64, 128, 256. The page pictures go to
// pictures/<name>.png at the size of the control that shows them. Antialiasing may differ a little from one
// library build to the next, so the check compares pixels within a tolerance (the SVG text exactly).
#include "tools/common/PictureDifference.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kUnits = 256;
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};
constexpr long kAverageTolerance = 2; // per channel and pixel
constexpr int kWorstTolerance = 64;

const QColor kInk(0xBC, 0xBC, 0xBC); // the pages' line colour
const QColor kScreen(0x2A, 0x4F, 0x7A);
const QColor kDark(0x2F, 0x2F, 0x2F);

// ---- The icon: one list of shapes, drawn by QPainter and written as SVG.

struct Shape {
    enum Kind { RoundedRect, Circle, Polyline } kind;
    std::vector<double> v; // RoundedRect: x y w h r; Circle: cx cy r; Polyline: x0 y0 x1 y1 ...
    QColor fill;           // invalid: none
    QColor stroke;         // invalid: none
    double strokeWidth = 0;
};

std::vector<Shape> IconShapes() {
    const QColor frame(0x3A, 0x3F, 0x46), light(0xF2, 0xF2, 0xF2);
    return {
        // The display: its case, its screen, the stand and the foot.
        {Shape::RoundedRect, {12, 28, 232, 168, 18}, frame, {}, 0},
        {Shape::RoundedRect, {26, 42, 204, 140, 8}, QColor(0x14, 0x1C, 0x26), {}, 0},
        {Shape::RoundedRect, {112, 196, 32, 26, 0}, frame, {}, 0},
        {Shape::RoundedRect, {68, 218, 120, 18, 9}, frame, {}, 0},
        // Three primaries overlapping on the screen.
        {Shape::Circle, {92, 100, 36}, QColor(0xE0, 0x3C, 0x3C, 0xD8), {}, 0},
        {Shape::Circle, {136, 100, 36}, QColor(0x3C, 0xC0, 0x4A, 0xD8), {}, 0},
        {Shape::Circle, {114, 138, 36}, QColor(0x3C, 0x6C, 0xE6, 0xD8), {}, 0},
        // The sensor resting on the screen, hung over the top edge by its cable.
        {Shape::Polyline, {190, 96, 190, 36, 206, 18, 240, 14}, {}, QColor(0x10, 0x10, 0x10), 14},
        {Shape::Polyline, {190, 96, 190, 36, 206, 18, 240, 14}, {}, light, 7},
        {Shape::Circle, {190, 120, 34}, light, QColor(0x10, 0x10, 0x10), 6},
        {Shape::Circle, {190, 120, 14}, QColor(0x3A, 0x3F, 0x46), {}, 0},
    };
}

QString SvgColour(const QColor& c) { return c.name(QColor::HexRgb); }

QString SvgPaint(const Shape& s) {
    QString out;
    out += s.fill.isValid() ? QStringLiteral(" fill=\"%1\"").arg(SvgColour(s.fill)) : QStringLiteral(" fill=\"none\"");
    if (s.fill.isValid() && s.fill.alpha() != 255)
        out += QStringLiteral(" fill-opacity=\"%1\"").arg(QString::number(s.fill.alphaF(), 'f', 3));
    if (s.stroke.isValid())
        out += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"")
                   .arg(SvgColour(s.stroke))
                   .arg(s.strokeWidth);
    return out;
}

QByteArray IconSvg() {
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(kUnits);
    for (const Shape& s : IconShapes()) {
        switch (s.kind) {
        case Shape::RoundedRect:
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"")
                       .arg(s.v[0])
                       .arg(s.v[1])
                       .arg(s.v[2])
                       .arg(s.v[3])
                       .arg(s.v[4]);
            break;
        case Shape::Circle:
            svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\"").arg(s.v[0]).arg(s.v[1]).arg(s.v[2]);
            break;
        case Shape::Polyline: {
            QStringList points;
            for (size_t i = 0; i + 1 < s.v.size(); i += 2)
                points << QStringLiteral("%1,%2").arg(s.v[i]).arg(s.v[i + 1]);
            svg += QStringLiteral("  <polyline points=\"%1\"").arg(points.join(QLatin1Char(' ')));
            break;
        }
        }
        svg += SvgPaint(s) + QStringLiteral("/>\n");
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(double(size) / kUnits, double(size) / kUnits);
    for (const Shape& s : IconShapes()) {
        g.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
        g.setPen(s.stroke.isValid() ? QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                                    : QPen(Qt::NoPen));
        switch (s.kind) {
        case Shape::RoundedRect:
            g.drawRoundedRect(QRectF(s.v[0], s.v[1], s.v[2], s.v[3]), s.v[4], s.v[4]);
            break;
        case Shape::Circle:
            g.drawEllipse(QPointF(s.v[0], s.v[1]), s.v[2], s.v[2]);
            break;
        case Shape::Polyline: {
            QPolygonF line;
            for (size_t i = 0; i + 1 < s.v.size(); i += 2)
                line << QPointF(s.v[i], s.v[i + 1]);
            g.drawPolyline(line);
            break;
        }
        }
    }
    return image;
}

// ---- The page pictures, in the pages' own style: light grey lines, a blue screen, transparent ground.

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A flat panel seen from the front (the calibration settings' display picture, 174 x 144) of each kind.
QImage DisplayPicture(const QString& kind) {
    QImage image = Blank(174, 144);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(kScreen);
    if (kind == QLatin1String("LCD")) {
        g.drawRoundedRect(QRectF(14, 10, 146, 94), 4, 4);
        g.drawLine(QPointF(87, 104), QPointF(87, 124));
        g.drawLine(QPointF(52, 128), QPointF(122, 128));
    } else if (kind == QLatin1String("CRT")) {
        g.drawRoundedRect(QRectF(20, 8, 134, 104), 14, 14);
        g.drawRoundedRect(QRectF(34, 20, 106, 80), 10, 10);
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(52, 112, 70, 18));
    } else if (kind == QLatin1String("Laptop")) {
        g.drawRoundedRect(QRectF(34, 12, 106, 80), 4, 4);
        g.setBrush(kInk);
        g.drawPolygon(QPolygonF({QPointF(34, 96), QPointF(140, 96), QPointF(160, 122), QPointF(14, 122)}));
    } else {
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(40, 8, 124, 80));
        g.setBrush(kScreen);
        g.drawRoundedRect(QRectF(8, 104, 70, 30), 5, 5);
        g.drawEllipse(QPointF(64, 119), 8, 8);
        g.setPen(QPen(kInk, 1.5, Qt::DashLine));
        g.drawLine(QPointF(70, 112), QPointF(40, 10));
        g.drawLine(QPointF(70, 112), QPointF(164, 86));
    }
    return image;
}

// A display seen from the front with its on-screen menu open in the rectangle (a 288 x 288 picture); the painter is
// left ready to draw the menu's content without an outline.
void DisplayWithMenu(QPainter& g, const QRectF& menu) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(kInk, 3));
    g.setBrush(kScreen);
    g.drawRoundedRect(QRectF(14, 30, 260, 184), 6, 6);
    g.drawLine(QPointF(144, 214), QPointF(144, 246));
    g.drawLine(QPointF(94, 252), QPointF(194, 252));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x1A, 0x1A, 0x1A, 0xE0));
    g.drawRoundedRect(menu, 6, 6);
}

// The display's on-screen menu with its colour temperature presets, one of them chosen (288 x 288).
QImage KelvinPresets() {
    QImage image = Blank(288, 288);
    QPainter g(&image);
    DisplayWithMenu(g, QRectF(64, 52, 160, 140));
    // Four presets from warm to cool, the second chosen.
    const QColor presets[] = {QColor(0xFF, 0xB0, 0x6A), QColor(0xFF, 0xE4, 0xCC), QColor(0xF4, 0xF6, 0xFF),
                              QColor(0xB8, 0xCC, 0xFF)};
    for (int i = 0; i < 4; ++i) {
        const QRectF row(76, 62 + i * 32, 136, 24);
        if (i == 1) {
            g.setPen(QPen(Qt::white, 2));
            g.setBrush(Qt::NoBrush);
            g.drawRoundedRect(row.adjusted(-4, -3, 4, 3), 4, 4);
            g.setPen(Qt::NoPen);
        }
        g.setBrush(presets[i]);
        g.drawRoundedRect(QRectF(row.left(), row.top() + 4, 28, 16), 3, 3);
        g.setBrush(kInk);
        g.drawRoundedRect(QRectF(row.left() + 40, row.top() + 9, 70 - i * 8, 6), 3, 3);
    }
    // The display's buttons below the screen, the menu button pressed.
    g.setPen(QPen(kInk, 2));
    for (int i = 0; i < 4; ++i) {
        g.setBrush(i == 0 ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
        g.drawEllipse(QPointF(196 + i * 18, 202), 5, 5);
    }
    return image;
}

// The display's on-screen menu with its red, green and blue gain sliders (288 x 288).
QImage KelvinSliders() {
    QImage image = Blank(288, 288);
    QPainter g(&image);
    DisplayWithMenu(g, QRectF(54, 58, 180, 128));
    const QColor channels[] = {QColor(0xE0, 0x40, 0x40), QColor(0x40, 0xC0, 0x50), QColor(0x40, 0x70, 0xE0)};
    const double knobs[] = {0.72, 0.55, 0.38};
    for (int i = 0; i < 3; ++i) {
        const double y = 88 + i * 36;
        g.setBrush(QColor(0x55, 0x55, 0x55));
        g.drawRoundedRect(QRectF(72, y - 4, 144, 8), 4, 4);
        g.setBrush(channels[i]);
        g.drawRoundedRect(QRectF(72, y - 4, 144 * knobs[i], 8), 4, 4);
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(72 + 144 * knobs[i], y), 9, 9);
    }
    return image;
}

// A desk lamp throwing its light (81 x 84): the light that must not fall on the screen.
QImage Lighting() {
    QImage image = Blank(81, 84);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    g.drawPolyline(QPolygonF({QPointF(16, 78), QPointF(30, 46), QPointF(16, 22)}));
    g.drawLine(QPointF(6, 80), QPointF(30, 80));
    g.setBrush(kInk);
    g.drawPolygon(QPolygonF({QPointF(8, 12), QPointF(30, 6), QPointF(40, 26), QPointF(20, 34)}));
    g.setPen(QPen(QColor(0xFF, 0xD8, 0x60), 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const double a = (15 + i * 20) * 3.14159265358979 / 180.0;
        const QPointF from(36 + 8 * std::cos(a), 30 + 8 * std::sin(a));
        g.drawLine(from, from + QPointF(30 * std::cos(a), 30 * std::sin(a)));
    }
    return image;
}

// The sensor lying on the desk in front of the display, its diffuser up, measuring the room's light (334 x 350).
QImage TamsinDevice() {
    QImage image = Blank(334, 350);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // The display behind, seen from the front, and the desk's edge.
    g.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(kScreen);
    g.drawRoundedRect(QRectF(42, 20, 250, 160), 6, 6);
    g.drawLine(QPointF(167, 180), QPointF(167, 214));
    g.drawLine(QPointF(117, 216), QPointF(217, 216));
    g.setBrush(Qt::NoBrush);
    g.drawLine(QPointF(8, 330), QPointF(326, 330));
    // The sensor on its back in front of the display: its body seen at an angle, the diffuser dome on top.
    g.setBrush(QColor(0x3A, 0x3F, 0x46));
    g.drawEllipse(QRectF(112, 272, 110, 46));
    g.drawRect(QRectF(112, 276, 110, 20));
    g.setBrush(QColor(0x50, 0x56, 0x5E));
    g.drawEllipse(QRectF(112, 256, 110, 42));
    g.setBrush(QColor(0xF2, 0xF2, 0xF2));
    QPainterPath dome;
    dome.moveTo(136, 278);
    dome.cubicTo(138, 246, 196, 246, 198, 278);
    dome.closeSubpath();
    g.drawPath(dome);
    // Its cable runs off to the side.
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    QPainterPath cable;
    cable.moveTo(222, 296);
    cable.cubicTo(262, 300, 268, 326, 318, 322);
    g.drawPath(cable);
    // The room's light falling on the diffuser.
    g.setPen(QPen(QColor(0xFF, 0xD8, 0x60), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i)
        g.drawLine(QPointF(167 + i * 34, 196), QPointF(167 + i * 16, 240));
    return image;
}

// The round question mark that opens the help on a topic (24 x 24).
QImage QuestionButton() {
    QImage image = Blank(24, 24);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(kInk, 1.5));
    g.setBrush(QColor(0x4A, 0x4A, 0x4A));
    g.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    g.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    QPainterPath mark;
    mark.moveTo(8.6, 9.4);
    mark.cubicTo(8.6, 5.6, 15.4, 5.6, 15.4, 9.4);
    mark.cubicTo(15.4, 12.0, 12.0, 12.0, 12.0, 14.6);
    g.drawPath(mark);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(12.0, 18.2), 1.5, 1.5);
    return image;
}

struct PagePicture {
    const char* name;
    std::function<QImage()> draw;
};

std::vector<PagePicture> PagePictures() {
    return {
        {"KelvinPresets", KelvinPresets},
        {"KelvinSliders", KelvinSliders},
        {"LCD_Background", [] { return DisplayPicture(QStringLiteral("LCD")); }},
        {"CRT_Background", [] { return DisplayPicture(QStringLiteral("CRT")); }},
        {"Laptop_Background", [] { return DisplayPicture(QStringLiteral("Laptop")); }},
        {"Projector_Background", [] { return DisplayPicture(QStringLiteral("Projector")); }},
        {"Lighting", Lighting},
        {"TamsinDevice", TamsinDevice},
        {"QuestionButton24", QuestionButton},
    };
}

// ---- Writing and checking.

int Fail(const QString& text) {
    std::fprintf(stderr, "make_program_pictures: %s\n", qPrintable(text));
    return 1;
}

bool Close(const QImage& made, const QImage& committed, const QString& path) {
    const PictureDifference difference = ComparePictures(made.convertToFormat(QImage::Format_ARGB32),
                                                         committed.convertToFormat(QImage::Format_ARGB32), true);
    const bool close = difference.Within(kAverageTolerance, kWorstTolerance);
    if (!close && difference.sameSize)
        std::fprintf(stderr, "make_program_pictures: %s: average difference %.2f, worst %d\n", qPrintable(path),
                     difference.Average(), difference.worst);
    return close;
}

// Writes the picture or, checking, compares it with the committed one; an error text when it fails.
QString Deliver(const QString& path, const QImage& made, bool check) {
    if (check) {
        const QImage committed(path);
        if (committed.isNull())
            return QStringLiteral("cannot read %1").arg(path);
        if (!Close(made, committed, path))
            return QStringLiteral("%1 differs from what the tool draws: run it again").arg(path);
        return {};
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !made.save(path, "PNG"))
        return QStringLiteral("cannot write %1").arg(path);
    return {};
}

QString DeliverText(const QString& path, const QByteArray& made, bool check) {
    QFile file(path);
    if (check) {
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read %1").arg(path);
        return file.readAll() == made ? QString() : QStringLiteral("%1 differs from what the tool writes").arg(path);
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(made) != made.size())
        return QStringLiteral("cannot write %1").arg(path);
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool check = args.size() == 3 && args[1] == QLatin1String("--check");
    if (args.size() != 2 && !check)
        return Fail(QStringLiteral("usage: make_program_pictures [--check] <resources folder>"));
    const QDir resources(args.last());
    QStringList errors;
    const QString apps = QStringLiteral("icons/hicolor/%1/apps/tamsinquell.%2");
    errors << DeliverText(resources.filePath(apps.arg(QStringLiteral("scalable"), QStringLiteral("svg"))), IconSvg(),
                          check);
    for (const int size : kIconSizes)
        errors << Deliver(resources.filePath(apps.arg(QStringLiteral("%1x%1").arg(size), QStringLiteral("png"))),
                          Icon(size), check);
    for (const PagePicture& picture : PagePictures())
        errors << Deliver(resources.filePath(QStringLiteral("pictures/%1.png").arg(QLatin1String(picture.name))),
                          picture.draw(), check);
    errors.removeAll(QString());
    for (const QString& error : errors)
        Fail(error);
    return errors.isEmpty() ? 0 : 1;
}
