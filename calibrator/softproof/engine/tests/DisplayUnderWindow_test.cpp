/*
 * Tests which screen a window is assigned to, where it is put on that screen, and which display
 * profile is then in force. Geometry goes in as plain rectangles and the profile path comes from a
 * lookup function given to the constructor, so the first three tests set up no displays. The last
 * one leaves the lookup out and goes through simulated display services. RefreshDisplayProfile
 * answers true when the content of the profile in force has changed, and much of the checking
 * rests on that.
 */
#include "calibrator/softproof/engine/DisplayUnderWindow.h"

#include "calibrator/softproof/engine/tests/TestProfiles.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace softproof {
namespace {

using Screen = DisplayUnderWindow::Screen;
using Window = DisplayUnderWindow::Window;

DisplayUnderWindow NoLookup() {
    return DisplayUnderWindow([](int64_t, int64_t, int64_t, int64_t) { return QString(); });
}

TEST(DisplayUnderWindowTest, ChoosesTheScreenAndPlacesTheWindow) {
    // The first screen keeps 25 of its 1080 rows out of use (1080 - 1055), the second none, so
    // only the first can push a window down.
    const std::vector<Screen> sideBySide{{0, 0, 1920, 1080, 1920, 1055}, {1920, 0, 1280, 1024, 1280, 1024}};
    struct Case {
        Window window;
        bool initial;
        int64_t screen;
        int64_t left, top; // window position afterwards
    };
    // The second and third cases use the same window, whose right edge 1800 + 400 = 2200 lies
    // beyond 1920. The initial call leaves it where it is; the later one centres it on screen 1,
    // at 1920 + (1280 - 400) / 2 = 2360 and (1024 - 300) / 2 = 362.
    const Case cases[] = {
        {{1920, 0, 1280, 1024, 1050}, true, 1, 1920, 0},   // exactly filling screen 1
        {{1800, 100, 400, 300, 326}, true, 1, 1800, 100},  // nothing recorded: assigned by its right edge
        {{1800, 100, 400, 300, 326}, false, 1, 2360, 362}, // a move to another screen centres it there
        {{100, 10, 400, 300, 326}, true, 0, 100, 52},      // title bar in the reserved band: moved below it
    };
    for (const Case& c : cases) {
        DisplayUnderWindow display = NoLookup();
        Window window = c.window;
        display.DoFindMyScreen(c.initial, sideBySide, window);
        EXPECT_EQ(display.MyScreen(), c.screen);
        EXPECT_EQ(window.left, c.left);
        EXPECT_EQ(window.top, c.top);
    }

    // Centring on a screen at negative coordinates truncates towards zero.
    Window window{0, 0, 500, 501, 501};
    // Down: -1080 + (1080 - 501) / 2.0 = -790.5, which becomes -790; halving in whole numbers
    // first would give -791. Across: -1920 + 710 = -1210, with nothing to round.
    DisplayUnderWindow::DoCenterOnScreen({-1920, -1080, 1920, 1080, 1920, 1080}, window);
    EXPECT_EQ(window.top, -790);
    EXPECT_EQ(window.left, -1210);

    int64_t height = 1, width = 2;
    EXPECT_FALSE(DisplayUnderWindow::DoTestScreenSizes({}, height, width));
    EXPECT_EQ(height, 1);
    // The results need not belong to one screen: 900 is the height of the first, 1920 the width of
    // the second.
    EXPECT_TRUE(DisplayUnderWindow::DoTestScreenSizes({{0, 0, 1600, 900, 1600, 900}, {0, 0, 1920, 1200, 1920, 1200}},
                                                      height, width));
    EXPECT_EQ(height, 900);
    EXPECT_EQ(width, 1920);
}

TEST(DisplayUnderWindowTest, DisplayWithoutUsableProfileUsesSRGBAndSaysSoOnce) {
    QTemporaryDir dir;
    QString path;
    // The lambda holds path by reference, so an assignment below changes what the next refresh
    // finds.
    DisplayUnderWindow display([&](int64_t, int64_t, int64_t, int64_t) { return path; });
    const Window window{0, 0, 100, 100, 120};
    const QByteArray srgb = LcmsProfile::CreateSRGBProfile()->Identity();

    EXPECT_TRUE(display.RefreshDisplayProfile(window));
    ASSERT_TRUE(display.DisplayProfile());
    EXPECT_EQ(display.DisplayProfile()->Identity(), srgb);
    EXPECT_TRUE(display.UsingFallbackProfile());
    EXPECT_EQ(display.OwnProfile(), nullptr);
    path = dir.filePath("broken.icc");
    softprooftest::WriteFile(path, "not a profile");
    // An unreadable file ends at the same sRGB fallback as an empty path, so nothing has changed
    // for the caller.
    EXPECT_FALSE(display.RefreshDisplayProfile(window));
    // Two refreshes have fallen back by now, but one message is waiting; taking it does not arm it
    // again.
    EXPECT_EQ(display.Alerts().TakePending(), QStringList{DisplayUnderWindow::NoDisplayProfileMessage()});
    EXPECT_FALSE(display.RefreshDisplayProfile(window));
    EXPECT_FALSE(display.Alerts().HasPending());
}

TEST(DisplayUnderWindowTest, ProfilesAreKnownByPathAndContentNotByName) {
    QTemporaryDir dir;
    const QString first = dir.filePath("a/Panel.icc"), second = dir.filePath("b/Panel.icc"),
                  same = dir.filePath("c/Other.icc");
    softprooftest::WriteFile(first, softprooftest::AdobeLikeProfile());
    softprooftest::WriteFile(second, softprooftest::WideProfile());
    softprooftest::WriteFile(same, softprooftest::WideProfile());
    QString path = first;
    DisplayUnderWindow display([&](int64_t, int64_t, int64_t, int64_t) { return path; });
    const Window window{0, 0, 100, 100, 120};
    EXPECT_TRUE(display.RefreshDisplayProfile(window));
    path = second; // same file name, other folder, other content
    EXPECT_TRUE(display.RefreshDisplayProfile(window));
    EXPECT_EQ(display.DisplayProfile()->Description(), "Very Wide Display");
    path = same; // other file, same content: the transforms stay valid
    EXPECT_FALSE(display.RefreshDisplayProfile(window));
    softprooftest::WriteFile(same, softprooftest::AdobeLikeProfile()); // the file changed in place
    EXPECT_TRUE(display.RefreshDisplayProfile(window));
    EXPECT_EQ(display.OwnProfile(), display.DisplayProfile().get());
    EXPECT_FALSE(display.Alerts().HasPending());
}

TEST(DisplayUnderWindowTest, ScrinetGivesTheAssignedProfileOfTheDisplayUnderTheWindow) {
    testsupport::PrivateHome home;
    qputenv("TAMSIN_SIMULATION", "default");
    simulation::World world = simulation::World::BuiltIn();
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    ASSERT_FALSE(displays.empty());
    const QRect bounds = world.panels.front().bounds;
    const QString file = home.Path("panel.icc");
    ASSERT_TRUE(softprooftest::WriteFile(file, softprooftest::WideProfile()));
    // The profile is assigned to the first active display while the window is placed by the first
    // panel's bounds, so the check relies on both being the same display.
    ASSERT_TRUE(colormgmt::AssignProfile(displays.front().id, file));

    DisplayUnderWindow under;
    Window window{bounds.left() + 10, bounds.top() + 40, 300, 200, 228};
    // No refresh is called here: finding the screen also has to load the profile.
    under.DoFindMyScreen(
        true, {{bounds.left(), bounds.top(), bounds.width(), bounds.height(), bounds.width(), bounds.height()}},
        window);
    ASSERT_TRUE(under.DisplayProfile());
    EXPECT_EQ(under.DisplayProfile()->Description(), "Very Wide Display");
    EXPECT_FALSE(under.UsingFallbackProfile());
    display::DisplayServices::SetBackend(nullptr);
    qunsetenv("TAMSIN_SIMULATION");
}

} // namespace
} // namespace softproof
