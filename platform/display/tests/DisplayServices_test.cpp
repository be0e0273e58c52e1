/*
 * Checks the static DisplayServices facade against simulated panels, against no display at all,
 * and against a private X server, and checks the EDID parsing and the keys given to displays that
 * report one identity. The facade's backend, the current simulation::World and the
 * TAMSIN_SIMULATION variable are process-wide, so a test sets them up in that order of need:
 * variable and world first, then the backend made from them. Setting a null backend drops the one
 * in use, and the next call outside simulation mode picks one from the environment. Tables go in
 * through Load and come back through Read, which keep the three channels at one size. The tests on
 * a real server use an X11Backend of their own beside the facade.
 */
#include "platform/display/DisplayServices.h"
#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/XvfbProcess.h"

#include "platform/display/Edid.h"
#include "platform/display/SharedIdentityStore.h"
#include "platform/display/VirtualBackend.h"
#include "platform/display/X11Backend.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using display::DisplayServices;

// One gamma table as three channels of equal length. Read and Load take the length from `red`
// alone, so the three vectors must keep the same size. A new table holds zeros.
struct Tables {
    explicit Tables(uint32_t size) : red(size), green(size), blue(size) {}
    std::vector<float> red, green, blue;
};

// Three distinct curves of `size` entries, so that a mixed-up channel shows.
Tables Curves(uint32_t size, float top = 1.0f) {
    // `size` must be at least 2: the position divides by size - 1. Entry 0 is 0 in each channel
    // and the last entry is `top`, whatever the exponent, which is what the checks on both ends
    // rely on.
    Tables t(size);
    for (uint32_t i = 0; i < size; ++i) {
        const double x = static_cast<double>(i) / (size - 1);
        // At the middle, x = 0.5, the channels lie well apart: red about 0.22, green 0.5, blue
        // about 0.71, each times `top`.
        t.red[i] = static_cast<float>(top * std::pow(x, 2.2));
        t.green[i] = static_cast<float>(top * x);
        t.blue[i] = static_cast<float>(top * std::sqrt(x));
    }
    return t;
}

// Offers the whole of `t` as capacity. `count` receives the number of entries filled in, and 0
// when the read fails.
int32_t Read(uint32_t id, Tables& t, uint32_t& count) {
    return DisplayServices::GetTransferByTable(id, static_cast<uint32_t>(t.red.size()), t.red.data(), t.green.data(),
                                               t.blue.data(), count);
}

// Hands over the table at its own size, which need not be the display's: a different size is
// resampled by the callee.
int32_t Load(uint32_t id, const Tables& t) {
    return DisplayServices::SetTransferByTable(id, static_cast<uint32_t>(t.red.size()), t.red.data(), t.green.data(),
                                               t.blue.data());
}

// Simulated displays are numbered upwards from this id in the order of the world's panels, so
// kSecond + 1 is the first id that no panel of the fixture has.
constexpr uint32_t kFirst = display::kFirstVirtualDisplayId;
constexpr uint32_t kSecond = display::kFirstVirtualDisplayId + 1;

// Simulation mode with two panels: the built-in one (1024-entry LUT) and a second one to its right (256 entries).
class VirtualDisplays : public ::testing::Test {
protected:
    // The world is complete and current before the backend is made. The sizes 1024 and 256 differ
    // so that a test can tell which panel's table answered.
    void SetUp() override {
        qputenv("TAMSIN_SIMULATION", "default");
        simulation::World world = simulation::World::BuiltIn();
        ASSERT_EQ(world.panels.size(), 1u);
        world.panels[0].gammaTableSize = 1024;
        simulation::Panel second = world.panels[0];
        second.name = "Side";
        second.vendor = "ABC";
        second.productCode = 0x1234;
        // The copy would otherwise carry the first panel's uuid and count as its twin. With the
        // field empty the display still reports a uuid, and one that differs from the first
        // panel's.
        second.uuid.clear();
        // Columns 1920 to 3199 and rows 0 to 1023, so a point at row 1030 lies below this panel.
        second.bounds = QRect(1920, 0, 1280, 1024);
        second.gammaTableSize = 256;
        world.panels.push_back(second);
        simulation::World::SetCurrent(world);
        DisplayServices::SetBackend(display::MakeVirtualBackend());
    }
    // Backend and variable outlive the test object, so both are cleared here, or the next test in
    // the process would start with these panels.
    void TearDown() override {
        DisplayServices::SetBackend(nullptr);
        qunsetenv("TAMSIN_SIMULATION");
    }
};

TEST_F(VirtualDisplays, TableLoadedAtTheDisplaysSizeReadsBackUnchanged) {
    // 1024 is the first panel's own table size, so nothing is resampled and the values can be
    // compared for exact equality.
    const Tables written = Curves(1024);
    ASSERT_EQ(Load(kFirst, written), display::kSuccess);

    Tables read(1024);
    uint32_t count = 0;
    ASSERT_EQ(Read(kFirst, read, count), display::kSuccess);
    EXPECT_EQ(count, 1024u);
    EXPECT_EQ(read.red, written.red);
    EXPECT_EQ(read.green, written.green);
    EXPECT_EQ(read.blue, written.blue);
}

