// The profile save control, the target save and target created controls and the save-target page.
#include "calibrator/core/DeviceSupport.h"
#include "calibrator/network/ShareInfoLocal.h"
#include "calibrator/network/windows/ShareInfoInstall.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/CAL_SaveTarget.h"
#include "calibrator/pages/run/ProfileSaveControl.h"
#include "calibrator/pages/run/TargetCreatedControl.h"
#include "calibrator/pages/run/TargetSaveControl.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesFixture.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/tuning/VireoTune.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/ProfileCreatedControl.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/icc/ICCSupport.h"
#include "common/network/ShareInfo.h"
#include "common/network/tests/ReportServerStandIn.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/KeptFiles.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "plugins/lutrix/Lutrix.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace ws = Enums::eWS;

class SaveControls : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            mErrors << dialog.msg->text() + QLatin1Char('|') + dialog.where->text() + QLatin1Char('|') +
                           dialog.what->text();
            dialog.PB_OK_Action();
        });
        MarkCalibrated();
        Globals::gGamma->SetTargetGammaExt(2.2);
        Globals::gGamma->SetTargetWhitePoint(int64_t{6500});
        // The readings a calibration run hands over, those of an sRGB panel of 120 cd/m2.
        Lutrix& display = *Globals::gGamma;
        display.SetPhosphors({49.48, 25.51, 2.32}, {42.91, 85.81, 14.30}, {21.65, 8.66, 114.0});
        display.SetUncorrectedWhite({114.05, 120.0, 130.66});
        display.SetUncorrectedBlack({0.11, 0.12, 0.13});
        display.SetCorrectedWhite({114.05, 120.0, 130.66});
        display.SetCorrectedBlack({0.11, 0.12, 0.13});
    }
    void TearDown() override {
        for (const QString& folder : mLocked)
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        DisplayErrorDial::SetShowHook({});
        CAL_ProfileName::isProfileSaved.clear();
        CAL_SaveTarget::isTargetSaved.clear();
        PagesFixture::TearDown();
    }

    // Makes the folder refuse new files: read-only, or, where permissions do not bind (the tests run as root),
    // a plain file in its place.
    void MakeUnwritable(const QString& folder) {
        QDir().mkpath(folder);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        mLocked << folder;
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            ::chmod(QFile::encodeName(folder).constData(), 0755);
            mLocked.removeAll(folder);
            ASSERT_TRUE(QDir(folder).removeRecursively());
            QFile stand(folder);
            ASSERT_TRUE(stand.open(QIODevice::WriteOnly));
        }
    }
    void MakeWritable(const QString& folder) {
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        mLocked.removeAll(folder);
        if (QFileInfo(folder).isFile())
            QFile::remove(folder);
    }
    static QString TargetsFolder() { return QFileInfo(TargetSaveControl::TargetPath(QStringLiteral("x"))).path(); }

    QStringList mErrors;
    QStringList mLocked;
};

TEST_F(SaveControls, ControlsAndSaveTargetPageLayout) {
    ProfileSaveControl profile{PageContext{&DisplaySession::Program()}};
    ExpectLayout(&profile,
                 {{"m_ProfileName", -1, {20, 18, 298, 22}, QString(), 14},
                  {"SaveButton", -1, {340, 18, 155, 22}, QStringLiteral("Save")}},
                 {503, 60});
    TargetSaveControl target{PageContext{&DisplaySession::Program()}};
    ExpectLayout(&target,
                 {{"m_ProfileName", -1, {20, 18, 298, 22}, QString(), 14},
                  {"SaveButton", -1, {340, 18, 126, 22}, QStringLiteral("Save")}},
                 {503, 60});
    EXPECT_FALSE(target.SaveButton->isDefault());
    const QColor white(0xFF, 0xFF, 0xFF);
    TargetCreatedControl created;
    ExpectLayout(
        &created,
        {{"CheckMarkCanvas", -1, {20, 2, 96, 94}},
         {"m_Instructions2", -1, {132, 14, 650, 36}, QStringLiteral("Congratulations"), 16, white},
         {"m_Path", -1, {132, 53, 650, 58}, QString(""), 14, white},
         {"m_Instructions1", -1, {20, 114, 762, 74}, Tolva3_10_WizardStrings::IDS_CAL_SaveTarget_2(), 14, white}},
        {800, 200});
    const QColor title(0xFF, 0xFE, 0xFE);
    CAL_SaveTarget page{PageContext{&DisplaySession::Program()}};
    ExpectLayout(
        &page, {
                   {"ScreenTitle", -1, {175, 81, 798, 28}, QStringLiteral("Save Target"), 20, title},
                   {"StaticText2", -1, {182, 135, 790, 24}, QStringLiteral("Name and save your new target"), 16, title},
                   {"Rectangle3", -1, {172, 269, 800, 351}, true, {}, 0, QColor(0x3B, 0x3B, 0x3B)},
                   {"CongratulationsRectangle", -1, {170, 269, 800, 200}, false, {}, 0, QColor(0x4D, 0x4D, 0x4D)},
                   {"TargetCreatedControl1", -1, {170, 269, 800, 200}},
                   {"Rectangle4", -1, {172, 170, 800, 101}, true, {}, 0, QColor(0x3B, 0x3B, 0x3B)},
                   {"TargetSaveControl1", -1, {210, 190, 503, 60}},
               });
    EXPECT_EQ(page.CongratulationsRectangle->parentWidget(), page.Rectangle3);
    EXPECT_EQ(page.TargetSaveControl1->parentWidget(), page.Rectangle4);
}

