/*
 * Answers a picture request from a file if there is one, and otherwise by painting simple shapes
 * with QPainter. Load is the only entry point. It asks Drawn first, which knows the names with
 * fixed sizes, and a null image from there sends it on to DrawnAtSize, which scales a line drawing
 * to the requested box. The result goes into a static hash under name and size, so a repeated
 * request skips the painting. That hash has no lock, so calls must come from one thread at a time.
 */
#include "calibrator/pages/PagePictures.h"

#include "common/controls/ControlPictures.h"

#include <QHash>
#include <QPainter>

namespace PagePictures {

namespace {

// DrawnAtSize spells out the same grey for its pen, so a change of colour here has to be repeated
// there.
const QColor kInk(0xBC, 0xBC, 0xBC);
const QColor kScreen(0x2A, 0x4F, 0x7A);

// The fill is needed because a new QImage has undefined pixels, which would show wherever the
// shapes leave gaps.
QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A display of the kind, drawn into a box of the given size: a screen with a stand, a deep tube, a laptop or a
// projector throwing its light.
QImage DisplayKind(const QString& kind, int width, int height) {
    QImage image = Blank(width, height);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // The integer division scales the stroke with the picture: 100 wide gives 2 and 288 wide gives
    // 5. The lower limit of 1 matters below a width of 50, where the division gives 0.
    g.setPen(QPen(kInk, std::max(1, width / 50)));
    g.setBrush(kScreen);
    // Shapes are placed as fractions of the box, so one set of numbers serves both sizes. The LCD
    // screen in a 100 x 83 box starts at (10, 6.64) and measures 80 x 51.46.
    const double w = width, h = height;
    if (kind == QLatin1String("LCD")) {
        g.drawRect(QRectF(w * 0.1, h * 0.08, w * 0.8, h * 0.62));
        g.drawLine(QPointF(w * 0.5, h * 0.7), QPointF(w * 0.5, h * 0.85));
        g.drawLine(QPointF(w * 0.3, h * 0.88), QPointF(w * 0.7, h * 0.88));
    } else if (kind == QLatin1String("CRT")) {
        g.drawRoundedRect(QRectF(w * 0.12, h * 0.08, w * 0.76, h * 0.66), w * 0.06, w * 0.06);
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(w * 0.25, h * 0.74, w * 0.5, h * 0.14));
    } else if (kind == QLatin1String("Laptop")) {
        g.drawRect(QRectF(w * 0.2, h * 0.1, w * 0.6, h * 0.55));
        g.setBrush(kInk);
        g.drawPolygon(QPolygonF({QPointF(w * 0.2, h * 0.67), QPointF(w * 0.8, h * 0.67), QPointF(w * 0.92, h * 0.85),
                                 QPointF(w * 0.08, h * 0.85)}));
    } else {
        // Every kind not matched above ends here; of the kinds Drawn passes, that is the
        // projector.
        g.setBrush(kInk);
        g.drawRoundedRect(QRectF(w * 0.08, h * 0.55, w * 0.4, h * 0.25), w * 0.03, w * 0.03);
        g.setBrush(kScreen);
        g.drawEllipse(QPointF(w * 0.38, h * 0.67), w * 0.06, w * 0.06);
        g.drawPolygon(
            QPolygonF({QPointF(w * 0.44, h * 0.64), QPointF(w * 0.92, h * 0.12), QPointF(w * 0.92, h * 0.6)}));
    }
    return image;
}

// A bar of the control's kind across a 140 x 88 box.
QImage ControlBar(const QString& option) {
    QImage image = Blank(140, 88);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(kInk, 2));
    if (option == QLatin1String("RGBSliders")) {
        const QColor colours[] = {QColor(0xD0, 0x40, 0x40), QColor(0x40, 0xB0, 0x40), QColor(0x40, 0x60, 0xD0)};
        // The bars grow from 20 to 45 to 70 wide, at y 22, 38 and 54, so they look like three
        // sliders at different settings.
        for (int i = 0; i < 3; ++i) {
            g.setBrush(colours[i]);
            g.drawRect(QRectF(30, 22 + i * 16, 20 + i * 25, 10));
        }
        return image;
    }
    // The gradient works in picture coordinates, so its ends 20 and 120 must match the left and
    // right edges of the bar drawn below.
    QLinearGradient ramp(20, 0, 120, 0);
    if (option == QLatin1String("KelvinPresets") || option == QLatin1String("KelvinSlider")) {
        ramp.setColorAt(0, QColor(0xFF, 0xA0, 0x50));
        ramp.setColorAt(1, QColor(0xA0, 0xC0, 0xFF));
    } else {
        ramp.setColorAt(0, Qt::black);
        ramp.setColorAt(1, Qt::white);
    }
    g.setBrush(ramp);
    g.drawRect(QRectF(20, 34, 100, 20));
    if (option == QLatin1String("KelvinPresets")) {
        // Four ticks below the bar, at x 32, 57, 82 and 107, stand for fixed steps; the other
        // options get a round knob instead.
        for (int i = 0; i < 4; ++i)
            g.drawLine(QPointF(32 + i * 25, 58), QPointF(32 + i * 25, 66));
    } else {
        g.setBrush(kInk);
        // The knob's y of 44 is the middle of the bar (34 plus half of 20). Contrast sits right of
        // centre at 95, and any other option, even an unknown one, at 70.
        g.drawEllipse(QPointF(option == QLatin1String("Contrast") ? 95 : 70, 44), 7, 7);
    }
    return image;
}

