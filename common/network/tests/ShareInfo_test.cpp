/*
 * Runs the report code against a private home folder and a local https server, then checks what
 * was written to disk, what arrived and what came back. The Reports fixture installs a small
 * program description whose callbacks fill the document; its tests build or send a report and read
 * the result. An error given to SetError stays pending until a build succeeds, so the order of
 * SetError, CreateRecord and SendReport decides which type of report comes out. The ReportTexts
 * tests need no server: they call the text functions directly, and those that change environment
 * variables put them back.
 */
#include "common/network/ShareInfo.h"
#include "common/network/tests/ReportServerStandIn.h"
#include "platform/testsupport/PrivateHome.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <stdexcept>

namespace {

using testsupport::ChildNames;
using testsupport::ElementText;
using testsupport::LocalHttpServer;
using testsupport::ReportServerStandIn;
using testsupport::WaitUntil;

// Asks the user database for the process's real user, so changes to USER or LOGNAME do not affect
// it. The result is a null string when the user has no entry.
QString LoginName() {
    const passwd* entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// A private home, a program with a small section writer (one "Information" per given display and a "Paths" section
// that names files in the home folder) and a display without a record.
class Reports : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::EnsureApplication();
        ASSERT_TRUE(home.IsValid());
        ShareInfo::Program program;
        program.name = QStringLiteral("TamsinQuell");
        program.version = QStringLiteral("5.8.1.24");
        program.language = QStringLiteral("ENU");
        program.prefsFolderName = QStringLiteral("TamsinQuell");
        // Reads failBuild at each build, so a test can make one build fail and let the next
        // succeed. It throws before anything is added to the root.
        program.writeType = [this](QDomDocument& document, bool isError) {
            if (failBuild)
                throw std::runtime_error("section writer failed");
            QDomElement root = document.documentElement();
            ShareInfo::AddTextElement(document, root, QStringLiteral("ReportType"),
                                      isError ? QStringLiteral("ErrorReport") : QStringLiteral("ShareInfo"));
        };
        // Without a display the "Information" section is left out and "Paths" is still written,
        // which is what CreateRecord(nullptr) gives.
        program.createRecord = [](QDomDocument& document, QDomElement& report, Lutrix* display, const QDomDocument*) {
            if (display) {
                QDomElement information = ShareInfo::AddElement(document, report, QStringLiteral("Information"));
                ShareInfo::AddMonitor(document, information, *display);
            }
            // Two paths that must not leave as they are: one under the home folder, and one
            // outside it that has the login as a folder name.
            QDomElement paths = ShareInfo::AddElement(document, report, QStringLiteral("Paths"));
            ShareInfo::AddTextElement(document, paths, QStringLiteral("Home"),
                                      QDir::homePath() + QStringLiteral("/.local/share/icc/Display.icc"));
            ShareInfo::AddTextElement(document, paths, QStringLiteral("Login"),
                                      QStringLiteral("/media/") + LoginName() + QStringLiteral("/Display.icc"));
        };
        // SetProgram hands back the description that was set before, which TearDown needs. The
        // writeType callback captures this fixture, so it must not stay installed once the fixture
        // is gone.
        previous = ShareInfo::SetProgram(std::move(program));
        display::ActiveDisplay active;
        active.id = 7;
        active.screenName = QStringLiteral("Screen 1");
        display = std::make_unique<Lutrix>(active);
        // Kind 4 lies just past the named kinds 0 to 3, so the report has to show the number:
        // "Unknown (4)".
        display->SetMonitorType(lutrix::MonitorTypeOf(4));
    }
    // Uploads are ended first, while this fixture's program and private home still exist; only
    // then does the earlier program return.
    void TearDown() override {
        ShareInfo::CleanUpThreads();
        ShareInfo::SetProgram(std::move(previous));
    }

    // Where the tests look for Report.xml and for archives left behind. The last part but one is
    // the prefsFolderName given in SetUp.
    QString ReportFolder() const { return home.ConfigDir() + QStringLiteral("/Corvane/TamsinQuell/ShareInfo"); }

