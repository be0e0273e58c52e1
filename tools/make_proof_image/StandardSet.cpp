/*
 * Paints a fixed set of twenty-five test pictures from formulas and simple shapes, selected by
 * index. Draw maps an index to a drawing function and Names lists the file names in the same
 * order, so the two must change together. Most pictures start as a kWidth by kHeight image that
 * Field computes pixel by pixel, and several then get shapes on top from a QPainter made by Begin.
 * Indices 0 to 4 are mosaics, for which Draw calls itself to get the four parts. Textures depend
 * on position alone and nothing mutable is shared, so the pictures can be drawn in any order.
 */
#include "StandardSet.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace StandardSet {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Turns a 0..1 intensity into a 0..255 channel value. Results outside the range are clamped, which
// the formulas below rely on when they overshoot: 0.5 gives 128, and 1.09 gives 255 instead of
// wrapping round.
int Byte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// A picture whose every pixel is f(u, v), u and v running 0..1 across and down.
QImage Field(const std::function<QRgb(double u, double v)>& f) {
    // The 32-bit format matches QRgb, so a scan line can be written as an array of QRgb. Sampling
    // at pixel centres keeps u and v strictly between 0 and 1, so static_cast<int>(u * 8) stays
    // within 0..7 without a further check.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = f((x + 0.5) / kWidth, (y + 0.5) / kHeight);
    }
    return image;
}

QRgb Gray(double v) { return qRgb(Byte(v), Byte(v), Byte(v)); }

// Smooth pseudo-noise of position, for textures that must come out the same on every run.
double Wave(double u, double v, double seed) {
    // The two sine terms swing by 0.25 around 0.5, so the result stays within 0..1. The inner
    // sines bend the waves so that they don't form a regular grid, and a different seed shifts the
    // pattern.
    return 0.5 + 0.25 * std::sin(u * 37.0 + seed * 3.1 + std::sin(v * 11.0 + seed)) +
           0.25 * std::sin(v * 29.0 + seed * 1.7 + std::sin(u * 13.0 - seed));
}

// Adding 360 before the modulo lets callers pass hues from -360 upward, including those past a
// full turn: 370 becomes 730, then 10, and reaches fromHsvF as about 0.028. A full 360 folds back
// to 0.
QColor HueColour(double degrees, double saturation = 1.0, double value = 1.0) {
    return QColor::fromHsvF(std::fmod(degrees + 360.0, 360.0) / 360.0, saturation, value);
}

// Shades an ellipse as if lit from the upper left. The gradient starts 15% of the width and height
// away from the centre and ends at 0.6 of the longer side; for a 100 x 50 rectangle that is 15
// left, 7.5 up and a radius of 60. The painter is left with no pen and with this gradient as its
// brush, so callers set a new brush before drawing a flat shape.
void Ellipse(QPainter& p, const QRectF& r, const QColor& centre, const QColor& edge) {
    QRadialGradient g(r.center() - QPointF(r.width() * 0.15, r.height() * 0.15), std::max(r.width(), r.height()) * 0.6);
    g.setColorAt(0, centre);
    g.setColorAt(1, edge);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r);
}

// The caller owns the returned painter. The functions here hold it in a unique_ptr and reset it
// before returning the image, so that painting has ended by the time the image is handed on.
QPainter* Begin(QImage& image) {
    auto* p = new QPainter(&image);
    p->setRenderHint(QPainter::Antialiasing);
    return p;
}

// ---- The sixteen images.

