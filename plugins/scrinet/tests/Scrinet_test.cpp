/*
 * Checks display lookup and profile assignment against two simulated panels instead of real
 * screens. Before a test runs, the fixture installs the simulated world and a virtual backend,
 * then asks the display services for the ids that the tests use as left and right. Profiles are
 * written under the fixture's home, assigned through Scrinet, and judged by the path and the gamma
 * table read back.
 */
#include "plugins/scrinet/Scrinet.h"

#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/tests/TestProfiles.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/World.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using colormgmt::testing::MakeProfile;
using colormgmt::testing::VcgtTable;

// One display's gamma table as read back, with the three channels in step by index.
struct Lut {
    std::vector<float> red, green, blue;
};

// Two simulated panels side by side: a 1920x1080 main display and a 1280x1024 one to its right.
class ScrinetTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("TAMSIN_SIMULATION", "default");
        simulation::World world = simulation::World::BuiltIn();
        // Copies the first built-in panel into the second place, so whatever is not set below is
        // the same for both panels.
        world.panels.resize(2, world.panels.front());
        world.panels[0].name = "Left";
        world.panels[0].uuid = "0d1f7a31-0000-4f6a-9e18-c7a2d40b6f01";
        world.panels[0].bounds = QRect(0, 0, 1920, 1080);
        // The two panels differ in table size, so a LUT written at a fixed length would fail on
        // one of them.
        world.panels[0].gammaTableSize = 1024;
        world.panels[1].name = "Right";
        world.panels[1].uuid = "0d1f7a31-0000-4f6a-9e18-c7a2d40b6f02";
        world.panels[1].bounds = QRect(1920, 0, 1280, 1024);
        world.panels[1].gammaTableSize = 256;
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());

        const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
        // A fatal failure here keeps the test body from running, and it guards the two index
        // accesses below. The ids are taken in list order, which must follow the order of the
        // panels above.
        ASSERT_EQ(displays.size(), 2u);
        left = displays[0].id;
        right = displays[1].id;
    }
    void TearDown() override {
        display::DisplayServices::SetBackend(nullptr);
        // The variable belongs to the whole process, so it is removed again before other tests
        // run.
        qunsetenv("TAMSIN_SIMULATION");
    }

    static Lut ReadLut(uint32_t id) {
        const uint32_t capacity = display::DisplayServices::GammaTableCapacity(id);
        Lut lut;
        lut.red.resize(capacity);
        lut.green.resize(capacity);
        lut.blue.resize(capacity);
        uint32_t count = 0;
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_EQ(display::DisplayServices::GetTransferByTable(id, capacity, lut.red.data(), lut.green.data(),
                                                               lut.blue.data(), count),
                  display::kSuccess);
        // Cuts the vectors from the capacity down to the count that was delivered, so that size
        // comparisons see the real number of entries.
        lut.red.resize(count);
        lut.green.resize(count);
        lut.blue.resize(count);
        return lut;
    }
    static void ExpectLut(const Lut& lut, const std::vector<double>& red, const std::vector<double>& green,
                          const std::vector<double>& blue) {
        const std::pair<const std::vector<float>*, const std::vector<double>*> channels[] = {
            {&lut.red, &red}, {&lut.green, &green}, {&lut.blue, &blue}};
        for (const auto& [actual, expected] : channels) {
            // The loop below indexes both vectors by the expected size, so the sizes must agree
            // first. A failure leaves only this helper; the calling test goes on.
            ASSERT_EQ(actual->size(), expected->size());
            for (size_t i = 0; i < expected->size(); ++i)
                ASSERT_NEAR((*actual)[i], (*expected)[i], 1e-5) << "entry " << i;
        }
    }
    QString WriteProfile(const QString& name, const QByteArray& bytes) const {
        const QString path = home.Path(name);
        EXPECT_TRUE(colormgmt::testing::WriteFile(path, bytes));
        return path;
    }

    colormgmt::testing::PrivateHome home;
    uint32_t left = 0, right = 0;
};

TEST_F(ScrinetTest, GetRectGivesBoundsWithExclusiveRightAndBottom) {
    struct Case {
        uint32_t id;
        int64_t left, top, right, bottom;
    };
    // Both 0 and 0x7777 stand for displays that do not exist. The right panel's edge is 1920 +
    // 1280 = 3200.
    for (const Case& c : {Case{left, 0, 0, 1920, 1080}, Case{right, 1920, 0, 3200, 1024}, Case{0, 0, 0, 0, 0},
                          Case{0x7777, 0, 0, 0, 0}}) {
        // Starting from -1 shows that GetRect really writes the zeros for an unknown display.
        int64_t l = -1, t = -1, r = -1, b = -1;
        Scrinet::GetRect(c.id, l, t, r, b);
        EXPECT_EQ(l, c.left) << c.id;
        EXPECT_EQ(t, c.top) << c.id;
        EXPECT_EQ(r, c.right) << c.id;
        EXPECT_EQ(b, c.bottom) << c.id;
    }
}

