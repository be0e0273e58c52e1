/*
 * These tests check what a refresh of a display's record writes and what it leaves alone.
 * UpdateRecord takes its values from the display object and from the simulated system, creates a
 * record if the display has none, and afterwards overwrites the current facts while keeping the
 * user's own fields. SetMakeModel is the second way a display's name can change, and it also saves
 * the record. Failures show up in two places: mErrors for system queries and mMessages for the
 * table.
 */
#include "common/records/tests/RecordsWorld.h"

#include "common/records/DisplayInfo.h"
#include "common/records/DisplayInfoTable.h"
#include "platform/display/DisplayServices.h"
#include "plugins/lutrix/LutrixTracker.h"

namespace {

using DisplayInfo::GetValue;
using DisplayInfo::SetValue;

// Shortens access to the first simulated display, the one these tests work on.
class DisplayRefresh : public RecordsWorld {
protected:
    Lutrix* display() { return Display(0).get(); }
    QString Field(const char* key) { return GetValue(display(), QString::fromLatin1(key), QStringLiteral("<none>")); }
};

TEST_F(DisplayRefresh, FirstRefreshCreatesTheRecord) {
    // These values are set on the object before the refresh and have to turn up in the record as
    // text.
    display()->mDisplayType = 1;
    display()->mDisplayTechnology = 2;
    display()->mHasRGBSliders = 1;
    display()->SetMonitorType(lutrix::MonitorTypeOf(5));
    display()->SetAmbientLight(XYZColor{10.0, 50.25, 12.0});
    DisplayInfo::UpdateRecord(display());
    EXPECT_EQ(display()->mDI_Index, 0);
    EXPECT_EQ(DisplayInfo::numRecords, 1);
    // The type was set to 5 above; the refresh that creates the record leaves it at -1.
    EXPECT_EQ(lutrix::Number(display()->GetMonitorType()), -1);
    // AmbientEnvironment is the middle component of the XYZ colour with four decimals, so 50.25
    // becomes "50.2500". VID packs three letters at five bits each: C=3, V=22 and N=14 give 3*1024
    // + 22*32 + 14 = 3790, which is 0ECE in hexadecimal.
    const std::pair<const char*, QString> expected[] = {
        {"FirstCal", "1"},
        {"Gamut", "-1"},
        {"Backlight", "-1"},
        {"Version", "1"},
        {"ComputerName", kComputer},
        {"DisplayName", "Corvane CV24-1"},
        {"DisplayNameUser", "Corvane CV24-1"},
        {"DisplayType", "1"},
        {"DisplayTechnology", "2"},
        {"HasRGBSliders", "1"},
        {"ProfileName", "unknown"},
        {"AmbientEnvironment", "50.2500"},
        {"ResolutionHorizontal", "1920"},
        {"ResolutionVertical", "1080"},
        {"DesktopLocationTop", "0"},
        {"DesktopLocationLeft", "0"},
        {"ColorDepth", "24"},
        {"UUID", "uuid-a"},
        {"MacID", display::DisplayServices::MachineModel()},
        {"VID", "0ECE"}, // "CVN" packed
        {"PID", "2418"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Field(key), value) << key;
    // Date and time depend on when the test runs, so only their ISO form is checked.
    EXPECT_TRUE(QDate::fromString(Field("DateCreated"), Qt::ISODate).isValid()) << Field("DateCreated").toStdString();
    EXPECT_TRUE(QTime::fromString(Field("TimeCreated"), Qt::ISODate).isValid()) << Field("TimeCreated").toStdString();
    EXPECT_TRUE(mMessages.isEmpty());
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(DisplayRefresh, RefreshKeepsTheUsersNameAndFieldsOfOthers) {
    DisplayInfo::UpdateRecord(display());
    SetValue(display(), QStringLiteral("DisplayNameUser"), QStringLiteral("Left screen"));
    // A new record starts with FirstCal "1". Setting it to "0" shows that this is a starting value
    // which a later refresh does not restore.
    SetValue(display(), QStringLiteral("FirstCal"), QStringLiteral("0"));
    SetValue(display(), QStringLiteral("LastCalibrated"), QStringLiteral("2024-01-01 00:00:00"));
    DisplayInfo::UpdateRecord(display());
    EXPECT_EQ(Field("DisplayNameUser"), QStringLiteral("Left screen"));
    EXPECT_EQ(Field("FirstCal"), QStringLiteral("0"));
    EXPECT_EQ(Field("LastCalibrated"), QStringLiteral("2024-01-01 00:00:00"));
    // The second refresh finds the display's record again and adds no other.
    EXPECT_EQ(DisplayInfo::numRecords, 1);
}

// The user's name holds only where the user gave one: a name filled in from the display's earlier name, or none,
// follows the name the display has now ("Corvane CV24-1").
TEST_F(DisplayRefresh, TheUsersNameFollowsARenamedDisplayUnlessTheUserGaveOne) {
    const struct {
        const char* earlierName;
        const char* userName;
        const char* expected;
    } cases[] = {
        {"Vireo 27-1", "Vireo 27-1", "Corvane CV24-1"},   {"Vireo 27-1", "VIREO 27-1", "Corvane CV24-1"},
        {"Corvane CV24-1", "", "Corvane CV24-1"},         {"Vireo 27-1", "Left screen", "Left screen"},
        {"Corvane CV24-1", "Left screen", "Left screen"},
    };
    DisplayInfo::UpdateRecord(display());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.earlierName) + " / " + c.userName);
        // Putting an old name into the record plays a display that has been renamed since the last
        // refresh. UpdateRecord has to compare the user's name with this stored name before
        // overwriting it: once DisplayName is "Corvane CV24-1", a filled-in "Vireo 27-1" would
        // look like the user's own choice. The comparison ignores letter case, as the "VIREO" row
        // shows.
        SetValue(display(), QStringLiteral("DisplayName"), QString::fromLatin1(c.earlierName));
        SetValue(display(), QStringLiteral("DisplayNameUser"), QString::fromLatin1(c.userName));
        DisplayInfo::UpdateRecord(display());
        EXPECT_EQ(Field("DisplayName"), QStringLiteral("Corvane CV24-1"));
        EXPECT_EQ(Field("DisplayNameUser"), QString::fromLatin1(c.expected));
    }
}