    // Declared first and so destroyed last: the private home outlives the display and the saved
    // program.
    testsupport::PrivateHome home;
    ShareInfo::Program previous;
    std::unique_ptr<Lutrix> display;
    bool failBuild = false;
};

// The document's frame and sections, an error that makes exactly one error report, and the fields the consent text
// promises to keep out: the network address field is there but empty, no text names the home folder or the login.
TEST_F(Reports, DocumentHoldsItsSectionsAndNoPersonalData) {
    ShareInfo::WriteFile(display.get(), QStringLiteral("Report"));
    const std::optional<QFileInfo> written = ShareInfo::FindXML();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->fileName(), "Report.xml");
    QFile file(written->filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QDomDocument usage;
    ASSERT_TRUE(usage.setContent(xml));
    const QDomElement root = usage.documentElement();
    EXPECT_EQ(root.tagName(), "Report");
    // The order counts here. ReportType comes from the fixture's writeType, Information and Paths
    // from its createRecord, and the frame between them from ShareInfo.
    EXPECT_EQ(ChildNames(root), QStringList({"ReportType", "Version", "DateUnix", "DateText", "Application",
                                             "OperatingSystem", "Information", "Paths"}));
    EXPECT_EQ(ElementText(usage, "ReportType"), "ShareInfo");
    EXPECT_EQ(ChildNames(root.firstChildElement("Application")), QStringList({"Name", "Version", "Language"}));
    EXPECT_EQ(root.firstChildElement("Application").firstChildElement("Version").text(), "5.8.1");
    const QDomElement os = root.firstChildElement("OperatingSystem");
    EXPECT_EQ(ChildNames(os),
              QStringList({"Platform", "Version", "IsAdministrator", "MAC", "ProfilePath", "MacModel"}));
    EXPECT_EQ(os.firstChildElement("Platform").text(), "Linux");
    EXPECT_FALSE(os.firstChildElement("Version").text().isEmpty());
    // The list of names above already proved that the element exists, so an empty text here means
    // an empty field and not a missing one.
    EXPECT_TRUE(os.firstChildElement("MAC").text().isEmpty());
    const QDomElement monitor = root.firstChildElement("Information").firstChildElement("Monitor");
    EXPECT_EQ(ChildNames(monitor), QStringList({"SystemName", "UserName", "Manufacturer", "Model", "Type",
                                                "ResolutionHorizontal", "ResolutionVertical", "ColorDepth", "Gamut",
                                                "Backlight", "Key", "VID", "PID", "MonitorList"}));
    EXPECT_EQ(monitor.firstChildElement("Type").text(), "Unknown (4)");
    // A display without a record: the record fields are empty.
    EXPECT_EQ(monitor.firstChildElement("Model").text(), "");
    EXPECT_EQ(ElementText(usage, "Home"), "~/\u2026.icc");
    EXPECT_EQ(ElementText(usage, "Login"), "/media/(user)/Display.icc");
    // Searches the raw bytes, so a leak in a section not looked at above would show as well. The
    // login is searched for between slashes, because a short login could turn up inside an
    // ordinary word.
    EXPECT_FALSE(xml.contains(home.HomeDir().toUtf8()));
    EXPECT_FALSE(xml.contains(("/" + LoginName() + "/").toUtf8()));

    // Three stack lines and no raw stack: the lines are joined with line ends, and the empty list
    // becomes the placeholder text checked below.
    ShareInfo::SetError(-1, "Failed", "DisplayErrorDial", "CheckErrorDialog", {"Sub A()", "Sub B()", "Sub C()"}, {});
    QDomDocument error = ShareInfo::CreateRecord(nullptr);
    EXPECT_EQ(ElementText(error, "ReportType"), "ErrorReport");
    // The error section follows whatever the program's own callbacks added, so it is the last
    // child.
    const QDomElement section = error.documentElement().lastChildElement();
    EXPECT_EQ(section.tagName(), "Error");
    EXPECT_EQ(ChildNames(section),
              QStringList({"Where", "Date", "Code", "Message", "ExceptionType", "Stack", "RawStack"}));
    EXPECT_EQ(section.firstChildElement("Code").text(), "-1");
    EXPECT_EQ(section.firstChildElement("Stack").text(), "Sub A()\nSub B()\nSub C()");
    EXPECT_EQ(section.firstChildElement("RawStack").text(), "-NoRawStackDump-");
    EXPECT_TRUE(
        error.documentElement().firstChildElement("OperatingSystem").firstChildElement("ProfilePath").text().isEmpty());
    // The build above used up the pending error, so a second one is a usage report again.
    EXPECT_EQ(ElementText(ShareInfo::CreateRecord(nullptr), "ReportType"), "ShareInfo");
}