TEST_F(VirtualDisplays, OtherSizesAreResampledKeepingBothEnds) {
    // A top of 0.8 rather than 1 shows that the last entry read comes from the last entry loaded,
    // and not from a ramp that ends at full level.
    ASSERT_EQ(Load(kFirst, Curves(1024, 0.8f)), display::kSuccess);

    // Read at 256 entries from the 1024-entry table: the top entry is the display's top entry.
    Tables small(256);
    uint32_t count = 0;
    ASSERT_EQ(Read(kFirst, small, count), display::kSuccess);
    EXPECT_EQ(count, 256u);
    EXPECT_FLOAT_EQ(small.green[255], 0.8f);
    EXPECT_FLOAT_EQ(small.blue[255], 0.8f);
    EXPECT_FLOAT_EQ(small.red[255], 0.8f);
    EXPECT_EQ(small.red[0], 0.0f);
    // Entry j of 256 lies at position j * 1023 / 255 of the full table. Entry 128 falls at about
    // 513.5, between two stored entries, and interpolating a straight line there gives 0.8 * 128 /
    // 255, about 0.4016. Taking the nearest entry instead would miss the 1e-6 tolerance.
    for (uint32_t j = 0; j < 256; ++j)
        EXPECT_NEAR(small.green[j], 0.8 * j / 255.0, 1e-6) << "entry " << j;
    // The red curve is bent, so interpolating between two entries comes only close to the formula,
    // here about 0.176; hence the wider tolerance.
    EXPECT_NEAR(small.red[128], 0.8 * std::pow(128.0 / 255.0, 2.2), 1e-3);

    // Loading 256 entries into the 1024-entry display interpolates between them.
    ASSERT_EQ(Load(kFirst, Curves(256)), display::kSuccess);
    Tables full(1024);
    ASSERT_EQ(Read(kFirst, full, count), display::kSuccess);
    EXPECT_EQ(count, 1024u);
    // Going up in size, entry i lies at i * 255 / 1023 of the loaded table: entry 512 falls at
    // about 127.6, and the line between entries 127 and 128 gives 512 / 1023 again.
    for (uint32_t i = 0; i < 1024; ++i)
        EXPECT_NEAR(full.green[i], i / 1023.0, 1e-6) << "entry " << i;
    EXPECT_EQ(full.blue[1023], 1.0f);
}

TEST_F(VirtualDisplays, FormulaGivesStraightRampsToTheirMaxima) {
    // The arguments come in threes, minimum, maximum and gamma, for red, green and blue. An entry
    // at position x from 0 to 1 becomes minimum + (maximum - minimum) * x^gamma. A maximum equal
    // to the minimum, as for green, is allowed and gives a flat channel.
    ASSERT_EQ(DisplayServices::SetTransferByFormula(kFirst, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                                                    static_cast<float>(1.0 / 255.0), 1.0f),
              display::kSuccess);
    Tables t(1024);
    uint32_t count = 0;
    ASSERT_EQ(Read(kFirst, t, count), display::kSuccess);
    for (uint32_t i = 0; i < 1024; ++i) {
        ASSERT_NEAR(t.red[i], 0.5 * i / 1023.0, 1e-6) << "entry " << i;
        ASSERT_EQ(t.green[i], 0.0f) << "entry " << i;
    }
    EXPECT_FLOAT_EQ(t.red[1023], 0.5f);
    EXPECT_FLOAT_EQ(t.blue[1023], static_cast<float>(1.0 / 255.0));

    // The white-point read-back: the top of a 256-entry read times 255 gives the levels back.
    Tables top(256);
    ASSERT_EQ(Read(kFirst, top, count), display::kSuccess);
    // 0.5 * 255 is 127.5, and lround takes halves away from zero, so a maximum of one half reads
    // back as level 128.
    EXPECT_EQ(std::lround(top.red[255] * 255.0), 128);
    EXPECT_EQ(std::lround(top.blue[255] * 255.0), 1);

    // A gamma shapes the ramp; the limits are kept.
    ASSERT_EQ(DisplayServices::SetTransferByFormula(kFirst, 0.1f, 0.9f, 2.0f, 0, 1, 1, 0, 1, 1), display::kSuccess);
    ASSERT_EQ(Read(kFirst, t, count), display::kSuccess);
    EXPECT_FLOAT_EQ(t.red[0], 0.1f);
    EXPECT_FLOAT_EQ(t.red[1023], 0.9f);
    // With gamma 2, entry 511 is at x of about 0.4995, x squared is about 0.2495, and 0.1 + 0.8 *
    // 0.2495 gives about 0.2996. The gamma shapes only the part between the limits, which is why
    // both ends stay at 0.1 and 0.9.
    EXPECT_NEAR(t.red[511], 0.1 + 0.8 * std::pow(511.0 / 1023.0, 2.0), 1e-6);
}

TEST_F(VirtualDisplays, ValuesOutsideTheRangeAreClampedWhenLoaded) {
    Tables t = Curves(1024);
    t.red[0] = -0.5f;
    t.red[1023] = 1.5f;
    // An infinite table entry is clamped to 1 like any value above the range. NaN has no nearest
    // value in the range and makes the whole load fail, as the next test shows.
    t.green[10] = std::numeric_limits<float>::infinity();
    ASSERT_EQ(Load(kFirst, t), display::kSuccess);
    Tables read(1024);
    uint32_t count = 0;
    ASSERT_EQ(Read(kFirst, read, count), display::kSuccess);
    EXPECT_EQ(read.red[0], 0.0f);
    EXPECT_EQ(read.red[1023], 1.0f);
    EXPECT_EQ(read.green[10], 1.0f);

    // The limits may lie outside 0 to 1 as long as they are finite: a ramp from -1 to 2 is
    // accepted and its ends read back as 0 and 1.
    ASSERT_EQ(DisplayServices::SetTransferByFormula(kFirst, -1.0f, 2.0f, 1.0f, 0, 1, 1, 0, 1, 1), display::kSuccess);
    ASSERT_EQ(Read(kFirst, read, count), display::kSuccess);
    EXPECT_EQ(read.red[0], 0.0f);
    EXPECT_EQ(read.red[1023], 1.0f);
}