// The two name filters: the profile's removes tab and line ends too and leaves the insertion point alone when it
// removed nothing; the target's writes back always, insertion point at the end. One beep per distinct character.
TEST_F(SaveControls, NameFiltersRemoveRefusedCharactersWithOneBeepEach) {
    struct Case {
        const char* what;
        bool profile;
        QString paste;
        QString left;
        int beeps;
    };
    const Case cases[] = {
        {"profile: a slash", true, "a/b", "ab", 1},
        {"profile: two asterisks and a tab", true, "x**\ty", "xy", 2},
        {"profile: every refused character", true, "a\\/:*?\"<>|\t\n\rb", "ab", 12},
        {"profile: spaces and dots stay", true, " .x. ", " .x. ", 0},
        {"target: two asterisks", false, "x**y", "xy", 1},
        {"target: a tab stays", false, "x\ty", "x\ty", 0},
        {"target: slash and colon", false, "x/y:z", "xyz", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileSaveControl profile{PageContext{&DisplaySession::Program()}};
        TargetSaveControl target{PageContext{&DisplaySession::Program()}};
        CopyPasteTextField* field = c.profile ? profile.m_ProfileName : target.m_ProfileName;
        mBeeps = 0;
        field->insert(c.paste);
        EXPECT_EQ(field->text(), c.left);
        EXPECT_EQ(mBeeps, c.beeps);
        EXPECT_EQ(field->cursorPosition(), c.left.size());
    }
    // Typing in the middle of a name: the profile field keeps the insertion point, the target field moves it last.
    ProfileSaveControl profile{PageContext{&DisplaySession::Program()}};
    profile.m_ProfileName->setText(QStringLiteral("abc"));
    profile.m_ProfileName->setCursorPosition(1);
    profile.m_ProfileName->insert(QStringLiteral("X"));
    EXPECT_EQ(profile.m_ProfileName->cursorPosition(), 2);
    TargetSaveControl target{PageContext{&DisplaySession::Program()}};
    target.m_ProfileName->setText(QStringLiteral("abc"));
    target.m_ProfileName->setCursorPosition(1);
    target.m_ProfileName->insert(QStringLiteral("X"));
    EXPECT_EQ(target.m_ProfileName->text(), QStringLiteral("aXbc"));
    EXPECT_EQ(target.m_ProfileName->cursorPosition(), 4);
}

TEST_F(SaveControls, ProfileDefaultNameComesFromTheRecordUnlessAlreadySaved) {
    SetRecord(QStringLiteral("DisplayNameUser"), QStringLiteral("Desk/Left.ICC"));
    SetRecord(QStringLiteral("ProfileName"), QStringLiteral("Studio.icm"));
    ProfileSaveControl control{PageContext{&DisplaySession::Program()}};
    control.OnSetActive();
    EXPECT_EQ(control.m_ProfileName->text(), QStringLiteral("DeskLeft"));
    mOneClick = true;
    mPromptForName = true;
    control.OnSetActive();
    EXPECT_EQ(control.m_ProfileName->text(), QStringLiteral("Studio"));
    CAL_ProfileName::isProfileSaved[Globals::gGamma->GetMonitorHandle()] = true;
    control.m_ProfileName->setText(QStringLiteral("Typed"));
    control.OnSetActive();
    EXPECT_EQ(control.m_ProfileName->text(), QStringLiteral("Typed"));
}

// What a save does to the record, the profile-name page and the wizard: a good name saves, everything else
// leaves the page unsaved with the record and the full-calibration flag as they were.
TEST_F(SaveControls, ProfileSavesSucceedOrFailWithTheRecordAsTheyShould) {
    enum class Ends { Saved, Error, Refused };
    struct Case {
        const char* what;
        QString typed;
        Ends ends;
        QString savedAs;
        QStringList alerts;
        bool unwritable = false;
    };
    const QString some = QStringLiteral("Some characters from your entry were removed");
    const QString all = QStringLiteral("All of the characters in your entry were removed");
    const QString dotsAlone = QStringLiteral("cannot be saved: a name of dots and blanks alone gives no file.");
    const Case cases[] = {
        {"a plain name", "Office #2", Ends::Saved, "Office #2", {}},
        {"an accented letter is dropped", QStringLiteral("Caf\u00e9 Left"), Ends::Saved, "Caf Left", {some}},
        {"only accented letters", QStringLiteral("\u00e9\u00e8"), Ends::Refused, "", {all}},
        {"empty", "", Ends::Refused, "", {}},
        {"blanks", "   ", Ends::Refused, "", {dotsAlone}},
        {"only dots", "..", Ends::Refused, "", {dotsAlone}},
        {"dots and blanks", ". . .", Ends::Refused, "", {dotsAlone}},
        {"a hidden file", ".hidden", Ends::Saved, "hidden", {}},
        {"a path as the field leaves it", "..Expert24&", Ends::Saved, "Expert24&", {}},
        {"two dots inside", "Left..Right ", Ends::Saved, "LeftRight", {}},
        {"a name too long for a file", QString(300, QLatin1Char('n')), Ends::Saved, QString(200, QLatin1Char('n')), {}},
        {"a read-only profile folder", "Office", Ends::Error, "", {}, true},
    };
    const QString folder = colormgmt::EnsureUserProfileFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAL_ProfileName::isProfileSaved.clear();
        DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("LastCalibrated"), QString());
        DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("CalibrationMode"), QStringLiteral("Before"));
        Globals::gVediRezibration = true;
        if (c.unwritable)
            MakeUnwritable(folder);
        mErrors.clear();
        mAlerts.clear();
        mBeeps = 0;
        CAL_ProfileName page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        page.ProfileSaveControl1->m_ProfileName->setText(c.typed);
        QTest::keyClick(page.ProfileSaveControl1->m_ProfileName, Qt::Key_Return);
        if (c.unwritable)
            MakeWritable(folder);

        const bool saved = c.ends == Ends::Saved;
        EXPECT_EQ(CAL_ProfileName::IsProfileSaved(Globals::gGamma->GetMonitorHandle()), saved);
        EXPECT_EQ(page.CongratulationsRectangle->isVisibleTo(&page), saved);
        EXPECT_EQ(Record(QStringLiteral("LastCalibrated")).size(), saved ? 19 : 0);
        EXPECT_EQ(Record(QStringLiteral("CalibrationMode")), saved ? QStringLiteral("VediREZ") : "Before");
        EXPECT_EQ(Globals::gVediRezibration, !saved);
        EXPECT_EQ(mAlerts.size(), c.alerts.size());
        for (qsizetype i = 0; i < std::min(mAlerts.size(), c.alerts.size()); ++i)
            EXPECT_TRUE(mAlerts[i].contains(c.alerts[i])) << mAlerts[i].toStdString();
        EXPECT_EQ(mBeeps, c.ends == Ends::Refused ? 1 : 0);
        if (c.alerts == QStringList{dotsAlone}) {
            EXPECT_EQ(page.ProfileSaveControl1->m_ProfileName->text(), c.typed) << "kept for the user to mend";
        }
        if (c.ends == Ends::Error) {
            ASSERT_FALSE(mErrors.isEmpty());
            EXPECT_EQ(mErrors.last().section(QLatin1Char('|'), 0, 0),
                      QStringLiteral("Sorry, there was a problem creating the profile."));
            EXPECT_TRUE(mErrors.last().contains(QStringLiteral("ProfileSaveControl SaveProfile")))
                << mErrors.last().toStdString();
        } else {
            EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
        }
        if (saved) {
            EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + c.savedAs + QStringLiteral(".icc")));
            EXPECT_EQ(Record(QStringLiteral("ProfileName")), c.savedAs + QStringLiteral(".icc"));
            EXPECT_EQ(page.ProfileSaveControl1->m_ProfileName->text(), c.savedAs);
            XYZColor red, green, blue, white;
            EXPECT_EQ(ICCSupport::QV02_Read(QFileInfo(folder + QLatin1Char('/') + c.savedAs + QStringLiteral(".icc")),
                                            red, green, blue, white),
                      ICCSupport::kQV02Ok);
            EXPECT_NEAR(white.Y, 120.0, 1e-3) << "the uncorrected white handed in as the private tag";
        }
    }
}

