// The sensor-placement page and its measuring runs, the profile-name page, the profile-created page and the
// profile overview's form.
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/pages/BevelMenuButton.h"
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/display/CAL_PlaceSensor.h"
#include "calibrator/pages/overview/CAL_ProfileOverview.h"
#include "calibrator/pages/run/CAL_ProfileCreated.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/ProfileSaveControl.h"
#include "calibrator/pages/tests/DisplayPagesFixture.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/ProfileCreatedControl.h"
#include "common/dialogs/AlertDialog.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <vector>

namespace {

namespace ws = Enums::eWS;

class RunPages : public DisplayPagesFixture {
protected:
    // Earlier tests in this process may have left "not saved" marks of their own displays.
    void SetUp() override {
        DisplayPagesFixture::SetUp();
        CAL_ProfileName::isProfileSaved.clear();
    }
    void TearDown() override {
        mHost.reset();
        mWindow.reset();
        App::mMainAppWindow = nullptr;
        WizardSheet::ResetPageMakers();
        CAL_ProfileName::isProfileSaved.clear();
        DisplayPagesFixture::TearDown();
    }

    // The wizard with every page on a plain host, on the track, at the sensor placement (entered).
    WizardSheet* OpenAtPlacement(int64_t track) {
        Pages::RegisterAll();
        mHost = std::make_unique<QWidget>();
        auto* sheet = new WizardSheet(PageContext{&DisplaySession::Program()}, mHost.get());
        QObject::connect(sheet, &WizardSheet::ProgramEnds, mHost.get(), [this] { ++mEnds; });
        sheet->Event_Open();
        WizardSheet::mTrack = track;
        sheet->PushReturn(ws::TGT_CalibrationSettings);
        EXPECT_TRUE(sheet->SetCurrentId(ws::CAL_PlaceSensor));
        sheet->CurrentPage()->OnSetActive();
        return sheet;
    }
    static CAL_PlaceSensor* Placement(WizardSheet* sheet) {
        return qobject_cast<CAL_PlaceSensor*>(sheet->Page(ws::CAL_PlaceSensor));
    }
    // The instrument of a world file: noiseless, instant, failing at the reading given.
    static void InstrumentFailsAt(int reading) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("world.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"({"instrument": {"relativeNoise": 0, "absoluteNoise": 0, "readMs": 0,
                                      "faults": [{"reading": %1, "kind": "fail", "code": 4321}]}})")
                       .arg(reading)
                       .toUtf8());
        file.close();
        simulation::World world = simulation::World::FromFile(path);
        world.panels.resize(1);
        simulation::World::SetCurrent(world);
    }
    static std::vector<float> LUT() { return PagesWorld::CurrentLUT(); }
    static bool HistoryWritten() {
        return QFile::exists(
            DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get())));
    }

    std::unique_ptr<QWidget> mHost;
    std::unique_ptr<AppDialog> mWindow;
    int mEnds = 0;
};