TEST_F(VirtualDisplays, BadArgumentsGiveTheirCodesAndLeaveTheTableAlone) {
    // A curved table that differs from the identity, so that a failed call which reset or partly
    // overwrote the display's table would show in the comparison at the end.
    const Tables before = Curves(1024);
    ASSERT_EQ(Load(kFirst, before), display::kSuccess);
    Tables buffers(1024);
    // Only one entry, in the middle of the second channel, is bad. A load that stored red before
    // it checked green would still be caught, because the table must stay unchanged as a whole.
    Tables withNaN = Curves(1024);
    withNaN.green[300] = std::numeric_limits<float>::quiet_NaN();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case {
        const char* name;
        std::function<int32_t(uint32_t& count)> call;
        int32_t expected;
    };
    float* r = buffers.red.data();
    float* g = buffers.green.data();
    float* b = buffers.blue.data();
    // Each case has a single bad argument, so the code returned can come from that one only. Two
    // entries are the least a table can have, hence size 1 fails like size 0. An infinite formula
    // limit is refused, unlike an infinite table entry.
    const Case cases[] = {
        {"read capacity 0", [&](uint32_t& c) { return DisplayServices::GetTransferByTable(kFirst, 0, r, g, b, c); },
         display::kErrorIllegalArgument},
        {"read capacity 1", [&](uint32_t& c) { return DisplayServices::GetTransferByTable(kFirst, 1, r, g, b, c); },
         display::kErrorIllegalArgument},
        {"read null green",
         [&](uint32_t& c) { return DisplayServices::GetTransferByTable(kFirst, 1024, r, nullptr, b, c); },
         display::kErrorIllegalArgument},
        {"read unknown id", [&](uint32_t& c) { return DisplayServices::GetTransferByTable(7, 1024, r, g, b, c); },
         display::kErrorNoDisplay},
        {"read id 0", [&](uint32_t& c) { return DisplayServices::GetTransferByTable(0, 1024, r, g, b, c); },
         display::kErrorNoDisplay},
        {"load size 0", [&](uint32_t&) { return DisplayServices::SetTransferByTable(kFirst, 0, r, g, b); },
         display::kErrorIllegalArgument},
        {"load size 1", [&](uint32_t&) { return DisplayServices::SetTransferByTable(kFirst, 1, r, g, b); },
         display::kErrorIllegalArgument},
        {"load null blue", [&](uint32_t&) { return DisplayServices::SetTransferByTable(kFirst, 1024, r, g, nullptr); },
         display::kErrorIllegalArgument},
        {"load NaN", [&](uint32_t&) { return Load(kFirst, withNaN); }, display::kErrorIllegalArgument},
        {"load unknown id", [&](uint32_t&) { return Load(kSecond + 1, before); }, display::kErrorNoDisplay},
        {"formula NaN maximum",
         [&](uint32_t&) { return DisplayServices::SetTransferByFormula(kFirst, 0, 1, 1, 0, nan, 1, 0, 1, 1); },
         display::kErrorIllegalArgument},
        {"formula NaN gamma",
         [&](uint32_t&) { return DisplayServices::SetTransferByFormula(kFirst, 0, 1, 1, 0, 1, 1, 0, 1, nan); },
         display::kErrorIllegalArgument},
        {"formula infinite minimum",
         [&](uint32_t&) { return DisplayServices::SetTransferByFormula(kFirst, -inf, 1, 1, 0, 1, 1, 0, 1, 1); },
         display::kErrorIllegalArgument},
        {"formula negative gamma",
         [&](uint32_t&) { return DisplayServices::SetTransferByFormula(kFirst, 0, 1, -1, 0, 1, 1, 0, 1, 1); },
         display::kErrorIllegalArgument},
        {"formula unknown id",
         [&](uint32_t&) { return DisplayServices::SetTransferByFormula(7, 0, 1, 1, 0, 1, 1, 0, 1, 1); },
         display::kErrorNoDisplay},
    };
    for (const Case& c : cases) {
        // Starts at a value no call here would give, so that a read which fails without touching
        // the count is noticed.
        uint32_t count = 99;
        EXPECT_EQ(c.call(count), c.expected) << c.name;
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // The name therefore decides what is checked: a new read case must begin with "read". The
        // other calls take no count.
        if (std::string(c.name).rfind("read", 0) == 0) {
            EXPECT_EQ(count, 0u) << c.name;
        }
    }

    Tables after(1024);
    uint32_t count = 0;
    ASSERT_EQ(Read(kFirst, after, count), display::kSuccess);
    EXPECT_EQ(after.red, before.red);
    EXPECT_EQ(after.green, before.green);
    EXPECT_EQ(after.blue, before.blue);
}

TEST_F(VirtualDisplays, EachPanelIsItsOwnDisplayWithItsOwnTable) {
    EXPECT_EQ(DisplayServices::BackendName(), "Virtual");
    EXPECT_EQ(DisplayServices::MachineModel(), "Simulated");
    const auto displays = DisplayServices::ActiveDisplays();
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0].id, kFirst);
    EXPECT_EQ(displays[1].id, kSecond);
    EXPECT_EQ(DisplayServices::MainDisplay(), kFirst);
    EXPECT_EQ(DisplayServices::IndexOf(kSecond), 1);
    // 0 stands for no display: it has no index, and DisplayAtPoint returns it for a point outside
    // the panels.
    EXPECT_EQ(DisplayServices::IndexOf(0), -1);
    EXPECT_EQ(DisplayServices::DisplayAtPoint(QPoint(10, 10)), kFirst);
    EXPECT_EQ(DisplayServices::DisplayAtPoint(QPoint(2000, 1000)), kSecond);
    // Column 2000 belongs to the second panel, but that one is 1024 rows high, so row 1030 hits
    // nothing.
    EXPECT_EQ(DisplayServices::DisplayAtPoint(QPoint(2000, 1030)), 0u);
    EXPECT_EQ(DisplayServices::GammaTableCapacity(kFirst), 1024u);
    EXPECT_EQ(DisplayServices::GammaTableCapacity(kSecond), 256u);

    const auto side = DisplayServices::Find(kSecond);
    ASSERT_TRUE(side.has_value());
    EXPECT_EQ(side->screenName, "Side");
    // The panel's index in the world's list, not its id; it leads from a display back to the
    // simulated panel.
    EXPECT_EQ(side->simulationPanel, 1);
    EXPECT_EQ(side->bounds, QRect(1920, 0, 1280, 1024));
    // Each letter takes five bits, with A as 1: 1024 + 64 + 3 = 1091, or 0x443.
    EXPECT_EQ(side->vendorNumber, (1u << 10) | (2u << 5) | 3u); // "ABC"
    EXPECT_EQ(side->productNumber, 0x1234u);
    // The identity read from the display's EDID agrees with the fields reported.
    const display::Edid::Identity fromEdid = display::Edid::Parse(side->edid);
    ASSERT_TRUE(fromEdid.valid);
    EXPECT_EQ(fromEdid.vendorNumber, side->vendorNumber);
    EXPECT_EQ(fromEdid.productNumber, side->productNumber);
    EXPECT_EQ(fromEdid.serialNumber, side->serialNumber);
    EXPECT_FALSE(side->uuid.isEmpty());
    EXPECT_NE(side->uuid, displays[0].uuid);
    EXPECT_FALSE(DisplayServices::Find(kSecond + 1).has_value());

    // A table loaded into the second display leaves the first one at the identity.
    ASSERT_EQ(Load(kSecond, Curves(256, 0.5f)), display::kSuccess);
    Tables first(1024);
    uint32_t count = 0;
    ASSERT_EQ(Read(kFirst, first, count), display::kSuccess);
    // 1023 is 33 * 31, so the steps of 31 include both the first and the last entry.
    for (uint32_t i = 0; i < 1024; i += 31)
        EXPECT_NEAR(first.blue[i], i / 1023.0, 1e-6) << "entry " << i;
    Tables second(256);
    ASSERT_EQ(Read(kSecond, second, count), display::kSuccess);
    EXPECT_FLOAT_EQ(second.green[255], 0.5f);
}

