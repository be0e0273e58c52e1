#pragma once

#include "calibrator/softproof/canvas/WindowRefreshTimer.h"
#include "calibrator/softproof/proof/ProofFullScreenView.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>

class Lutrix;

namespace softproof {

class ProofCanvas;
class ProofFrameLine;
class WizardProofer;

// The proof image of a before/after page over the whole of one display, to compare the calibrated and the
// uncalibrated view at full size. Space switches the page (and its display) to the other view and briefly names
// the view now shown; any other key, or a mouse press anywhere, ends the view. Both views are scaled once, when the
// window opens, to the canvas's device pixels; a custom image gets a grey frame. While the window is up it stays
// above every other window and the interactive help is off.
//
// The window belongs to its display: it is placed at that display's rectangle (full screen where the display is a
// whole screen of the window system, frameless at its rectangle where displays share one screen).
class ProofFullScreenWindow : public QDialog, public ProofFullScreenView, public WindowRefreshTimer::FullScreenOwner {
    Q_OBJECT
public:
    static constexpr QRgb kBackground = 0x323232;
    static constexpr QRgb kFrameColour = 0x7F7F7F;
    static constexpr int kFrameThickness = 4;

    // Builds the window for the page, the page's display and the page's canvas and runs its opening set-up; it is
    // shown only by the modal run. Without a display or a canvas it stays hidden and sets nothing up.
    ProofFullScreenWindow(WizardProofer* page, std::shared_ptr<Lutrix> display, ProofCanvas* pageCanvas,
                          QWidget* parent = nullptr);
    ~ProofFullScreenWindow() override;

    // The page's full-screen view: the window made, presented and run modally; false (nothing opened) when the
    // page has no calibrated picture of a size to show. The page beeps then.
    static bool Run(WizardProofer& page);
    // Makes Run the proof pages' full-screen view.
    static void Register();

    // Creates the overlay timer, its first tick 150 ms later; DoFinish drops it after the modal run.
    void DoPresent();
    void DoFinish();
    // Starts the overlay that names the view shown: "Calibrated" / "Uncalibrated" (short), or "You are looking at
    // the ... view" held first (long).
    void ShowCalibratedOverlay(bool shortText) override;
    // Fits the canvas to a picture of that size inside the window and scales both views to it.
    void DoSetupInitialScaling(int64_t width, int64_t height);
    void DoSetupPictureCache();
    void RevealCustomFrame();
    void HideCustomFrame();
    bool IsCustomImage() const;
    // The page that opened the window, reached through its canvas.
    WizardProofer* Page() const;

    // What the page's canvas asks of the window while it is open.
    const QImage* CachedPicture(bool calibrated) const override;
    bool IsUpdatingOverlay() const override { return fIsUpdatingOverlay; }

    ProofCanvas* FullScreenCanvas() const { return mCanvas; }
    ProofFrameLine* Line(size_t index) const { return mLines.at(index); } // LineT, LineB, LineL, LineR
    WindowRefreshTimer* OverlayTimer() const { return fOverlayTimer.get(); }
    double ImageRatio() const { return fImageRatio; }
    // The window's scale factor: device pixels a point.
    double ScaleFactor() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_Open();
    void Event_Close();
    void EndView();

    // The overlay timer's view of the window and its page.
    QWidget* OverlayWindow() override { return this; }
    void SetOnTop(bool onTop) override;
    const Lutrix* OverlayDisplay() const override { return fGamma.get(); }
    void RefreshOverlayCanvas() override;
    void SetUpdatingOverlay(bool updating) override { fIsUpdatingOverlay = updating; }
    void PlaceOverlay(const QString& text, double transparency, bool fit) override;
    void SetOverlayTransparency(double transparency) override;

    QImage fCachedCalibratedPictureMBS;
    QImage fCachedUncalibratedPictureMBS;
    ProofCanvas* fFullScreenCanvas = nullptr;
    std::shared_ptr<Lutrix> fGamma;
    double fImageRatio = 0;
    bool fInteractiveHelpWasEnabled = false;
    bool fIsUpdatingOverlay = false;
    QPointer<ProofCanvas> fMainProofCanvas;
    std::unique_ptr<WindowRefreshTimer> fOverlayTimer;
    QPointer<WizardProofer> fOwner;
    bool fClosed = false;

    ProofCanvas* mCanvas = nullptr;
    std::array<ProofFrameLine*, 4> mLines{};
};

} // namespace softproof
