// The whole repaint of the soft-proof preview after a pan or a zoom step: a 1600x1000 canvas over a 24 MP image
// (6000x4000) with a view of 6000x3750, cut and box-scaled to the canvas, converted through the proofing transform
// with gamut check and drawn. Against it, one single-threaded cmsDoTransform of the same 1.6 M pixels through a
// proofing transform of the same profiles, measured in the same run. Median of 10 runs each; prints both times and
// the ratio, and checks that the preview's pixels are those of the single-threaded transform.

#include "FixedView.h"
#include "calibrator/softproof/canvas/SoftProofCanvas.h"
#include "calibrator/softproof/engine/tests/TestProfiles.h"
#include "calibrator/state/windows/ProgramWindows.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using namespace softproof;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return (v[v.size() / 2] + v[(v.size() - 1) / 2]) / 2;
}

template <typename F> double Seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A photograph-like field: smooth gradients with some texture, every byte of the picture set.
uint8_t Photo(int64_t x, int64_t y, int c) {
    const uint32_t h = static_cast<uint32_t>(x * 73856093u ^ y * 19349663u ^ uint32_t(c) * 83492791u);
    const int64_t base = c == 0 ? x * 255 / 6000 : c == 1 ? y * 255 / 4000 : (x + y) * 255 / 10000;
    return static_cast<uint8_t>(std::clamp<int64_t>(base + int64_t(h % 32) - 16, 0, 255));
}

} // namespace

int main(int argc, char** argv) {
    // The program's windows behind the doors of its global state, as the program puts them first thing.
    App::UseProgramWindows();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kRuns = 10;
    constexpr int kCanvasWidth = 1600, kCanvasHeight = 1000;

    softprooftest::FixedView view;
    view.SetPicture(6000, 4000, Photo);
    view.workingSpace = LcmsProfile::OpenProfileFromString(softprooftest::AdobeLikeProfile());
    softprooftest::ProfileRecipe displayRecipe;
    displayRecipe.rx = 0.68;
    displayRecipe.ry = 0.32;
    displayRecipe.gx = 0.265;
    displayRecipe.gy = 0.69;
    view.display = LcmsProfile::OpenProfileFromString(softprooftest::MakeProfile(displayRecipe));
    view.output = LcmsProfile::OpenProfileFromString(softprooftest::SmallGamutPrinter());
    view.previewOn = view.paperColour = true;
    view.settings.gamutCheck = true;
    view.settings.intentRow = 2;
    if (!view.workingSpace || !view.display || !view.output) {
        std::fprintf(stderr, "preview_repaint: the profiles could not be made\n");
        return 2;
    }
    view.view.fSMaxX = 6000;
    view.view.fSMaxY = 4000;
    view.view.fSW = 6000;
    view.view.fSH = 3750;
    view.view.fSY = 125;

    QWidget window;
    window.resize(kCanvasWidth, kCanvasHeight);
    auto* canvas = new SoftProofCanvas(&window);
    canvas->setGeometry(0, 0, kCanvasWidth, kCanvasHeight);
    canvas->setUpdatesEnabled(false);
    window.show();
    view.window = &window;
    canvas->HookInto(&view);

    // The screen the preview is drawn on.
    QImage screen(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
    auto repaint = [&] {
        canvas->SetDirty(true);
        QPainter painter(&screen);
        canvas->PaintPreview(painter, 1.0);
    };
    repaint(); // builds the cached proofing transform, as the first paint after an option change does

    // Little CMS's own gamut-check transform as any program makes it: the global context, its alarm codes the
    // warning colour.
    cmsUInt16Number alarm[cmsMAXCHANNELS] = {cmsUInt16Number(view.settings.gamutRed * 256),
                                             cmsUInt16Number(view.settings.gamutGreen * 256),
                                             cmsUInt16Number(view.settings.gamutBlue * 256)};
    cmsSetAlarmCodes(alarm);
    ColourTransforms::Transform single(cmsCreateProofingTransform(
        view.workingSpace->Handle(), TYPE_RGB_8, view.display->Handle(), TYPE_RGB_8, view.output->Handle(),
        static_cast<cmsUInt32Number>(ProofingIntents::RenderingIntent(view.settings, true)),
        static_cast<cmsUInt32Number>(ProofingIntents::ProofingIntent(view.settings)),
        ProofingIntents::ProofingFlags(view.settings)));
    const PreviewPicture& crop = canvas->RetainedCrop();
    std::vector<uint8_t> pixels(crop.pixels.size());

    std::vector<double> repaints, transforms;
    for (int i = 0; i < kRuns; ++i) {
        repaints.push_back(Seconds(repaint));
        std::copy(crop.pixels.begin(), crop.pixels.end(), pixels.begin());
        transforms.push_back(Seconds([&] {
            cmsDoTransform(static_cast<cmsHTRANSFORM>(single.get()), pixels.data(), pixels.data(),
                           static_cast<cmsUInt32Number>(kCanvasWidth * kCanvasHeight));
        }));
    }
    const bool equal = pixels == canvas->PictureToDraw().pixels && view.shownAlerts.isEmpty();

    // Where the repaint's time goes: the cut and box scale, the conversion, the blit.
    std::vector<double> cuts, conversions, blits;
    PreviewPicture cut, converted;
    for (int i = 0; i < kRuns; ++i) {
        cuts.push_back(Seconds([&] { CutView(*view.picture, view.view, kCanvasWidth, kCanvasHeight, cut); }));
        conversions.push_back(
            Seconds([&] { Render(view, cut, converted, PreviewRendering::Proofing, view.output.get()); }));
        blits.push_back(Seconds([&] {
            QPainter painter(&screen);
            painter.drawImage(QPointF(0, 0), BlitImage(converted, kCanvasWidth, kCanvasHeight, 1.0));
        }));
    }
    const double repaintSeconds = Median(repaints), transformSeconds = Median(transforms);
    std::printf("preview repaint 1600x1000 over 6000x4000 (view 6000x3750, proofing with gamut check, %u cores): "
                "repaint %.4f s, single-threaded cmsDoTransform of the same pixels %.4f s, ratio %.2f (aim <= 0.25), "
                "output %s\n",
                std::max(1u, std::thread::hardware_concurrency()), repaintSeconds, transformSeconds,
                repaintSeconds / transformSeconds, equal ? "equal" : "DIFFERENT");
    std::printf("  of which cut and box scale %.4f s, proofing transform %.4f s, blit %.4f s\n", Median(cuts),
                Median(conversions), Median(blits));
    return equal ? 0 : 1;
}
