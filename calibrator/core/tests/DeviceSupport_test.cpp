/*
 * Checks the path of a gamma table between callers' integer entries and the display system's float
 * levels, in both directions, together with display names and rectangles. SetLUT divides the
 * entries by a scale taken from the channel tops; GetLUT multiplies the levels by the entry count
 * minus one. Tests run on the simulated displays of the base fixture, and those that need a short
 * read, a failing read or unusual names first install a FakeDisplays through
 * DisplayServices::SetBackend. Messages reported on the way gather in mMessages.
 */
#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/DeviceSupportMac.h"

#include "calibrator/core/tests/SimulatedDisplays.h"
#include "platform/display/TransferTable.h"
#include "platform/framework/RuntimeException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using display::DisplayServices;

// The three channels as the display system takes them, as levels from 0.0 to 1.0.
struct FloatTables {
    std::vector<float> red, green, blue;
};

// Uses EXPECT because ASSERT cannot return from a function that gives a value; after a failed read
// the test goes on with whatever the tables hold. The filled count is not compared with size, so
// entries the system left out would stay 0.0.
FloatTables ReadDisplay(uint32_t id, uint32_t size) {
    FloatTables t{std::vector<float>(size), std::vector<float>(size), std::vector<float>(size)};
    uint32_t filled = 0;
    EXPECT_EQ(DisplayServices::GetTransferByTable(id, size, t.red.data(), t.green.data(), t.blue.data(), filled), 0);
    return t;
}

// The entry count comes from red alone, so green and blue must be at least as long. A failed
// ASSERT leaves this helper only, and the calling test continues.
void LoadDisplay(uint32_t id, const FloatTables& t) {
    ASSERT_EQ(DisplayServices::SetTransferByTable(id, static_cast<uint32_t>(t.red.size()), t.red.data(), t.green.data(),
                                                  t.blue.data()),
              0);
}

// A straight ramp of n entries from 0 to top.
std::vector<uint32_t> Ramp(size_t n, uint32_t top) {
    // n must be at least 2, because n - 1 is the divisor. Entries are rounded to the nearest
    // integer: entry 100 of Ramp(256, 60) is 23.53 and becomes 24. Ramp(256, 255) is the identity,
    // entry i being i.
    std::vector<uint32_t> ramp(n);
    for (size_t i = 0; i < n; ++i)
        ramp[i] = static_cast<uint32_t>(std::llround(static_cast<double>(top) * i / (n - 1)));
    return ramp;
}

// A display system whose table reads fill fewer entries than the capacity, or fail, as a test sets it.
class FakeDisplays : public display::Backend {
public:
    // Tests set these fields before moving the object into SetBackend, since the unique_ptr they
    // hold is empty afterwards.
    std::vector<display::ActiveDisplay> displays;
    uint32_t capacity = 1024;
    uint32_t filled = 1024;
    // Any other code makes the read return it with a count of 0 and the arrays untouched.
    int32_t readResult = display::kSuccess;
    float level = 1.0f; // the value of the top filled entry; entry i = level * i / (filled - 1)
    QString model = QStringLiteral("Simulated");

    QString Name() const override { return QStringLiteral("Fake"); }
    std::vector<display::ActiveDisplay> ActiveDisplays() override { return displays; }
    uint32_t GammaTableCapacity(uint32_t) override { return capacity; }
    int32_t GetTransferByTable(uint32_t, uint32_t cap, float* r, float* g, float* b, uint32_t& count) override {
        count = 0;
        if (readResult != display::kSuccess)
            return readResult;
        // Capacity and fill are separate settings: a caller may offer 1024 entries and get 256.
        // The entries beyond the count are not written, so they keep what the caller had there.
        count = std::min(cap, filled);
        // With one entry, count - 1 would be a zero divisor, so that entry is 0.0. With 64 entries
        // and a level of 0.8, entry 63 is exactly the level.
        for (uint32_t i = 0; i < count; ++i)
            r[i] = g[i] = b[i] = count > 1 ? level * static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        return display::kSuccess;
    }
    // Accepts a table and drops it. Later reads still give the synthetic ramp, so on this backend
    // a test can check the result and messages of a load, but not the levels loaded.
    int32_t SetTransferByTable(uint32_t, uint32_t, const float*, const float*, const float*) override {
        return display::kSuccess;
    }
    QString MachineModel() override { return model; }
};

