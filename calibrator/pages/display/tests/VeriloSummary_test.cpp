/*
 * Drives the calibration summary page both alone and inside the wizard, against a simulated panel
 * and instrument. The page tests check its layout and its text helpers without measuring. The
 * wizard tests calibrate or misadjust the panel, go from the sensor page to the summary with Next,
 * and then read the marks, the texts and the stored dates. The display object, the wizard's track
 * and its page makers are shared state, so the wizard tests set what they need first and reset the
 * page makers at their end.
 */
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/display/DisplayTypeDefaults.h"
#include "calibrator/pages/display/TGT_VeriloSummary.h"
#include "calibrator/pages/tests/DisplayPagesFixture.h"
#include "common/controls/HelpRectangle.h"

#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPushButton.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/Clock.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);

using VeriloSummary = DisplayPagesFixture;

TEST_F(VeriloSummary, PageLaysOutItsThreeRowsAndMovesThemForADisplayWithoutBrightness) {
    // The page stands alone here, with no sheet around it and no measurement made, so the value
    // and target labels are expected empty.
    TGT_VeriloSummary page{PageContext{&DisplaySession::Program()}};
    // The index of m_Acceptable does not follow the order on screen: 0 belongs to gamma, the top
    // row, 1 to the white point and 2 to brightness.
    ExpectLayout(&page,
                 {
                     {"ScreenTitle", -1, {174, 81, 798, 28}, true, "Verilo Summary", 20, QColor(0xFF, 0xFE, 0xFE)},
                     {"StaticText11", -1, {182, 135, 790, 24}, true, "Review current calibration status", 16, kWhite},
                     {"Rectangle1", -1, {171, 169, 470, 450}, true},
                     {"RectangleWhitepoint", -1, {171, 330, 470, 80}, true},
                     {"LabelWhitepoint", -1, {252, 359, 103, 20}, true, "White Point", 14, kWhite},
                     {"m_targWhitepoint", -1, {521, 361, 104, 20}, true, "", 14, kWhite},
                     {"m_currWhitepoint", -1, {377, 361, 114, 20}, true, "", 14, kWhite},
                     {"m_Acceptable", 1, {185, 348, 44, 44}, true},
                     {"RectangleBrightness", -1, {171, 409, 470, 80}, true},
                     {"LabelBrightness", -1, {252, 438, 103, 20}, true, "Brightness", 14, kWhite},
                     {"m_currBrightness", -1, {377, 440, 114, 20}, true, "", 14, kWhite},
                     {"m_targBrightness", -1, {521, 440, 104, 20}, true, "", 14, kWhite},
                     {"m_Acceptable", 2, {185, 428, 44, 44}, true},
                     {"RectangleGamma", -1, {171, 251, 470, 80}, true},
                     {"LabelGamma", -1, {252, 280, 103, 20}, true, "Gamma", 14, kWhite},
                     {"m_currGamma", -1, {377, 282, 114, 20}, true, "", 14, kWhite},
                     {"m_targGamma", -1, {521, 282, 104, 20}, true, "", 14, kWhite},
                     {"m_Acceptable", 0, {185, 270, 44, 44}, true},
                     {"StaticText14",
                      -1,
                      {207, 557, 418, 62},
                      true,
                      "If all items pass click Next to continue\rOtherwise click Recalibrate",
                      14,
                      kWhite},
                     {"StaticText13", -1, {520, 211, 105, 20}, true, "Target", 14, kWhite},
                     {"StaticText12", -1, {376, 211, 115, 20}, true, "Current", 14, kWhite},
                     {"Line1", -1, {170, 169, 2, 450}, true},
                     {"RecalibrateButton", -1, {170, 638, 250, 22}, true},
                     {"LCDIcon", -1, {720, 183, 174, 144}, true},
                     {"ProfileNameLabel", -1, {660, 380, 300, 80}, true, "", 14, QColor(0x9A, 0x9A, 0x9A)},
                     {"LastCalibrationDateLabel", -1, {660, 350, 300, 20}, true, "", 14, kWhite},
                 });
    EXPECT_EQ(page.RecalibrateButton->text(), QStringLiteral("Recalibrate"));
    // Masked because alignment() also carries the vertical flags, which are of no interest here.
    EXPECT_EQ(page.m_currGamma->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    // The flag is read when the page becomes active, so OnSetActive has to run again after each
    // change for the rows to move.
    Globals::gGamma->mHasBrightness = 0;
    page.OnSetActive();
    EXPECT_FALSE(page.RectangleBrightness->isVisibleTo(&page));
    // Two rows share the height of three: 3 * 80 = 240 = 2 * 120.
    EXPECT_EQ(page.RectangleGamma->geometry().height(), 120);
    // The mark keeps its distance of 18 from the top of its row, 370 + 18 = 388, as it did at 330
    // + 18 = 348; it is not centred in the taller row.
    ExpectLayout(&page, {{"RectangleWhitepoint", -1, {171, 370, 470, 120}, true},
                         {"m_Acceptable", 1, {185, 388, 44, 44}, true}});
    Globals::gGamma->mHasBrightness = 1;
    page.OnSetActive();
    // With brightness back, the rows are laid out from code and not from the constructor's
    // numbers, so the white point starts at 251 + 80 = 331 where the fresh page had 330.
    ExpectLayout(&page, {{"RectangleGamma", -1, {171, 251, 470, 80}, true},
                         {"RectangleWhitepoint", -1, {171, 331, 470, 80}, true},
                         {"RectangleBrightness", -1, {171, 409, 470, 80}, true}});
}

TEST_F(VeriloSummary, DateAndProfileLines) {
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    // The stored text holds date and time, but the line shows only the date, in the system's short
    // format. The expected text is built from the same locale so that the test holds on any
    // machine.
    EXPECT_EQ(TGT_VeriloSummary::LastCalibrationText(QStringLiteral("2026-03-04 05:06:07")),
              QStringLiteral("Last Calibration Date: ") +
                  QLocale::system().toString(when.date(), QLocale::ShortFormat));
    EXPECT_EQ(TGT_VeriloSummary::LastCalibrationText(QString()), QStringLiteral("Last Calibration Date: Uncalibrated"));
    // Text that is present but cannot be read as a date gives an empty line, unlike the empty
    // record above, which reads as uncalibrated.
    EXPECT_EQ(TGT_VeriloSummary::LastCalibrationText(QStringLiteral("yesterday")), QString());
    // The dot is added when the extension lacks one and not doubled when it has one; without an
    // extension there is no dot at all.
    EXPECT_EQ(TGT_VeriloSummary::ProfileNameText(QStringLiteral("Desk"), QStringLiteral("icc")),
              QStringLiteral("Profile Name: Desk.icc"));
    EXPECT_EQ(TGT_VeriloSummary::ProfileNameText(QStringLiteral("Desk"), QStringLiteral(".icm")),
              QStringLiteral("Profile Name: Desk.icm"));
    EXPECT_EQ(TGT_VeriloSummary::ProfileNameText(QStringLiteral("Desk"), QString()),
              QStringLiteral("Profile Name: Desk"));
    EXPECT_EQ(TGT_VeriloSummary::ProfileNameText(QString(), QString()), QStringLiteral("Profile Name: none"));
}

// The wizard with the display pages, opened on a plain host, on the calibration-check track at the sensor
// placement.
WizardSheet* OpenCheckTrack(QWidget& host) {
    // Fills the wizard's static page makers, which is why the tests that call this helper end with
    // ResetPageMakers.
    Pages::RegisterDisplayPages();
    // The host owns the sheet as its Qt parent, so the returned pointer is good only while the
    // host lives and must not be deleted by the caller.
    auto* sheet = new WizardSheet(PageContext{&DisplaySession::Program()}, &host);
    sheet->Event_Open();
    // The track is a static member, shared by all sheets, and keeps its value after this sheet is
    // gone.
    WizardSheet::mTrack = eTrack::CalibrationCheck;
    // An EXPECT, since GoogleTest's ASSERT macros return without a value and cannot be used in a
    // function that returns a pointer.
    EXPECT_TRUE(sheet->SetCurrentId(Enums::eWS::CAL_PlaceSensor));
    return sheet;
}

// A laptop panel calibrated in the test to its defaults and checked through the check track: the measuring step
// runs the validation job, and a pass renews the last-calibration date; the same panel with its blue gain lowered
// by 30 % fails on the white point and keeps the date.
TEST_F(VeriloSummary, QuickCheckOfACalibratedPanelPassesAndFailsOnceItsGainsChange) {
    PlayMeasuringWindows();
    Globals::gGamma->SetMonitorType(lutrix::MonitorType::Laptop);
    DisplayTypeDefaults::Apply(*Globals::gGamma, 2);
    // The rest of the test compares against this calibration, so there is no point in going on if
    // it failed.
    ASSERT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), 1) << mErrors.join(QLatin1Char('\n')).toStdString();
    // The calibration has replaced the display's object by its correction variant.
    const QString earlier = QStringLiteral("2026-03-04 05:06:07");
    // The object is fetched from the global again here, because a pointer taken before the
    // calibration would refer to the object that was replaced. The old date makes a renewal
    // visible.
    DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("LastCalibrated"), earlier);

    QWidget host;
    WizardSheet* sheet = OpenCheckTrack(host);
    // Taken just before the step that measures, as the lower bound for the new date.
    const QDateTime before = framework::Now();
    // Next runs the whole check before it returns, so the summary page and its results can be read
    // straight away.
    ASSERT_TRUE(sheet->Next());
    ASSERT_EQ(sheet->CurrentId(), Enums::eWS::TGT_VeriloSummary);
    auto* page = qobject_cast<TGT_VeriloSummary*>(sheet->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_Acceptable[0]->PictureName(), QStringLiteral("TGT_Verilo_Pos"))
        << page->m_currGamma->text().toStdString();
    EXPECT_EQ(page->m_Acceptable[1]->PictureName(), QStringLiteral("TGT_Verilo_Pos"))
        << page->m_currWhitepoint->text().toStdString() << " / " << page->m_targWhitepoint->text().toStdString();
    // An empty picture name means that the row was not judged, which differs from both a pass and
    // a fail.
    EXPECT_EQ(page->m_Acceptable[2]->PictureName(), QString()) << "no luminance target";
    EXPECT_EQ(page->m_targGamma->text(), QStringLiteral("2.2"));
    // The label still shows the old date after a pass, because the page fills it before the
    // evaluation writes the new one. The record read below already holds the new date.
    EXPECT_EQ(page->LastCalibrationDateLabel->text(), TGT_VeriloSummary::LastCalibrationText(earlier))
        << "read before the evaluation";
    const QString renewed = Record(QStringLiteral("LastCalibrated"));
    const QDateTime stored = QDateTime::fromString(renewed, QLatin1String(TGT_VeriloSummary::kSqlDateTime));
    // The stored text has whole seconds only, so a time of 05:06:07.8 comes back as 05:06:07,
    // earlier than the start taken here. The second of slack on both sides allows for that.
    EXPECT_TRUE(stored.isValid() && stored >= before.addSecs(-1) && stored <= framework::Now().addSecs(1))
        << renewed.toStdString();
    // The first ten characters are the date part, such as 2026-03-04; the two records are compared
    // by day and not by second.
    EXPECT_EQ(Record(QStringLiteral("LastVerilo")).left(10), renewed.left(10));
    // Looks into the record file itself, so a date held only in memory would not pass.
    EXPECT_TRUE(RecordFile().contains(renewed.toUtf8()));

    // Alters the simulated panel behind the program's back: the calibration and its targets stay,
    // and only what the instrument will read changes.
    simulation::World::Current().panels[0].controls.gains = {100.0, 100.0, 70.0};
    // The check runs on the way from the sensor page to the summary, so going back and forward
    // again measures anew.
    ASSERT_TRUE(sheet->Back());
    ASSERT_EQ(sheet->CurrentId(), Enums::eWS::CAL_PlaceSensor);
    ASSERT_TRUE(sheet->Next());
    ASSERT_EQ(sheet->CurrentId(), Enums::eWS::TGT_VeriloSummary);
    // The page pointer from the first visit is used again, as the sheet keeps the same page
    // object. Gamma still passes, so the failure is pinned to the white point.
    EXPECT_EQ(page->m_Acceptable[0]->PictureName(), QStringLiteral("TGT_Verilo_Pos"));
    EXPECT_EQ(page->m_Acceptable[1]->PictureName(), QStringLiteral("TGT_Verilo_Neg"));
    EXPECT_NE(page->m_currWhitepoint->text(), page->m_targWhitepoint->text());
    EXPECT_EQ(Record(QStringLiteral("LastCalibrated")), renewed) << "a failed check keeps the date";
    // This visit shows the date that the first, passing check stored, since the page was filled
    // again on entry.
    EXPECT_EQ(page->LastCalibrationDateLabel->text(), TGT_VeriloSummary::LastCalibrationText(renewed));

    // The display's own gains back, but the correction switched off: a linear LUT fails the check as the
    // validation results would report it.
    simulation::World::Current().panels[0].controls.gains = {100.0, 100.0, 100.0};
    App::ToolsCorrectionEnable(DisplaySession::Program(), false);
    ASSERT_TRUE(sheet->Back());
    ASSERT_TRUE(sheet->Next());
    ASSERT_EQ(sheet->CurrentId(), Enums::eWS::TGT_VeriloSummary);
    EXPECT_EQ(page->m_Acceptable[1]->PictureName(), QStringLiteral("TGT_Verilo_Neg"))
        << page->m_currWhitepoint->text().toStdString() << " / " << page->m_targWhitepoint->text().toStdString();
    EXPECT_EQ(page->m_targGamma->text(), QStringLiteral("2.2"));
    // Saves a picture of the page to the path named in the variable; without the variable nothing
    // is written.
    if (qEnvironmentVariableIsSet("GRAB_SUMMARY"))
        page->grab().save(qEnvironmentVariable("GRAB_SUMMARY"));
    // Switches the correction back on, so the test does not leave it disabled.
    App::ToolsCorrectionEnable(DisplaySession::Program(), true);
    WizardSheet::ResetPageMakers();
}

