/*
 * Paints the owner page's current proof picture and turns clicks, drops and shape requests into
 * calls on that page. A paint asks the owner for a picture, brings it to device pixels and, when
 * the display profile's colour space is valid, copies it into a reused RGB buffer that is then
 * drawn; without a valid colour space, or when that fails, the picture is drawn directly. HookInto
 * has to come first, because without an owner painting, clicks and drops have no effect on a page.
 * Event_Open records the shape that RestoreShape returns to and the ratio that BestFitToShape
 * compares with.
 */
#include "calibrator/softproof/proof/ProofCanvas.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/softproof/canvas/WindowRefreshTimer.h"
#include "calibrator/softproof/engine/ImageKinds.h"
#include "calibrator/softproof/proof/ProofFullScreenView.h"
#include "calibrator/softproof/proof/WizardProofer.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/wizard/WizardServices.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTimer>

#include <cmath>
#include <cstring>

namespace softproof {

namespace {

// One query is shared by all canvases; while it is empty, the keyboard is asked.
ProofCanvas::ShiftQuery& ShiftHook() {
    static ProofCanvas::ShiftQuery query;
    return query;
}

bool ShiftDown() {
    if (ShiftHook())
        return ShiftHook()();
    // Asks the window system for the keys held right now, since a paint may come long after the
    // last key event.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void Beep() {
    if (WizardServices::Current().beep)
        WizardServices::Current().beep();
}

} // namespace

ProofCanvas::ProofCanvas(QWidget* parent) : HelpCanvas(parent) {
    fIsFullScreen = false;
    // Transparent, not double-buffered by the framework: every paint draws the whole canvas itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

ProofCanvas::~ProofCanvas() = default;

// Hands back the query that was set before, so that a caller can put it back afterwards.
ProofCanvas::ShiftQuery ProofCanvas::SetShiftQuery(ShiftQuery query) {
    ShiftQuery previous = std::move(ShiftHook());
    ShiftHook() = std::move(query);
    return previous;
}

// Clearing the Shift state makes the first paint with Shift held under the new owner start with
// the uncalibrated view.
void ProofCanvas::HookInto(WizardProofer* owner) {
    fOwner = owner;
    fShiftClick = false;
}

int64_t ProofCanvas::PixelWidth() const { return static_cast<int64_t>(width() * devicePixelRatioF()); }

int64_t ProofCanvas::PixelHeight() const { return static_cast<int64_t>(height() * devicePixelRatioF()); }

// ---- Opening and drawing.

void ProofCanvas::Event_Open() {
    if (!Utils::IsConsona() && Utils::AppFlavor() != App::ProgramMode::Small && !fIsFullScreen)
        EnableDragAndDrop(true);
    // The shape is saved before anything fits the canvas to an image, and the ratio is set with
    // it: at a ratio of 0, BestFitToShape would take its height branch for every image.
    SaveShape();
    SetAspectRatio();
}

void ProofCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Event_Paint(&painter);
}

// The picture is stretched to the canvas without regard to its own proportions; keeping them is
// the job of BestFitToShape, which shapes the canvas instead. The RGB888 result is the format
// FillBitmap copies from.
QImage ProofCanvas::ScreenResolution(const QImage& picture) {
    const int64_t wp = PixelWidth(), hp = PixelHeight();
    QImage scaled;
    if (wp > 0 && hp > 0)
        scaled =
            picture.scaled(static_cast<int>(wp), static_cast<int>(hp), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB888);
    if (scaled.isNull()) {
        // No modal box inside a paint: the alert follows once the paint has ended.
        QTimer::singleShot(0, [] {
            App::DoAlert(QStringLiteral("Unexpected error (VireoProof) creating a temp screen resolution picture!"),
                         false, false, true);
        });
    }
    return scaled;
}

// There are four ways through: the scaled picture in a normal window or in full screen without a
// cache, the cached full-screen picture, the cached picture with the overlay text, and the freshly
// scaled picture with the text. In each, a failed draw through the pixel buffer falls back to a
// plain drawImage.
void ProofCanvas::Event_Paint(QPainter* g) {
    if (!g || !fOwner)
        return;
    const int64_t w = width(), h = height();
    const bool calibrated = fOwner->mAfterCalibration;
    const QImage* picture = nullptr;
    if (ShiftDown()) {
        // The flag flips at every paint with Shift held: the first paint asks for the uncalibrated
        // picture, the next for the calibrated one, and so on. A paint without Shift resets it.
        fShiftClick = !fShiftClick;
        picture = fOwner->PictureToDrawMBS(!fShiftClick);
    } else {
        fShiftClick = false;
        picture = fOwner->PictureToDrawMBS(calibrated);
    }
    const QRectF whole(0, 0, static_cast<qreal>(w), static_cast<qreal>(h));
    if (!picture) {
        // The widget is declared opaque, so Qt clears nothing behind it and the whole area must be
        // filled even when there is no picture.
        g->fillRect(whole, QColor(0x7F, 0x7F, 0x7F));
        return;
    }
    const bool managed = fOwner->fDisplayProfileColorSpace.isValid();
    ProofFullScreenView* fullScreen = fIsFullScreen ? fOwner->fFullScreenWindow : nullptr;
    // While the overlay is updating, its text must be drawn on top, so the cached picture cannot
    // go out as it is.
    const bool overlay = fullScreen && fullScreen->IsUpdatingOverlay();
    const QImage* cached = fIsFullScreen ? fOwner->PictureToDrawFullscreenCachedMBS(calibrated) : nullptr;

    if (!fIsFullScreen || (!overlay && !cached)) {
        const QImage temporary = ScreenResolution(*picture);
        if (temporary.isNull())
            return;
        if (!managed || !DrawToScaleUsingBitmapContext(&temporary, g, w, h))
            g->drawImage(whole, temporary);
        return;
    }
    if (!overlay) {
        // The cached picture is in device pixels while the target is in points, hence the explicit
        // source rectangle of the canvas's pixel size in the fallback.
        if (!managed || !DrawToScaleUsingBitmapContext(cached, g, w, h))
            g->drawImage(whole, *cached,
                         QRectF(0, 0, static_cast<qreal>(PixelWidth()), static_cast<qreal>(PixelHeight())));
        return;
    }
    if (cached) {
        // The overlay goes into a copy, so the cached picture itself stays clean. Colour-managed, the pixel buffer
        // is that copy: the text is drawn into it after the cached picture was copied there.
        if (managed) {
            QImage bitmap = FillBitmap(cached->convertToFormat(QImage::Format_RGB888));
            if (!bitmap.isNull()) {
                fOwner->DrawFullscreenOverlayText(bitmap);
                g->drawImage(whole, bitmap);
                return;
            }
        }
        // Reached without a valid colour space or when the buffer could not be filled. The text
        // goes into a deep copy, or it would stay in the cache and the next frame's text would
        // land on top of it.
        QImage copy = cached->copy();
        fOwner->DrawFullscreenOverlayText(copy);
        if (!managed || !DrawUnscaledUsingBitmapContextv2(&copy, g))
            g->drawImage(whole, copy);
        return;
    }
    const QImage temporary = ScreenResolution(*picture);
    if (temporary.isNull())
        return;
    QImage copy = temporary.copy();
    fOwner->DrawFullscreenOverlayTextUncached(copy);
    const QImage second = copy.convertToFormat(QImage::Format_RGB888);
    if (!managed || !DrawToScaleUsingBitmapContext(&second, g, w, h))
        g->drawImage(whole, copy);
}

// The picture must be RGB888, as three bytes per pixel are copied. The returned image does not own
// its pixels: it lies over fBitmapMB, so the next call overwrites or releases what it shows, and
// it must be drawn before that. Callers make sure that fOwner is set.
QImage ProofCanvas::FillBitmap(const QImage& picture) {
    const int64_t wp = picture.width(), hp = picture.height();
    if (fBitmapMB.empty() || fBitmapMBWidth != wp || fBitmapMBHeight != hp) {
        // The old buffer is released before the new one is allocated, so that two full-size
        // buffers do not exist at once. While the size stays the same, the buffer is used again.
        fBitmapMB.clear();
        fBitmapMB.shrink_to_fit();
        fBitmapMB.resize(static_cast<size_t>(wp * 3 * hp));
        fBitmapMBWidth = wp;
        fBitmapMBHeight = hp;
        ++mBufferBuilds;
    }
    if (fBitmapMB.empty())
        return {};
    const size_t rowBytes = static_cast<size_t>(wp * 3);
    // Rows are copied one by one because QImage pads its rows to four bytes and the buffer does
    // not: a row 5 pixels wide takes 16 bytes in the picture and 15 here.
    for (int64_t y = 0; y < hp; ++y)
        std::memcpy(fBitmapMB.data() + static_cast<size_t>(y) * rowBytes, picture.constScanLine(static_cast<int>(y)),
                    rowBytes);
    // The buffer as an RGB bitmap described by the display profile's colour space. Painting does not convert
    // between colour spaces, so the device values reach the display as they are.
    QImage bitmap(fBitmapMB.data(), static_cast<int>(wp), static_cast<int>(hp), static_cast<qsizetype>(rowBytes),
                  QImage::Format_RGB888);
    bitmap.setColorSpace(fOwner->fDisplayProfileColorSpace);
    return bitmap;
}

bool ProofCanvas::DrawBitmap(const QImage& picture, QPainter* context, const QRectF& target) {
    const QImage bitmap = FillBitmap(picture);
    if (bitmap.isNull())
        return false;
    context->drawImage(target, bitmap);
    return true;
}

// The width and height are the target in points, while the pixels are prepared at device size. A
// 500 x 300 canvas at scale factor 2 gets a 1000 x 600 bitmap drawn into a 500 x 300 rectangle,
// one bitmap pixel per device pixel. False means nothing was drawn and the caller has to draw by
// itself.
bool ProofCanvas::DrawToScaleUsingBitmapContext(const QImage* source, QPainter* context, int64_t width,
                                                int64_t height) {
    const int64_t wp = PixelWidth(), hp = PixelHeight();
    if (!source || source->isNull() || !context || !fOwner || wp <= 0 || hp <= 0)
        return false;
    // A picture that already has the pixel size skips the scaling, which would cost time.
    QImage scaled =
        source->width() == wp && source->height() == hp
            ? source->convertToFormat(QImage::Format_RGB888)
            : source
                  ->scaled(static_cast<int>(wp), static_cast<int>(hp), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB888);
    if (scaled.isNull())
        return false;
    return DrawBitmap(scaled, context, QRectF(0, 0, static_cast<qreal>(width), static_cast<qreal>(height)));
}

// The picture keeps its own pixel size in the buffer; the painter fits it to the canvas when
// drawing.
bool ProofCanvas::DrawUnscaledUsingBitmapContextv2(const QImage* source, QPainter* context) {
    if (!source || source->isNull() || !context || !fOwner)
        return false;
    const QImage rgb = source->convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return false;
    return DrawBitmap(rgb, context, QRectF(0, 0, width(), height()));
}

// ---- Mouse.

bool ProofCanvas::Event_MouseDown(int64_t x, int64_t y) {
    if (Utils::IsConsona() || fIsFullScreen || !fOwner || fOwner->IsCustomImage())
        return false;
    const double w = width(), h = height();
    // Quadrants count 1 and 2 along the top, 3 and 4 along the bottom. On an 800 x 600 canvas a
    // click at (500, 400) starts as 2 for the right half and becomes 4 for the lower half. The
    // exact middle counts as right and as top.
    int64_t quadrant = (x >= 0 && static_cast<double>(x) < w / 2) ? 1 : 2;
    if (static_cast<double>(y) > h / 2)
        quadrant += 2;
    std::shared_ptr<Lutrix> display;
    // The page's display list: the display under the window is the one clicked on.
    if (const std::shared_ptr<LutrixTracker>& list = fOwner->DisplayList()) {
        for (std::shared_ptr<Lutrix> d = list->GetFirstGammaObject(); d; d = list->GetNextGammaObject(d)) {
            if (Utils::WindowIsOnThisDevice(window(), d->GetMonitorHandle())) {
                display = d;
                break;
            }
        }
    }
    // Without a list, or when no listed display holds the window, the page's own display is used.
    if (!display)
        display = fOwner->Display();
    fOwner->DoMouseClickInQuadrant(display, quadrant);
    update();
    return false;
}

void ProofCanvas::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // Rounding down keeps a position just outside the canvas outside: -0.5 becomes -1, where a
    // plain cast would give 0.
    Event_MouseDown(static_cast<int64_t>(std::floor(at.x())), static_cast<int64_t>(std::floor(at.y())));
    event->accept();
}

