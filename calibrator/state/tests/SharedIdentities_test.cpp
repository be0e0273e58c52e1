// The word on displays that report one identity: said once for each set of them, kept in the program's preferences.
#include "calibrator/state/SharedIdentities.h"
#include "calibrator/state/tests/SimulatedProgram.h"

#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/SharedIdentityStore.h"
#include "platform/display/VirtualBackend.h"
#include "platform/simulation/World.h"

#include <QFile>

namespace {

class SharedIdentitiesTest : public SimulatedProgram {
protected:
    // The built-in panel as often as count says, all with its identity, and one panel of its own after them.
    static void UsePanels(int count) {
        simulation::World world = simulation::World::BuiltIn();
        const simulation::Panel model = world.panels.front();
        world.panels.clear();
        for (int i = 0; i <= count; ++i) {
            simulation::Panel panel = model;
            panel.bounds.moveLeft(i * 1920);
            if (i == count)
                panel.uuid = QStringLiteral("its-own");
            world.panels.push_back(panel);
        }
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    }
};

TEST_F(SharedIdentitiesTest, EachSetOfDisplaysSharingAnIdentityIsToldOnce) {
    StartGlobals();
    const struct {
        int alike;
        int told;                                                  // messages after the start
    } starts[] = {{1, 0}, {2, 1}, {2, 1}, {3, 2}, {2, 2}, {1, 2}}; // the last: one left of the set, told apart
    for (const auto& start : starts) {
        SCOPED_TRACE(start.alike);
        UsePanels(start.alike);
        SharedIdentities::TellOnce(*Globals::gNewPrefs);
        ASSERT_EQ(mMessages.size(), start.told) << mMessages.join(QLatin1Char('\n')).toStdString();
    }
    // The words name each display of the set by its connector; the one of its own is not among them.
    EXPECT_TRUE(mMessages[1].contains(QStringLiteral("on Display-3 report the same identity")))
        << mMessages[1].toStdString();
    EXPECT_FALSE(mMessages[1].contains(QStringLiteral("Display-4")));
    EXPECT_FALSE(mMessages[1].contains(QStringLiteral("profile"))) << "no profile was assigned to them together";
    // What was told stays told in the store's file.
    Globals::LoadPreferences();
    UsePanels(3);
    SharedIdentities::TellOnce(*Globals::gNewPrefs);
    EXPECT_EQ(mMessages.size(), 2);
}

// The words say what the displays' EDIDs carry: one serial number for all of them, or none; panels given one
// identity with serial numbers of their own are said to share the identity alone.
TEST_F(SharedIdentitiesTest, TheWordsSayTheSerialNumberTheDisplaysReport) {
    const struct {
        uint32_t first, second;
        const char* words;
    } cases[] = {
        {20240611, 20240611,
         "report the same identity and the same serial number, 20240611, as monitors of one model "
         "given one serial number do. Each"},
        {0, 0,
         "report the same identity and no serial number, as monitors of one model without serial numbers of "
         "their own do. Each"},
        {20240611, 20240612, "report the same identity. Each"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        simulation::World world = simulation::World::BuiltIn();
        simulation::Panel twin = world.panels.front();
        world.panels.front().serialNumber = c.first;
        twin.serialNumber = c.second;
        twin.bounds.moveLeft(1920);
        world.panels.push_back(twin);
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        const QString words = SharedIdentities::Message(display::DisplayServices::ActiveDisplays(), QString());
        EXPECT_TRUE(words.contains(QString::fromLatin1(c.words))) << words.toStdString();
    }
}

// A set told at an earlier start, before the display layer kept the identities it saw shared, stays told apart: the
// one display of it left connected keeps its connector's key from the start on; the panel of its own keeps its bare
// key.
TEST_F(SharedIdentitiesTest, ASetToldBeforeKeepsTheOneLeftToldApart) {
    StartGlobals();
    UsePanels(1);
    std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    ASSERT_EQ(displays.size(), 2u);
    const QString identity = displays[0].identity;
    EXPECT_EQ(displays[0].uuid, identity);
    Globals::gNewPrefs->SetValue(PrefKeys::kSharedIdentitiesTold, identity + QStringLiteral("=DP-1,DP-2"), true);
    ASSERT_FALSE(QFile::exists(display::SharedIdentityStore::File()));

    ReleaseProgramGlobals();
    StartGlobals();
    displays = display::DisplayServices::ActiveDisplays();
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_TRUE(displays[0].sharedIdentity);
    EXPECT_EQ(displays[0].uuid, QStringLiteral("Display-1@") + identity);
    EXPECT_FALSE(displays[1].sharedIdentity);
    EXPECT_EQ(displays[1].uuid, QStringLiteral("its-own"));
    EXPECT_TRUE(display::SharedIdentityStore::Identities().contains(identity.toLower()));
    SharedIdentities::TellOnce(*Globals::gNewPrefs);
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
}

} // namespace
