#include "analyzer/report/wndReport.h"
#include "analyzer/tests/results/ResultsDocument.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "platform/testsupport/PrivateHome.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class Report : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        mPreviousMessage = framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
        mPreviousDialog = wndReport::SetFileDialogHook([this](wndReport::FileDialog, const QString& proposed) {
            mProposed = proposed;
            return mAnswer;
        });
    }
    void TearDown() override {
        wndReport::Release();
        framework::SetMessageBoxHook(mPreviousMessage);
        wndReport::SetFileDialogHook(mPreviousDialog);
    }
    QString Write(const QString& name, const QByteArray& bytes) const {
        const QString path = QDir(mHome.Root()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QStringList TopRows(const wndReport& report) {
        QStringList rows;
        for (int i = 0; i < report.Contents()->topLevelItemCount(); ++i)
            rows << report.Contents()->topLevelItem(i)->text(0);
        return rows;
    }

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    std::optional<QString> mAnswer;
    QString mProposed;
    framework::MessageBoxHook mPreviousMessage;
    wndReport::FileDialogHook mPreviousDialog;
};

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

// The run's document is written whole to the chosen file, proposed in the results folder under the display name,
// and listed; a cancelled dialog writes nothing; a failed write is told and leaves the earlier file.
TEST_F(Report, SaveWritesTheChosenFileOrTellsWhyNot) {
    QDomDocument document = ResultsDocument::New(QStringLiteral("Désk/2"));
    QDomElement tone = document.createElement(QStringLiteral("tone"));
    document.documentElement().appendChild(tone);
    wndReport& report = wndReport::Instance();

    mAnswer = std::nullopt;
    EXPECT_FALSE(report.SaveAndShowReport(document, QStringLiteral("Désk/2")));
    EXPECT_TRUE(mProposed.endsWith(QStringLiteral("/Ravel/Désk2.xml"))) << mProposed.toStdString();
    EXPECT_EQ(TopRows(report), QStringList({"Version", "DisplayName", "tone"}));

    const QString path = QDir(mHome.Root()).filePath(QStringLiteral("run.xml"));
    mAnswer = path;
    ASSERT_EQ(report.SaveAndShowReport(document, QStringLiteral("x")), path);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QDomDocument back;
    ASSERT_TRUE(back.setContent(saved.readAll()));
    EXPECT_EQ(back.documentElement().firstChildElement(QStringLiteral("DisplayName")).text(), "Désk/2");
    EXPECT_TRUE(mMessages.isEmpty());

    // A folder in the file's place cannot be replaced: the user is told and nothing is claimed.
    const QString blocked = QDir(mHome.Root()).filePath(QStringLiteral("blocked.xml"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    mAnswer = blocked;
    EXPECT_FALSE(report.SaveAndShowReport(document, QStringLiteral("x")));
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].startsWith(QLatin1String("The results could not be saved")));
}

// A saved document comes back listed; a file that is not a results document, carries a DTD or an entity, or is too
// large is refused with an error and what was shown stays.
TEST_F(Report, LoadReadsOnlySafeResultsDocuments) {
    wndReport& report = wndReport::Instance();
    QDomDocument document = ResultsDocument::New(QStringLiteral("Desk"));
    document.documentElement().appendChild(document.createElement(QStringLiteral("gamut")));
    report.LoadFromXML(Write(QStringLiteral("good.xml"), document.toByteArray()));
    EXPECT_EQ(TopRows(report), QStringList({"Version", "DisplayName", "gamut"}));
    EXPECT_EQ(report.Header()->text(), "Desk");

    const struct {
        const char* what;
        QByteArray bytes;
    } refused[] = {
        {"not XML", "Ravel"},
        {"another root", "<Other><Version>2</Version></Other>"},
        {"a DTD", "<!DOCTYPE Ravel [<!ENTITY a \"aaaa\">]><Ravel><Version>&a;</Version></Ravel>"},
        {"too large", "<Ravel>" + QByteArray(17 * 1024 * 1024, ' ') + "</Ravel>"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(report.LoadFromXML(Write(QStringLiteral("bad.xml"), c.bytes)), framework::IOException);
        EXPECT_EQ(TopRows(report), QStringList({"Version", "DisplayName", "gamut"}));
    }
    EXPECT_THROW(report.LoadFromXML(QDir(mHome.Root()).filePath(QStringLiteral("missing.xml"))),
                 framework::IOException);
}

} // namespace