// Every track's job that does not complete keeps the sensor placement, shown afresh: the forward step goes no
// further, the display keeps the LUT it had, no history record, no date and no "not saved" mark are written, and
// the program goes on. On the matching track the display's brightness flag comes back.
TEST_F(RunPages, AFailedRunOnEveryTrackStaysOnThePlacementWithTheOldLUTAndNoRecord) {
    struct Case {
        const char* name;
        int64_t track;
        double gamma;
        bool rgbSliders;
        int failingReading;
    };
    const Case cases[] = {
        {"quick check", eTrack::CalibrationCheck, 2.2, false, 2},
        {"profiling only", eTrack::ProfileOnly, 2.2, false, 2},
        {"calibration, gamma 2.2", eTrack::Normal, 2.2, false, 6},
        {"calibration and profile, display's own tone", eTrack::Normal, 0.0, false, 6},
        {"pre-adjustment of the RGB gains", eTrack::Normal, 2.2, true, 2},
        {"matching", eTrack::Matching, 2.2, false, 6},
    };
    PlayMeasuringWindows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayInfo::ClearTable();
        Globals::gGamma->mDI_Index = -1;
        InstrumentFailsAt(c.failingReading);
        Globals::gGamma->SetTargetGammaExt(c.gamma);
        Globals::gGamma->SetTargetWhitePoint(int64_t{6500});
        Globals::gGamma->mHasRGBSliders = c.rgbSliders ? 1 : 0;
        Globals::gGamma->mHasBrightness = 1;
        WizardSheet* sheet = OpenAtPlacement(c.track);
        const std::vector<float> before = LUT();
        mErrors.clear();

        EXPECT_TRUE(sheet->Next());
        EXPECT_EQ(sheet->CurrentId(), ws::CAL_PlaceSensor);
        EXPECT_EQ(Placement(sheet)->mCalStat, 4321);
        EXPECT_FALSE(mErrors.isEmpty()) << "the job reports its own error";
        EXPECT_EQ(LUT(), before);
        EXPECT_FALSE(HistoryWritten());
        for (const char* key : {"LastVerilo", "LastCalibrated", "FirstCal"})
            EXPECT_EQ(Record(QLatin1String(key)), QStringLiteral("<none>")) << key;
        EXPECT_TRUE(CAL_ProfileName::isProfileSaved.isEmpty());
        EXPECT_EQ(Globals::gGamma->mHasBrightness, 1);
        EXPECT_EQ(mEnds, 0);
        EXPECT_TRUE(Placement(sheet)->Message1->isVisibleTo(Placement(sheet)));
        EXPECT_TRUE(Placement(sheet)->BlinkingRuns());
        mHost.reset();
    }
}

// A completed quick check records the check; a completed calibration marks the display's new profile as not saved
// and leads to the profile name.
TEST_F(RunPages, ACompletedRunRecordsItsDatesAndGoesOn) {
    PlayMeasuringWindows();
    Globals::gGamma->SetTargetGammaExt(2.2);
    Globals::gGamma->SetTargetWhitePoint(int64_t{6500});
    CAL_ProfileName::isProfileSaved[Globals::gGamma->GetMonitorHandle()] = true;
    WizardSheet* sheet = OpenAtPlacement(eTrack::Normal);
    ASSERT_TRUE(sheet->Next());
    ASSERT_EQ(sheet->CurrentId(), ws::CAL_ProfileName) << mErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(CAL_ProfileName::IsProfileSaved(Globals::gGamma->GetMonitorHandle()));
    EXPECT_EQ(Record(QStringLiteral("FirstCal")), QStringLiteral("0"));
    EXPECT_TRUE(Globals::gVediRezibration) << "no full calibration on record";
    EXPECT_TRUE(HistoryWritten());
    mHost.reset();

    WizardSheet* check = OpenAtPlacement(eTrack::CalibrationCheck);
    ASSERT_TRUE(check->Next());
    EXPECT_EQ(check->CurrentId(), ws::TGT_VeriloSummary);
    EXPECT_EQ(Record(QStringLiteral("LastVerilo")).size(), 19);
    EXPECT_TRUE(RecordFile().contains(Record(QStringLiteral("LastVerilo")).toUtf8()));
}

// A jump from the shortcuts menu leaves the page at once: no job, nothing recorded, the guide stopped.
TEST_F(RunPages, AShortcutJumpLeavesThePlacementWithoutARun) {
    PlayMeasuringWindows();
    Pages::RegisterAll();
    mWindow = std::make_unique<AppDialog>(PageContext{&DisplaySession::Program()});
    App::mMainAppWindow = mWindow.get();
    WizardSheet* sheet = mWindow->PagePanel1();
    ASSERT_TRUE(sheet->CurrentPage()->WP_Go(ws::CAL_PlaceSensor));
    CAL_PlaceSensor* page = Placement(sheet);
    ASSERT_TRUE(page->BlinkingRuns());
    const std::vector<float> before = LUT();
    const QString firstCal = Record(QStringLiteral("FirstCal"));
    mWindow->shortcutChanged = true;
    EXPECT_TRUE(page->WP_Go(ws::TGT_CalibrationSettings));
    mWindow->shortcutChanged = false;
    EXPECT_EQ(sheet->CurrentId(), ws::TGT_CalibrationSettings);
    EXPECT_EQ(page->mCalStat, 0);
    EXPECT_FALSE(page->BlinkingRuns());
    EXPECT_FALSE(page->Message1->isVisibleTo(page));
    EXPECT_EQ(LUT(), before);
    EXPECT_FALSE(HistoryWritten());
    EXPECT_EQ(Record(QStringLiteral("FirstCal")), firstCal);
}

