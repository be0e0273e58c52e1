#include "analyzer/app/App.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/ShareInfoLocal.h"
#include "analyzer/app/globals.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/measurements/tests/SimulatedSensor.h"
#include "analyzer/report/ReportBackdrop.h"
#include "analyzer/report/fill/ElementReaders.h"
#include "analyzer/report/pages/PageFormat.h"
#include "analyzer/report/pages/Ratings.h"
#include "analyzer/report/pages/ReportPages.h"
#include "analyzer/report/wndReport.h"
#include "analyzer/windows/controls/GraffitiAquaTabPanelDeux.h"
#include "analyzer/windows/controls/ZoomPanel.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/network/ShareInfo.h"
#include "common/network/tests/ReportServerStandIn.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/ManualClock.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "platform/testsupport/PdfReadBack.h"
#include "platform/testsupport/PrivateHome.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Flags = wndReport::FillFlags;

// The flags in one text, in their order.
QString Text(const Flags& f) {
    QString text;
    for (bool flag : {f.tab, f.gamut, f.tone, f.uniformity, f.contrast, f.osd, f.accuracy, f.rating})
        text += flag ? u'1' : u'0';
    return text;
}

QStringList Keys(const ResultsDictionary& dictionary) {
    QStringList keys;
    for (const auto& entry : dictionary.Entries())
        keys << entry.first;
    return keys;
}

// What a filling does to the pages, in small: each flagged page (and accuracy and rating always) gets one line
// naming it and the filling's number; ft is cleared and gets one printed page per page built by this filling.
void TestFiller(wndReport& window, const Flags& flags, int number) {
    const bool built[wndReport::kPageCount] = {flags.gamut, flags.tone, flags.contrast, flags.osd, flags.uniformity,
                                               true,        true};
    window.ft->getDoc().clear();
    for (int page = 0; page < wndReport::kPageCount; ++page) {
        if (!built[page])
            continue;
        const QString text = QStringLiteral("Section %1 pass %2").arg(page).arg(number);
        for (FormattedText* target : {window.PageText(page), window.ft}) {
            if (target != window.ft)
                target->getDoc().clear();
            FTParagraph* paragraph = target->getDoc().addNewParagraph();
            paragraph->setPageBreak(target == window.ft && target->getDoc().getParagraphCount() > 1);
            auto run = std::make_unique<FTStyleRun>();
            run->setText(text);
            paragraph->addObject(std::move(run));
        }
    }
    if (flags.tab)
        window.tabs->SetTabValue(0);
}

class Report : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        mPreviousMessage = framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
        mPreviousDialog = wndReport::SetFileDialogHook([this](wndReport::FileDialog, const QString& proposed) {
            mProposed = proposed;
            return mAnswer;
        });
        mPreviousFiller = wndReport::SetFiller([this](wndReport& window, const Flags& flags) {
            mFills.push_back(flags);
            TestFiller(window, flags, static_cast<int>(mFills.size()));
        });
    }
    void TearDown() override {
        wndReport::Release();
        framework::SetMessageBoxHook(mPreviousMessage);
        wndReport::SetFileDialogHook(mPreviousDialog);
        wndReport::SetFiller(mPreviousFiller);
        wndReport::SetPrintDialogHook({});
        wndReport::SetModalHook({});
        framework::SetClock(nullptr);
    }
    QString Path(const QString& name) const { return QDir(mHome.Root()).filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    static QDomDocument Results(const QString& displayName = QStringLiteral("Desk")) {
        QDomDocument document = ResultsDocument::New(displayName);
        document.documentElement().appendChild(document.createElement(QStringLiteral("tone")));
        return document;
    }
    static QString PageContent(wndReport& window, int page) { return window.PageText(page)->plainText().trimmed(); }

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    std::optional<QString> mAnswer;
    QString mProposed;
    std::vector<Flags> mFills;
    framework::MessageBoxHook mPreviousMessage;
    wndReport::FileDialogHook mPreviousDialog;
    wndReport::Filler mPreviousFiller;
};

// A saved analysis sends its usage record, the results inside, only when the user agreed to share.
TEST_F(Report, ASavedAnalysisSendsItsUsageRecordOnlyWithConsent) {
    testsupport::ReportServerStandIn server;
    ASSERT_TRUE(server.IsListening());
    globals::LoadPreferencesMonitor();
    ShareInfoLocal::Install();
    for (bool share : {false, true}) {
        SCOPED_TRACE(share ? "consent given" : "consent refused");
        globals::gNewPrefs->SetValue(QStringLiteral("firstRun"), false);
        globals::gNewPrefs->SetValue(QStringLiteral("shareInformation"), share);
        mAnswer = Path(QStringLiteral("run.xml"));
        ASSERT_EQ(wndReport::Instance().SaveAndShowReport(Results(QStringLiteral("Desk")), QStringLiteral("Desk")),
                  mAnswer);
        EXPECT_EQ(server.Settle(share ? 1 : 0), share ? 1 : 0);
    }
    const QList<testsupport::ReportServerStandIn::Received> reports = server.Reports();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].target, "/shareinfo/");
    EXPECT_EQ(testsupport::ElementText(reports[0].report, QStringLiteral("ReportType")), "ShareInfoRavel");
    const QDomElement results = reports[0].report.documentElement().lastChildElement();
    EXPECT_EQ(results.tagName(), Results().documentElement().tagName());
    EXPECT_EQ(results.firstChildElement(QStringLiteral("DisplayName")).text(), "Desk");
    App::SetReportHooks({});
    DisplayErrorDial::SetReportSender({});
    DisplayErrorDial::SetLocalHelp({});
    ShareInfo::SetProgram({});
    globals::gNewPrefs.reset();
}

