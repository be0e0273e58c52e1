/*
 * Checks where windows end up on two simulated displays, one of which has negative coordinates.
 * The fixture supplies the current display and the main window through replaceable sources that
 * read its members at the moment of the call, so a test changes the answer by assigning mCurrent
 * or mMain. Tables then cover the numbered placement modes, full screen and edge tests, while
 * further tests cover the placement of windows on their first show, Escape in tool windows and the
 * geometry helpers. Expected rectangles are literal numbers worked out from the display bounds in
 * SimulatedDisplays.
 */
#include "calibrator/core/UtilsWindowPlacement.h"

#include "calibrator/core/tests/SimulatedDisplays.h"
#include "platform/framework/RuntimeException.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Main display (0, 0) 1920 x 1080; side display (-1600, -200) 1600 x 900.
class WindowPlacement : public SimulatedDisplays {
protected:
    // The application comes first because the tests create widgets. The previous sources are kept
    // so that TearDown can put them back.
    void SetUp() override {
        EnsureApplication();
        SimulatedDisplays::SetUp();
        mPreviousDisplay = Utils::SetCurrentDisplaySource([this] { return mCurrent; });
        mPreviousMain = Utils::SetMainWindowSource([this] { return mMain.data(); });
    }
    // Both sources capture this, so they must be replaced before the fixture is destroyed. The
    // base class goes last, in the reverse order of SetUp.
    void TearDown() override {
        Utils::SetCurrentDisplaySource(mPreviousDisplay);
        Utils::SetMainWindowSource(mPreviousMain);
        SimulatedDisplays::TearDown();
    }
    // Refuses an id that no display has, so a mistyped case fails here instead of passing as a
    // window that did not move. A test that wants a vanished display assigns mCurrent directly.
    void MakeCurrent(uint32_t id) {
        ASSERT_TRUE(display::DisplayServices::Find(id).has_value());
        mCurrent = id;
    }

    // The program's current display and main window as placement asks for them.
    std::optional<uint32_t> mCurrent;
    // Becomes null by itself when the widget is destroyed, so the source cannot return a dangling
    // pointer to a test's local window.
    QPointer<QWidget> mMain;
    Utils::CurrentDisplaySource mPreviousDisplay;
    Utils::MainWindowSource mPreviousMain;
};

// Selects which of the two placement functions a case calls. They do not agree on the mode
// numbers: mode 8 centres in the first and leaves the window alone in the second, and mode 7 means
// the top-left corner in one and the lower left in the other.
enum class Operation { ThisDevice, CurrentDevice };

// One row of the placement table: where the window starts, what is asked for and where it must be
// afterwards.
struct PlacementCase {
    const char* name;
    Operation operation;
    uint32_t display; // for ThisDevice; the current display for CurrentDevice
    int64_t mode;
    QRect start; // left, top, width, height of the window's content area
    QRect expected;
};