// Displays that report one identity are keyed by connector and identity, and so is a display of an identity shared
// before (its twin unplugged or off); a display whose identity was never shared keeps the identity as its key, so
// that what is stored under it still finds it.
TEST(SharedIdentities, OnlyDisplaysThatShareOrSharedAnIdentityAreKeyedByTheirConnectors) {
    // Fills only the two fields that the keys are made from.
    const auto make = [](const char* output, const char* uuid) {
        display::ActiveDisplay d;
        d.outputName = QString::fromLatin1(output);
        d.uuid = QString::fromLatin1(uuid);
        return d;
    };
    // `keys` is in the order of `displays`. `seenShared` holds identities shared at an earlier
    // time, in lower case as the store writes them.
    struct Case {
        const char* what;
        std::vector<display::ActiveDisplay> displays;
        QSet<QString> seenShared;
        std::vector<const char*> keys;
    };
    // Identities are compared without regard to case, so "aa" and "AA" are a pair, yet each key
    // keeps the spelling its display reported. A display without a connector name gets its place
    // in the list instead, counted from 1.
    const Case cases[] = {
        {"one display", {make("DP-1", "aa")}, {}, {"aa"}},
        {"two of their own", {make("DP-1", "aa"), make("DP-2", "bb")}, {}, {"aa", "bb"}},
        {"two alike beside one of its own",
         {make("DP-1", "aa"), make("HDMI-A-0", "bb"), make("DP-2", "AA")},
         {},
         {"DP-1@aa", "bb", "DP-2@AA"}},
        {"three alike",
         {make("DP-1", "aa"), make("DP-2", "aa"), make("DP-3", "aa")},
         {},
         {"DP-1@aa", "DP-2@aa", "DP-3@aa"}},
        {"alike without connector names", {make("", "aa"), make("", "aa")}, {}, {"Display-1@aa", "Display-2@aa"}},
        {"the one left of a pair", {make("DP-2", "AA")}, {"aa"}, {"DP-2@AA"}},
        {"the one left beside one of its own",
         {make("HDMI-A-0", "bb"), make("DP-1", "aa")},
         {"aa", "cc"},
         {"bb", "DP-1@aa"}},
        {"a pair seen before, together again",
         {make("DP-1", "aa"), make("DP-2", "aa")},
         {"aa"},
         {"DP-1@aa", "DP-2@aa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<display::ActiveDisplay> displays = c.displays;
        // Works in place: the uuid becomes the key, and what the display reported moves to
        // `identity`. The untouched c.displays serves for comparison.
        display::TellApartSharedIdentities(displays, c.seenShared);
        ASSERT_EQ(displays.size(), c.keys.size());
        for (size_t i = 0; i < displays.size(); ++i) {
            EXPECT_EQ(displays[i].uuid, QString::fromLatin1(c.keys[i]));
            EXPECT_EQ(displays[i].identity, c.displays[i].uuid);
            // The flag marks just those displays whose key had to be made different from their
            // identity.
            EXPECT_EQ(displays[i].sharedIdentity, displays[i].uuid != displays[i].identity);
        }
        // Telling apart again (every list read does) changes nothing.
        std::vector<display::ActiveDisplay> again = displays;
        // The keys must be built from `identity`, not from the uuid already rewritten, or
        // "DP-1@aa" would grow a second prefix on the next pass.
        display::TellApartSharedIdentities(again, c.seenShared);
        for (size_t i = 0; i < displays.size(); ++i)
            EXPECT_EQ(again[i].uuid, displays[i].uuid);
    }
}

// The displays listed with these simulated panels connected.
std::vector<display::ActiveDisplay> ListedWith(std::vector<simulation::Panel> panels) {
    // Replaces the panels of the built-in world and lists them through a new backend, which is
    // dropped again afterwards. The world stays current. The caller must have set
    // TAMSIN_SIMULATION before.
    simulation::World world = simulation::World::BuiltIn();
    world.panels = std::move(panels);
    simulation::World::SetCurrent(world);
    DisplayServices::SetBackend(display::MakeVirtualBackend());
    std::vector<display::ActiveDisplay> displays = DisplayServices::ActiveDisplays();
    DisplayServices::SetBackend(nullptr);
    return displays;
}

// The display list keeps an identity it sees shared in the display layer's store: a panel of it connected alone
// later, in this run or the next, keeps its connector's key; a panel of another identity keeps the bare one.
TEST(SharedIdentities, AnIdentitySeenSharedStaysToldApartWhenOneOfThePairIsLeft) {
    // Comes first, because the listings below write the store, and the test expects to find in it
    // nothing but what they wrote.
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    qputenv("TAMSIN_SIMULATION", "default");
    const simulation::World builtIn = simulation::World::BuiltIn();
    simulation::Panel first = builtIn.panels[0];
    first.connector = QStringLiteral("DP-1");
    // Upper-case letters on purpose: the keys must keep them, while the store's file has the
    // identity in lower case.
    first.uuid = QStringLiteral("0F0E0D0C-0000-4000-8000-0000000000AA");
    simulation::Panel twin = first;
    twin.connector = QStringLiteral("DP-2");
    // QRect::right() is the last column inside, left + width - 1, so one more is the first free
    // column beside the panel.
    twin.bounds.moveLeft(first.bounds.right() + 1);
    simulation::Panel other = first;
    other.uuid = QStringLiteral("0F0E0D0C-0000-4000-8000-000000000001");
    other.connector = QStringLiteral("HDMI-A-0");
    const auto listed = ListedWith;
    const QString identity = first.uuid;
    struct Step {
        const char* what;
        std::vector<simulation::Panel> panels;
        std::vector<QString> keys;
    };
    // The steps build on each other and must run in this order. The first and the third connect
    // the same panels and get different keys, because the second showed the pair together in
    // between.
    const Step steps[] = {
        {"never shared", {first, other}, {identity, other.uuid}},
        {"both connected", {first, twin, other}, {"DP-1@" + identity, "DP-2@" + identity, other.uuid}},
        {"the first left", {first, other}, {"DP-1@" + identity, other.uuid}},
        {"the second left", {other, twin}, {other.uuid, "DP-2@" + identity}},
        {"both again", {twin, first}, {"DP-2@" + identity, "DP-1@" + identity}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::vector<display::ActiveDisplay> displays = listed(step.panels);
        ASSERT_EQ(displays.size(), step.keys.size());
        for (size_t i = 0; i < displays.size(); ++i)
            EXPECT_EQ(displays[i].uuid, step.keys[i]);
    }
    // Kept in a file of the user's configuration, which the next start reads.
    QFile file(display::SharedIdentityStore::File());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // One line per identity, in lower case and ended by a line feed. The other panel's identity
    // was never shared and must not be in the file.
    EXPECT_EQ(file.readAll(), identity.toLower().toUtf8() + '\n');
    file.close();

    // A store the user made read-only is left as it is; the identity seen now holds for the rest of the run.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner));
    // A new identity is needed here: the first one is in the file already, so seeing it shared
    // again would not show what happens when the store cannot take an addition.
    const QString another = QStringLiteral("0f0e0d0c-0000-4000-8000-000000000002");
    simulation::Panel third = other;
    third.uuid = another;
    third.connector = QStringLiteral("DP-3");
    simulation::Panel fourth = third;
    fourth.connector = QStringLiteral("DP-4");
    fourth.bounds.moveLeft(third.bounds.right() + 1);
    listed({third, fourth});
    // The pair was seen together once, in the listing just before. The one left gets its
    // connector's key although the file never received the identity.
    const std::vector<display::ActiveDisplay> left = listed({fourth});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].uuid, "DP-4@" + another);
    EXPECT_TRUE(display::SharedIdentityStore::Identities().contains(identity.toLower()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Neither the new identity nor any other change has reached the read-only file.
    EXPECT_EQ(file.readAll(), identity.toLower().toUtf8() + '\n');
    qunsetenv("TAMSIN_SIMULATION");
}

// A store that cannot be written is said once in a box, however often the displays are listed meanwhile; the
// identities seen shared hold for the rest of the run, and go into the file with the next write that goes through.
TEST(SharedIdentities, AStoreThatCannotBeWrittenIsSaidOnceInABox) {
    // Two pairs of twins on connectors of their own, each pair of its own identity.
    const auto pair = [](const char* uuid, int first) {
        simulation::Panel panel = simulation::World::BuiltIn().panels[0];
        panel.uuid = QString::fromLatin1(uuid);
        std::vector<simulation::Panel> twins{panel, panel};
        for (int i = 0; i < 2; ++i) {
            // pair("bb", 3) gives DP-3 and DP-4, so the three pairs share neither a connector nor
            // an identity.
            twins[size_t(i)].connector = QStringLiteral("DP-%1").arg(first + i);
            twins[size_t(i)].bounds.moveLeft(1920 * i);
        }
        return twins;
    };
    const std::vector<simulation::Panel> first = pair("aa", 1), second = pair("bb", 3), third = pair("cc", 5);
    // `block` makes the store impossible to write and `unblock` takes the obstacle away again;
    // both return whether they managed it. `words` is the part of the message that names this
    // obstacle.
    struct Case {
        const char* what;
        std::function<bool(const QString&file)> block, unblock;
        const char* words;
    };
    const auto folderOf = [](const QString& file) { return QFileInfo(file).absolutePath(); };
    const Case cases[] = {
        {"its folder a regular file",
         [&](const QString& file) {
             // Opening for writing creates a regular file at the path where the folder should be,
             // so the folder cannot be made.
             QFile blocker(folderOf(file));
             return blocker.open(QIODevice::WriteOnly);
         },
         [&](const QString& file) { return QFile::remove(folderOf(file)); }, "the folder cannot be made"},
        {"a folder in its place", [](const QString& file) { return QDir().mkpath(file); },
         [](const QString& file) { return QDir().rmdir(file); }, "could not be kept for the next start"},
        {"made read-only",
         [&](const QString& file) {
             QFile store(file);
             // The order matters: the folder must exist before the open can create the file, and
             // the write permission can go only once the file is there. The store is left empty.
             return QDir().mkpath(folderOf(file)) && store.open(QIODevice::WriteOnly) &&
                    store.setPermissions(QFileDevice::ReadOwner);
         },
         [](const QString& file) {
             return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         },
         "is read-only, so it is left as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass makes its own home before it asks for the store's path. The passes use the
        // same identities in one process, and each still expects a box of its own.
        testsupport::PrivateHome home;
        ASSERT_TRUE(home.IsValid());
        qputenv("TAMSIN_SIMULATION", "default");
        const QString file = display::SharedIdentityStore::File();
        ASSERT_TRUE(c.block(file));
        // The hook holds a reference to this list, so the earlier hook must be back in place
        // before the list goes out of scope.
        QStringList messages;
        // The box's own event loop lists the displays again, which takes the store's lock.
        const framework::MessageBoxHook before = framework::SetMessageBoxHook([&messages](const QString& text) {
            messages << text;
            display::SharedIdentityStore::Identities();
        });
        // The first sight of the pair "aa" tries to write the store, fails and opens the box.
        ListedWith(first);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.words))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("told apart by their connectors until the program quits")));
        ListedWith(first);
        // A second identity brings another addition that cannot be kept, and still no second box.
        ListedWith(second);
        const std::vector<display::ActiveDisplay> left = ListedWith({first[1]});
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].uuid, QStringLiteral("DP-2@aa")) << "held for the rest of the run";
        EXPECT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();

        ASSERT_TRUE(c.unblock(file));
        // The identity "cc" is new and causes the next write. That write carries along "aa" and
        // "bb", held in memory since their own writes failed, so the file ends up with all three.
        ListedWith(third);
        EXPECT_EQ(messages.size(), 1);
        QFile store(file);
        ASSERT_TRUE(store.open(QIODevice::ReadOnly));
        EXPECT_EQ(store.readAll(), QByteArray("aa\nbb\ncc\n"));
        framework::SetMessageBoxHook(before);
        qunsetenv("TAMSIN_SIMULATION");
    }
}