// After a profile is saved, a second name of blanks alone, typed on the page, is refused in words as a name of
// dots is: no file is written, the blanks stay for the user to mend, and the page still tells of the profile saved
// before, which is the one the record and the system hold.
TEST_F(SaveControls, ANameOfBlanksAloneIsRefusedInWordsAfterASave) {
    CAL_ProfileName page{PageContext{&DisplaySession::Program()}};
    page.resize(999, 677);
    page.OnSetActive();
    CopyPasteTextField* field = page.ProfileSaveControl1->m_ProfileName;
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Office"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(page.CongratulationsRectangle->isVisibleTo(&page));
    const QString folder = colormgmt::EnsureUserProfileFolder();
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const QString savedTo = page.ProfileCreatedControl1->m_Path->text();
    ASSERT_TRUE(savedTo.contains(QStringLiteral("Office.icc"))) << savedTo.toStdString();

    mAlerts.clear();
    mBeeps = 0;
    if (qEnvironmentVariableIsSet("GRAB_SAVE_ALERT"))
        AlertDialog::SetShowHook([this](AlertDialog& alert) {
            mAlerts << alert.AlertText()->text();
            alert.grab().save(qEnvironmentVariable("GRAB_SAVE_ALERT"));
        });
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("   "));
    ASSERT_TRUE(page.ProfileSaveControl1->SaveButton->isEnabled());
    QTest::mouseClick(page.ProfileSaveControl1->SaveButton, Qt::LeftButton);
    EXPECT_EQ(mBeeps, 1);
    ASSERT_EQ(mAlerts.size(), 1);
    EXPECT_TRUE(mAlerts[0].contains(QStringLiteral("cannot be saved: a name of dots and blanks alone gives no file.")))
        << mAlerts[0].toStdString();
    EXPECT_EQ(field->text(), QStringLiteral("   "));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_EQ(Record(QStringLiteral("ProfileName")), QStringLiteral("Office.icc"));
    EXPECT_EQ(page.ProfileCreatedControl1->m_Path->text(), savedTo);
    if (qEnvironmentVariableIsSet("GRAB_SAVE"))
        page.grab().save(qEnvironmentVariable("GRAB_SAVE"));
}

