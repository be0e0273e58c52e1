// The assistant's main road end to end on the real main window: from the first page through the display type, its
// controls and the calibration settings to the sensor placement, the calibration run and the saved profile, driven
// with clicks and keys, and the result checked through the simulated instrument.
#include "bench/CalibrationCheck.h"
#include "calibrator/app/Startup.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/TargetReached.h"
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/display/CAL_PlaceSensor.h"
#include "calibrator/pages/display/TGT_IdentifyControls.h"
#include "calibrator/pages/display/TGT_MakeModel.h"
#include "calibrator/pages/display/TGT_MonitorType.h"
#include "calibrator/pages/display/TGT_VeriloSummary.h"
#include "calibrator/pages/overview/CAL_BeforeAfter.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/ProfileSaveControl.h"
#include "calibrator/pages/target/TGT_AdvancedCalibrationSettings5.h"
#include "calibrator/pages/target/TGT_AmbientAnalysis.h"
#include "calibrator/pages/target/TGT_CalibrationSettings.h"
#include "calibrator/pages/target/TGT_ExpertCalibrationSettings.h"
#include "calibrator/pages/target/TGT_RecalibrationSettings.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesRoad.h"
#include "calibrator/runs/windows/SoftProofJobs.h"
#include "calibrator/runs/windows/SorvanDialog.h"
#include "calibrator/softproof/engine/OpenPrompts.h"
#include "calibrator/softproof/proof/ProofCanvas.h"
#include "calibrator/softproof/proof/ProofFrameLine.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tools/CustomLuminanceDialog.h"
#include "calibrator/ui/AppMenuBar.h"
#include "calibrator/ui/MenuHandlers.h"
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
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/testsupport/QuitRequest.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/probex/Probex.h"

#include <QCheckBox>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMessageLogContext>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <algorithm>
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

class MainRoad : public PagesRoad {
protected:
    static std::vector<float> LUT() { return PagesWorld::CurrentLUT(); }

    // The program's main window on the current display, with every page and the measuring windows played.
    void OpenMainWindow() {
        Pages::RegisterAll();
        App::FoldersInit();
        PlayMeasuringWindows();
        UserAdjustsBrightness();
        PagesRoad::OpenMainWindow();
    }
    // From the first page of a display never calibrated to its calibration settings: the introduction read, the
    // display type (an LCD), its make and model and its controls (with RGB sliders when asked, without a brightness
    // control when told).
    void ToCalibrationSettings(bool rgbSliders = false, bool brightnessControl = true) {
        PassIntroduction();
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
        if (rgbSliders) {
            auto* controls = qobject_cast<TGT_IdentifyControls*>(Sheet()->CurrentPage());
            Click(controls->m_controlTypeRect[TGT_IdentifyControls::kRGB]);
            ASSERT_TRUE(controls->m_ControlType[TGT_IdentifyControls::kRGB]->isChecked());
        }
        if (!brightnessControl)
            qobject_cast<TGT_IdentifyControls*>(Sheet()->CurrentPage())
                ->m_ControlType[TGT_IdentifyControls::kBrightness]
                ->setChecked(false);
        Next();
        ASSERT_EQ(Current(), ws::TGT_CalibrationSettings);
    }
    // A display without a brightness control from the first page to its calibration settings, where gamma 2.2, the
    // first white-point row that starts with white and the luminance typed with "Other..." are chosen.
    void ToTargetWithoutBrightnessControl(const QString& white, double luminance) {
        SetMode(2);
        OpenMainWindow();
        ToCalibrationSettings(false, false);
        if (HasFatalFailure())
            return;
        LetDeferredBoxesCome();
        auto* settings = qobject_cast<TGT_CalibrationSettings*>(Sheet()->CurrentPage());
        ChooseRow(settings->m_ListGamma, QStringLiteral("Gamma 2.2"));
        for (int i = 0; i < settings->m_ListWhitePoint->count(); ++i)
            if (settings->m_ListWhitePoint->itemText(i).startsWith(white)) {
                ChooseRow(settings->m_ListWhitePoint, settings->m_ListWhitePoint->itemText(i));
                break;
            }
        CustomLuminanceDialog::SetShowHook([luminance](CustomLuminanceDialog& d) {
            d.m_Value->setText(QString::number(luminance));
            d.PB_OK1->click();
        });
        settings->m_ListLuminance->setCurrentIndex(settings->m_ListLuminance->findText(QStringLiteral("Other...")));
        CustomLuminanceDialog::SetShowHook({});
        ASSERT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), luminance);
    }
    // From the page after the target to the profile page: the instruction pages of the display's own controls and
    // the room light (whose recommendation the user declines), the sensor placement and its run.
    void MeasureToProfilePage() {
        for (int guard = 0; Current() != ws::CAL_PlaceSensor && guard < 6; ++guard) {
            if (auto* analysis = qobject_cast<TGT_AmbientAnalysis*>(Sheet()->CurrentPage()))
                Click(analysis->StaticTextEX1);
            Next();
        }
        ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
        auto* placement = qobject_cast<CAL_PlaceSensor*>(Sheet()->CurrentPage());
        ASSERT_NE(placement, nullptr);
        EXPECT_TRUE(placement->BlinkingRuns());
        Next();
        ASSERT_EQ(Current(), ws::CAL_ProfileName) << mErrors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(mWindow->NextButton()->isEnabled());
    }
    // The same road on to the profile saved under the name typed.
    void MeasureAndNameProfile(const QString& name) {
        MeasureToProfilePage();
        if (HasFatalFailure())
            return;
        auto* naming = qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage());
        TypeAndReturn(naming->ProfileSaveControl1->m_ProfileName, name);
        EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(mWindow->NextButton()->isEnabled());
    }
    // A first calibration of the display on the assistant's road, to the profile named "First Road" (in the default
    // profile folder).
    void FirstRoad() {
        qunsetenv("XDG_DATA_HOME");
        SetMode(2);
        OpenMainWindow();
        ToCalibrationSettings();
        if (HasFatalFailure())
            return;
        Next();
        MeasureAndNameProfile(QStringLiteral("First Road"));
    }
    // Runs the hint that a page scheduled (it comes 250 ms after the page was drawn).
    void LetDeferredBoxesCome() {
        mClock->Advance(300);
        QCoreApplication::processEvents();
    }
    // The program quit as File > Quit ends it and started again over the same home, on the first page.
    void QuitAndStartAgain() {
        mWindow.reset();
        App::mMainAppWindow = nullptr;
        ShutDown();
        ReleaseProgramGlobals();
        App::fMutex.reset();
        App::fMutexEntered = false;
        App::fQuitting = false;
        testsupport::TakeBackQuitRequest();
        StartGlobals();
        OpenMainWindow();
    }
    // From the first page of a display met before to its calibration settings, every page left with Next.
    void BackToCalibrationSettings() {
        PassIntroduction();
        for (int guard = 0; Current() != ws::TGT_CalibrationSettings && guard < 6; ++guard)
            Next();
        ASSERT_EQ(Current(), ws::TGT_CalibrationSettings) << mErrors.join(QLatin1Char('\n')).toStdString();
        LetDeferredBoxesCome();
    }
    // The target as the calibration settings and the advanced settings show it: gamma, white point, brightness,
    // room light and gray balance, one line each.
    QString ShownTarget() {
        auto* settings = qobject_cast<TGT_CalibrationSettings*>(Sheet()->CurrentPage());
        const QStringList basic{settings->m_ListGamma->currentText(), settings->m_ListWhitePoint->currentText(),
                                settings->m_ListLuminance->currentText()};
        Click(settings->ActionButton);
        auto* advanced = qobject_cast<TGT_AdvancedCalibrationSettings5*>(Sheet()->CurrentPage());
        if (!advanced)
            return QStringLiteral("no advanced settings");
        const QString shown = (basic + QStringList{advanced->m_List1->currentText(), advanced->m_List2->currentText()})
                                  .join(QLatin1Char('\n'));
        Click(advanced->ActionButton);
        return shown;
    }
    // From the calibration settings to the sensor placement, where the user stops.
    void OnToThePlacement() {
        for (int guard = 0; Current() != ws::CAL_PlaceSensor && guard < 6; ++guard) {
            if (auto* analysis = qobject_cast<TGT_AmbientAnalysis*>(Sheet()->CurrentPage()))
                Click(analysis->StaticTextEX1);
            Next();
        }
        ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
    }
    static qsizetype HistoryRecords() {
        QFile history(DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
        return history.open(QIODevice::ReadOnly) ? history.readAll().count("<Record") : 0;
    }
};

