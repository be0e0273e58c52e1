/*
 * Draws the window's view rectangle of the selected image and turns mouse gestures into changes of
 * that rectangle. A paint leads from the full-resolution picture to the retained crop in
 * fPreviewPictureBase and on to the converted fPreviewPicture, with the zoom rectangle drawn last
 * on top. Moves with no button down arm the current tool through SetDragOverall; Press, Drag and
 * Release then work from that state, the start point and the zoom extents. Until HookInto has set
 * mView, painting and navigation do nothing.
 */
#include "calibrator/softproof/canvas/SoftProofCanvas.h"

#include "calibrator/softproof/canvas/SoftProofView.h"
#include "calibrator/softproof/canvas/ViewGeometry.h"
#include "calibrator/softproof/engine/ImageKinds.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

namespace softproof {

namespace {

// The cast drops the fraction, so gestures work in whole points: 10.9 becomes 10.
int64_t PointX(const QMouseEvent* event) { return static_cast<int64_t>(event->position().x()); }
int64_t PointY(const QMouseEvent* event) { return static_cast<int64_t>(event->position().y()); }

} // namespace

SoftProofCanvas::SoftProofCanvas(QWidget* parent) : ShapedCanvas(parent) {
    setAcceptDrops(true);
    // Without tracking, Qt sends moves only while a button is down, and neither SetDragOverall nor
    // PointerMoved would follow a hovering pointer.
    setMouseTracking(true);
    // Qt no longer erases the background before a paint, so the paths that have no image to draw
    // must fill the whole rectangle themselves.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SaveShape();
    SetAspectRatio();
    SetDirty(true);
    SetupPreviewPictures();
}

SoftProofCanvas::~SoftProofCanvas() = default;

void SoftProofCanvas::HookInto(SoftProofView* view) { mView = view; }

void SoftProofCanvas::SetupPreviewPictures() {
    fPreviewPicture = PreviewPicture::Make(width(), height());
    fPreviewPictureBase = PreviewPicture::Make(width(), height());
}

double SoftProofCanvas::UpcomingScaleFactor(int64_t width, int64_t height) const {
    (void)height;
    return ViewGeometry::UpcomingScaleFactor(this->width(), width);
}

bool SoftProofCanvas::RebuildRetainedCrop(const LargePicture& big, int64_t w, int64_t h) {
    const ViewCrop& view = mView->View();
    switch (CutView(big, view, w, h, fPreviewPictureBase)) {
    case CutFailure::None:
        break;
    case CutFailure::Clip:
        mView->PostAlert(QStringLiteral("Unexpected error (SoftProof) clipping into a large Picture!"));
        return false;
    case CutFailure::Picture:
        mView->PostAlert(QStringLiteral("Unexpected error (SoftProof) creating a temp screen resolution picture!"));
        return false;
    case CutFailure::Scale:
        // CutView leaves its output alone on failure; emptying the crop here keeps RetainedCrop()
        // from handing out the earlier view.
        fPreviewPictureBase = {};
        mView->PostAlert(QStringLiteral("Unexpected error (SoftProof) copying from a downscaled picture!"));
        return false;
    }
    // Device pixels per image pixel: 800 device pixels showing 4000 image pixels give 0.2. Panning
    // later uses the horizontal factor to turn pointer or key distances into image distances.
    fScaleFactorX = static_cast<double>(w) / static_cast<double>(view.fSW);
    fScaleFactorY = static_cast<double>(h) / static_cast<double>(view.fSH);
    return true;
}

void SoftProofCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintPreview(painter, devicePixelRatioF());
}

