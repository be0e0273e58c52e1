#include "calibrator/network/ShareInfoLocal.h"
#include "calibrator/network/windows/ShareInfoInstall.h"

#include "calibrator/state/App.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/network/ShareInfo.h"
#include "common/network/tests/ReportServerStandIn.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/MessageBox.h"
#include "platform/testsupport/Waits.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using testsupport::ChildNames;
using testsupport::ElementText;
using testsupport::LocalHttpServer;
using testsupport::ReportServerStandIn;

// Returns the element names WriteRamp makes for that many samples. WriteRamp takes the last index,
// not the count: 16 samples pass 15 and an empty ramp passes -1. The samples are all alike because
// only the names are compared.
QStringList RampChildren(int count) {
    std::vector<XYZColor> samples(size_t(std::max(count, 0)), XYZColor{1, 2, 3});
    QDomDocument document;
    QDomElement root = document.createElement("R");
    document.appendChild(root);
    ShareInfoLocal::WriteRamp(document, root, "RedRamp", count - 1, samples);
    return ChildNames(root.firstChildElement("RedRamp"));
}

QStringList Levels(std::initializer_list<int> levels, char prefix = 'R') {
    QStringList names;
    for (int level : levels)
        names << QString(QLatin1Char(prefix)) + QString::number(level);
    return names;
}

// The level names for 16 samples: i = 0 gives R15, i = 1 gives R31 and i = 15 gives R255.
QStringList EverySixteenth() {
    QStringList names;
    for (int i = 0; i < 16; ++i)
        names << "R" + QString::number(i * 16 + 15);
    return names;
}