display::ActiveDisplay Display(uint32_t id, const QString& product, const QString& screen) {
    display::ActiveDisplay d;
    d.id = id;
    d.productName = product;
    d.screenName = screen;
    d.bounds = QRect(0, 0, 1920, 1080);
    return d;
}

class DeviceSupportTest : public SimulatedDisplays {};

TEST_F(DeviceSupportTest, GetLUTTruncatesLevelsToTheEntryScale) {
    FloatTables t{display::TransferTable::Identity(1024), std::vector<float>(1024, 0.5f),
                  std::vector<float>(1024, 1.0f)};
    t.red[1] = 0.9999f; // 1022.9 truncates to 1022
    LoadDisplay(kFirst, t);

    std::vector<uint32_t> red, green, blue;
    int64_t count = -1;
    ASSERT_EQ(DeviceSupport::GetLUT(kFirst, red, green, blue, count), 0);
    EXPECT_EQ(count, 1024);
    ASSERT_EQ(red.size(), 1024u);
    EXPECT_EQ(red[0], 0u);
    // Rounding would give 1023 here and 512 for the 511.5 below, so both values tell truncation
    // from rounding.
    EXPECT_EQ(red[1], 1022u);
    EXPECT_EQ(red[1023], 1023u);
    EXPECT_EQ(green[700], 511u); // 0.5 * 1023 = 511.5
    EXPECT_EQ(blue[5], 1023u);
}

// A table written and read back is the table written, entry for entry: reading and writing a table back (as
// the measuring runs do to save, restore and refine it) never darkens it.
TEST_F(DeviceSupportTest, WrittenTablesReadBackUnchanged) {
    for (const uint32_t n : {256u, 1024u, 4096u}) {
        SCOPED_TRACE(n);
        std::vector<uint32_t> red(n), green(n), blue(n);
        for (uint32_t i = 0; i < n; ++i) {
            // Red ends at n - 1, which makes n - 1 the scale of all three channels. Green and blue
            // end lower, at 244 and 240 for 256 entries. An entry goes out as a float such as
            // 244/255 and comes back multiplied by 255; if a product a hair under 244 were cut to
            // 243, each save and restore would lose a step.
            red[i] = i;
            green[i] = uint32_t(i * 0.957);
            blue[i] = uint32_t(i * 0.944);
        }
        ASSERT_EQ(DeviceSupport::SetLUT(kFirst, red, green, blue, n, false), 0);
        std::vector<uint32_t> r, g, b;
        int64_t count = 0;
        ASSERT_EQ(DeviceSupport::GetLUT(kFirst, r, g, b, count), 0);
        if (count != int64_t(n))
            continue; // the display keeps a table of another size
        EXPECT_EQ(r, red);
        EXPECT_EQ(g, green);
        EXPECT_EQ(b, blue);
    }
}

TEST_F(DeviceSupportTest, GetLUTUsesTheEntriesTheSystemFilled) {
    auto fake = std::make_unique<FakeDisplays>();
    fake->displays = {Display(7, "A", "A")};
    fake->capacity = 1024;
    fake->filled = 256;
    DisplayServices::SetBackend(std::move(fake));

    std::vector<uint32_t> red, green, blue;
    int64_t count = 0;
    ASSERT_EQ(DeviceSupport::GetLUT(7, red, green, blue, count), 0);
    // The count, the vector lengths and the scale all follow the 256 filled entries. On the scale
    // of the capacity the last entry would be 1023 instead of 255.
    EXPECT_EQ(count, 256);
    ASSERT_EQ(red.size(), 256u);
    ASSERT_EQ(blue.size(), 256u);
    EXPECT_EQ(red.back(), 255u); // the full-output top, not a zero left unfilled
    EXPECT_EQ(green[128], 128u);

    // Reloading what was read keeps full output at the top.
    EXPECT_EQ(DeviceSupport::SetLUT(7, red, green, blue, count, true), 0);
    // The reload ran with the dark-table check on; a full ramp, with a mean of half output, passes
    // it without a message.
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join('\n').toStdString();
}

