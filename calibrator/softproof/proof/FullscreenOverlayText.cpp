/*
 * Turns a picture and a text into a placement, then paints the text there. Fit searches for a font
 * size by measuring the text again at every step and passes the result to Centre, which turns the
 * measures at that size into a left end and a baseline. Draw takes such a placement and blends in
 * a white rendering of the text that is kept between calls, so a fade changes only the opacity.
 * Measuring and rendering both take their font from Font, which keeps the drawn text in line with
 * the measured one.
 */
#include "calibrator/softproof/proof/FullscreenOverlayText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace softproof {

// The size is cut to a whole pixel count, so 22.9 gives 22, and kept at 1 or more because Qt
// rejects a pixel size of zero or less.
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
    // The huge height leaves the wrapped text unbounded downwards; the width is at least 1 so that
    // a null picture still gives a usable rectangle.
    const QRectF wrapped(0, 0, std::max(1, picture.width()), 1e7);
    return QFontMetricsF(Font(size), &picture).boundingRect(wrapped, Qt::TextWordWrap, text).height();
}

// With a text 10 pixels wide per point, start 22 and target 800, the size grows to 80; with target
// 100 it shrinks to 10. Growth stops at the first size that reaches the target, so the result may
// be slightly wider than asked.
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

// A text wider than the picture gets a negative offset and sticks out on both sides: (100 - 131) /
// 2 gives -15.
int64_t FullscreenOverlayText::LeftOffset(int64_t pictureWidth, double textWidth) {
    return static_cast<int64_t>(std::trunc((static_cast<double>(pictureWidth) - textWidth) / 2));
}

// On a picture 1000 high, a text 100 high gets its baseline at (500 + 50) * 0.9 = 495.
int64_t FullscreenOverlayText::TopOffset(int64_t pictureHeight, double textHeight) {
    return static_cast<int64_t>(std::trunc((static_cast<double>(pictureHeight) / 2 + textHeight / 2) * kTopFactor));
}

FullscreenOverlayText::Placement FullscreenOverlayText::Fit(const QImage& picture, const QString& text) {
    const double size = FitSize([&](double s) { return TextWidth(picture, text, s); }, kStartSize,
                                TargetWidth(picture.width(), kWidthFraction), true);
    return Centre(picture, text, size);
}

FullscreenOverlayText::Placement FullscreenOverlayText::Centre(const QImage& picture, const QString& text,
                                                               double size) {
    return {size, LeftOffset(picture.width(), TextWidth(picture, text, size)),
            TopOffset(picture.height(), TextHeight(picture, text, size))};
}

namespace {

// The text drawn once in opaque white on a transparent ground, with the offset of its baseline's left end. A fading
// sequence draws the same text at the same size in every frame; glyphs that large are not cached by the painter, so
// the last one drawn is kept here (the proof views paint on the main thread only).
struct RenderedText {
    QString text;
    double size = 0;
    QImage image;
    QPoint baseline;
};

// The reference points at the single kept rendering, so it holds only until a call with another
// text or size replaces it.
const RenderedText& Rendered(const QString& text, double size) {
    static RenderedText last;
    if (last.text == text && last.size == size && !last.image.isNull())
        return last;
    const QFont font = FullscreenOverlayText::Font(size);
    const QFontMetricsF metrics(font);
    // The bounds are relative to the baseline's left end. Uniting them with a strip of full line
    // height keeps that origin inside the image, even for a text without ink.
    const QRectF bounds = metrics.tightBoundingRect(text).united(QRectF(0, -metrics.ascent(), 1, metrics.height()));
    const int pad = 2;
    const QRect box = bounds.toAlignedRect().adjusted(-pad, -pad, pad, pad);
    last.text = text;
    last.size = size;
    // A box starting at (-2, -32) puts the baseline's left end at (2, 32) in the image.
    last.baseline = -box.topLeft();
    last.image = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
    last.image.fill(Qt::transparent);
    QPainter painter(&last.image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QPointF(last.baseline), text);
    return last;
}

} // namespace

void FullscreenOverlayText::Draw(QImage& picture, const QString& text, double transparency,
                                 const Placement& placement) {
    const double opacity = 1.0 - std::clamp(transparency, 0.0, 100.0) / 100.0;
    if (picture.isNull() || opacity <= 0 || text.isEmpty())
        return;
    const RenderedText& rendered = Rendered(text, placement.size);
    QPainter painter(&picture);
    painter.setOpacity(opacity);
    // The placement names the baseline, not the image corner: with left 100, top 495 and a
    // baseline at (2, 32), the image goes to (98, 463).
    painter.drawImage(QPoint(static_cast<int>(placement.left), static_cast<int>(placement.top)) - rendered.baseline,
                      rendered.image);
}

} // namespace softproof
