/*
 * Builds the shared parts of the dark test windows and prompts, and holds the state they have in
 * common: the measured display and three replaceable hooks. A prompt is framed by MakeDarkFrame,
 * filled by the Add functions and run by RunModal, which either blocks in its own event loop or
 * hands the shown prompt to the modal hook. SetMeasuredDisplay has to come before MakeDarkFrame,
 * which places the window on that display. When a patch is reported through NotifyShown, the hook
 * made by SensorHook passes its position and colour on to the sensor side.
 */
#include "analyzer/windows/testwindows/TestWindows.h"

#include "analyzer/app/App.h"
#include "analyzer/app/globals.h"
#include "analyzer/measurements/Measurements.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"
#include "common/dialogs/WindowPlacement.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/SensorPlacement.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

namespace TestWindows {

namespace {

// Zero means that no display has been set; SensorHook then falls back to the main display.
uint32_t gMeasuredDisplay = 0;
ModalHook gModalHook;
ShownHook gShownHook;
CancelHook gCancelHook;

} // namespace

QString WindowTitle() { return globals::GetApplicationName() + u' ' + globals::GetApplicationVersion(); }

QImage SensorIcon() {
    QImage icon = App::GetVireoIcon();
    // The program's own icon is fitted into 64 x 64 with its proportions kept, so a 128 x 64 icon
    // becomes 64 x 32.
    if (!icon.isNull())
        return icon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The sensor seen from above: a dark puck with its light aperture.
    icon = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before painting; the corners
    // outside the puck stay transparent.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 3));
    painter.setBrush(QColor(0x1A, 0x1A, 0x1A));
    painter.drawEllipse(QRectF(4, 4, 56, 56));
    painter.setBrush(QColor(0xD8, 0xD8, 0xD8));
    painter.drawEllipse(QRectF(24, 24, 16, 16));
    return icon;
}

QImage SensorOutline() {
    QImage outline(300, 300, QImage::Format_ARGB32_Premultiplied);
    outline.fill(Qt::transparent);
    QPainter painter(&outline);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(QRectF(12, 12, 276, 276));
    // The two 40-pixel strokes cross at (150, 150), the centre of both the image and the ring.
    painter.drawLine(QPointF(130, 150), QPointF(170, 150));
    painter.drawLine(QPointF(150, 130), QPointF(150, 170));
    return outline;
}

void MakeDarkFrame(QWidget& window, QSize size, int64_t placement) {
    window.setFixedSize(size);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kBackColor));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setWindowTitle(WindowTitle());
    auto* canvas = new QLabel(&window);
    canvas->setObjectName(QStringLiteral("AlertCanvas"));
    canvas->setGeometry(30, 26, 64, 64);
    canvas->setPixmap(QPixmap::fromImage(SensorIcon()));
    // Placed last, once the window has its fixed size.
    Utils::PositionWindowOnThisDevice(&window, gMeasuredDisplay, placement);
}

QLabel* AddMessage(QWidget& window, const QString& name, const QString& text, const QRect& place, int fontPoints) {
    auto* label = new QLabel(text, &window);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(kTextColor));
    label->setPalette(palette);
    // Zero or less keeps the label's inherited font; Qt accepts only point sizes above zero.
    if (fontPoints > 0) {
        QFont font = label->font();
        font.setPointSize(fontPoints);
        label->setFont(font);
    }
    return label;
}

QPushButton* AddButton(QWidget& window, const QString& name, const QString& caption, const QRect& place,
                       bool isDefault) {
    auto* button = new QPushButton(caption, &window);
    button->setObjectName(name);
    button->setGeometry(place);
    // Without this, a button in a dialog becomes the default while it has the focus, and Return
    // would press it instead of the chosen default.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    return button;
}

