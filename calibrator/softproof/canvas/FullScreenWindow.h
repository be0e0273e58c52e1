#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;

namespace softproof {

class FullScreenCanvas;
class SoftProofCanvas;
class SoftProofView;

// The full-screen soft-proof window: covers the display on which the soft-proof window lies, above every other
// window, and lets its canvas draw the current view fitted and centred on a dark background. Space switches the
// rendering (soft proof and normal), Tab shows or hides the caption, any other key or a press ends the view. The
// soft-proof window shows it modally (exec) and deletes it afterwards; nothing flows back.
class FullScreenWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr QRgb kBackground = 0x323232;

    // Builds, places and binds the window for the soft-proof window; it stays hidden until shown.
    FullScreenWindow(SoftProofView& owner, SoftProofCanvas* previewCanvas, QWidget* parent = nullptr);
    ~FullScreenWindow() override;

    // The screen a window whose top-left corner is at topLeft lies on: the first whose rectangle holds the point,
    // edges included; 0 when there is one screen, no owner or no screen holds it.
    static int64_t ChooseScreen(const std::vector<QRect>& screens, std::optional<QPoint> topLeft);

    // Fits the canvas to the picture's proportions inside the window.
    void DoSetupInitialScaling(int64_t width, int64_t height);

    FullScreenCanvas* Canvas() const { return fFullScreenCanvas; }
    QLabel* LowerRightLabel() const { return mLabel; }
    double ImageRatio() const { return fImageRatio; }
    int64_t Operation() const { return fOperation; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PlaceLabel();
    void ShowCaption();

    SoftProofView& fSoftProofOwner;
    SoftProofCanvas* fSoftProofCanvas = nullptr;
    FullScreenCanvas* fFullScreenCanvas = nullptr;
    QLabel* mLabel = nullptr;
    double fImageRatio = 0;
    int64_t fOperation = 0;
};

} // namespace softproof