QImage Colors() {
    // Patches of saturated hues in three lightness rows, with a hue sweep below.
    return Field([](double u, double v) {
        // The hue sweep takes the bottom 22%. The rest is split into rows 0.26 high, and three of
        // them fill exactly 0.78.
        if (v > 0.78) {
            const QColor c = HueColour(u * 360.0, 1.0, 1.0);
            return c.rgb();
        }
        // Finds the patch and the position inside it. For u = 0.3 and v = 0.3, u * 8 is 2.4 and v
        // / 0.26 is about 1.15: column 2, row 1, which gives hue 90 at value 0.75. The outer 6% of
        // a patch on each side becomes the dark grid.
        const int column = static_cast<int>(u * 8), row = static_cast<int>(v / 0.26);
        const double inU = u * 8 - column, inV = v / 0.26 - row;
        if (inU < 0.06 || inU > 0.94 || inV < 0.06 || inV > 0.94)
            return qRgb(40, 40, 40);
        // The row is limited to 2 so that rounding at the lower boundary can't index past the
        // third value.
        const double values[] = {1.0, 0.75, 0.5};
        return HueColour(column * 45.0, 1.0, values[std::min(row, 2)]).rgb();
    });
}

QImage Pottery() {
    QImage image = Field([](double u, double v) {
        const double wall = 0.55 + 0.08 * Wave(u, v, 1.0);
        return v < 0.72 ? qRgb(Byte(wall), Byte(wall * 0.9), Byte(wall * 0.78))
                        : qRgb(Byte(0.35 + 0.1 * Wave(u, v, 2)), Byte(0.24), Byte(0.16));
    });
    std::unique_ptr<QPainter> p(Begin(image));
    const struct {
        double x, w, h;
        QColor c;
    } pots[] = {{0.08, 0.22, 0.55, QColor(0xB5, 0x5A, 0x30)},
                {0.36, 0.28, 0.70, QColor(0xC8, 0x7A, 0x45)},
                {0.70, 0.20, 0.45, QColor(0x8E, 0x4A, 0x2A)}};
    for (const auto& pot : pots) {
        // The pots share a base line at 0.80 of the height, so a pot's height sets its top: 0.80 -
        // 0.55 puts the first one at 0.25. The ground begins at 0.72, which makes them stand on it
        // and not at its far edge.
        const QRectF body(pot.x * kWidth, (0.80 - pot.h) * kHeight, pot.w * kWidth, pot.h * kHeight);
        Ellipse(*p, body, pot.c.lighter(150), pot.c.darker(180));
        // Replaces the gradient left by Ellipse; the missing pen is kept, so the neck has no
        // outline.
        p->setBrush(pot.c.darker(130));
        p->drawRect(QRectF(body.center().x() - body.width() * 0.18, body.top() - 0.05 * kHeight, body.width() * 0.36,
                           0.08 * kHeight));
        p->setPen(QPen(QColor(0xF0, 0xE0, 0xC0), 6));
        p->drawLine(QPointF(body.left() + body.width() * 0.1, body.center().y()),
                    QPointF(body.right() - body.width() * 0.1, body.center().y()));
        p->setPen(Qt::NoPen);
    }
    p.reset();
    return image;
}

QImage NightShot() {
    QImage image = Field([](double u, double v) {
        // The sky brightens toward the horizon. The floor in the skyline test below turns a sine
        // into steps of one half, so the roofs sit at a few fixed levels such as 0.56, 0.59, 0.62
        // and 0.65 instead of following a curve.
        const double sky = 0.02 + 0.12 * v;
        if (v > 0.62 + 0.06 * std::floor(std::sin(u * 23.0) * 2.0) / 2.0) {
            // Buildings with lit windows.
            const bool window = std::fmod(u * 90.0, 1.0) < 0.4 && std::fmod(v * 60.0, 1.0) < 0.5 &&
                                Wave(std::floor(u * 90.0), std::floor(v * 60.0), 4.0) > 0.6;
            // Wave was given the whole-number cell of a 90 x 60 grid, so its value is constant
            // across a window, which is therefore lit or dark as a whole.
            return window ? qRgb(255, 210, 120) : qRgb(12, 12, 18);
        }
        return qRgb(Byte(sky * 0.5), Byte(sky * 0.6), Byte(sky * 1.6));
    });
    std::unique_ptr<QPainter> p(Begin(image));
    // The moon's size is in pixels while its position is a fraction of the picture, so it doesn't
    // scale with kWidth and kHeight.
    Ellipse(*p, QRectF(0.75 * kWidth, 0.10 * kHeight, 90, 90), QColor(0xFF, 0xFB, 0xE8), QColor(0xC8, 0xC0, 0xA8));
    p.reset();
    return image;
}