void SoftProofCanvas::PaintPreview(QPainter& painter, double scaleFactor) {
    if (!mView || !window()->isVisible())
        return;
    const LargePicture* big = mView->PictureToDrawMBS();
    const int64_t w = ViewGeometry::DevicePixels(width(), scaleFactor);
    const int64_t h = ViewGeometry::DevicePixels(height(), scaleFactor);
    const QRect whole(0, 0, width(), height());
    if (!big) {
        painter.fillRect(whole, palette().color(QPalette::Window));
        return;
    }
    // A retained crop of another size than the canvas's device pixels is stale however the canvas got there.
    if (IsDirty() || !fPreviewPictureBase.Measures(w, h)) {
        if (!RebuildRetainedCrop(*big, w, h)) {
            painter.fillRect(whole, Qt::black);
            return;
        }
        // The two sides' scales agree but for rounding, except on a long, thin image whose short side is held at
        // one pixel: the figure is the one at which the image is fitted, the smaller.
        mView->UpdateScaleFactor(std::min(fScaleFactorX, fScaleFactorY), mView->View().fSZoomScale);
        SetDirty(false);
    }

    const LcmsProfile* chosen = mView->SoftProofProfile();
    const LcmsProfile* proof = mView->PreviewOn() && chosen ? chosen : nullptr;
    const bool paper = mView->SimulatePaperColor();
    // On Nothing the converted picture is emptied, so BlitImage returns a null image and the
    // canvas turns black. The retained crop is kept, and the next paint needs only to convert it
    // again.
    if (Render(*mView, fPreviewPictureBase, fPreviewPicture, ChoosePreviewRendering(paper, proof != nullptr), proof) ==
        ColourTransforms::Outcome::Nothing)
        fPreviewPicture = {};
    // The transforms collect alerts in their own list, which PostAlert does not look at, so their
    // showing is scheduled here.
    if (mView->Transforms().Alerts().HasPending())
        mView->AlertsPosted();

    const QImage image = BlitImage(fPreviewPicture, w, h, scaleFactor);
    if (image.isNull()) {
        painter.fillRect(whole, Qt::black);
    } else {
        // The image has exactly the canvas's device pixels, so smoothing has nothing to improve
        // and could only blur it.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QPointF(0, 0), image);
    }
    DrawZoomRect(painter);
}

// Draws from the start point by the negated extents and normalizes the result, so a drag in any
// direction works: a start at x 100 with the pointer at 60 gives fZoomDX 40, a width of -40, and a
// rectangle from 60 to 100.
void SoftProofCanvas::DrawZoomRect(QPainter& painter) {
    if (!fDraggingMagnifier) {
        mZoomBorder = mZoomFill = 0;
        return;
    }
    // An 8 x 8 rectangle blinks: every other paint hides it.
    if (mZoomBorder != 0 && std::llabs(fZoomDX) == 8 && std::llabs(fZoomDY) == 8) {
        mZoomBorder = mZoomFill = 0;
    } else {
        // Reached for other sizes and for the visible half of the blink. The first paint of a drag
        // thus raises the fill from the 10 percent set by SetMagnifierDrag to 20.
        mZoomBorder = 100;
        mZoomFill = 20;
    }
    // The extents are start minus current point, so the rectangle spans from the one to the other.
    const QRectF rect =
        QRectF(double(fStartDragX), double(fStartDragY), double(-fZoomDX), double(-fZoomDY)).normalized();
    QColor fill(255, 255, 255);
    fill.setAlphaF(mZoomFill / 100.0);
    QColor border(0, 255, 255);
    border.setAlphaF(mZoomBorder / 100.0);
    painter.save();
    painter.setBrush(fill);
    painter.setPen(QPen(border, 4));
    painter.drawRect(rect);
    painter.restore();
}

// Arms the next press: fDragKind becomes 99 for the magnifier and 0 for other tools.
// fDraggingImage starts false and stays true after the first call, so until the pointer has
// hovered once, a press with the hand tool does not pan.
void SoftProofCanvas::SetDragOverall() {
    if (!mView)
        return;
    fDragKind = mView->IsMagnifierTool() ? 99 : 0;
    fDraggingImage = true;
    if (mView->IsMagnifierTool())
        SetMagnifyCursor(mView->IsMagnifyLarge());
    else if (mView->isHandTool())
        setCursor(Qt::OpenHandCursor);
    else
        setCursor(Qt::ArrowCursor);
}

