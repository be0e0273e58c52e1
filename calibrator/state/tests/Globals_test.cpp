#include "calibrator/state/Globals.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "common/dialogs/KeyHandling.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/display/DisplayServices.h"
#include "plugins/lutrix/LutrixCallback.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QWidget>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

using GlobalsStartUp = SimulatedProgram;

TEST_F(GlobalsStartUp, BuildsStoresDisplayListCurrentDisplayAndSensor) {
    // Both stores held hasHighBrightness "True" from an earlier run.
    const QByteArray earlier = "<Preferences App=\"x\"><hasHighBrightness>True</hasHighBrightness></Preferences>";
    WriteFile(AppPrefsFile(), earlier);
    WriteFile(UtilityPrefsFile(), earlier);

    StartGlobals();

    ASSERT_TRUE(Globals::gNewPrefs && Globals::gHxu_Prefs);
    EXPECT_EQ(FileValue(AppPrefsFile(), "sensorType"), "1");
    EXPECT_EQ(FileValue(UtilityPrefsFile(), "WendlDays"), "30");
    EXPECT_EQ(FileValue(AppPrefsFile(), "hasHighBrightness"), "False");
    EXPECT_EQ(FileValue(UtilityPrefsFile(), "hasHighBrightness"), "False");

    ASSERT_TRUE(Globals::gGammaTracker);
    EXPECT_EQ(Globals::gGammaTracker->GetCount(),
              static_cast<int64_t>(display::DisplayServices::ActiveDisplays().size()));
    ASSERT_TRUE(Globals::gGamma);
    EXPECT_EQ(Globals::gGamma, Globals::gGammaTracker->GetCurrentGammaObject());
    EXPECT_EQ(Globals::gGamma->GetMonitorHandle(), display::DisplayServices::MainDisplay());

    EXPECT_NE(dynamic_cast<CTamsin*>(Globals::gSensor.get()), nullptr);
    EXPECT_EQ(Globals::gPlatform, 1);
    EXPECT_TRUE(Globals::gSensorSerial.isEmpty());
    // The plug-ins got the callback object.
    EXPECT_EQ(lutrix::CallbackObject(), Globals::gRBA);
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join('\n').toStdString();

    Globals::Destructor();
    EXPECT_FALSE(Globals::gSensor);
    EXPECT_FALSE(Globals::gHxu_Prefs);
    EXPECT_FALSE(Globals::gGammaTracker);
    EXPECT_TRUE(Globals::gNewPrefs && Globals::gGamma && Globals::gRBA);
}

TEST_F(GlobalsStartUp, SensorTypeChoosesTheSensorClass) {
    struct Case {
        const char* stored; // nullptr: the key is not in the file
        bool tamsin;
    };
    const Case cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"2", false}, {"abc", false}, {"1.9", true}};
    for (const Case& c : cases) {
        QFile::remove(AppPrefsFile());
        if (c.stored)
            WriteFile(AppPrefsFile(),
                      QByteArray("<Preferences App=\"x\"><sensorType>") + c.stored + "</sensorType></Preferences>");
        Globals::LoadPreferences();
        ASSERT_TRUE(Globals::Constructor());
        EXPECT_EQ(dynamic_cast<CTamsin*>(Globals::gSensor.get()) != nullptr, c.tamsin)
            << (c.stored ? c.stored : "(absent)");
        Globals::Destructor();
    }
}

TEST_F(GlobalsStartUp, OpenAndCloseSensor) {
    const struct {
        QString name;
        bool tamsin;
    } cases[] = {{"Tamsin", true}, {"TAMSIN", true}, {"tamsin", true}, {"Quiver", false}, {"", false}};
    for (const auto& c : cases) {
        Globals::OpenSensor(c.name);
        ASSERT_TRUE(Globals::gSensor);
        EXPECT_EQ(dynamic_cast<CTamsin*>(Globals::gSensor.get()) != nullptr, c.tamsin) << c.name.toStdString();
    }
    Globals::OpenSensor(int64_t{1});
    EXPECT_NE(dynamic_cast<CTamsin*>(Globals::gSensor.get()), nullptr);
    Globals::OpenSensor(int64_t{3});
    EXPECT_EQ(dynamic_cast<CTamsin*>(Globals::gSensor.get()), nullptr);

    Globals::gSensorSerial = "SIM00001";
    Globals::CloseSensor();
    EXPECT_FALSE(Globals::gSensor);
    EXPECT_TRUE(Globals::gSensorSerial.isEmpty());
}

TEST_F(GlobalsStartUp, NoDisplayEndsTheProgram) {
    display::DisplayServices::SetBackend(display::MakeNoBackend());
    Globals::LoadPreferences();
    EXPECT_FALSE(Globals::Constructor());
    EXPECT_EQ(mMessages, QStringList{"No monitors found -- exiting application"});
    EXPECT_FALSE(Globals::gGamma);
    EXPECT_FALSE(Globals::gSensor);
}