QCursor ProofCanvas::MagnifyCursor() {
    // A lens with a plus: the zoom-in magnifier, drawn here since the window system offers none.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The wide white strokes go first and the narrower black ones on top, which leaves a white rim
    // that keeps the lens visible on dark and light pictures.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(Qt::black), 2.0}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(3, 3, 16, 16));
        p.drawLine(QPointF(17, 17), QPointF(27, 27));
        p.drawLine(QPointF(7, 11), QPointF(15, 11));
        p.drawLine(QPointF(11, 7), QPointF(11, 15));
    }
    // The painter has to finish before the pixmap is handed to the cursor.
    p.end();
    // The hot spot is the centre of the lens, whose circle runs from 3 to 19 in both directions.
    return QCursor(pixmap, 11, 11);
}

void ProofCanvas::SetCursor() { setCursor(MagnifyCursor()); }

void ProofCanvas::Event_MouseEnter() {
    HelpCanvas::Event_MouseEnter();
    // The magnifier appears only over a standard image outside full screen, where a click can
    // choose a quadrant.
    if (!Utils::IsConsona() && fOwner && fOwner->IsStandardImage() && !fIsFullScreen)
        SetCursor();
}

void ProofCanvas::Event_MouseExit() {
    if (!Utils::IsConsona() && fOwner && fOwner->IsStandardImage() && !fIsFullScreen)
        setCursor(Qt::ArrowCursor);
}