// Cursor and mode change together, so what the pointer shows is what MagnifierZoomWindow will do.
void SoftProofCanvas::SetMagnifyCursor(bool larger) {
    if (!mView)
        return;
    setCursor(mView->MagnifyCursor(larger));
    mView->SetMagnifyMode(larger ? 0 : 1);
}

void SoftProofCanvas::SetHandCursor() { setCursor(Qt::OpenHandCursor); }

void SoftProofCanvas::SetMagnifierDrag(bool on) {
    fDraggingMagnifier = on;
    if (on) {
        fDragKind = 99;
        fInvalidMagnifierDrag = false; // a click after an upward drag zooms
        mZoomBorder = 100;
        mZoomFill = 10;
        fZoomDX = fZoomDY = 0;
    } else {
        // The extents are left as they are, because Release reads them after ending the drag.
        mZoomBorder = mZoomFill = 0;
    }
}

void SoftProofCanvas::MagnifierZoomWindow() {
    if (mView)
        ScaleWindow(mView->IsMagnifyLarge() ? 2 : -2);
}

void SoftProofCanvas::ViewChanged() {
    SetDirty(true);
    // repaint() paints a visible canvas before it returns, so fScaleFactorX already fits the new
    // view when the next MoveWindow reads it.
    repaint();
}

void SoftProofCanvas::ScaleWindow(int64_t steps) {
    if (!mView)
        return;
    // An empty result means the view cannot change this way; the view and the retained crop then
    // stay as they are.
    if (const auto zoomed = ViewGeometry::ScaleWindow(mView->View(), steps, Ratio(), width())) {
        mView->View() = *zoomed;
        ViewChanged();
    }
}

void SoftProofCanvas::ScaleWindowToRect() {
    if (!mView)
        return;
    if (const auto zoomed = ViewGeometry::ScaleWindowToRect(mView->View(), fZoomDX, fZoomDY, fStartDragX, fStartDragY,
                                                            width(), height())) {
        mView->View() = *zoomed;
        ViewChanged();
    }
}

// Index 0 shows the reset view; other indexes change nothing.
void SoftProofCanvas::ScaleWindowToPreset(int64_t index) {
    if (index == 0)
        ResetWindow();
}

void SoftProofCanvas::MoveWindow(int64_t dx, int64_t dy, bool fast) {
    if (!mView)
        return;
    if (const auto moved = ViewGeometry::MoveWindow(mView->View(), dx, dy, fast, fScaleFactorX)) {
        mView->View() = *moved;
        ViewChanged();
    } else {
        mView->DoBeep();
    }
}

void SoftProofCanvas::ResetWindow() {
    if (!mView)
        return;
    mView->View().ResetWindow();
    ViewChanged();
}

void SoftProofCanvas::Press(int64_t x, int64_t y) {
    fStartDragX = x;
    fStartDragY = y;
    mPressed = true;
    if (!mView)
        return;
    // The enlarging magnifier does not zoom yet: Release decides from the size of the drag whether
    // it was a click or a rectangle.
    if (mView->IsMagnifierTool() && fDragKind == 99 && mView->IsMagnifyLarge()) {
        SetMagnifierDrag(true); // a zoom-rectangle drag begins
        return;
    }
    const ViewCrop& view = mView->View();
    // The view at the press is the fixed origin for Drag, which pans from it by the whole distance
    // each time.
    fSavedSX = view.fSX;
    fSavedSY = view.fSY;
    fSavedSW = view.fSW;
    fSavedSH = view.fSH;
    if (!fDraggingImage)
        return;
    if (mView->IsMagnifierTool()) {
        // Zoom on press; the gesture ends here.
        MagnifierZoomWindow();
        update();
        // Clearing mPressed makes the moves and the release that follow do nothing, so one press
        // zooms once.
        mPressed = false;
    } else if (mView->isHandTool()) {
        // The closed hand stays until a move with no button down sets the open one again through
        // SetDragOverall.
        if (cursor().shape() == Qt::OpenHandCursor)
            setCursor(Qt::ClosedHandCursor);
    } else {
        mPressed = false;
    }
}