// A laptop panel (a backlight, no brightness control) calibrated to a luminance target of 200 cd/m2: the check
// shows the brightness row beside the other two and judges it, so a panel that has grown 26 % brighter fails with
// its brightness marked, whatever the gamma and the white say.
TEST_F(VeriloSummary, ACalibratedLuminanceIsJudgedAndShownWithoutABrightnessControl) {
    PlayMeasuringWindows();
    UserAdjustsBrightness();
    Globals::gGamma->SetMonitorType(lutrix::MonitorType::Laptop);
    DisplayTypeDefaults::Apply(*Globals::gGamma, 2);
    // Makes sure that the brightness row seen below comes from the luminance target and not from a
    // brightness control.
    ASSERT_NE(Globals::gGamma->mHasBrightness, 1);
    // Mode and target value are both set before the calibration, which has to carry the mode over
    // to the object it leaves in the global; the ASSERT after it checks that.
    Globals::gGamma->mLuminanceMode = 1;
    Globals::gGamma->SetUserWhiteLuminance(200.0);
    ASSERT_EQ(App::CalibrateOnly(DisplaySession::Program(), 0, 0), 1) << mErrors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(Globals::gGamma->mLuminanceMode, 1);
    PlayMeasuringWindows(); // the check leaves the backlight alone
    // A reference into the simulated world, so changing it changes the readings of the next check.
    simulation::Panel& panel = simulation::World::Current().panels[0];
    // The panel's own white after the calibration, which may differ from the 200 cd/m2 measured
    // through the correction. The cases therefore scale it in proportion and do not set it to 200
    // or 253 directly.
    const double peak = panel.whiteLuminance;

    QWidget host;
    WizardSheet* sheet = OpenCheckTrack(host);
    // A passing brightness is ticked whatever the kind of display, a desktop flat panel too.
    const struct {
        const char* what;
        int64_t monitorType;
        double luminance; // of the panel's white, cd/m2
        const char* mark;
    } cases[] = {{"as calibrated", 3, 200.0, "TGT_Verilo_Pos"},
                 {"as calibrated, a desktop flat panel", 0, 200.0, "TGT_Verilo_Pos"},
                 {"26 % brighter", 3, 253.0, "TGT_Verilo_Neg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::gGamma->SetMonitorType(lutrix::MonitorTypeOf(c.monitorType));
        // For the last case 253 / 200 = 1.265 times the calibrated peak. Scaling from the saved
        // peak keeps one case from building on another.
        panel.whiteLuminance = peak * c.luminance / 200.0;
        // Cleared for each case, so that the length of the record alone tells whether this check
        // renewed it.
        DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("LastCalibrated"), QString());
        // The first case starts on the sensor page already; the later ones stand on the summary
        // and have to go back to measure again.
        if (sheet->CurrentId() != Enums::eWS::CAL_PlaceSensor) {
            ASSERT_TRUE(sheet->Back());
        }
        ASSERT_TRUE(sheet->Next());
        ASSERT_EQ(sheet->CurrentId(), Enums::eWS::TGT_VeriloSummary);
        auto* page = qobject_cast<TGT_VeriloSummary*>(sheet->CurrentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->RectangleBrightness->isVisibleTo(page));
        EXPECT_TRUE(page->m_currBrightness->isVisibleTo(page));
        EXPECT_TRUE(page->m_targBrightness->isVisibleTo(page));
        EXPECT_EQ(page->m_targBrightness->text(), QLocale::system().toString(200.0, 'f', 1));
        // Five percent either way separates the cases: 253 allows 240.35 to 265.65, while 200
        // allows 190 to 210.
        EXPECT_NEAR(QLocale::system().toDouble(page->m_currBrightness->text()), c.luminance, 0.05 * c.luminance);
        EXPECT_EQ(page->m_Acceptable[2]->PictureName(), QLatin1String(c.mark))
            << page->m_currBrightness->text().toStdString();
        // A change of the panel's peak scales the white without moving its colour, so the white
        // point has to pass even in the brighter case.
        EXPECT_EQ(page->m_Acceptable[1]->PictureName(), QStringLiteral("TGT_Verilo_Pos"));
        const bool passed = QLatin1String(c.mark) == QLatin1String("TGT_Verilo_Pos");
        // A renewed date has 19 characters, as in 2026-03-04 05:06:07; a record left alone is
        // still empty and has 0.
        EXPECT_EQ(Record(QStringLiteral("LastCalibrated")).size(), passed ? 19 : 0) << "a failed check keeps the date";
        // Row two starts at 331 in the layout with three rows and at 370 in the one with two.
        EXPECT_EQ(PageControls::OnPage(page->RectangleWhitepoint, page).top(), 331) << "three rows";
        if (c.monitorType == 0 && qEnvironmentVariableIsSet("GRAB_SUMMARY"))
            page->grab().save(qEnvironmentVariable("GRAB_SUMMARY"));
    }
    WizardSheet::ResetPageMakers();
}

