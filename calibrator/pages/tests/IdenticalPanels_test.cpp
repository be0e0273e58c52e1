// Monitors of one model whose EDIDs are byte for byte the same (no serial of their own): calibrated one after another
// on the assistant's main road and on the matching road, then the program started again after a new login. Each
// display must hold its own calibration, read entry for entry from the display system, never another's.
#include "calibrator/app/Startup.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/display/TGT_IdentifyControls.h"
#include "calibrator/pages/display/TGT_MakeModel.h"
#include "calibrator/pages/display/TGT_MonitorType.h"
#include "calibrator/pages/intro/INF_SelectInterface.h"
#include "calibrator/pages/intro/TGT_Monitor.h"
#include "calibrator/pages/matching/CAL_MeasureBrightness.h"
#include "calibrator/pages/matching/TGT_Consona.h"
#include "calibrator/pages/matching/TGT_ConsonaSettings.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/CAL_SaveTarget.h"
#include "calibrator/pages/run/ProfileSaveControl.h"
#include "calibrator/pages/run/TargetSaveControl.h"
#include "calibrator/pages/target/TGT_AmbientAnalysis.h"
#include "calibrator/pages/target/TGT_CalibrationSettings.h"
#include "calibrator/pages/target/TGT_RecalibrationSettings.h"
#include "calibrator/pages/tests/PagesRoad.h"
#include "calibrator/pages/tests/PagesWorld.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/SharedIdentities.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardPage.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/StaticTextEX.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/NamedMutex.h"
#include "platform/testsupport/QuitRequest.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

namespace ws = Enums::eWS;

class IdenticalPanels : public PagesRoad {
protected:
    // count panels of one model side by side on the connectors DP-1, DP-2, ..., reporting the same vendor, product,
    // serial, name and identity; each panel's own white differs, as two units of one model do, so that their
    // calibrations differ.
    static simulation::World Twins(int count) {
        simulation::World world = PagesWorld::Quiet();
        const simulation::Panel model = world.panels.front();
        world.panels.clear();
        const simulation::Chromaticity whites[] = {{0.3127, 0.3290}, {0.2990, 0.3170}, {0.3210, 0.3380}};
        const double luminances[] = {250.0, 285.0, 230.0};
        for (int i = 0; i < count; ++i) {
            simulation::Panel panel = model;
            panel.bounds = QRect(1920 * i, 0, 1920, 1080);
            panel.white = whites[i];
            panel.whiteLuminance = luminances[i];
            panel.connector = QStringLiteral("DP-%1").arg(i + 1);
            world.panels.push_back(panel);
        }
        return world;
    }

    void StartWorld(const simulation::World& world) {
        mWorld = world;
        SimulatedProgram::ReleaseProgramGlobals();
        PagesWorld::Use(mWorld);
        StartGlobals();
        ASSERT_EQ(Displays(), int64_t(world.panels.size()));
        Pages::RegisterAll();
        App::FoldersInit();
        PlayMeasuringWindows();
        UserAdjustsBrightness();
    }
    static int64_t Displays() { return Globals::gGammaTracker->GetCount(); }
    static std::shared_ptr<Lutrix> Display(int64_t index) { return Globals::gGammaTracker->GetGammaObject(index); }
    static uint32_t Id(int64_t index) { return Display(index)->GetMonitorHandle(); }
    static QString ProfilePath(const QString& name) {
        return QDir::homePath() + QStringLiteral("/.local/share/icc/") + name + QStringLiteral(".icc");
    }

    // The table a profile's vcgt gives a display of the current world (red, green, blue one after the other).
    static std::vector<float> TableOf(const QString& profile, uint32_t id) {
        colormgmt::VideoCardGamma vcgt;
        EXPECT_EQ(colormgmt::ReadVcgtFromFile(profile, vcgt), colormgmt::VcgtStatus::Ok) << profile.toStdString();
        const size_t size = display::DisplayServices::GammaTableCapacity(id);
        std::vector<float> table;
        for (const std::vector<double>* channel : {&vcgt.red, &vcgt.green, &vcgt.blue})
            for (double v : colormgmt::Resample(*channel, size))
                table.push_back(float(v));
        return table;
    }
    static std::vector<float> Linear(uint32_t id) {
        const size_t size = display::DisplayServices::GammaTableCapacity(id);
        std::vector<float> table(size * 3);
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = float(double(i % size) / double(size - 1));
        return table;
    }
    // Each display's own table: its profile's ("" for none: linear).
    static std::vector<std::vector<float>> OwnTables(const std::vector<QString>& profiles) {
        std::vector<std::vector<float>> own;
        for (size_t i = 0; i < profiles.size(); ++i)
            own.push_back(profiles[i].isEmpty() ? Linear(Id(int64_t(i))) : TableOf(profiles[i], Id(int64_t(i))));
        return own;
    }
    static double Apart(const std::vector<float>& a, const std::vector<float>& b) {
        if (a.size() != b.size())
            return 1.0;
        double most = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            most = std::max(most, double(std::abs(a[i] - b[i])));
        return most;
    }

