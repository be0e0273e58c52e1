#include "common/prefs/FileMoves.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/tests/PrefsTestSupport.h"

#include "platform/files/AtomicWrite.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using prefstest::PrefsTest;
using prefstest::ReadBytes;
using prefstest::WriteBytes;

// Every file under folder (hidden ones too) with what it holds, by path relative to folder.
QMap<QString, QByteArray> Tree(const QString& folder) {
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(folder).relativeFilePath(path), it.fileInfo().isSymLink() ? "<link>" : ReadBytes(path));
    }
    return tree;
}

// A home that holds what an earlier version kept in its preferences folder, and a record already in the new place
// under a name an old one also has.
class FileMovesTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        mOld = PreferencesUtils::UserPreferencesFolder() + QStringLiteral("/Corvane/TamsinQuell");
        mData = PreferencesUtils::UserDataFolder() + QStringLiteral("/TamsinQuell");
        mState = PreferencesUtils::UserStateFolder() + QStringLiteral("/TamsinQuell");
        mDocuments = mHome.HomeDir() + QStringLiteral("/Documents");
        const struct {
            const char* path;
            const char* bytes;
        } old[] = {{"Preferences.xml", "<settings/>"},
                   {"DisplayHistory/host_Panel_History.xml", "<DisplayHistory>old</DisplayHistory>"},
                   {"DisplayHistory/.host_Panel_History.xml.lock", ""},
                   {"DisplayInformation/host_Panel.xml", "<record>a</record>"},
                   {"DisplayInformation/host_Other.xml", "<record>old b</record>"},
                   {"DisplayInformation/.host_Other.xml.tmp-abc123", "<rec"},
                   {"VireoReadingsLog.csv", "Step,Index\n1,2\n"},
                   {"Ravel/Panel results.xml", "<results/>"},
                   {"Ravel/kept/Earlier results.xml", "<results>earlier</results>"}};
        for (const auto& f : old)
            WriteBytes(mOld + QLatin1Char('/') + QString::fromUtf8(f.path), f.bytes);
        // The temporary file of a write killed long ago.
        const QByteArray temporary = QFile::encodeName(mOld + "/DisplayInformation/.host_Other.xml.tmp-abc123");
        const struct timeval longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimes(temporary.constData(), longAgo), 0);
        ASSERT_EQ(::symlink("/etc/hostname", QFile::encodeName(mOld + "/Ravel/link.xml").constData()), 0);
        WriteBytes(mData + QStringLiteral("/DisplayInformation/host_Other.xml"), "<record>new b</record>");
        ASSERT_TRUE(QDir().mkpath(mDocuments));
    }

    QList<PreferencesUtils::FileMove> Moves() const {
        return {{mOld + QStringLiteral("/DisplayHistory"), mData + QStringLiteral("/DisplayHistory")},
                {mOld + QStringLiteral("/DisplayInformation"), mData + QStringLiteral("/DisplayInformation")},
                {mOld + QStringLiteral("/VireoReadingsLog.csv"), mState + QStringLiteral("/VireoReadingsLog.csv")},
                {mOld + QStringLiteral("/UncorrectedData.csv"), mState + QStringLiteral("/UncorrectedData.csv")},
                {mOld + QStringLiteral("/Ravel"), mDocuments}};
    }

    QString Lock() const { return mData + QStringLiteral("/FileMoves"); }

    QString mOld, mData, mState, mDocuments;
};