// A profile kept at an end without the user: under the name Save would take (the field's, else the default one), one
// file for the run however often it is kept, and let go once the run's profile is saved or Quit's Discard drops it.
TEST_F(SaveControls, AProfileKeptForTheNextStartIsOneFileLetGoOfBySaveOrDiscard) {
    SetRecord(QStringLiteral("DisplayNameUser"), QStringLiteral("Desk Left"));
    const auto keptFiles = [] {
        return KeptFiles::Files(CAL_ProfileName::KeptFolderName(), QLatin1String(CAL_ProfileName::kKeptSuffix));
    };
    CAL_ProfileName page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    CopyPasteTextField* field = page.ProfileSaveControl1->m_ProfileName;
    field->setText(QStringLiteral("Caf\u00e9 Right"));
    QString error;
    const QString kept = page.KeepForNextStart(&error);
    EXPECT_EQ(QFileInfo(kept).fileName(), QStringLiteral("Caf Right.icc")) << error.toStdString();
    EXPECT_EQ(page.KeepForNextStart(&error), kept) << "the same run kept again";
    EXPECT_EQ(keptFiles(), QStringList{kept});

    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(CAL_ProfileName::IsProfileSaved(Globals::gGamma->GetMonitorHandle()));
    EXPECT_TRUE(keptFiles().isEmpty()) << "saved, the kept file goes";
    EXPECT_TRUE(page.KeepForNextStart(&error).isEmpty()) << "nothing unsaved to keep";

    // The next run, its name field emptied: kept under the default name, and let go by Quit's Discard.
    CAL_ProfileName::isProfileSaved.clear();
    page.OnSetActive();
    field->clear();
    const QString next = page.KeepForNextStart(&error);
    EXPECT_EQ(QFileInfo(next).fileName(), QStringLiteral("Desk Left.icc")) << error.toStdString();
    EXPECT_EQ(keptFiles(), QStringList{next});
    const OKCancelDialog::ShowHook previous =
        OKCancelDialog::SetShowHook([](OKCancelDialog& box) { box.m_Third->click(); });
    EXPECT_TRUE(page.OnQuitAsked());
    OKCancelDialog::SetShowHook(previous);
    EXPECT_TRUE(keptFiles().isEmpty());
}

