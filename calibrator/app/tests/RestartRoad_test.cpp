// A display calibrated to a luminance target, its profile saved, the program quit and started again in the same
// home: the new start knows the calibration as the earlier run left it. The curve editor, switching the correction
// off and on, the Information window and the colorimeter work on it as before the restart, and Cancel in the curve
// editor puts the LUT back exactly.
#include "calibrator/app/MenuCommands.h"
#include "calibrator/app/Startup.h"
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/core/Utils.h"
#include "calibrator/curves/CurvesEdit.h"
#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/run/ProfileSaveControl.h"
#include "calibrator/pages/target/TGT_ExpertCalibrationSettings.h"
#include "calibrator/runs/AppRoomLight.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/CompletionSound.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/runs/windows/CalibrateDialog.h"
#include "calibrator/runs/windows/TargetFileJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/tools/Colorimeter.h"
#include "calibrator/tools/Information.h"
#include "calibrator/ui/AppMenuBar.h"
#include "calibrator/ui/MenuHandlers.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "platform/framework/Clock.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/NamedMutex.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/QuitRequest.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class RestartRoad : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        framework::SetClock(mClock);
        CoreSampleDialog::SetTimerPeriodForTests(1);
        CoreSampleDialog::SetModalHook([](CoreSampleDialog& w) { Play(static_cast<CalibrateDialog&>(w)); });
        OKCancelDialog::SetShowHook([](OKCancelDialog& box) { box.m_OK_Action(); });
        CompletionSound::SetPlayHook([](const QString&) {});
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            mErrors << dialog.msg->text();
            dialog.PB_OK_Action();
        });
    }
    void TearDown() override {
        CloseWindows();
        DisplayErrorDial::SetShowHook({});
        CompletionSound::SetPlayHook({});
        OKCancelDialog::SetShowHook({});
        CoreSampleDialog::SetModalHook({});
        CoreSampleDialog::SetTimerPeriodForTests(0);
        framework::SetClock(nullptr);
        App::SetFileDialogHook({});
        MenuHandlers::Clear();
        ShellFixture::TearDown();
    }

    // The program's start as main() makes it, with the menu bar of the main window.
    void Start() {
        QString error;
        ASSERT_TRUE(StartUp(error)) << error.toStdString();
        App::RegisterMenuCommands(DisplaySession::Program());
        mMain = std::make_unique<QMainWindow>();
        AppMenuBar::Install(*mMain);
        simulation::SensorPlacement::Set(Globals::gGamma->GetMonitorHandle(), 0.5, 0.5);
    }
    // The program's end; the next start is a new process: its displays start with linear tables.
    void Quit() {
        CloseWindows();
        mMain.reset();
        ShutDown();
        ReleaseProgramGlobals();
        MenuHandlers::Clear();
        App::fMutex.reset();
        App::fMutexEntered = false;
        App::fQuitting = false;
        testsupport::TakeBackQuitRequest();
        simulation::SensorPlacement::Clear();
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    }
    static void CloseWindows() {
        for (QPointer<QWidget>* w : {&Globals::gInfo, &Globals::gColorimeter, &Globals::gCurvesEdit})
            delete w->data();
    }

    // The calibration window played as the user would: Update and Continue at the luminance step, Finish at the end.
    static void Play(CalibrateDialog& w) {
        QElapsedTimer clock;
        clock.start();
        while (!w.Ended() && clock.elapsed() < 120000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (w.Ended())
                break;
            if (w.mMsg == 1) {
                w.ID_Cancel->click();
            } else if (!w.TimerRunning() && !w.ID_Continue->isHidden()) {
                if (!w.ID_Update->isHidden())
                    w.ID_Update->click();
                if (!w.Ended())
                    w.ID_Continue->click();
            }
        }
    }

    // The current display calibrated to gamma 2.2, 6500 K and 200 cd/m2, its profile saved as the save page does.
    void CalibrateAndSave() {
        Lutrix& d = *Globals::gGamma;
        d.SetTargetGamma(2.2);
        d.SetTargetWhitePoint(6500);
        d.mLuminanceMode = 1;
        d.mGrayBalanced = 0;
        d.mHasBrightness = d.mHasContrast = d.mHasBacklight = 1;
        d.SetUserWhiteLuminance(200.0);
        ASSERT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), 1)
            << mErrors.join(QLatin1Char('\n')).toStdString();
        ProfileSaveControl save{PageContext{&DisplaySession::Program()}};
        save.m_ProfileName->setText(QStringLiteral("Studio"));
        save.OnSaveButton();
        QString profile, extension;
        Globals::gGamma->GetProfileName(profile, extension);
        ASSERT_EQ(profile, QStringLiteral("Studio"));
    }

    static void Choose(const char* item) {
        ASSERT_TRUE(Globals::MenuTools);
        for (QAction* a : Globals::MenuTools->actions())
            if (a->objectName() == QLatin1String(item)) {
                a->trigger();
                QCoreApplication::processEvents();
                return;
            }
        FAIL() << item;
    }
    // Every text of the Information window, opened from the menu, one line each.
    std::string InformationTexts() {
        Choose("MenuItemInformation");
        auto* info = qobject_cast<Information*>(Globals::gInfo.data());
        EXPECT_TRUE(info && info->isVisible()) << "Information opened";
        QStringList texts;
        if (info)
            for (const QLabel* l : info->findChildren<QLabel*>())
                texts << l->objectName() + QLatin1Char('=') + l->text();
        return texts.join(QLatin1Char('\n')).toStdString();
    }
    // The Y of a white patch read in the Colorimeter window, opened from the menu.
    double ColorimeterWhite() {
        Choose("MenuItemColorimeter");
        auto* meter = qobject_cast<Colorimeter*>(Globals::gColorimeter.data());
        EXPECT_TRUE(meter && meter->isVisible()) << "Colorimeter opened";
        if (!meter || !meter->TakeReading->isEnabled())
            return -1;
        for (CopyPasteTextField* field : {meter->m_RGB_R, meter->m_RGB_G, meter->m_RGB_B})
            field->setText(QStringLiteral("255"));
        meter->TakeReading->click();
        return meter->m_XYZ->text().split(QLatin1Char('\n')).value(1).section(QLatin1Char(' '), 0, 0).toDouble();
    }
    static std::vector<float> LUT() { return CurrentTable(); }
    static bool Linear(const std::vector<float>& lut) {
        const size_t n = lut.size() / 3;
        for (size_t i = 0; i < lut.size(); ++i)
            if (std::abs(lut[i] - float(i % n) / float(n - 1)) > 1e-6f)
                return false;
        return true;
    }
    // Edit Curves from the menu: a click on a point's arrow moves the LUT, Cancel puts it back bit for bit.
    void EditAndCancel() {
        const std::vector<float> before = LUT();
        const XYZColor whiteBefore = [] {
            XYZColor w;
            Globals::gGamma->GetTargetWhitePoint(w);
            return w;
        }();
        Choose("MenuItemEditCurves");
        auto* editor = qobject_cast<CurvesEdit*>(Globals::gCurvesEdit.data());
        ASSERT_TRUE(editor);
        QTest::mouseClick(editor->mUp[4], Qt::LeftButton);
        const std::vector<float> edited = LUT();
        EXPECT_NE(edited, before) << "the click moved the LUT";
        // Editing keeps the calibration's luminance target: every channel's top stays where it was.
        const size_t n = before.size() / 3;
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(edited[c * n + n - 1], before[c * n + n - 1], 1e-3) << "channel " << c;
        QTest::mouseClick(editor->m_Cancel, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(Globals::gCurvesEdit);
        EXPECT_EQ(LUT(), before) << "Cancel puts the LUT back exactly";
        EXPECT_EQ(Globals::gGamma->GetTargetGamma(), 2.2);
        EXPECT_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 200.0);
        XYZColor whiteAfter;
        Globals::gGamma->GetTargetWhitePoint(whiteAfter);
        EXPECT_EQ(whiteAfter.X, whiteBefore.X);
        EXPECT_EQ(whiteAfter.Z, whiteBefore.Z);
    }

    std::shared_ptr<framework::ManualClock> mClock = std::make_shared<framework::ManualClock>(1000.0, 1.0);
    std::unique_ptr<QMainWindow> mMain;
    QStringList mErrors;
};