TEST(ReportRamps, LevelsOfEqualStepsEndAtOrJustBelow255) {
    // The names fit a whole-number step of 256 / count, with sample i at step * (i + 1) - 1. Four
    // samples step by 64 and end at 255; 17 step by 15 and end at 15 * 17 - 1 = 254. A single
    // sample is expected to give no names, just as an empty ramp does.
    const struct {
        int count;
        QStringList names;
    } cases[] = {
        {16, EverySixteenth()}, {2, Levels({127, 255})}, {4, Levels({63, 127, 191, 255})}, {1, {}}, {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RampChildren(c.count), c.names) << c.count;
    // 17 samples: 14, 29, 44 ... 239, 254; 32 samples: 7, 15 ... 255.
    const QStringList seventeen = RampChildren(17), thirtyTwo = RampChildren(32);
    // Fatal on purpose: back() on an empty list is undefined, so a wrong size has to end the test
    // here.
    ASSERT_EQ(seventeen.size(), 17);
    EXPECT_EQ(seventeen.mid(0, 2), Levels({14, 29}));
    EXPECT_EQ(seventeen.back(), "R254");
    ASSERT_EQ(thirtyTwo.size(), 32);
    EXPECT_EQ(thirtyTwo.front(), "R7");
    EXPECT_EQ(thirtyTwo.back(), "R255");
}

// The plug-in is asked twice; whatever its second count says, no more samples are read than its first answer made
// room for.
TEST(ReportRamps, SecondCountIsReadOnlyAsFarAsTheBuffer) {
    // Where there is a ramp, read is the smaller of the two counts but not below 0: 16 and 40 give
    // 16, 16 and 10 give 10, 16 and -3 give 0. A first answer of -1 means no ramp and no value,
    // while 0 is a ramp without samples.
    const struct {
        const char* what;
        int32_t first, second;
        std::optional<int32_t> read;
    } cases[] = {
        {"same count", 16, 16, 16},           {"second count larger", 16, 40, 16}, {"second count smaller", 16, 10, 10},
        {"second count negative", 16, -3, 0}, {"no ramp", -1, 0, std::nullopt},    {"empty ramp", 0, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        const std::optional<ShareInfoLocal::Ramp> ramp =
            ShareInfoLocal::ReadRamp([&](int32_t& count, int32_t& time, XYZColor* buffer) {
                // The first call gets no buffer and only names a count. On the next, count comes
                // in as the number of entries to fill and is overwritten with c.second only after
                // the loop, so the second answer cannot change how much is written.
                if (++calls == 1) {
                    EXPECT_EQ(buffer, nullptr);
                    count = c.first;
                    return;
                }
                // A plug-in keeps to the buffer it was given and then names another count.
                for (int32_t i = 0; buffer && i < count; ++i)
                    buffer[i] = XYZColor{double(i), 0, 0};
                count = c.second;
                time = 77;
            });
        // Past this line either both optionals hold a value or neither does, so *c.read is not
        // reached empty once the missing ramp has been skipped.
        ASSERT_EQ(ramp.has_value(), c.read.has_value());
        if (!ramp)
            continue;
        EXPECT_EQ(ramp->count, *c.read);
        EXPECT_EQ(int32_t(ramp->samples.size()), *c.read);
        EXPECT_EQ(ramp->time, 77);
    }
}

TEST(ReportNumbers, DecimalPointWhateverTheLocale) {
    const QLocale before;
    // German writes a decimal comma, so text that followed the default locale would read 95,0470
    // and fail. The point matters all the more as XYZ2Str puts three numbers in one text, parted
    // by semicolons and with four decimals each, whereas DecimalText writes 120 without any.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ShareInfoLocal::XYZ2Str({95.047, 100, 108.883}), "95.0470;100.0000;108.8830");
    EXPECT_EQ(ShareInfoLocal::XYZ2Str({0.5, 0.25, 1}), "0.5000;0.2500;1.0000");
    EXPECT_EQ(ShareInfoLocal::GammaText(2.2), "2.2");
    EXPECT_EQ(ShareInfoLocal::DecimalText(120), "120");
    EXPECT_EQ(ShareInfoLocal::DecimalText(120.5), "120.5");
    // The default locale holds for the whole process. The checks above are not fatal, so a failed
    // one still gets here.
    QLocale::setDefault(before);
}

// The program's own reports: the sections, and the roads by which a report leaves (or does not).
class ProgramReports : public SimulatedProgram {
protected:
    void SetUp() override {
        SimulatedProgram::SetUp();
        StartGlobals();
        // Fatal: gtest then skips the test body but still runs TearDown, so no test counts
        // requests on a server that is not listening.
        ASSERT_TRUE(server.IsListening());
        ShareInfoLocal::Install(DisplaySession::Program());
    }
    void TearDown() override {
        // Upload threads are dealt with first, while the program and the hooks are still in place;
        // the simulated program itself goes last.
        ShareInfo::CleanUpThreads();
        ShareInfo::SetProgram({});
        DisplayErrorDial::SetReportSender({});
        App::SetErrorReportHook({});
        ShareInfoLocal::SetTuningReader({});
        // The error dialog test leaves its hook set, and that hook holds a local of the test by
        // reference.
        AlertDialog::SetShowHook({});
        SimulatedProgram::TearDown();
    }
    // Sets both keys because a stored yes does not count while firstRun is still true; with
    // shareInformation alone the outcome would depend on what firstRun held before.
    void Consent(bool yes) {
        Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
        Globals::gNewPrefs->SetValue(QStringLiteral("shareInformation"), yes);
    }

    // A member of the fixture, so each test has its own server and its count of requests starts at
    // zero.
    ReportServerStandIn server;
};

TEST_F(ProgramReports, SectionsOfOneDisplayOrOfAll) {
    // The text ends in a NUL character, and the section must still be read: its Curve is expected
    // below, followed by the Active element that the report adds itself.
    ShareInfoLocal::SetTuningReader([](Lutrix&) -> std::optional<QString> {
        return QStringLiteral("<VireoTune><Curve>1;2</Curve></VireoTune>") + QChar(0);
    });
    // A value of 2 has to show as GrayBalance "off" and GrayBalanceIter "on", not as both on; for
    // the ambient light 2 simply reads "on".
    Globals::gGamma->mGrayBalanced = 2;
    Globals::gGamma->mAmbientLight = 2;
    const QDomDocument one = ShareInfo::CreateRecord(Globals::gGamma.get());
    const QDomElement root = one.documentElement();
    EXPECT_EQ(root.firstChildElement().tagName(), "ReportType");
    EXPECT_EQ(root.elementsByTagName("Information").size(), 1);
    EXPECT_EQ(root.lastChildElement().tagName(), "Hardware");
    const QDomElement information = root.firstChildElement("Information");
    EXPECT_EQ(ChildNames(information), QStringList({"Monitor", "Calibration"}));
    const QStringList measured = ChildNames(information.firstChildElement("Monitor").firstChildElement("Measurements"));
    // Only the leading names are fixed here; further measurements may follow them without failing
    // the test.
    EXPECT_EQ(measured.mid(0, 3), QStringList({"Black", "White", "Gray"}));
    const QDomElement calibration = information.firstChildElement("Calibration");
    EXPECT_EQ(ChildNames(calibration), QStringList({"TargetValues", "TargetName", "CalibrationMode", "ProfileName",
                                                    "Measurements", "VireoTune"}));
    const QDomElement target = calibration.firstChildElement("TargetValues");
    EXPECT_EQ(ChildNames(target), QStringList({"WhitePoint", "Gamma", "Brightness", "GrayBalance", "GrayBalanceIter",
                                               "AmbientLight", "VireoCertification"}));
    EXPECT_EQ(target.firstChildElement("GrayBalance").text(), "off");
    EXPECT_EQ(target.firstChildElement("GrayBalanceIter").text(), "on");
    EXPECT_EQ(target.firstChildElement("AmbientLight").text(), "on");
    const QStringList corrected = ChildNames(calibration.firstChildElement("Measurements"));
    EXPECT_EQ(corrected.mid(0, 7),
              QStringList({"CalibratedGamma", "UncalibratedGamma", "Black", "White", "Red", "Green", "Blue"}));
    const QDomElement tune = calibration.lastChildElement();
    EXPECT_EQ(ChildNames(tune), QStringList({"Curve", "Active"}));
    EXPECT_EQ(tune.lastChildElement().text(), "yes");
    const QDomElement hardware = root.lastChildElement();
    EXPECT_EQ(ChildNames(hardware),
              QStringList({"NumberOfMonitors", "SensorSerialNumber", "SensorVersion", "SensorMode"}));

    // With no reader the VireoTune section stays but holds only Active. A null display asks for
    // all of them, so there is one Information section for each display the tracker counts.
    ShareInfoLocal::SetTuningReader({});
    const QDomDocument all = ShareInfo::CreateRecord(nullptr);
    const int64_t displays = Globals::gGammaTracker->GetCount();
    EXPECT_EQ(all.documentElement().elementsByTagName("Information").size(), displays);
    EXPECT_EQ(ElementText(all, "NumberOfMonitors"), QString::number(displays));
    EXPECT_EQ(ChildNames(all.elementsByTagName("VireoTune").at(0).toElement()), QStringList({"Active"}));
}

// A report built for a user whose login, host, home folder, display name and sensor serial are known: none of them
// leaves in any element, from a message, a path or a display record. The fields stay, empty where they would name
// the user; a file's extension is kept.
TEST_F(ProgramReports, NoLoginHostHomeDisplayNameOrSerialInAReport) {
    const QByteArray login = "zorbalin", host = "quellhost-7";
    // Kept so that the end of the test can restore the variables.
    const QByteArray saved[] = {qgetenv("USER"), qgetenv("LOGNAME"), qgetenv("HOSTNAME")};
    qputenv("USER", login);
    qputenv("LOGNAME", login);
    // The variable holds the full name while the texts below use both the short and the full one;
    // both have to come out as (host).
    qputenv("HOSTNAME", host + ".studio.example");
    const QString home = QDir::homePath();
    Lutrix* display = Globals::gGamma.get();
    DisplayInfo::SetValue(display, "DisplayNameUser", "Acme proof screen");
    DisplayInfo::SetValue(display, "SensorSN", "SN-4471-Z");
    DisplayInfo::SetValue(display, "ProfileName", "Acme March proof");
    Globals::gSensorSerial = QStringLiteral("GS-99812");
    // After the code come the texts that end up as Message, Where, ExceptionType and Stack. They
    // plant the names in different shapes: a path with spaces, a file URL, the login in capitals,
    // a quoted path and a quoted profile name.
    ShareInfo::SetError(
        7, "Cannot write " + home + "/Documents/Acme Client/Acme proof.icc: disk full, for zorbalin with SN-4471-Z",
        "file://" + home + "/.config/x.xml", "ZORBALIN@quellhost-7",
        {"Open(\"" + home + "/Pictures/Acme.tif\") on quellhost-7.studio.example",
         "Saving \"Acme March proof\" measured by GS-99812"},
        {});
    const QDomDocument document = ShareInfo::CreateRecord(display);
    const QString xml = document.toString();
    // A global, not part of the display record, so it is cleared as soon as the report text has
    // been made.
    Globals::gSensorSerial.clear();
    // Some entries are only parts of what was planted, such as SN-4471 of SN-4471-Z, so a name
    // removed in part is caught too. Documents is there because folder names below the home folder
    // must not leave either.
    for (const QString& planted : {QString::fromLatin1(login), QString::fromLatin1(host), home, QStringLiteral("Acme"),
                                   QStringLiteral("Documents"), QStringLiteral("SN-4471"), QStringLiteral("99812")})
        EXPECT_FALSE(xml.contains(planted, Qt::CaseInsensitive)) << planted.toStdString();
    EXPECT_EQ(ElementText(document, "UserName"), "");
    EXPECT_EQ(ElementText(document, "SensorSerialNumber"), "");
    EXPECT_EQ(ElementText(document, "ProfileName"), "");
    // The home folder becomes ~, and everything after it up to the extension shrinks to one
    // ellipsis, so "/Documents/Acme Client/Acme proof.icc" leaves only ".icc". The login turns
    // into (user) and the serial into (withheld).
    EXPECT_EQ(ElementText(document, "Message"), "Cannot write ~/\u2026.icc: disk full, for (user) with (withheld)");
    EXPECT_EQ(ElementText(document, "Where"), "file://~/\u2026.xml");
    EXPECT_EQ(ElementText(document, "ExceptionType"), "(user)@(host)");
    EXPECT_EQ(ElementText(document, "Stack"),
              "Open(\"~/\u2026.tif\") on (host)\nSaving \"(withheld)\" measured by (withheld)");
    const QStringList names = {"USER", "LOGNAME", "HOSTNAME"};
    // A null value means the variable was not set before, so it is removed again instead of being
    // left behind as an empty one.
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(names[i].toLatin1()) : qputenv(names[i].toLatin1(), saved[i]);
}

// Names the user gave that hold the login or the host name, or one another, leave neither whole nor in part: the
// whole name is withheld, not its login alone, and a longer name before a shorter one it holds.
TEST_F(ProgramReports, NamesHoldingTheLoginAreWithheldWhole) {
    const QByteArray saved[] = {qgetenv("USER"), qgetenv("LOGNAME"), qgetenv("HOSTNAME")};
    qputenv("USER", "zorbalin");
    qputenv("LOGNAME", "zorbalin");
    qputenv("HOSTNAME", "quellhost-7");
    // Each pair breaks a wrong order of replacement. With the login replaced first, "Acme client
    // proof for zorbalin" would become "Acme client proof for (user)" and no longer match the
    // stored name. In the third pair, replacing the shorter "Acme" first would leave " client
    // proof for zorbalin" standing.
    const struct {
        const char* displayName;
        const char* profileName;
    } cases[] = {
        {"Acme client proof for zorbalin", "Proof of ZORBALIN, March"},
        {"quellhost-7 wall screen", "zorbalin"},
        {"Acme", "Acme client proof for zorbalin"},
        {"zorbalin_left", "Left of quellhost-7.studio"},
    };
    Lutrix* display = Globals::gGamma.get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.displayName);
        DisplayInfo::SetValue(display, "DisplayNameUser", c.displayName);
        DisplayInfo::SetValue(display, "ProfileName", c.profileName);
        ShareInfo::SetError(7, QStringLiteral("Made %1 on %2").arg(c.profileName, c.displayName), "Here",
                            "CheckErrorDialog", {QStringLiteral("Saving \"%1\"").arg(c.profileName)}, {});
        const QDomDocument document = ShareInfo::CreateRecord(display);
        // The same for all four pairs: a (user) or (host) here would mean that only a part of a
        // name had been replaced.
        EXPECT_EQ(ElementText(document, "Message"), "Made (withheld) on (withheld)");
        EXPECT_EQ(ElementText(document, "Stack"), "Saving \"(withheld)\"");
        const QString xml = document.toString();
        // Looks for the harmless-looking remains of the names as well as for the login and host,
        // over the whole document and not just the two elements above.
        for (const char* part : {"Acme", "client proof", "wall screen", "Left of", "March", "zorbalin", "quellhost"})
            EXPECT_FALSE(xml.contains(QLatin1String(part), Qt::CaseInsensitive)) << part;
    }
    const QStringList names = {"USER", "LOGNAME", "HOSTNAME"};
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(names[i].toLatin1()) : qputenv(names[i].toLatin1(), saved[i]);
}