// A build that fails leaves no report to find, however good the one before was, and keeps its error pending.
TEST_F(Reports, FailedBuildLeavesNothingToSend) {
    ReportServerStandIn server;
    ASSERT_TRUE(server.IsListening());
    // A good report is put in place first. Otherwise FindXML finding nothing after the failure
    // would not show that the old report had been removed.
    ShareInfo::WriteFile(display.get(), QStringLiteral("Report"));
    ASSERT_TRUE(ShareInfo::FindXML());
    ShareInfo::SetError(3, "Failed", "Here", "CheckErrorDialog", {}, {});
    failBuild = true;
    // The exception thrown by writeType does not come out of SendReport; the caller gets an empty
    // reply.
    EXPECT_EQ(ShareInfo::SendReport(display.get(), QStringLiteral("Report"), true), "");
    EXPECT_FALSE(ShareInfo::FindXML());
    // No request at all: the earlier good report was not sent in place of the failed one.
    EXPECT_EQ(server.server->Requests().size(), 0);
    failBuild = false;
    // Had the failed build used up the error, this one would be a "ShareInfo" report.
    EXPECT_EQ(ElementText(ShareInfo::CreateRecord(nullptr), "ReportType"), "ErrorReport");
}

// The posted form and its archive as the receiver reads them, and which replies count as the help page's address.
TEST_F(Reports, ErrorReportGoesAsOneEntryArchiveAndOnlyASuccessIsAReply) {
    ReportServerStandIn server;
    ASSERT_TRUE(server.IsListening());
    // Each case pairs a server answer with what SendReport should return. The 500 case carries a
    // usable address to show that the status decides, and the last body is one byte over the cap,
    // which drops the whole reply and does not shorten it.
    const struct {
        const char* what;
        int status;
        QByteArray body;
        QString reply;
    } cases[] = {
        {"address with blanks and a line end", 200, "  https://help.example.org/e/9 \r\n",
         "https://help.example.org/e/9"},
        {"error page", 500, "https://help.example.org/e/9", ""},
        {"not found", 404, "<html>gone</html>", ""},
        {"reply past the cap", 200, QByteArray(ShareInfo::kMaxReplyBytes + 1, 'x'), ""},
    };
    // The server keeps the reports of all cases, so the count grows by one per round and the last
    // report belongs to the current case.
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetErrorReply(LocalHttpServer::Answer(c.status, c.body));
        // Needed in each round, because the build in SendReport uses up the error; without it the
        // second round would send a usage report.
        ShareInfo::SetError(9, "Failed", "Here", "CheckErrorDialog", {"Sub A()"}, {"raw"});
        // An error report is sent while the caller waits for the reply, so the server's list can
        // be read straight afterwards without waiting.
        EXPECT_EQ(ShareInfo::SendReport(display.get(), QStringLiteral("Report"), true), c.reply);
        ++sent;
        const QList<ReportServerStandIn::Received> reports = server.Reports();
        ASSERT_EQ(reports.size(), sent);
        const ReportServerStandIn::Received& r = reports.last();
        EXPECT_EQ(r.target, "/errorreport/");
        EXPECT_EQ(r.parts, 1);
        EXPECT_EQ(r.partName, "Report");
        EXPECT_TRUE(r.fileName.endsWith(".zip")) << r.fileName.toStdString();
        EXPECT_EQ(r.entries, 1);
        // Cutting three characters takes off "zip" and leaves the dot, so an archive "a.zip" must
        // hold an entry "a.xml".
        EXPECT_EQ(r.entryName, r.fileName.chopped(3) + "xml");
        EXPECT_EQ(r.entryComment, "comressed xml report");
        EXPECT_EQ(r.method, 8);
        EXPECT_EQ(ElementText(r.report, "ReportType"), "ErrorReport");
        EXPECT_EQ(ElementText(r.report, "Where"), "Here");
        EXPECT_EQ(ElementText(r.report, "RawStack"), "raw");
        // ElementText also gives an empty result when the element is missing, so the next check
        // makes sure that it is there.
        EXPECT_TRUE(ElementText(r.report, "MAC").isEmpty());
        EXPECT_FALSE(r.report.elementsByTagName("MAC").isEmpty());
        // The entry is the report file's bytes; the archive is gone, the report stays.
        QFile report(ReportFolder() + "/Report.xml");
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        EXPECT_EQ(r.xml, report.readAll());
        EXPECT_EQ(QDir(ReportFolder()).entryList({"*.zip"}, QDir::Files), QStringList());
    }
    // Without a report nothing goes out.
    EXPECT_EQ(ShareInfo::SendXML(std::nullopt, true), "");
    // The count is still that of the cases above, so the call without a report made no request.
    EXPECT_EQ(server.server->Requests().size(), sent);
}

