#include "calibrator/core/UtilsWindowPlacement.h"

#include "calibrator/core/DeviceSupport.h"
#include "platform/framework/RuntimeException.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

namespace Utils {

namespace {

// Content-area geometry of a window, read and set one edge at a time (a move keeps the size).
int64_t Left(const QWidget* w) { return w->geometry().x(); }
int64_t Top(const QWidget* w) { return w->geometry().y(); }
int64_t Width(const QWidget* w) { return w->geometry().width(); }
int64_t Height(const QWidget* w) { return w->geometry().height(); }

// a + b / divisor in double precision, truncated toward zero.
int64_t Offset(double a, double b, double divisor) { return static_cast<int64_t>(std::trunc(a + b / divisor)); }

// The sources the program handed over (function-local, so that a source handed over while the program's globals
// are made finds them made).
CurrentDisplaySource& CurrentDisplay() {
    static CurrentDisplaySource source;
    return source;
}
MainWindowSource& MainWindow() {
    static MainWindowSource source;
    return source;
}

std::optional<uint32_t> CurrentDisplayId() { return CurrentDisplay() ? CurrentDisplay()() : std::nullopt; }
QWidget* MainWindowNow() { return MainWindow() ? MainWindow()() : nullptr; }

} // namespace

CurrentDisplaySource SetCurrentDisplaySource(CurrentDisplaySource source) {
    return std::exchange(CurrentDisplay(), std::move(source));
}

MainWindowSource SetMainWindowSource(MainWindowSource source) { return std::exchange(MainWindow(), std::move(source)); }

void PositionWindowOnCurrentDevice(QWidget* window, int64_t mode) {
    // Without a current display the window stays where it is.
    if (!window)
        return;
    if (const std::optional<uint32_t> id = CurrentDisplayId())
        PositionWindowOnDevice(window, *id, mode);
}

void PositionWindowOnCurrentDevice(QWidget* window) {
    PositioningScope scope;
    const QWidget* main = MainWindowNow();
    if (!window || !main)
        return;
    const QRect g = window->geometry();
    window->setGeometry(g.x(), static_cast<int>(Offset(Top(main), Height(main) - Height(window), 2)), g.width(),
                        g.height());
    const QRect h = window->geometry();
    window->setGeometry(static_cast<int>(Offset(Left(main), Width(main) - Width(window), 2)), h.y(), h.width(),
                        h.height());
}

namespace {

// The menu bar lives in the main window: a window placed over it moves down until the bar shows, as far as the
// window, its frame included, still lies whole on the current display (where it cannot do both, it stays whole).
// A window not shown yet has no frame of its own; the main window's tells how the window manager frames one.
void KeepClearOfMenuBar(QWidget* window) {
    const auto* main = qobject_cast<const QMainWindow*>(MainWindowNow());
    const QWidget* bar = main && main->isVisible() ? main->menuWidget() : nullptr;
    if (!bar || !bar->isVisible())
        return;
    const QRect barRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    const QWidget* framed = window->isVisible() ? window : main;
    const QRect outer = framed->frameGeometry(), inner = framed->geometry();
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    const QRect frame = FrameOf(window, margins);
    if (!frame.intersects(barRect))
        return;
    MoveFrameTo(window, QPoint(frame.left(), barRect.bottom() + 1));
    if (const std::optional<uint32_t> id = CurrentDisplayId())
        KeepFrameWholeOnDevice(window, *id, margins);
}

} // namespace

QWidget* ShowToolWindow(QPointer<QWidget>& window, const std::function<QWidget*()>& make) {
    if (!window) {
        window = make();
        // Without a window manager a tool window has no close box: Escape presses its Cancel button, or closes it.
        if (QWidget* made = window) {
            auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), made);
            QObject::connect(escape, &QShortcut::activated, made, [made] {
                auto* cancel = made->findChild<QPushButton*>(QStringLiteral("m_Cancel"));
                if (cancel && cancel->isVisible() && cancel->isEnabled())
                    cancel->click();
                else
                    made->close();
            });
        }
    }
    QWidget* w = window;
    PositionWindowOnCurrentDevice(w, ePlacement::SecondaryWindow);
    KeepClearOfMenuBar(w);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

bool WindowIsOnThisDevice(QWidget* window, uint32_t displayId) {
    if (!window)
        throw framework::NilObjectException(QStringLiteral("WindowIsOnThisDevice: no window"));
    STRUCTs::MyRect rect;
    if (DeviceSupport::GetWorkingRect(displayId, rect) != 0)
        return false;
    const int64_t left = Left(window), top = Top(window);
    if (left < rect.left || left > rect.right)
        return false;
    if (top < rect.top || top > rect.bottom)
        return false;
    return true;
}

namespace {

// The control's edge plus those of the containers that hold it and of its window.
int64_t AbsoluteEdge(QWidget* control, bool horizontal) {
    if (!control)
        throw framework::NilObjectException(QStringLiteral("no control"));
    const auto edge = [horizontal](const QWidget* w) { return int64_t{horizontal ? w->x() : w->y()}; };
    const QWidget* window = control->window();
    const auto windowEdge = [&] {
        const QRect g = window->geometry();
        return int64_t{horizontal ? g.x() : g.y()};
    };
    if (window == control)
        return windowEdge();
    int64_t sum = edge(control) + windowEdge();
    for (const QWidget* holder = control->parentWidget(); holder && holder != window; holder = holder->parentWidget())
        sum += edge(holder);
    return sum;
}

} // namespace

int64_t AbsoluteLeft(QWidget* control) { return AbsoluteEdge(control, true); }

int64_t AbsoluteTop(QWidget* control) { return AbsoluteEdge(control, false); }

bool PointInControl(int64_t x, int64_t y, QWidget* control) {
    if (!control)
        throw framework::NilObjectException(QStringLiteral("PointInControl: no control"));
    const int64_t left = control->x(), top = control->y();
    return left < x && x < left + control->width() && top < y && y < top + control->height();
}

} // namespace Utils