TEST_F(VeriloSummary, ACheckThatDoesNotCompleteKeepsTheSensorPage) {
    PlayMeasuringWindows();
    // The fault is queued before the sheet opens, so it meets the check started by Next.
    simulation::World::Current().instrument.faults.push_back({1, simulation::InstrumentFault::Kind::Fail, 4321});
    QWidget host;
    WizardSheet* sheet = OpenCheckTrack(host);
    // Next reports true although the page does not change, so the return value alone does not show
    // that the check completed; the current page has to be asked.
    EXPECT_TRUE(sheet->Next());
    EXPECT_EQ(sheet->CurrentId(), Enums::eWS::CAL_PlaceSensor);
    EXPECT_EQ(Record(QStringLiteral("LastVerilo")), QStringLiteral("<none>"));
    WizardSheet::ResetPageMakers();
}

TEST_F(VeriloSummary, RecalibrateLeavesTheCheckForTheRepeatSettingsWithoutAWayBack) {
    QWidget host;
    WizardSheet* sheet = OpenCheckTrack(host);
    // Jumps to the summary directly, so no check is measured and the button is tested by itself.
    ASSERT_TRUE(sheet->SetCurrentId(Enums::eWS::TGT_VeriloSummary));
    auto* page = qobject_cast<TGT_VeriloSummary*>(sheet->CurrentPage());
    ASSERT_NE(page, nullptr);
    page->OnSetActive();
    // Set beforehand so that the check below proves the click clears it.
    Globals::gVediRezibration = true;
    page->RecalibrateButton->click();
    EXPECT_EQ(sheet->CurrentId(), Enums::eWS::TGT_RecalibrationSettings);
    EXPECT_EQ(WizardSheet::mTrack, eTrack::Normal);
    EXPECT_FALSE(Globals::gVediRezibration);
    // With nothing on the return stack, Back cannot lead from the settings into the abandoned
    // check.
    EXPECT_TRUE(sheet->ReturnStack().empty());
    WizardSheet::ResetPageMakers();
}

} // namespace