// Every file lands whole in its new place; the settings, a file the new place holds already (kept in both places),
// a link, and the folder that still holds that file stay; emptied folders and their lock files go. A second start
// finds nothing to move and changes nothing.
TEST_F(FileMovesTest, AnOldLayoutIsMovedOnceAndNothingIsLostOrReplaced) {
    QStringList problems;
    EXPECT_EQ(PreferencesUtils::MoveToNewPlaces(Moves(), Lock(), &problems), 5);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();

    const QMap<QString, QByteArray> data{
        {"DisplayHistory/host_Panel_History.xml", "<DisplayHistory>old</DisplayHistory>"},
        {"DisplayInformation/host_Panel.xml", "<record>a</record>"},
        {"DisplayInformation/host_Other.xml", "<record>new b</record>"}};
    QMap<QString, QByteArray> dataNow = Tree(mData);
    dataNow.remove(QStringLiteral(".FileMoves.lock"));
    EXPECT_EQ(dataNow, data);
    EXPECT_EQ(Tree(mState), (QMap<QString, QByteArray>{{"VireoReadingsLog.csv", "Step,Index\n1,2\n"}}));
    EXPECT_EQ(Tree(mDocuments),
              (QMap<QString, QByteArray>{{"Panel results.xml", "<results/>"},
                                         {"kept/Earlier results.xml", "<results>earlier</results>"}}));
    const QMap<QString, QByteArray> left{{"Preferences.xml", "<settings/>"},
                                         {"DisplayInformation/host_Other.xml", "<record>old b</record>"},
                                         {"Ravel/link.xml", "<link>"}};
    EXPECT_EQ(Tree(mOld), left);
    EXPECT_FALSE(QFileInfo::exists(mOld + QStringLiteral("/DisplayHistory")));

    EXPECT_EQ(PreferencesUtils::MoveToNewPlaces(Moves(), Lock(), &problems), 0);
    EXPECT_TRUE(problems.isEmpty());
    EXPECT_EQ(Tree(mOld), left);
    EXPECT_EQ(Tree(mDocuments).size(), 2);
}

// A new place that cannot be made (a file stands where its folder should be) leaves the old file where it was and
// says which one.
TEST_F(FileMovesTest, AFileThatCannotMoveStaysAndIsNamed) {
    ASSERT_TRUE(QDir(PreferencesUtils::UserStateFolder()).removeRecursively());
    WriteBytes(PreferencesUtils::UserStateFolder(), "not a folder");
    QStringList problems;
    EXPECT_EQ(PreferencesUtils::MoveToNewPlaces({Moves()[2]}, Lock(), &problems), 0);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.front().contains(QStringLiteral("VireoReadingsLog.csv"))) << problems.front().toStdString();
    EXPECT_EQ(ReadBytes(mOld + QStringLiteral("/VireoReadingsLog.csv")), "Step,Index\n1,2\n");
}

// Once the earlier places are gone, a start has nothing to move and takes no lock: another process that keeps it
// (a hung copy) costs that start no wait.
TEST_F(FileMovesTest, NothingLeftToMoveCostsNoWaitForAKeptLock) {
    ASSERT_EQ(PreferencesUtils::MoveToNewPlaces({Moves()[0]}, Lock()), 1);
    const int held = ::open(QFile::encodeName(mData + QStringLiteral("/.FileMoves.lock")).constData(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    QElapsedTimer spent;
    spent.start();
    EXPECT_EQ(PreferencesUtils::MoveToNewPlaces({Moves()[0], Moves()[3]}, Lock()), 0);
    EXPECT_LT(spent.elapsed(), files::kStoreLockWaitMs / 2);
    ::close(held);
}

TEST_F(PrefsTest, DataStateAndDocumentsFoldersComeFromTheEnvironment) {
    EXPECT_EQ(PreferencesUtils::UserDataFolder(), mHome.DataDir());
    EXPECT_EQ(PreferencesUtils::UserStateFolder(), mHome.StateDir());
    EXPECT_EQ(PreferencesUtils::GetFolderItemForDataFolder(QStringLiteral("TamsinQuell")).absolutePath(),
              mHome.DataDir() + QStringLiteral("/TamsinQuell"));
    EXPECT_TRUE(QFileInfo(mHome.DataDir() + QStringLiteral("/TamsinQuell")).isDir());
    qputenv("XDG_STATE_HOME", "relative");
    EXPECT_EQ(PreferencesUtils::UserStateFolder(), mHome.HomeDir() + QStringLiteral("/.local/state"));
    // The documents folder is proposed once it exists; until then the home folder.
    const QString documents = mHome.HomeDir() + QStringLiteral("/Documents");
    EXPECT_EQ(PreferencesUtils::UserDocumentsFolder(), documents);
    EXPECT_EQ(PreferencesUtils::DocumentsFolderToOpen(), mHome.HomeDir());
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(PreferencesUtils::DocumentsFolderToOpen(), documents);
}

} // namespace
