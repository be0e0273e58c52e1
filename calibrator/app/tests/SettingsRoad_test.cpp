#include "calibrator/app/MenuCommands.h"
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/pages/Pages.h"
#include "calibrator/pages/display/TGT_IdentifyControls.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppRB_Access.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/tools/AdvancedSettings.h"
#include "calibrator/tools/ICC_Settings.h"
#include "calibrator/tools/PreferencesDialog.h"
#include "calibrator/ui/MenuHandlers.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/StatusIndicatorControl.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/simulation/World.h"
#include "plugins/probex/Probex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SettingsRoad : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StartGlobals();
        App::RegisterMenuCommands(DisplaySession::Program());
    }
    void TearDown() override {
        PreferencesDialog::SetShowHook({});
        AdvancedSettings::SetShowHook({});
        ICC_Settings::SetShowHook({});
        DisplayErrorDial::SetShowHook({});
        AdvancedSettings::sRefreshMainWindow = {};
        MenuHandlers::Clear();
        App::SetPreferencesDialogHook({});
        App::SetToolWindowRefresh({});
        App::mMainAppWindow = nullptr;
        WizardSheet::ResetPageMakers();
        ShellFixture::TearDown();
    }
};

// Preferences, then Advanced Settings, then ICC Settings, each from the one before, as the menu command opens them:
// the mode chosen sends the wizard's next step along its route, the RGB sliders choice shows at once on the
// identify-controls page, and the profile writer reads the ICC settings.
TEST_F(SettingsRoad, TheMenuReachesEverySettingAndTheProgramFollowsIt) {
    Pages::RegisterDisplayPages();
    auto window = std::make_unique<AppDialog>(PageContext{&DisplaySession::Program()});
    App::mMainAppWindow = window.get();
    window->FixSize();
    window->show();
    WizardSheet* sheet = window->PagePanel1();
    ASSERT_TRUE(sheet->SetCurrentId(Enums::eWS::TGT_IdentifyControls));
    auto* page = qobject_cast<TGT_IdentifyControls*>(sheet->CurrentPage());
    ASSERT_NE(page, nullptr);
    page->OnSetActive();
    QCheckBox* rgb = page->m_ControlType[TGT_IdentifyControls::kRGB];
    ASSERT_FALSE(rgb->isVisibleTo(page));

    struct Case {
        int mode;
        bool sliders;
        int version;          // -1: the ICC settings are not offered (Basic)
        bool adaptationShown; // the stored mode at their opening is Advanced
        int adaptation;       // -1: left as it is
    };
    // The stage bar's shown captions.
    const auto stages = [&window] {
        QStringList shown;
        const StatusIndicatorControl* bar = window->StatusBar1();
        for (int64_t i = 0; bar->Text(i); ++i)
            if (bar->Text(i)->isVisibleTo(bar))
                shown << bar->Text(i)->text();
        return shown;
    };
    QHash<int, QStringList> stagesOfMode;
    // The ICC settings offer the adaptation only while the stored mode is Advanced (the new mode is stored after).
    int64_t storedAdaptation = 0;
    for (const Case& c : {Case{1, true, 1, true, -1}, Case{2, false, 0, false, -1}, Case{2, true, 1, true, 1},
                          Case{0, false, -1, false, -1}}) {
        SCOPED_TRACE(c.mode);
        bool iccShown = false;
        ICC_Settings::SetShowHook([&](ICC_Settings& d) {
            iccShown = true;
            EXPECT_EQ(d.m_AdaptationGroup->isVisibleTo(&d), c.adaptationShown);
            d.m_ICC_Version[c.version]->setChecked(true);
            if (c.adaptation >= 0)
                d.m_AdaptationMode[c.adaptation]->setChecked(true);
            d.PB_OK->click();
        });
        AdvancedSettings::SetShowHook([&](AdvancedSettings& d) {
            d.m_ProgramMode[c.mode]->setChecked(true);
            d.m_ShowRGB->setChecked(c.sliders);
            if (c.version >= 0 && d.PB_ICCSettings->isVisibleTo(&d))
                d.PB_ICCSettings->click();
            d.PB_OK1->click();
        });
        PreferencesDialog::SetShowHook([&](PreferencesDialog& d) {
            d.PB_AdvSettings->click();
            d.PB_OK1->click();
        });
        ASSERT_TRUE(MenuHandlers::Invoke(QStringLiteral("MenuItemPreferences")));
        EXPECT_EQ(iccShown, c.version >= 0);
        EXPECT_EQ(Globals::gNewPrefs->GetValueInteger(QStringLiteral("programMode")), c.mode);
        EXPECT_EQ(rgb->isVisibleTo(page), c.sliders) << "shown at once on the page";
        // The stage bar shows the new mode's stages at once, as the page shows them when entered in that mode.
        const QStringList shown = stages();
        sheet->UpdateStatusBar(sheet->CurrentId());
        EXPECT_EQ(shown, stages()) << shown.join(QStringLiteral(", ")).toStdString();
        stagesOfMode[c.mode] = shown;
        const int64_t expected = c.mode == 2   ? sheet->NextPageNormalLarge(Enums::eWS::INF_Introduction)
                                 : c.mode == 1 ? sheet->NextPageNormalMedium(Enums::eWS::INF_Introduction)
                                               : sheet->NextPageNormalSmall(Enums::eWS::INF_Introduction);
        EXPECT_EQ(sheet->NextPage(Enums::eWS::INF_Introduction), expected);
        int64_t version = -1, adaptation = -1;
        Globals::gRBA->GetPrefsVal_(1, version);
        Globals::gRBA->GetPrefsVal_(0, adaptation);
        if (c.version >= 0) {
            EXPECT_EQ(version, c.version);
        }
        if (c.adaptation >= 0)
            storedAdaptation = c.adaptation;
        EXPECT_EQ(adaptation, storedAdaptation);
    }
    EXPECT_NE(stagesOfMode[0], stagesOfMode[2]);
}