// After a save: the ambient level shared with the sibling utility is refreshed except for a projector, and the
// usage report goes out only when the user agreed to share.
TEST_F(SaveControls, AfterASaveTheUtilityAndTheUsageReportFollowTheDisplayAndTheConsent) {
    struct Case {
        int64_t type;
        bool share;
        bool refreshed;
    };
    int reports = 0;
    const auto previous = ProfileSaveControl::SetUsageReportSender([&reports](Lutrix&) { ++reports; });
    for (const Case& c : {Case{0, true, true}, Case{3, false, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.type);
        Globals::gGamma->SetMonitorType(lutrix::MonitorTypeOf(c.type));
        // The first-run question was answered.
        Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
        Globals::gNewPrefs->SetValue(QStringLiteral("shareInformation"), c.share);
        Globals::gHxu_Prefs->SetValue(QStringLiteral("AmbientLevel"), QStringLiteral("untouched"), true);
        reports = 0;
        ProfileSaveControl control{PageContext{&DisplaySession::Program()}};
        control.m_ProfileName->setText(QStringLiteral("Office"));
        control.SaveButton->click();
        EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Globals::gHxu_Prefs->GetValue(QStringLiteral("AmbientLevel")) != QStringLiteral("untouched"),
                  c.refreshed);
        EXPECT_EQ(reports, c.share ? 1 : 0);
    }
    ProfileSaveControl::SetUsageReportSender(previous);
}

// The program's own sender: with consent a saved profile's usage report reaches the report server as a zip of the
// report, without the profile's typed name; without consent no request leaves.
TEST_F(SaveControls, ASavedProfilesUsageReportArrivesOnlyWithConsent) {
    testsupport::ReportServerStandIn server;
    ASSERT_TRUE(server.IsListening());
    ShareInfoLocal::Install(DisplaySession::Program());
    Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
    for (bool share : {false, true}) {
        SCOPED_TRACE(share ? "consent given" : "consent refused");
        Globals::gNewPrefs->SetValue(QStringLiteral("shareInformation"), share);
        ProfileSaveControl control{PageContext{&DisplaySession::Program()}};
        control.m_ProfileName->setText(QStringLiteral("Office"));
        control.SaveButton->click();
        EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(server.Settle(share ? 1 : 0), share ? 1 : 0);
    }
    const QList<testsupport::ReportServerStandIn::Received> reports = server.Reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].target, "/shareinfo/");
    EXPECT_EQ(reports[0].entries, 1);
    EXPECT_EQ(reports[0].method, 8);
    EXPECT_EQ(testsupport::ElementText(reports[0].report, QStringLiteral("ReportType")), "ShareInfo");
    // The name the user typed may name a client: its field stays empty, and no text holds it.
    EXPECT_EQ(testsupport::ElementText(reports[0].report, QStringLiteral("ProfileName")), "");
    EXPECT_FALSE(reports[0].report.toString().contains(QStringLiteral("Office")));
    DisplayErrorDial::SetReportSender({});
    App::SetErrorReportHook({});
    ShareInfo::SetProgram({});
}