TEST_F(Report, TheProposedFileNameIsSafe) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Desk, left", "Desk, left.xml"},
        {"../../etc/passwd", "etcpasswd.xml"},
        {"..", "Results.xml"},
        {"", "Results.xml"},
        {"a\nb\x01:c", "abc.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wndReport::ProposedFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

// The document is written whole to the chosen file, proposed in the documents folder under the display name, and
// every page is built; a cancelled dialog writes nothing and still builds the pages; a failed write is told, claims
// nothing and keeps the report built from the results.
TEST_F(Report, SavingWritesTheChosenFileOrTellsWhyNotAndAlwaysBuildsThePages) {
    ASSERT_TRUE(QDir().mkpath(mHome.HomeDir() + QStringLiteral("/Documents")));
    wndReport& report = wndReport::Instance();
    mAnswer = std::nullopt;
    EXPECT_FALSE(report.SaveAndShowReport(Results(QStringLiteral("Désk/2")), QStringLiteral("Désk/2")));
    EXPECT_EQ(mProposed, mHome.HomeDir() + QStringLiteral("/Documents/Désk2.xml"));
    ASSERT_EQ(mFills.size(), 1u);
    EXPECT_EQ(Text(mFills[0]), "11111111");
    EXPECT_EQ(PageContent(report, wndReport::kTone), "Section 1 pass 1");

    mAnswer = Path(QStringLiteral("run.xml"));
    ASSERT_EQ(report.SaveAndShowReport(Results(QStringLiteral("Désk/2")), QStringLiteral("x")), mAnswer);
    const std::optional<QDomDocument> back = ResultsDocument::Read(*mAnswer);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->documentElement().firstChildElement(QStringLiteral("DisplayName")).text(), "Désk/2");
    EXPECT_TRUE(mMessages.isEmpty());

    // A folder in the file's place cannot be replaced.
    mAnswer = Path(QStringLiteral("blocked.xml"));
    ASSERT_TRUE(QDir().mkpath(*mAnswer));
    EXPECT_FALSE(report.SaveAndShowReport(Results(QStringLiteral("Other")), QStringLiteral("x")));
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].startsWith(QLatin1String("The results could not be saved")));
    EXPECT_EQ(mFills.size(), 3u) << "the pages are built from the unsaved results too";
    EXPECT_EQ(PageContent(report, wndReport::kTone), "Section 1 pass 3");
    EXPECT_EQ(report.Document().documentElement().firstChildElement(QStringLiteral("DisplayName")).text(), "Other");
}

// Results whose save failed stay in the window, unsaved: the Save button tries again (the dialog starts at the file
// chosen last, where another folder is a click away), and closing the window asks first, as the question of the
// calibration program's unsaved profile does: Save (Return) saves and closes only once the results are written,
// Discard closes without them, Go Back, Escape and a close of the question by the window system keep the window.
TEST_F(Report, AFailedSaveKeepsTheResultsAndClosingAsksFirst) {
    // A file in the folder's place: no one, root included, writes into it.
    const QString blocked = Write(QStringLiteral("notafolder"), "x") + QStringLiteral("/Desk.xml");
    const QString writable = Path(QStringLiteral("Desk.xml"));
    enum class Answer { Save, Discard, GoBack, Escape, Return, BoxClosed };
    Answer answer = Answer::GoBack;
    QStringList asked;
    // The question's hook goes on every way out of the test.
    struct Restore {
        OKCancelDialog::ShowHook previous;
        ~Restore() { OKCancelDialog::SetShowHook(previous); }
    } restore{OKCancelDialog::SetShowHook([&](OKCancelDialog& box) {
        asked << box.m_Message->text();
        EXPECT_EQ((QStringList{box.m_OK->text(), box.m_Cancel->text(), box.m_Third->text()}),
                  (QStringList{"Save", "Go Back", "Discard"}));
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
    })};
    const QString question = QStringLiteral(
        "The results of this analysis have not been saved. Do you want to save them before you close the report?");

    enum class Road { CloseButton, WindowClose };
    const struct {
        const char* what;
        Road road;
        Answer answer;
        std::optional<QString> chosen; // the save dialog's answer when the question saves
        bool closes;
        const char* written; // the file that holds the results afterwards
    } cases[] = {
        {"Close, Go Back", Road::CloseButton, Answer::GoBack, {}, false, ""},
        {"window closed, Escape", Road::WindowClose, Answer::Escape, {}, false, ""},
        {"Close, the question closed by the window system", Road::CloseButton, Answer::BoxClosed, {}, false, ""},
        {"window closed, Return saves into the same folder, still not writable", Road::WindowClose, Answer::Return,
         blocked, false, ""},
        {"Close, Save, the dialog cancelled", Road::CloseButton, Answer::Save, std::nullopt, false, ""},
        {"Close, Save into another folder", Road::CloseButton, Answer::Save, writable, true, "Desk.xml"},
        {"window closed, Discard", Road::WindowClose, Answer::Discard, {}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(writable);
        mMessages.clear();
        wndReport& report = wndReport::Instance();
        int closed = 0;
        report.closedAfterRun = [&] { ++closed; };
        report.show();
        mAnswer = blocked;
        EXPECT_FALSE(report.SaveAndShowReport(Results(QStringLiteral("Desk")), QStringLiteral("Desk")));
        ASSERT_EQ(mMessages.size(), 1);
        EXPECT_TRUE(mMessages[0].startsWith(QLatin1String("The results could not be saved")));
        EXPECT_TRUE(report.UnsavedResults());
        EXPECT_TRUE(report.Save->isVisible());
        EXPECT_EQ(report.Save->text(), "Save");

        asked.clear();
        answer = c.answer;
        mAnswer = c.chosen;
        mProposed.clear();
        if (c.road == Road::CloseButton)
            report.Close->click();
        else
            report.windowHandle()->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, QStringList{question});
        EXPECT_EQ(mProposed, c.answer == Answer::Save || c.answer == Answer::Return ? blocked : QString())
            << "the save dialog starts at the file chosen last";
        EXPECT_EQ(wndReport::Exists(), !c.closes);
        EXPECT_EQ(report.isVisible(), !c.closes);
        EXPECT_EQ(closed, c.closes ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(writable), std::string(c.written) == "Desk.xml");
        if (std::string(c.written) == "Desk.xml") {
            EXPECT_EQ(report.SavedFile(), writable);
            const std::optional<QDomDocument> back = ResultsDocument::Read(writable);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->documentElement().firstChildElement(QStringLiteral("DisplayName")).text(), "Desk");
        }
        if (!c.closes) {
            // Kept: still unsaved, and Save tries again; the answer this time writes them, the button goes and
            // Close closes without a word.
            EXPECT_TRUE(report.UnsavedResults());
            EXPECT_EQ(report.Document().documentElement().firstChildElement(QStringLiteral("DisplayName")).text(),
                      "Desk");
            mAnswer = writable;
            report.Save->click();
            EXPECT_TRUE(QFileInfo::exists(writable));
            EXPECT_FALSE(report.UnsavedResults());
            EXPECT_FALSE(report.Save->isVisible());
            asked.clear();
            report.Close->click();
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_FALSE(wndReport::Exists());
        }
        wndReport::Release();
    }

    // A cancelled save dialog holds the results unsaved too; a reopened file is saved already, and closes at once.
    mAnswer = std::nullopt;
    wndReport& report = wndReport::Instance();
    report.show();
    report.SaveAndShowReport(Results(QStringLiteral("Desk")), QStringLiteral("Desk"));
    EXPECT_TRUE(report.UnsavedResults());
    wndReport::Release();
    wndReport& reopened = wndReport::Instance();
    reopened.show();
    reopened.LoadFromXML(Write(QStringLiteral("Desk.xml"), Results().toByteArray()));
    EXPECT_FALSE(reopened.UnsavedResults());
    EXPECT_FALSE(reopened.Save->isVisible());
    asked.clear();
    reopened.Close->click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(wndReport::Exists());
}