TEST_F(DeviceSupportTest, FailedReadLeavesTheIdentityRampAndGivesTheCode) {
    auto fake = std::make_unique<FakeDisplays>();
    fake->displays = {Display(7, "A", "A")};
    fake->capacity = 256;
    fake->readResult = display::kErrorFailure;
    DisplayServices::SetBackend(std::move(fake));

    // Red starts with a stale entry and the others empty, so the failing call has to size and
    // overwrite all three. The caller still gets a whole table of the capacity's length, and only
    // the returned code tells it from one that was read.
    std::vector<uint32_t> red{9}, green, blue;
    int64_t count = 0;
    EXPECT_EQ(DeviceSupport::GetLUT(7, red, green, blue, count), display::kErrorFailure);
    EXPECT_EQ(count, 256);
    ASSERT_EQ(red.size(), 256u);
    for (uint32_t i = 0; i < 256; ++i) {
        ASSERT_EQ(red[i], i);
        ASSERT_EQ(green[i], i);
        ASSERT_EQ(blue[i], i);
    }
}

TEST_F(DeviceSupportTest, SetLUTScaleComesFromTheHighestChannelTop) {
    struct Case {
        uint32_t red, green, blue;
        double scale;
    };
    // The expected scale is the smallest 2^k - 1, from 255 upwards, that holds the highest of the
    // three tops: 70000 exceeds 65535, so it takes 17 bits. One scale serves all channels to keep
    // their balance. Red at 30000 beside 65535 must load as 0.458; a scale of its own, 32767,
    // would lift it to 0.916 and undo the white-point correction.
    const Case cases[] = {
        {1023, 1023, 1023, 1023.0},       // 10-bit data
        {200, 200, 200, 255.0},           // below 8-bit full scale
        {255, 255, 255, 255.0},           //
        {70000, 70000, 70000, 131071.0},  // 2^17 - 1
        {30000, 65535, 65535, 65535.0},   // red pulled down by a white-point correction
        {65535, 30000, 20000, 65535.0},   //
        {900, 1000, 1023, 1023.0},        //
        {4294967295u, 1, 1, 4294967295.0} // 2^32 - 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.red << " " << c.green << " " << c.blue);
        const auto red = Ramp(1024, c.red), green = Ramp(1024, c.green), blue = Ramp(1024, c.blue);
        // The last argument turns on the dark-table check. It is off here, because the row with
        // tops of 1 in green and blue is almost black in those channels.
        ASSERT_EQ(DeviceSupport::SetLUT(kFirst, red, green, blue, 1024, false), 0);
        const FloatTables loaded = ReadDisplay(kFirst, 1024);
        for (size_t j : {size_t{0}, size_t{300}, size_t{1023}}) {
            EXPECT_FLOAT_EQ(loaded.red[j], static_cast<float>(red[j] / c.scale));
            EXPECT_FLOAT_EQ(loaded.green[j], static_cast<float>(green[j] / c.scale));
            EXPECT_FLOAT_EQ(loaded.blue[j], static_cast<float>(blue[j] / c.scale));
        }
    }
}

TEST_F(DeviceSupportTest, SanityCheckRefusesDarkTablesWithACodeAndLoadsNothing) {
    // Tables of 256 entries whose means sit above or below the threshold 32/255 in one channel.
    const auto flat = [](size_t n, uint32_t v) { return std::vector<uint32_t>(n, v); };
    const auto full = Ramp(256, 255);
    struct Case {
        const char* name;
        std::vector<uint32_t> red, green, blue;
        bool passes;
    };
    // One channel under the threshold is enough for a refusal, and the mean decides, not the top:
    // the blue ramp reaches 60, but its mean of 30 is under 32. The flat greens sit on either
    // side, at 31/255 = 0.1216 and 33/255 = 0.1294 against 32/255 = 0.1255.
    const Case cases[] = {
        {"identity", full, full, full, true},
        {"all black", flat(256, 0), flat(256, 0), flat(256, 0), false},
        {"dark blue", full, full, Ramp(256, 60), false},
        {"green just below", full, flat(256, 31), full, false},
        {"green just above", full, flat(256, 33), full, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mMessages.clear();
        // Every case starts from the same full ramp, loaded without the check, so a refused table
        // would show up as a difference from the snapshot.
        ASSERT_EQ(DeviceSupport::SetLUT(kSecond, full, full, full, 256, false), 0);
        const FloatTables before = ReadDisplay(kSecond, 256);

        const int64_t result = DeviceSupport::SetLUT(kSecond, c.red, c.green, c.blue, 256, true);
        const FloatTables after = ReadDisplay(kSecond, 256);
        if (c.passes) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(mMessages.isEmpty());
        } else {
            EXPECT_EQ(result, DeviceSupportMac::kErrorSanityCheckFailed);
            // Callers take 0 as success, so the refusal code must never be 0.
            EXPECT_NE(result, 0);
            EXPECT_EQ(after.red, before.red);
            EXPECT_EQ(after.green, before.green);
            EXPECT_EQ(after.blue, before.blue);
            ASSERT_EQ(mMessages.size(), 1);
            EXPECT_TRUE(mMessages[0].startsWith("SanityCheckLUT FAILED ")) << mMessages[0].toStdString();
            EXPECT_EQ(mMessages[0].count(", "), 2);
        }
    }
}