// A tuning saved in the display's profile follows it to the next calibration's profile: the record, and its
// adjustments applied to the new calibration, whose own table becomes the untuned backup. A tuning that cannot
// follow is reported and leaves the new profile untuned, its LUT loaded; a record that does not decode is no
// tuning at all.
TEST_F(SaveControls, ASavedTuningIsCarriedOverToTheNextCalibrationsProfile) {
    Lutrix& display = *Globals::gGamma;
    const uint32_t id = display.GetMonitorHandle();
    const QString folder = colormgmt::EnsureUserProfileFolder();
    const auto save = [&](const QString& name) {
        ProfileSaveControl control{PageContext{&DisplaySession::Program()}};
        control.m_ProfileName->setText(name);
        control.SaveButton->click();
        return folder + QLatin1Char('/') + name + QStringLiteral(".icc");
    };
    const auto tag = [](const QString& path, const char* signature) {
        return colormgmt::ReadRawTagFromFile(path, signature).value_or(QByteArray());
    };
    const std::vector<int64_t> sliders{80, 60, 45, 55};
    const std::vector<double> adjustments{0.8, 0.15, 1.0, 0.9, 0.95};
    VireoTune model;
    const struct {
        const char* what;
        std::function<void()> tune;
        bool carried;
        bool reported;
        bool neutral = false; // the carried tuning moves nothing
    } cases[] = {
        {"a saved tuning",
         [&] {
             ASSERT_TRUE(model.InitFromProfile(display).ok());
             ASSERT_TRUE(model.AdjustLUT(display, adjustments).ok());
             ASSERT_TRUE(model.UpdateMonitorProfileVCGT(display).ok());
             ASSERT_TRUE(model.TuneValuesSave(display, sliders, adjustments).ok());
         },
         true, false},
        // The new calibration's vcgt stays as written, byte for byte, and the record is carried.
        {"a tuning saved at neutral values",
         [&] {
             ASSERT_TRUE(
                 model.TuneValuesSave(display, VireoTune::DefaultSliderValues(), VireoTune::NeutralAdjustments()).ok());
         },
         true, false, true},
        {"a record whose blue the new calibration cannot take",
         [&] {
             ASSERT_TRUE(model.TuneValuesSave(display, sliders, {1, 0, 1, 1, 0.05}).ok());
         },
         false, true},
        {"a record that does not decode",
         [&] {
             ICCSupport::ProfileHandle handle;
             ASSERT_EQ(ICCSupport::ICC_OpenMonitorProfile(id, handle), 0);
             const QByteArray bad("text\0\0\0\0<VireoTune><Bright>", 27);
             ASSERT_EQ(ICCSupport::ICC_SetTagData(
                           handle, static_cast<uint32_t>(ICCSupport::GetTagSig(QStringLiteral("QV01"))),
                           static_cast<uint32_t>(bad.size()), {reinterpret_cast<const uint8_t*>(bad.constData()), 27}),
                       0);
             ASSERT_EQ(ICCSupport::ICC_UpdateProfile(handle), 0);
             ICCSupport::ICC_CloseProfile(handle);
         },
         false, false},
        {"no tuning", [] {}, false, false},
    };
    // A calibration: a linear table, or for a tuning that moves nothing a bent one, which 17 points joined by
    // straight lines do not give back.
    const auto calibrate = [&](bool bent) {
        if (!bent)
            return display.SetLinear() == 0;
        VideoLUT lut = VideoLUT::Identity(1024);
        for (double& v : lut.red)
            v = std::pow(v, 1.3);
        lut.green = lut.blue = lut.red;
        return display.RestoreCorrection(display.Calibration(), lut) == 0;
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        VireoTune::Remove(display); // the case before left its tuning
        ASSERT_TRUE(calibrate(c.neutral));
        const QString before = save(QStringLiteral("Before %1").arg(n));
        ASSERT_TRUE(QFile::exists(before));
        c.tune();
        mErrors.clear();
        // The next calibration.
        ASSERT_TRUE(calibrate(c.neutral));
        std::vector<uint32_t> calibrated, calibratedGreen, calibratedBlue;
        int64_t calibratedCount = 0;
        ASSERT_EQ(DeviceSupport::GetLUT(id, calibrated, calibratedGreen, calibratedBlue, calibratedCount), 0);
        const QString fresh = save(QStringLiteral("After %1").arg(n));
        ASSERT_EQ(colormgmt::AssignedProfilePath(id), fresh);
        EXPECT_EQ(mErrors.size(), c.reported ? 1 : 0) << mErrors.join(QLatin1Char('\n')).toStdString();
        if (c.reported) {
            EXPECT_TRUE(mErrors.value(0).contains(QStringLiteral("could not be carried over")))
                << mErrors.value(0).toStdString();
        }
        EXPECT_EQ(VireoTune::Active(display), c.carried);

        std::vector<uint32_t> r, g, b;
        int64_t count = 0;
        ASSERT_EQ(DeviceSupport::GetLUT(id, r, g, b, count), 0);
        const double top = static_cast<double>(count - 1);
        if (c.carried && c.neutral) {
            std::vector<int64_t> loadedSliders(4, 0);
            std::vector<double> loadedAdjustments(5, 0.0);
            ASSERT_TRUE(model.TuneValuesLoad(display, loadedSliders, loadedAdjustments));
            EXPECT_EQ(loadedSliders, VireoTune::DefaultSliderValues());
            EXPECT_EQ(loadedAdjustments, VireoTune::NeutralAdjustments());
            // The same table saved untuned gives the same vcgt; the display shows the calibration.
            EXPECT_EQ(tag(fresh, "vcgt"), tag(before, "vcgt"));
            EXPECT_EQ(tag(fresh, "QV00"), tag(before, "vcgt"));
            ASSERT_EQ(r.size(), calibrated.size());
            for (size_t i = 0; i < r.size(); ++i)
                ASSERT_NEAR(r[i], calibrated[i], 1.0) << "entry " << i << ", to the profile's table precision";
        } else if (c.carried) {
            std::vector<int64_t> loadedSliders(4, 0);
            std::vector<double> loadedAdjustments(5, 0.0);
            ASSERT_TRUE(model.TuneValuesLoad(display, loadedSliders, loadedAdjustments));
            EXPECT_EQ(loadedSliders, sliders);
            EXPECT_EQ(loadedAdjustments, adjustments);
            // The tuning applied to the linear table (read back truncated), and that table kept as the untuned
            // gamma.
            EXPECT_NEAR(r.back(), 0.8 * top, 2.5);
            EXPECT_NEAR(g.back(), 0.8 * 0.9 * top, 2.5);
            EXPECT_NEAR(b.back(), 0.8 * 0.95 * top, 2.5);
            colormgmt::VideoCardGamma backup;
            ASSERT_EQ(colormgmt::DecodeVcgt(tag(fresh, "QV00"), backup), colormgmt::VcgtStatus::Ok);
            EXPECT_NEAR(backup.blue.back(), 1.0, 1e-4);
            EXPECT_NEAR(backup.blue[backup.blue.size() / 2], 0.5, 2e-3);
            EXPECT_NE(tag(fresh, "vcgt"), tag(fresh, "QV00"));
        } else {
            EXPECT_TRUE(tag(fresh, "QV01").isEmpty());
            EXPECT_TRUE(tag(fresh, "QV00").isEmpty() || tag(fresh, "QV00") == tag(fresh, "vcgt"));
            // The new calibration's own table is what the display shows.
            EXPECT_NEAR(r.back(), top, 1.0);
            EXPECT_NEAR(b[static_cast<size_t>(count / 2)], count / 2, 1.0);
        }
    }
}