void ProofCanvas::leaveEvent(QEvent* event) {
    HelpCanvas::leaveEvent(event);
    Event_MouseExit();
}

// ---- Drops.

void ProofCanvas::EnableDragAndDrop(bool enable) {
    // Registration happens once and is not undone. After a later disable, drags of readable files
    // are still accepted, but the drop itself ends in a beep because fAcceptingDrops is false.
    if (enable) {
        mRegistered = true;
        setAcceptDrops(true);
    }
    fAcceptingDrops = enable;
}

bool ProofCanvas::IsDropFile(const QString& path) const {
    // A drop takes a file of any format the program reads.
    return mRegistered && softproof::KindOfFile(path) != softproof::ImageKind::None;
}

void ProofCanvas::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Exactly one local file of a readable format is taken; several files at once are refused.
    if (urls.size() == 1 && urls.front().isLocalFile() && IsDropFile(urls.front().toLocalFile()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ProofCanvas::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void ProofCanvas::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // An item that is not a local file becomes an empty name, which Event_DropObject answers with
    // a beep.
    const QString file = !urls.isEmpty() && urls.front().isLocalFile() ? urls.front().toLocalFile() : QString();
    event->acceptProposedAction();
    Event_DropObject(file, static_cast<int64_t>(event->dropAction()));
}

void ProofCanvas::Event_DropObject(const QString& file, int64_t) {
    if (file.isEmpty() || !fAcceptingDrops || !fOwner) {
        Beep();
        return;
    }
    fOwner->DoOpenImage(QFileInfo(file));
    // The timer is made at the first drop and started again at later ones.
    if (!fDragAndDropRefreshTimer)
        fDragAndDropRefreshTimer = new WindowRefreshTimer(fOwner, 400);
    fDragAndDropRefreshTimer->StartSingle();
    // The canvas asks for a repaint itself only when the page reports that its popup was not
    // switched to the custom image.
    if (!fOwner->SelectCustomImageInPopup())
        update();
}

// ---- Shape.

void ProofCanvas::SaveShape() {
    fOrigWidth = width();
    fOrigHeight = height();
    fOrigTop = y();
    fOrigLeft = x();
}

// The ratio has to follow the geometry, since BestFitToShape relies on it to match the current
// size.
void ProofCanvas::RestoreShape() {
    setGeometry(static_cast<int>(fOrigLeft), static_cast<int>(fOrigTop), static_cast<int>(fOrigWidth),
                static_cast<int>(fOrigHeight));
    SetAspectRatio();
}

void ProofCanvas::SetAspectRatio() {
    fRatio = height() > 0 ? static_cast<double>(width()) / static_cast<double>(height()) : 0.0;
}

// Fits the largest shape of the given ratio into the current one and centres it. An 800 x 600
// canvas at (0, 0) becomes 600 x 600 at (100, 0) for ratio 1, and 800 x 400 at (0, 100) for ratio
// 2. Each fit starts from the current shape, so repeated fits can only keep or shrink it;
// RestoreShape brings back the full space.
void ProofCanvas::BestFitToShape(double ratio) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // ratios.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return;
    const int64_t oldLeft = x(), oldTop = y(), oldWidth = width(), oldHeight = height();
    if (ratio <= fRatio) {
        const auto newWidth = static_cast<int64_t>(static_cast<double>(oldHeight) * ratio);
        setGeometry(static_cast<int>(oldLeft + (oldWidth - newWidth) / 2), static_cast<int>(oldTop),
                    static_cast<int>(newWidth), static_cast<int>(oldHeight));
    } else {
        const auto newHeight = static_cast<int64_t>(static_cast<double>(oldWidth) / ratio);
        setGeometry(static_cast<int>(oldLeft), static_cast<int>(oldTop + (oldHeight - newHeight) / 2),
                    static_cast<int>(oldWidth), static_cast<int>(newHeight));
    }
    SetAspectRatio();
}

} // namespace softproof