TEST_F(MainRoad, AssistantCalibratesTheDisplayFromTheFirstPageToTheSavedProfile) {
    // The user's profile folder by its default place, ~/.local/share/icc of the private home.
    qunsetenv("XDG_DATA_HOME");
    SetMode(2);
    gPictureWarnings.clear();
    gPreviousHandler = qInstallMessageHandler(RecordPictureWarnings);
    OpenMainWindow();
    const std::vector<float> uncalibrated = LUT();
    ToCalibrationSettings();
    if (HasFatalFailure())
        return;

    // The calibration settings: the room-light hint comes and sends the user to the advanced settings, where the
    // automatic switching it names is offered; Basic Settings comes back and the target is chosen.
    ASSERT_EQ(Current(), ws::TGT_CalibrationSettings);
    const qsizetype boxesBefore = mBoxes.size();
    LetDeferredBoxesCome();
    ASSERT_EQ(mBoxes.size(), boxesBefore + 1);
    EXPECT_EQ(mBoxes.back(), framework::DisplayedLines(BrindleStrings::kDSARoomLightSwitching()));
    Click(qobject_cast<TGT_CalibrationSettings*>(Sheet()->CurrentPage())->ActionButton);
    ASSERT_EQ(Current(), ws::TGT_AdvancedCalibrationSettings5);
    auto* advanced = qobject_cast<TGT_AdvancedCalibrationSettings5*>(Sheet()->CurrentPage());
    EXPECT_EQ(advanced->m_List1->itemText(0), Tolva3_10_Strings::IDS_RoomLightSwitching_Automatic());
    EXPECT_TRUE(advanced->CalloutShown());
    Click(advanced->ActionButton);
    ASSERT_EQ(Current(), ws::TGT_CalibrationSettings);
    auto* settings = qobject_cast<TGT_CalibrationSettings*>(Sheet()->CurrentPage());
    ChooseRow(settings->m_ListGamma, QStringLiteral("Gamma 2.2"));
    ChooseRow(settings->m_ListWhitePoint, QStringLiteral("6500K"));
    ChooseRow(settings->m_ListLuminance, QStringLiteral("120"));
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetGamma(), 2.2);
    EXPECT_EQ(Globals::gGamma->GetTargetKelvin(), 6500);
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 120.0);
    Next();

    MeasureAndNameProfile(QStringLiteral("Desk Road"));
    if (HasFatalFailure())
        return;
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 120.0);
    EXPECT_NE(LUT(), uncalibrated);
    auto* naming = qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage());
    EXPECT_TRUE(naming->CongratulationsRectangle->isVisibleTo(naming));
    EXPECT_FALSE(naming->RecalibrationRectangle->isVisibleTo(naming));
    // The run reached its target: the page says nothing of a miss.
    EXPECT_FALSE(naming->TargetMissText->isVisibleTo(naming)) << naming->TargetMissText->text().toStdString();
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
    EXPECT_EQ(HistoryRecords(), 1);

    // The correction through the instrument, without noise, against the accuracy aims for this target.
    const bool grayBalanced = Globals::gGamma->mGrayBalanced != 0;
    const calibrationcheck::Figures f = CheckByInstrument(6500, 2.2, 120.0);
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
    // The page shows the calibration as its profile holds it, entry for entry.
    const std::vector<float> entered = LUT();
    EXPECT_EQ(entered, PagesWorld::ProfileVcgtOf(Globals::gGamma->GetMonitorHandle()));
    // A click on the lower right quadrant opens the black-and-white overview.
    QTest::mouseClick(page->BeforeAfterCanvas, Qt::LeftButton, {},
                      QPoint(page->BeforeAfterCanvas->width() - 5, page->BeforeAfterCanvas->height() - 5));
    EXPECT_EQ(page->fImageIndex, 4);
    // Switch shows the display uncorrected through a linear LUT, and the corrected view again with the LUT the page
    // showed before.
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
    EXPECT_EQ(LUT(), entered);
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

