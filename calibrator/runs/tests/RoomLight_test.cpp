/*
 * Checks how the program picks and assigns one of three sibling display profiles, told apart by
 * the endings _low, _med and _high, from an ambient light reading. The fixture puts the three
 * files into the profile folder and sets the simulated room to a chosen level; the assignment is
 * then read back from colour management. The tests build on each other: reading the name, choosing
 * the sibling, assigning it, telling the user. A switch starts from the profile in use, so Assign
 * and SetAmbient come before it.
 */
#include "calibrator/runs/AppRoomLight.h"
#include "calibrator/runs/tests/RunsFixture.h"
#include "calibrator/runs/windows/AppPrompts.h"

#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

class RoomLight : public RunsFixture {
protected:
    void SetUp() override {
        RunsFixture::SetUp();
        mFolder = colormgmt::EnsureUserProfileFolder();
        ASSERT_FALSE(mFolder.isEmpty());
        // All three files get the same content, so only the name can decide which one is taken.
        for (const char* name : {"Desk_low.icc", "Desk_med.icc", "Desk_high.icc"})
            WriteForeignProfile(mFolder + QLatin1Char('/') + QLatin1String(name));
    }
    // The room light that gives the ambient reading Y.
    void SetAmbient(double y) {
        simulation::World world = QuietWorld();
        // A matt white surface lit by E lux has a luminance of E / pi, so the wanted Y is
        // multiplied by pi: Y = 100 needs about 314.16 lux. A negative Y is raised to 0, so the
        // -4.0 case below is simply a dark room.
        world.room.lux = std::max(0.0, y) * M_PI;
        UseWorld(world);
    }
    void Assign(const QString& name) {
        ASSERT_TRUE(colormgmt::AssignProfile(DisplayId(), mFolder + QLatin1Char('/') + name));
    }
    QString AssignedName() const { return QFileInfo(colormgmt::AssignedProfilePath(DisplayId())).fileName(); }

    QString mFolder;
};

TEST_F(RoomLight, NameTestTakesTheEndingsInAnyCase) {
    struct Case {
        const char* name;
        bool result, low, medium, high;
        const char* base;
    };
    const Case cases[] = {
        {"Desk_low", true, true, false, false, "Desk"}, {"DESK_HIGH", true, false, false, true, "DESK"},
        {"_med", true, false, true, false, ""},         {"Desk_lowx", false, false, false, false, "kept"},
        {"high", false, false, false, false, "kept"},
    };
    for (const Case& c : cases) {
        // The outputs start with values that a skipped write would leave visible. A name that does
        // not match must clear all three flags but leave base as it was, while "_med" matches and
        // empties base, since nothing stands before the ending.
        bool low = true, medium = true, high = true;
        QString base = QStringLiteral("kept");
        EXPECT_EQ(App::IsRLSProfileName(QString::fromLatin1(c.name), low, medium, high, base), c.result) << c.name;
        EXPECT_EQ(low, c.low) << c.name;
        EXPECT_EQ(medium, c.medium) << c.name;
        EXPECT_EQ(high, c.high) << c.name;
        EXPECT_EQ(base, QString::fromLatin1(c.base)) << c.name;
    }
}

TEST_F(RoomLight, ReadingPicksTheSiblingByTheLevelBounds) {
    struct Case {
        double y;
        const char* current;
        const char* wanted; // "" = no switch
    };
    // Each bound belongs to the level above it: 13.9 is low, 14.0 medium, 30.99 still medium and
    // 31.0 high. A switch may skip the middle level, as from low at 500.0. The base keeps its case
    // but the new ending is lower case, so DESK_HIGH at 20.0 becomes DESK_med. Without a switch
    // the stale name must come back empty.
    const Case cases[] = {
        {2.0, "Desk_high", "Desk_low"},  {13.9, "Desk_med", "Desk_low"},  {14.0, "Desk_low", "Desk_med"},
        {30.99, "Desk_med", ""},         {31.0, "Desk_med", "Desk_high"}, {500.0, "Desk_low", "Desk_high"},
        {-4.0, "Desk_med", "Desk_low"},  {20.0, "DESK_HIGH", "DESK_med"}, {2.0, "_med", "_low"},
        {40.0, "Desk_low", "Desk_high"}, {20.0, "Desk_med", ""},
    };
    for (const Case& c : cases) {
        SetAmbient(c.y);
        QString newName = QStringLiteral("stale");
        EXPECT_EQ(App::DoEvalRoomLightSwitching(DisplaySession::Program(), QString::fromLatin1(c.current), newName),
                  *c.wanted != 0)
            << c.current << " at " << c.y;
        EXPECT_EQ(newName, QString::fromLatin1(c.wanted)) << c.current << " at " << c.y;
    }
    // A name without a room-light ending does not read the sensor; nor does a program mode without switching.
    UseWorld(QuietWorld());
    QString newName;
    EXPECT_FALSE(App::DoEvalRoomLightSwitching(DisplaySession::Program(), QStringLiteral("Desk_lowx"), newName));
    // This name does have a valid ending, so only the program mode can stop the evaluation.
    Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t(0));
    EXPECT_FALSE(App::DoEvalRoomLightSwitching(DisplaySession::Program(), QStringLiteral("Desk_low"), newName));
    EXPECT_EQ(simulation::World::Current().ReadingsTaken(), 0);
}