TEST_F(RestartRoad, ACalibrationKeepsWhatTheUserCanDoWithItThroughARestart) {
    Start();
    CalibrateAndSave();
    const std::vector<float> calibrated = LUT();
    ASSERT_FALSE(Linear(calibrated));
    EditAndCancel();
    const std::string information = InformationTexts();
    const double white = ColorimeterWhite();
    EXPECT_NEAR(white, 200.0, 10.0) << "the calibration reached its luminance target";
    mErrors.clear();
    Quit();

    Start();
    SCOPED_TRACE("after the restart");
    EXPECT_EQ(LUT(), calibrated) << "the start loads the calibration";
    Lutrix& d = *Globals::gGamma;
    EXPECT_EQ(d.HasBeenCalibrated(), 1);
    EXPECT_EQ(d.mLuminanceMode, 1);
    EXPECT_EQ(d.GetTargetWhiteLuminance(), 200.0);
    EXPECT_EQ(d.GetTargetGamma(), 2.2);
    EXPECT_EQ(d.GetTargetKelvin(), 6500);
    // The luminance menus of the repeat-calibration page and the expert console show the stored target.
    QComboBox luminance;
    Popups::LuminancePopup_SetToCurrentTarget(&luminance, d);
    EXPECT_EQ(luminance.currentText(), QStringLiteral("200"));

    EditAndCancel();
    App::ToolsCorrectionEnable(DisplaySession::Program(), false);
    EXPECT_TRUE(Linear(LUT()));
    App::ToolsCorrectionEnable(DisplaySession::Program(), true);
    EXPECT_EQ(LUT(), calibrated) << "switched on again, the correction is the calibration";
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();

    CloseWindows();
    EXPECT_EQ(InformationTexts(), information);
    EXPECT_NEAR(ColorimeterWhite(), white, 0.05 * white);

    // A recalibration after the restart aims at the stored luminance target.
    ASSERT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), 1) << mErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_NEAR(Globals::gGamma->GetCorrectedWhiteLuminance(), 200.0, 10.0);

    // Save Target As writes the calibration's target.
    QString saved;
    App::SetFileDialogHook([&saved](const App::FileDialogRequest& request) {
        saved = request.startFolder + QStringLiteral("/Restarted.tgt");
        return std::optional<QString>(saved);
    });
    App::SaveTarget(Globals::gGamma);
    ASSERT_TRUE(QFileInfo(saved).isFile());
    Globals::gGamma->SetUserWhiteLuminance(90.0);
    Globals::gGamma->SetTargetGamma(1.8);
    CLumoraTarget file;
    file.SetFSSpec(saved, 1);
    ASSERT_EQ(Globals::gGamma->OpenTargetFile(file), 0);
    EXPECT_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 200.0);
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), 2.2);

    Quit();
}