QImage Fabric() {
    return Field([](double u, double v) {
        // A weave of warp and weft threads in two colour families.
        const double warp = std::sin(u * kPi * 120.0), weft = std::sin(v * kPi * 94.0);
        // A checkerboard of 60 x 47 cells decides which thread lies on top. The sine frequencies,
        // 120 and 94 half-waves, are twice the cell counts, so the thread pattern stays in step
        // with the cells; change them together.
        const bool over = (static_cast<int>(u * 60) + static_cast<int>(v * 47)) % 2 == 0;
        // Squaring the sine keeps the shade within 0.65..1.0 and gives two ridges per cell. The
        // first hue family runs up to 370 degrees, which HueColour folds back to 10.
        const double shade = 0.65 + 0.35 * (over ? warp * warp : weft * weft);
        const QColor c = over ? HueColour(330 + 40 * std::sin(v * 7.0), 0.85, shade)
                              : HueColour(200 + 30 * std::sin(u * 5.0), 0.7, shade);
        return c.rgb();
    });
}

void Face(QPainter& p, const QColor& skin, const QColor& hair, double cx, double scale) {
    const QRectF head((cx - 0.16 * scale) * kWidth, 0.22 * kHeight, 0.32 * scale * kWidth, 0.56 * kHeight * scale);
    // The hair is a larger ellipse drawn first, so the head covers its middle and leaves a rim.
    // Its margins are in pixels and don't follow the scale.
    Ellipse(p, head.adjusted(-30, -40, 30, 10), hair.lighter(120), hair);
    Ellipse(p, head, skin.lighter(115), skin.darker(140));
    // Eyes and mouth are flat shapes without an outline, because Ellipse has already removed the
    // pen.
    p.setBrush(QColor(0x3A, 0x2A, 0x20));
    const double eyeY = head.top() + head.height() * 0.42;
    p.drawEllipse(QPointF(head.center().x() - head.width() * 0.2, eyeY), 12 * scale, 8 * scale);
    p.drawEllipse(QPointF(head.center().x() + head.width() * 0.2, eyeY), 12 * scale, 8 * scale);
    p.setBrush(skin.darker(125));
    p.drawEllipse(QPointF(head.center().x(), head.top() + head.height() * 0.75), 28 * scale, 10 * scale);
}

QImage PortraitColor() {
    QImage image =
        Field([](double u, double v) { return qRgb(Byte(0.20 + 0.2 * u), Byte(0.32), Byte(0.45 + 0.2 * v)); });
    std::unique_ptr<QPainter> p(Begin(image));
    p->setBrush(QColor(0x6A, 0x2E, 0x3A));
    // The shoulders go in before the face so that the head overlaps them. Their ellipse reaches to
    // 1.3 of the height and is cut off by the picture's lower edge.
    p->drawEllipse(QRectF(0.28 * kWidth, 0.70 * kHeight, 0.44 * kWidth, 0.6 * kHeight));
    Face(*p, QColor(0xE0, 0xAC, 0x8C), QColor(0x4A, 0x30, 0x20), 0.5, 1.0);
    p.reset();
    return image;
}