// Two simulated panels that report the same EDID are two displays with keys of their own.
TEST(SharedIdentities, TwoSimulatedPanelsOfOneEdidHaveKeysOfTheirOwn) {
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    qputenv("TAMSIN_SIMULATION", "default");
    simulation::World world = simulation::World::BuiltIn();
    simulation::Panel twin = world.panels[0];
    // Only the position changes. The twin copies the uuid and the connector too, so the keys must
    // come out different even when the connector's name cannot tell the two apart.
    twin.bounds.moveLeft(twin.bounds.right() + 1);
    world.panels.push_back(twin);
    simulation::World::SetCurrent(world);
    DisplayServices::SetBackend(display::MakeVirtualBackend());
    const auto displays = DisplayServices::ActiveDisplays();
    DisplayServices::SetBackend(nullptr);
    qunsetenv("TAMSIN_SIMULATION");
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0].edid, displays[1].edid);
    // `identity` still holds what the panel reported, while `uuid` is the key.
    EXPECT_EQ(displays[0].identity, world.panels[0].uuid);
    EXPECT_NE(displays[0].uuid, displays[1].uuid);
}

TEST_F(VirtualDisplays, OutputDepthIsReportedOnlyWhereTheDisplayMakesItKnown) {
    struct Case {
        bool known;
        int bits;
        std::optional<int> reported;
    };
    // The bits count only when the panel makes them known: 10 and 8 bits without the flag both
    // report nothing, not a default.
    const Case cases[] = {{false, 10, std::nullopt}, {false, 8, std::nullopt}, {true, 8, 8}, {true, 16, 16}};
    for (const Case& c : cases) {
        // Starts from the world the pass before left behind, which does no harm, since each pass
        // sets both fields of the second panel.
        simulation::World world = simulation::World::Current();
        world.panels[1].outputBitsKnown = c.known;
        world.panels[1].outputBits = c.bits;
        simulation::World::SetCurrent(world);
        // A new backend for the changed world, in the same order as in SetUp.
        DisplayServices::SetBackend(display::MakeVirtualBackend());
        EXPECT_EQ(DisplayServices::OutputBits(kSecond), c.reported) << c.known << " " << c.bits;
        EXPECT_EQ(DisplayServices::OutputBits(kFirst), std::nullopt); // the built-in panel keeps it to itself
        EXPECT_EQ(DisplayServices::OutputBits(kSecond + 1), std::nullopt);
    }
}

