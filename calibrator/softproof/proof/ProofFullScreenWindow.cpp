/*
 * Shows a page's proof picture over one whole display in a modal dialog that exists only while Run
 * executes. The constructor places the window, turns the interactive help off, fits the canvas and
 * scales both views to it; Run then creates the overlay timer, blocks in exec() and closes the
 * window. Input either switches the view or goes to EndView, whose hide() lets exec() return. The
 * overlay state lives in the page's fields, which the window writes on behalf of its timer, so the
 * page has to outlive the run.
 */
#include "calibrator/softproof/proof/ProofFullScreenWindow.h"

#include "calibrator/core/Utils.h"
#include "calibrator/help/InteractiveHelp.h"
#include "calibrator/softproof/proof/ProofCanvas.h"
#include "calibrator/softproof/proof/ProofFrameLine.h"
#include "calibrator/softproof/proof/WizardProofer.h"
#include "calibrator/state/App.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/dialogs/WindowPlacement.h"
#include "plugins/lutrix/Lutrix.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <cmath>

namespace softproof {

namespace {

// A key that only modifies others (Shift, Control, ...) sends no key of its own and does not end the view.
bool IsModifierKey(int key) {
    // Qt numbers Shift, Control, Meta, Alt, Caps Lock, Num Lock and Scroll Lock consecutively, so
    // one range covers them; the Super, Hyper and AltGr keys lie outside it and are tested singly.
    return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_Super_L || key == Qt::Key_Super_R ||
           key == Qt::Key_AltGr || key == Qt::Key_Hyper_L || key == Qt::Key_Hyper_R;
}

void Beep() {
    if (WizardServices::Current().beep)
        WizardServices::Current().beep();
    else
        App::DoBeep();
}

} // namespace

ProofFullScreenWindow::ProofFullScreenWindow(WizardProofer* page, std::shared_ptr<Lutrix> display,
                                             ProofCanvas* pageCanvas, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), fGamma(std::move(display)),
      fMainProofCanvas(pageCanvas), fOwner(page) {
    // The form: 600 x 400, the canvas over all of it and the four frame lines after it, all hidden.
    setModal(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    // The colour constants carry no alpha byte. QColor::fromRgb ignores alpha and yields an opaque
    // colour, where fromRgba would make the background fully transparent.
    colours.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    setPalette(colours);
    setMinimumSize(64, 64);
    resize(600, 400);
    mCanvas = new ProofCanvas(this);
    mCanvas->setObjectName(QStringLiteral("FullScreenCanvas"));
    mCanvas->setGeometry(0, 0, 600, 400);
    // The canvas takes no keyboard focus, so key presses arrive at the window's keyPressEvent.
    mCanvas->setFocusPolicy(Qt::NoFocus);
    mCanvas->installEventFilter(this);
    static const char* const kNames[] = {"LineT", "LineB", "LineL", "LineR"};
    for (size_t i = 0; i < mLines.size(); ++i) {
        mLines[i] = new ProofFrameLine(this);
        mLines[i]->setObjectName(QLatin1String(kNames[i]));
        mLines[i]->hide();
    }
    Event_Open();
    fFullScreenCanvas = mCanvas;
    // The view's window stays above every other window (and so above any menu bar) while it is up.
}

ProofFullScreenWindow::~ProofFullScreenWindow() {
    // closeEvent may have run the closing work already; fClosed keeps it from running twice and
    // enabling the help a second time.
    if (!fClosed)
        Event_Close();
}

void ProofFullScreenWindow::Event_Open() {
    // The state is read before Disable() so that Event_Close can put it back. This comes ahead of
    // the early return below, as Event_Close runs for a window that was never set up too.
    fInteractiveHelpWasEnabled = InteractiveHelp::IsEnabled();
    InteractiveHelp::Disable();
    if (!fGamma || !fMainProofCanvas) {
        hide();
        return;
    }
    setWindowTitle(Utils::GetApplicationName(false));
    // The placement has to come first: the canvas takes its size from the window on the next line,
    // and SaveShape records that size as the one DoSetupInitialScaling returns to.
    Utils::PositionWindowOnThisDevice(this, fGamma->GetMonitorHandle(), Utils::ePlacement::FullScreen);
    mCanvas->setGeometry(0, 0, width(), height());
    mCanvas->fIsFullScreen = true;
    mCanvas->SaveShape();
    mCanvas->fOwner = fMainProofCanvas->fOwner;
    WizardProofer* page = Page();
    const QImage* picture = page ? page->PictureToDrawMBS(true) : nullptr;
    for (ProofFrameLine* line : mLines)
        line->SetBorder(kFrameThickness, QColor::fromRgb(kFrameColour));
    mCanvas->EnableDragAndDrop(false);
    if (picture && !picture->isNull())
        DoSetupInitialScaling(picture->width(), picture->height());
}

// Goes through a QPointer, so the result becomes null once the page's canvas is destroyed. Callers
// test it each time instead of keeping it.
WizardProofer* ProofFullScreenWindow::Page() const {
    return fMainProofCanvas ? fMainProofCanvas->fOwner.data() : nullptr;
}

double ProofFullScreenWindow::ScaleFactor() const {
    // A native window handle exists only once the window has been created; until then the widget's
    // own ratio is used.
    if (const QWindow* handle = windowHandle())
        return handle->devicePixelRatio();
    return devicePixelRatioF();
}

// Starts from the full saved shape each time, so repeated calls do not shrink the canvas further.
// The canvas is hidden while its geometry changes. A 3000 x 2000 picture gives a ratio of 1.5.
void ProofFullScreenWindow::DoSetupInitialScaling(int64_t width, int64_t height) {
    HideCustomFrame();
    mCanvas->hide();
    mCanvas->RestoreShape();
    // A picture without size has no proportions to fit: the canvas keeps the whole window.
    fImageRatio = width > 0 && height > 0 ? static_cast<double>(width) / static_cast<double>(height) : 0;
    if (fImageRatio > 0)
        mCanvas->BestFitToShape(fImageRatio);
    if (IsCustomImage())
        RevealCustomFrame();
    // Comes after the frame, which takes 8 units off the canvas's width and height; scaled
    // earlier, the cached pictures would not match the canvas's pixels.
    DoSetupPictureCache();
    mCanvas->show();
}

void ProofFullScreenWindow::DoSetupPictureCache() {
    const double scale = ScaleFactor();
    const auto w = static_cast<int64_t>(std::trunc(mCanvas->width() * scale));
    const auto h = static_cast<int64_t>(std::trunc(mCanvas->height() * scale));
    WizardProofer* page = Page();
    if (!page || w <= 0 || h <= 0)
        return;
    // Each view is replaced only by a picture that was really made; a missing source or a failed
    // scaling leaves the entry untouched.
    auto cache = [&](bool calibrated, QImage& into) {
        const QImage* source = page->PictureToDrawMBS(calibrated);
        if (!source || source->isNull())
            return;
        // The canvas already has the picture's proportions, so the aspect ratio is ignored to hit
        // exactly w x h and give both views the same size.
        QImage scaled =
            source->scaled(static_cast<int>(w), static_cast<int>(h), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB888);
        if (!scaled.isNull())
            into = std::move(scaled);
    };
    cache(true, fCachedCalibratedPictureMBS);
    cache(false, fCachedUncalibratedPictureMBS);
}

// Draws the frame inside the canvas's present rectangle and then moves the canvas in by 4 units a
// side, the frame's thickness. A canvas at (100, 50) of 800 x 600 gets its top line from (102, 52)
// to (898, 52) and ends at (104, 54) with 792 x 592. Each call shrinks the canvas again, so the
// saved shape must be restored before the next one.
void ProofFullScreenWindow::RevealCustomFrame() {
    const int l = mCanvas->x(), t = mCanvas->y(), w = mCanvas->width(), h = mCanvas->height();
    mLines[0]->SetPoints(l + 2, t + 2, l + w - 2, t + 2);         // LineT
    mLines[1]->SetPoints(l + 2, t + h - 2, l + w - 2, t + h - 2); // LineB
    mLines[2]->SetPoints(l + 2, t + 2, l + 2, t + h - 2);         // LineL
    mLines[3]->SetPoints(l + w - 2, t + 2, l + w - 2, t + h - 2); // LineR
    mCanvas->setGeometry(l + 4, t + 4, w - 8, h - 8);
    for (ProofFrameLine* line : mLines) {
        line->show();
        line->raise();
    }
}

void ProofFullScreenWindow::HideCustomFrame() {
    for (ProofFrameLine* line : mLines)
        line->hide();
}

bool ProofFullScreenWindow::IsCustomImage() const {
    const WizardProofer* page = Page();
    return page && page->IsCustomImage();
}

// The pointer refers to a member of this window. Event_Close empties both pictures, so it is not
// to be kept beyond the view.
const QImage* ProofFullScreenWindow::CachedPicture(bool calibrated) const {
    const QImage& picture = calibrated ? fCachedCalibratedPictureMBS : fCachedUncalibratedPictureMBS;
    return picture.isNull() ? nullptr : &picture;
}

void ProofFullScreenWindow::DoPresent() { fOverlayTimer = std::make_unique<WindowRefreshTimer>(this); }

void ProofFullScreenWindow::DoFinish() { fOverlayTimer.reset(); }

// The text follows the page's mAfterCalibration at the time of the call, so a switch of the view
// has to come first. Does nothing outside DoPresent and DoFinish, when there is no timer.
void ProofFullScreenWindow::ShowCalibratedOverlay(bool shortText) {
    WizardProofer* page = Page();
    if (!page || !fOverlayTimer)
        return;
    QString text;
    if (page->mAfterCalibration)
        text = shortText ? Tolva3_10_Strings::IDS_Calibrated() : Tolva3_10_Strings::IDS_Looking_At_Calibrated_View();
    else
        text =
            shortText ? Tolva3_10_Strings::IDS_Uncalibrated() : Tolva3_10_Strings::IDS_Looking_At_UnCalibrated_View();
    fIsUpdatingOverlay = true;
    const int64_t slices = WindowRefreshTimer::SlicesFor(ScaleFactor());
    if (shortText)
        fOverlayTimer->StartOverlaySequence(text, false, WindowRefreshTimer::kShortSeconds, slices);
    else
        fOverlayTimer->StartOverlaySequence(text, true, WindowRefreshTimer::kLongSeconds, slices);
}

void ProofFullScreenWindow::keyPressEvent(QKeyEvent* event) {
    // The event is accepted and never passed to QDialog, so Escape and Enter get no dialog
    // handling of their own and end the view like other keys.
    event->accept();
    if (IsModifierKey(event->key()))
        return;
    if (event->key() == Qt::Key_Space || event->text().startsWith(QLatin1Char(' '))) {
        WizardProofer* page = Page();
        if (!page) {
            Beep();
            return;
        }
        // Switch first, then announce: the overlay reads the state that the switch has just
        // changed.
        page->DoSwitchButton();
        ShowCalibratedOverlay(true);
        return;
    }
    EndView();
}

void ProofFullScreenWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    EndView();
}

bool ProofFullScreenWindow::eventFilter(QObject* watched, QEvent* event) {
    // The full-screen canvas declines presses: a press anywhere on the display ends the view.
    if (watched == mCanvas && event->type() == QEvent::MouseButtonPress) {
        EndView();
        // Consumes the press, so the canvas does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Stops the overlay before hiding. For a modal dialog hide() ends exec(), and Run carries on from
// there; the window is not closed at this point.
void ProofFullScreenWindow::EndView() {
    if (fOverlayTimer)
        fOverlayTimer->KillAnimation();
    hide();
}

void ProofFullScreenWindow::closeEvent(QCloseEvent* event) {
    if (!fClosed)
        Event_Close();
    QDialog::closeEvent(event);
}

void ProofFullScreenWindow::Event_Close() {
    fClosed = true;
    fCachedCalibratedPictureMBS = QImage();
    fCachedUncalibratedPictureMBS = QImage();
    // Help that was already off before the view opened stays off.
    if (fInteractiveHelpWasEnabled)
        InteractiveHelp::Enable();
}

void ProofFullScreenWindow::SetOnTop(bool onTop) {
    // On the native window: the window system changes its stacking in place, without hiding and showing it.
    if (QWindow* handle = windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
    if (onTop)
        raise();
}

// update() only schedules a repaint, so several requests before the next paint may be merged into
// one.
void ProofFullScreenWindow::RefreshOverlayCanvas() {
    if (fFullScreenCanvas)
        fFullScreenCanvas->update();
}

// Stores the text and transparency in the page, then has the page measure the text twice: on the
// cached picture, which has the canvas's device size, and on the page's own picture, which has its
// original size. The page keeps separate offsets and text sizes for the two. The calibrated
// picture stands for both views.
void ProofFullScreenWindow::PlaceOverlay(const QString& text, double transparency, bool fit) {
    WizardProofer* page = Page();
    if (!page)
        return;
    page->fFullScreenOverlayText = text;
    page->fFullScreenOverlayTransp = transparency;
    const QImage* current = page->PictureToDrawMBS(true);
    // Without a cached picture the page's own one is measured in its place.
    const QImage* first = CachedPicture(true) ? CachedPicture(true) : current;
    if (!first)
        return;
    // Shallow copies: the measures draw nothing into them.
    QImage copy = *first;
    if (fit)
        page->SetFullscreenOverlayParms(copy);
    else
        page->CenterFullscreenOverlayParms(copy);
    if (current) {
        QImage currentCopy = *current;
        if (fit)
            page->SetFullscreenOverlayParmsUncached(currentCopy);
        else
            page->CenterFullscreenOverlayParmsUncached(currentCopy);
    }
}

// Changes the transparency alone; the text's position and size from PlaceOverlay stay valid, so a
// fading step needs no new measuring.
void ProofFullScreenWindow::SetOverlayTransparency(double transparency) {
    if (WizardProofer* page = Page())
        page->fFullScreenOverlayTransp = transparency;
}

bool ProofFullScreenWindow::Run(WizardProofer& page) {
    // Without a calibrated picture of some size the view has nothing to scale to: nothing opens.
    const QImage* picture = page.PictureToDrawMBS(true);
    if (!picture || picture->isNull() || !page.mGamma || !page.fCanvas)
        return false;
    ProofFullScreenWindow window(&page, page.mGamma, page.fCanvas, page.window());
    // The page now points at a local object, so the pointer must be reset before this function
    // returns, or the page would use a destroyed window.
    page.fFullScreenWindow = &window;
    window.DoPresent();
    // Blocks until the window is hidden, usually by EndView. The timer has to exist by now, since
    // a Space press during the run starts an overlay on it.
    window.exec();
    window.DoFinish();
    window.close();
    page.fFullScreenWindow = nullptr;
    return true;
}

// Until this has run, the page's Full Screen command finds no runner and only beeps.
void ProofFullScreenWindow::Register() { WizardProofer::SetFullScreenRunner(&ProofFullScreenWindow::Run); }

} // namespace softproof