// A display without a brightness control asked for more light than its panel gives: the run lowers no LUT top it
// cannot raise and ends short of the luminance target, and the box lowers the target to what the run reached. The box
// and the profile page tell one story: the page says what the display reached, that this is the most it gives at the
// target white, and how far short of the target asked that is. The words stand in full in a panel of their own:
// before the save below the save panel, after it above the created-profile panel, never inside the panel that tells
// of the success.
TEST_F(MainRoad, TheBoxAndTheProfilePageTellTheLuminanceTheDisplayCannotGive) {
    ToTargetWithoutBrightnessControl(QStringLiteral("6500K"), 320.0);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Globals::gGamma->GetTargetKelvin(), 6500);
    Next();
    MeasureToProfilePage();
    if (HasFatalFailure())
        return;
    auto* naming = qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage());
    // What the display shows, read through the instrument, and the table it holds: a channel at full drive.
    CTamsin meter;
    meter.SetColor(255, 255, 255);
    XYZColor shown{};
    meter.ReadXYZ(50, shown, 0, 0);
    ASSERT_LT(shown.Y, 320.0 * 0.96) << "the panel reaches the target";
    const std::vector<float> table = LUT();
    const size_t entries = table.size() / 3;
    ASSERT_GT(entries, 0u);
    EXPECT_EQ(std::max({table[entries - 1], table[2 * entries - 1], table[3 * entries - 1]}), 1.0f);
    const QLocale locale;
    const QString reached = locale.toString(shown.Y, 'f', 1);
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), std::floor(shown.Y)) << "the box lowered the target";
    EXPECT_TRUE(mBoxes.contains(QStringLiteral("The calibrated brightness does not match the target, therefore the "
                                               "brightness target is being adjusted from %1 to %2.")
                                    .arg(locale.toString(320.0, 'f', 1), locale.toString(std::floor(shown.Y), 'f', 1))))
        << mBoxes.join(QLatin1Char('|')).toStdString();
    const QString words =
        QStringLiteral("The calibration did not reach its target:\nThe luminance reached is %1 cd/m\u00B2, the most "
                       "this display gives at the target white, %2 % short of the target of 320 cd/m\u00B2.")
            .arg(reached, locale.toString((320.0 - shown.Y) / 320.0 * 100.0, 'f', 1));
    ASSERT_TRUE(naming->TargetMissText->isVisibleTo(naming));
    EXPECT_EQ(naming->TargetMissText->text(), words);
    const auto inTheirPanel = [naming] {
        const QRect miss = naming->TargetMissText->geometry();
        EXPECT_TRUE(naming->Rectangle3->isVisibleTo(naming));
        EXPECT_TRUE(naming->Rectangle3->geometry().contains(miss)) << "the words stand outside their panel";
        EXPECT_LE(naming->TargetMissText->heightForWidth(naming->TargetMissText->width()),
                  naming->TargetMissText->height())
            << "the words are clipped";
        return miss;
    };
    EXPECT_FALSE(naming->Rectangle4->geometry().intersects(inTheirPanel())) << "the words stand in the save panel";

    TypeAndReturn(naming->ProfileSaveControl1->m_ProfileName, QStringLiteral("Short Road"));
    ASSERT_TRUE(naming->CongratulationsRectangle->isVisibleTo(naming));
    EXPECT_TRUE(naming->TargetMissText->isVisibleTo(naming)) << "the save hides the words";
    EXPECT_EQ(naming->TargetMissText->text(), words);
    const QRect miss = inTheirPanel();
    EXPECT_FALSE(naming->CongratulationsRectangle->geometry().intersects(miss)) << "the words read as the success";
    EXPECT_LT(miss.bottom(), naming->CongratulationsRectangle->geometry().top()) << "the words stand below the success";
}

// The gray kind (gray balance off) at the panel's native white and luminances a few percent below its brightest
// (160 cd/m2), on the panel whose green rises steeply over its last twentieth of drive, read without noise: the white
// ends within 1 Delta E 2000 of the native white and 1 % of the target, and the profile page says nothing of a miss.
struct FlatTopCase {
    double luminance;
};
class FlatTopRoad : public MainRoad, public ::testing::WithParamInterface<FlatTopCase> {};

TEST_P(FlatTopRoad, TheGrayKindMeetsItsTargetAndThePageSaysNothingOfAMiss) {
    const FlatTopCase c = GetParam();
    Globals::Destructor();
    simulation::World world = PagesWorld::Quiet();
    world.panels = {
        simulation::World::FromFile(QStringLiteral(TAMSIN_SOURCE_RESOURCES "/simulation/flat-top-panels.json"))
            .panels.at(0)};
    PagesWorld::Use(world);
    StartGlobals();
    ToTargetWithoutBrightnessControl(Tolva3_10_Strings::IDS_Native(), c.luminance);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(Globals::gGamma->GetTargetKelvin(), -1);
    auto* settings = qobject_cast<TGT_CalibrationSettings*>(Sheet()->CurrentPage());
    Click(settings->ActionButton);
    auto* advanced = qobject_cast<TGT_AdvancedCalibrationSettings5*>(Sheet()->CurrentPage());
    ASSERT_NE(advanced, nullptr);
    ChooseRow(advanced->m_List2, Tolva3_10_Strings::IDS_Off());
    Click(advanced->ActionButton);
    Next();
    MeasureToProfilePage();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Globals::gGamma->mGrayBalanced, 0);
    auto* naming = qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage());
    XYZColor native{};
    Globals::gGamma->GetUncorrectedWhite(native);
    CTamsin meter;
    meter.SetColor(255, 255, 255);
    XYZColor shown{};
    meter.ReadXYZ(50, shown, 0, 0);
    const XYZColor neutral = calibrationcheck::Neutral(native, shown.Y);
    EXPECT_LE(calibrationcheck::DeltaE00(shown, neutral, neutral), 1.0);
    EXPECT_LE(std::abs(shown.Y - c.luminance) / c.luminance, 0.01) << shown.Y;
    EXPECT_FALSE(naming->TargetMissText->isVisibleTo(naming)) << naming->TargetMissText->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(NearTheTop, FlatTopRoad, ::testing::Values(FlatTopCase{154.0}, FlatTopCase{159.0}));