TEST_F(GlobalsStartUp, RefreshGammaObjectFollowsTheCurrentDisplay) {
    StartGlobals();
    Globals::gGamma.reset();
    DisplaySession::Program().Refresh();
    EXPECT_EQ(Globals::gGamma, Globals::gGammaTracker->GetCurrentGammaObject());
    Globals::gGammaTracker.reset();
    DisplaySession::Program().Refresh();
    EXPECT_FALSE(Globals::gGamma);
}

// A display switch makes the list's index and the global display agree; without a list it changes nothing.
TEST_F(GlobalsStartUp, MakeDisplayCurrentSwitchesListAndGlobalTogether) {
    UseSecondPanel(QStringLiteral("Second Screen"), QRect(1920, 0, 1920, 1080));
    StartGlobals();
    ASSERT_EQ(Globals::gGammaTracker->GetCount(), 2);
    const std::shared_ptr<Lutrix> first = Globals::gGammaTracker->GetGammaObject(0);
    const std::shared_ptr<Lutrix> second = Globals::gGammaTracker->GetGammaObject(1);
    ASSERT_TRUE(first && second && first != second);
    DisplaySession::Program().MakeCurrent(1);
    EXPECT_EQ(Globals::gGammaTracker->GetCurrentGammaIndex(), 1);
    EXPECT_EQ(Globals::gGamma, second);
    DisplaySession::Program().MakeCurrent(0);
    EXPECT_EQ(Globals::gGammaTracker->GetCurrentGammaIndex(), 0);
    EXPECT_EQ(Globals::gGamma, first);
    Globals::gGammaTracker.reset();
    DisplaySession::Program().MakeCurrent(1);
    EXPECT_EQ(Globals::gGamma, first);
}

} // namespace

namespace {

TEST(GlobalsKeys, ReturnEnterAndEscapePushTheNormalButtons) {
    QWidget window;
    auto* disabledDefault = new QPushButton("a", &window);
    auto* firstDefault = new QPushButton("b", &window);
    auto* secondDefault = new QPushButton("c", &window);
    int pushed[3] = {0, 0, 0};
    QObject::connect(disabledDefault, &QPushButton::clicked, [&] { ++pushed[0]; });
    QObject::connect(firstDefault, &QPushButton::clicked, [&] { ++pushed[1]; });
    QObject::connect(secondDefault, &QPushButton::clicked, [&] { ++pushed[2]; });
    disabledDefault->setDefault(true);
    disabledDefault->setEnabled(false);
    firstDefault->setDefault(true);
    secondDefault->setDefault(true);

    EXPECT_TRUE(KeyHandling::ProcessKeyDown(&window, QString(QChar(13))));
    EXPECT_TRUE(KeyHandling::ProcessKeyDown(&window, QString(QChar(3))));
    EXPECT_EQ(pushed[0], 0);
    EXPECT_EQ(pushed[1], 2);
    EXPECT_EQ(pushed[2], 0);
    // No cancel button yet; other keys push nothing.
    EXPECT_FALSE(KeyHandling::ProcessKeyDown(&window, QString(QChar(27))));
    EXPECT_FALSE(KeyHandling::ProcessKeyDown(&window, "x"));
    EXPECT_FALSE(KeyHandling::ProcessKeyDown(&window, ""));

    KeyHandling::SetCancelButton(secondDefault);
    EXPECT_TRUE(KeyHandling::ProcessKeyDown(&window, QString(QChar(27))));
    EXPECT_EQ(pushed[2], 1);

    firstDefault->setEnabled(false);
    secondDefault->setDefault(false);
    EXPECT_FALSE(KeyHandling::PushNormalButton(&window, 0));
    EXPECT_FALSE(KeyHandling::PushNormalButton(&window, 2));
}

// Window placement finds the program's current display and main window in these globals.
TEST_F(GlobalsStartUp, PlacementUsesTheCurrentDisplayAndTheMainWindow) {
    StartGlobals();
    ASSERT_TRUE(Globals::gGamma);
    QWidget window;
    window.setGeometry(5000, 5000, 400, 200);
    Utils::PositionWindowOnCurrentDevice(&window, Utils::ePlacement::Centered);
    EXPECT_TRUE(Utils::WindowIsOnThisDevice(&window, Globals::gGamma->GetMonitorHandle()));

    QWidget main;
    main.setGeometry(-1500, -100, 1000, 601);
    App::mMainAppWindow = &main;
    Utils::PositionWindowOnCurrentDevice(&window);
    App::mMainAppWindow = nullptr;
    EXPECT_EQ(window.geometry(), QRect(-1200, 100, 400, 200));
}

} // namespace
