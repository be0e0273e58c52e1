#pragma once

#include "calibrator/softproof/canvas/PreviewRender.h"
#include "calibrator/softproof/canvas/SoftProofView.h"

#include <QImage>

#include <QStringList>

#include <memory>

namespace softprooftest {

// A memory picture of that size, every pixel from pixel(x, y, channel).
std::unique_ptr<softproof::LargePicture> MakePicture(int64_t width, int64_t height,
                                                     uint8_t (*pixel)(int64_t, int64_t, int));
// The pixel bytes of a picture or of an RGB888 image, row after row without gaps, for comparing.
QByteArray Bytes(const softproof::PreviewPicture& picture);
QByteArray Bytes(const QImage& image);

// A soft-proof window reduced to its state: the canvases' tests and the repaint bench set the fields and read
// what the canvases asked of it.
class FixedView : public softproof::SoftProofView {
public:
    FixedView();

    // The picture to draw: MakePicture's.
    void SetPicture(int64_t width, int64_t height, uint8_t (*pixel)(int64_t, int64_t, int));
    // The whole-image view of the picture on a canvas of that size.
    void SetUpView(softproof::CanvasShape& canvas);

    QWidget* ViewWindow() override { return window; }
    const softproof::LargePicture* PictureToDrawMBS() const override { return blackingOut ? nullptr : picture.get(); }
    softproof::ViewCrop& View() override { return view; }
    softproof::ColourTransforms& Transforms() override { return transforms; }
    const softproof::LcmsProfile* WorkingSpace() const override { return workingSpace.get(); }
    const softproof::LcmsProfile* DisplayProfile() const override { return display.get(); }
    const softproof::LcmsProfile* SoftProofProfile() const override { return output.get(); }
    softproof::ProofingSettings Proofing() const override { return settings; }
    bool PreviewOn() const override { return previewOn; }
    bool SimulatePaperColor() const override { return paperColour; }
    bool isHandTool() const override { return handTool || tempHand; }
    bool IsMagnifierTool() const override { return magnifierTool && !tempHand; }
    bool IsMagnifyLarge() const override { return magnifyMode == 0; }
    void SetMagnifyMode(int mode) override { magnifyMode = mode; }
    QCursor MagnifyCursor(bool larger) const override { return larger ? Qt::CrossCursor : Qt::PointingHandCursor; }
    int SampleSizeIndex() const override { return sampleSizeIndex; }
    softproof::DeferredAlerts& Alerts() override { return alerts; }
    void AlertsPosted() override;
    void UpdateScaleFactor(double factor, double zoom) override;
    void DoBeep() override { ++beeps; }
    void DoDragAndDrop(const QMimeData& data) override;

    QWidget* window = nullptr;
    std::unique_ptr<softproof::LargePicture> picture;
    bool blackingOut = false;
    softproof::ViewCrop view;
    softproof::ColourTransforms transforms;
    softproof::LcmsProfile::Ptr workingSpace, display, output;
    softproof::ProofingSettings settings;
    bool previewOn = false, paperColour = false;
    bool handTool = false, magnifierTool = true, tempHand = false;
    int magnifyMode = 0;
    int sampleSizeIndex = 2;
    softproof::DeferredAlerts alerts;

    // What the canvases asked.
    int alertsPostedCalls = 0;
    // Every alert taken from the view's and the transforms' queues by AlertsPosted.
    QStringList shownAlerts;
    int scaleUpdates = 0;
    double lastScaleFactor = 0, lastZoom = 0;
    int beeps = 0;
    int drops = 0;
};

} // namespace softprooftest
