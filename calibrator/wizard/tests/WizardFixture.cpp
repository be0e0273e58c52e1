/*
 * Builds a simulated set of displays and the program's global objects, then opens a wizard panel
 * or a main window on them. The service callbacks capture the fixture and read its fields at the
 * time of the call, so a test can change an answer while the wizard runs. StartDisplays comes
 * first, then the mode and record setters, which write to the objects it made, and then OpenSheet
 * or Open. The teardown destroys the widgets before the objects they work on.
 */
#include "calibrator/wizard/tests/WizardFixture.h"

#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/tests/TrackPages.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/probex/Probex.h"

void WizardFixture::SetUp() {
    // A fatal failure here makes gtest skip the test body, but TearDown still runs.
    ASSERT_TRUE(mHome.IsValid());
    qputenv("TAMSIN_SIMULATION", "1");
    framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
    PageState::Reset();
    // Page makers are static and TearDown does not reset them, so those left by an earlier test go
    // here, before Register adds this fixture's own.
    WizardSheet::ResetPageMakers();
    TrackPage::Register();
    Globals::gVediRezibration = false;
    WizardServices& services = WizardServices::Current();
    services.getMonitorMakeModel = [this](uint32_t, QString& make, QString& model) {
        // At -1 both texts stay as the caller passed them; any other mode, 0 included, fills them
        // in.
        if (mMakeModelMode != -1) {
            make = QStringLiteral("Corvane");
            model = QStringLiteral("Vireo 24");
        }
        return mMakeModelMode;
    };
    services.controlKeyDown = [this] { return mControlDown; };
    services.isOneClickCalibration = [this] { return mOneClick; };
    services.oneClickPromptForName = [this] { return mPromptForName; };
    services.doRoomLightSwitch = [this](const PageContext&, Lutrix*) { ++mRoomLightSwitches; };
    services.showRoomLightProfiles = [this](const Lutrix*) { ++mRoomLightReports; };
    services.isBrightnessMeasurementNecessary = [this](const PageContext&) { return mBrightnessNecessary; };
    services.refreshInformation = [this] { ++mInformationRefreshes; };
    services.beep = [this] { ++mBeeps; };
    StartDisplays(1);
}

void WizardFixture::TearDown() {
    // mSheet is a child of mHost and dies with it, while the globals and services are still in
    // place.
    mHost.reset();
    SimulatedProgram::ReleaseProgramGlobals();
    WizardServices::Reset();
    PageState::Reset();
    framework::SetMessageBoxHook({});
    display::DisplayServices::SetBackend(nullptr);
    qunsetenv("TAMSIN_SIMULATION");
}

void WizardFixture::StartDisplays(int count, const QString& panelName) {
    // SetUp has already made a one-display world, so a test's own call replaces those objects.
    SimulatedProgram::ReleaseProgramGlobals();
    simulation::World world = simulation::World::BuiltIn();
    const simulation::Panel first = world.panels.at(0);
    world.panels.clear();
    for (int i = 0; i < count; ++i) {
        simulation::Panel panel = first;
        panel.name = panelName.isEmpty() ? QStringLiteral("Screen %1").arg(i + 1) : panelName;
        // The panels are copies of the first, so they need serial numbers and places of their own:
        // a count of 3 adds 0, 1 and 2 to the serial number and puts the left edges at 0, 1920 and
        // 3840.
        panel.serialNumber += static_cast<uint32_t>(i);
        if (i > 0)
            panel.uuid.clear();
        panel.bounds = QRect(1920 * i, 0, 1920, 1080);
        world.panels.push_back(panel);
    }
    simulation::World::SetCurrent(world);
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    Globals::LoadPreferences();
    ASSERT_TRUE(Globals::Constructor());
}

void WizardFixture::SetMode(int64_t mode) { Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), mode); }

// Writes to the display in gGamma alone; with two displays the other one's record stays as it was.
void WizardFixture::MarkCalibrated() {
    SetRecord(QStringLiteral("FirstCal"), QStringLiteral("0"));
    SetRecord(QStringLiteral("NewMonitorList"), QStringLiteral("0"));
    SetRecord(QStringLiteral("DisplayNameUser"), QStringLiteral("Desk"));
    SetRecord(QStringLiteral("SensorMode"), QStringLiteral("3"));
    Globals::gGamma->SetMonitorType(lutrix::MonitorType::LCD);
}

void WizardFixture::SetRecord(const QString& key, const QString& value) {
    DisplayInfo::SetValue(Globals::gGamma.get(), key, value);
}

void WizardFixture::SetMonitorType(int64_t type) { Globals::gGamma->SetMonitorType(lutrix::MonitorTypeOf(type)); }

void WizardFixture::SetDisplayControls(int64_t presets, int64_t slider, int64_t ambient) {
    Globals::gGamma->mHasKelvinPresets = presets;
    Globals::gGamma->mHasKelvinSlider = slider;
    Globals::gGamma->mAmbientLight = ambient;
}

// A matchedDisplays of 0 leaves mMatchMonitor unchanged, while 2 makes it {true, true}.
void WizardFixture::SetPageChoices(bool advanced, bool assistant, bool matching, int64_t expertAction,
                                   int64_t recalAction, int matchedDisplays) {
    PageState::TGT_CalibrationSettings::mAdvanced = advanced;
    PageState::INF_SelectInterface::m_WorkflowWizard = assistant;
    PageState::INF_SelectInterface::m_WorkflowHalcyra = matching;
    PageState::TGT_ExpertCalibrationSettings::mNextAction = expertAction;
    PageState::TGT_RecalibrationSettings::mCalibrationAction = recalAction;
    if (matchedDisplays > 0)
        PageState::TGT_Consona::mMatchMonitor = std::vector<bool>(static_cast<size_t>(matchedDisplays), true);
}

QString WizardFixture::Record(const QString& key) {
    return DisplayInfo::GetValue(Globals::gGamma.get(), key, QStringLiteral("<none>"));
}

// A repeated call replaces the host and so destroys the earlier sheet, but the recorded stage ids
// and counts carry on from where they were.
void WizardFixture::OpenSheet() {
    mHost = std::make_unique<QWidget>();
    mHost->resize(1280, 677);
    mSheet = new WizardSheet(PageContext{&DisplaySession::Program()}, mHost.get());
    mSheet->resize(980, 560);
    // Connected before Event_Open, so the first page's stage id is recorded too.
    QObject::connect(mSheet, &WizardSheet::OnUpdateStatusBar, mHost.get(),
                     [this](qint64 id) { mStageIds.push_back(id); });
    QObject::connect(mSheet, &WizardSheet::ProgramEnds, mHost.get(), [this] { ++mEnds; });
    // Qt reports a page as visible only when its host is shown as well.
    mHost->show();
    mSheet->Event_Open();
}

void MainWindowFixture::TearDown() {
    // The window goes first, since the base teardown at the end releases the globals beneath it.
    mWindow.reset();
    WindowMovedTimer::SetMouseButtonQuery({});
    App::fQuitting = false;
    App::mMainAppWindow = nullptr;
    WizardFixture::TearDown();
}

void MainWindowFixture::Open() {
    mWindow = std::make_unique<AppDialog>(PageContext{&DisplaySession::Program()});
    // App keeps a plain pointer and mWindow owns the window. The pointer is set before FixSize and
    // show, so code run by them can already find it.
    App::mMainAppWindow = mWindow.get();
    mWindow->FixSize();
    mWindow->show();
}
