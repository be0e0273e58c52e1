/*
 * Walks whole routes through the wizard and compares every page shown with a list. A row of kWalks
 * holds the settings and the expected page ids. The test opens the sheet, calls Next until the end
 * of the program is signalled, then calls Back until the sheet beeps. The way back has to be the
 * exact reverse of the way forward, so each row checks both the choice of pages and the record of
 * pages left.
 */
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardSheet.h"
#include "calibrator/wizard/tests/WizardFixture.h"
#include "plugins/lutrix/Lutrix.h"

#include <algorithm>
#include <string>

namespace {

// A whole route: the program mode, what the display and the pages answer, and every page shown from the first
// page to the end of the program.
struct Walk {
    const char* name;
    int64_t mode;
    // Ids in the order shown, starting with the page the sheet opens on: 54 in mode 2, 12 in modes
    // 1 and 0, and 1 in a one-click run. An id may repeat: Large_Matching has 1, 2 once for each
    // of its two displays, and 0 twice because leaving 0 while matching answers 0 again.
    std::vector<int64_t> pages;
    int displays = 1;
    bool calibrated = true;
    bool assistant = false, matching = false, advanced = false;
    bool oneClick = false, promptForName = false;
    int64_t expertAction = 2, recalAction = 0;
    int64_t presets = 0, slider = 0, ambient = 0;
    // With -1 the make is unknown and page 51 is shown after 25; the value 3 leaves 51 out.
    int64_t makeModel = -1;
    bool controlDown = false;
};

std::ostream& operator<<(std::ostream& out, const Walk& walk) { return out << walk.name; }

const Walk kWalks[] = {
    {.name = "Large_NewDisplay", .mode = 2, .pages = {54, 12, 25, 51, 15, 21, 1, 2, 0, 23}, .calibrated = false},
    {.name = "Large_NewDisplayKnownMake",
     .mode = 2,
     .pages = {54, 12, 53, 25, 15, 21, 1, 2, 0, 23},
     .displays = 2,
     .calibrated = false,
     .makeModel = 3},
    {.name = "Large_Assistant",
     .mode = 2,
     .pages = {54, 12, 4, 47, 5, 6, 34, 18, 1, 2, 0, 23},
     .assistant = true,
     .presets = 1,
     .slider = 1,
     .ambient = 1},
    {.name = "Large_Matching",
     .mode = 2,
     .pages = {54, 12, 4, 49, 35, 34, 41, 43, 1, 2, 1, 2, 0, 0, 23},
     .displays = 2,
     .matching = true},
    {.name = "Large_ConsoleProfileOnly", .mode = 2, .pages = {54, 12, 4, 24, 1, 0, 23}, .expertAction = 3},
    {.name = "Large_ConsoleCheck", .mode = 2, .pages = {54, 12, 4, 24, 1, 29, 0, 23}, .expertAction = 2},
    {.name = "Large_ConsoleRoomLight", .mode = 2, .pages = {54, 12, 4, 24, 1, 0, 23}, .expertAction = 1, .ambient = 2},
    {.name = "Large_NewDisplayAdvanced",
     .mode = 2,
     .pages = {54, 12, 25, 51, 15, 21, 22, 1, 2, 0, 23},
     .calibrated = false,
     .advanced = true},
    {.name = "Large_AssistantCheck",
     .mode = 2,
     .pages = {54, 12, 4, 47, 1, 29, 0, 23},
     .assistant = true,
     .recalAction = 1},
    {.name = "Large_ConsoleFull", .mode = 2, .pages = {54, 12, 4, 24, 1, 2, 0, 23}, .expertAction = 1},
    {.name = "Large_OneClick", .mode = 2, .pages = {1}, .oneClick = true},
    {.name = "Large_OneClickNamed", .mode = 2, .pages = {1, 2}, .oneClick = true, .promptForName = true},
    {.name = "Medium_Calibrated", .mode = 1, .pages = {12, 47, 1, 2, 0, 23}},
    {.name = "Medium_Check", .mode = 1, .pages = {12, 47, 1, 29, 0, 23}, .recalAction = 1},
    {.name = "Medium_NewDisplayOfTwo",
     .mode = 1,
     .pages = {12, 53, 25, 51, 15, 21, 1, 2, 0, 23},
     .displays = 2,
     .calibrated = false},
    {.name = "Small_UnknownMake", .mode = 0, .pages = {12, 25, 51, 1, 2, 0}},
    {.name = "Small_OneClickNamed", .mode = 0, .pages = {1, 2}, .oneClick = true, .promptForName = true},
    {.name = "Small_KnownMakeTwoDisplays", .mode = 0, .pages = {12, 53, 25, 1, 2, 0}, .displays = 2, .makeModel = 3},
};

class RouteWalk : public WizardFixture, public ::testing::WithParamInterface<Walk> {};

TEST_P(RouteWalk, NextToTheEndAndBackToTheStart) {
    const Walk& walk = GetParam();
    PrepareWalk(walk);

    OpenSheet();
    std::vector<int64_t> shown = {mSheet->CurrentId()};
    // The limit stops a route that goes in circles; the longest one listed has 15 pages. The step
    // that ends the program shows no new page, so nothing is added for it.
    for (int step = 0; step < 40 && mEnds == 0; ++step) {
        ASSERT_TRUE(mSheet->Next());
        if (mEnds == 0)
            shown.push_back(mSheet->CurrentId());
    }
    ASSERT_EQ(mEnds, 1);
    EXPECT_EQ(shown, walk.pages);

    // Back retraces every page left forward, the last one included (it was left when the program was to end).
    std::vector<int64_t> back;
    // The first Back shows the page on which the program ended. For the route 1, 2 this collects
    // 2, 1; the next call beeps on the first page and adds nothing.
    while (mBeeps == 0 && back.size() < 60) {
        ASSERT_TRUE(mSheet->Back());
        if (mBeeps == 0)
            back.push_back(mSheet->CurrentId());
    }
    std::vector<int64_t> expected(walk.pages.rbegin(), walk.pages.rend());
    EXPECT_EQ(back, expected);
    EXPECT_EQ(mSheet->CurrentId(), walk.pages.front());
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteWalk, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

} // namespace
