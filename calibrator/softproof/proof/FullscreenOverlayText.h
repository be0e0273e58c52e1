#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

namespace softproof {

// The line of white text the full-screen proof view shows over its picture ("Calibrated", "You are looking at the
// Uncalibrated view"): its text and transparency, and two placements: the cached set for the full-screen window's
// pictures scaled to its canvas, the uncached set for the page's own current picture. The text is fitted to 80 % of
// a picture's width (in whole points from 22, within 2 to 512) and put centred a little above the middle; sizes are
// in points of the picture, one point a pixel.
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

    QString fFullScreenOverlayText;
    // 0 opaque, 100 invisible.
    double fFullScreenOverlayTransp = 0;
    Placement fCached;
    Placement fUncached;

    // Fits the set's size to the picture from 22 points, then centres the text at that size.
    void SetFullscreenOverlayParms(const QImage& picture) { Fit(picture, fCached); }
    void SetFullscreenOverlayParmsUncached(const QImage& picture) { Fit(picture, fUncached); }
    // Centres the text at the set's stored size (a short text at the size fitted to a longer one).
    void CenterFullscreenOverlayParms(const QImage& picture) { Centre(picture, fCached); }
    void CenterFullscreenOverlayParmsUncached(const QImage& picture) { Centre(picture, fUncached); }
    // Draws the text into the picture with the set's size and offsets at the transparency, on one line.
    void DrawFullscreenOverlayText(QImage& picture) const { Draw(picture, fCached); }
    void DrawFullscreenOverlayTextUncached(QImage& picture) const { Draw(picture, fUncached); }

    // Takes text and transparency, then fits (fit) or only centres both sets: the cached set on the full-screen
    // window's calibrated picture, or on the page's current calibrated picture while the window holds none; the
    // uncached set on the page's current calibrated picture. Without any picture the placements stay as they were.
    void Place(const QString& text, double transparency, const QImage* cachedCalibrated,
               const QImage* currentCalibrated, bool fit);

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

private:
    void Fit(const QImage& picture, Placement& set) const;
    void Centre(const QImage& picture, Placement& set) const;
    void Draw(QImage& picture, const Placement& set) const;
};

} // namespace softproof