// A malformed, foreign or hostile file (or one cut before its root) is refused with a message naming the file and why,
// and the report keeps the document and pages it showed.
TEST_F(Report, ReadingRefusesEveryFileThatIsNoSafeResultsDocument) {
    wndReport& report = wndReport::Instance();
    report.LoadFromXML(Write(QStringLiteral("good.xml"), Results().toByteArray()));
    ASSERT_EQ(mFills.size(), 1u);

    const QByteArray good = Results().toByteArray();
    const struct {
        const char* what;
        QByteArray bytes;
        const char* says;
    } refused[] = {
        {"empty", "", "not a readable results file"},
        {"plain text", "Ravel results", "not a readable results file"},
        {"cut before its root", good.left(good.indexOf("<Ravel") + 3), "not a readable results file"},
        {"another root", "<Other><Version>2</Version></Other>", "not an analysis results file"},
        {"a DTD with an entity", "<!DOCTYPE Ravel [<!ENTITY a \"aaaa\">]><Ravel><Version>&a;</Version></Ravel>",
         "not a readable results file"},
        {"an external entity", "<!DOCTYPE Ravel SYSTEM \"file:///etc/passwd\"><Ravel/>", "not a readable results"},
        {"too large", "<Ravel>" + QByteArray(17 * 1024 * 1024, ' ') + "</Ravel>", "cannot be read"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        try {
            report.LoadFromXML(Write(QStringLiteral("bad.xml"), c.bytes));
            ADD_FAILURE() << "read";
        } catch (const framework::IOException& e) {
            EXPECT_TRUE(e.Message().startsWith(QLatin1String("bad.xml: "))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.says))) << e.Message().toStdString();
        }
        EXPECT_EQ(mFills.size(), 1u);
        EXPECT_EQ(PageContent(report, wndReport::kTone), "Section 1 pass 1");
        EXPECT_FALSE(report.Document().documentElement().firstChildElement(QStringLiteral("tone")).isNull());
    }
    EXPECT_THROW(report.LoadFromXML(Path(QStringLiteral("missing.xml"))), framework::IOException);
}

// A results document as the analysis program writes it in simulation mode (its colour-accuracy test on the
// simulated sensor) is saved, read back and walked as dictionaries in document order.
class SimulatedReport : public analyzertest::SimulatedSensor {
protected:
    void TearDown() override {
        wndReport::Release();
        wndReport::SetFileDialogHook({});
        analyzertest::SimulatedSensor::TearDown();
    }
};

