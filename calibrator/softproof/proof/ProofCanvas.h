#pragma once

#include "common/controls/HelpCanvas.h"

#include <QColorSpace>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace softproof {

class WindowRefreshTimer;
class WizardProofer;

// The canvas that shows a proof image of its owner page. It keeps no image: at every paint it asks the owner for
// the picture of the view (calibrated, or uncalibrated while Shift is held alternately), scales it to the
// canvas's device pixels and hands the pixels over as an RGB bitmap described by the display profile's colour
// space, which on this system means drawn as they are, without a further conversion. A click picks a quadrant of
// the standard set, a dropped image file becomes the custom image, and the shape operations fit the canvas to an
// image's aspect ratio.
class ProofCanvas : public HelpCanvas {
    Q_OBJECT
public:
    explicit ProofCanvas(QWidget* parent = nullptr);
    ~ProofCanvas() override;

    // ---- Events (the framework's events call them; tests may too).
    void Event_MouseEnter() override;
    // file: the dropped item's file, empty when the item carries none.
    void Event_DropObject(const QString& file, int64_t action);
    bool Event_MouseDown(int64_t x, int64_t y);
    void Event_MouseExit();
    void Event_Open();
    void Event_Paint(QPainter* g);

    // ---- Methods.
    void BestFitToShape(double ratio);
    bool DrawToScaleUsingBitmapContext(const QImage* source, QPainter* context, int64_t width, int64_t height);
    bool DrawUnscaledUsingBitmapContextv2(const QImage* source, QPainter* context);
    void EnableDragAndDrop(bool enable);
    void HookInto(WizardProofer* owner);
    void RestoreShape();
    void SaveShape();
    void SetAspectRatio();
    void SetCursor();
    void Update() {}

    // The canvas's pixel size: its size in points times the scale factor, each truncated toward zero.
    int64_t PixelWidth() const;
    int64_t PixelHeight() const;
    // The zoom-in magnifier cursor.
    static QCursor MagnifyCursor();

    // Tests answer the Shift key's state at paint time instead of the keyboard (empty: the keyboard).
    using ShiftQuery = std::function<bool()>;
    static ShiftQuery SetShiftQuery(ShiftQuery query);

    // ---- Fields.
    bool fAcceptingDrops = false;
    std::vector<uint8_t> fBitmapMB; // RGB, rows of fBitmapMBWidth x 3 bytes
    int64_t fBitmapMBHeight = 0;
    int64_t fBitmapMBWidth = 0;
    WindowRefreshTimer* fDragAndDropRefreshTimer = nullptr;
    bool fIsFullScreen = false;
    int64_t fOrigHeight = 0;
    int64_t fOrigLeft = 0;
    int64_t fOrigTop = 0;
    int64_t fOrigWidth = 0;
    QPointer<WizardProofer> fOwner;
    double fRatio = 0;
    bool fShiftClick = false;
    // How often a pixel buffer was made (for tests).
    int mBufferBuilds = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The pixel buffer filled from picture (RGB888) as a bitmap over it, described by the display profile's
    // colour space; null when the buffer cannot be made.
    QImage FillBitmap(const QImage& picture);
    // That bitmap drawn into target.
    bool DrawBitmap(const QImage& picture, QPainter* context, const QRectF& target);
    // The picture at the canvas's pixel size; null (with the alert) when it cannot be made.
    QImage ScreenResolution(const QImage& picture);
    bool IsDropFile(const QString& path) const;

    bool mRegistered = false; // image types registered for drops
};

} // namespace softproof