    // What each display must show: the vcgt of its own profile ("" for none: a linear table). Every display's table
    // as the display system holds it, entry for entry within the rounding of the profile's 16-bit entries; and no
    // two displays' own tables alike, so that one showing another's would be seen.
    void ExpectOwnTables(const std::vector<QString>& profiles, const std::string& when) {
        SCOPED_TRACE(when);
        const std::vector<std::vector<float>> own = OwnTables(profiles);
        for (size_t i = 0; i < profiles.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "display " << i + 1);
            const std::vector<float> held = PagesWorld::LUTOf(Id(int64_t(i)));
            EXPECT_LE(Apart(held, own[i]), 1.0 / 65535.0) << "the display does not hold its own table";
            for (size_t j = 0; j < profiles.size(); ++j) {
                if (j != i && !profiles[i].isEmpty()) {
                    EXPECT_GT(Apart(own[i], own[j]), 1e-3) << "display " << j + 1 << "'s table is the same";
                }
            }
            const QString assigned = colormgmt::AssignedProfilePath(Id(int64_t(i)));
            EXPECT_EQ(assigned, profiles[i]);
        }
    }

    // The program quit as File > Quit ends it, a new login (every table linear again) and a start as start-up makes
    // it: the global objects, the assigned calibrations loaded onto displays still linear, the word on displays that
    // share an identity.
    void StartAgainAfterLogin() {
        mWindow.reset();
        App::mMainAppWindow = nullptr;
        ShutDown();
        ReleaseProgramGlobals();
        App::fMutex.reset();
        App::fMutexEntered = false;
        App::fQuitting = false;
        testsupport::TakeBackQuitRequest();
        PagesWorld::Use(mWorld);
        StartGlobals();
        Startup::LoadAssignedCalibrations();
        SharedIdentities::TellOnce(*Globals::gNewPrefs);
        PlayMeasuringWindows();
        UserAdjustsBrightness();
    }
    // The main road on the display of that index: chosen on the display choice, described as an LCD, aimed at
    // gamma 2.2, 6500 K and 120 cd/m2, measured and saved under the name.
    void CalibrateOnMainRoad(int64_t index, const QString& name) {
        SetMode(2);
        OpenMainWindow();
        PassIntroduction();
        // The assistant, the display chosen where a page offers the choice, then described where it asks for it.
        for (int guard = 0; guard < 12; ++guard) {
            QWidget* page = Sheet()->CurrentPage();
            SelectMonitorControl* chooser = nullptr;
            if (auto* workflow = qobject_cast<INF_SelectInterface*>(page))
                Click(workflow->m_WorkflowRect[0]);
            else if (auto* choice = qobject_cast<TGT_Monitor*>(page))
                chooser = choice->m_selectMonitorControl;
            else if (auto* again = qobject_cast<TGT_RecalibrationSettings*>(page))
                chooser = again->m_selectMonitorControl;
            else if (auto* first = qobject_cast<TGT_CalibrationSettings*>(page))
                chooser = first->m_selectMonitorControl;
            else if (auto* type = qobject_cast<TGT_MonitorType*>(page))
                Click(type->m_monitorTypeRect[0]);
            else if (auto* makeModel = qobject_cast<TGT_MakeModel*>(page)) {
                makeModel->ManufPopup->setCurrentIndex(makeModel->ManufPopup->findText(QStringLiteral("Eizo")));
                makeModel->ModelField->setText(QStringLiteral("CG279X"));
            }
            if (chooser && Globals::gGamma != Display(index)) {
                chooser->m_Monitor->setCurrentIndex(int(index));
                QCoreApplication::processEvents();
                continue;
            }
            if (Current() == ws::TGT_CalibrationSettings)
                break;
            Next();
        }
        ASSERT_EQ(Current(), ws::TGT_CalibrationSettings) << mErrors.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(Globals::gGamma, Display(index));
        auto* settings = qobject_cast<TGT_CalibrationSettings*>(Sheet()->CurrentPage());
        ChooseRow(settings->m_ListGamma, QStringLiteral("Gamma 2.2"));
        ChooseRow(settings->m_ListWhitePoint, QStringLiteral("6500K"));
        ChooseRow(settings->m_ListLuminance, QStringLiteral("120"));
        Next();
        for (int guard = 0; Current() != ws::CAL_PlaceSensor && guard < 6; ++guard) {
            if (auto* analysis = qobject_cast<TGT_AmbientAnalysis*>(Sheet()->CurrentPage()))
                Click(analysis->StaticTextEX1);
            Next();
        }
        ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
        Next();
        ASSERT_EQ(Current(), ws::CAL_ProfileName) << mErrors.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(Globals::gGamma, Display(index));
        auto* naming = qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage());
        TypeAndReturn(naming->ProfileSaveControl1->m_ProfileName, name);
        ASSERT_TRUE(naming->CongratulationsRectangle->isVisibleTo(naming));
        ASSERT_TRUE(QFile::exists(ProfilePath(name))) << name.toStdString();
    }

    // The before/after page opens its windows on the other displays: a display never calibrated keeps its linear
    // table, and each calibrated one shows a table nearer its own calibration than any other display's.
    void ExpectNoOtherTablesOnBeforeAfter(const std::vector<QString>& profiles) {
        Next();
        ASSERT_EQ(Current(), ws::CAL_BeforeAfter) << mErrors.join(QLatin1Char('\n')).toStdString();
        const std::vector<std::vector<float>> own = OwnTables(profiles);
        for (size_t i = 0; i < profiles.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "before/after, display " << i + 1);
            const std::vector<float> held = PagesWorld::LUTOf(Id(int64_t(i)));
            if (profiles[i].isEmpty()) {
                EXPECT_LE(Apart(held, own[i]), 1.0 / 65535.0) << "a display never calibrated shows a calibration";
                continue;
            }
            for (size_t j = 0; j < profiles.size(); ++j) {
                if (j != i) {
                    EXPECT_LT(Apart(held, own[i]), Apart(held, own[j])) << "display " << j + 1 << "'s table is shown";
                }
            }
        }
    }

    // The sets of displays the program said share an identity.
    qsizetype SharedIdentityWords() const {
        return std::count_if(mMessages.begin(), mMessages.end(),
                             [](const QString& m) { return m.contains(QStringLiteral("report the same identity")); });
    }

    // The main road over count panels of one model: each calibrated in turn, each save followed by the before/after
    // page and a new login with the program started again.
    void PlayMainRoad(int count) {
        qunsetenv("XDG_DATA_HOME");
        StartWorld(Twins(count));
        if (HasFatalFailure())
            return;
        // The display system tells the panels apart by their connectors; the user is told which share an identity.
        const std::vector<display::ActiveDisplay> active = display::DisplayServices::ActiveDisplays();
        for (const display::ActiveDisplay& d : active) {
            EXPECT_TRUE(d.sharedIdentity);
            EXPECT_EQ(d.identity, mWorld.panels.front().uuid);
            EXPECT_EQ(std::count_if(active.begin(), active.end(),
                                    [&d](const display::ActiveDisplay& o) { return o.uuid == d.uuid; }),
                      1);
        }
        SharedIdentities::TellOnce(*Globals::gNewPrefs);
        EXPECT_EQ(SharedIdentityWords(), 1) << mMessages.join(QLatin1Char('\n')).toStdString();
        for (int i = 0; i < count && !mMessages.isEmpty(); ++i)
            EXPECT_TRUE(mMessages.back().contains(QStringLiteral("on DP-%1").arg(i + 1)))
                << mMessages.back().toStdString();

        std::vector<QString> profiles(static_cast<size_t>(count));
        ExpectOwnTables(profiles, "at the start");
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("Twin %1").arg(i + 1);
            CalibrateOnMainRoad(i, name);
            if (HasFatalFailure())
                return;
            profiles[size_t(i)] = ProfilePath(name);
            ExpectOwnTables(profiles, "after saving " + name.toStdString());
            ExpectNoOtherTablesOnBeforeAfter(profiles);
            StartAgainAfterLogin();
            ExpectOwnTables(profiles, "after the start that followed saving " + name.toStdString());
        }
        // Said once for the set, not at every start.
        EXPECT_EQ(SharedIdentityWords(), 1);
    }

    // What a version that kept the panels apart by their identity alone left: one assignment under the identity
    // they share, naming the profile given.
    void AssignUnderSharedIdentity(const QString& profile) {
        QFile file(colormgmt::AssignmentFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QJsonObject assignments = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        assignments.insert(mWorld.panels.front().uuid, QFileInfo(profile).canonicalFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(assignments).toJson());
    }
    // The world with the panel of that index alone connected, its twin unplugged or switched off: the desktop puts
    // the one display left at the origin.
    static simulation::World Alone(const simulation::World& both, int index) {
        simulation::World world = both;
        world.panels = {both.panels[size_t(index)]};
        world.panels.front().bounds.moveTopLeft(QPoint(0, 0));
        return world;
    }
    // The one display connected holds its own profile's table entry for entry, as the display system holds it, and
    // is assigned its own profile, never the other panel's or the one kept under the identity they share.
    void ExpectAloneHoldsItsOwn(const QString& own, const QString& other, const QString& connector,
                                const std::string& when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(Displays(), 1);
        const std::vector<display::ActiveDisplay> active = display::DisplayServices::ActiveDisplays();
        ASSERT_EQ(active.size(), 1u);
        EXPECT_EQ(active.front().uuid, connector + QLatin1Char('@') + mWorld.panels.front().uuid);
        const std::vector<float> held = PagesWorld::LUTOf(Id(0));
        EXPECT_LE(Apart(held, TableOf(own, Id(0))), 1.0 / 65535.0) << "the display does not hold its own table";
        EXPECT_GT(Apart(held, TableOf(other, Id(0))), 1e-3) << "the display holds its twin's table";
        EXPECT_EQ(colormgmt::AssignedProfilePath(Id(0)), own);
    }

    // Two panels of one model calibrated on the main road, then each in turn connected alone, after an earlier
    // version's assignment under their shared identity names the other's profile, on two days; then both again.
    void PlayOneLeftAndBothAgain() {
        const simulation::World both = mWorld;
        const std::vector<QString> profiles{ProfilePath(QStringLiteral("Twin 1")),
                                            ProfilePath(QStringLiteral("Twin 2"))};
        for (int left = 0; left < 2; ++left) {
            const int other = 1 - left;
            SCOPED_TRACE(testing::Message() << "display " << left + 1 << " left alone");
            AssignUnderSharedIdentity(profiles[size_t(other)]);
            if (HasFatalFailure())
                return;
            mWorld = Alone(both, left);
            const QString connector = both.panels[size_t(left)].connector;
            StartAgainAfterLogin();
            ExpectAloneHoldsItsOwn(profiles[size_t(left)], profiles[size_t(other)], connector, "at the start");
            StartAgainAfterLogin();
            ExpectAloneHoldsItsOwn(profiles[size_t(left)], profiles[size_t(other)], connector, "the next day");
        }
        mWorld = both;
        StartAgainAfterLogin();
        ExpectOwnTables(profiles, "both connected again");
        StartAgainAfterLogin();
        ExpectOwnTables(profiles, "both connected again, the next day");
        // Nothing said while one was alone, nor again for the pair; what was kept under the identity stays.
        EXPECT_EQ(SharedIdentityWords(), 1) << mMessages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(colormgmt::StoredAssignment(both.panels.front().uuid), QFileInfo(profiles[0]).canonicalFilePath());
    }

    // The matching road over count panels of one model, known to the program as described displays: all matched
    // to one common target and each saved in turn, then a new login with the program started again.
    void PlayMatchingRoad(int count) {
        qunsetenv("XDG_DATA_HOME");
        StartWorld(Twins(count));
        if (HasFatalFailure())
            return;
        for (int64_t i = 0; i < count; ++i) {
            Lutrix* display = Display(i).get();
            for (const auto& [key, value] : {std::pair{"FirstCal", "0"}, {"NewMonitorList", "0"}, {"SensorMode", "3"}})
                DisplayInfo::SetValue(display, QLatin1String(key), QLatin1String(value));
            display->SetMonitorType(lutrix::MonitorType::LCD);
        }
        SetMode(2);
        OpenMainWindow();
        PassIntroduction();
        ASSERT_EQ(Current(), ws::INF_SelectInterface);
        Click(qobject_cast<INF_SelectInterface*>(Sheet()->CurrentPage())->m_WorkflowRect[2]);
        Next();
        ASSERT_EQ(Current(), ws::TGT_Consona);
        Next();
        for (int64_t i = 0; i < count; ++i) {
            ASSERT_EQ(Current(), ws::CAL_MeasureBrightness) << mErrors.join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(Globals::gGamma, Display(i));
            Click(qobject_cast<CAL_MeasureBrightness*>(Sheet()->CurrentPage())->MeasureButton);
        }
        mErrors.clear();
        for (int guard = 0; Current() != ws::TGT_ConsonaSettings && guard < 3; ++guard)
            Next();
        ASSERT_EQ(Current(), ws::TGT_ConsonaSettings);
        auto* settings = qobject_cast<TGT_ConsonaSettings*>(Sheet()->CurrentPage());
        ChooseRow(settings->m_ListGamma, QStringLiteral("Gamma 2.2"));
        ChooseRow(settings->m_ListWhitePoint, QStringLiteral("6500K"));
        Next();
        ASSERT_EQ(Current(), ws::CAL_SaveTarget);
        TypeAndReturn(qobject_cast<CAL_SaveTarget*>(Sheet()->CurrentPage())->TargetSaveControl1->m_ProfileName,
                      QStringLiteral("Twins"));
        Next();

        std::vector<QString> profiles(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i) {
            const std::string step = "after saving display " + std::to_string(i + 1);
            SCOPED_TRACE(step);
            ASSERT_EQ(Current(), ws::CAL_PlaceSensor) << mErrors.join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(Globals::gGamma, Display(i));
            Next();
            ASSERT_EQ(Current(), ws::CAL_ProfileName) << mErrors.join(QLatin1Char('\n')).toStdString();
            const QString name = QStringLiteral("Twin %1 matched").arg(i + 1);
            TypeAndReturn(qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage())->ProfileSaveControl1->m_ProfileName,
                          name);
            ASSERT_TRUE(QFile::exists(ProfilePath(name))) << mErrors.join(QLatin1Char('\n')).toStdString();
            profiles[size_t(i)] = ProfilePath(name);
            // The displays saved so far hold their own tables; the others none of those, and no assignment yet.
            for (int64_t j = 0; j < count; ++j) {
                SCOPED_TRACE(testing::Message() << "display " << j + 1);
                const std::vector<float> held = PagesWorld::LUTOf(Id(j));
                if (j <= i) {
                    EXPECT_LE(Apart(held, TableOf(profiles[size_t(j)], Id(j))), 1.0 / 65535.0);
                    EXPECT_EQ(colormgmt::AssignedProfilePath(Id(j)), profiles[size_t(j)]);
                    continue;
                }
                for (int64_t k = 0; k <= i; ++k)
                    EXPECT_GT(Apart(held, TableOf(profiles[size_t(k)], Id(j))), 1e-3) << "display " << k + 1;
                EXPECT_EQ(colormgmt::AssignedProfilePath(Id(j)), QString());
            }
            Next();
        }
        ASSERT_EQ(Current(), ws::CAL_BeforeAfter) << mErrors.join(QLatin1Char('\n')).toStdString();
        StartAgainAfterLogin();
        ExpectOwnTables(profiles, "after the start that followed the matching");
    }

    simulation::World mWorld;
};

TEST_F(IdenticalPanels, TwoOnTheMainRoadEachHoldTheirOwnCalibrationTogetherAndAlone) {
    PlayMainRoad(2);
    if (!HasFailure())
        PlayOneLeftAndBothAgain();
}

TEST_F(IdenticalPanels, ThreeOnTheMainRoadEachHoldTheirOwnCalibration) { PlayMainRoad(3); }

TEST_F(IdenticalPanels, TwoOnTheMatchingRoadEachHoldTheirOwnCalibration) { PlayMatchingRoad(2); }

TEST_F(IdenticalPanels, ThreeOnTheMatchingRoadEachHoldTheirOwnCalibration) { PlayMatchingRoad(3); }

} // namespace
