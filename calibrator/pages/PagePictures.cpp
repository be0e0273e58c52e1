#include "calibrator/pages/PagePictures.h"

#include "common/controls/ControlPictures.h"

#include <QHash>
#include <QPainter>

namespace PagePictures {

namespace {

const QColor kInk(0xBC, 0xBC, 0xBC);
const QColor kScreen(0x2A, 0x4F, 0x7A);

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
    g.setPen(QPen(kInk, std::max(1, width / 50)));
    g.setBrush(kScreen);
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
        for (int i = 0; i < 3; ++i) {
            g.setBrush(colours[i]);
            g.drawRect(QRectF(30, 22 + i * 16, 20 + i * 25, 10));
        }
        return image;
    }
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
        for (int i = 0; i < 4; ++i)
            g.drawLine(QPointF(32 + i * 25, 58), QPointF(32 + i * 25, 66));
    } else {
        g.setBrush(kInk);
        g.drawEllipse(QPointF(option == QLatin1String("Contrast") ? 95 : 70, 44), 7, 7);
    }
    return image;
}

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

QImage Drawn(const QString& name) {
    static const QString kKinds[] = {QStringLiteral("LCD"), QStringLiteral("CRT"), QStringLiteral("Laptop"),
                                     QStringLiteral("Projector")};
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

} // namespace

QImage Load(const QString& name) {
    // A picture file of that name wins (the shared loader looks for it and keeps it); else the page's drawing.
    const QImage file = ControlPictures::Load(name);
    if (!file.isNull())
        return file;
    static QHash<QString, QImage> drawn;
    auto found = drawn.find(name);
    if (found == drawn.end())
        found = drawn.insert(name, Drawn(name));
    return *found;
}

} // namespace PagePictures
