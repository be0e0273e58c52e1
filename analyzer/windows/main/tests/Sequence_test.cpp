#include "analyzer/windows/main/TestSequence.h"
#include "analyzer/windows/main/TestStarts.h"
#include "analyzer/windows/main/wndMain.h"

#include <gtest/gtest.h>

namespace {

using TestSequence::Turn;
using Kind = TestSequence::Turn::Kind;

TestSequence::Ticks Ticked(std::initializer_list<int> tests) {
    TestSequence::Ticks ticks{};
    for (int test : tests)
        ticks[size_t(test - 1)] = true;
    return ticks;
}

// Only tests with a number above the finished one count, in the fixed order; each begins on its page with its
// start button focused, the colour-accuracy test in its own windows; none left ends the run.
TEST(TestSequence, TheNextTickedTestAfterTheFinishedOneTakesItsTurn) {
    const struct {
        const char* what;
        TestSequence::Ticks ticked;
        int finished;
        Turn expected;
    } cases[] = {
        {"all ticked, from Begin", Ticked({1, 2, 3, 4, 5, 6}), 0, {Kind::Page, 1, 2, "cmdNext_Page2"}},
        {"gamut done, tone next", Ticked({1, 3}), 1, {Kind::Page, 3, 6, "cmdYesGammaSetting"}},
        {"uniformity", Ticked({2}), 0, {Kind::Page, 2, 4, "cmdMeasureWhite"}},
        {"contrast", Ticked({4, 5}), 3, {Kind::Page, 4, 9, "cmdStartContrast"}},
        {"on-screen menu", Ticked({5}), 4, {Kind::Page, 5, 11, "cmdOSDpresent"}},
        {"only colour accuracy", Ticked({6}), 0, {Kind::ColourAccuracy, 6, -1, {}}},
        {"after 5, earlier ones ticked", Ticked({1, 2, 3, 4, 5}), 5, {}},
        {"after 5, accuracy ticked", Ticked({1, 6}), 5, {Kind::ColourAccuracy, 6, -1, {}}},
        {"colour accuracy done", Ticked({1, 2, 3, 4, 5, 6}), 6, {}},
        {"nothing ticked", Ticked({}), 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestSequence::Next(c.ticked, c.finished), c.expected) << c.what;
}

TEST(TestStarts, OnlyTheTestsButtonsTakeHandlers) {
    EXPECT_FALSE(TestStarts::Set(QStringLiteral("cmdBeginTests"), [](wndMain&) {}));
    EXPECT_FALSE(TestStarts::Get(QStringLiteral("cmdBeginTests")));
    // The tone test: available only with its start button's handler, whatever its other buttons have.
    const TestStarts::Handler start = TestStarts::Set(QStringLiteral("cmdYesGammaSetting"), {});
    const TestStarts::Handler other = TestStarts::Set(QStringLiteral("cmdNoGammaSetting"), [](wndMain&) {});
    EXPECT_FALSE(TestStarts::Available(3));
    TestStarts::Set(QStringLiteral("cmdYesGammaSetting"), [](wndMain&) {});
    EXPECT_TRUE(TestStarts::Available(3));
    EXPECT_TRUE(TestStarts::Set(QStringLiteral("cmdYesGammaSetting"), start));
    TestStarts::Set(QStringLiteral("cmdNoGammaSetting"), other);
    EXPECT_EQ(TestStarts::Available(3), bool(start));
}

// The stage items: the caption colours, and size 11 one pixel lower for Russian and Japanese, 12 otherwise.
TEST(StageBar, ItemsTakeTheirFontFromTheLanguage) {
    const struct {
        const char* language;
        int64_t size;
        int64_t offsetY;
    } cases[] = {{"RUS", 11, 1}, {"jpn", 11, 1}, {"DEU", 12, 0}, {"ENU", 12, 0}, {"", 12, 0}};
    for (const auto& c : cases) {
        const StatusBar item =
            wndMain::SetStatusIndicatorProgress(QStringLiteral("Overview"), 1, 8, true, QLatin1String(c.language));
        EXPECT_EQ(item.FontSize, c.size) << c.language;
        EXPECT_EQ(item.CaptionOffsetY, c.offsetY) << c.language;
        EXPECT_EQ(item.CaptionOffsetX, 8);
        EXPECT_EQ(item.ForeColor, QColor(0xBC, 0xBC, 0xBC));
        EXPECT_EQ(item.ForeColorCurrent, QColor(0xFF, 0xFF, 0xFF));
        EXPECT_TRUE(item.visible);
        EXPECT_EQ(item.ProgressBarState, 1);
    }
}

} // namespace