// Makes the window a transient child of the visible full-screen window, the target before the
// patch, so that the window system stacks it above. With neither visible, a parent left from an
// earlier showing is cleared.
void KeepAboveFullScreen(QWidget& window) {
    QWidget* cover = nullptr;
    if (wndTarget::Exists() && wndTarget::Instance().isVisible())
        cover = &wndTarget::Instance();
    else if (wndPatch::Exists() && wndPatch::Instance().isVisible())
        cover = &wndPatch::Instance();
    // windowHandle() is null until the native window exists, and winId() forces its creation; the
    // cover needs the same below.
    window.winId(); // the native windows exist from here on
    QWindow* parent = nullptr;
    if (cover) {
        cover->winId();
        parent = cover->windowHandle();
    }
    if (window.windowHandle()->transientParent() != parent)
        window.windowHandle()->setTransientParent(parent);
}

Prompt::Prompt(Qt::WindowFlags flags) : QDialog(nullptr, flags) {}

void Prompt::showEvent(QShowEvent* event) {
    // The show event comes before the window is mapped.
    KeepAboveFullScreen(*this);
    QDialog::showEvent(event);
}

// A plain Escape is swallowed, since QDialog would reject the prompt on it; other keys keep their
// usual effect.
void Prompt::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SetMeasuredDisplay(uint32_t displayId) { gMeasuredDisplay = displayId; }

uint32_t MeasuredDisplay() { return gMeasuredDisplay; }

void SetModalHook(ModalHook hook) { gModalHook = std::move(hook); }

int RunModal(QDialog& prompt) {
    if (!gModalHook)
        return prompt.exec();
    // A prompt the hook leaves unanswered thus counts as rejected.
    prompt.setResult(QDialog::Rejected);
    prompt.show();
    const ModalHook hook = gModalHook; // the hook may replace itself
    hook(prompt);
    if (prompt.isVisible())
        prompt.close(); // a prompt that refuses its frame's close is still put away
    prompt.hide();
    return prompt.result();
}

bool Press(QWidget& window, const QString& buttonName) {
    auto* button = window.findChild<QAbstractButton*>(buttonName);
    // isVisibleTo asks whether the button would show along with its window, so a button can be
    // pressed while the window itself is hidden, but not when hidden or disabled on its own.
    if (!button || !button->isVisibleTo(&window) || !button->isEnabled())
        return false;
    button->click();
    return true;
}

std::pair<QPushButton*, QPushButton*> AddCancelMeasureRow(QDialog& prompt, QBoxLayout& column) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new QPushButton(Ravel_Strings1::kCancel(), &prompt);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setAutoDefault(false);
    auto* measure = new QPushButton(Ravel_Strings1::kMeasure(), &prompt);
    measure->setObjectName(QStringLiteral("Measure"));
    measure->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(measure);
    // The column takes ownership of the row, while the buttons belong to the prompt.
    column.addLayout(row);
    return {cancel, measure};
}

void SetShownHook(ShownHook hook) { gShownHook = std::move(hook); }

void SetCancelHook(CancelHook hook) { gCancelHook = std::move(hook); }

void CancelRun() {
    // A cancellable progress window takes the cancel itself, and the hook is then not called.
    if (wndProgress::Exists() && wndProgress::Instance().Cancellable()) {
        wndProgress::Instance().Cancel();
        return;
    }
    // Copied: the run's end may replace the hook.
    if (const CancelHook hook = gCancelHook)
        hook();
}

void NotifyShown(const wndPatch& patch) {
    if (gShownHook)
        gShownHook(patch);
}

ShownHook SensorHook(Measurements& sensor) {
    // The sensor is captured by reference and must outlive the hook.
    return [&sensor](const wndPatch& patch) {
        // Read at each call, so a display set after the hook was made still counts.
        uint32_t display = gMeasuredDisplay ? gMeasuredDisplay : display::DisplayServices::MainDisplay();
        // Positions are fractions of the display: a uniformity patch puts the sensor at its cell's
        // centre, anything else, the checkerboard included, at the middle (0.5, 0.5).
        if (patch.uniformity && !patch.checkboard && patch.patchline > 0) {
            const QPointF centre = patch.RelativeCellCentre(patch.patchnumber);
            simulation::SensorPlacement::Set(display, centre.x(), centre.y());
        } else {
            simulation::SensorPlacement::Set(display, 0.5, 0.5);
        }
        sensor.SetPatch(patch.ShownColour());
    };
}

} // namespace TestWindows
