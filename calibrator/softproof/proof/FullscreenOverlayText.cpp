#include "calibrator/softproof/proof/FullscreenOverlayText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace softproof {

QFont FullscreenOverlayText::Font(double size) {
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(false);
    // Sizes move in whole points; a point is a pixel of the picture.
    font.setPixelSize(std::max(1, static_cast<int>(static_cast<float>(size))));
    return font;
}

double FullscreenOverlayText::TextWidth(const QImage& picture, const QString& text, double size) {
    return QFontMetricsF(Font(size), &picture).horizontalAdvance(text);
}

double FullscreenOverlayText::TextHeight(const QImage& picture, const QString& text, double size) {
    if (text.isEmpty())
        return 0;
    const QRectF wrapped(0, 0, std::max(1, picture.width()), 1e7);
    return QFontMetricsF(Font(size), &picture).boundingRect(wrapped, Qt::TextWordWrap, text).height();
}

double FullscreenOverlayText::FitSize(const std::function<double(double)>& widthAt, double start, int64_t target,
                                      bool allowGrow) {
    double size = start;
    double w = widthAt(size);
    const auto goal = static_cast<double>(target);
    if (allowGrow && w < goal) {
        while (size < kMaxSize && w < goal) {
            size += 1;
            w = widthAt(size);
        }
    } else {
        while (size > kMinSize && w > goal) {
            size -= 1;
            w = widthAt(size);
        }
    }
    return size;
}

int64_t FullscreenOverlayText::TargetWidth(int64_t pictureWidth, double fraction) {
    return static_cast<int64_t>(std::trunc(static_cast<double>(pictureWidth) * fraction));
}

int64_t FullscreenOverlayText::LeftOffset(int64_t pictureWidth, double textWidth) {
    return static_cast<int64_t>(std::trunc((static_cast<double>(pictureWidth) - textWidth) / 2));
}

int64_t FullscreenOverlayText::TopOffset(int64_t pictureHeight, double textHeight) {
    return static_cast<int64_t>(std::trunc((static_cast<double>(pictureHeight) / 2 + textHeight / 2) * kTopFactor));
}

void FullscreenOverlayText::Fit(const QImage& picture, Placement& set) const {
    const QString& text = fFullScreenOverlayText;
    set.size = FitSize([&](double size) { return TextWidth(picture, text, size); }, kStartSize,
                       TargetWidth(picture.width(), kWidthFraction), true);
    Centre(picture, set);
}

void FullscreenOverlayText::Centre(const QImage& picture, Placement& set) const {
    const QString& text = fFullScreenOverlayText;
    set.left = LeftOffset(picture.width(), TextWidth(picture, text, set.size));
    set.top = TopOffset(picture.height(), TextHeight(picture, text, set.size));
}

void FullscreenOverlayText::Draw(QImage& picture, const Placement& set) const {
    const double opacity = 1.0 - std::clamp(fFullScreenOverlayTransp, 0.0, 100.0) / 100.0;
    if (picture.isNull() || opacity <= 0 || fFullScreenOverlayText.isEmpty())
        return;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(Font(set.size));
    QColor white(255, 255, 255);
    white.setAlphaF(static_cast<float>(opacity));
    painter.setPen(white);
    painter.drawText(QPointF(static_cast<double>(set.left), static_cast<double>(set.top)), fFullScreenOverlayText);
}

void FullscreenOverlayText::Place(const QString& text, double transparency, const QImage* cachedCalibrated,
                                  const QImage* currentCalibrated, bool fit) {
    fFullScreenOverlayText = text;
    fFullScreenOverlayTransp = transparency;
    const QImage* first = cachedCalibrated && !cachedCalibrated->isNull() ? cachedCalibrated : currentCalibrated;
    if (!first || first->isNull())
        return;
    // The measures need no copy: nothing is drawn into the pictures here.
    if (fit)
        Fit(*first, fCached);
    else
        Centre(*first, fCached);
    if (currentCalibrated && !currentCalibrated->isNull()) {
        if (fit)
            Fit(*currentCalibrated, fUncached);
        else
            Centre(*currentCalibrated, fUncached);
    }
}

} // namespace softproof
