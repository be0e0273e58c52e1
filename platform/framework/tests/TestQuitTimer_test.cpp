#include "platform/framework/TestQuitTimer.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A quit asked for during start-up closes the modal window open at that moment and every one start-up opens after
// it (a first-run question behind a slow step would otherwise wait for an answer forever); in the main loop it
// runs the program's quit.
TEST(TestQuitTimer, ClosesEveryModalWindowOfStartUpThenQuitsInTheMainLoop) {
    qputenv("TAMSIN_QUIT_AFTER_MS", "20");
    int quits = 0;
    framework::TestQuitTimer timer([&] { ++quits; });
    qunsetenv("TAMSIN_QUIT_AFTER_MS");
    {
        QDialog first;
        first.setModal(true);
        first.exec(); // closed by the request
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer.Requested(); }, 60000));
    {
        QDialog later; // opened after the request was noted
        later.setModal(true);
        bool forced = false;
        QTimer::singleShot(3000, &later, [&] {
            forced = true;
            later.reject();
        });
        later.exec();
        EXPECT_FALSE(forced) << "the window opened after the request stayed open";
    }
    EXPECT_EQ(quits, 0);
    timer.EnterMainLoop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return quits == 1; }, 60000));
}

} // namespace