void SoftProofCanvas::Drag(int64_t x, int64_t y) {
    // Start minus current point: a press at x 100 dragged to 130 gives dx -30.
    const int64_t dx = fStartDragX - x, dy = fStartDragY - y;
    if (fDraggingMagnifier) {
        // The pointer's extents are adjusted to the canvas's bounds and ratio before they are
        // kept, so the drawn rectangle and the later zoom use the same values.
        const auto extents = ViewGeometry::ConstrainShape(dx, dy, fStartDragX, fStartDragY, width(), height(), Ratio());
        fInvalidMagnifierDrag = extents.invalid;
        fZoomDX = extents.dx;
        fZoomDY = extents.dy;
    } else if (fDragKind == 0 && fDraggingImage && mView) {
        // Panning from the saved origin instead of the last position keeps rounding errors from
        // adding up over many small moves.
        mView->View() =
            ViewGeometry::PanByDrag(mView->View(), fSavedSX, fSavedSY, dx, dy, fScaleFactorX, devicePixelRatioF());
        SetDirty(true);
    }
    // update() only asks for a paint, so several quick moves can share one rebuild of the crop.
    update();
}

void SoftProofCanvas::Release() {
    mPressed = false;
    if (!fDraggingMagnifier)
        return;
    // Ended before zooming, because the zoom repaints at once and would otherwise still draw the
    // rectangle.
    SetMagnifierDrag(false);
    // A drag of 4 points or less on either side counts as a click: 3 x 50 zooms by steps, 5 x 5
    // zooms to the rectangle. A small drag marked invalid does nothing.
    if (std::llabs(fZoomDX) <= 4 || std::llabs(fZoomDY) <= 4) {
        if (!fInvalidMagnifierDrag)
            MagnifierZoomWindow();
    } else {
        ScaleWindowToRect();
    }
    update(); // the rectangle goes
}

void SoftProofCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Press(PointX(event), PointY(event));
}

void SoftProofCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        // A press that already ended its gesture has cleared mPressed, so moving on with the
        // button held neither pans nor arms a tool.
        if (mPressed)
            Drag(PointX(event), PointY(event));
    } else {
        // The pointer moving over the canvas arms navigation with the window's current tool.
        SetDragOverall();
        emit PointerMoved(static_cast<int>(PointX(event)), static_cast<int>(PointY(event)));
    }
}

void SoftProofCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && mPressed)
        Release();
}

void SoftProofCanvas::enterEvent(QEnterEvent*) { fMouseInMe = true; }

void SoftProofCanvas::leaveEvent(QEvent*) { fMouseInMe = false; }

bool SoftProofCanvas::AcceptsDrop(const QMimeData& data) {
    // One suitable entry is enough for the whole drop, and entries that are not local files are
    // passed over. dropEvent then hands over all of the data, so the receiver still meets the
    // unsuitable entries.
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        // A link that leads nowhere is taken too: the list says why it adds nothing.
        if (info.isDir() || KindOfFile(path) != ImageKind::None || (info.isSymLink() && !info.exists()))
            return true;
    }
    return false;
}

void SoftProofCanvas::dragEnterEvent(QDragEnterEvent* event) {
    if (mView && event->mimeData() && AcceptsDrop(*event->mimeData()))
        event->acceptProposedAction();
}

void SoftProofCanvas::dropEvent(QDropEvent* event) {
    // The data is tested again at the drop and not taken as accepted because dragEnterEvent agreed
    // to it.
    if (!mView || !event->mimeData() || !AcceptsDrop(*event->mimeData()))
        return;
    event->acceptProposedAction();
    mView->DoDragAndDrop(*event->mimeData());
}

} // namespace softproof