// Without a device, a measuring command's sensor check goes through the preferences dialog the menu command shows:
// it offers "<None>" and "na", and the check ends saying what is missing.
TEST_F(SettingsRoad, SensorCheckWithoutADeviceGoesThroughThePreferences) {
    simulation::World world = simulation::World::Current();
    world.instrument.faults.push_back({1, simulation::InstrumentFault::Kind::Disconnect, 3006});
    simulation::World::SetCurrent(world);
    XYZColor xyz;
    Globals::gSensor->ReadXYZ(50, xyz, 0, 0);
    ASSERT_FALSE(Globals::gSensor->DeviceIsPresent());
    QStringList errors;
    DisplayErrorDial::SetShowHook([&errors](DisplayErrorDial& dialog) {
        errors.append(dialog.msg->text());
        dialog.PB_OK_Action();
    });
    struct Case {
        bool chooseModel;
        const char* verdict;
    };
    for (const Case& c : {Case{false, "No sensor was selected"}, Case{true, "No sensor is connected"}}) {
        SCOPED_TRACE(c.verdict);
        errors.clear();
        PreferencesDialog::SetShowHook([&c](PreferencesDialog& d) {
            EXPECT_EQ(d.mSensorMenu->currentText(), QStringLiteral("<None>"));
            EXPECT_EQ(d.mSerial->text(), QStringLiteral("na"));
            EXPECT_EQ(d.mVersion->text(), QStringLiteral("na"));
            if (c.chooseModel)
                d.mSensorMenu->setCurrentIndex(1);
            EXPECT_EQ(d.mSensorMenu->currentText(), QStringLiteral("<None>"));
            d.PB_OK1->click();
        });
        EXPECT_FALSE(App::SensorIsSelected(DisplaySession::Program(), true, 0));
        ASSERT_EQ(errors.size(), 2);
        EXPECT_EQ(errors[0], QStringLiteral("Please select your sensor from the following dialog"));
        EXPECT_EQ(errors[1], QString::fromLatin1(c.verdict));
        EXPECT_EQ(Globals::gSensor->GetSensorType(), 0);
        EXPECT_EQ(Globals::gNewPrefs->GetValueInteger(QStringLiteral("sensorType")), 0);
    }
}

} // namespace