// The hints queued on arrival, by track, luminance mode, room-light mode and display type.
TEST_F(RunPages, PlacementQueuesTheHintsOfTrackAndTarget) {
    struct Case {
        const char* name;
        int64_t track;
        int64_t luminanceMode;
        int64_t ambient;
        int64_t monitorType;
        QStringList hints;
    };
    const QString matching = QStringLiteral("Now we will calibrate all displays to the Consona target.");
    const QString wait = QStringLiteral("Please stay at your computer");
    const Case cases[] = {
        {"normal, no luminance target", eTrack::Normal, 0, 0, 0, {}},
        {"normal, luminance target", eTrack::Normal, 1, 0, 0, {wait}},
        {"automatic room light", eTrack::Normal, 0, 2, 0, {wait}},
        {"quick check with a luminance target", eTrack::CalibrationCheck, 1, 0, 0, {}},
        {"matching with a luminance target", eTrack::Matching, 1, 0, 0, {matching, wait}},
        {"projector", eTrack::Matching, 1, 2, 2, {}},
    };
    framework::SetClock(mClock);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Globals::gGamma->mLuminanceMode = c.luminanceMode;
        Globals::gGamma->mAmbientLight = c.ambient;
        Globals::gGamma->SetMonitorType(lutrix::MonitorTypeOf(c.monitorType));
        WizardSheet::mTrack = c.track;
        mBoxes.clear();
        CAL_PlaceSensor page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        // Each hint is shown 250 ms after it was queued; a later one replaces one still waiting, so each is given
        // its time.
        mClock->Advance(300);
        QCoreApplication::processEvents();
        QStringList shown;
        for (const QString& box : mBoxes)
            shown << (box.startsWith(wait) ? wait : box);
        if (c.hints.size() == 2) {
            EXPECT_EQ(shown.value(shown.size() - 1), c.hints[1]);
        } else {
            EXPECT_EQ(shown, c.hints);
        }
        const bool projector = c.monitorType == 2;
        EXPECT_EQ(page.BlinkingRuns(), !projector);
        EXPECT_EQ(page.PlaceProjectorCanvas->isVisibleTo(&page), projector);
        EXPECT_EQ(page.PlaceVireoCanvas->isVisibleTo(&page), !projector);
        if (projector) {
            EXPECT_EQ(PageControls::OnPage(page.PlaceProjectorCanvas, &page), QRect(240, 182, 500, 427));
        }
        EXPECT_FALSE(page.m_DisplayTech->isVisibleTo(&page));
    }
    // A hint whose don't-show-again box was ticked is not shown.
    Globals::gNewPrefs->SetValue(QStringLiteral("dontShowAgain_WaitToAdjustBrightness"), true);
    Globals::gGamma->SetMonitorType(lutrix::MonitorType::LCD);
    WizardSheet::mTrack = eTrack::Normal;
    mBoxes.clear();
    CAL_PlaceSensor page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    mClock->Advance(300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(mBoxes.isEmpty());
}

// The guide: arrows at the first tick, plain at the second, arrows, plain, and at the fifth tick it stops on the
// outline with arrows; Next stops it at once; every arrival starts it afresh from the plain outline.
TEST_F(RunPages, BlinkingGuideAlternatesFourTimesThenStopsOnTheArrows) {
    CAL_PlaceSensor page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    EXPECT_EQ(page.PlaceVireoCanvas->PictureName(), QStringLiteral("TamsinOutline"));
    QStringList seen;
    for (int tick = 0; tick < 5; ++tick) {
        page.OnTimer();
        seen << page.PlaceVireoCanvas->PictureName();
    }
    EXPECT_EQ(seen, QStringList({"TamsinOutlineWithArrows", "TamsinOutline", "TamsinOutlineWithArrows", "TamsinOutline",
                                 "TamsinOutlineWithArrows"}));
    EXPECT_FALSE(page.BlinkingRuns());
    page.OnSetActive();
    EXPECT_TRUE(page.BlinkingRuns());
    EXPECT_EQ(page.PlaceVireoCanvas->PictureName(), QStringLiteral("TamsinOutline"));
    bool handled = false;
    page.OnButtonClick(handled, Enums::ButtonClickType::Next);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(page.BlinkingRuns());
    EXPECT_EQ(page.PlaceVireoCanvas->PictureName(), QStringLiteral("TamsinOutlineWithArrows"));
}

