/*
 * Supplies pictures as QImages by name. A name is looked up first in a cache that lives as long as
 * the program, then as a PNG under the resources folder, and last among the drawings made here
 * with QPainter. Whatever comes out is cached, so the file and the drawing are each tried once per
 * name.
 */
#include "common/controls/ControlPictures.h"

#include "platform/framework/Resources.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace ControlPictures {

namespace {

QImage Blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage StageDot(const QColor& fill, bool ring) {
    QImage image = Blank(22, 22);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(ring ? QPen(QColor(154, 154, 154), 2) : Qt::NoPen);
    g.setBrush(fill);
    // The 2-wide pen straddles the circle's edge, so the ring covers 3 to 19 of the 22 pixels and
    // is not clipped.
    g.drawEllipse(QRectF(4, 4, 14, 14));
    return image;
}

QImage Checkmark() {
    QImage image = Blank(96, 94);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x00, 0xBB, 0x00), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(12, 50);
    tick.lineTo(38, 78);
    tick.lineTo(86, 14);
    g.drawPath(tick);
    return image;
}

QImage Drawn(const QString& name) {
    if (name == QLatin1String("ProgressBarIncompleteTask"))
        return StageDot(Qt::transparent, true);
    if (name == QLatin1String("ProgressBarCurrentTask"))
        return StageDot(QColor(0xFF, 0xFF, 0xFF), true);
    if (name == QLatin1String("ProgressBarCompletedTask"))
        return StageDot(QColor(0x00, 0xBB, 0x00), false);
    if (name == QLatin1String("Checkmark"))
        return Checkmark();
    // An unknown name gives a null image, which Load caches and returns like any other, so callers
    // need to test isNull().
    return {};
}

} // namespace

QImage Load(const QString& name) {
    static QHash<QString, QImage> cache;
    const auto found = cache.constFind(name);
    if (found != cache.constEnd())
        return *found;
    QImage image = framework::ReadPng(
        QDir(framework::ResourcesFolder()).filePath(QStringLiteral("pictures/") + name + QStringLiteral(".png")));
    if (image.isNull())
        image = Drawn(name);
    cache.insert(name, image);
    return image;
}

} // namespace ControlPictures