// A usage report leaves at once on its own thread, which is released when it ends; at quit a slow upload is told
// to stop and waited for only within the limit.
TEST_F(Reports, UsageReportsUploadInTheBackgroundAndQuitEndsThem) {
    ReportServerStandIn server;
    ASSERT_TRUE(server.IsListening());
    // Empty although the server answers with success: a background upload has no reply to give to
    // its caller.
    EXPECT_EQ(ShareInfo::SendReport(display.get(), QStringLiteral("Report"), false), "");
    ASSERT_TRUE(server.WaitForReports(1));
    // The server has the report before the upload has dealt with the reply, so the thread's end is
    // waited for separately. The check for leftover archives below relies on it.
    EXPECT_TRUE(WaitUntil([] { return ShareInfo::RunningUploads() == 0; }));
    const QList<ReportServerStandIn::Received> reports = server.Reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].target, "/shareinfo/");
    EXPECT_EQ(ElementText(reports[0].report, "ReportType"), "ShareInfo");
    EXPECT_EQ(QDir(ReportFolder()).entryList({"*.zip"}, QDir::Files), QStringList());
    EXPECT_TRUE(QFileInfo::exists(ReportFolder() + "/Report.xml"));

    // A reply held back far longer than the quit's limit: the send returned with the upload still running, and the
    // quit ends it within the limit, not at the reply.
    constexpr int kReplyMs = 40000, kLimitMs = 2000;
    server.SetUsageReply(LocalHttpServer::Answer(200, "", kReplyMs));
    QElapsedTimer timer;
    // Started before the send, so a send that waited for the reply would break the time bound too.
    timer.start();
    ShareInfo::SendReport(display.get(), QStringLiteral("Report"), false);
    // Two, because the server still counts the report from the first half of the test.
    ASSERT_TRUE(server.WaitForReports(2));
    // The request has arrived and its reply is held back for 40 seconds, so the upload must still
    // be running.
    EXPECT_EQ(ShareInfo::RunningUploads(), 1);
    ShareInfo::CleanUpThreads(kLimitMs);
    // Half the reply time, 20 seconds, is far above the 2 second limit, which leaves room for a
    // slow machine, yet well short of the 40 seconds a wait for the reply would take.
    EXPECT_LT(timer.elapsed(), kReplyMs / 2) << "the quit waited for the reply";
    EXPECT_EQ(ShareInfo::RunningUploads(), 0);
}

