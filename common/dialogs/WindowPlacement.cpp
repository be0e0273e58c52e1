/*
 * Works out where a window belongs on a display and moves its content area there. The placements
 * by display id look the display up afresh, turn it into a rectangle in logical pixels and compute
 * from that, so a display that has gone leaves the window untouched. Those that go through
 * RunPlacement hold gPositioning true meanwhile, which lets a main window tell these moves from
 * the user's own. FirstShowPlacement, an event filter on the whole application, feeds windows
 * without a position of their own into the same centring code. Everything here touches widgets and
 * so belongs on the GUI thread.
 */
#include "common/dialogs/WindowPlacement.h"

#include "platform/display/DisplayServices.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

namespace Utils {

bool gPositioning = false;

namespace {

// Edges of a rectangle with right and bottom exclusive, so that Width is right - left.
// QRect::right() is one less than that, and the two must not be mixed.
struct Bounds {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    int64_t Width() const { return right - left; }
    int64_t Height() const { return bottom - top; }
};

// A display's rectangle in the windows' logical pixels: the display services count device pixels, and under a
// scale factor the two differ by it.
Bounds LogicalBounds(const display::ActiveDisplay& d) {
    // The application's ratio is the highest of all screens, and one value serves every display.
    // Without an application object the pixels are taken as they are.
    const double scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const auto logical = [scale](int64_t v) { return static_cast<int32_t>(std::floor(double(v) / scale)); };
    Bounds b;
    b.left = logical(d.bounds.x());
    b.top = logical(d.bounds.y());
    // The far edge is converted as an edge, not as a converted width, so that neighbours still
    // meet. At scale 1.5 a display 2560 wide ends at 1706, and one that begins at 2560 begins at
    // 1706 too; rounding widths separately could open a gap or an overlap.
    b.right = logical(int64_t{d.bounds.x()} + d.bounds.width());
    b.bottom = logical(int64_t{d.bounds.y()} + d.bounds.height());
    return b;
}

// The whole bounds of the display with that id (position p in the active list is screen p); nothing when the
// display is not active. With mainForZero, id 0 stands for the main display.
std::optional<Bounds> DisplayBounds(uint32_t displayId, bool mainForZero) {
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    // Id 0 never reaches the search below: it is either the first display of the list or no
    // display at all.
    if (displayId == 0) {
        if (mainForZero && !displays.empty())
            return LogicalBounds(displays.front());
        return std::nullopt;
    }
    for (const display::ActiveDisplay& d : displays)
        if (d.id == displayId)
            return LogicalBounds(d);
    return std::nullopt;
}

// a + b / divisor in double precision, truncated toward zero.
int64_t Offset(double a, double b, double divisor) { return static_cast<int64_t>(std::trunc(a + b / divisor)); }

// Content-area geometry of a window, read and set one edge at a time (a move keeps the size).
int64_t Left(const QWidget* w) { return w->geometry().x(); }
int64_t Top(const QWidget* w) { return w->geometry().y(); }
int64_t Width(const QWidget* w) { return w->geometry().width(); }
int64_t Height(const QWidget* w) { return w->geometry().height(); }
void SetLeft(QWidget* w, int64_t v) {
    const QRect g = w->geometry();
    w->setGeometry(static_cast<int>(v), g.y(), g.width(), g.height());
}
void SetTop(QWidget* w, int64_t v) {
    const QRect g = w->geometry();
    w->setGeometry(g.x(), static_cast<int>(v), g.width(), g.height());
}
void SetWidth(QWidget* w, int64_t v) {
    const QRect g = w->geometry();
    w->setGeometry(g.x(), g.y(), static_cast<int>(v), g.height());
}
void SetHeight(QWidget* w, int64_t v) {
    const QRect g = w->geometry();
    w->setGeometry(g.x(), g.y(), g.width(), static_cast<int>(v));
}

// A display that is a whole screen of the window system gets the window system's full-screen state there. A
// display that shares its screen with others (two panels side by side on one X screen, the displays of a simulated
// world) would be covered whole by that state, so there the window stays frameless at exactly the display's
// rectangle.
void SwitchToFullScreen(QWidget* w, const Bounds& d) {
    const QRect display(static_cast<int>(d.left), static_cast<int>(d.top), static_cast<int>(d.Width()),
                        static_cast<int>(d.Height()));
    // Screens can be asked for only under a GUI application; with a plain core application the
    // frameless branch is taken.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The rectangles must match exactly. Two 1920-wide displays on one 3840-wide screen fail
        // this test, and each gets a frameless window of its own size.
        if (QScreen* screen = QGuiApplication::screenAt(display.center()); screen && screen->geometry() == display) {
            w->setScreen(screen);
            w->setWindowState(w->windowState() | Qt::WindowFullScreen);
            return;
        }
    }
    // The full-screen state goes first, because it would stretch the window over the whole screen
    // and override the rectangle set below.
    w->setWindowState(w->windowState() & ~Qt::WindowFullScreen);
    // Changing a window flag hides a window that is already shown, so the frame is dropped only
    // before the first show.
    if (w->isWindow() && !w->isVisible())
        w->setWindowFlag(Qt::FramelessWindowHint, true);
    w->setGeometry(display);
}

// Mode 5, shared by both placements: pulls the window back inside the display.
void KeepInside(QWidget* w, const Bounds& d, int64_t b0, int64_t r0) {
    // b0 and r0 are the bottom and right edges the caller worked out beforehand; the corrections
    // above do not update them. The far edges are tested last and so win over the near ones. On a
    // display from 0 to 1080, a window 300 high at top 900 has b0 = 1200 and moves to top 780.
    if (Top(w) < d.top)
        SetTop(w, d.top + 25);
    if (Left(w) < d.left)
        SetLeft(w, d.left);
    if (d.bottom < b0)
        SetTop(w, d.bottom - Height(w));
    if (d.right < r0)
        SetLeft(w, d.right - Width(w));
}

// Half of the free space goes before the window: 301 high on a display of 1080 gives 779 / 2 =
// 389.5, truncated to 389. A window larger than the display gets a negative offset and sticks out
// on both sides.
void Centre(QWidget* w, const Bounds& d) {
    SetTop(w, Offset(d.top, d.Height() - Height(w), 2));
    SetLeft(w, Offset(d.left, d.Width() - Width(w), 2));
}

// One eighth of the free space goes before the window: 400 wide on a display of 1920 leaves 1520
// free and puts the left edge 190 from the display's.
void EighthFromTopLeft(QWidget* w, const Bounds& d) {
    SetTop(w, Offset(d.top, d.Height() - Height(w), 8));
    SetLeft(w, Offset(d.left, d.Width() - Width(w), 8));
}

void PlaceOnThisDevice(QWidget* w, uint32_t displayId, int64_t mode) {
    const std::optional<Bounds> found = DisplayBounds(displayId, true);
    if (!found)
        return;
    const Bounds& d = *found;
    // Taken before any move, since KeepInside compares the window's original far edges.
    const int64_t b0 = Top(w) + Height(w);
    const int64_t r0 = Left(w) + Width(w);
    // Only this placement turns MainWindow into centring; PlaceOnDevice has no case for it and
    // does not move the window.
    if (mode == ePlacement::MainWindow)
        mode = ePlacement::Centered;
    switch (mode) {
    case ePlacement::None:
        break;
    case ePlacement::Centered:
        Centre(w, d);
        break;
    case ePlacement::UpperLeft:
    case ePlacement::SecondaryWindow:
        EighthFromTopLeft(w, d);
        break;
    case ePlacement::LowerRight:
        // The flush bottom-right position drawn back by an eighth of the free space: with 1520
        // free across, the left edge lands at 1520 - 190 = 1330 from the display's.
        SetTop(w, static_cast<int64_t>(std::trunc(static_cast<double>(d.top + d.Height() - Height(w)) -
                                                  static_cast<double>(d.Height() - Height(w)) / 8)));
        SetLeft(w, static_cast<int64_t>(std::trunc(static_cast<double>(d.left + d.Width() - Width(w)) -
                                                   static_cast<double>(d.Width() - Width(w)) / 8)));
        break;
    case ePlacement::FullScreen:
        // The window takes the display's rectangle before the state changes, so it already lies on
        // the right display when full screen is asked for.
        SetTop(w, d.top);
        SetLeft(w, d.left);
        SetWidth(w, d.Width());
        SetHeight(w, d.Height());
        SwitchToFullScreen(w, d);
        break;
    case ePlacement::KeepInside:
        KeepInside(w, d, b0, r0);
        break;
    default:
        SetTop(w, d.top);
        SetLeft(w, d.left);
        break;
    }
}

void PlaceOnDevice(QWidget* w, uint32_t displayId, int64_t mode) {
    // Id 0 finds nothing here, unlike in PlaceOnThisDevice, so a caller without a display under
    // work moves nothing.
    const std::optional<Bounds> found = DisplayBounds(displayId, false);
    if (!found)
        return;
    const Bounds& d = *found;
    const int64_t b0 = Top(w) + Height(w);
    const int64_t r0 = Left(w) + Width(w);
    switch (mode) {
    case ePlacement::Centered:
        Centre(w, d);
        break;
    case ePlacement::LowerRight:
        SetTop(w, d.bottom - Height(w));
        SetLeft(w, d.right - Width(w));
        break;
    case ePlacement::KeepInside:
        KeepInside(w, d, b0, r0);
        break;
    case ePlacement::SecondaryWindow:
        EighthFromTopLeft(w, d);
        // Keep clear of the display's top-left corner, on whichever display it lies.
        SetTop(w, std::max(d.top + 45, Top(w)));
        // A window nearly as large as the display has little free space: 1800 wide on 1920 gives
        // an eighth of 15, which is raised to 45.
        SetLeft(w, std::max(d.left + 45, Left(w)));
        break;
    case ePlacement::LowerLeft:
        SetTop(w, d.bottom - Height(w));
        SetLeft(w, d.left);
        break;
    default:
        break;
    }
}

// Runs one placement with gPositioning set; a failure ends it where it is, keeping the moves made.
template <typename Placement> void RunPlacement(QWidget* window, Placement placement) {
    // The scope resets the flag on every way out, including an exception the handler below does
    // not catch. It does not count its uses: a nested one would clear the flag while the outer
    // placement still runs, so the placements passed in here call only helpers that open no scope.
    PositioningScope scope;
    if (!window)
        return;
    try {
        placement(window);
    } catch (const std::exception&) {
    }
}

// Centres windows on their first show when nobody placed them (InstallFirstShowPlacement).
class FirstShowPlacement : public QObject {
public:
    FirstShowPlacement(QObject* parent, std::function<QWidget*()> mainWindow)
        : QObject(parent), mMainWindow(std::move(mainWindow)) {}

protected:
    // Installed on the application, this sees the events of every object, so the widget check must
    // come before the cast. It returns false because the show event still has to reach the window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            Place(static_cast<QWidget*>(watched));
        return false;
    }

private:
    void Place(QWidget* w) {
        if (!w->isWindow() || w->property(kPlaced).toBool())
            return;
        // Marked before the checks below, so the first show decides for good: a window passed over
        // now is not centred on a later show either.
        w->setProperty(kPlaced, true);
        const Qt::WindowType type = w->windowType();
        // Popups, tooltips and splash screens are top-level too, but they are placed by whoever
        // opens them.
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool)
            return;
        // Qt sets WA_Moved on move and on setGeometry, so a window already put somewhere by the
        // placements in this namespace is left alone.
        if (w->testAttribute(Qt::WA_Moved) || w->isFullScreen() || w->isMaximized())
            return;
        // A parent that exists but is not shown does not count; such a window goes on to the
        // centring below.
        if (const QWidget* parent = w->parentWidget(); parent && parent->window()->isVisible())
            return;
        QWidget* main = mMainWindow ? mMainWindow() : nullptr;
        // Centring needs the final size, and a window that was never given one takes the size of
        // its contents first.
        if (!w->testAttribute(Qt::WA_Resized))
            w->adjustSize();
        if (main && main != w && main->isVisible()) {
            CentreOverWindow(w, main);
            return;
        }
        if (const std::optional<Bounds> d = DisplayBounds(0, true))
            Centre(w, *d);
    }

    static constexpr const char* kPlaced = "tamsinFirstShowPlaced";
    std::function<QWidget*()> mMainWindow;
};

} // namespace