// A saved profile's usage report leaves as a zip with consent, and without it no request leaves at all: neither a
// consent refused nor one stored before the first-run question counts.
TEST_F(ProgramReports, UsageReportLeavesOnlyWithConsent) {
    const struct {
        const char* what;
        bool firstRun, share;
        int requests;
    } cases[] = {{"consent refused", false, false, 0},
                 {"yes stored before the question", true, true, 0},
                 {"consent given", false, true, 1}};
    // The server counts over the whole test, so the expected number adds up: 0, 0, then 1. An
    // unwanted request in either of the first two cases shows at once as 1 against 0.
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), c.firstRun);
        Globals::gNewPrefs->SetValue(QStringLiteral("shareInformation"), c.share);
        ShareInfoLocal::SendUsageReport(Globals::gGamma.get());
        expected += c.requests;
        EXPECT_EQ(server.Settle(expected), expected);
    }
    const QList<ReportServerStandIn::Received> reports = server.Reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].target, "/shareinfo/");
    EXPECT_EQ(reports[0].entries, 1);
    EXPECT_EQ(ElementText(reports[0].report, "ReportType"), "ShareInfo");
}

// Reports the server does not take are said once in the session, in words; one it takes is not said.
TEST_F(ProgramReports, AFailedUploadIsSaidOnce) {
    QStringList said;
    framework::SetMessageBoxHook([&said](const QString& text) { said << text; });
    Consent(true);
    // Takes the total number of reports so far, not the number to add. A fatal check that fails in
    // here leaves only the lambda; the test body goes on.
    const auto sendAndSettle = [this](int expected) {
        ShareInfoLocal::SendUsageReport(Globals::gGamma.get());
        ASSERT_TRUE(server.WaitForReports(expected));
        // The upload ends by itself, its reply read: settling stops uploads still running, and one stopped at quit
        // is not said (on a loaded machine the reply may not have been read when the request has arrived).
        ASSERT_TRUE(testsupport::WaitUntil([] { return ShareInfo::RunningUploads() == 0; }));
        ASSERT_EQ(server.Settle(expected), expected);
        // Lets events waiting on the main thread run, so that a message due by now is in said
        // before the caller looks.
        QCoreApplication::processEvents();
    };
    sendAndSettle(1);
    EXPECT_TRUE(said.isEmpty());
    // A modal window open (a measuring run) holds the word back until it ends.
    auto modal = std::make_unique<QDialog>();
    // Shown with show() instead of exec(), the dialog is modal while the test keeps running
    // beneath it.
    modal->setModal(true);
    modal->show();
    // This reply stays set for the rest of the test, so the second and the third report both fail.
    server.SetUsageReply(LocalHttpServer::Answer(503, ""));
    sendAndSettle(2);
    EXPECT_TRUE(said.isEmpty()) << "nothing over the modal window";
    modal.reset();
    // Deleting the dialog ends the modal state, but the message need not come in the same moment,
    // hence the wait.
    EXPECT_TRUE(testsupport::WaitUntil([&said] { return !said.isEmpty(); })) << "the word held back comes";
    // A second failure in the same session with no modal window open: it must add nothing, so said
    // still has one entry at the end.
    sendAndSettle(3);
    // The hook holds said by reference and is removed before said goes out of scope.
    framework::SetMessageBoxHook({});
    EXPECT_EQ(said, QStringList{ShareInfoLocal::kReportNotSent()});
}