QImage GirlWithOrchids() {
    QImage image =
        Field([](double u, double v) { return qRgb(Byte(0.10), Byte(0.25 + 0.2 * v), Byte(0.12 + 0.1 * u)); });
    std::unique_ptr<QPainter> p(Begin(image));
    Face(*p, QColor(0xF0, 0xC4, 0xA4), QColor(0x2A, 0x1A, 0x12), 0.42, 0.9);
    // Orchids: five petals each, magenta to violet.
    const QPointF flowers[] = {{0.75, 0.30}, {0.84, 0.55}, {0.68, 0.72}, {0.18, 0.80}};
    for (size_t i = 0; i < std::size(flowers); ++i) {
        const QPointF c(flowers[i].x() * kWidth, flowers[i].y() * kHeight);
        // The four flowers get hues 290, 310, 330 and 350.
        const QColor petal = HueColour(290 + 20.0 * static_cast<double>(i), 0.75, 0.95);
        for (int k = 0; k < 5; ++k) {
            // Petal centres lie 72 degrees apart on a circle of 40 pixels; subtracting 35 and 25
            // centres the 70 x 50 ellipse there. The petals themselves aren't rotated.
            const double a = k * 2 * kPi / 5;
            Ellipse(*p, QRectF(c.x() + 40 * std::cos(a) - 35, c.y() + 40 * std::sin(a) - 25, 70, 50),
                    petal.lighter(130), petal.darker(130));
        }
        // Drawn after the petals to cover the place where they meet.
        Ellipse(*p, QRectF(c.x() - 14, c.y() - 14, 28, 28), QColor(0xFF, 0xE0, 0x60), QColor(0xC0, 0x40, 0x60));
    }
    p.reset();
    return image;
}

QImage Cuba() {
    QImage image = Field([](double u, double v) {
        if (v < 0.3)
            return qRgb(Byte(0.35 + 0.2 * v), Byte(0.62 + 0.2 * v), Byte(0.95));
        if (v > 0.86)
            return Gray(0.45 + 0.05 * Wave(u, v, 3.0));
        // Facades in pastel colours with windows.
        const int house = static_cast<int>(u * 6);
        // Steps of 67 degrees keep neighbouring houses clearly apart in hue: 0, 67, 134, 201, 268,
        // 335.
        const QColor facade = HueColour(house * 67.0, 0.45, 0.95);
        const double inU = u * 6 - house;
        // The conditions on inU combine to two window columns per house, at about 0.33..0.53 and
        // 0.67..0.80 of its width. The rows repeat eight times over the full picture height, and
        // sky and road hide some of them.
        const bool window = inU > 0.2 && inU < 0.8 && std::fmod(v * 8.0, 1.0) > 0.35 && std::fmod(v * 8.0, 1.0) < 0.8 &&
                            std::fmod(inU * 3.0, 1.0) < 0.6;
        return window ? qRgb(50, 70, 90) : facade.rgb();
    });
    std::unique_ptr<QPainter> p(Begin(image));
    // An old car in front.
    p->setBrush(QColor(0xD0, 0x20, 0x30));
    p->drawRoundedRect(QRectF(0.30 * kWidth, 0.72 * kHeight, 0.40 * kWidth, 0.12 * kHeight), 30, 30);
    p->drawRoundedRect(QRectF(0.38 * kWidth, 0.64 * kHeight, 0.22 * kWidth, 0.10 * kHeight), 30, 30);
    p->setBrush(QColor(0x18, 0x18, 0x18));
    // The wheels come after the body so that they lie over its lower edge. Their radius is in
    // pixels.
    p->drawEllipse(QPointF(0.38 * kWidth, 0.85 * kHeight), 40, 40);
    p->drawEllipse(QPointF(0.62 * kWidth, 0.85 * kHeight), 40, 40);
    p.reset();
    return image;
}

QImage Reflections() {
    return Field([](double u, double v) {
        const auto scene = [](double uu, double vv) {
            // Sky and a wooded shore above the waterline at 0.5.
            if (vv < 0.32)
                return QColor::fromRgbF(0.55 + 0.3 * vv, 0.70 + 0.2 * vv, 0.95);
            // The value lies in 0..1, so the treeline below falls between 0.36 and 0.46. A strip
            // of shore therefore always remains above the waterline.
            const double tree = 0.5 + 0.5 * std::sin(uu * 40.0) * std::sin(uu * 7.0);
            if (vv < 0.36 + 0.1 * tree)
                return QColor::fromRgbF(0.55 + 0.3 * vv, 0.70 + 0.2 * vv, 0.95);
            return QColor::fromRgbF(0.12 + 0.1 * tree, 0.35 + 0.15 * tree, 0.15);
        };
        if (v < 0.5)
            return scene(u, v).rgb();
        // The water mirrors the scene with ripples and a darker tone.
        const double ripple = 0.006 * std::sin(v * 180.0 + std::sin(u * 30.0) * 2.0);
        // Looking up 1 - v mirrors the upper half: v = 0.7 shows what lies at 0.3. The ripple
        // shifts the lookup sideways by at most 0.006, and the clamp keeps it inside the picture
        // at the left and right edges. Red is dimmed most and blue least, which tints the water.
        const QColor c = scene(std::clamp(u + ripple, 0.0, 1.0), 1.0 - v);
        return qRgb(Byte(c.redF() * 0.75), Byte(c.greenF() * 0.8), Byte(c.blueF() * 0.9));
    });
}

