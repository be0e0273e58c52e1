// One frame of the full-screen proof view's fading overlay at 3840x2160: the cached calibrated picture copied,
// the overlay text drawn into the copy at the frame's transparency and the copy drawn onto the canvas. The frames
// of an overlay sequence come every 12 ms at the fastest, so one frame must paint well inside that step. Median of
// 50 frames over a whole sequence (transparency 0 to 100); prints the median and the slowest frame.

#include "calibrator/softproof/proof/FullscreenOverlayText.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double Milliseconds(const std::chrono::steady_clock::time_point& t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kWidth = 3840, kHeight = 2160, kFrames = 50;
    constexpr double kStepMs = 12;

    QImage cached(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(cached.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            row[x] = qRgb(x * 255 / kWidth, y * 255 / kHeight, (x + y) % 256);
    }
    const QString text = QStringLiteral("You are looking at the Calibrated view");
    const softproof::FullscreenOverlayText::Placement placed = softproof::FullscreenOverlayText::Fit(cached, text);
    QImage canvas(kWidth, kHeight, QImage::Format_RGB32);

    std::vector<double> times;
    for (int frame = 0; frame < kFrames; ++frame) {
        const double transparency = 100.0 * frame / (kFrames - 1);
        const auto t0 = std::chrono::steady_clock::now();
        QImage copy = cached.copy();
        softproof::FullscreenOverlayText::Draw(copy, text, transparency, placed);
        {
            QPainter painter(&canvas);
            painter.drawImage(0, 0, copy);
        }
        times.push_back(Milliseconds(t0));
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double slowest = sorted.back();
    std::printf("overlay frame %dx%d (text %.0f px): median %.2f ms, slowest %.2f ms, step %.0f ms: %s\n", kWidth,
                kHeight, placed.size, median, slowest, kStepMs, median < kStepMs / 2 ? "well inside" : "TOO SLOW");
    return median < kStepMs ? 0 : 1;
}