// A brightness target typed with "Other..." on the calibration settings is, to its decimal, the one the menu, the
// expert console and the pre-adjustment window show. The room light's recommendation, accepted on the way, is the
// target from then on everywhere, and the pre-adjustment window says where its target comes from.
TEST_F(MainRoad, TheTypedBrightnessTargetIsTheOneTheConsoleAndThePreAdjustmentShow) {
    SetMode(2);
    Globals::gNewPrefs->SetValue(PrefKeys::kShowRGBSliders, true);
    OpenMainWindow();
    struct Seen {
        QString target, origin;
        bool shown = false;
    } seen;
    // At the adjustment stage the user reads the target and cancels: the placement page stays.
    mUserAtWindow = [&](CoreSampleDialog& window) {
        auto* adjustment = dynamic_cast<SorvanDialog*>(&window);
        if (!adjustment || !adjustment->AtAdjustmentStage())
            return false;
        seen = {adjustment->IDC_PRE_TargetL()->text(), adjustment->TargetOrigin()->text(),
                adjustment->TargetOrigin()->isVisibleTo(adjustment)};
        adjustment->ID_Cancel()->click();
        return true;
    };
    const auto toThePreAdjustment = [&](bool acceptRoomLight) {
        for (int guard = 0; Current() != ws::CAL_PlaceSensor && guard < 8; ++guard) {
            if (auto* analysis = qobject_cast<TGT_AmbientAnalysis*>(Sheet()->CurrentPage()))
                Click(acceptRoomLight ? analysis->StaticTextEX2 : analysis->StaticTextEX1);
            Next();
        }
        ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
        seen = {};
        Next();
        ASSERT_EQ(Current(), ws::CAL_PlaceSensor) << "the cancelled pre-adjustment keeps the page";
    };
    ToCalibrationSettings(true);
    if (HasFatalFailure())
        return;
    LetDeferredBoxesCome();

    // "Other..." takes 150.5: the menu shows that number, not the nearest whole row.
    auto* settings = qobject_cast<TGT_CalibrationSettings*>(Sheet()->CurrentPage());
    CustomLuminanceDialog::SetShowHook([](CustomLuminanceDialog& d) {
        d.m_Value->setText(QStringLiteral("150.5"));
        d.PB_OK1->click();
    });
    settings->m_ListLuminance->setCurrentIndex(settings->m_ListLuminance->findText(QStringLiteral("Other...")));
    CustomLuminanceDialog::SetShowHook({});
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 150.5);
    EXPECT_EQ(settings->m_ListLuminance->currentText(), QStringLiteral("150.5"));

    // The expert console shows it too, and leaving the console (which takes its field back into the target)
    // keeps it.
    ASSERT_TRUE(Sheet()->CurrentPage()->WP_Go(ws::TGT_ExpertCalibrationSettings));
    ASSERT_EQ(Current(), ws::TGT_ExpertCalibrationSettings);
    auto* console = qobject_cast<TGT_ExpertCalibrationSettings*>(Sheet()->CurrentPage());
    EXPECT_EQ(console->WhiteLumVal->text(), QStringLiteral("150.5"));
    ASSERT_TRUE(Sheet()->CurrentPage()->WP_Go(ws::TGT_CalibrationSettings));
    ASSERT_EQ(Current(), ws::TGT_CalibrationSettings);
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 150.5);
    EXPECT_EQ(settings->m_ListLuminance->currentText(), QStringLiteral("150.5"));
    Next();

    // The user keeps the settings chosen on the room-light page: the pre-adjustment aims at 150.5, and says no more.
    toThePreAdjustment(false);
    if (HasFatalFailure())
        return;
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 150.5);
    EXPECT_EQ(seen.target, QStringLiteral("150.5 cd/m^2"));
    EXPECT_FALSE(seen.shown) << seen.origin.toStdString();

    // Back on the room-light page the user accepts its recommendation (200 for the room the world has): the window
    // aims at it and says that it is the room light's, in place of the 150.5 chosen.
    Click(mWindow->BackButton());
    ASSERT_EQ(Current(), ws::TGT_AmbientAnalysis);
    toThePreAdjustment(true);
    if (HasFatalFailure())
        return;
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 200.0);
    EXPECT_EQ(seen.target, QStringLiteral("200.0 cd/m^2"));
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.origin.contains(QStringLiteral("recommended for the room light measured (High)")))
        << seen.origin.toStdString();
    EXPECT_TRUE(seen.origin.contains(QStringLiteral("150.5"))) << seen.origin.toStdString();

    // Back on the calibration settings the menu shows that target now, and so does the console.
    for (int guard = 0; Current() != ws::TGT_CalibrationSettings && guard < 8; ++guard)
        Click(mWindow->BackButton());
    ASSERT_EQ(Current(), ws::TGT_CalibrationSettings);
    EXPECT_EQ(settings->m_ListLuminance->currentText(), QStringLiteral("200"));
    ASSERT_TRUE(Sheet()->CurrentPage()->WP_Go(ws::TGT_ExpertCalibrationSettings));
    EXPECT_EQ(console->WhiteLumVal->text(), QStringLiteral("200.0"));
}

// The stage bar of a first calibration on the real pages: on every page the user enters with the pages' own
// choices and Next, and again on every page Back returns to, down to the first.
TEST_F(MainRoad, TheStageBarShowsWhereEveryPageLiesForwardAndBack) {
    SetMode(2);
    OpenMainWindow();
    TrailTheStageBar();
    ToCalibrationSettings();
    if (HasFatalFailure())
        return;
    Next();
    MeasureAndNameProfile(QStringLiteral("Stage Road"));
    if (HasFatalFailure())
        return;
    Next();
    Next();
    ASSERT_EQ(Current(), ws::CAL_ProfileOverview);
    // The first-calibration header until the run on the sensor page completes the calibration, the
    // display-information list on the display's own pages, the room-light sub-stage of a display with
    // ambient-light adjustment and without colour-temperature controls.
    EXPECT_EQ(mTrail, (Trail{{ws::INF_SoftProofWorkflow, ""},
                             {ws::INF_Introduction, "W1 D0 M0 I0 C0 S0 V0 O0"},
                             {ws::TGT_MonitorType, "W2 D1 M0 I0 C0 S0 V0 O0"},
                             {ws::TGT_MakeModel, "W2 D2 M1 I0 C0 S0 V0 O0"},
                             {ws::TGT_IdentifyControls, "W2 D2 M2 I1 C0 S0 V0 O0"},
                             {ws::TGT_CalibrationSettings, "W2 D2 M2 I2 C1 >c1 >r0 >p0 S0 V0 O0"},
                             {ws::TGT_AmbientMeasurement, "W2 D2 M2 I2 C1 >c1 >r1 >p0 S0 V0 O0"},
                             {ws::TGT_AmbientAnalysis, "W2 D2 M2 I2 C1 >c1 >r1 >p0 S0 V0 O0"},
                             {ws::CAL_PlaceSensor, "W2 D2 M2 I2 C1 >c1 >r1 >p1 S0 V0 O0"},
                             {ws::CAL_ProfileName, "W2 F2 C2 S1 V0 O0"},
                             {ws::CAL_BeforeAfter, "W2 F2 C2 S2 V1 O0"},
                             {ws::CAL_ProfileOverview, "W2 F2 C2 S2 V2 O1"}}));
    mTrail.clear();
    for (int guard = 0; guard < 30 && Current() != ws::INF_SoftProofWorkflow; ++guard)
        Click(mWindow->BackButton());
    // Back shows each page's list for the display as it now is: calibrated, so the short header.
    EXPECT_EQ(mTrail, (Trail{{ws::CAL_BeforeAfter, "W2 F2 C2 S2 V1 O0"},
                             {ws::CAL_ProfileName, "W2 F2 C2 S1 V0 O0"},
                             {ws::CAL_PlaceSensor, "W2 F2 C1 >c1 >r1 >p1 S0 V0 O0"},
                             {ws::TGT_AmbientAnalysis, "W2 F2 C1 >c1 >r1 >p0 S0 V0 O0"},
                             {ws::TGT_AmbientMeasurement, "W2 F2 C1 >c1 >r1 >p0 S0 V0 O0"},
                             {ws::TGT_CalibrationSettings, "W2 F2 C1 >c1 >r0 >p0 S0 V0 O0"},
                             {ws::TGT_IdentifyControls, "W2 D2 M2 I1 C0 S0 V0 O0"},
                             {ws::TGT_MakeModel, "W2 D2 M1 I0 C0 S0 V0 O0"},
                             {ws::TGT_MonitorType, "W2 D1 M0 I0 C0 S0 V0 O0"},
                             {ws::INF_Introduction, "W1 F0 C0 S0 V0 O0"},
                             {ws::INF_SoftProofWorkflow, ""}}));
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
}