TEST_F(DeviceSupportTest, SanityCheckThresholdFollowsTheEntryCount) {
    mMessages.clear();
    // The threshold is an eighth of the entry count divided by the count minus one: 32/255 for 256
    // entries. For a single entry the divisor is 0, so even a full level of 1.0 falls short. An
    // empty table is refused as well.
    const std::vector<float> one{1.0f};
    EXPECT_FALSE(DeviceSupportMac::SanityCheckLUT_Mac(one, one, one, 1)); // infinite threshold
    const std::vector<float> none;
    EXPECT_FALSE(DeviceSupportMac::SanityCheckLUT_Mac(none, none, none, 0));
    // 1024 entries: threshold 128/1023 = 0.12512.
    const std::vector<float> above(1024, 0.1252f), below(1024, 0.1250f);
    EXPECT_TRUE(DeviceSupportMac::SanityCheckLUT_Mac(above, above, above, 1024));
    EXPECT_FALSE(DeviceSupportMac::SanityCheckLUT_Mac(above, below, above, 1024));
    // One message for each of the three refusals and none for the table that passed. The call
    // below raises because its blue table is shorter than the count.
    EXPECT_EQ(mMessages.size(), 3);
    EXPECT_THROW(DeviceSupportMac::SanityCheckLUT_Mac(above, above, one, 1024), framework::OutOfBoundsException);
}

TEST_F(DeviceSupportTest, SetLUTTableLengths) {
    const auto full = Ramp(256, 255);
    // A red table longer than the count is reported and the first count entries are loaded.
    std::vector<uint32_t> longRed = Ramp(300, 255);
    mMessages.clear();
    // Surplus entries are reported but do not stop the load. The first 256 of the 300 red entries
    // run from 0 to 217, which is bright enough for the check. The length message is the first one
    // recorded.
    EXPECT_EQ(DeviceSupport::SetLUT(kSecond, longRed, full, full, 256, true), 0);
    ASSERT_FALSE(mMessages.isEmpty());
    EXPECT_EQ(mMessages[0], "DeviceSupportMac.SetLUT_Mac - length(red) <> entryCount (300 256)");

    // Tables shorter than the count, an empty red table or a negative count load nothing and raise.
    const auto identity = Ramp(256, 255);
    ASSERT_EQ(DeviceSupport::SetLUT(kSecond, identity, identity, identity, 256, false), 0);
    const FloatTables before = ReadDisplay(kSecond, 256);
    // These tables end at 128, so a load that slipped through would leave about 0.502 at the red
    // top where the identity has 1.0. The comparison after the four calls would then fail.
    const auto dark = Ramp(256, 128);
    const auto shortTable = Ramp(100, 128);
    EXPECT_THROW(DeviceSupport::SetLUT(kSecond, dark, dark, shortTable, 256, false), framework::OutOfBoundsException);
    EXPECT_THROW(DeviceSupport::SetLUT(kSecond, shortTable, dark, dark, 256, false), framework::OutOfBoundsException);
    // A count of 0 does not excuse an empty red table; this raises like the short ones.
    EXPECT_THROW(DeviceSupport::SetLUT(kSecond, {}, dark, dark, 0, false), framework::OutOfBoundsException);
    EXPECT_THROW(DeviceSupport::SetLUT(kSecond, dark, dark, dark, -1, false), framework::OutOfBoundsException);
    EXPECT_EQ(ReadDisplay(kSecond, 256).red, before.red);
}