QImage StoneUrn() {
    QImage image = Field([](double u, double v) {
        const double leaf = Wave(u * 2.0, v * 2.0, 5.0);
        return qRgb(Byte(0.12 + 0.15 * leaf), Byte(0.30 + 0.25 * leaf), Byte(0.10 + 0.1 * leaf));
    });
    std::unique_ptr<QPainter> p(Begin(image));
    QPainterPath urn;
    const double cx = 0.5 * kWidth;
    // The outline runs from the left rim across, down the right side and back up the left. The
    // left curve uses the right one's control points mirrored about cx and in reverse order, so a
    // change on one side needs its counterpart to keep the urn symmetric.
    urn.moveTo(cx - 120, 0.18 * kHeight);
    urn.lineTo(cx + 120, 0.18 * kHeight);
    urn.cubicTo(cx + 80, 0.30 * kHeight, cx + 260, 0.45 * kHeight, cx + 90, 0.66 * kHeight);
    urn.lineTo(cx + 60, 0.80 * kHeight);
    urn.lineTo(cx + 140, 0.92 * kHeight);
    urn.lineTo(cx - 140, 0.92 * kHeight);
    urn.lineTo(cx - 60, 0.80 * kHeight);
    urn.lineTo(cx - 90, 0.66 * kHeight);
    urn.cubicTo(cx - 260, 0.45 * kHeight, cx - 80, 0.30 * kHeight, cx - 120, 0.18 * kHeight);
    // The gradient spans 400 pixels around the axis, with its brightest point at cx - 40, so the
    // light appears to come from the left.
    QLinearGradient stone(cx - 200, 0, cx + 200, 0);
    stone.setColorAt(0, QColor(0x5A, 0x58, 0x52));
    stone.setColorAt(0.4, QColor(0xC8, 0xC4, 0xB8));
    stone.setColorAt(1, QColor(0x48, 0x46, 0x40));
    p->setPen(Qt::NoPen);
    p->setBrush(stone);
    p->drawPath(urn);
    p.reset();
    return image;
}

QImage AdobeChurch() {
    QImage image = Field([](double u, double v) {
        if (v > 0.82)
            return qRgb(Byte(0.72 + 0.05 * Wave(u, v, 6)), Byte(0.58), Byte(0.40));
        return qRgb(Byte(0.25 + 0.3 * v), Byte(0.50 + 0.3 * v), Byte(0.92));
    });
    std::unique_ptr<QPainter> p(Begin(image));
    // The gradient is set in picture coordinates, not per shape, so the nave and both towers share
    // one continuous change from light to dark.
    QLinearGradient wall(0.2 * kWidth, 0, 0.8 * kWidth, 0);
    wall.setColorAt(0, QColor(0xC8, 0x8E, 0x5E));
    wall.setColorAt(1, QColor(0x8E, 0x5C, 0x3A));
    p->setPen(Qt::NoPen);
    p->setBrush(wall);
    p->drawRoundedRect(QRectF(0.22 * kWidth, 0.40 * kHeight, 0.56 * kWidth, 0.45 * kHeight), 40, 40);
    p->drawRoundedRect(QRectF(0.18 * kWidth, 0.25 * kHeight, 0.16 * kWidth, 0.60 * kHeight), 30, 30);
    p->drawRoundedRect(QRectF(0.66 * kWidth, 0.25 * kHeight, 0.16 * kWidth, 0.60 * kHeight), 30, 30);
    p->setBrush(QColor(0x4A, 0x2C, 0x1A));
    p->drawRoundedRect(QRectF(0.45 * kWidth, 0.62 * kHeight, 0.10 * kWidth, 0.23 * kHeight), 40, 40);
    p->setBrush(QColor(0xF4, 0xF0, 0xE8));
    // The upright spans 0.255..0.265 and the crossbar 0.235..0.285, both centred on 0.26, the
    // middle of the left tower; the upright ends at 0.25, where the tower begins.
    p->drawRect(QRectF(0.255 * kWidth, 0.15 * kHeight, 0.01 * kWidth, 0.10 * kHeight));
    p->drawRect(QRectF(0.235 * kWidth, 0.18 * kHeight, 0.05 * kWidth, 0.012 * kHeight));
    p.reset();
    return image;
}