// Covers both functions over the mode numbers, including unknown ones, display 0 standing for the
// main display, and an id that is not active, which leaves the window where it was. Size never
// changes in these cases; just the position does.
TEST_F(WindowPlacement, ModesPlaceTheWindowOnTheDisplay) {
    constexpr auto This = Operation::ThisDevice;
    constexpr auto Current = Operation::CurrentDevice;
    // Positions follow from the free space, display size less window size. For 1720 x 980 on the
    // main display that is 200 x 100: half gives (100, 50), an eighth gives (25, 12) with 12.5
    // cut, seven eighths give (175, 87). Keeping inside holds the top at 25 or lower on the main
    // display, but a window taller than the display is aligned to the bottom, 1080 - 1200 = -120.
    // On the current display the secondary mode also uses an eighth, but at least 45: 320 x 280
    // leaves 1600 x 800, hence (200, 100).
    const PlacementCase cases[] = {
        {"centred", This, kFirst, 1, {7, 7, 1720, 980}, {100, 50, 1720, 980}},
        {"centred, taller than the display", This, kFirst, 1, {7, 7, 200, 1181}, {860, -50, 200, 1181}},
        {"centred on the side display", This, kSecond, 1, {7, 7, 800, 500}, {-1200, 0, 800, 500}},
        {"mode 8 is mode 1", This, kFirst, 8, {7, 7, 1720, 980}, {100, 50, 1720, 980}},
        {"upper left", This, kFirst, 2, {7, 7, 1720, 980}, {25, 12, 1720, 980}},
        {"secondary window", This, kFirst, 6, {7, 7, 1720, 980}, {25, 12, 1720, 980}},
        {"lower right, seven eighths", This, kFirst, 3, {7, 7, 1720, 980}, {175, 87, 1720, 980}},
        {"none", This, kFirst, 0, {7, 9, 300, 200}, {7, 9, 300, 200}},
        {"mode 7 at the top-left corner", This, kSecond, 7, {7, 9, 300, 200}, {-1600, -200, 300, 200}},
        {"mode 9 at the top-left corner", This, kSecond, 9, {7, 9, 300, 200}, {-1600, -200, 300, 200}},
        {"mode -1 at the top-left corner", This, kSecond, -1, {7, 9, 300, 200}, {-1600, -200, 300, 200}},
        {"display 0 is the main display", This, 0, 1, {7, 7, 1720, 980}, {100, 50, 1720, 980}},
        {"a display that is not active", This, 0x1234, 1, {7, 9, 300, 200}, {7, 9, 300, 200}},
        {"keep inside: already inside", This, kFirst, 5, {100, 100, 300, 200}, {100, 100, 300, 200}},
        {"keep inside: above and left", This, kFirst, 5, {-50, -30, 300, 200}, {0, 25, 300, 200}},
        {"keep inside: past bottom right", This, kFirst, 5, {1800, 1000, 300, 200}, {1620, 880, 300, 200}},
        {"keep inside: taller than the display", This, kFirst, 5, {10, -10, 300, 1200}, {10, -120, 300, 1200}},
        {"current: centred", Current, kSecond, 1, {7, 7, 800, 500}, {-1200, 0, 800, 500}},
        {"current: lower right flush", Current, kFirst, 3, {7, 7, 1720, 980}, {200, 100, 1720, 980}},
        {"current: lower left flush", Current, kSecond, 7, {7, 7, 300, 200}, {-1600, 500, 300, 200}},
        {"current: keep inside", Current, kSecond, 5, {-1700, 600, 300, 200}, {-1600, 500, 300, 200}},
        {"current: secondary on the main display", Current, kFirst, 6, {7, 7, 1900, 1070}, {45, 45, 1900, 1070}},
        {"current: secondary, small window", Current, kFirst, 6, {7, 7, 320, 280}, {200, 100, 320, 280}},
        // The floor of 45 is taken from the display's own corner, so the window stays on the side display.
        {"current: secondary on a display left of the main one",
         Current,
         kSecond,
         6,
         {7, 7, 1600, 900},
         {-1555, -155, 1600, 900}},
        {"current: mode 8 leaves the window", Current, kFirst, 8, {7, 9, 300, 200}, {7, 9, 300, 200}},
        {"current: mode 2 leaves the window", Current, kFirst, 2, {7, 9, 300, 200}, {7, 9, 300, 200}},
        {"current: mode 4 leaves the window", Current, kFirst, 4, {7, 9, 300, 200}, {7, 9, 300, 200}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        // The window is never shown, so no window manager can alter the geometry that is compared
        // below.
        window.setGeometry(c.start);
        if (c.operation == Operation::ThisDevice) {
            Utils::PositionWindowOnThisDevice(&window, c.display, c.mode);
        } else {
            MakeCurrent(c.display);
            Utils::PositionWindowOnCurrentDevice(&window, c.mode);
        }
        EXPECT_EQ(window.geometry(), c.expected);
        EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
        // The flag must be down again after every call, also when the window was left alone.
        EXPECT_FALSE(Utils::gPositioning);
    }
}

// Full screen covers the display and no more: a display that is a whole screen of the window system gets that
// screen's full-screen state; one that shares its screen with another (two panels on one wide X screen) or lies
// on no screen gets a frameless window at exactly its rectangle.
TEST_F(WindowPlacement, FullScreenCoversTheDisplayAndNoMore) {
    // The first display is built from the real primary screen, because full screen depends on
    // whether a display matches a screen of the window system. The test thus works at whatever
    // size that screen has.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect leftHalf(screen.x(), screen.y(), screen.width() / 2, screen.height());
    // Takes the remaining width instead of half again, so an odd width loses no column: 1367
    // splits into 683 and 684.
    const QRect rightHalf(screen.x() + screen.width() / 2, screen.y(), screen.width() - screen.width() / 2,
                          screen.height());
    struct Case {
        const char* name;
        QRect first, second;
        uint32_t measured;
        bool fullScreenState;
    };
    const Case cases[] = {
        {"a display that is the whole screen", screen, QRect(-1600, -200, 1600, 900), kFirst, true},
        {"the right half of a shared screen", leftHalf, rightHalf, kSecond, false},
        {"the left half of a shared screen", leftHalf, rightHalf, kFirst, false},
        {"a display on no screen", screen, QRect(-1600, -200, 1600, 900), kSecond, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<simulation::Panel> panels = TwoPanels();
        panels[0].bounds = c.first;
        panels[1].bounds = c.second;
        // Replaces the world and backend that SetUp installed, so each case sees its own bounds.
        UsePanels(panels);
        QWidget window;
        window.setGeometry(10, 10, 300, 200);
        Utils::PositionWindowOnThisDevice(&window, c.measured, Utils::ePlacement::FullScreen);
        const QRect display = c.measured == kFirst ? c.first : c.second;
        EXPECT_EQ(bool(window.windowState() & Qt::WindowFullScreen), c.fullScreenState);
        if (!c.fullScreenState) {
            EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
            EXPECT_EQ(window.geometry(), display);
        }
        // Checked again once shown, since the full-screen state takes effect on the geometry only
        // then and a frameless window must not be shifted by being shown.
        window.show();
        EXPECT_EQ(window.geometry(), display);
    }
}

// A window nobody placed opens centred over the main window (on the main display without a main window), kept whole
// on the main window's display; one with a shown parent, one placed by its code and one shown again are left as
// they are.
TEST_F(WindowPlacement, WindowsNobodyPlacedOpenOverTheMainWindow) {
    QWidget main;
    QWidget* mainWindow = nullptr;
    // The lambda reads mainWindow by reference at each call, so the assignment further down takes
    // effect without installing the rule again.
    std::unique_ptr<QObject> rule(Utils::InstallFirstShowPlacement([&] { return mainWindow; }));
    ASSERT_TRUE(rule);
    // Sets a size but no position, which is what leaves a window open to the rule.
    const auto shown = [](QWidget& w) {
        w.resize(400, 300);
        w.show();
        return w.geometry();
    };
    {
        QDialog box;
        // Centred on 1920 x 1080: (1920 - 400) / 2 = 760 and (1080 - 300) / 2 = 390.
        EXPECT_EQ(shown(box), QRect(760, 390, 400, 300)) << "no main window yet: the main display";
    }
    main.setGeometry(-1500, -100, 1000, 600);
    main.show();
    mainWindow = &main;
    {
        QDialog box;
        // Centred on the main window: -1500 + (1000 - 400) / 2 = -1200 and -100 + (600 - 300) / 2
        // = 50.
        EXPECT_EQ(shown(box), QRect(-1200, 50, 400, 300)) << "over the main window";
        box.hide();
        // Moved well away from the centre, so that centring a second time would bring x back to
        // -1200 and fail the check.
        box.move(-1590, -190);
        box.show();
        EXPECT_LT(box.geometry().x(), -1500) << "shown again where it was, not centred again";
    }
    main.setGeometry(-1700, 300, 1000, 600);
    {
        QDialog box;
        // Plain centring gives y = 300 + 150 = 450 and a bottom of 750, but the side display ends
        // at -200 + 900 = 700, so the window is pushed up to 400.
        EXPECT_EQ(shown(box), QRect(-1400, 400, 400, 300)) << "kept whole on the main window's display";
    }
    {
        QDialog placed;
        placed.setGeometry(5, 6, 400, 300);
        EXPECT_EQ(shown(placed).topLeft(), QPoint(5, 6)) << "placed by its code";
    }
    {
        QDialog child(&main);
        const QRect g = shown(child);
        EXPECT_NE(g, QRect(-1000, 100, 400, 300)) << "centred over its parent by the toolkit, not by the rule";
    }
    rule.reset();
    {
        QDialog box;
        EXPECT_NE(shown(box), QRect(-1200, 50, 400, 300)) << "the rule is gone with its filter";
    }
}

// Escape in a tool window presses its Cancel button where it has one, and closes it otherwise.
TEST_F(WindowPlacement, EscapeCancelsOrClosesAToolWindow) {
    for (const bool withCancel : {true, false}) {
        SCOPED_TRACE(withCancel ? "with Cancel" : "without Cancel");
        QPointer<QWidget> window;
        int cancelled = 0;
        Utils::ShowToolWindow(window, [&] {
            auto* w = new QWidget;
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->resize(300, 200);
            if (withCancel) {
                auto* cancel = new QPushButton(QStringLiteral("Cancel"), w);
                cancel->setObjectName(QStringLiteral("m_Cancel"));
                QObject::connect(cancel, &QPushButton::clicked, [&cancelled] { ++cancelled; });
            }
            return w;
        });
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        // WA_DeleteOnClose deletes through a posted event. No event loop runs here to handle it,
        // so it is delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(cancelled, withCancel ? 1 : 0);
        EXPECT_EQ(window.isNull(), !withCancel) << "closed only without a Cancel button";
        // Frees the window that stayed open; after a close the pointer is null and this does
        // nothing.
        delete window.data();
    }
}

// Each missing piece, be it current display, main window, window or a display that has
// disappeared, makes placement do nothing without throwing, and the positioning flag must not stay
// set.
TEST_F(WindowPlacement, WithoutACurrentDisplayOrMainWindowNothingMoves) {
    QWidget window;
    window.setGeometry(7, 9, 300, 200);
    Utils::PositionWindowOnCurrentDevice(&window, Utils::ePlacement::Centered); // no current display
    EXPECT_EQ(window.geometry(), QRect(7, 9, 300, 200));
    // Without a mode the window is placed relative to the main window, so this call fails to find
    // a different thing than the one before.
    Utils::PositionWindowOnCurrentDevice(&window); // no main window
    EXPECT_EQ(window.geometry(), QRect(7, 9, 300, 200));
    EXPECT_FALSE(Utils::gPositioning);
    Utils::PositionWindowOnThisDevice(nullptr, kFirst, 1);
    EXPECT_FALSE(Utils::gPositioning);

    // A display that is gone since it became current.
    mCurrent = 0x1234;
    Utils::PositionWindowOnCurrentDevice(&window, Utils::ePlacement::Centered);
    EXPECT_EQ(window.geometry(), QRect(7, 9, 300, 200));
}

TEST_F(WindowPlacement, CentresOverTheMainWindow) {
    QWidget main;
    main.setGeometry(-1500, -100, 1000, 601);
    // The call without a mode centres over this window. Its odd height produces the half pixel
    // that shows how positions are rounded.
    mMain = &main;
    QWidget window;
    window.setGeometry(0, 0, 400, 200);
    Utils::PositionWindowOnCurrentDevice(&window);
    EXPECT_EQ(window.geometry(), QRect(-1200, 100, 400, 200)); // -100 + 200.5 truncated
    // Bigger than the main window: it reaches past it.
    window.setGeometry(0, 0, 1200, 800);
    Utils::PositionWindowOnCurrentDevice(&window);
    // Here cutting toward zero differs from rounding down: -199.5 becomes -199, not -200. The
    // window is not kept inside its display or the main window; x is -1500 - 100 = -1600.
    EXPECT_EQ(window.geometry(), QRect(-1600, -199, 1200, 800)); // -100 - 99.5 truncated toward zero
}

// Only the window's top-left corner counts: at (1920, 1080) nothing of it is on the main display,
// yet the answer is true. Both far edges are inclusive, so the line x = 0, where the two displays
// meet, belongs to both.
TEST_F(WindowPlacement, WindowIsOnThisDeviceIncludesTheEdges) {
    struct Case {
        QPoint topLeft;
        uint32_t display;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0}, kFirst, true},       {{1920, 1080}, kFirst, true},  {{1921, 500}, kFirst, false},
        {{500, 1081}, kFirst, false}, {{-1, 0}, kFirst, false},      {{-1600, -200}, kSecond, true},
        {{0, 700}, kSecond, true},    {{-100, 701}, kSecond, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topLeft.x() << "," << c.topLeft.y());
        QWidget window;
        window.setGeometry(QRect(c.topLeft, QSize(300, 200)));
        EXPECT_EQ(Utils::WindowIsOnThisDevice(&window, c.display), c.expected);
    }
    EXPECT_THROW(Utils::WindowIsOnThisDevice(nullptr, kFirst), framework::NilObjectException);
}