// The save-target page: a failed write shows the error and keeps everything unsaved; a refused name beeps, and
// says why when it was more than blanks; a name is saved as a file can carry it; a save enables Next and shows where
// the file went; Back and forth keeps the saved state, and a later matching
// run (after the page was left forward) saves its own new target.
TEST_F(SaveControls, SaveTargetPageSavesOnceARunAndAFailedWriteStaysUnsaved) {
    Pages::RegisterRunPages();
    Open();
    WizardSheet::mTrack = eTrack::Matching;
    Go(ws::CAL_SaveTarget);
    auto* page = PageAt<CAL_SaveTarget>(ws::CAL_SaveTarget);
    ASSERT_NE(page, nullptr);
    TargetSaveControl* control = page->TargetSaveControl1;
    HelpPushButton* next = mWindow->NextButton();
    const QString oldTarget = QStringLiteral("/somewhere/Earlier.tgt");
    Globals::gNewPrefs->SetValue(QStringLiteral("otherTarget"), oldTarget, true);
    page->OnSetActive();
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(control->m_ProfileName->text(), QStringLiteral("ConsonaTarget"));
    EXPECT_TRUE(control->m_ProfileName->hasFocus());

    auto expectUnsaved = [&] {
        EXPECT_FALSE(next->isEnabled());
        EXPECT_FALSE(page->CongratulationsRectangle->isVisibleTo(page));
        EXPECT_EQ(page->StaticText2->text(), QStringLiteral("Name and save your new target"));
        EXPECT_TRUE(control->isEnabled());
        EXPECT_EQ(Globals::gNewPrefs->GetValue(QStringLiteral("otherTarget")), oldTarget);
        EXPECT_FALSE(CAL_SaveTarget::IsTargetSaved(Globals::gGamma->GetMonitorHandle()));
    };
    struct Failure {
        const char* what;
        QString name;
        bool unwritable;
        bool error;
        int alerts = 0;
    };
    const Failure failures[] = {
        {"read-only Targets folder", "ConsonaTarget", true, true},
        {"empty", "", false, false},
        {"blanks", "  ", false, false, 1},
        {"only dots", "...", false, false, 1},
        {"dots and blanks", " . .", false, false, 1},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        if (f.unwritable)
            MakeUnwritable(TargetsFolder());
        mErrors.clear();
        mAlerts.clear();
        mBeeps = 0;
        control->m_ProfileName->setText(f.name);
        control->SaveButton->click();
        if (f.unwritable)
            MakeWritable(TargetsFolder());
        if (f.error) {
            ASSERT_FALSE(mErrors.isEmpty());
            EXPECT_TRUE(mErrors.last().startsWith(
                QStringLiteral("Sorry, there was a problem writing the Target file.|App-SaveTarget |")))
                << mErrors.last().toStdString();
            EXPECT_TRUE(mErrors.last().endsWith(QLatin1Char(')'))) << "the plug-in's code in decimal and hexadecimal";
        } else {
            EXPECT_TRUE(mErrors.isEmpty());
            EXPECT_EQ(mBeeps, 1);
        }
        EXPECT_EQ(mAlerts.size(), f.alerts);
        expectUnsaved();
    }
    EXPECT_TRUE(QDir(TargetsFolder()).entryList({QStringLiteral("*.tgt")}, QDir::Files | QDir::Hidden).isEmpty());

    // Return in the field saves, under the name a file can carry: a typed path loses its separators and the dots
    // that would hide the file.
    control->m_ProfileName->setText(QStringLiteral("../Studio"));
    EXPECT_EQ(control->m_ProfileName->text(), QStringLiteral("..Studio"));
    QTest::keyClick(control->m_ProfileName, Qt::Key_Return);
    EXPECT_EQ(control->m_ProfileName->text(), QStringLiteral("Studio"));
    const QString path = TargetsFolder() + QStringLiteral("/Studio.tgt");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(Globals::gNewPrefs->GetValue(QStringLiteral("otherTarget")), path);
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(control->isEnabled());
    EXPECT_FALSE(control->SaveButton->isEnabled());
    EXPECT_TRUE(page->CongratulationsRectangle->isVisibleTo(page));
    EXPECT_EQ(page->StaticText2->text(), QStringLiteral("Your target has been created and saved"));
    EXPECT_EQ(page->TargetCreatedControl1->m_Path->text(),
              QStringLiteral("Your target has been saved to ") + path + "\n");
    // The target menus offer the new file.
    QComboBox menu;
    Popups::TargetPopup_Setup(&menu);
    EXPECT_GE(menu.findText(QStringLiteral("Studio")), 0);

    // Back to the common target and forward again: still saved, Next enabled.
    bool handled = false;
    page->OnButtonClick(handled, Enums::ButtonClickType::Back);
    EXPECT_FALSE(handled);
    page->OnSetActive();
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(control->isEnabled());

    // Leaving forward ends the run; the next matching run's new target can be saved.
    EXPECT_TRUE(page->OnKillActive());
    page->OnSetActive();
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(control->isEnabled());
    EXPECT_FALSE(page->CongratulationsRectangle->isVisibleTo(page));
    control->m_ProfileName->setText(QStringLiteral("Studio 2"));
    control->SaveButton->click();
    EXPECT_TRUE(QFile::exists(TargetsFolder() + QStringLiteral("/Studio 2.tgt")));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(page->TargetCreatedControl1->m_Path->text().contains(QStringLiteral("Studio 2.tgt")));
}

TEST_F(SaveControls, TargetCreatedShowsTheRememberedPathOnce) {
    TargetCreatedControl control;
    control.OnSetActive();
    EXPECT_EQ(control.m_Path->text(), QStringLiteral("Your target has been saved to \n"));
    Globals::gNewPrefs->SetValue(QStringLiteral("otherTarget"), QStringLiteral("/t/#1.tgt"), true);
    control.OnSetActive();
    EXPECT_EQ(control.m_Path->text(), QStringLiteral("Your target has been saved to /t/#1.tgt\n"));
}

} // namespace