QImage Sunrise() {
    QImage image = Field([](double u, double v) {
        if (v > 0.70 + 0.04 * std::sin(u * 9.0))
            return qRgb(Byte(0.10), Byte(0.06), Byte(0.08));
        // The horizon never lies below 0.74, so t stays within 0..1 across the sky.
        const double t = v / 0.74;
        return qRgb(Byte(0.35 + 0.65 * t), Byte(0.25 + 0.45 * t * t), Byte(0.45 - 0.35 * t));
    });
    std::unique_ptr<QPainter> p(Begin(image));
    QRadialGradient sun(QPointF(0.55 * kWidth, 0.70 * kHeight), 160);
    sun.setColorAt(0, QColor(0xFF, 0xFA, 0xD0));
    sun.setColorAt(0.4, QColor(0xFF, 0xC0, 0x40));
    // The last stop is fully transparent, and the gradient continues it beyond the 160-pixel
    // radius, so the large rectangle below changes the sky only near the sun. The rectangle ends
    // at the sun's centre line, which leaves just the upper half.
    sun.setColorAt(1, QColor(0xFF, 0x80, 0x20, 0));
    p->setPen(Qt::NoPen);
    p->setBrush(sun);
    p->drawRect(QRectF(0, 0, kWidth, 0.70 * kHeight));
    p.reset();
    return image;
}

QImage Landscape() {
    return Field([](double u, double v) {
        const double hill1 = 0.55 + 0.08 * std::sin(u * 5.0 + 1.0);
        // The near hill's edge stays within 0.64..0.76 and the far one's within 0.47..0.63. The
        // near hill must be tested first, since points on it also satisfy the far hill's test.
        const double hill2 = 0.70 + 0.06 * std::sin(u * 8.0 + 2.5);
        if (v > hill2)
            return qRgb(Byte(0.20 + 0.1 * Wave(u, v, 7)), Byte(0.50 + 0.15 * v), Byte(0.15));
        if (v > hill1)
            return qRgb(Byte(0.30), Byte(0.45 + 0.1 * Wave(u, v, 8)), Byte(0.25));
        // Subtracting 0.6 and cutting at zero leaves separate clouds with clear sky between them.
        // The sum with the sky colour can exceed 1, and Byte then saturates it to white.
        const double cloud = std::max(0.0, std::sin(u * 6.0) * std::sin(v * 14.0 + 1.0) - 0.6) * 2.0;
        return qRgb(Byte(0.40 + 0.3 * v + cloud), Byte(0.60 + 0.25 * v + cloud), Byte(0.95 + cloud));
    });
}

// Works on its own copy: scanLine detaches the pixel data, so the caller's image is unchanged. The
// pixels must be in a 32-bit format for the cast to hold.
QImage ToGray(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgb(g, g, g);
        }
    }
    return image;
}

