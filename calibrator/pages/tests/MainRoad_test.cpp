// The assistant's main road end to end on the real main window: from the first page through the display type, its
// controls and the calibration settings to the sensor placement, the calibration run and the saved profile, driven
// with clicks and keys, and the result checked through the simulated instrument.
#include "bench/CalibrationCheck.h"
#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/CoreLuminance.h"
#include "calibrator/measure/CoreSampleDialog.h"
#include "calibrator/measure/LuminanceWindow.h"
#include "calibrator/pages/CAL_BeforeAfter.h"
#include "calibrator/pages/CAL_PlaceSensor.h"
#include "calibrator/pages/CAL_ProfileName.h"
#include "calibrator/pages/INF_Introduction.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/ProfileSaveControl.h"
#include "calibrator/pages/TGT_AmbientAnalysis.h"
#include "calibrator/pages/TGT_CalibrationSettings.h"
#include "calibrator/pages/TGT_MakeModel.h"
#include "calibrator/pages/TGT_MonitorType.h"
#include "calibrator/pages/tests/DisplayPagesFixture.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/runs/AppSoftProof.h"
#include "calibrator/softproof/engine/OpenPrompts.h"
#include "calibrator/softproof/proof/ProofCanvas.h"
#include "calibrator/softproof/proof/ProofFrameLine.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/ProfileCreatedControl.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/AlertDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/probex/Probex.h"

#include <QCheckBox>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageLogContext>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

namespace ws = Enums::eWS;

// The toolkit's warnings about pictures that are not there ("... is a null image"), while one is installed.
QStringList gPictureWarnings;
QtMessageHandler gPreviousHandler = nullptr;
void RecordPictureWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("null image")))
        gPictureWarnings << text;
    if (gPreviousHandler)
        gPreviousHandler(type, context, text);
}

class MainRoad : public DisplayPagesFixture {
protected:
    void SetUp() override {
        DisplayPagesFixture::SetUp();
        AlertDialog::SetShowHook([this](AlertDialog& alert) { mBoxes << alert.AlertText()->text(); });
        App::SetSoftProofShowHook([](QDialog&) {});
    }
    void TearDown() override {
        mWindow.reset();
        App::mMainAppWindow = nullptr;
        AlertDialog::SetShowHook({});
        App::SetSoftProofShowHook({});
        WizardSheet::ResetPageMakers();
        DisplayPagesFixture::TearDown();
    }

    WizardSheet* Sheet() const { return mWindow->PagePanel1(); }
    int64_t Current() const { return Sheet()->CurrentId(); }
    void Click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
        QCoreApplication::processEvents();
    }
    void Next() { Click(mWindow->NextButton()); }
    // Picks the menu's row that reads the text (or the text and a mark after a blank) as a user does with the
    // arrow keys.
    static void ChooseRow(QComboBox* menu, const QString& text) {
        int wanted = -1;
        for (int i = 0; i < menu->count() && wanted < 0; ++i)
            if (menu->itemText(i) == text || menu->itemText(i).startsWith(text + QLatin1Char(' ')))
                wanted = i;
        ASSERT_GE(wanted, 0) << text.toStdString();
        menu->setFocus();
        for (int guard = 0; menu->currentIndex() != wanted && guard < 40; ++guard)
            QTest::keyClick(menu, menu->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(menu->currentIndex(), wanted);
    }
    static std::vector<float> LUT() { return PagesWorld::CurrentLUT(); }

    // Measuring windows run on their own; where a run waits for the user to turn the display's brightness, the user
    // turns the backlight until the white reads close to the target (3 % above it) and presses Continue.
    void UserAdjustsBrightness() {
        CoreSampleDialog::SetModalHook([](CoreSampleDialog& window) {
            QElapsedTimer clock;
            clock.start();
            while (!window.Ended() && clock.elapsed() < 60000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                if (window.Ended())
                    break;
                if (window.mMsg == 1) {
                    (window.m_Cancel->isDefault() ? window.m_Cancel : window.m_OK)->click();
                    continue;
                }
                if (window.TimerRunning() || !window.m_OK->isVisibleTo(&window))
                    continue;
                // The run waits for the user. In a white phase the user turns the backlight and presses Update,
                // which enables Continue.
                auto* luminance = dynamic_cast<CoreLuminance*>(window.mSampler.get());
                auto* controls = dynamic_cast<LuminanceWindow*>(&window);
                const double target = Globals::gGamma->GetTargetWhiteLuminance();
                if (luminance && controls && luminance->WhiteLum() && target > 0.0) {
                    CTamsin meter;
                    meter.SetColor(255, 255, 255);
                    XYZColor white{};
                    meter.ReadXYZ(50, white, 0, 0);
                    simulation::World::Current().panels.front().controls.backlight *= 1.03 * target / white.Y;
                    controls->UpdateLuminance();
                }
                if (window.m_OK->isEnabledTo(&window))
                    window.m_OK->click();
            }
        });
    }

    std::unique_ptr<AppDialog> mWindow;
};

