/*
 * Checks the general helpers: application and computer names, reading numbers out of menu texts,
 * cleaning file names, and hiding the cursor. Most tests run a table of inputs through a function
 * that depends on nothing else. The cursor test differs, because its state is global and lives on
 * between cases, so it is reset before each one.
 */
#include "calibrator/core/Utils.h"

#include "calibrator/core/tests/SimulatedDisplays.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

namespace {

// In the cases with a full stop the part after the last one is dropped and the rest is joined
// without stops, so "TamsinQuell 2.1.app" gives "TamsinQuell 21". A name without a stop is kept
// whole.
TEST(Utils, ApplicationNameFromTheExecutablesDisplayName) {
    struct Case {
        QString displayName;
        bool removeBlanks;
        QString expected;
    };
    const Case cases[] = {
        {"TamsinQuell.app", false, "TamsinQuell"},
        {"TamsinQuell", false, "TamsinQuell"},
        {"TamsinQuell 2.1.app", false, "TamsinQuell 21"},
        {"Alpha.Beta.app", false, "AlphaBeta"},
        {"Name", false, "Name"},
        {"", false, ""},
        {"My App.app", true, "MyApp"},
        {"My App.app", false, "My App"},
        {"My App", true, "MyApp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayName.toStdString());
        EXPECT_EQ(Utils::ApplicationNameFromDisplayName(c.displayName, c.removeBlanks), c.expected);
    }
    // This test program's own executable has no full stop in its name.
    EXPECT_EQ(Utils::GetApplicationName(false), "calibrator_core_tests");
    EXPECT_EQ(Utils::GetApplicationNameForPrefsFolder(), Utils::GetApplicationName(false));
    EXPECT_EQ(Utils::GetApplicationNameForRavelPrefsFolder(), Utils::GetApplicationName(false));
    EXPECT_FALSE(Utils::GetApplicationVersion().isEmpty());
}

TEST(Utils, ComputerNameIsTheHostName) {
    char host[256] = {};
    // One byte is held back so that the zeroed buffer still ends the string if the name is cut
    // off.
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(Utils::GetComputerName(), QString::fromLocal8Bit(host));
    EXPECT_EQ(Utils::GetComputerNameMacintosh(), Utils::GetComputerName());
}

// Fields are separated by single blanks. Two blanks therefore make an empty second field, which
// counts as read and gives 0, while a leading blank makes an empty first field, so " 1.8" gives
// 1.8. With no second field the result is 0 and the variable keeps its value.
TEST(Utils, NumbersFromMenuTexts) {
    struct Case {
        QString text;
        int64_t result;
        double value; // NaN: left as it was
    };
    const double unchanged = std::nan("");
    const Case one[] = {
        {"Gamma 2.2", 1, 2.2}, {"2.2", 0, unchanged}, {"Gamma  2.2", 1, 0.0}, // empty second field
        {" 1.8", 1, 1.8},      {"", 0, unchanged},    {"Gamma 2.4 (TV)", 1, 2.4}, {"L* 1.0", 1, 1.0},
    };
    for (const Case& c : one) {
        SCOPED_TRACE(c.text.toStdString());
        double value = -7.0;
        EXPECT_EQ(Utils::SScanfDouble_(c.text, "%*s %f", value), c.result);
        EXPECT_DOUBLE_EQ(value, std::isnan(c.value) ? -7.0 : c.value);
    }

    double x = -1.0, y = -2.0;
    EXPECT_EQ(Utils::SScanfDouble2_("x 0.3127 y 0.3290", "x %f y %f", x, y), 2);
    EXPECT_DOUBLE_EQ(x, 0.3127);
    EXPECT_DOUBLE_EQ(y, 0.3290);
    x = -1.0;
    y = -2.0;
    // All or nothing: the C function would return 1 here and store x, but this one returns 0 and
    // stores neither.
    EXPECT_EQ(Utils::SScanfDouble2_("x 0.3127 y", "x %f y %f", x, y), 0);
    EXPECT_DOUBLE_EQ(x, -1.0);
    EXPECT_DOUBLE_EQ(y, -2.0);
}

TEST(Utils, ValidateFileNameRemovesTheNineCharacters) {
    struct Case {
        QString name, expected;
    };
    const Case cases[] = {
        {"a\\b/c:d*e?f\"g<h>i|j", "abcdefghij"},
        {"\\/:*?\"<>|", ""},
        {"My Display 2.1 - 6500K.tgt", "My Display 2.1 - 6500K.tgt"},
        {"../../etc/passwd", "....etcpasswd"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The name is changed in place, so the constant case needs a copy. A name made up entirely
        // of removed characters ends up empty.
        QString name = c.name;
        Utils::ValidateFileName(name);
        EXPECT_EQ(name, c.expected);
    }
}

// A show with the lock makes later plain hides ineffective until a hide with release. Traced for
// Hide, ShowLock, Hide: hidden, shown and locked, still shown; a following HideRelease hides it
// again.
TEST(Utils, CursorHidingWithTheLock) {
    EnsureApplication();
    enum Step { Hide, HideRelease, Show, ShowLock };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool hidden;
    };
    const Case cases[] = {
        {"hide, hide, show", {Hide, Hide, Show}, false},
        {"show with lock while visible sets no lock", {ShowLock, Hide}, true},
        {"locked shown", {Hide, ShowLock, Hide}, false},
        {"release the lock", {Hide, ShowLock, Hide, HideRelease}, true},
        {"a plain show clears the lock", {Hide, ShowLock, Hide, HideRelease, Show, Hide}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state outlives a case, so both the visibility and the lock are put back here.
        Utils::CursorShow(false); // start visible, unlocked
        Utils::mCursorLockedOn = false;
        for (Step step : c.steps) {
            switch (step) {
            case Hide:
                Utils::CursorHide(false);
                break;
            case HideRelease:
                Utils::CursorHide(true);
                break;
            case Show:
                Utils::CursorShow(false);
                break;
            case ShowLock:
                Utils::CursorShow(true);
                break;
            }
        }
        EXPECT_EQ(Utils::mCursorHidden, c.hidden);
        // Hides do not nest: the system cursor is hidden exactly once or not at all.
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // Qt keeps override cursors on a stack. If two hides pushed two of them, one show would
        // leave the cursor blank, which the first case would catch.
        EXPECT_EQ(cursor != nullptr, c.hidden);
        if (cursor) {
            EXPECT_EQ(cursor->shape(), Qt::BlankCursor);
        }
    }
    // Leaves the cursor visible for the tests that follow in this process.
    Utils::CursorShow(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The value comes back unchanged, negative numbers included, so an exact comparison is right. The
// message call just has to return.
TEST(Utils, HooksThatDoNothing) {
    for (double v : {-3.5, 0.0, 120.0})
        EXPECT_EQ(Utils::CurLumUnits(v), v);
    Utils::DebugMsgBox("nothing happens");
}

} // namespace