QImage BWPortrait() {
    QImage image = Field([](double u, double v) { return Gray(0.15 + 0.25 * u * v); });
    std::unique_ptr<QPainter> p(Begin(image));
    Face(*p, QColor(0xC8, 0xC8, 0xC8), QColor(0x30, 0x30, 0x30), 0.5, 1.0);
    p.reset();
    // Face paints the eyes in a fixed brown whatever colours it is given, so the conversion is
    // needed to make the picture neutral.
    return ToGray(image);
}

QImage Infinity() {
    return Field([](double u, double v) {
        // Arches receding to a vanishing point: rings of alternating light and dark.
        const double dx = u - 0.5, dy = (v - 0.5) * kHeight / kWidth;
        // The small offset keeps the logarithm finite at the centre. Because the sine runs over
        // log(r), rings grow by a constant factor of about 1.42 rather than a constant width.
        // Scaling dy by the aspect ratio above keeps them round.
        const double r = std::sqrt(dx * dx + dy * dy) + 1e-6;
        const double ring = std::sin(std::log(r) * 18.0);
        // Contrast fades out for r below 1/6, where the rings would become too fine for the
        // pixels; the centre tends to middle grey.
        return Gray(std::clamp(0.5 + 0.45 * ring * std::min(1.0, r * 6.0), 0.0, 1.0));
    });
}

QImage ScooterBW() {
    QImage image = Field([](double u, double v) {
        return v > 0.78 ? Gray(0.55 + 0.08 * Wave(u, v, 9)) : Gray(0.80 - 0.2 * std::fmod(u * 5.0, 1.0) * 0.3);
    });
    std::unique_ptr<QPainter> p(Begin(image));
    p->setPen(QPen(QColor(0x10, 0x10, 0x10), 22, Qt::SolidLine, Qt::RoundCap));
    p->setBrush(Qt::NoBrush);
    p->drawEllipse(QPointF(0.30 * kWidth, 0.72 * kHeight), 90, 90);
    p->drawEllipse(QPointF(0.72 * kWidth, 0.72 * kHeight), 90, 90);
    // The thick wheel pen has to go before the body is filled, or the body would get a 22-pixel
    // outline. The wheels before it were drawn without a brush and so stay open rings.
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x60, 0x60, 0x60));
    p->drawRoundedRect(QRectF(0.36 * kWidth, 0.52 * kHeight, 0.42 * kWidth, 0.16 * kHeight), 60, 60);
    p->setPen(QPen(QColor(0x20, 0x20, 0x20), 16, Qt::SolidLine, Qt::RoundCap));
    p->drawLine(QPointF(0.32 * kWidth, 0.66 * kHeight), QPointF(0.26 * kWidth, 0.30 * kHeight));
    p->drawLine(QPointF(0.20 * kWidth, 0.30 * kHeight), QPointF(0.32 * kWidth, 0.28 * kHeight));
    p.reset();
    return ToGray(image);
}

QImage BWTestImage() {
    return Field([](double u, double v) {
        if (v < 0.25)
            return Gray(u); // smooth ramp
        if (v < 0.5)
            return Gray(std::min(1.0, std::floor(u * 21.0) / 20.0)); // 21 steps
        if (v < 0.75) {
            // Fine lines getting closer from left to right.
            const double period = 2.0 + (1.0 - u) * 18.0;
            return Gray(std::fmod(u * kWidth, period) < period / 2 ? 1.0 : 0.0);
        }
        // Near-black and near-white patches.
        const int patch = static_cast<int>(u * 10);
        return Gray(patch < 5 ? patch * 0.02 : 0.92 + (patch - 5) * 0.02);
    });
}

// ---- The display-matching images: a field of one colour, lighter toward the top, darker toward the bottom.

QImage Tint(double r, double g, double b) {
    return Field([=](double u, double v) {
        // Brightness falls from about 1.15 at the top to 0.75 at the bottom, with a slight wave
        // across the width. Strong channels saturate near the top: 0.95 * 1.15 is about 1.09 and
        // becomes 255, so the hue shifts a little there.
        const double light = 1.15 - 0.4 * v + 0.03 * std::sin(u * kPi * 2.0);
        return qRgb(Byte(r * light), Byte(g * light), Byte(b * light));
    });
}

