#include "calibrator/state/DisplaySession.h"

#include "calibrator/state/Globals.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QRect>

namespace {

using DisplaySessionTest = SimulatedProgram;

// The run's swap gives the display's object of before back exactly when the run does not keep the new one, once,
// whichever way the swap ends; a further replacement in the run changes nothing of that.
TEST_F(DisplaySessionTest, RunSwapGivesThePreviousObjectBackUnlessTheRunKeepsTheNewOne) {
    struct Case {
        const char* what;
        int64_t outcome; // -1: the swap only ends (an exception leaves the job)
        bool grayBalanced;
        bool kept;
    };
    const Case cases[] = {
        {"completed", 1, false, true},
        {"completed, gray-balanced", 1, true, true},
        {"cancelled", 2, false, false},
        {"cancelled, gray-balanced", 2, true, false},
        {"failed", 4321, false, false},
        {"no outcome", -1, false, false},
        {"no outcome, gray-balanced", -1, true, false},
    };
    StartGlobals();
    DisplaySession& session = DisplaySession::Program();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<Lutrix> previous = session.Current();
        ASSERT_TRUE(previous);
        std::shared_ptr<Lutrix> during;
        {
            DisplaySession::RunSwap swap(session, QStringLiteral("Run"));
            if (c.grayBalanced)
                swap.Replace(lutrix::correction::Kind::GrayBalanced);
            during = session.Current();
            EXPECT_NE(during, previous);
            EXPECT_EQ(during, Globals::gGammaTracker->GetCurrentGammaObject());
            if (c.outcome >= 0) {
                swap.Settle(c.outcome);
                EXPECT_EQ(session.Current(), c.kept ? during : previous) << "settled at once";
            }
        }
        EXPECT_EQ(session.Current(), c.kept ? during : previous);
        EXPECT_EQ(Globals::gGamma, session.Current());
        EXPECT_EQ(Globals::gGammaTracker->GetCurrentGammaObject(), session.Current());
    }
}

// The current display's object changes only through the session, and each change is announced once.
TEST_F(DisplaySessionTest, SwitchesFollowTheListAndAreAnnounced) {
    UseSecondPanel(QStringLiteral("Second Screen"), QRect(1920, 0, 1920, 1080));
    StartGlobals();
    DisplaySession& session = DisplaySession::Program();
    ASSERT_EQ(session.Count(), 2);
    int changes = 0;
    const QMetaObject::Connection connection =
        QObject::connect(&session, &DisplaySession::currentChanged, [&changes] { ++changes; });
    session.MakeCurrent(1);
    EXPECT_EQ(session.Current(), Globals::gGammaTracker->GetGammaObject(1));
    EXPECT_EQ(changes, 1);
    session.MakeCurrent(1);
    session.Refresh();
    EXPECT_EQ(changes, 1) << "no change, no signal";

    // An object of another display never comes back in place of the current one.
    std::shared_ptr<Lutrix> other = Globals::gGammaTracker->GetGammaObject(0);
    session.Restore(other);
    EXPECT_FALSE(other);
    EXPECT_EQ(session.Current(), Globals::gGammaTracker->GetGammaObject(1));
    EXPECT_EQ(changes, 1);
    QObject::disconnect(connection);

    Globals::gGammaTracker.reset();
    EXPECT_EQ(session.Count(), 0);
    EXPECT_THROW(DisplaySession::RunSwap(session, QStringLiteral("Run")), framework::NilObjectException);
}

} // namespace