TEST_F(SimulatedReport, ADocumentOfTheSimulatedRunReadsBackIntoDictionaries) {
    ASSERT_TRUE(mSensor.Init());
    analyzertest::SensorDisplay shown(mSensor);
    CalibrationAccuracyThread test(mSensor, shown);
    ASSERT_FALSE(test.FillLabColors(QStringLiteral(TAMSIN_SOURCE_RESOURCES "/Data/Ravel/Reference24.txt")));
    ASSERT_EQ(test.Run(std::atomic<bool>(false)), CalibrationAccuracyThread::Outcome::Finished);
    QDomDocument document = ResultsDocument::New(QStringLiteral("Simulated display"));
    test.Report(document);

    const QString path = QDir(mHome.Root()).filePath(QStringLiteral("simulated.xml"));
    wndReport::SetFileDialogHook([&](wndReport::FileDialog, const QString&) { return std::optional(path); });
    ASSERT_EQ(wndReport::Instance().SaveAndShowReport(document, QStringLiteral("Simulated display")), path);
    wndReport::Release();
    wndReport::Instance().LoadFromXML(path);

    ResultsDictionary root;
    ReadFields(wndReport::Instance().Document().documentElement(), root);
    EXPECT_EQ(Keys(root), QStringList({"Version", "DisplayName", "coloraccuracy"}));
    EXPECT_EQ(root.Lookup(QStringLiteral("Version"), {}), "2");
    const ResultsDictionary* accuracy = root.Dictionary(QStringLiteral("coloraccuracy"));
    ASSERT_NE(accuracy, nullptr);
    QStringList expected{"white", "grey", "red", "green", "blue", "min", "max", "avg", "sample"};
    for (int i = 1; i < 24; ++i)
        expected << QStringLiteral("sample%1").arg(i);
    EXPECT_EQ(Keys(*accuracy), expected);
    const ResultsDictionary* last = accuracy->Dictionary(QStringLiteral("sample23"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(Keys(*last), QStringList({"name", "oLab", "mLab", "deltaE", "mRGB"}));
    EXPECT_EQ(last->Lookup(QStringLiteral("oLab"), {}).count(u';'), 2);
}

// The window as it opens: its size, title, tabs, selectors, coverage labels and controls where the layout puts
// them, every rating unset; widening and heightening it stretches the pages and keeps the right-locked controls at
// their distance from the right edge.
TEST_F(Report, TheWindowOpensLaidOutAndFollowsItsSize) {
    wndReport& report = wndReport::Instance();
    EXPECT_FALSE(report.isVisible()) << "a new report is shown by its caller only";
    EXPECT_EQ(report.size(), QSize(999, 677));
    EXPECT_EQ(report.minimumSize(), QSize(650, 500));
    EXPECT_EQ(report.windowTitle(), globals::GetApplicationName() + u' ' + globals::GetApplicationVersion());
    for (double rating : report.Filling().mMonitorRating)
        EXPECT_EQ(rating, -1.0);
    EXPECT_FALSE(report.openprev);
    EXPECT_TRUE(mFills.empty()) << "creating the controls runs no handler";

    ASSERT_EQ(report.tabs->TabCount(), 7);
    EXPECT_EQ(report.tabs->TabName(0), "Gamut");
    EXPECT_EQ(report.tabs->TabName(6), "Monitor Rating");
    EXPECT_EQ(report.PagePanel1->currentIndex(), 0);
    EXPECT_EQ(report.GetPanelID(), 0);

    EXPECT_TRUE(report.sRGBchkbx->isChecked());
    EXPECT_TRUE(report.AdobeRGBchkbx->isChecked());
    EXPECT_TRUE(report.DCIP3chkbx->isChecked());
    EXPECT_FALSE(report.NTSCchkbx->isChecked());
    EXPECT_TRUE(report.gamma18chkbx->isChecked());
    EXPECT_TRUE(report.gamma22chkbx->isChecked());
    EXPECT_EQ(report.StaticText1->text(), "Reference:");
    EXPECT_EQ(report.StaticText2->text(), "Reference Gamma:");

    // Window coordinates of a control on a page.
    const auto place = [&](QWidget* control) { return QRect(control->mapTo(&report, QPoint()), control->size()); };
    const struct {
        QWidget* control;
        int left;
    } lefts[] = {{report.NTSCText, 320},
                 {report.NTSCchkbx, 300},
                 {report.DCIP3Text, 273},
                 {report.AdobeRGBchkbx, 155},
                 {report.sRGBchkbx, 88},
                 {report.PercentSRGBText, 395},
                 {report.PercentAdobeRGBText, 507},
                 {report.PercentDCIP3Text, 648},
                 {report.PercentNTSCText, 741}};
    for (const auto& c : lefts)
        EXPECT_EQ(place(c.control).left(), c.left) << c.control->objectName().toStdString();
    for (QLabel* coverage :
         {report.PercentSRGBText, report.PercentAdobeRGBText, report.PercentDCIP3Text, report.PercentNTSCText})
        EXPECT_TRUE(coverage->text().isEmpty());
    EXPECT_FALSE(report.ft->isVisibleTo(&report));
    EXPECT_FALSE(report.lblDisplayName->isVisibleTo(&report));

    EXPECT_TRUE(report.verticalBars[wndReport::kGamut]->isHidden());
    EXPECT_FALSE(report.verticalBars[wndReport::kTone]->isHidden());
    report.show();
    EXPECT_TRUE(report.verticalBars[wndReport::kGamut]->isVisibleTo(report.PagePanel1->widget(0)))
        << "the gamut page's bars show once it has asked for them";
    report.tabs->SetTabValue(wndReport::kTone);
    for (const QSize size : {QSize(999, 677), QSize(1400, 800)}) {
        report.resize(size);
        const int dw = size.width() - wndReport::kLayoutWidth;
        const int dh = size.height() - wndReport::kLayoutHeight;
        EXPECT_EQ(place(report.ToneText), QRect(22, 63, 1188 + dw, 531 + dh));
        EXPECT_EQ(place(report.Print), QRect(999 + dw, 634 + dh, 100, 22));
        EXPECT_EQ(place(report.Close), QRect(1109 + dw, 634 + dh, 100, 22));
        EXPECT_EQ(place(report.tabs), QRect(0, 0, 1230 + dw, 26));
        // The seven captions make one centred row of tabs that fits the strip above the selectors.
        report.tabs->Compose();
        ASSERT_EQ(report.tabs->Rows().size(), 1u);
        const QRect row = report.tabs->TabRect(0).united(report.tabs->TabRect(6));
        EXPECT_EQ(row.top(), 0);
        EXPECT_LE(row.bottom(), 25);
        EXPECT_LE(std::abs(row.left() + row.right() - report.tabs->width()), 2);
        EXPECT_EQ(report.tabs->ControlTop(), row.height() + 10);
        EXPECT_LT(report.tabs->ControlTop(), 37);
        EXPECT_EQ(place(report.zoomPanels[wndReport::kTone]), QRect(1138 + dw, 37, 72, 24));
        EXPECT_EQ(place(report.zoomPanels[wndReport::kGamut]), QRect(1151 + dw, 37, 72, 24));
        EXPECT_EQ(place(report.sRGBText).left(), 108);
        // The page keeps its bars along its edges, inside its border.
        EXPECT_EQ(place(report.verticalBars[wndReport::kTone]).right() + 1, place(report.ToneText).right());
        EXPECT_EQ(place(report.horizontalBars[wndReport::kTone]).bottom() + 1, place(report.ToneText).bottom());
    }

    // The chart picture is written next to the preferences; one of another length is replaced.
    const QString chart = PreferencesUtils::GetFolderItemForPreferencesFolder(
                              globals::kCompanyName(), globals::GetApplicationNameForRavelPrefsFolder())
                              .filePath(QStringLiteral("cie_vect.png"));
    const qint64 length = QFileInfo(QStringLiteral(TAMSIN_SOURCE_RESOURCES "/pictures/CIE_Chart.png")).size();
    EXPECT_EQ(QFileInfo(chart).size(), length);
    Write(QStringLiteral("x"), {});
    {
        QFile stale(chart);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("old");
    }
    wndReport::Release();
    wndReport::Instance();
    EXPECT_EQ(QFileInfo(chart).size(), length);
}

// A tab is chosen by the mouse or by code and shows the page of its caption; Return, Enter and Escape push
// nothing and leave the window open.
TEST_F(Report, TabsShowTheirPagesAndKeysPushNothing) {
    wndReport& report = wndReport::Instance();
    report.show();
    const auto click = [&](int tab) {
        report.tabs->Compose();
        QTest::mouseRelease(report.tabs, Qt::LeftButton, {}, report.tabs->TabRect(tab).center());
    };
    click(6);
    EXPECT_EQ(report.PagePanel1->currentIndex(), 6);
    click(3);
    EXPECT_EQ(report.PagePanel1->currentIndex(), 3);
    int changes = 0;
    QObject::connect(report.tabs, &GraffitiAquaTabPanelDeux::ValueChanged, [&] { ++changes; });
    click(3);
    EXPECT_EQ(changes, 0) << "a release on the selected tab raises nothing";
    report.tabs->SetTabValue(3);
    EXPECT_EQ(changes, 1) << "set by code it is raised also for the same tab";
    report.tabs->RemoveAllTabs();
    report.tabs->SetTabNames(QStringLiteral("Gamut, Elsewhere"));
    report.tabs->SetTabValue(1);
    EXPECT_EQ(report.PagePanel1->currentIndex(), 0) << "a caption of no page shows the gamut page";

    int closed = 0;
    report.closedAfterRun = [&] { ++closed; };
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(&report, key);
    EXPECT_TRUE(report.isVisible());
    EXPECT_EQ(closed, 0);
}

// Closing ends the window: after a run the main window is told, after a reopened file only openprev is reset;
// the caller's hide afterwards shows no new window, and the next use makes a fresh one.
TEST_F(Report, ClosingEndsTheWindowWithoutANewOneShowing) {
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened);
        wndReport& report = wndReport::Instance();
        int told = 0;
        report.closedAfterRun = [&] { ++told; };
        report.openprev = reopened;
        report.Filling().mMonitorRating[2] = 4;
        wndReport::SetModalHook([](wndReport& window) { window.Close->click(); });
        report.show();
        report.ShowModal();
        report.hide();
        EXPECT_EQ(told, reopened ? 0 : 1);
        EXPECT_FALSE(report.openprev);
        EXPECT_FALSE(wndReport::Exists());
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<wndReport*>(widget) && widget->isVisible());
        wndReport& next = wndReport::Instance();
        EXPECT_NE(&next, &report);
        EXPECT_FALSE(next.isVisible());
        EXPECT_EQ(next.Filling().mMonitorRating[2], -1.0);
        EXPECT_TRUE(next.Document().isNull());
    }
}