QImage GrayRamp() {
    // The lower half has 16 steps; dividing by 15 makes the first pure black and the last pure
    // white, 17 levels apart.
    return Field([](double u, double v) { return v < 0.5 ? Gray(u) : Gray(std::floor(u * 16.0) / 15.0); });
}

// Four images in the four quadrants: 1 top left, 2 top right, 3 bottom left, 4 bottom right.
QImage Mosaic(const std::array<QImage, 4>& images) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x20, 0x20));
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int w = kWidth / 2, h = kHeight / 2, gap = 4;
    for (int q = 0; q < 4; ++q) {
        // The remainder gives the column and the quotient the row, so q = 2 is bottom left. The
        // inset leaves 4 pixels of background at the outer edge and 8 between neighbours.
        const QRect cell((q % 2) * w + gap, (q / 2) * h + gap, w - 2 * gap, h - 2 * gap);
        p.drawImage(
            cell, images[static_cast<size_t>(q)].scaled(cell.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return image;
}

} // namespace

// A name's position is the index Draw expects. For single images it follows from the numbers in
// the name: q2i3 is 4 * 2 + 3 = 11. The list is built on the first call and the same object is
// returned afterwards.
const QStringList& Names() {
    static const QStringList names = {
        "Matrix(All).jpg",
        "SaturatedColors(q1).jpg",
        "Skintones(q2).jpg",
        "Landscapes&Gradients(q3).jpg",
        "Black&White(q4).jpg",
        "Colors(q1i1).jpg",
        "Pottery(q1i2).jpg",
        "NightShot(q1i3).jpg",
        "Fabric(q1i4).jpg",
        "PortraitColor(q2i1).jpg",
        "GirlWithOrchids(q2i2).jpg",
        "Cuba(q2i3).jpg",
        "Reflections(q2i4).jpg",
        "StoneUrn(q3i1).jpg",
        "AdobeChurch(q3i2).jpg",
        "Sunrise(q3i3).jpg",
        "Landscape(q3i4).jpg",
        "B&Wportrait(q4i1).jpg",
        "Infinity(q4i2).jpg",
        "ScooterB&W(q4i3).jpg",
        "B&WTestImage(q4i4).jpg",
        "Yellow.jpg",
        "Purple.jpg",
        "Cyan.jpg",
        "GrayRamp.jpg",
    };
    return names;
}

QImage Draw(int index) {
    switch (index) {
    case 0:
        // Nothing is cached, so this draws the sixteen single images afresh and scales them down
        // twice, first into the four group mosaics and then into this one.
        return Mosaic({Draw(1), Draw(2), Draw(3), Draw(4)});
    case 1:
    case 2:
    case 3:
    case 4:
        // Group n holds the four images from 4n + 1 on: 1 takes 5 to 8, 4 takes 17 to 20.
        // Inserting a picture among these would break the formula.
        return Mosaic({Draw(4 * index + 1), Draw(4 * index + 2), Draw(4 * index + 3), Draw(4 * index + 4)});
    case 5:
        return Colors();
    case 6:
        return Pottery();
    case 7:
        return NightShot();
    case 8:
        return Fabric();
    case 9:
        return PortraitColor();
    case 10:
        return GirlWithOrchids();
    case 11:
        return Cuba();
    case 12:
        return Reflections();
    case 13:
        return StoneUrn();
    case 14:
        return AdobeChurch();
    case 15:
        return Sunrise();
    case 16:
        return Landscape();
    case 17:
        return BWPortrait();
    case 18:
        return Infinity();
    case 19:
        return ScooterBW();
    case 20:
        return BWTestImage();
    case 21:
        return Tint(0.95, 0.85, 0.10);
    case 22:
        return Tint(0.55, 0.20, 0.65);
    case 23:
        return Tint(0.10, 0.80, 0.85);
    case 24:
        return GrayRamp();
    default:
        // An index outside 0..24 yields a null image, which callers can detect with isNull.
        return {};
    }
}

} // namespace StandardSet