// A background upload the server did not take is told on the main thread, once for each such upload; one taken, or
// one stopped at quit, is not.
TEST_F(Reports, AFailedBackgroundUploadIsTold) {
    ReportServerStandIn server;
    ASSERT_TRUE(server.IsListening());
    int told = 0;
    // The notice holds a reference to the local counter, so it has to be taken out again before
    // the test returns.
    ShareInfo::SetUploadFailedNotice([&told] { ++told; });
    // The notice is delivered through the main thread's event loop. Once no upload is running, one
    // round of events brings in a notice still queued.
    const auto settle = [] {
        EXPECT_TRUE(WaitUntil([] { return ShareInfo::RunningUploads() == 0; }));
        QCoreApplication::processEvents();
    };
    const struct {
        int status;
        int told;
    } cases[] = {{200, 0}, {204, 0}, {404, 1}, {503, 1}};
    // Not reset between cases, unlike told: WaitForReports counts all reports since the server
    // started.
    int sent = 0;
    for (const auto& c : cases) {
        told = 0;
        server.SetUsageReply(LocalHttpServer::Answer(c.status, ""));
        ShareInfo::SendReport(display.get(), QStringLiteral("Report"), false);
        ASSERT_TRUE(server.WaitForReports(++sent));
        settle();
        EXPECT_EQ(told, c.told) << c.status;
    }
    told = 0;
    // Held back for 4 seconds, longer than the 2 seconds given to CleanUpThreads, so the upload is
    // stopped before its reply comes.
    server.SetUsageReply(LocalHttpServer::Answer(200, "", 4000));
    ShareInfo::SendReport(display.get(), QStringLiteral("Report"), false);
    ASSERT_TRUE(server.WaitForReports(++sent));
    ShareInfo::CleanUpThreads(2000);
    // Gives a wrongly queued notice the chance to arrive; without this the count would be 0 either
    // way.
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 0) << "an upload stopped at quit";
    ShareInfo::SetUploadFailedNotice({});
}