// Each page zooms by its own panel: clicks step the display scale by 0.25 (never from below 1.0), actual size
// returns to 1.0, and the pointer follows the mode.
TEST_F(Report, EachPageZoomsOnItsOwn) {
    wndReport& report = wndReport::Instance();
    report.show();
    const int tone = wndReport::kTone;
    ZoomPanel* panel = report.zoomPanels[tone];
    FormattedText* page = report.ToneText;
    const auto clicks = [&](int n) {
        QStringList scales;
        for (int i = 0; i < n; ++i) {
            report.Page_SingleClick(tone);
            scales << QString::number(page->getScale());
        }
        return scales.join(u' ');
    };
    EXPECT_EQ(clicks(1), "1") << "actual size: a click changes nothing";
    report.Page_MouseMove(tone);
    EXPECT_EQ(page->cursor().shape(), Qt::ArrowCursor);

    panel->btnZoomIn()->click();
    EXPECT_EQ(panel->ZoomValue(), 1);
    EXPECT_EQ(page->getScale(), 1.0) << "choosing a mode changes no scale";
    report.Page_MouseMove(tone);
    EXPECT_EQ(page->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(clicks(5), "1.25 1.5 1.75 2 2.25");
    panel->btnZoomOut()->click();
    EXPECT_EQ(panel->ZoomValue(), 2);
    EXPECT_EQ(clicks(6), "2 1.75 1.5 1.25 1 0.75");
    EXPECT_EQ(clicks(2), "0.75 0.75");
    panel->btnZoomIn()->click();
    EXPECT_EQ(clicks(1), "1.25") << "the step starts from the display scale";
    panel->btnZoomNone()->click();
    EXPECT_EQ(page->getScale(), 1.0);
    panel->btnZoomNone()->click();
    EXPECT_EQ(panel->ZoomValue(), 0);

    // The pages are independent.
    panel->btnZoomIn()->click();
    report.Page_SingleClick(tone);
    for (int other = 0; other < wndReport::kPageCount; ++other)
        if (other != tone) {
            EXPECT_EQ(report.PageText(other)->getScale(), 1.0) << other;
        }
}

// A press on a name label toggles its box; every change rebuilds the dependent pages once, and only those.
TEST_F(Report, ReferenceSelectorsRebuildOnlyTheirPages) {
    wndReport& report = wndReport::Instance();
    report.show();
    report.LoadFromXML(Write(QStringLiteral("r.xml"), Results().toByteArray()));
    report.tabs->SetTabValue(3);
    mFills.clear();

    const QString gamut = QStringLiteral("01000011");
    const QString gamma = QStringLiteral("00100011");
    const struct {
        QLabel* label;
        QCheckBox* box;
        QString flags;
        int page;
    } selectors[] = {
        {report.NTSCText, report.NTSCchkbx, gamut, wndReport::kGamut},
        {report.sRGBText, report.sRGBchkbx, gamut, wndReport::kGamut},
        {report.AdobeRGBText, report.AdobeRGBchkbx, gamut, wndReport::kGamut},
        {report.DCIP3Text, report.DCIP3chkbx, gamut, wndReport::kGamut},
        {report.gamma22text, report.gamma22chkbx, gamma, wndReport::kTone},
        {report.gamma18text, report.gamma18chkbx, gamma, wndReport::kTone},
    };
    for (const auto& s : selectors) {
        SCOPED_TRACE(s.box->objectName().toStdString());
        const bool before = s.box->isChecked();
        const QString contrast = PageContent(report, wndReport::kContrast);
        const QString other = PageContent(report, s.page == wndReport::kGamut ? wndReport::kTone : wndReport::kGamut);
        mFills.clear();
        // The label lies on a page not shown: the press is sent to it directly.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), s.label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s.label, &press);
        EXPECT_EQ(s.box->isChecked(), !before);
        ASSERT_EQ(mFills.size(), 1u);
        EXPECT_EQ(Text(mFills[0]), s.flags);
        EXPECT_TRUE(PageContent(report, s.page).endsWith(QStringLiteral("pass 1")));
        EXPECT_EQ(PageContent(report, wndReport::kContrast), contrast);
        EXPECT_EQ(PageContent(report, s.page == wndReport::kGamut ? wndReport::kTone : wndReport::kGamut), other);
        EXPECT_EQ(report.PagePanel1->currentIndex(), 3) << "the tab in front stays";
        s.box->click();
        EXPECT_EQ(s.box->isChecked(), before);
        EXPECT_EQ(mFills.size(), 2u) << "a click on the box does the same";
    }

    // Without a document a change rebuilds nothing.
    wndReport::Release();
    mFills.clear();
    wndReport::Instance().NTSCchkbx->click();
    EXPECT_TRUE(mFills.empty());
    EXPECT_TRUE(PageContent(wndReport::Instance(), wndReport::kGamut).isEmpty());
}

// Printing through the dialogs into a PDF: the whole report, rebuilt in full first (also after a selector's change
// rebuilt only some pages), each page with its header and footer; a cancelled dialog prints nothing and still
// rebuilds every page.
TEST_F(Report, PrintingPrintsTheWholeReportWithItsHeaderAndFooter) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    framework::SetClock(
        std::make_shared<framework::ManualClock>(1000.0, 0.0, QDateTime(QDate(2024, 3, 7), QTime(10, 0))));
    wndReport& report = wndReport::Instance();
    report.show();
    report.LoadFromXML(Write(QStringLiteral("r.xml"), Results().toByteArray()));
    globals::Displayname = QStringLiteral("Desk left");
    report.NTSCchkbx->click();
    ASSERT_EQ(Text(mFills.back()), "01000011");

    const QString pdf = Path(QStringLiteral("report.pdf"));
    QStringList asked;
    wndReport::SetPrintDialogHook([&](wndReport::PrintDialog kind, QPrinter& printer) {
        asked << (kind == wndReport::PrintDialog::PageSetup ? "setup" : "print");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    mFills.clear();
    report.Print->click();
    EXPECT_EQ(asked, QStringList({"setup", "print"}));
    ASSERT_EQ(mFills.size(), 1u);
    EXPECT_EQ(Text(mFills[0]), "11111111");

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    const QStringList pages = printed.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 7) << printed.toStdString();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Vireo Ravel")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Section %1 pass 1").arg(i)));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("p. %1").arg(i + 1)));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Display Name: Desk left")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Date: 2024-3-7")));
    }

    // Cancelling the page setup asks nothing more, prints nothing and rebuilds every page.
    QFile::remove(pdf);
    asked.clear();
    mFills.clear();
    wndReport::SetPrintDialogHook([&](wndReport::PrintDialog kind, QPrinter&) {
        asked << (kind == wndReport::PrintDialog::PageSetup ? "setup" : "print");
        return false;
    });
    EXPECT_EQ(report.PrintReports(), 0);
    EXPECT_EQ(asked, QStringList({"setup"}));
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_EQ(mFills.size(), 1u);
    EXPECT_EQ(Text(mFills[0]), "11111111");
}