// The pen is 6 wide with round ends and reaches 3 beyond each point, so the points stay far enough
// inside the 44 x 44 box to avoid clipping.
QImage Mark(bool pass) {
    QImage image = Blank(44, 44);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(pass ? QColor(0x00, 0xBB, 0x00) : QColor(0xDD, 0x22, 0x22), 6, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    if (pass) {
        g.drawPolyline(QPolygonF({QPointF(8, 24), QPointF(18, 34), QPointF(36, 10)}));
    } else {
        g.drawLine(QPointF(10, 10), QPointF(34, 34));
        g.drawLine(QPointF(34, 10), QPointF(10, 34));
    }
    return image;
}

// Where the sensor goes: its round outline on the screen, with four arrows pointing at it; or a projector's screen
// with the sensor aimed from the projector at its centre.
QImage SensorPlacement(const QString& name) {
    QImage image = Blank(500, 427);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(250, 200);
    if (name == QLatin1String("ProjectorPlaceSensor")) {
        g.setPen(QPen(kInk, 3));
        // Drawn before the brush is set, so the projector's screen stays a bare outline.
        g.drawRect(QRectF(60, 30, 380, 240));
        g.setBrush(kScreen);
        g.drawRoundedRect(QRectF(200, 350, 100, 50), 6, 6);
        g.drawLine(QPointF(250, 350), centre);
        // Comes after the line so that the filled circle covers it and appears to sit on it.
        g.drawEllipse(QPointF(250, 330), 14, 14);
        return image;
    }
    g.setPen(QPen(kInk, 3, Qt::DashLine));
    g.drawEllipse(centre, 70, 70);
    if (name == QLatin1String("TamsinOutlineWithArrows")) {
        g.setPen(QPen(kInk, 4));
        for (const QPointF& direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
            // The outline's radius is 70, so each tip stops 15 short of it and the shaft runs
            // outwards to 150.
            const QPointF tip = centre + direction * 85, tail = centre + direction * 150;
            // Swapping x and y gives a perpendicular only for directions along an axis; a diagonal
            // one would need a sign change. For (1, 0) the tip is (335, 200) and the barbs end at
            // (349, 212) and (349, 188), behind the tip, so the arrow points inwards.
            const QPointF side(direction.y() * 12, direction.x() * 12);
            g.drawLine(tail, tip);
            g.drawLine(tip, tip + direction * 14 + side);
            g.drawLine(tip, tip + direction * 14 - side);
        }
    }
    return image;
}

// Takes no size, as these pictures have their own. The null image at the end is the signal for
// Load to try the scalable drawings.
QImage Drawn(const QString& name) {
    if (name == QLatin1String("TamsinOutline") || name == QLatin1String("TamsinOutlineWithArrows") ||
        name == QLatin1String("ProjectorPlaceSensor"))
        return SensorPlacement(name);
    static const QString kKinds[] = {QStringLiteral("LCD"), QStringLiteral("CRT"), QStringLiteral("Laptop"),
                                     QStringLiteral("Projector")};
    // The whole name is compared, so "Warmup_Small" matches no kind and falls through to the
    // scalable drawings.
    for (const QString& kind : kKinds) {
        if (name == kind + QLatin1String("_Small"))
            return DisplayKind(kind, 100, 83);
        if (name == kind + QLatin1String("_Controls"))
            return DisplayKind(kind, 288, 288);
    }
    static const QString kBar = QStringLiteral("BarOption_");
    if (name.startsWith(kBar))
        return ControlBar(name.mid(kBar.size()));
    if (name == QLatin1String("TGT_Verilo_Pos"))
        return Mark(true);
    if (name == QLatin1String("TGT_Verilo_Neg"))
        return Mark(false);
    return {};
}

// Draws a screen on a stand in the rectangle; the screen's inner area is returned.
QRectF Screen(QPainter& g, const QRectF& r) {
    // The top three quarters are the screen and the rest is the stand. A 100 x 80 box gives a
    // screen 60 high and an inner area of 88 x 48.
    const QRectF screen(r.left(), r.top(), r.width(), r.height() * 0.75);
    g.drawRoundedRect(screen, 4, 4);
    g.drawLine(QPointF(r.center().x(), screen.bottom()), QPointF(r.center().x(), r.bottom() - 2));
    g.drawLine(QPointF(r.center().x() - r.width() * 0.2, r.bottom() - 2),
               QPointF(r.center().x() + r.width() * 0.2, r.bottom() - 2));
    return screen.adjusted(6, 6, -6, -6);
}

// The three parts stack to the full height: 0.3 for the paper, 0.45 for the body and 0.25 for the
// sheet below.
void Printer(QPainter& g, const QRectF& r) {
    const QRectF body(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.45);
    g.drawRect(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.3));
    g.drawRoundedRect(body, 4, 4);
    g.drawRect(QRectF(r.left() + r.width() * 0.2, body.bottom(), r.width() * 0.6, r.height() * 0.25));
}