// Program mode 0 on the real pages: its flat list with the make-and-model stage on the way forward; Back to the
// display's own pages runs the display-information track and shows its list.
TEST_F(MainRoad, ProgramModeZeroShowsItsFlatStageListForwardAndBack) {
    SetMode(0);
    OpenMainWindow();
    TrailTheStageBar();
    PassIntroduction();
    ASSERT_EQ(Current(), ws::TGT_MonitorType);
    Click(qobject_cast<TGT_MonitorType*>(Sheet()->CurrentPage())->m_monitorTypeRect[0]);
    Next();
    ASSERT_EQ(Current(), ws::TGT_MakeModel);
    auto* makeModel = qobject_cast<TGT_MakeModel*>(Sheet()->CurrentPage());
    makeModel->ManufPopup->setCurrentIndex(makeModel->ManufPopup->findText(QStringLiteral("Eizo")));
    makeModel->ModelField->setText(QStringLiteral("CG279X"));
    Next();
    ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
    Next();
    ASSERT_EQ(Current(), ws::CAL_ProfileName) << mErrors.join(QLatin1Char('\n')).toStdString();
    TypeAndReturn(qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage())->ProfileSaveControl1->m_ProfileName,
                  QStringLiteral("Small Road"));
    Next();
    ASSERT_EQ(Current(), ws::CAL_BeforeAfter);
    EXPECT_EQ(mTrail, (Trail{{ws::INF_Introduction, "W1 D0 M0 C0 X0"},
                             {ws::TGT_MonitorType, "W2 D1 M0 C0 X0"},
                             {ws::TGT_MakeModel, "W2 D2 M1 C0 X0"},
                             {ws::CAL_PlaceSensor, "W2 D2 M2 C2 >p1 >R0 X0"},
                             {ws::CAL_ProfileName, "W2 D2 M2 C2 X1"},
                             {ws::CAL_BeforeAfter, "W2 D2 M2 C2 >p1 >R1 X0"}}));
    mTrail.clear();
    for (int guard = 0; guard < 12 && Current() != ws::INF_Introduction; ++guard)
        Click(mWindow->BackButton());
    EXPECT_EQ(mTrail, (Trail{{ws::CAL_ProfileName, "W2 D2 M2 C2 X1"},
                             {ws::CAL_PlaceSensor, "W2 D2 M2 C2 >p1 >R0 X0"},
                             {ws::TGT_MakeModel, "W2 D2 M1 I0 C0 S0 V0 O0"},
                             {ws::TGT_MonitorType, "W2 D1 M0 I0 C0 S0 V0 O0"},
                             {ws::INF_Introduction, "W1 D0 M0 C0 X0"}}));
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
}

// A display calibrated before comes back to the repeat-calibration page through the shortcuts menu: it shows the
// date and the profile of that calibration; Advanced Settings leads to the advanced page and Basic Settings back;
// the check, the calibration with the stored target and the full one each run their track and leave the record,
// the history and the loaded LUT as they say.
TEST_F(MainRoad, ACalibratedDisplayIsCheckedAndCalibratedAgainFromTheRepeatPage) {
    FirstRoad();
    if (HasFatalFailure())
        return;
    const QString firstCalibration = Record(QStringLiteral("LastCalibrated"));
    ASSERT_EQ(HistoryRecords(), 1);
    TrailTheStageBar();
    const auto repeatPage = [&]() -> TGT_RecalibrationSettings* {
        // Picked from the open menu: the rows on the way are not visited.
        QComboBox* shortcuts = mWindow->ShortcutsCombo();
        shortcuts->setCurrentIndex(shortcuts->findText(Tolva3_10_Strings::IDS_STAT_C()));
        QCoreApplication::processEvents();
        return qobject_cast<TGT_RecalibrationSettings*>(Sheet()->CurrentPage());
    };
    TGT_RecalibrationSettings* page = repeatPage();
    ASSERT_NE(page, nullptr);
    const QString today = QLocale::system().toString(
        QDateTime::fromString(firstCalibration, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date(), QLocale::ShortFormat);
    EXPECT_EQ(page->LastCalibrationDateLabel->text(), QStringLiteral("Last Calibration Date: ") + today);
    EXPECT_EQ(page->ProfileNameLabel->text(), QStringLiteral("Profile Name: First Road.icc"));
    EXPECT_TRUE(page->m_CalButton[0]->isChecked());
    EXPECT_TRUE(page->m_CalButton[1]->isEnabled());

    // Advanced Settings and Basic Settings back, with the action kept and nothing stored.
    const QString savedMode = Record(QStringLiteral("CalibrationMode"));
    Click(page->m_CalButton[2]);
    Click(page->ActionButton);
    ASSERT_EQ(Current(), ws::TGT_AdvancedCalibrationSettings5);
    auto* advanced = qobject_cast<TGT_AdvancedCalibrationSettings5*>(Sheet()->CurrentPage());
    EXPECT_EQ(advanced->ActionButton->mapTo(mWindow.get(), QPoint(0, 0)),
              QPoint(advanced->mapTo(mWindow.get(), QPoint(170, 0)).x(),
                     mWindow->NextButton()->mapTo(mWindow.get(), QPoint(0, 0)).y()));
    Click(advanced->ActionButton);
    ASSERT_EQ(Current(), ws::TGT_RecalibrationSettings);
    EXPECT_TRUE(page->m_CalButton[2]->isChecked());
    EXPECT_EQ(Record(QStringLiteral("CalibrationMode")), savedMode);

    // Verilo: the check measures the calibration and changes neither the LUT nor the profile.
    const std::vector<float> calibrated = LUT();
    Click(page->m_CalRect[1]);
    Next();
    EXPECT_EQ(Record(QStringLiteral("CalibrationMode")), QStringLiteral("Verilo"));
    ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
    EXPECT_EQ(WizardSheet::mTrack, eTrack::CalibrationCheck);
    Next();
    ASSERT_EQ(Current(), ws::TGT_VeriloSummary) << mErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LUT(), calibrated);
    // Recalibrate from the check's result: back on the repeat page with Wendl chosen.
    Click(qobject_cast<TGT_VeriloSummary*>(Sheet()->CurrentPage())->RecalibrateButton);
    ASSERT_EQ(Current(), ws::TGT_RecalibrationSettings);
    EXPECT_TRUE(page->m_CalButton[0]->isChecked());
    // The stage bar: the normal list on the repeat page, reached through the shortcuts, and on the advanced page;
    // the quick check's own list on its pages; the normal list again once the check's result asks to calibrate.
    EXPECT_EQ(mTrail, (Trail{{ws::CAL_ProfileName, "W2 F2 C2 S1 V0 O0"},
                             {ws::TGT_RecalibrationSettings, "W2 F2 C1 >c1 >r0 >p0 S0 V0 O0"},
                             {ws::TGT_AdvancedCalibrationSettings5, "W2 F2 C1 >c1 >r0 >p0 S0 V0 O0"},
                             {ws::TGT_RecalibrationSettings, "W2 F2 C1 >c1 >r0 >p0 S0 V0 O0"},
                             {ws::CAL_PlaceSensor, "W2 F2 C1 >p1 S0 V0 O0"},
                             {ws::TGT_VeriloSummary, "W2 F2 C1 >c2 >p2 V0 O0"},
                             {ws::TGT_RecalibrationSettings, "W2 F2 C1 >c1 >r0 >p0 S0 V0 O0"}}));

    // Wendl: a calibration with the stored target, the shorter run.
    Next();
    EXPECT_EQ(Record(QStringLiteral("CalibrationMode")), QStringLiteral("Wendl"));
    EXPECT_FALSE(Globals::gVediRezibration);
    MeasureAndNameProfile(QStringLiteral("Second Road"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Record(QStringLiteral("LastVediREZ")), firstCalibration) << "no full calibration this time";
    const qsizetype afterWendl = HistoryRecords();
    EXPECT_GT(afterWendl, 1);

    // VediREZ: a full calibration, recorded as one.
    page = repeatPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ProfileNameLabel->text(), QStringLiteral("Profile Name: Second Road.icc"));
    Click(page->m_CalRect[2]);
    Next();
    EXPECT_EQ(Record(QStringLiteral("CalibrationMode")), QStringLiteral("VediREZ"));
    EXPECT_TRUE(Globals::gVediRezibration);
    MeasureAndNameProfile(QStringLiteral("Third Road"));
    if (HasFatalFailure())
        return;
    const QString last = Record(QStringLiteral("LastCalibrated"));
    EXPECT_EQ(Record(QStringLiteral("LastVediREZ")), last);
    EXPECT_EQ(HistoryRecords(), afterWendl + 1);
    const QString path = QDir::homePath() + QStringLiteral("/.local/share/icc/Third Road.icc");
    EXPECT_EQ(colormgmt::AssignedProfilePath(Globals::gGamma->GetMonitorHandle()), path);
    const std::vector<float> loaded = LUT();
    ASSERT_EQ(LoadLUTFromProfile(Globals::gGamma), 0);
    EXPECT_EQ(LUT(), loaded);
    EXPECT_TRUE(RecordFile().contains("<CalibrationMode>VediREZ</CalibrationMode>")) << RecordFile().toStdString();
}

