/*
 * Builds a frameless modal window over the display holding the soft-proof window, then steers a
 * FullScreenCanvas by keyboard and mouse. The constructor works in a fixed order: place the
 * window, hook the canvas to its source, size it, then fit it to the picture and write the
 * caption. Afterwards the canvas owns the display mode, and this window toggles it, refreshes the
 * caption and hides itself to finish.
 */
#include "calibrator/softproof/canvas/FullScreenWindow.h"

#include "calibrator/softproof/canvas/FullScreenCanvas.h"
#include "calibrator/softproof/canvas/SoftProofView.h"
#include "common/dialogs/WindowPlacement.h"
#include "platform/display/DisplayServices.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QWindow>

namespace softproof {

namespace {

// The caption's place: 489 x 44, 14 points from the right and 4 from the bottom edge.
constexpr int kLabelWidth = 489, kLabelHeight = 44, kLabelRight = 14, kLabelBottom = 4;

bool IsModifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

} // namespace

// With screens at x = 0 and x = 1920, each 1920 wide, the point (2000, 100) gives index 1. An
// empty list also gives 0, so the caller must check the index before using it.
int64_t FullScreenWindow::ChooseScreen(const std::vector<QRect>& screens, std::optional<QPoint> topLeft) {
    if (screens.size() <= 1 || !topLeft)
        return 0;
    for (size_t i = 0; i < screens.size(); ++i) {
        const QRect& s = screens[i];
        if (s.y() <= topLeft->y() && topLeft->y() <= s.y() + s.height() && s.x() <= topLeft->x() &&
            topLeft->x() <= s.x() + s.width())
            return static_cast<int64_t>(i);
    }
    return 0;
}

FullScreenWindow::FullScreenWindow(SoftProofView& owner, SoftProofCanvas* previewCanvas, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), fSoftProofOwner(owner),
      fSoftProofCanvas(previewCanvas) {
    setModal(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    setPalette(colours);
    resize(600, 400);

    fFullScreenCanvas = new FullScreenCanvas(this);
    fFullScreenCanvas->setGeometry(0, -2, 32, 32);
    fFullScreenCanvas->SaveShape();
    fFullScreenCanvas->SetAspectRatio();
    fFullScreenCanvas->Hookinto(this);

    mLabel = new QLabel(this);
    mLabel->setAlignment(Qt::AlignCenter);
    mLabel->setWordWrap(false);
    QFont font = mLabel->font();
    font.setPointSize(16);
    mLabel->setFont(font);
    mLabel->setStyleSheet(QStringLiteral("color: #BCBCBC; background: transparent;"));
    mLabel->setTextInteractionFlags(Qt::NoTextInteraction);

    // The display that shows the soft-proof window. Placed through the shared full-screen rule: a display that is
    // a whole screen gets the full-screen state there, one that shares its screen with others (two panels on one
    // X screen) a frameless window at exactly its rectangle, so the other display stays uncovered.
    std::optional<QPoint> topLeft;
    if (QWidget* window = owner.ViewWindow())
        topLeft = window->geometry().topLeft();
    // 0 stands for no display, whether there is no view window or none was found at the point, and
    // leads to the fallback below.
    const uint32_t displayId = topLeft ? display::DisplayServices::DisplayAtPoint(*topLeft) : 0;
    if (displayId != 0) {
        Utils::PositionWindowOnThisDevice(this, displayId, Utils::ePlacement::FullScreen);
    } else {
        // No known display holds it: the window-system screen under it.
        std::vector<QRect> screens;
        const QList<QScreen*> all = QGuiApplication::screens();
        for (QScreen* screen : all)
            screens.push_back(screen->geometry());
        const int64_t index = ChooseScreen(screens, topLeft);
        if (index < static_cast<int64_t>(screens.size())) {
            setGeometry(screens[static_cast<size_t>(index)]);
            // The native handle is null until the window has been created, hence the test.
            if (QWindow* handle = windowHandle())
                handle->setScreen(all[static_cast<qsizetype>(index)]);
        }
        // Set after the geometry, so the full-screen state applies to the screen just chosen.
        setWindowState(Qt::WindowFullScreen);
    }

    // Must precede DisplayMode and ShowCaption: until the hook the mode is 0 and the label text is
    // empty.
    const LargePicture* picture = fFullScreenCanvas->HookIntoSoftProof(&owner);
    // A copy of the starting mode; later toggles change only the canvas's own value.
    fOperation = fFullScreenCanvas->DisplayMode();
    fFullScreenCanvas->resize(width(), height());
    // Saves the full window size as the shape that DoSetupInitialScaling restores before fitting.
    fFullScreenCanvas->SaveShape();
    if (picture)
        DoSetupInitialScaling(picture->Width(), picture->Height());
    ShowCaption();
    PlaceLabel();
    // The caption overlaps the canvas, so it has to be on top in the stacking order.
    mLabel->raise();
}

FullScreenWindow::~FullScreenWindow() = default;

// The canvas is hidden while its shape changes, so no intermediate size is shown. A 6000 x 4000
// picture gives a ratio of 1.5; a height of 0 gives 1.0 instead of a division by zero.
void FullScreenWindow::DoSetupInitialScaling(int64_t width, int64_t height) {
    fFullScreenCanvas->hide();
    fFullScreenCanvas->RestoreShape();
    fImageRatio = height > 0 ? static_cast<double>(width) / static_cast<double>(height) : 1.0;
    fFullScreenCanvas->BestFitToShape(fImageRatio);
    fFullScreenCanvas->show();
}

void FullScreenWindow::ShowCaption() {
    // The captions break their lines with a carriage return.
    mLabel->setText(fFullScreenCanvas->LabelForDisplay().replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// In a 1920 x 1080 window the label's corner lands at 1417, 1032.
void FullScreenWindow::PlaceLabel() {
    mLabel->setGeometry(width() - kLabelRight - kLabelWidth, height() - kLabelBottom - kLabelHeight, kLabelWidth,
                        kLabelHeight);
}

void FullScreenWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceLabel();
}

bool FullScreenWindow::event(QEvent* event) {
    // Tab is the caption's key here, not a move of the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    // The base class would use Tab to move the focus, so keyPressEvent would not see it.
    return QDialog::event(event);
}

void FullScreenWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // Pressing a modifier alone must not end the view, or Shift+Tab would close the window before
    // Tab arrived.
    if (IsModifierOnly(event->key()))
        return;
    // Without both pictures there is nothing to switch or label, so Space and Tab fall through and
    // close the window like other keys.
    if (fFullScreenCanvas->HasBothPictures()) {
        if (event->key() == Qt::Key_Space) {
            fFullScreenCanvas->ToggleDisplayMode();
            ShowCaption();
            update();
            fFullScreenCanvas->update();
            return;
        }
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
            mLabel->setHidden(!mLabel->isHidden());
            return;
        }
    }
    // Hiding a QDialog also ends its exec() loop, which returns control to the caller.
    hide();
}

void FullScreenWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    hide();
}

} // namespace softproof