TEST_F(DeviceSupportTest, WhitePointRampsLoadAndReadBack) {
    struct Case {
        int64_t red, green, blue;
    };
    // The first row is the darkest white point that still loads; with all three levels at 0
    // nothing is loaded. Levels are on a scale of 255, so 200 gives a top of 0.784. For a green of
    // 128, entry 512 of the ramp is 0.502 * 512 / 1023 = 0.2512.
    for (const Case& c : {Case{0, 0, 1}, Case{255, 255, 255}, Case{200, 128, 37}}) {
        SCOPED_TRACE(testing::Message() << c.red << " " << c.green << " " << c.blue);
        ASSERT_EQ(DeviceSupport::SetWhitepointLUT(kFirst, c.red, c.green, c.blue), 0);
        const FloatTables loaded = ReadDisplay(kFirst, 1024);
        EXPECT_FLOAT_EQ(loaded.red.back(), static_cast<float>(c.red / 255.0));
        EXPECT_FLOAT_EQ(loaded.blue.back(), static_cast<float>(c.blue / 255.0));
        EXPECT_EQ(loaded.green.front(), 0.0f);
        EXPECT_NEAR(loaded.green[512], c.green / 255.0 * 512 / 1023, 1e-6); // a straight ramp

        // Starting at -1, which no level can be, shows that the call writes all three.
        int64_t r = -1, g = -1, b = -1;
        EXPECT_EQ(DeviceSupport::GetWhitepointLUT(kFirst, r, g, b), 0);
        EXPECT_EQ(r, c.red);
        EXPECT_EQ(g, c.green);
        EXPECT_EQ(b, c.blue);
    }
    // Even 0, 0, 1, whose red and green tables are entirely zero, loads without a dark-table
    // message.
    EXPECT_TRUE(mMessages.isEmpty());
}

// The white level is the last entry the system filled, whatever the table's size, never an unfilled zero.
TEST_F(DeviceSupportTest, WhitePointLevelsComeFromTheLastFilledEntry) {
    struct Case {
        uint32_t filled;
        float level;
        int64_t result, expected;
    };
    // With 64 entries filled at 0.8, the level is 0.8 * 255 = 204, taken from entry 63; entry 255
    // of the capacity was never filled. In the last row the backend itself reports success with
    // nothing filled, yet the caller gets an error code and keeps its 7.
    for (const Case& c : {Case{256, 1.0f, 0, 255}, Case{64, 0.8f, 0, 204}, Case{2, 1.0f, 0, 255},
                          Case{0, 1.0f, display::kErrorIllegalArgument, 7}}) {
        SCOPED_TRACE(c.filled);
        auto fake = std::make_unique<FakeDisplays>();
        fake->displays = {Display(7, "A", "A")};
        fake->capacity = 256; // the read is not resampled, so the system's fill count reaches the caller
        fake->filled = c.filled;
        fake->level = c.level;
        DisplayServices::SetBackend(std::move(fake));
        int64_t r = 7, g = 7, b = 7;
        EXPECT_EQ(DeviceSupport::GetWhitepointLUT(7, r, g, b), c.result);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(g, c.expected);
        EXPECT_EQ(b, c.expected);
    }
}

TEST_F(DeviceSupportTest, ThreeZeroWhitePointLevelsLeaveTheDisplayAlone) {
    const FloatTables before = ReadDisplay(kFirst, 1024);
    // The result is 0 although nothing is loaded, so success does not prove that the table
    // changed.
    EXPECT_EQ(DeviceSupport::SetWhitepointLUT(kFirst, 0, 0, 0), 0);
    EXPECT_EQ(ReadDisplay(kFirst, 1024).red, before.red);

    // A failed read leaves the caller's levels alone.
    int64_t r = 7, g = 8, b = 9;
    // No display has this id. The three different start values would also reveal levels written to
    // the wrong variable.
    EXPECT_NE(DeviceSupport::GetWhitepointLUT(0x1234, r, g, b), 0);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(g, 8);
    EXPECT_EQ(b, 9);
}