QObject* InstallFirstShowPlacement(std::function<QWidget*()> mainWindow) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    // The application owns the filter. If two are installed, Qt runs the later one first and its
    // mark on the window makes the other pass it over.
    auto* filter = new FirstShowPlacement(app, std::move(mainWindow));
    app->installEventFilter(filter);
    return filter;
}

void PositionWindowOnThisDevice(QWidget* window, uint32_t displayId, int64_t mode) {
    RunPlacement(window, [&](QWidget* w) { PlaceOnThisDevice(w, displayId, mode); });
}

void PositionWindowOnDevice(QWidget* window, uint32_t displayId, int64_t mode) {
    RunPlacement(window, [&](QWidget* w) { PlaceOnDevice(w, displayId, mode); });
}

namespace {

// On X11 a window manager puts the frame of a window not yet shown where its content area's corner was asked for;
// elsewhere the toolkit's own frame position holds.
bool FrameAtContentCorner(const QWidget* window) {
    return !window->isVisible() && QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

QRect FrameOf(const QWidget* window, const QMargins& frameMargins) {
    if (window->isVisible())
        return window->frameGeometry();
    // For a top-level window pos() is the frame's corner, while geometry() starts at the content
    // area.
    const QPoint corner = FrameAtContentCorner(window) ? window->geometry().topLeft() : window->pos();
    return QRect(corner, window->size().grownBy(frameMargins));
}

// The counterpart of FrameOf: both choose by FrameAtContentCorner, and must go on doing so, or a
// frame measured one way would be moved another.
void MoveFrameTo(QWidget* window, QPoint to) {
    if (FrameAtContentCorner(window))
        window->setGeometry(QRect(to, window->size()));
    else
        window->move(to);
}

void KeepFrameWholeOnDevice(QWidget* window, uint32_t displayId, const QMargins& frameMargins) {
    RunPlacement(window, [&](QWidget* w) {
        const std::optional<Bounds> d = DisplayBounds(displayId, false);
        if (!d)
            return;
        QRect area(static_cast<int>(d->left), static_cast<int>(d->top), static_cast<int>(d->Width()),
                   static_cast<int>(d->Height()));
        // The offscreen platform shows nothing; its screen's size says nothing about what can be seen.
        if (const QScreen* screen = w->screen();
            screen && QGuiApplication::platformName() != QLatin1String("offscreen")) {
            // The available geometry leaves out panels and docks. If it does not meet the display
            // at all, the whole display stays the limit.
            const QRect shown = area.intersected(screen->availableGeometry());
            if (!shown.isEmpty())
                area = shown;
        }
        const QRect frame = FrameOf(w, frameMargins);
        // The far limit is applied first and the near one last, so an oversized frame keeps its
        // top-left corner inside. On an area from 0 to 1920, a frame 400 wide at 1700 goes to
        // 1520; one 2000 wide gets -80 from the inner step and ends at 0. The + 1 makes up for
        // QRect's inclusive right edge.
        const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
        const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
        // A frame that already fits is not moved, which also keeps Qt from marking the window as
        // explicitly positioned.
        if (left != frame.left() || top != frame.top())
            MoveFrameTo(w, QPoint(left, top));
    });
}

void CentreOverWindow(QWidget* window, const QWidget* owner) {
    RunPlacement(window, [owner](QWidget* w) {
        if (!owner)
            return;
        const QRect over = owner->geometry();
        // The far edges of the centred position, computed ahead of the move for KeepInside. An
        // owner at left 1500, 400 wide, puts a window 1000 wide at 1200 with r0 = 2200; on a
        // display ending at 1920 it is then pulled back to 920.
        const int64_t b0 = over.top() + (over.height() - Height(w)) / 2 + Height(w);
        const int64_t r0 = over.left() + (over.width() - Width(w)) / 2 + Width(w);
        SetTop(w, over.top() + (over.height() - Height(w)) / 2);
        SetLeft(w, over.left() + (over.width() - Width(w)) / 2);
        // If the owner's centre lies on no active display, the window stays centred without a
        // correction.
        if (const std::optional<Bounds> d =
                DisplayBounds(display::DisplayServices::DisplayAtPoint(over.center()), false))
            KeepInside(w, *d, b0, r0);
    });
}

bool LiesWholeOnDisplayOf(const QRect& frame, const QWidget* owner) {
    if (!owner)
        return false;
    const std::optional<Bounds> d =
        DisplayBounds(display::DisplayServices::DisplayAtPoint(owner->geometry().center()), false);
    // Edges that touch count as inside: left 1520 plus width 400 fits a display ending at 1920.
    // The sum is used because QRect::right() would be one short of the exclusive edge.
    return d && frame.left() >= d->left && frame.top() >= d->top && frame.left() + frame.width() <= d->right &&
           frame.top() + frame.height() <= d->bottom;
}

bool CoversItsDisplay(const QWidget* window) {
    if (!window)
        return false;
    if (window->isFullScreen())
        return true;
    const QRect g = window->geometry();
    const std::optional<Bounds> d = DisplayBounds(display::DisplayServices::DisplayAtPoint(g.center()), false);
    // A window larger than the display covers it as well, so the comparisons run outward.
    return d && g.left() <= d->left && g.top() <= d->top && g.left() + g.width() >= d->right &&
           g.top() + g.height() >= d->bottom;
}

void CenterOnScreen(int screenLeft, int screenTop, int screenWidth, int screenHeight, int windowWidth, int windowHeight,
                    bool centerVertically, int& left, int& top) {
    // With 400 pixels free, 0.5 puts the top 200 below the screen's top and 0.25 puts it 100
    // below. The horizontal share is a half either way.
    const double f = centerVertically ? 0.5 : 0.25;
    top = static_cast<int>(screenTop + static_cast<double>(screenHeight - windowHeight) * f);
    left = static_cast<int>(screenLeft + static_cast<double>(screenWidth - windowWidth) * 0.5);
}

void DoCenterOnMainScreen(QWidget* window, bool centerVertically) {
    if (!window)
        return;
    // The main display's own rectangle: one window-system screen may hold several displays side by side.
    QRect area;
    // The primary screen is asked only when no display is active; with neither, the window is not
    // moved.
    if (const std::optional<Bounds> main = DisplayBounds(0, true))
        area = QRect(static_cast<int>(main->left), static_cast<int>(main->top), static_cast<int>(main->Width()),
                     static_cast<int>(main->Height()));
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    else
        return;
    int left = 0, top = 0;
    CenterOnScreen(area.left(), area.top(), area.width(), area.height(), window->width(), window->height(),
                   centerVertically, left, top);
    window->move(left, top);
}

bool CenterOnScreenIndex(QWidget* window, int64_t screenIndex) {
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    // The range is checked as signed numbers before the cast to size_t, so a negative index cannot
    // wrap round. An empty display list rejects every index.
    if (!window || screenIndex < 0 || screenIndex >= static_cast<int64_t>(displays.size()))
        return false;
    const Bounds d = LogicalBounds(displays[static_cast<size_t>(screenIndex)]);
    int left = 0, top = 0;
    CenterOnScreen(static_cast<int>(d.left), static_cast<int>(d.top), static_cast<int>(d.Width()),
                   static_cast<int>(d.Height()), window->width(), window->height(), true, left, top);
    window->move(left, top);
    return true;
}

} // namespace Utils