TEST_F(ScrinetTest, DisplayForWindowByCentreThenLargestOverlap) {
    struct Row {
        const char* name;
        int64_t left, top, width, height;
        int expected; // 0 none, 1 left display, 2 right display
    };
    // In CentreBelowOverlapMostlyLeft the centre is (1700, 1150), so overlap decides: 920 x 80 =
    // 73600 on the left against 480 x 24 = 11520 on the right. In CentreBelowOverlapMostlyRight it
    // is 20 x 80 = 1600 against 880 x 24 = 21120. The shared-edge row has its centre at exactly x
    // = 1920.
    const Row rows[] = {
        {"CentreOnLeft", 100, 100, 400, 300, 1},
        {"CentreOnRight", 2000, 500, 200, 200, 2},
        {"StraddlingMostlyLeftCentreOnLeft", 1500, 100, 600, 300, 1},
        {"CentreOnTheSharedEdgeBelongsToTheRight", 1820, 100, 200, 100, 2},
        // Centre at y = 1150 lies below both displays; the rectangle reaches into both.
        {"CentreBelowOverlapMostlyLeft", 1000, 1000, 1400, 300, 1},
        {"CentreBelowOverlapMostlyRight", 1900, 1000, 900, 300, 2},
        {"CentreLeftOfEverythingTouchingLeft", -500, 0, 600, 100, 1},
        {"Nowhere", 4000, 2000, 100, 100, 0},
        {"AboveTheDesktop", 0, -400, 300, 300, 0},
        {"Empty", 5000, 5000, 0, 0, 0},
    };
    for (const Row& row : rows) {
        const uint32_t expected = row.expected == 1 ? left : row.expected == 2 ? right : 0;
        EXPECT_EQ(Scrinet::DisplayIDForWindow(row.left, row.top, row.width, row.height), expected) << row.name;
    }
}

TEST_F(ScrinetTest, SetProfileAssignsAndLoadsTheVcgtAtTheLutsSize) {
    std::vector<uint32_t> r(256), g(256), b(256);
    // Three different curves, so that swapped channels would show; blue also starts above 0 and
    // ends below full scale.
    for (uint32_t i = 0; i < 256; ++i) {
        const double x = i / 255.0;
        r[i] = static_cast<uint32_t>(std::lround(65535.0 * std::pow(x, 0.9)));
        g[i] = static_cast<uint32_t>(std::lround(65535.0 * 0.95 * x));
        b[i] = static_cast<uint32_t>(std::lround(65535.0 * (0.05 + 0.85 * x)));
    }
    const QByteArray vcgt = VcgtTable(2, {r, g, b});
    const QString path = WriteProfile("Left display.icc", MakeProfile(vcgt));
    // The expected tables come from the same decoder and resampler in colormgmt, so this test
    // covers what reaches the display rather than the decoding itself.
    colormgmt::VideoCardGamma decoded;
    ASSERT_EQ(colormgmt::DecodeVcgt(vcgt, decoded), colormgmt::VcgtStatus::Ok);

    for (uint32_t id : {left, right}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Scrinet::SetProfile(id, path));
        // A non-empty start value shows that the by-reference form replaces the old text.
        QString byReference = "stale";
        Scrinet::GetProfilePath(id, byReference);
        EXPECT_EQ(byReference, QFileInfo(path).canonicalFilePath());
        EXPECT_EQ(Scrinet::GetProfilePath(id), byReference);

        // The 256 profile entries have to be stretched to 1024 for the left display, while the
        // right one takes 256.
        const size_t size = display::DisplayServices::GammaTableCapacity(id);
        ExpectLut(ReadLut(id), colormgmt::Resample(decoded.red, size), colormgmt::Resample(decoded.green, size),
                  colormgmt::Resample(decoded.blue, size));
    }

    // A profile without vcgt brings the identity; one whose vcgt cannot be decoded keeps the LUT as it is.
    ASSERT_TRUE(Scrinet::SetProfile(left, WriteProfile("plain.icc", MakeProfile())));
    // 1024 is the left panel's table size from SetUp.
    const std::vector<double> identity = colormgmt::Resample({0.0, 1.0}, 1024);
    ExpectLut(ReadLut(left), identity, identity, identity);

    // The right display still holds the curves loaded in the loop, so a reset to the identity
    // would be noticed.
    const Lut before = ReadLut(right);
    const QString odd = WriteProfile("odd.icc", MakeProfile(VcgtTable(4, {{0, 1}})));
    ASSERT_TRUE(Scrinet::SetProfile(right, odd));
    EXPECT_EQ(Scrinet::GetProfilePath(right), QFileInfo(odd).canonicalFilePath());
    const Lut after = ReadLut(right);
    // Exact equality, unlike the tolerance in ExpectLut, since both reads should return the same
    // untouched table.
    EXPECT_EQ(after.red, before.red);
    EXPECT_EQ(after.blue, before.blue);
}

TEST_F(ScrinetTest, SetProfileRefusesWhatIsNoProfileAndChangesNothing) {
    const QString good = WriteProfile("good.icc", MakeProfile(VcgtTable(1, {{0, 40000, 65535}})));
    // Gives the left display a path and a LUT that the refused calls below could damage.
    ASSERT_TRUE(Scrinet::SetProfile(left, good));
    const Lut before = ReadLut(left);
    const QString text = WriteProfile("text.icc", "no profile here\n");

    // Three refusals: a file that is not a profile, a path with no file, and a null string.
    for (const QString& path : {text, home.Path("missing.icc"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(Scrinet::SetProfile(left, path));
        EXPECT_EQ(Scrinet::GetProfilePath(left), QFileInfo(good).canonicalFilePath());
        const Lut after = ReadLut(left);
        EXPECT_EQ(after.red, before.red);
        EXPECT_EQ(after.green, before.green);
    }
    // A valid profile does not help when the display is unknown. The right display was given
    // nothing in this test, so its empty path also shows that assigning to the left one did not
    // spill over.
    EXPECT_FALSE(Scrinet::SetProfile(0x7777, good));
    EXPECT_EQ(Scrinet::GetProfilePath(0x7777), "");
    EXPECT_EQ(Scrinet::GetProfilePath(right), "");
}

} // namespace