TEST_F(DisplayRefresh, ADisplayThatIsGoneKeepsItsNumbers) {
    DisplayInfo::UpdateRecord(display());
    // A value the refresh is known to write is spoilt here. Finding "1" again at the end proves
    // that the refresh went on after the failed query.
    SetValue(display(), QStringLiteral("Version"), QStringLiteral("0"));
    // The display leaves the system's list; its object stays.
    simulation::World empty = simulation::World::BuiltIn();
    empty.panels.clear();
    simulation::World::SetCurrent(empty);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    DisplayInfo::UpdateRecord(display());
    // An ASSERT, because the lines below index the first error.
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_EQ(mErrors[0].message, QStringLiteral("GetMonitorVIDPID failed"));
    EXPECT_EQ(mErrors[0].code, 1);
    EXPECT_EQ(mErrors[0].place, QStringLiteral("DisplayInfo"));
    EXPECT_EQ(mErrors[0].method, QStringLiteral("UpdateRecord"));
    // The failed query must not blank the number: the value from the first refresh stays.
    EXPECT_EQ(Field("VID"), QStringLiteral("0ECE"));
    EXPECT_EQ(Field("Version"), QStringLiteral("1"));
}

TEST_F(DisplayRefresh, AFullTableLeavesTheDisplayWithoutARecord) {
    // Slots are handed out in order from 0, so the returned index equals the loop counter until
    // the table is full. After that AddRecord answers -1.
    for (int64_t i = 0; i < DisplayInfo::kRecordSlots; ++i)
        ASSERT_EQ(DisplayInfo::detail::AddRecord(std::make_unique<DisplayRecord>()), i);
    EXPECT_EQ(DisplayInfo::detail::AddRecord(std::make_unique<DisplayRecord>()), -1);
    // Running out of slots must not throw. The display keeps index -1, the state in which reads
    // give defaults and writes are refused.
    EXPECT_NO_THROW(DisplayInfo::UpdateRecord(display()));
    EXPECT_EQ(display()->mDI_Index, -1);
    EXPECT_EQ(DisplayInfo::numRecords, DisplayInfo::kRecordSlots);
    // Both the direct AddRecord above and the refresh were turned away, yet just one message was
    // reported.
    EXPECT_EQ(mMessages.size(), 1);
}

TEST_F(DisplayRefresh, MakeAndModelNameADisplayTheUserHasNotNamed) {
    // A user name counts as not given if it equals the display name, ignoring case, or is "-1" or
    // "-2". It then becomes make, a space and model, plus a hyphen and the display name's sequence
    // if it has one. "Panel-2" with make "Corvane" and no model gives "Corvane -2"; "Panel-B" has
    // no numeric sequence, so nothing is added. With make and model both empty the display name is
    // used.
    const struct {
        const char* displayName;
        const char* userName;
        const char* make;
        const char* model;
        const char* expected;
    } cases[] = {
        {"Corvane CV24-2", "Corvane CV24-2", "Corvane", "CV24", "Corvane CV24-2"},
        {"Panel-B", "PANEL-B", "Corvane", "CV24", "Corvane CV24"},
        {"Panel-2", "-1", "Corvane", "", "Corvane -2"},
        {"Panel", "-2", "", "CV24", " CV24"},
        {"Panel-2", "-2", "", "", "Panel-2"},
        {"Panel-2", "Left screen", "Corvane", "CV24", "Left screen"},
    };
    StartProgram();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displayName + std::string(" / ") + c.userName);
        SetValue(display(), QStringLiteral("DisplayName"), QString::fromLatin1(c.displayName));
        SetValue(display(), QStringLiteral("DisplayNameUser"), QString::fromLatin1(c.userName));
        DisplayInfo::SetMakeModel(display(), QString::fromLatin1(c.make), QString::fromLatin1(c.model));
        EXPECT_EQ(Field("DisplayNameUser"), QString::fromLatin1(c.expected));
        // The file is read without a call of WriteRecord in between: SetMakeModel saves the record
        // itself. The make is stored even when the user's own name is kept.
        const DisplayRecord onDisk = FileRecord(Folder().filePath(Files().front()));
        EXPECT_EQ(onDisk.Value(QStringLiteral("Manufacturer")), QString::fromLatin1(c.make));
        EXPECT_EQ(onDisk.Value(QStringLiteral("DisplayNameUser")), QString::fromLatin1(c.expected));
    }
}

} // namespace