// A room-light switching run saves its three levels and ends with the dim room's in use; the switch that follows
// puts the bright room's in use. The display then holds the calibration of that level: Information shows its
// readings and its target, as it does after a new start, and the correction switched off and on is its table.
TEST_F(RestartRoad, AfterTheRoomLightSwitchTheDisplayHoldsTheLevelInUse) {
    simulation::World world = simulation::World::Current();
    world.room.lux = 50.0 * M_PI; // a bright room
    simulation::World::SetCurrent(world);
    Start();
    Lutrix& d = *Globals::gGamma;
    d.SetTargetGamma(2.2);
    d.SetTargetWhitePoint(6500);
    d.mAmbientLight = 2;
    d.mLuminanceMode = 1;
    d.mGrayBalanced = 1;
    d.mHasBrightness = d.mHasContrast = d.mHasBacklight = 1;
    ASSERT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), 1) << mErrors.join(QLatin1Char('\n')).toStdString();
    QString profile, extension;
    Globals::gGamma->GetProfileName(profile, extension);
    ASSERT_TRUE(profile.endsWith(QLatin1String("_low"))) << profile.toStdString();
    App::DoRoomLightSwitch(DisplaySession::Program(), Globals::gGamma.get());
    Globals::gGamma->GetProfileName(profile, extension);
    ASSERT_TRUE(profile.endsWith(QLatin1String("_high"))) << profile.toStdString();

    const std::vector<float> inUse = LUT();
    EXPECT_EQ(Globals::gGamma->HasBeenCalibrated(), 1);
    EXPECT_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 180.0);
    const std::string information = InformationTexts();
    auto* info = qobject_cast<Information*>(Globals::gInfo.data());
    ASSERT_TRUE(info);
    const QStringList luminance = info->m_TxtLuminance->text().split(QLatin1Char('\n'));
    ASSERT_GE(luminance.size(), 3) << information;
    EXPECT_GT(luminance[0].toDouble(), 180.0) << "uncalibrated white\n" << information;
    EXPECT_EQ(luminance[1], QStringLiteral("180.0")) << information;
    EXPECT_NEAR(luminance[2].toDouble(), 180.0, 10.0) << "the white of the level in use\n" << information;
    App::ToolsCorrectionEnable(DisplaySession::Program(), false);
    EXPECT_TRUE(Linear(LUT()));
    App::ToolsCorrectionEnable(DisplaySession::Program(), true);
    EXPECT_EQ(LUT(), inUse) << "switched on again, the correction is the level in use";
    Quit();

    Start();
    SCOPED_TRACE("after the restart");
    EXPECT_EQ(LUT(), inUse);
    EXPECT_EQ(InformationTexts(), information);
    Quit();
}