TEST_F(DeviceSupportTest, DisplayNamesCarryTheirPosition) {
    // Set to true before each call to show that the call clears it, even for an id that is not
    // found. The suffix is the display's position counted from 1, which tells two displays of the
    // same model apart.
    bool flag = true;
    EXPECT_EQ(DeviceSupport::GetMonitorNameNEW(kFirst, flag), "CVN Vireo 24-1");
    EXPECT_FALSE(flag);
    flag = true;
    EXPECT_EQ(DeviceSupport::GetMonitorNameNEW(kSecond, flag), "CVN Vireo 24-2");
    EXPECT_FALSE(flag);
    flag = true;
    EXPECT_EQ(DeviceSupport::GetMonitorNameNEW(0x1234, flag), "UNKNOWN-X");
    EXPECT_FALSE(flag);
}

TEST_F(DeviceSupportTest, DisplayNamesWithoutAProductName) {
    struct Case {
        const char* name;
        QString product, screen, model;
        QString expected;
    };
    const QString longName(1000, QChar('W'));
    const QString control = QStringLiteral("Bad\x01\n\t/..\\Name");
    // The product name comes first, unless it is empty or says unknown; then the screen's name,
    // then UNKNOWN. A built-in panel without a product name is named after the machine model
    // instead, ignoring case in both the screen name and the model. Control characters, slashes
    // and very long names pass through unchanged, so the result is not a ready file name. The
    // suffix is 2 because the display under test stands second in the list.
    const Case cases[] = {
        {"product name", "Vireo 27", "HDMI-1", "Simulated", "Vireo 27-2"},
        {"no product name: the screen's name", "", "HDMI-1", "Simulated", "HDMI-1-2"},
        {"a product name that says unknown", "unknown panel", "DP-2", "Simulated", "DP-2-2"},
        {"no names at all", "", "", "Simulated", "UNKNOWN-2"},
        {"built-in panel of a notebook", "", "Built-in Retina Display", "Notebook14,1", "Color LCD-2"},
        {"built-in panel, screen name in other case", "", "BUILT-IN RETINA DISPLAY", "Notebook14,1", "Color LCD-2"},
        {"built-in panel of an iMac", "", "Built-in Retina Display", "imac21,1", "iMac-2"},
        {"control characters", control, "x", "Simulated", control + "-2"},
        {"a very long name", longName, "x", "Simulated", longName + "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_unique<FakeDisplays>();
        fake->displays = {Display(7, "First", "First"), Display(8, c.product, c.screen)};
        fake->model = c.model;
        DisplayServices::SetBackend(std::move(fake));
        bool flag = true;
        EXPECT_EQ(DeviceSupport::GetMonitorNameNEW(8, flag), c.expected);
        EXPECT_FALSE(flag);
    }
    DisplayServices::SetBackend(std::make_unique<FakeDisplays>()); // no displays at all
    bool flag = true;
    EXPECT_EQ(DeviceSupport::GetMonitorNameNEW(7, flag), "UNKNOWN-X");
}

TEST_F(DeviceSupportTest, RectanglesAreTheWholeBounds) {
    struct Case {
        uint32_t id;
        STRUCTs::MyRect expected;
    };
    // The right and bottom edges are left plus width and top plus height: 1920 for a width of
    // 1920, where QRect::right() would give 1919. The second display lies left of and partly above
    // the first, hence its negative edges. An unknown id gives an empty rectangle and still
    // returns 0, so the result code does not show whether the display exists.
    for (const Case& c :
         {Case{kFirst, {0, 0, 1920, 1080}}, Case{kSecond, {-1600, -200, 0, 700}}, Case{0x1234, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.id);
        // Nonzero start values show that the zeros for the unknown id are really written.
        STRUCTs::MyRect monitor{1, 2, 3, 4}, working{5, 6, 7, 8};
        EXPECT_EQ(DeviceSupport::GetMonitorRect(c.id, monitor), 0);
        EXPECT_EQ(DeviceSupport::GetWorkingRect(c.id, working), 0);
        for (const STRUCTs::MyRect& r : {monitor, working}) {
            EXPECT_EQ(r.left, c.expected.left);
            EXPECT_EQ(r.top, c.expected.top);
            EXPECT_EQ(r.right, c.expected.right);
            EXPECT_EQ(r.bottom, c.expected.bottom);
        }
    }
}

} // namespace