// The report filling itself: a version-2 document of a gamut and a contrast test builds those pages, tells of the
// tests not performed, names the display, and prints every page of the full report with its header and footer.
TEST_F(Report, TheFillingBuildsThePagesAndThePrintedReport) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    wndReport::SetFiller({});
    QDomDocument document = ResultsDocument::New(QStringLiteral("Studio"));
    const auto element = [&](QDomElement parent, const char* name, const QStringList& leaves) {
        QDomElement e = document.createElement(QLatin1String(name));
        for (int i = 0; i + 1 < leaves.size(); i += 2) {
            QDomElement leaf = document.createElement(leaves[i]);
            leaf.appendChild(document.createTextNode(leaves[i + 1]));
            e.appendChild(leaf);
        }
        parent.appendChild(e);
        return e;
    };
    const QDomElement root = document.documentElement();
    element(root, "gamut",
            {"black", "0.2;0.2;0.3", "white", "95;100;108", "red", "41;21;2", "green", "36;72;12", "blue", "18;7;95"});
    QDomElement contrast = element(root, "contrast", {});
    element(contrast, "meas", {"black", "0.1;0.1;0.1", "white", "90;95;100"});
    element(contrast, "meas", {"black", "0.2;0.2;0.2", "white", "180;190;200"});

    wndReport& report = wndReport::Instance();
    report.show();
    report.LoadFromXML(Write(QStringLiteral("studio.xml"), document.toByteArray()));
    EXPECT_EQ(report.lblDisplayName->text(), "Studio");
    EXPECT_EQ(report.GetPanelID(), wndReport::kGamut);
    EXPECT_FALSE(PageContent(report, wndReport::kGamut).contains(QStringLiteral("Test was not performed.")));
    EXPECT_FALSE(PageContent(report, wndReport::kContrast).contains(QStringLiteral("Test was not performed.")));
    for (int page : {wndReport::kTone, wndReport::kOSD, wndReport::kUniformity, wndReport::kAccuracy})
        EXPECT_EQ(PageContent(report, page), "Test was not performed.") << page;

    const QString pdf = Path(QStringLiteral("studio.pdf"));
    wndReport::SetPrintDialogHook([&](wndReport::PrintDialog, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    report.NTSCchkbx->click();
    const int printed = report.PrintReports();
    EXPECT_EQ(printed, report.ft->pageCount());
    EXPECT_GE(printed, 3) << "the gamut, contrast and rating parts at least";
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), printed);
    for (int i = 0; i < printed; ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Vireo Ravel"))) << i;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("p. %1").arg(i + 1))) << i;
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Display Name: Studio"))) << i;
    }
}

// The report of a run of every test on the simulated world, as the program saved it, with the pages built by
// the report filling itself.
class RunReport : public Report {
protected:
    void SetUp() override {
        Report::SetUp();
        wndReport::SetFiller({});
    }
    static wndReport& Open() {
        wndReport& report = wndReport::Instance();
        report.show();
        report.LoadFromXML(QStringLiteral(REPORT_SIMULATED_RUN));
        return report;
    }
    // The texts of every table cell the report's pages draw for the simulated run, blanks made single.
    static QStringList TableCells(wndReport& report) {
        QString error;
        const auto document = ResultsDocument::Read(QStringLiteral(REPORT_SIMULATED_RUN), &error);
        EXPECT_TRUE(document) << error.toStdString();
        if (!document)
            return {};
        ResultsDictionary root;
        ReadFields(document->documentElement(), root);
        QList<QStringList> rows;
        const auto contrast = ElementReaders::ReadContrast(root);
        const auto osd = ElementReaders::ReadOSD(root);
        const auto accuracy = ElementReaders::ReadColorAccuracy(root);
        EXPECT_TRUE(contrast && osd && accuracy);
        if (!contrast || !osd || !accuracy)
            return {};
        rows << ReportPages::ContrastRows(contrast->blacks, contrast->whites)
             << ReportPages::OSDRows(osd->titles, osd->blacks, osd->whites);
        const auto levels = ElementReaders::ReadUniformity(root);
        EXPECT_FALSE(levels.empty());
        for (const auto& level : levels)
            for (bool colour : {true, false})
                rows << ReportPages::Uniformity(level.cells, colour).rows;
        const AccuracyChart::Content patches =
            ReportPages::Accuracy(accuracy->names, accuracy->references, accuracy->measured, accuracy->deltaE,
                                  accuracy->min, accuracy->max, accuracy->avg, accuracy->colours);
        rows << patches.patchRows << patches.summaryValues;
        QStringList scores;
        for (double score : report.Filling().mMonitorRating)
            if (score != Ratings::kNotRated)
                scores << PageFormat::Fixed(Ratings::HalfPoint(score), 1);
        EXPECT_EQ(scores.size(), 8);
        rows << scores;
        QStringList cells;
        for (const QStringList& row : rows)
            for (const QString& cell : row)
                if (!cell.trimmed().isEmpty())
                    cells << cell.simplified();
        return cells;
    }
    // Runs a program of poppler-utils; its standard output.
    static QByteArray Poppler(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        return process.readAllStandardOutput();
    }
};

// On screen every picture of a page is drawn pixel for pixel at the window's ratio of 1: the colour-accuracy
// table, whose rows hold negative Lab values ("52.00 -7.52 -20.67" for Sky), shows every pixel it holds, so no
// minus sign, decimal point or letter is lost to a reduction.
TEST_F(RunReport, ThePagesDrawTheirPicturesPixelForPixel) {
    wndReport& report = Open();
    report.resize(1230, 1500); // tall enough for the colour-accuracy page in full
    const struct {
        int page;
        const char* what;
    } pages[] = {{wndReport::kAccuracy, "colour accuracy"},
                 {wndReport::kContrast, "brightness and contrast"},
                 {wndReport::kGamut, "gamut"}};
    for (const auto& c : pages) {
        SCOPED_TRACE(c.what);
        report.tabs->SetTabValue(c.page);
        FormattedText* text = report.PageText(c.page);
        QCoreApplication::processEvents(); // the shown page is laid out
        QImage picture;
        for (int64_t i = 0; i < text->getDoc().getParagraphCount() && picture.isNull(); ++i)
            for (const auto& object : text->getDoc().getParagraph(i)->objects())
                if (const auto* p = dynamic_cast<const FTPicture*>(object.get()))
                    picture = p->picture().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull());
        const QImage drawn = text->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_GE(drawn.height(), picture.height());
        // The picture's opaque pixels (its drop shadow leaves the corners clear) of a row, drawn at x, y.
        const auto rowAt = [&](int x, int y, int row) {
            const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
            const auto* to = reinterpret_cast<const QRgb*>(drawn.constScanLine(y)) + x;
            for (int i = 0; i < picture.width(); ++i)
                if (qAlpha(from[i]) == 255 && (from[i] & 0xFFFFFF) != (to[i] & 0xFFFFFF))
                    return false;
            return true;
        };
        QPoint at(-1, -1);
        for (int y = 0; y + picture.height() <= drawn.height() && at.y() < 0; ++y)
            for (int x = 0; x + picture.width() <= drawn.width() && at.y() < 0; ++x)
                if (rowAt(x, y, 0) && rowAt(x, y + picture.height() / 2, picture.height() / 2))
                    at = QPoint(x, y);
        ASSERT_GE(at.y(), 0) << "the picture is not drawn at its own size";
        int differing = 0;
        for (int row = 0; row < picture.height(); ++row)
            differing += rowAt(at.x(), at.y() + row, row) ? 0 : 1;
        EXPECT_EQ(differing, 0) << "rows drawn otherwise than the picture holds them";
    }
}