TEST_F(RoomLight, SwitchAssignsTheSiblingOfTheProfileFolderOnly) {
    // A failed or meaningless ambient reading changes nothing.
    for (auto kind : {simulation::InstrumentFault::Kind::Fail, simulation::InstrumentFault::Kind::NaN}) {
        Assign(QStringLiteral("Desk_med.icc"));
        simulation::World world = QuietWorld();
        // A Y of 500 would call for Desk_high if the reading worked, so a display still on
        // Desk_med shows that the fault stopped the switch. Each pass sets a new world, which
        // restarts the reading count and lets the fault at reading 1 strike again.
        world.room.lux = 500.0 * M_PI;
        world.instrument.faults.push_back({1, kind, 4000});
        UseWorld(world);
        App::DoRoomLightSwitch(DisplaySession::Program(), Globals::gGamma.get());
        EXPECT_EQ(AssignedName(), QStringLiteral("Desk_med.icc"));
    }

    Assign(QStringLiteral("Desk_med.icc"));
    SetAmbient(100.0);
    App::DoRoomLightSwitch(DisplaySession::Program(), Globals::gGamma.get());
    EXPECT_EQ(AssignedName(), QStringLiteral("Desk_high.icc"));
    EXPECT_EQ(QFileInfo(colormgmt::AssignedProfilePath(DisplayId())).absolutePath(),
              QFileInfo(mFolder).absoluteFilePath());

    // A missing sibling: the display keeps its profile.
    ASSERT_TRUE(QFile::remove(mFolder + QStringLiteral("/Desk_low.icc")));
    SetAmbient(1.0);
    App::DoRoomLightSwitch(DisplaySession::Program(), Globals::gGamma.get());
    EXPECT_EQ(AssignedName(), QStringLiteral("Desk_high.icc"));

    // A sibling that is a link leading out of the profile folder is not taken.
    const QString outside = mHome.Path(QStringLiteral("elsewhere.icc"));
    // The file behind the link is a valid profile and the room is still at Y = 1, so the switch
    // again wants Desk_low.icc and only the link's destination can rule it out.
    WriteForeignProfile(outside);
    ASSERT_TRUE(QFile::link(outside, mFolder + QStringLiteral("/Desk_low.icc")));
    App::DoRoomLightSwitch(DisplaySession::Program(), Globals::gGamma.get());
    EXPECT_EQ(AssignedName(), QStringLiteral("Desk_high.icc"));
}

// After the switch the user is told what the run saved and where: the folder, the three files with the room and
// white of each, and the one now in use; the display's target is that level's white. A display whose profile is
// none of the three hears nothing.
TEST_F(RoomLight, TheSwitchSaysWhatWasSavedAndWhere) {
    QStringList boxes;
    framework::SetMessageBoxHook([&boxes](const QString& text) { boxes << text; });
    Assign(QStringLiteral("Desk_low.icc"));
    // The target starts at 90, the white of the dim room's profile, so the 180 expected at the end
    // must come from the switch to Desk_high.
    Globals::gGamma->SetTargetFileWhiteLuminance(90.0);
    SetAmbient(100.0);
    App::DoRoomLightSwitch(DisplaySession::Program(), Globals::gGamma.get());
    App::ShowRoomLightProfiles(Globals::gGamma.get());
    ASSERT_EQ(boxes.size(), 1);
    const QString& said = boxes.front();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(QFileInfo(mFolder).absoluteFilePath()))) << said.toStdString();
    for (const char* line :
         {"Desk_low.icc for a dim room (white 90 cd/m2)", "Desk_med.icc for a medium room (white 120 cd/m2)",
          "Desk_high.icc for a bright room (white 180 cd/m2)", "fits Desk_high.icc"})
        EXPECT_TRUE(said.contains(QLatin1String(line))) << line << "\n" << said.toStdString();
    EXPECT_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 180.0);

    boxes.clear();
    WriteForeignProfile(mFolder + QStringLiteral("/Other.icc"));
    Assign(QStringLiteral("Other.icc"));
    App::ShowRoomLightProfiles(Globals::gGamma.get());
    EXPECT_TRUE(boxes.isEmpty());
    framework::SetMessageBoxHook({});
}

TEST_F(RoomLight, AmbientModeOneIsTheOnlyMeasuredMode) {
    // Mode 2 is included because a plain test for a nonzero mode would wrongly accept it.
    for (int64_t mode : {0, 1, 2}) {
        Globals::gGamma->mAmbientLight = mode;
        EXPECT_EQ(App::DoingAmbientLight(Globals::gGamma.get()), mode == 1) << mode;
    }
}

} // namespace
