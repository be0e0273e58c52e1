#include "calibrator/pages/PagePictures.h"

#include "platform/framework/Resources.h"

#include <QDir>
#include <QHash>
#include <QPainter>

namespace PagePictures {

namespace {

// Draws a screen on a stand in the rectangle; the screen's inner area is returned.
QRectF Screen(QPainter& g, const QRectF& r) {
    const QRectF screen(r.left(), r.top(), r.width(), r.height() * 0.75);
    g.drawRoundedRect(screen, 4, 4);
    g.drawLine(QPointF(r.center().x(), screen.bottom()), QPointF(r.center().x(), r.bottom() - 2));
    g.drawLine(QPointF(r.center().x() - r.width() * 0.2, r.bottom() - 2),
               QPointF(r.center().x() + r.width() * 0.2, r.bottom() - 2));
    return screen.adjusted(6, 6, -6, -6);
}

void Printer(QPainter& g, const QRectF& r) {
    const QRectF body(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.45);
    g.drawRect(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.3));
    g.drawRoundedRect(body, 4, 4);
    g.drawRect(QRectF(r.left() + r.width() * 0.2, body.bottom(), r.width() * 0.6, r.height() * 0.25));
}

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

QImage Drawn(const QString& name, const QSize& size) {
    QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter g(&picture);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0xBC, 0xBC, 0xBC), 2));
    g.setBrush(Qt::NoBrush);
    Draw(g, name, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(8, 8, -8, -8));
    return picture;
}

} // namespace

QImage Load(const QString& name, const QSize& size) {
    // Images, not pixmaps: the cache outlives the application object.
    static QHash<QString, QImage> cache;
    const QString key =
        name + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    QImage picture(
        QDir(framework::ResourcesFolder()).filePath(QStringLiteral("pictures/") + name + QStringLiteral(".png")));
    if (picture.isNull())
        picture = Drawn(name, size);
    cache.insert(key, picture);
    return picture;
}

} // namespace PagePictures
