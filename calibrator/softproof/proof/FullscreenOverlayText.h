#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

namespace softproof {

// The line of white text the full-screen proof view shows over its picture ("Calibrated", "You are looking at the
// Uncalibrated view"): fitted to 80 % of a picture's width (in whole points from 22, within 2 to 512), centred a
// little above the middle and drawn in white at a transparency. Sizes are in points of the picture, one point a
// pixel. The proof page keeps the text and its placements; these are the measures and the drawing.
class FullscreenOverlayText {
public:
    static constexpr double kStartSize = 22;
    static constexpr double kMinSize = 2;
    static constexpr double kMaxSize = 512;
    static constexpr double kWidthFraction = 0.8;
    static constexpr double kTopFactor = 0.9;

    // One placement: the fitted size, the x of the text's left end and the y of its baseline.
    struct Placement {
        double size = 0;
        int64_t left = 0;
        int64_t top = 0;
        bool operator==(const Placement&) const = default;
    };

    // Fits the text to the picture from 22 points, then centres it at that size.
    static Placement Fit(const QImage& picture, const QString& text);
    // Centres the text at a given size (a short text at the size fitted to a longer one).
    static Placement Centre(const QImage& picture, const QString& text, double size);
    // Draws the text into the picture at the placement and transparency (0 opaque, 100 invisible), on one line.
    static void Draw(QImage& picture, const QString& text, double transparency, const Placement& placement);

    // The font of the text at that size.
    static QFont Font(double size);
    // The text's width on one line, and its height wrapped at the picture's width, at that size.
    static double TextWidth(const QImage& picture, const QString& text, double size);
    static double TextHeight(const QImage& picture, const QString& text, double size);
    // The fitted size: from start, one point at a time, grown (when allowed and narrower than target) until the
    // width reaches target or the size 512, else shrunk until the width is at most target or the size 2.
    static double FitSize(const std::function<double(double size)>& widthAt, double start, int64_t target,
                          bool allowGrow);
    // The width the text is fitted to: that fraction of the picture's width, whole pixels.
    static int64_t TargetWidth(int64_t pictureWidth, double fraction);
    // The text's left end and baseline for a text of that width and height on a picture of that size.
    static int64_t LeftOffset(int64_t pictureWidth, double textWidth);
    static int64_t TopOffset(int64_t pictureHeight, double textHeight);
};

} // namespace softproof
