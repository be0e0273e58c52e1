// One frame of the full-screen proof view's fading overlay at 3840x2160, as the full-screen canvas paints it: the
// cached calibrated picture copied, the overlay text drawn into the copy at the frame's transparency, the copy handed
// to the window as the display's RGB bitmap. The frames of an overlay sequence come every 12 ms at the fastest, so
// one frame must paint well inside that step. Median and slowest of 50 frames over a whole sequence (transparency 0
// to 100), and the text's share of a frame.

#include "calibrator/softproof/proof/FullscreenOverlayText.h"
#include "calibrator/softproof/proof/ProofCanvas.h"
#include "calibrator/softproof/proof/ProofFullScreenView.h"
#include "calibrator/softproof/proof/WizardProofer.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/windows/ProgramWindows.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 3840, kHeight = 2160, kFrames = 50;
constexpr double kStepMs = 12;

// The full-screen window as the canvas sees it: its cached pictures and a running overlay.
struct CachedView : softproof::ProofFullScreenView {
    QImage calibrated;
    const QImage* CachedPicture(bool) const override { return &calibrated; }
    bool IsUpdatingOverlay() const override { return true; }
};

double Milliseconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // The program's windows behind the doors of its global state, as the program puts them first thing.
    App::UseProgramWindows();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    CachedView view;
    view.calibrated = QImage(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        uchar* row = view.calibrated.scanLine(y);
        for (int x = 0; x < kWidth; ++x) {
            row[x * 3] = uchar(x * 255 / kWidth);
            row[x * 3 + 1] = uchar(y * 255 / kHeight);
            row[x * 3 + 2] = uchar((x + y) % 256);
        }
    }
    softproof::WizardProofer page{PageContext{&DisplaySession::Program()}};
    page.fMatchedPictureMBS = view.calibrated;
    page.fPrintPreviewPictureMBS = view.calibrated;
    page.mAfterCalibration = true;
    page.fFullScreenWindow = &view;
    page.fFullScreenOverlayText = QStringLiteral("You are looking at the Calibrated view");
    QImage measure = view.calibrated;
    page.SetFullscreenOverlayParms(measure);

    softproof::ProofCanvas canvas;
    canvas.resize(kWidth, kHeight);
    canvas.fIsFullScreen = true;
    canvas.fOwner = &page;
    QImage screen(kWidth, kHeight, QImage::Format_RGB32);

    std::vector<double> frames, texts;
    for (int frame = 0; frame < kFrames; ++frame) {
        page.fFullScreenOverlayTransp = 100.0 * frame / (kFrames - 1);
        auto t0 = std::chrono::steady_clock::now();
        {
            QPainter painter(&screen);
            canvas.Event_Paint(&painter);
        }
        frames.push_back(Milliseconds(t0));
        QImage copy = view.calibrated.copy();
        t0 = std::chrono::steady_clock::now();
        page.DrawFullscreenOverlayText(copy);
        texts.push_back(Milliseconds(t0));
    }
    const double median = Median(frames);
    // The first frame also draws the sequence's text once; the others only blend it.
    std::printf("overlay frame %dx%d (text %.0f px): median %.2f ms (text %.2f ms), first %.2f ms, slowest after "
                "it %.2f ms, step %.0f ms\n",
                kWidth, kHeight, page.fOverlayTextSize, median, Median(texts), frames.front(),
                *std::max_element(frames.begin() + 1, frames.end()), kStepMs);
    page.fFullScreenWindow = nullptr;
    return median < kStepMs ? 0 : 1;
}