// The error dialog's report leaves from its buttons: OK in the background with consent; Help without consent only
// after the user said yes to this one report, and its reply opens only as an https page of the report server. No
// means the local help and no request.
TEST_F(ProgramReports, ErrorDialogAndUnhandledErrorSendTheirReports) {
    QStringList opened;
    int localHelp = 0;
    // Starts as a copy of the current services so that only openUrl is replaced; no real browser
    // opens, and the addresses are kept for comparison.
    DialogServices::Services services = DialogServices::Current();
    services.openUrl = [&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    };
    const DialogServices::Services previous = DialogServices::Install(services);
    const DisplayErrorDial::LocalHelp previousHelp = DisplayErrorDial::SetLocalHelp([&localHelp] {
        ++localHelp;
        return true;
    });
    // The reply puts a space before this address and a line end after it, while opened must hold
    // the bare address: the blanks around it have to be dropped before it is opened.
    const QString page = QUrl(server.server->BaseUrl()).resolved(QUrl("help/e/42")).toString();
    // The server's own host is 127.0.0.1 over https: an allowed help page.
    server.SetErrorReply(LocalHttpServer::Answer(200, (" " + page + "\n").toUtf8()));

    Consent(true);
    {
        // The dialog is destroyed at the end of this block, before the report is waited for, so
        // the background upload has to manage without it.
        DisplayErrorDial dialog;
        dialog.SetError("Failed", 42, "a/Place", "Run");
        dialog.PB_OK1->click();
    }
    ASSERT_TRUE(server.WaitForReports(1));
    // The hook reads answer at the time of each alert, so one hook serves both rounds of the loop
    // below.
    bool answer = false;
    AlertDialog::SetShowHook(
        [&answer](AlertDialog& alert) { answer ? alert.OKButton_Action() : alert.CancelButton_Action(); });
    Consent(false);
    // The No comes first and accounts for the one local help and no request; the Yes then accounts
    // for the one opened page and the second report.
    for (bool yes : {false, true}) {
        answer = yes;
        DisplayErrorDial dialog;
        dialog.SetError("Failed", 42, "a/Place", "Run");
        dialog.PB_HELP->click();
    }
    EXPECT_EQ(localHelp, 1);
    EXPECT_EQ(opened, QStringList{page});

    Consent(true);
    App::Event_UnhandledException(nullptr);
    // The flag is static, so it is put back for whatever runs after this test.
    App::fQuitting = false;

    // Only the OK report was waited for. Those of Help and of the unhandled error are expected to
    // have arrived by the time their calls return.
    const QList<ReportServerStandIn::Received> reports = server.Reports();
    ASSERT_EQ(reports.size(), 3);
    // The background report goes to the same address as usage reports, and only its ReportType
    // tells it apart; the other two go to /errorreport/.
    EXPECT_EQ(reports[0].target, "/shareinfo/");
    EXPECT_EQ(reports[1].target, "/errorreport/");
    EXPECT_EQ(reports[2].target, "/errorreport/");
    for (const ReportServerStandIn::Received& r : reports)
        EXPECT_EQ(ElementText(r.report, "ReportType"), "ErrorReport");
    EXPECT_EQ(ElementText(reports[1].report, "Code"), "42");
    EXPECT_EQ(ElementText(reports[1].report, "ExceptionType"), "CheckErrorDialog");
    // The readable stack names the routines that pressed the button, as far as their demangled names tell.
    EXPECT_TRUE(ElementText(reports[1].report, "Stack").contains("Sub QAbstractButton::click()"))
        << ElementText(reports[1].report, "Stack").toStdString();
    EXPECT_NE(ElementText(reports[1].report, "RawStack"), "-NoRawStackDump-");
    EXPECT_EQ(ElementText(reports[2].report, "Where"), "App.UnhandledException");
    EXPECT_EQ(ElementText(reports[2].report, "Message"), "UnhandledException");

    // Both replacements hold locals of this test by reference, so the earlier ones are put back
    // before those locals go.
    DisplayErrorDial::SetLocalHelp(previousHelp);
    DialogServices::Install(previous);
}

} // namespace