// The record's moment says when the display was calibrated: leaving the repeat page (which stores the chosen
// action) and stopping on the sensor placement keeps it; the calibration saved moves it. A target changed through the
// menus is kept in the record by what it aims at.
TEST_F(MainRoad, OnlyACalibrationMovesTheRecordsMoment) {
    FirstRoad();
    if (HasFatalFailure())
        return;
    Next();
    // The calibration's moment, put back to an earlier day so that a rewrite cannot hide in the same second.
    const QString path = DisplayInfo::GetRecordFolder().filePath(DisplayInfo::RecordFileOf(Globals::gGamma->mDI_Index));
    const auto moment = [&] {
        const QByteArray text = RecordFile();
        const qsizetype at = text.indexOf("DateTime=\"");
        return at < 0 ? QByteArray() : text.mid(at + 10, 19);
    };
    const QByteArray calibrated = moment();
    ASSERT_EQ(calibrated.size(), 19) << RecordFile().toStdString();
    const QByteArray earlier = "2026-01-02T03:04:05";
    {
        QByteArray text = RecordFile();
        text.replace("DateTime=\"" + calibrated, "DateTime=\"" + earlier);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QComboBox* shortcuts = mWindow->ShortcutsCombo();
    shortcuts->setCurrentIndex(shortcuts->findText(Tolva3_10_Strings::IDS_STAT_C()));
    QCoreApplication::processEvents();
    auto* page = qobject_cast<TGT_RecalibrationSettings*>(Sheet()->CurrentPage());
    ASSERT_NE(page, nullptr);
    ChooseRow(page->m_ListLuminance, QStringLiteral("160"));
    Click(page->m_CalRect[2]);
    Next();
    EXPECT_EQ(Record(QStringLiteral("CalibrationMode")), QStringLiteral("VediREZ"));
    mClock->Advance(60000);
    OnToThePlacement();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(moment(), earlier);
    EXPECT_EQ(Record(QStringLiteral("CertificationTarget")), QStringLiteral("2.2-6500 120 - default"))
        << "the record keeps the target of the calibration until the next one completes";

    MeasureAndNameProfile(QStringLiteral("Second Road"));
    if (HasFatalFailure())
        return;
    Next();
    EXPECT_NE(moment(), earlier);
    EXPECT_EQ(Record(QStringLiteral("CertificationTarget")), QStringLiteral("2.2-6500 160"));
}

// The user's target outlives a quit without a run: the second start shows the defaults the first one showed, the
// third the brightness and gray balance chosen on the second day; the record's target changes with the choice
// alone.
TEST_F(MainRoad, EachStartShowsTheTargetTheLastOneLeft) {
    SetMode(2);
    OpenMainWindow();
    ToCalibrationSettings();
    if (HasFatalFailure())
        return;
    LetDeferredBoxesCome();
    const QString firstDay = ShownTarget();
    EXPECT_EQ(firstDay, QStringLiteral("Gamma 2.2 - Recommended\n6500K - Recommended\n120 - Recommended\nOn - "
                                       "Recommended\nFaster - Recommended"));
    OnToThePlacement();
    if (HasFatalFailure())
        return;
    const QString recordTarget = Record(QStringLiteral("CertificationTarget"));
    EXPECT_EQ(recordTarget, QStringLiteral("2.2-6500 120 - default"));

    QuitAndStartAgain();
    EXPECT_EQ(Record(QStringLiteral("CertificationTarget")), recordTarget);
    BackToCalibrationSettings();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ShownTarget(), firstDay);
    EXPECT_EQ(Globals::gGamma->mAmbientLight, 1) << "the room-light stage stays on the road";
    auto* settings = qobject_cast<TGT_CalibrationSettings*>(Sheet()->CurrentPage());
    ChooseRow(settings->m_ListLuminance, QStringLiteral("160"));
    Click(settings->ActionButton);
    auto* advanced = qobject_cast<TGT_AdvancedCalibrationSettings5*>(Sheet()->CurrentPage());
    ASSERT_NE(advanced, nullptr);
    ChooseRow(advanced->m_List2, QStringLiteral("Better"));
    Click(advanced->ActionButton);
    const QString secondDay = ShownTarget();
    EXPECT_NE(secondDay, firstDay);
    OnToThePlacement();
    if (HasFatalFailure())
        return;

    QuitAndStartAgain();
    BackToCalibrationSettings();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ShownTarget(), secondDay);
    EXPECT_EQ(Record(QStringLiteral("CertificationTarget")), QStringLiteral("2.2-6500 160"))
        << "the record of a display never calibrated follows its target, by what the target aims at";
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetWhiteLuminance(), 160.0);
    EXPECT_EQ(Globals::gGamma->mGrayBalanced, 2);
}