TEST_F(RunPages, FullCalibrationIsDueWithoutOneOrAfterTheCertifiedDays) {
    const QDateTime now(QDate(2026, 6, 30), QTime(12, 0, 0));
    struct Case {
        const char* last;
        const char* days;
        bool due;
    };
    const Case cases[] = {
        {"", "180", true},
        {"not a date", "180", true},
        {"2026-01-01 12:00:00", "180", false}, // exactly 180 days
        {"2026-01-01 11:59:59", "180", true},  // one second more
        {"2026-01-01 11:59:59", "0", true},    // 0 reads as 180
        {"2026-01-01 12:00:00", "", false},
        {"2026-01-01 12:00:00", "x", false},
        {"2026-06-20 12:00:00", "7", true},
        {"2026-06-25 12:00:00", "7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.last) + " / " + c.days);
        EXPECT_EQ(CAL_PlaceSensor::FullCalibrationDue(QLatin1String(c.last), QLatin1String(c.days), now), c.due);
    }
}

TEST_F(RunPages, LuminanceTargetFollowsAMissByMoreThanATenth) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double target, achieved;
        std::optional<double> adjusted;
    };
    const Case cases[] = {
        {120, 107.9, 107},        {120, 108, std::nullopt}, {120, 132.5, 132},        {120, 132, std::nullopt},
        {-1, 50, std::nullopt},   {120, -1, std::nullopt},  {120, nan, std::nullopt}, {nan, 100, std::nullopt},
        {120, inf, std::nullopt}, {0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " " + std::to_string(c.achieved));
        EXPECT_EQ(CAL_PlaceSensor::AdjustedLuminanceTarget(c.target, c.achieved), c.adjusted);
    }
}

TEST_F(RunPages, ReminderRowsAndDays) {
    const std::pair<int64_t, int> rows[] = {{-5, 0}, {0, 0},  {1, 1},  {2, 2},   {3, 3},   {7, 3},
                                            {8, 4},  {14, 4}, {15, 5}, {30, 5},  {31, 6},  {60, 6},
                                            {61, 7}, {90, 7}, {91, 8}, {120, 8}, {121, 9}, {400, 9}};
    for (const auto& [days, row] : rows)
        EXPECT_EQ(CAL_ProfileName::RowForDays(days), row) << days;
    const int64_t stored[] = {0, 1, 2, 7, 14, 30, 60, 90, 120, 180};
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(CAL_ProfileName::DaysForRow(row), stored[row]);
    EXPECT_EQ(CAL_ProfileName::DaysForRow(-1), 180);
}

// Entering the page sets the menu from the stored days without writing them; a row chosen by the user is stored.
TEST_F(RunPages, ReminderMenuShowsTheStoredDaysAndStoresTheUsersChoice) {
    struct Case {
        const char* stored;
        int row;
    };
    const Case cases[] = {{nullptr, 5}, {"3", 3}, {"14.9", 4}, {"abc", 0}, {"-2", 0}, {"400", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        if (c.stored)
            Globals::gHxu_Prefs->SetValue(QStringLiteral("RecalDays"), QString::fromLatin1(c.stored), true);
        CAL_ProfileName page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        EXPECT_EQ(page.mRecalMenu->currentIndex(), c.row);
        EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("RecalDays")), QString::fromLatin1(c.stored));
    }
    CAL_ProfileName page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    page.mRecalMenu->setCurrentIndex(3);
    EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("RecalDays")), QStringLiteral("7"));
}