// Uses the pen and brush the caller has set. A name without a branch still gets a plain screen, so
// a mistyped name shows a picture instead of failing.
void Draw(QPainter& g, const QString& name, const QRectF& r) {
    if (name == QLatin1String("SoftProofWorkflow") || name == QLatin1String("HomePrinter") ||
        name == QLatin1String("RetailPrinter")) {
        Printer(g, r);
        if (name == QLatin1String("RetailPrinter"))
            g.drawRect(QRectF(r.left(), r.top(), r.width() * 0.15, r.height() * 0.3));
    } else if (name == QLatin1String("Tablet")) {
        g.drawRoundedRect(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height()), 8, 8);
        g.drawEllipse(QPointF(r.center().x(), r.bottom() - 8), 3, 3);
    } else if (name == QLatin1String("Warmup_Small")) {
        // Both radii come from the height, which keeps the face round in a wide box.
        g.drawEllipse(r.center(), r.height() * 0.4, r.height() * 0.4);
        g.drawLine(r.center(), r.center() + QPointF(0, -r.height() * 0.3));
        g.drawLine(r.center(), r.center() + QPointF(r.height() * 0.2, 0));
    } else if (name == QLatin1String("Lighting_Small")) {
        g.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.35), r.height() * 0.25, r.height() * 0.25);
        g.drawRect(
            QRectF(r.center().x() - r.width() * 0.1, r.top() + r.height() * 0.6, r.width() * 0.2, r.height() * 0.25));
    } else if (name == QLatin1String("Plugin_Small")) {
        g.drawRect(QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.2, r.width() * 0.4, r.height() * 0.45));
        g.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.65), QPointF(r.center().x(), r.bottom()));
    } else if (name == QLatin1String("Backdrop_WorkflowHalcyra")) {
        Screen(g, QRectF(r.left(), r.top(), r.width() * 0.48, r.height()));
        Screen(g, QRectF(r.left() + r.width() * 0.52, r.top(), r.width() * 0.48, r.height()));
    } else {
        const QRectF inner = Screen(g, r);
        if (name == QLatin1String("Backdrop_WorkflowExpert") || name == QLatin1String("DisplayCtls_Small")) {
            for (int i = 1; i <= 3; ++i) {
                // Line i lies at i quarters of the height and its knob at i quarters of the width,
                // so the three knobs step down diagonally.
                const double y = inner.top() + inner.height() * i / 4.0;
                g.drawLine(QPointF(inner.left(), y), QPointF(inner.right(), y));
                g.drawEllipse(QPointF(inner.left() + inner.width() * i / 4.0, y), 2.5, 2.5);
            }
        } else if (name == QLatin1String("Backdrop_WorkflowWizard")) {
            for (int i = 0; i < 3; ++i)
                g.drawRect(QRectF(inner.left() + inner.width() * i / 3.0 + 2, inner.center().y() - 4,
                                  inner.width() / 3.0 - 4, 8));
        }
    }
}

QImage DrawnAtSize(const QString& name, const QSize& size) {
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0xBC, 0xBC, 0xBC), 2));
    g.setBrush(Qt::NoBrush);
    // The margin of 8 leaves 84 x 64 of a 100 x 80 picture. Both sides must exceed 16 for the box
    // to keep a positive extent.
    Draw(g, name, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(8, 8, -8, -8));
    return picture;
}

} // namespace

// The size does not affect a picture file, which comes back as loaded. The returned image shares
// its pixels with the cache until someone writes to it, and then detaches, so callers may change
// their copy.
QImage Load(const QString& name, const QSize& size) {
    // A picture file of that name wins (the shared loader looks for it and keeps it); else the page's drawing: the
    // display pages' pictures at their own sizes, the others at the size asked for. Images, not pixmaps: the cache
    // outlives the application object.
    const QImage file = ControlPictures::Load(name);
    if (!file.isNull())
        return file;
    static QHash<QString, QImage> drawn;
    // A request for "Tablet" at 120 x 90 is kept as "Tablet@120x90"; the default size gives
    // "@-1x-1". A fixed-size picture asked for at two sizes is therefore stored twice.
    const QString key =
        name + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
    auto found = drawn.find(key);
    if (found == drawn.end()) {
        QImage picture = Drawn(name);
        if (picture.isNull() && size.isValid() && !size.isEmpty())
            picture = DrawnAtSize(name, size);
        // A null picture is stored too, so an unknown name without a size is not tried again. The
        // iterator is taken anew because inserting can rehash the table.
        found = drawn.insert(key, picture);
    }
    return *found;
}

} // namespace PagePictures
