/*
 * Tests two polling timers by replacing the hardware they ask: a query function supplies the key
 * state or the mouse button. The ShiftKeyTimer tests mostly call Action() directly, which makes
 * ticks exact and immediate; where starting and stopping matter, the event loop drives the timer.
 * The WindowMovedTimer test runs wholly on the event loop, with a small target class that counts
 * timers and end-of-move calls. Both queries are static and refer to objects of a test, so they
 * are removed before those objects go.
 */
#include "calibrator/ui/ShiftKeyTimer.h"
#include "common/dialogs/WindowMovedTimer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Keys = ShiftKeyTimer::KeyState;

// Runs the timer's ticks over a sequence of key states and records the events in order.
class ShiftKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // The query reads mKeys at the time of the tick, so a test presses or releases keys by
        // assigning to the member.
        ShiftKeyTimer::SetKeyStateQuery([this] { return mKeys; });
        for (auto [signal, name] :
             {std::pair{&ShiftKeyTimer::KeyDown, "ShiftDown"}, std::pair{&ShiftKeyTimer::KeyUp, "ShiftUp"},
              std::pair{&ShiftKeyTimer::KeyTempHandToolDown, "HandDown"},
              std::pair{&ShiftKeyTimer::KeyTempHandToolUp, "HandUp"}}) {
            QObject::connect(&mTimer, signal, [this, name](ShiftKeyTimer* timer) {
                EXPECT_EQ(timer, &mTimer);
                mEvents << name;
            });
        }
    }
    // The empty function drops the captured fixture pointer, which would otherwise dangle in the
    // static query.
    void TearDown() override { ShiftKeyTimer::SetKeyStateQuery({}); }

    Keys mKeys;
    ShiftKeyTimer mTimer;
    QStringList mEvents;
};

TEST_F(ShiftKeys, StartsEnabledRepeatingEvery200msWithBothFlagsClear) {
    EXPECT_TRUE(mTimer.Enabled());
    EXPECT_FALSE(mTimer.isSingleShot());
    EXPECT_EQ(mTimer.interval(), 200);
    EXPECT_FALSE(mTimer.fPressed);
    EXPECT_FALSE(mTimer.fTempHandToolPressed);
}

// All cases share one timer, so a case has to end with the keys up; the flag checks after the
// ticks confirm that the next one starts clean. With space and Command together, the first tick
// gives HandDown, the two with Command alone give nothing, and the last gives HandUp.
TEST_F(ShiftKeys, EachTickRaisesAtMostOneShiftEventThenOneHandEvent) {
    const struct {
        const char* what;
        std::vector<Keys> ticks; // shift, space, command
        QStringList events;
    } cases[] = {
        {"shift press and release",
         {{true, false, false}, {true, false, false}, {false, false, false}},
         {"ShiftDown", "ShiftUp"}},
        {"a press between two ticks", {{false, false, false}, {false, false, false}}, {}},
        {"space and command held together",
         {{false, true, true}, {false, false, true}, {false, false, true}, {false, false, false}},
         {"HandDown", "HandUp"}},
        {"command alone", {{false, false, true}, {false, false, false}}, {"HandDown", "HandUp"}},
        {"shift and space in one period",
         {{true, true, false}, {false, false, false}},
         {"ShiftDown", "HandDown", "ShiftUp", "HandUp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mEvents.clear();
        for (const Keys& keys : c.ticks) {
            mKeys = keys;
            mTimer.Action();
        }
        EXPECT_EQ(mEvents, c.events);
        EXPECT_FALSE(mTimer.fPressed);
        EXPECT_FALSE(mTimer.fTempHandToolPressed);
    }
}

TEST_F(ShiftKeys, AKeyReleasedWhileSwitchedOffRaisesItsUpEventAtTheNextTick) {
    mKeys = {true, true, false};
    mTimer.Action();
    mTimer.SetEnabled(false);
    mKeys = {};
    EXPECT_TRUE(mTimer.fPressed);
    EXPECT_TRUE(mTimer.fTempHandToolPressed);
    mEvents.clear();
    // Switched off, the timer does not tick on the event loop: it is stopped.
    EXPECT_FALSE(mTimer.isActive());
    QCoreApplication::processEvents();
    EXPECT_TRUE(mEvents.isEmpty());

    // Both keys went up while the timer was off, so a single tick, about 200 ms after the restart,
    // delivers both events, Shift first.
    mTimer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return mEvents.size() == 2; }, 60000));
    EXPECT_EQ(mEvents, QStringList({"ShiftUp", "HandUp"}));
}

// A window that follows the timer protocol of the moved windows: one timer per drag, dropped by its end-of-move
// handler.
class MovedWindow : public QObject, public WindowMovedTarget {
public:
    // Calls during a drag return at once while a timer exists, which keeps it to one timer per
    // drag.
    void Moved() {
        if (fWindowMovedTimer)
            return;
        fWindowMovedTimer = new WindowMovedTimer(this, 1, 50, this);
        ++timersMade;
        fWindowMovedTimer->Start();
    }
    void DoWindowsWindowMovedMouseUp() override {
        ++endOfMoves;
        if (fWindowMovedTimer) {
            fWindowMovedTimer->Stop();
            // Deletion is deferred, so a call that comes from the timer itself can finish first.
            // Clearing the pointer right away lets the next move start a new timer.
            fWindowMovedTimer->deleteLater();
            fWindowMovedTimer = nullptr;
        }
    }
    QPointer<WindowMovedTimer> fWindowMovedTimer;
    int timersMade = 0;
    int endOfMoves = 0;
};

TEST(WindowMoved, ALongDragGivesOneEndOfMoveAfterTheButtonIsReleased) {
    int asked = 0;
    bool held = true;
    // The button stays down for five ticks; the window keeps moving meanwhile.
    MovedWindow window;
    // Calling Moved() from the query imitates a window still moving at each poll. The first four
    // answers are true and the fifth is false.
    WindowMovedTimer::SetMouseButtonQuery([&] {
        window.Moved();
        ++asked;
        if (asked == 5)
            held = false;
        return held;
    });
    window.Moved();
    ASSERT_TRUE(window.fWindowMovedTimer);
    EXPECT_TRUE(window.fWindowMovedTimer->isSingleShot());
    EXPECT_EQ(window.fWindowMovedTimer->interval(), 50);
    EXPECT_EQ(window.fWindowMovedTimer->Kind(), 1);

    EXPECT_TRUE(QTest::qWaitFor([&] { return window.endOfMoves > 0; }, 60000));
    // Still 5 after the wait: the button is not asked about again once it is reported released.
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(window.endOfMoves, 1);
    EXPECT_EQ(window.timersMade, 1);
    EXPECT_FALSE(window.fWindowMovedTimer);
    // The query refers to local variables of this test, so it must not stay installed.
    WindowMovedTimer::SetMouseButtonQuery({});
}

} // namespace