// The coverage labels beside the reference selectors fit their texts, "100% of sRGB" of a wide-gamut display as
// well as the default one's, and stand apart in their order; no label of the gamut page is cut.
TEST_F(RunReport, TheCoverageLabelsFitTheirTexts) {
    // Primaries beyond every reference space (and the simulated panel's own).
    const auto xyY = [](double x, double y, double Y) {
        return QStringLiteral("%1;%2;%3").arg(x / y * Y).arg(Y).arg((1 - x - y) / y * Y);
    };
    const struct {
        const char* what;
        QString red, green, blue;
        const char* srgb;
    } cases[] = {
        {"the simulated panel", {}, {}, {}, "98% of sRGB"},
        {"a wide-gamut display", xyY(0.730, 0.265, 26), xyY(0.100, 0.850, 68), xyY(0.120, 0.020, 6), "100% of sRGB"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile fixture(QStringLiteral(REPORT_SIMULATED_RUN));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        QDomDocument document;
        ASSERT_TRUE(document.setContent(fixture.readAll()));
        const QDomElement gamut = document.documentElement().firstChildElement(QStringLiteral("gamut"));
        for (const auto& [name, value] : {std::pair{"red", c.red}, {"green", c.green}, {"blue", c.blue}})
            if (!value.isEmpty())
                gamut.firstChildElement(QLatin1String(name)).firstChild().setNodeValue(value);
        wndReport& report = wndReport::Instance();
        report.show();
        report.NTSCchkbx->setChecked(true);
        report.LoadFromXML(Write(QStringLiteral("gamut.xml"), document.toByteArray()));
        EXPECT_EQ(report.PercentSRGBText->text(), QLatin1String(c.srgb));
        int right = 0;
        for (QLabel* label :
             {report.PercentSRGBText, report.PercentAdobeRGBText, report.PercentDCIP3Text, report.PercentNTSCText}) {
            EXPECT_FALSE(label->text().isEmpty());
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString();
            EXPECT_GT(label->x(), right) << label->text().toStdString() << " overlaps the label before it";
            right = label->geometry().right();
        }
        EXPECT_LE(right, report.zoomPanels[wndReport::kGamut]->x()) << "the last label runs into the zoom buttons";
        for (QLabel* label : report.PagePanel1->widget(wndReport::kGamut)->findChildren<QLabel*>())
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->objectName().toStdString();
        wndReport::Release();
    }
}

// The whole report printed to a PDF through Qt's PDF printer on US letter and on A4: every page's content ends
// inside the side margins (0.8 inch) of the chosen paper, and what the pages draw as text (titles from the results
// document, the display name, the measured gamma and the coverage) and every value of their tables can be found as
// text in the PDF.
TEST_F(RunReport, ThePrintedReportFitsThePaperAndKeepsItsText) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftotext.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are not installed";
    const struct {
        const char* what;
        QPageSize::PageSizeId paper;
    } papers[] = {{"US letter", QPageSize::Letter}, {"A4", QPageSize::A4}};
    for (const auto& c : papers) {
        SCOPED_TRACE(c.what);
        wndReport& report = Open();
        const QString pdf = Path(QStringLiteral("run.pdf"));
        wndReport::SetPrintDialogHook([&](wndReport::PrintDialog, QPrinter& printer) {
            printer.setPageSize(QPageSize(c.paper));
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        const int printed = report.PrintReports();
        wndReport::Printer().setPageSize(QPageSize(QPageSize::Letter));
        wndReport::Printer().setOutputFileName({});
        ASSERT_GE(printed, 10);

        const QString text = QString::fromUtf8(Poppler(pdftotext, {pdf, QStringLiteral("-")}));
        for (const char* shown : {"Display Name: Corvane CV24-1", "Color Uniformity for Brightness 100%",
                                  "Luminance Uniformity for Brightness 50%", "Measured Display Gamma: 2.3",
                                  "98% of sRGB", "Color Accuracy", "Brightness, Contrast and White Point"})
            EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
        // Every value the tables show is text in the PDF: contrast, on-screen-menu, uniformity, accuracy, ratings.
        // Read by layout, so that a cell's words stay in their row.
        const QString flat =
            QString::fromUtf8(Poppler(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")})).simplified();
        for (const QString& cell : TableCells(report))
            EXPECT_TRUE(flat.contains(cell)) << cell.toStdString();

        // Pages at 36 dots per inch: the side margins are 28.8 dots; the header's logo and the page number reach
        // into the right margin by design, so the band between the header and footer rules is what is checked.
        const QString prefix = Path(QStringLiteral("page"));
        Poppler(pdftoppm, {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-png"), pdf, prefix});
        const QStringList files = QDir(mHome.Root()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), printed);
        for (const QString& file : files) {
            const QImage page(QDir(mHome.Root()).filePath(file));
            const QSizeF paper = QPageSize(c.paper).size(QPageSize::Inch);
            EXPECT_EQ(page.width(), qRound(paper.width() * 36)) << file.toStdString();
            const int margin = qRound(0.8 * 36) - 1;
            int inked = 0;
            for (int y = qRound(0.9 * 36); y < page.height() - qRound(1.3 * 36); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if ((x < margin || x >= page.width() - margin) && qGray(page.pixel(x, y)) < 230)
                        ++inked;
            EXPECT_EQ(inked, 0) << file.toStdString() << " draws into its side margins";
            QFile::remove(QDir(mHome.Root()).filePath(file));
        }
        wndReport::Release();
    }
}

// A colour-accuracy chart taller than a page is printed in two parts: every patch's row is text in the PDF once,
// on the page that shows it.
TEST_F(RunReport, AChartCutAcrossTwoPagesPrintsEachRowOnce) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QByteArray xml = "<Ravel><Version>2</Version><DisplayName>Tall</DisplayName><coloraccuracy><min>1</min>"
                     "<max>1</max><avg>1</avg>";
    constexpr int kPatches = 90;
    for (int i = 0; i < kPatches; ++i)
        xml += QStringLiteral("<sample><name>Patch%1x</name><oLab>50;1;1</oLab><mLab>50;1;2</mLab>"
                              "<deltaE>1</deltaE><mRGB>10;20;30</mRGB></sample>")
                   .arg(i, 2, 10, QLatin1Char('0'))
                   .toUtf8();
    wndReport& report = wndReport::Instance();
    report.LoadFromXML(Write(QStringLiteral("tall.xml"), xml + "</coloraccuracy></Ravel>"));
    const QString pdf = Path(QStringLiteral("tall.pdf"));
    wndReport::SetPrintDialogHook([&](wndReport::PrintDialog, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    report.PrintReports();
    wndReport::Printer().setOutputFileName({});
    const QString text = testsupport::PdfText(pdf).value_or(QString());
    for (int i = 0; i < kPatches; ++i) {
        const QString name = QStringLiteral("Patch%1x").arg(i, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(text.count(name), 1) << name.toStdString();
    }
}

// The Print button goes through Qt's print dialog, and through the page-setup dialog first only for a printer of the
// system: a PDF printer takes its paper in the print dialog, and no warning is written. Confirming prints into the
// printer a document that carries the report's name.
TEST_F(Report, ThePrintButtonAsksQtsDialogs) {
    wndReport& report = wndReport::Instance();
    report.show();
    report.LoadFromXML(Write(QStringLiteral("r.xml"), Results().toByteArray()));
    const QString pdf = Path(QStringLiteral("dialog.pdf"));
    QPrinter& printer = wndReport::Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QStringList seen;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen << QLatin1String(dialog->metaObject()->className());
            dialog->accept();
        }
    });
    answer.start(20);
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&,
                                                                const QString& text) {
        // The offscreen platform's own notes on what it cannot do are no warnings of the program.
        if (type != QtDebugMsg && type != QtInfoMsg && !text.startsWith(QLatin1String("This plugin does not support")))
            warnings << text;
    });
    report.Print->click();
    qInstallMessageHandler(previous);
    answer.stop();
    EXPECT_EQ(seen, QStringList({"QPrintDialog"}));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    const std::optional<QString> title = testsupport::PdfInfoField(pdf, QStringLiteral("Title"));
    if (title) {
        EXPECT_EQ(*title, wndReport::ReportName(globals::Displayname, framework::Now().date()));
    }
    // The report's name: title, display and date; a display name that is no file name is made one or left out.
    const QDate day(2026, 12, 27);
    EXPECT_EQ(wndReport::ReportName(QStringLiteral("Desk 27"), day),
              QStringLiteral("Display Analysis Desk 27 2026-12-27"));
    EXPECT_EQ(wndReport::ReportName(QStringLiteral("a/b"), day), QStringLiteral("Display Analysis ab 2026-12-27"));
    EXPECT_EQ(wndReport::ReportName(QStringLiteral(".."), day), QStringLiteral("Display Analysis 2026-12-27"));
    printer.setOutputFileName({});
}

// The header and footer follow the page's scale and are drawn only on printed pages: a rule runs across the page
// under the title and one above the footer, m = trunc(18 x scale) (a quarter inch) from each side; everything they
// draw keeps m from the paper's edges, inside most printers' printable area, and outside the body's 0.8-inch
// margins.
TEST_F(Report, HeaderAndFooterFollowTheScaleAndOnlyPrint) {
    wndReport& report = wndReport::Instance();
    report.ft->getDoc().addNewParagraph();
    globals::Displayname = QStringLiteral("Desk");
    for (const double scale : {1.0, 2.0, 1.05}) {
        SCOPED_TRACE(scale);
        const QSize size(static_cast<int>(8.5 * 72 * scale), static_cast<int>(11 * 72 * scale));
        const auto render = [&](bool printing) {
            QImage page(size, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            report.ft->drawPage(painter, 0, scale, printing);
            return page;
        };
        const int m = static_cast<int>(18 * scale);
        // The rows holding a dark line from x = m over the left half (the logo stands at the right), with nothing
        // dark just left of it.
        const auto rules = [&](const QImage& page) {
            std::vector<int> rows;
            for (int y = 0; y < page.height(); ++y) {
                bool across = qGray(page.pixel(m - 1, y)) > 128;
                for (int x = m; across && x < page.width() / 2; x += 7)
                    across = qGray(page.pixel(x, y)) < 128;
                if (across)
                    rows.push_back(y);
            }
            return rows;
        };
        EXPECT_TRUE(rules(render(false)).empty());
        const QImage printed = render(true);
        const std::vector<int> rows = rules(printed);
        ASSERT_EQ(rows.size(), 2u);
        const int body = static_cast<int>(0.8 * 72 * scale);
        EXPECT_LT(rows[0], body) << "the header's rule above the body";
        EXPECT_GT(rows[1], size.height() - body) << "the footer's rule below it";
        int inked = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if ((x < m || y < m || x >= size.width() - m || y >= size.height() - m) &&
                    qGray(printed.pixel(x, y)) < 200)
                    ++inked;
        EXPECT_EQ(inked, 0) << "ink within a quarter inch of the paper's edge";
    }
}

// The backdrop of a 999 x 677 window: the panel from y 13 under the tab strip's middle, its shadow rows, the plain
// fill above it, outside its corners and in the bottom 65 points.
TEST(ReportBackdrop, ThePanelLiesUnderTheTabStripsMiddle) {
    const QImage backdrop = ReportBackdrop::Draw_BackDrop(999, 677, 26);
    EXPECT_EQ(backdrop.size(), QSize(979, 612));
    EXPECT_EQ(qAlpha(backdrop.pixel(500, 12)), 0) << "above the panel";
    EXPECT_EQ(qAlpha(backdrop.pixel(0, 13)), 0) << "outside the rounded corner";
    EXPECT_EQ(backdrop.pixelColor(500, 13), QColor(0x20, 0x20, 0x20)) << "the outline";
    EXPECT_EQ(backdrop.pixelColor(500, 300), QColor(0x29, 0x29, 0x29)) << "the panel";
    const QImage shadow = ReportBackdrop::Draw_Border_Shadow(999);
    EXPECT_EQ(shadow.size(), QSize(979, 3));
    EXPECT_EQ(qAlpha(shadow.pixel(10, 0)), 155);
    EXPECT_EQ(qAlpha(shadow.pixel(10, 1)), 105);
    EXPECT_EQ(qAlpha(shadow.pixel(10, 2)), 55);

    QImage window(999, 677, QImage::Format_RGB32);
    QPainter painter(&window);
    ReportBackdrop::Paint(painter, 999, 677, 26);
    painter.end();
    EXPECT_EQ(window.pixelColor(500, 5), QColor(0x2F, 0x2F, 0x2F));
    EXPECT_EQ(window.pixelColor(5, 300), QColor(0x2F, 0x2F, 0x2F));
    EXPECT_EQ(window.pixelColor(500, 640), QColor(0x2F, 0x2F, 0x2F));
    EXPECT_EQ(window.pixelColor(500, 300), QColor(0x29, 0x29, 0x29));
}

} // namespace