TEST_F(VirtualDisplays, ConcurrentCallersNeverSeeAHalfLoadedTable) {
    const auto flat = [](float level) {
        Tables t(1024);
        std::fill(t.red.begin(), t.red.end(), level);
        std::fill(t.green.begin(), t.green.end(), level);
        std::fill(t.blue.begin(), t.blue.end(), level);
        return t;
    };
    // Flat tables make a mixture visible: in a whole table all entries are equal, so two different
    // values in one read mean parts of two loads.
    const Tables low = flat(0.25f), high = flat(0.75f);
    // Must come before the readers start. The display's initial ramp is not flat, and a reader
    // that met it would count it as torn.
    ASSERT_EQ(Load(kFirst, low), display::kSuccess);
    std::atomic<int> torn{0};
    std::vector<std::thread> threads;
    // Writer 0 begins with the high table and writer 1 with the low one, and both alternate, so
    // the table keeps changing under the readers.
    for (int w = 0; w < 2; ++w) {
        threads.emplace_back([&, w] {
            for (int k = 0; k < 300; ++k)
                Load(kFirst, (k + w) % 2 ? low : high);
        });
    }
    for (int r = 0; r < 2; ++r) {
        // Each reader has its own buffer and count. Only the `torn` counter is shared between
        // them, hence the atomic.
        threads.emplace_back([&] {
            Tables t(1024);
            uint32_t count = 0;
            for (int k = 0; k < 300; ++k) {
                if (Read(kFirst, t, count) != display::kSuccess) {
                    // A read that fails counts as torn as well, so the final zero also says that
                    // no read was refused while others were loading.
                    ++torn;
                    continue;
                }
                const float first = t.red[0];
                // All of red is compared with its first entry, which finds a change within one
                // channel. The last blue entry finds a change between the channels.
                if (std::any_of(t.red.begin(), t.red.end(), [first](float v) { return v != first; }) ||
                    t.blue[1023] != first)
                    ++torn;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Read only after all threads have been joined.
    EXPECT_EQ(torn.load(), 0);
}

TEST(NoDisplays, ListIsEmptyAndTableOperationsFindNoDisplay) {
    DisplayServices::SetBackend(display::MakeNoBackend());
    EXPECT_EQ(DisplayServices::BackendName(), "None");
    EXPECT_TRUE(DisplayServices::ActiveDisplays().empty());
    EXPECT_EQ(DisplayServices::MainDisplay(), 0u);
    EXPECT_EQ(DisplayServices::GammaTableCapacity(1), 0u);
    Tables t(256);
    // Not 0 to begin with, so that the check below shows the failed read resetting it.
    uint32_t count = 5;
    EXPECT_EQ(Read(1, t, count), display::kErrorNoDisplay);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(Load(1, t), display::kErrorNoDisplay);
    EXPECT_EQ(DisplayServices::SetTransferByFormula(1, 0, 1, 1, 0, 1, 1, 0, 1, 1), display::kErrorNoDisplay);
    EXPECT_EQ(DisplayServices::OutputBits(1), std::nullopt);
    // Takes the empty backend out again, so that later tests do not inherit a facade without
    // displays.
    DisplayServices::SetBackend(nullptr);
}

TEST(Edid, IdentityMonitorNameAndSerialTextAreRead) {
    QByteArray edid(128, '\0');
    const char header[] = {0, char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), 0};
    edid.replace(0, 8, QByteArray(header, 8));
    // The vendor is stored high byte first: C, V and N are 3, 22 and 14, and 3 * 1024 + 22 * 32 +
    // 14 = 3790, or 0x0ECE.
    edid[8] = char(0x0E); // "CVN" = 0 00011 10110 01110
    edid[9] = char(0xCE);
    edid[10] = char(0x18);
    // Product and serial numbers are stored low byte first, unlike the vendor: 18 24 reads as
    // 0x2418, and 78 56 34 12 as 0x12345678.
    edid[11] = char(0x24);
    edid[12] = char(0x78);
    edid[13] = char(0x56);
    edid[14] = char(0x34);
    edid[15] = char(0x12);
    // First descriptor: a timing (non-zero pixel clock); second: serial text; third: the monitor name.
    edid[54] = char(0x01);
    edid[55] = char(0x1D);
    // Descriptors are 18 bytes long and start at 54, 72, 90 and 108. The fourth byte tells the
    // kind, FF for serial text and FC for the monitor name. The length is given explicitly because
    // the literal begins with zero bytes, where a plain C string would end.
    edid.replace(72, 18, QByteArray("\x00\x00\x00\xFF\x00SN123\n          ", 18));
    edid.replace(90, 18, QByteArray("\x00\x00\x00\xFC\x00 Corvane 27 \n    ", 18));

    const display::Edid::Identity id = display::Edid::Parse(edid);
    ASSERT_TRUE(id.valid);
    EXPECT_EQ(id.vendorNumber, display::Edid::PackVendor("CVN"));
    EXPECT_EQ(id.vendorNumber, 0x0ECEu);
    EXPECT_EQ(id.productNumber, 0x2418u);
    EXPECT_EQ(id.serialNumber, 0x12345678u);
    // The spaces around the name in the descriptor are trimmed.
    EXPECT_EQ(id.productName, "Corvane 27");
    EXPECT_EQ(id.serialText, "SN123");
    EXPECT_EQ(display::Edid::UnpackVendor(id.vendorNumber), "CVN");
    EXPECT_EQ(display::Edid::UnpackVendor(0), "");
    // All three groups of five bits are 31, and Z is 26. One letter out of range makes the whole
    // vendor text empty, as the zeros of the line above do.
    EXPECT_EQ(display::Edid::UnpackVendor(0x7FFF), ""); // letters beyond Z

    // One byte short of the 128-byte base block, so nothing is read from it.
    EXPECT_FALSE(display::Edid::Parse(edid.left(127)).valid);
    QByteArray noHeader = edid;
    noHeader[1] = 0;
    EXPECT_FALSE(display::Edid::Parse(noHeader).valid);

    const QString uuid = display::Edid::UuidFromBytes(edid);
    EXPECT_TRUE(
        QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$").match(uuid).hasMatch())
        << uuid.toStdString();
    // The same bytes give the same id each time, and a single changed byte gives another. It needs
    // no valid EDID: the block with the broken header gets an id too.
    EXPECT_EQ(uuid, display::Edid::UuidFromBytes(edid));
    EXPECT_NE(uuid, display::Edid::UuidFromBytes(noHeader));
}

TEST(Edid, DescriptorTextsEndAtZeroOrLineFeedAndLoseControlCharacters) {
    // Control characters are dropped one by one, not as whole sequences: of an escape sequence
    // only the escape byte goes and "[2J" stays. Two literals are split on purpose: joined, "\0"
    // followed by "24" would be read as one octal escape, and "\x9b" followed by B as a longer
    // hexadecimal one.
    const struct {
        const char* what;
        QByteArray text; // bytes 5..17 of the descriptor
        QString expected;
    } cases[] = {
        {"thirteen characters", "ABCDEFGHIJKLM", QStringLiteral("ABCDEFGHIJKLM")},
        {"line feed ends it", "CV24\nXYZ     ", QStringLiteral("CV24")},
        {"zero ends it",
         QByteArray("CV\0"
                    "24\n        ",
                    13),
         QStringLiteral("CV")},
        {"escape, bell, tab, CR", "\x1b[2JCV\a\t\r24\n", QStringLiteral("[2JCV24")},
        {"DEL and C1 controls",
         "A\x7f\x85\x9b"
         "B\n       ",
         QStringLiteral("AB")},
        {"Latin-1 letters stay", "Caf\xe9 \xa9\n      ", QStringLiteral("Caf\u00e9 \u00a9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray edid(128, '\0');
        edid.replace(72, 5, QByteArray("\x00\x00\x00\xFC\x00", 5));
        // Pads with spaces or cuts to exactly 13 bytes, so the replacement keeps the block at 128
        // bytes and the text within its descriptor.
        edid.replace(77, 13, c.text.leftJustified(13, ' ', true));
        EXPECT_EQ(display::Edid::DescriptorText(edid, 72), c.expected);
    }
    // A descriptor cut off by the end of the data is read as far as it goes.
    EXPECT_EQ(display::Edid::DescriptorText(QByteArray("\0\0\0\xFC\0Short", 10), 0), QStringLiteral("Short"));
}

// Tests never reach the developer's display: outside simulation mode the facade finds no X server to use.
TEST(TestEnvironment, OutsideSimulationModeTheFacadeUsesNoSessionDisplay) {
    const QByteArray savedWorld = qgetenv("TAMSIN_SIMULATION");
    qunsetenv("TAMSIN_SIMULATION");
    // Drops any backend set before, so that BackendName() has to choose one from the environment
    // as it is now.
    DisplayServices::SetBackend(nullptr);
    EXPECT_EQ(DisplayServices::BackendName(), "None");
    // The choice just made belongs to the changed environment and must not outlast it.
    DisplayServices::SetBackend(nullptr);
    // qgetenv gives a null array only for a variable that is not set, so one set to an empty value
    // is restored as well.
    if (!savedWorld.isNull())
        qputenv("TAMSIN_SIMULATION", savedWorld);
}

// An Xvfb server of our own, on a display number it picks itself.
class XvfbServer : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body, but TearDown still runs, so it has to cope
        // with a server that was never started and a null backend.
        if (!testsupport::XvfbProcess::Installed())
            GTEST_SKIP() << "Xvfb is not installed";
        QString error;
        ASSERT_TRUE(mServer.Start("1280x1024x24", {"+extension", "RANDR"}, error)) << error.toStdString();
        mName = mServer.Name();
        // The server may not answer at once after its start, so the connection is tried every 50
        // ms for up to 15 seconds.
        QDeadlineTimer deadline(15000);
        while (!mBackend && !deadline.hasExpired()) {
            mBackend = display::X11Backend::Open(mName);
            if (!mBackend)
                QThread::msleep(50);
        }
        ASSERT_TRUE(mBackend) << "no RandR server answered on " << mName.toStdString();
    }
    // The connections close before the server they lead to is stopped.
    void TearDown() override {
        DisplayServices::SetBackend(nullptr);
        mBackend.reset();
        StopServer();
    }
    // Also called in the middle of a test, so TearDown may stop a server that is already stopped.
    void StopServer() { mServer.Stop(); }

    // Members are destroyed in reverse order, so the backend goes before the server even without
    // TearDown. Keep the server declared first.
    testsupport::XvfbProcess mServer;
    QString mName;
    std::unique_ptr<display::X11Backend> mBackend;
};

TEST_F(XvfbServer, ListsTheScreenAndRoundTripsItsGammaRamp) {
    const auto displays = mBackend->ActiveDisplays();
    ASSERT_EQ(displays.size(), 1u);
    const display::ActiveDisplay& screen = displays[0];
    EXPECT_NE(screen.id, 0u);
    EXPECT_EQ(screen.bounds, QRect(0, 0, 1280, 1024));
    EXPECT_EQ(screen.depth, 24);
    EXPECT_FALSE(screen.screenName.isEmpty());
    // A UUID as text: 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(screen.uuid.size(), 36);
    // -1 means that no simulated panel stands behind this display.
    EXPECT_EQ(screen.simulationPanel, -1);
    EXPECT_EQ(mBackend->OutputBits(screen.id), std::nullopt); // X11 tells the ramp size only
    EXPECT_EQ(mBackend->ActiveDisplays()[0].id, screen.id);   // stable

    // The facade picks this server from $DISPLAY outside simulation mode.
    const QByteArray savedDisplay = qgetenv("DISPLAY");
    qunsetenv("TAMSIN_SIMULATION");
    qputenv("DISPLAY", mName.toLocal8Bit());
    // Makes the facade choose again. The two calls below do so while DISPLAY still names this
    // server, and the backend they pick stays in use after the variable is restored.
    DisplayServices::SetBackend(nullptr);
    EXPECT_EQ(DisplayServices::BackendName(), "X11");
    EXPECT_EQ(DisplayServices::MainDisplay(), screen.id);
    if (savedDisplay.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", savedDisplay);

    const uint32_t size = DisplayServices::GammaTableCapacity(screen.id);
    Tables t(256);
    uint32_t count = 0;
    // The display exists but has no table to read or load. That is a failure of the call, not an
    // unknown display, so the code is kErrorFailure and not kErrorNoDisplay.
    if (size == 0) {
        EXPECT_EQ(Read(screen.id, t, count), display::kErrorFailure);
        EXPECT_EQ(Load(screen.id, t), display::kErrorFailure);
        GTEST_SKIP() << "the server's CRTC has no gamma ramp";
    }
    // Made at the ramp's own size, so that only the conversion to 16 bits can change a value.
    const Tables written = Curves(size, 0.75f);
    ASSERT_EQ(Load(screen.id, written), display::kSuccess);
    Tables read(size);
    ASSERT_EQ(Read(screen.id, read, count), display::kSuccess);
    EXPECT_EQ(count, size);
    for (uint32_t i = 0; i < size; ++i) {
        // The server keeps 16 bits per entry.
        ASSERT_NEAR(read.red[i], written.red[i], 1.0 / 65535) << "entry " << i;
        ASSERT_NEAR(read.green[i], written.green[i], 1.0 / 65535) << "entry " << i;
        ASSERT_NEAR(read.blue[i], written.blue[i], 1.0 / 65535) << "entry " << i;
    }
    // A fresh connection sees the loaded ramp too.
    const auto other = display::X11Backend::Open(mName);
    ASSERT_TRUE(other);
    Tables seen(size);
    // Asked on the second connection with the same display id, so the values must come from the
    // server and not from something the first backend remembers.
    ASSERT_EQ(other->GetTransferByTable(screen.id, size, seen.red.data(), seen.green.data(), seen.blue.data(), count),
              display::kSuccess);
    EXPECT_NEAR(seen.green[size - 1], 0.75, 1.0 / 65535);
}

TEST_F(XvfbServer, ALostServerFailsTheCallsWithoutEndingTheProgram) {
    const auto displays = mBackend->ActiveDisplays();
    ASSERT_EQ(displays.size(), 1u);
    const uint32_t id = displays[0].id;
    // The backend still holds its connection and learns of the break only through its next call.
    StopServer();

    // This call meets the broken connection, so ConnectionLost() is asked after it and not before.
    EXPECT_TRUE(mBackend->ActiveDisplays().empty());
    EXPECT_TRUE(mBackend->ConnectionLost());
    EXPECT_EQ(mBackend->GammaTableCapacity(id), 0u);
    Tables t(256);
    uint32_t count = 0;
    // kErrorFailure although the list is now empty: a lost connection is told apart from an id
    // that was never there.
    EXPECT_EQ(mBackend->GetTransferByTable(id, 256, t.red.data(), t.green.data(), t.blue.data(), count),
              display::kErrorFailure);
    EXPECT_EQ(mBackend->SetTransferByTable(id, 256, t.red.data(), t.green.data(), t.blue.data()),
              display::kErrorFailure);
}

// The facade may still hold its backend when the program ends: the static objects go in whatever order the
// linker chose, and the backend's close must find everything it uses still alive.
TEST_F(XvfbServer, ABackendStillInUseAtExitClosesCleanly) {
    // The block runs in a child process, which opens a connection of its own and gives it to the
    // facade. std::exit destroys the static objects, the facade's backend among them, so a crash
    // while closing ends the child by a signal instead of code 0. Code 2 means that the facade was
    // not using the X11 backend, in which case the exit would prove nothing.
    EXPECT_EXIT(
        {
            DisplayServices::SetBackend(display::X11Backend::Open(mName));
            if (DisplayServices::BackendName() != "X11")
                std::exit(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