// Each way a path under the home folder or the login can be written leaves the machine without them, and the words
// of a message after a path stay.
TEST(ReportTexts, PathsUnderHomeAndTheLoginAreTakenOutInEveryForm) {
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    // A made-up login, set in both variables, lets the cases spell out "/home/zorbalin" and
    // "~zorbalin" whoever runs the test.
    const QByteArray login = "zorbalin";
    // A variable that was not set is saved as a null array, which the restoring loop at the end
    // tells apart from an empty one.
    const QByteArray saved[] = {qgetenv("USER"), qgetenv("LOGNAME")};
    qputenv("USER", login);
    qputenv("LOGNAME", login);
    const QString h = QDir::homePath();
    // The same home folder in the other spellings the cases use. For "/home/x" these are
    // "%2Fhome%2Fx", then "\/home\/x", "\home\x" and "\\home\\x".
    QString encoded = h;
    encoded.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    QString json = h, backslashed = h, doubled = h;
    json.replace(QLatin1Char('/'), QStringLiteral("\\/"));
    backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    doubled.replace(QLatin1Char('/'), QStringLiteral("\\\\"));
    const std::pair<QString, QString> cases[] = {
        {"[" + h + "/Documents/a.icc]", "[~/\u2026.icc]"},
        {"{\"path\":" + h + "/a.icc}", "{\"path\":~/\u2026.icc}"},
        {"a|" + h + "/x/b.tif|c", "a|~/\u2026.tif|c"},
        {"copy@" + h + "/x.icc", "copy@~/\u2026.icc"},
        {"Open /" + h + "/Pictures/a.tif now", "Open ~/\u2026.tif now"},
        {"Open " + h.toUpper() + "/PICTURES/A.TIF", "Open ~/\u2026.TIF"},
        {"url=" + encoded + "%2FDocuments%2Fa.icc", "url=~/\u2026.icc"},
        {"file://" + encoded + "%2Fa.icc", "file://~/\u2026.icc"},
        {"Read /home/zorbalin/Documents/a.icc", "Read ~/\u2026.icc"},
        {"Read /HOME/ZORBALIN", "Read ~"},
        {"a backup of zorbalin_old", "a backup of (user)_old"},
        {"Saved " + h + "/Acme Client/Acme proof.icc and sent it to /usr/share/x.txt",
         "Saved ~/\u2026.icc and sent it to /usr/share/x.txt"},
        {"Removed " + h + "/Documents and then /usr/share/x.txt", "Removed ~/\u2026 and then /usr/share/x.txt"},
        {"Cannot write " + h + "/Acme Client/Acme proof.icc: disk full", "Cannot write ~/\u2026.icc: disk full"},
        {"In " + h + "/Acme Client/", "In ~/\u2026"},
        {"Settings in " + h + "/.config/a.d/b.xml.", "Settings in ~/\u2026.xml."},
        {h, "~"},
        {"/mnt" + h + "x/a.icc", "/mnt" + h + "x/a.icc"},
        // Written from the home folder's short forms; another user's stays.
        {"Saved ~/Documents/Acme Client/Acme proof.icc today", "Saved ~/\u2026.icc today"},
        {"Saved ~zorbalin/Acme Client/b.tif", "Saved ~/\u2026.tif"},
        {"Saved ~ZORBALIN", "Saved ~"},
        {"From ~guest/a.icc and ~ alone", "From ~guest/a.icc and ~ alone"},
        // JSON-escaped, with backslashes, single or doubled.
        {"{\"path\":\"" + json + "\\/Acme Client\\/a.icc\"}", "{\"path\":\"~/\u2026.icc\"}"},
        {"{\"path\":\"\\/home\\/zorbalin\\/Acme.icc\"}", "{\"path\":\"~/\u2026.icc\"}"},
        {"Open " + backslashed + "\\Acme Client\\a.tif now", "Open ~/\u2026.tif now"},
        {"Open " + doubled + "\\\\Acme\\\\a.tif", "Open ~/\u2026.tif"},
        // With "." folders between the names.
        {"Read /home/./zorbalin/Acme/a.icc", "Read ~/\u2026.icc"},
        {"Read /home/.//./zorbalin/./Acme/a.icc", "Read ~/\u2026.icc"},
        // Glued to the word before it.
        {"copy" + h + "/Acme Client/a.icc", "copy~/\u2026.icc"},
        {"Saved/home/zorbalin/Acme.icc", "Saved~/\u2026.icc"},
        {"at~/Acme/a.icc", "at~/\u2026.icc"},
        // Deeper in another path, in any form, it is another folder.
        {"/media" + h + "/a.icc", "/media" + h + "/a.icc"},
        {"%2Fmedia" + encoded + "%2Fa.icc", "%2Fmedia" + encoded + "%2Fa.icc"},
        {"\\media" + backslashed + "\\a.icc", "\\media" + backslashed + "\\a.icc"},
    };
    for (const auto& [text, scrubbed] : cases)
        EXPECT_EQ(ShareInfo::WithoutPersonalData(text), scrubbed) << text.toStdString();
    const char* names[] = {"USER", "LOGNAME"};
    for (int i = 0; i < 2; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}

// The host name leaves in none of its forms: whole, short, or the short name's first part alone, in any letter case
// and inside paths; each only as a word of its own, so longer words holding it stay, and neither the later parts nor
// a first part of two characters or of digits blot out ordinary words.
TEST(ReportTexts, TheHostNameIsTakenOutInItsFormsAsWholeWords) {
    const QByteArray saved = qgetenv("HOSTNAME");
    // For "hostplanted-box.studio.example" the forms are the whole name, "hostplanted-box" and
    // "hostplanted". In the texts a hyphen, an underscore or a slash ends a word but a letter or
    // digit does not, so "hostplanted_old" becomes "(host)_old" while "hostplanted2" stays.
    const struct {
        const char* host;
        const char* text;
        const char* scrubbed;
    } cases[] = {
        {"hostplanted-box.studio.example", "Made on hostplanted-box.studio.example", "Made on (host)"},
        {"hostplanted-box.studio.example", "Made on hostplanted-box today", "Made on (host) today"},
        {"hostplanted-box.studio.example", "Made on hostplanted, sent", "Made on (host), sent"},
        {"hostplanted-box.studio.example", "HOSTPLANTED and Hostplanted", "(host) and (host)"},
        {"hostplanted-box.studio.example", "Read /srv/hostplanted/a.icc", "Read /srv/(host)/a.icc"},
        {"hostplanted-box.studio.example", "smb://HostPlanted/share", "smb://(host)/share"},
        {"hostplanted-box.studio.example", "hostplanted_old and hostplanted-other", "(host)_old and (host)-other"},
        {"hostplanted-box.studio.example", "hostplantedx, xhostplanted, hostplanted2",
         "hostplantedx, xhostplanted, "
         "hostplanted2"},
        {"hostplanted-box.studio.example", "A dialog box and its boxes", "A dialog box and its boxes"},
        {"hostplanted_box", "Made on hostplanted", "Made on (host)"},
        {"ab-box", "An ab test on ab-box", "An ab test on (host)"},
        {"042-lab", "Error 042 on 042-lab", "Error 042 on (host)"},
        {"quell.example", "Made on Quell", "Made on (host)"},
    };
    for (const auto& c : cases) {
        // Set anew before each call, so the host name has to be read at the call and not
        // remembered from an earlier one.
        qputenv("HOSTNAME", c.host);
        EXPECT_EQ(ShareInfo::WithoutPersonalData(QString::fromLatin1(c.text)).toStdString(), c.scrubbed) << c.host;
    }
    saved.isNull() ? qunsetenv("HOSTNAME") : qputenv("HOSTNAME", saved);
}

// Fixed inputs for the small text functions: file names from a time, version numbers, monitor
// kinds and the system's name.
TEST(ReportTexts, NamesVersionsAndSystemTexts) {
    // Single digits throughout show that day, month and time are written without leading zeros:
    // 7.3.2024-9.5.2.
    const QDateTime at(QDate(2024, 3, 7), QTime(9, 5, 2));
    EXPECT_EQ(ShareInfo::CreateUniqueName("zip", at), "7.3.2024-9.5.2.zip");
    EXPECT_EQ(ShareInfo::CreateUniqueName("xml", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))),
              "31.12.2025-23.59.59.xml");

    // Three numbers always come out. Reading ends at the first character that does not fit, so
    // "5.8b.3" gives 5 and 8 and the third becomes 0; leading zeros go, as in "07.010.2".
    const std::pair<const char*, const char*> versions[] = {
        {"5.8.1", "5.8.1"}, {"5.8.1.24", "5.8.1"}, {"5.8", "5.8.0"},       {"5.8b.3", "5.8.0"},
        {"", "0.0.0"},      {"x.1.2", "0.0.0"},    {"07.010.2", "7.10.2"},
    };
    for (const auto& [text, numbers] : versions)
        EXPECT_EQ(ShareInfo::VersionNumbers(text), numbers) << text;

    // Kinds 0 to 3 have names; a value on either side of them keeps its number in the text.
    const std::pair<int64_t, const char*> kinds[] = {{0, "LCD"},    {1, "CRT"},         {2, "Projector"},
                                                     {3, "Laptop"}, {4, "Unknown (4)"}, {-1, "Unknown (-1)"}};
    display::ActiveDisplay active;
    active.id = 1;
    Lutrix display(active);
    for (const auto& [kind, text] : kinds) {
        display.SetMonitorType(lutrix::MonitorTypeOf(kind));
        EXPECT_EQ(ShareInfo::DefMonitorType(display), text) << kind;
    }

    QTemporaryDir dir;
    // PRETTY_NAME wins when present; otherwise NAME and VERSION_ID are joined. Values may stand in
    // double quotes, single quotes or none. A null expectation means that the file names no system
    // and the text must begin with "Linux ".
    const std::pair<const char*, const char*> releases[] = {
        {"NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME='Fedora Linux'\nVERSION_ID=40\n", "Fedora Linux 40"},
        {"# nothing but a comment\n", nullptr},
    };
    for (const auto& [content, text] : releases) {
        QFile file(dir.filePath("os-release"));
        // The same file serves all cases, so what the case before wrote has to be cut off first.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing writes out the buffered bytes; GetOSVersion opens the file by name and could
        // otherwise find it empty.
        file.close();
        const QString version = ShareInfo::GetOSVersion(file.fileName());
        if (text)
            EXPECT_EQ(version, text);
        else
            EXPECT_TRUE(version.startsWith("Linux ")) << version.toStdString();
    }
    // A file that cannot be opened leads to the same fallback as one without names.
    EXPECT_TRUE(ShareInfo::GetOSVersion(dir.filePath("missing")).startsWith("Linux "));
}

} // namespace