// Absolute positions add up the offsets of all containers and the window: 100 + 40 + 30 + 20 = 190
// and 60 + 4 + 3 + 2 = 69. The offsets differ at each level, so a skipped container shows in the
// sum.
TEST_F(WindowPlacement, ControlGeometry) {
    QWidget window;
    window.setGeometry(100, 60, 800, 600);
    QWidget outer(&window);
    outer.setGeometry(40, 4, 500, 500);
    QWidget inner(&outer);
    inner.setGeometry(30, 3, 400, 400);
    QWidget control(&inner);
    control.setGeometry(20, 2, 50, 10);
    EXPECT_EQ(Utils::AbsoluteLeft(&control), 190);
    EXPECT_EQ(Utils::AbsoluteTop(&control), 69);
    QWidget direct(&window);
    direct.setGeometry(5, 6, 10, 10);
    EXPECT_EQ(Utils::AbsoluteLeft(&direct), 105);
    EXPECT_EQ(Utils::AbsoluteTop(&direct), 66);

    struct Case {
        int64_t x, y;
        bool inside;
    };
    // The control covers x 20..70 and y 2..12 of its container.
    for (const Case& c : {Case{20, 5, false}, Case{70, 5, false}, Case{21, 5, true}, Case{69, 5, true},
                          Case{30, 2, false}, Case{30, 12, false}, Case{30, 3, true}, Case{30, 11, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // All four borders are outside, in contrast to the display test, where edges count as
        // inside. The point is relative to the direct container, not to the window.
        EXPECT_EQ(Utils::PointInControl(c.x, c.y, &control), c.inside);
    }
    EXPECT_THROW(Utils::AbsoluteLeft(nullptr), framework::NilObjectException);
    EXPECT_THROW(Utils::PointInControl(0, 0, nullptr), framework::NilObjectException);
}

} // namespace