// Quit (Ctrl+Q) and a close of the main window by the window system while the profile of a finished calibration is
// not saved: the question comes, and only Save with a name that can be saved, and Discard, end the program; every
// other answer leaves the page as it was. With nothing unsaved both end at once, and a new start finds the profile
// that Save wrote, not the run that Discard dropped.
TEST_F(MainRoad, QuittingBeforeTheProfileIsSavedAsksFirst) {
    qunsetenv("XDG_DATA_HOME");
    SetMode(2);
    OpenMainWindow();
    AppMenuBar::Install(*mWindow);
    mWindow->FixSize();
    mWindow->RegisterQuitCommand();
    mWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mWindow.get()));

    enum class Road { QuitKeys, WindowClose };
    enum class Answer { Save, Discard, GoBack, Escape, Return, BoxClosed };
    Answer answer = Answer::GoBack;
    int asked = 0;
    QStringList seen;
    OKCancelDialog::SetShowHook([&](OKCancelDialog& box) {
        if (box.m_Third->isHidden()) {
            mBoxes << box.m_Message->text();
            box.m_OK->click();
            return;
        }
        ++asked;
        seen = QStringList{box.m_Message->text(), box.m_OK->text(), box.m_Cancel->text(), box.m_Third->text()};
        box.show();
        switch (answer) {
        case Answer::Save:
            box.m_OK->click();
            break;
        case Answer::Discard:
            box.m_Third->click();
            break;
        case Answer::GoBack:
            box.m_Cancel->click();
            break;
        case Answer::Escape:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        case Answer::Return:
            QTest::keyClick(&box, Qt::Key_Return);
            break;
        case Answer::BoxClosed:
            box.windowHandle()->close();
            break;
        }
    });
    const auto ask = [&](Road road) {
        asked = 0;
        if (road == Road::QuitKeys) {
            // The keys go to the active window (where the keyboard goes back to on a screen is the on-screen tests'
            // matter).
            mWindow->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(mWindow.get()));
            QTest::keyClick(mWindow.get(), Qt::Key_Q, Qt::ControlModifier);
        } else
            mWindow->windowHandle()->close();
        QCoreApplication::processEvents();
    };
    // The test goes on where the program would have ended.
    const auto takeBackQuit = [] {
        App::fQuitting = false;
        testsupport::TakeBackQuitRequest();
    };

    // Nothing run yet: Quit ends at once.
    ask(Road::QuitKeys);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(App::fQuitting);
    takeBackQuit();

    ToCalibrationSettings();
    if (HasFatalFailure())
        return;
    Next();
    MeasureToProfilePage();
    if (HasFatalFailure())
        return;
    auto* naming = qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage());
    CopyPasteTextField* field = naming->ProfileSaveControl1->m_ProfileName;
    const uint32_t handle = Globals::gGamma->GetMonitorHandle();
    const QString folder = QDir::homePath() + QStringLiteral("/.local/share/icc");
    const auto profiles = [&] { return QDir(folder).entryList({QStringLiteral("*.icc")}, QDir::Files); };
    const QStringList profilesBefore = profiles();
    const QString assignedBefore = colormgmt::AssignedProfilePath(handle);
    const QStringList question{BrindleStrings::kQuitUnsavedProfile(), BrindleStrings::kQuitUnsavedProfileSave(),
                               BrindleStrings::kQuitUnsavedProfileGoBack(),
                               BrindleStrings::kQuitUnsavedProfileDiscard()};

    const struct {
        const char* what;
        Road road;
        Answer answer;
        const char* typed;
        bool saveTried;
        qsizetype boxes; // the refusal said in words
    } staying[] = {
        {"Quit, Go Back", Road::QuitKeys, Answer::GoBack, "Desk Quit", false, 0},
        {"window closed, Escape", Road::WindowClose, Answer::Escape, "Desk Quit", false, 0},
        {"window closed, the question closed by the window system", Road::WindowClose, Answer::BoxClosed, "Desk Quit",
         false, 0},
        {"Quit, Save with no name", Road::QuitKeys, Answer::Save, "", true, 0},
        {"window closed, Return (Save) with a name of dots alone", Road::WindowClose, Answer::Return, "...", true, 1},
    };
    for (const auto& c : staying) {
        SCOPED_TRACE(c.what);
        field->setText(QString::fromUtf8(c.typed));
        naming->mRecalMenu->setFocus();
        mBoxes.clear();
        answer = c.answer;
        ask(c.road);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(seen, question);
        EXPECT_FALSE(App::fQuitting);
        EXPECT_TRUE(mWindow->isVisible());
        EXPECT_EQ(App::mMainAppWindow, mWindow.get());
        ASSERT_EQ(Current(), ws::CAL_ProfileName);
        EXPECT_FALSE(CAL_ProfileName::IsProfileSaved(handle));
        EXPECT_FALSE(mWindow->NextButton()->isEnabled());
        EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(mWindow->focusWidget(), c.saveTried ? static_cast<QWidget*>(field) : naming->mRecalMenu);
        EXPECT_EQ(mBoxes.size(), c.boxes) << mBoxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(profiles(), profilesBefore);
        EXPECT_EQ(colormgmt::AssignedProfilePath(handle), assignedBefore);
    }

    // Save with a name: the profile is saved as the page's Save saves it, and the program ends.
    field->setText(QStringLiteral("Desk Quit"));
    answer = Answer::Save;
    ask(Road::QuitKeys);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(App::fQuitting);
    const QString path = folder + QStringLiteral("/Desk Quit.icc");
    EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_EQ(colormgmt::AssignedProfilePath(handle), path);
    EXPECT_TRUE(CAL_ProfileName::IsProfileSaved(handle));
    EXPECT_TRUE(naming->CongratulationsRectangle->isVisibleTo(naming));
    EXPECT_NE(Record(QStringLiteral("LastCalibrated")), QStringLiteral("<none>"));
    takeBackQuit();
    const std::vector<float> saved = LUT();

    // Saved: Quit ends at once.
    ask(Road::QuitKeys);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(App::fQuitting);
    takeBackQuit();

    // A second run on the same page, its profile dropped at the window's close: the program ends with the saved
    // profile in use and no other written.
    Click(mWindow->BackButton());
    ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
    Next();
    ASSERT_EQ(Current(), ws::CAL_ProfileName) << mErrors.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(CAL_ProfileName::IsProfileSaved(handle));
    field->setText(QStringLiteral("Desk Dropped"));
    answer = Answer::Discard;
    ask(Road::WindowClose);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(App::fQuitting);
    EXPECT_FALSE(mWindow->isVisible());
    EXPECT_EQ(App::mMainAppWindow, nullptr);
    QStringList expected = profilesBefore;
    expected << QStringLiteral("Desk Quit.icc");
    expected.sort();
    EXPECT_EQ(profiles(), expected);
    EXPECT_EQ(colormgmt::AssignedProfilePath(handle), path);
    EXPECT_EQ(LUT(), saved) << "the quit loads the saved profile's table";
    takeBackQuit();
    MenuHandlers::Set(QStringLiteral("FileQuit"), {});
    OKCancelDialog::SetShowHook({});

    // A new start: the saved profile is the display's, its table in use.
    mWindow.reset();
    App::mMainAppWindow = nullptr;
    ReleaseProgramGlobals();
    StartGlobals();
    EXPECT_EQ(colormgmt::AssignedProfilePath(Globals::gGamma->GetMonitorHandle()), path);
    EXPECT_EQ(LUT(), saved);
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// A one-click calibration as the sibling utility hands it over: the hand-off file names the display and says in its
// third line whether the user is asked for the profile's name. The program opens on the sensor placement of that
// display; asked, it shows the name page and saves under the typed name; not asked, it saves under the record's
// profile name at once and says on the placement where the profile went, Next captioned Quit. Either way the run
// ends the program, and a second run under the same name tells where the first one's profile was kept.
TEST_F(MainRoad, AOneClickCalibrationAsksForTheProfileNameOnlyWhenTheHandOffFileSaysSo) {
    qunsetenv("XDG_DATA_HOME");
    SetMode(2);
    struct Case {
        const char* promptLine;
        bool namePageShown;
        QString savedName;
        bool keptEarlier;
    };
    const Case cases[] = {
        {"True", true, QStringLiteral("Client Proof"), false},
        {"False", false, QStringLiteral("Studio Left Record"), false},
        {"True", true, QStringLiteral("Client Proof"), true},
        {"False", false, QStringLiteral("Studio Left Record"), true},
    };
    const QString folder = QDir::homePath() + QStringLiteral("/.local/share/icc");
    int64_t lastRun = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.promptLine) + (c.keptEarlier ? ", again" : ""));
        // A calibration is told from an earlier one by the second its readings were taken in.
        while (QDateTime::currentSecsSinceEpoch() <= lastRun)
            QThread::msleep(20);
        DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("DisplayNameUser"), QStringLiteral("Studio Left"));
        DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("ProfileName"),
                              QStringLiteral("Studio Left Record.icc"));
        QFile handOff(Startup::OneClickFilePath());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(handOff).absolutePath()));
        ASSERT_TRUE(handOff.open(QIODevice::WriteOnly));
        handOff.write(QByteArray("1\nStudio Left\n") + c.promptLine + "\n");
        handOff.close();
        Startup::ReadOneClickRequest();
        Startup::SelectOneClickDisplay();
        ASSERT_TRUE(App::IsOneClickCalibration());
        EXPECT_FALSE(handOff.exists()) << "the hand-off file is read once";

        OpenMainWindow();
        ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
        Next();
        lastRun = QDateTime::currentSecsSinceEpoch();
        const QString path = folder + QLatin1Char('/') + c.savedName + ".icc";
        const QString saidSaved = QStringLiteral("Your profile (") + c.savedName + ".icc) has been saved to " + folder;
        const QStringList kept = QDir(folder).entryList({c.savedName + QStringLiteral(" *.icc")}, QDir::Files);
        const QString saidKept = kept.isEmpty()
                                     ? QString()
                                     : QStringLiteral("The earlier profile of the same name was kept as \"") +
                                           kept.first() + QStringLiteral("\".");
        if (c.namePageShown) {
            ASSERT_EQ(Current(), ws::CAL_ProfileName) << mErrors.join(QLatin1Char('\n')).toStdString();
            EXPECT_FALSE(App::fQuitting);
            auto* naming = qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage());
            EXPECT_EQ(naming->ProfileSaveControl1->m_ProfileName->text(), QStringLiteral("Studio Left Record"));
            TypeAndReturn(naming->ProfileSaveControl1->m_ProfileName, c.savedName);
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            const QStringList keptNow = QDir(folder).entryList({c.savedName + QStringLiteral(" *.icc")}, QDir::Files);
            ASSERT_EQ(keptNow.size(), c.keptEarlier ? 1 : 0);
            const QString said = naming->ProfileCreatedControl1->m_Path->text();
            EXPECT_TRUE(said.contains(saidSaved)) << said.toStdString();
            EXPECT_EQ(said.endsWith(QStringLiteral("The earlier profile of the same name was kept as \"") +
                                    keptNow.value(0) + QStringLiteral("\".")),
                      c.keptEarlier)
                << said.toStdString();
            Next();
        } else {
            ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
            ASSERT_EQ(kept.size(), c.keptEarlier ? 1 : 0);
            auto* placement = qobject_cast<CAL_PlaceSensor*>(Sheet()->CurrentPage());
            EXPECT_EQ(placement->BeforeYouBegin->text(),
                      saidKept.isEmpty() ? saidSaved : saidSaved + QLatin1Char('\n') + saidKept);
            EXPECT_FALSE(placement->PlaceVireoCanvas->isVisible());
            EXPECT_EQ(mWindow->NextButton()->text().remove(QLatin1Char('&')), DialogStrings::IDS_Quit());
            EXPECT_FALSE(App::fQuitting) << "the user reads where the profile went first";
            Next();
        }
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_EQ(colormgmt::AssignedProfilePath(Globals::gGamma->GetMonitorHandle()), path);
        EXPECT_TRUE(App::fQuitting) << "the one-click run ends the program";
        EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();

        mWindow.reset();
        App::mMainAppWindow = nullptr;
        App::fQuitting = false;
        testsupport::TakeBackQuitRequest();
        App::fOneClickCalibrationDisplayName.clear();
        App::fOneClickCalibrationPromptForName = false;
    }
}