TEST_F(MainRoad, AssistantCalibratesTheDisplayFromTheFirstPageToTheSavedProfile) {
    // The user's profile folder by its default place, ~/.local/share/icc of the private home.
    qunsetenv("XDG_DATA_HOME");
    SetMode(2);
    Pages::RegisterAll();
    App::FoldersInit();
    PlayMeasuringWindows();
    UserAdjustsBrightness();
    gPictureWarnings.clear();
    gPreviousHandler = qInstallMessageHandler(RecordPictureWarnings);
    mWindow = std::make_unique<AppDialog>();
    App::mMainAppWindow = mWindow.get();
    mWindow->FixSize();
    mWindow->show();
    const std::vector<float> uncalibrated = LUT();

    // The calibrate-or-soft-proof choice comes first when soft proofing is offered; calibration is its default.
    if (Current() == ws::INF_SoftProofWorkflow)
        Next();
    ASSERT_EQ(Current(), ws::INF_Introduction);
    auto* introduction = qobject_cast<INF_Introduction*>(Sheet()->CurrentPage());
    for (int i : {0, 1, 2})
        Click(introduction->Rects[size_t(i)]);
    Click(introduction->CheckBox1[3]);
    Next();

    // A display never calibrated: its information first, the display type (an LCD), its controls.
    ASSERT_EQ(Current(), ws::TGT_MonitorType);
    Click(qobject_cast<TGT_MonitorType*>(Sheet()->CurrentPage())->m_monitorTypeRect[0]);
    Next();
    // Its make and model: Next refuses an incomplete entry and takes both once they are given.
    if (Current() == ws::TGT_MakeModel) {
        auto* makeModel = qobject_cast<TGT_MakeModel*>(Sheet()->CurrentPage());
        Next();
        ASSERT_EQ(Current(), ws::TGT_MakeModel);
        EXPECT_EQ(mErrors, QStringList({"Please be sure you have specified both Manufacturer and Model"}));
        mErrors.clear();
        makeModel->ManufPopup->setCurrentIndex(makeModel->ManufPopup->findText(QStringLiteral("Eizo")));
        makeModel->ModelField->setText(QStringLiteral("CG279X"));
        Next();
        EXPECT_EQ(DisplayInfo::GetValue(Globals::gGamma.get(), QStringLiteral("Model"), QString()),
                  QStringLiteral("CG279X"));
    }
    ASSERT_EQ(Current(), ws::TGT_IdentifyControls);
    Next();

    // The calibration settings: no room-light hint comes (the advanced page it names is not there), then the target
    // is chosen.
    ASSERT_EQ(Current(), ws::TGT_CalibrationSettings);
    const qsizetype boxesBefore = mBoxes.size();
    mClock->Advance(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(mBoxes.size(), boxesBefore) << "no room-light hint";
    auto* settings = qobject_cast<TGT_CalibrationSettings*>(Sheet()->CurrentPage());
    ChooseRow(settings->m_ListGamma, QStringLiteral("Gamma 2.2"));
    ChooseRow(settings->m_ListWhitePoint, QStringLiteral("6500K"));
    ChooseRow(settings->m_ListLuminance, QStringLiteral("120"));
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetGamma(), 2.2);
    EXPECT_EQ(Globals::gGamma->GetTargetKelvin(), 6500);
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 120.0);
    Next();

    // The instruction pages of the display's own controls and the room light, whose recommendation the user
    // declines, then the sensor placement.
    for (int guard = 0; Current() != ws::CAL_PlaceSensor && guard < 6; ++guard) {
        if (auto* analysis = qobject_cast<TGT_AmbientAnalysis*>(Sheet()->CurrentPage()))
            Click(analysis->StaticTextEX1);
        Next();
    }
    ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 120.0);
    auto* placement = qobject_cast<CAL_PlaceSensor*>(Sheet()->CurrentPage());
    ASSERT_NE(placement, nullptr);
    EXPECT_TRUE(placement->BlinkingRuns());
    Next();
    ASSERT_EQ(Current(), ws::CAL_ProfileName) << mErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(LUT(), uncalibrated);

    // The new profile is named and saved; Next waits for the save.
    auto* naming = qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage());
    EXPECT_FALSE(mWindow->NextButton()->isEnabled());
    CopyPasteTextField* field = naming->ProfileSaveControl1->m_ProfileName;
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QStringLiteral("Desk Road"));
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mWindow->NextButton()->isEnabled());
    EXPECT_TRUE(naming->CongratulationsRectangle->isVisibleTo(naming));
    EXPECT_FALSE(naming->RecalibrationRectangle->isVisibleTo(naming));
    const QString path = QDir::homePath() + QStringLiteral("/.local/share/icc/Desk Road.icc");
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_EQ(colormgmt::AssignedProfilePath(Globals::gGamma->GetMonitorHandle()), path);
    EXPECT_TRUE(naming->ProfileCreatedControl1->m_Path->text().contains(QStringLiteral("(Desk Road.icc)")));

    // The LUT in use is the profile's: loading it from the assigned profile changes nothing.
    const std::vector<float> loaded = LUT();
    ASSERT_EQ(LoadLUTFromProfile(Globals::gGamma), 0);
    EXPECT_EQ(LUT(), loaded);

    // The record and the history.
    EXPECT_EQ(Record(QStringLiteral("FirstCal")), QStringLiteral("0"));
    const QString calibrated = Record(QStringLiteral("LastCalibrated"));
    EXPECT_EQ(calibrated.size(), 19) << calibrated.toStdString();
    EXPECT_EQ(Record(QStringLiteral("LastVediREZ")), calibrated) << "a first calibration is a full one";
    EXPECT_TRUE(RecordFile().contains(calibrated.toUtf8()));
    QFile history(DisplayHistory::HistoryFolder().filePath(DisplayHistory::CurrentHistoryFileName()));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_EQ(history.readAll().count("<Record"), 1);

    // The correction through the instrument, without noise, against the accuracy aims for this target.
    CTamsin meter;
    double X = 0, Y = 0, Z = 0;
    Kelvin2XYZ(6500, X, Y, Z);
    const bool grayBalanced = Globals::gGamma->mGrayBalanced != 0;
    const calibrationcheck::Figures f = calibrationcheck::Check(
        [&](int level) {
            meter.SetColor(level, level, level);
            XYZColor xyz{};
            meter.ReadXYZ(50, xyz, 0, 0);
            return xyz;
        },
        XYZColor{X, Y, Z}, 2.2, 120.0);
    std::printf("main road: graybalanced=%d white_dE00=%.3f lum_err_pct=%.3f gamma_err=%.4f gray_dE00_max=%.3f\n",
                int(grayBalanced), f.whiteDE00, f.lumErrPct, f.gammaErr, f.grayDE00Max);
    EXPECT_LE(f.whiteDE00, 0.3);
    EXPECT_LE(f.gammaErr, 0.02);
    EXPECT_LE(std::abs(f.lumErrPct), 0.5);
    if (grayBalanced) {
        EXPECT_LE(f.grayDE00Max, 0.5);
    }

    // Next goes on to the before/after view: the overview of the standard set through the new profile.
    Next();
    ASSERT_EQ(Current(), ws::CAL_BeforeAfter);
    auto* page = qobject_cast<CAL_BeforeAfter*>(Sheet()->CurrentPage());
    ASSERT_TRUE(page);
    ASSERT_NE(page->PictureToDrawMBS(true), nullptr);
    EXPECT_TRUE(page->Notes().isEmpty()) << page->Notes().join(QLatin1Char('\n')).toStdString();
    QFile newProfile(path);
    ASSERT_TRUE(newProfile.open(QIODevice::ReadOnly));
    EXPECT_EQ(page->fDisplayProfileColorSpace, QColorSpace::fromIccProfile(newProfile.readAll()));
    EXPECT_NE(*page->PictureToDrawMBS(true), *page->PictureToDrawMBS(false));
    // A click on the lower right quadrant opens the black-and-white overview.
    QTest::mouseClick(page->BeforeAfterCanvas, Qt::LeftButton, {},
                      QPoint(page->BeforeAfterCanvas->width() - 5, page->BeforeAfterCanvas->height() - 5));
    EXPECT_EQ(page->fImageIndex, 4);
    // Switch shows the display uncorrected through a linear LUT, and the corrected view again with the LUT of the
    // profile.
    page->ActionButtonSwitch->click();
    EXPECT_FALSE(page->mAfterCalibration);
    const std::vector<float> switchedOff = LUT();
    for (size_t i = 0; i < switchedOff.size(); ++i) {
        const size_t size = switchedOff.size() / 3;
        ASSERT_NEAR(switchedOff[i], double(i % size) / double(size - 1), 1e-4) << "entry " << i;
    }
    EXPECT_EQ(page->Message1->text(), Tolva3_10_Strings::IDS_Looking_At_UnCalibrated_View());
    page->ActionButtonSwitch->click();
    EXPECT_TRUE(page->mAfterCalibration);
    EXPECT_EQ(LUT(), loaded);
    // An opened and a dropped custom image.
    const QString opened = QDir::homePath() + QStringLiteral("/opened.png"),
                  dropped = QDir::homePath() + QStringLiteral("/dropped.jpg");
    QImage custom(300, 100, QImage::Format_RGB32);
    custom.fill(qRgb(20, 160, 90));
    ASSERT_TRUE(custom.save(opened) && custom.save(dropped));
    const auto previousAnswer =
        softproof::SetOpenPromptAnswer([&](const softproof::OpenPrompt&) { return QStringList{opened}; });
    page->OpenCustomButton->click();
    EXPECT_EQ(page->ProofModePopup->currentIndex(), 1);
    EXPECT_TRUE(page->IsCustomImage());
    EXPECT_EQ(page->fUserPictureMBS.size(), QSize(300, 100));
    EXPECT_TRUE(page->mFrameLines[0]->isVisibleTo(page));
    page->BeforeAfterCanvas->Event_DropObject(dropped, Qt::CopyAction);
    EXPECT_EQ(page->fUserImageFile->fileName(), QStringLiteral("dropped.jpg"));
    softproof::SetOpenPromptAnswer(previousAnswer);
    // Back on the standard set, the frame goes and the overview of quadrant 4 is shown again.
    page->ProofModePopup->setCurrentIndex(0);
    EXPECT_FALSE(page->mFrameLines[0]->isVisibleTo(page));
    EXPECT_EQ(page->PictureToDrawMBS(false), &page->fPrintPreviewPictureMBS);

    // Every page, window and box on the road found the pictures it asked for.
    qInstallMessageHandler(gPreviousHandler);
    EXPECT_EQ(gPictureWarnings, QStringList());
    EXPECT_EQ(MissingPictures(mWindow.get()), QStringList());
}

} // namespace