// A refused name writes nothing and keeps the page asking; a good one is written, assigned and shown as saved.
TEST_F(RunPages, ProfileNamePageSavesOnlyAGoodName) {
    PlayMeasuringWindows();
    Globals::gGamma->SetTargetGammaExt(2.2);
    Globals::gGamma->SetTargetWhitePoint(int64_t{6500});
    WizardSheet* sheet = OpenAtPlacement(eTrack::Normal);
    ASSERT_TRUE(sheet->Next());
    ASSERT_EQ(sheet->CurrentId(), ws::CAL_ProfileName);
    auto* page = qobject_cast<CAL_ProfileName*>(sheet->CurrentPage());
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/icc");
    QStringList alerts;
    AlertDialog::SetShowHook([&alerts](AlertDialog& alert) { alerts << alert.AlertText()->text(); });
    page->ProfileSaveControl1->m_ProfileName->setText(QStringLiteral(".."));
    page->ProfileSaveControl1->SaveButton->click();
    AlertDialog::SetShowHook({});
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.icc")}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(alerts.size(), 1) << "refused in words";
    EXPECT_FALSE(page->CongratulationsRectangle->isVisibleTo(page));
    EXPECT_FALSE(CAL_ProfileName::IsProfileSaved(Globals::gGamma->GetMonitorHandle()));
    EXPECT_EQ(Record(QStringLiteral("LastCalibrated")), QStringLiteral("<none>"));

    page->ProfileSaveControl1->m_ProfileName->setText(QStringLiteral("Off/ice #2"));
    page->ProfileSaveControl1->SaveButton->click();
    EXPECT_EQ(page->ProfileSaveControl1->m_ProfileName->text(), QStringLiteral("Office #2"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Office #2.icc")));
    EXPECT_TRUE(CAL_ProfileName::IsProfileSaved(Globals::gGamma->GetMonitorHandle()));
    EXPECT_TRUE(page->CongratulationsRectangle->isVisibleTo(page));
    EXPECT_EQ(PageControls::OnPage(page->CongratulationsRectangle, page), QRect(172, 270, 800, 351));
    EXPECT_EQ(PageControls::OnPage(page->ProfileCreatedControl1, page).topLeft(), QPoint(172, 270));
    EXPECT_EQ(Record(QStringLiteral("CalibrationMode")), QStringLiteral("VediREZ"));
    EXPECT_FALSE(Globals::gVediRezibration);

    // Entering again for the saved display keeps the saved view with the save control off.
    page->OnSetActive();
    EXPECT_FALSE(page->ProfileSaveControl1->isEnabled());
    EXPECT_TRUE(page->CongratulationsRectangle->isVisibleTo(page));

    // The profile-created page names the file and the folder it was saved to.
    CAL_ProfileCreated created{PageContext{&DisplaySession::Program()}};
    created.OnSetActive();
    EXPECT_EQ(created.m_Instructions1->text(),
              QStringLiteral("Your new profile has been created and your system will automatically use this new "
                             "profile.\nYour profile (Office #2.icc) has been saved to ") +
                  folder)
        << created.m_Instructions1->text().toStdString();
    EXPECT_EQ(CAL_ProfileCreated::kPathDelimiter(), QStringLiteral("/"));
}

TEST_F(RunPages, OverviewFormStartsOnSRGBWithItsButtonsInPlace) {
    CAL_ProfileOverview page{PageContext{&DisplaySession::Program()}};
    int selected = 0;
    for (auto* member : page.GamutRadio)
        selected += member->isChecked() ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(page.GamutRadio[0]->isChecked());
    page.show();
    page.GamutRadio[2]->click();
    EXPECT_TRUE(page.GamutRadio[2]->isChecked());
    EXPECT_FALSE(page.GamutRadio[0]->isChecked());
    EXPECT_TRUE(page.ProfileCheckBox1->isChecked());
    EXPECT_FALSE(page.ProfileCheckBox2->isChecked());
    EXPECT_FALSE(page.ActionButtonCalibrateAnother->isVisibleTo(&page));
    EXPECT_FALSE(page.GamutIcon->isEnabled());
    EXPECT_EQ(page.GamutIcon->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(page.PercentAdobeRGBText1->text(), QStringLiteral("NN% of AdobeRGB"));
    EXPECT_EQ(PageControls::OnPage(page.GamutRadio[7], &page), QRect(807, 395, 20, 20));
    EXPECT_EQ(PageControls::OnPage(page.GamutIcon, &page), QRect(186, 210, 404, 400));
    EXPECT_EQ(PageControls::OnPage(page.SecondDisplayProfilesCombo, &page), QRect(680, 252, 262, 24));
    EXPECT_EQ(page.ActionButtonAdvancedAnalysis->text(), QStringLiteral("Display Analysis"));
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("DavinciLabel")), page.DavinciLabel);
}

} // namespace