// A target chosen after the calibration comes back at the next start; a profile written after it (a calibration the
// kept target has not seen, made by another copy of the program) wins over it.
TEST_F(RestartRoad, AChosenTargetComesBackUnlessACalibrationWasSavedSince) {
    Start();
    CalibrateAndSave();
    Globals::gGamma->SetUserWhiteLuminance(150.0);
    QString profile;
    Globals::gGamma->GetProfilePath(profile);
    Quit();
    const QFileInfoList kept =
        QDir(PreferencesUtils::GetFolderItemForDataFolder(Utils::GetApplicationNameForPrefsFolder())
                 .filePath(QStringLiteral("ChosenTargets")))
            .entryInfoList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    const QString chosen = kept.front().filePath();
    ASSERT_FALSE(chosen.isEmpty());

    Start();
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 150.0) << "the target chosen last";
    EXPECT_EQ(Globals::gGamma->HasBeenCalibrated(), 1);
    Quit();

    // The profile rewritten after the kept target, as another copy's calibration leaves it.
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QFileInfo(chosen).lastModified().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    Start();
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 200.0) << "the profile's own target";
    Quit();
}

// The expert console's white luminance typed key by key into a text it refuses ("12x", through "12"), refused by
// Next, and the program quit with it there: the next start shows the target taken last, not the refused text.
TEST_F(RestartRoad, ARefusedLuminanceIsNotKeptByAQuit) {
    Start();
    Globals::gGamma->mLuminanceMode = 1;
    Globals::gGamma->SetUserWhiteLuminance(120.0);
    {
        TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        ASSERT_EQ(page.WhiteLumVal->text(), QStringLiteral("120.0"));
        page.WhiteLumVal->setFocus();
        page.WhiteLumVal->selectAll();
        QTest::keyClicks(page.WhiteLumVal, QStringLiteral("12x"));
        bool handled = false;
        page.OnButtonClick(handled, Enums::ButtonClickType::Next);
        EXPECT_TRUE(handled) << "Next refuses the text";
        EXPECT_EQ(page.WhiteLumVal->text(), QStringLiteral("12x")) << "the text stays as typed";
    }
    Quit();
    Start();
    TGT_ExpertCalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    EXPECT_EQ(page.WhiteLumVal->text(), QStringLiteral("120.0"));
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 120.0);
    Quit();
}

} // namespace
