/*
 * Checks a mutex that is identified by its name and backed by a lock file: who may hold it, and
 * where the file lies. Exclusion is tried between objects of one process and against a helper
 * process that is killed while holding. The remaining tests change the environment or spoil
 * folders, then look at which folder RuntimeFolder settles on. They run in order of preference:
 * the runtime folder, a private folder under TMPDIR, the cache folder, and at last none at all.
 * Each test starts in its own private home, so no lock outside it can affect a result.
 */
#include "platform/framework/NamedMutex.h"

#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/TakenLockFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class NamedMutexTest : public ::testing::Test {
protected:
    // Without a valid private home the test stops here, before a lock could land in the real
    // folders of the user.
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        mSavedTmpDir = qgetenv("TMPDIR");
        ::chmod(QFile::encodeName(mHome.RuntimeDir()).constData(), 0700);
    }
    // A null array means that TMPDIR was not set, which differs from set but empty. Putting a null
    // value back would leave an empty variable behind, hence the separate unset.
    void TearDown() override {
        if (mSavedTmpDir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", mSavedTmpDir);
    }

    testsupport::PrivateHome mHome;
    QByteArray mSavedTmpDir;
};

TEST_F(NamedMutexTest, ObjectsOfOneNameExcludeEachOtherInOneProcess) {
    framework::NamedMutex first(QStringLiteral("PelwinBusy"));
    framework::NamedMutex second(QStringLiteral("PelwinBusy"));
    framework::NamedMutex other(QStringLiteral("ProfileManagement"));

    ASSERT_TRUE(first.TryEnter());
    EXPECT_TRUE(first.IsHeld());
    // Entering is not counted: after these two successful calls the single Leave below is enough
    // to let the second object in.
    EXPECT_TRUE(first.TryEnter()) << "taking it again while holding it";
    EXPECT_FALSE(first.IsHeldElsewhere());

    EXPECT_FALSE(second.TryEnter());
    EXPECT_FALSE(second.IsHeld());
    // "Elsewhere" is meant per object, not per process: first answers no while it holds the mutex,
    // second answers yes although both live in the same process.
    EXPECT_TRUE(second.IsHeldElsewhere());
    EXPECT_TRUE(other.TryEnter()) << "another name is another mutex";

    first.Leave();
    EXPECT_FALSE(first.IsHeld());
    EXPECT_FALSE(second.IsHeldElsewhere());
    EXPECT_TRUE(second.TryEnter());
    // The roles are now reversed, so a former holder gets no preference.
    EXPECT_FALSE(first.TryEnter());
    second.Leave();
    second.Leave(); // leaving twice is harmless

    {
        framework::NamedMutex scoped(QStringLiteral("PelwinBusy"));
        ASSERT_TRUE(scoped.TryEnter());
    }
    // This can only succeed because second has left as well; three objects have used the name by
    // now.
    EXPECT_TRUE(first.TryEnter()) << "the destructor gives the mutex back";
}

TEST_F(NamedMutexTest, ExcludesAnotherProcessUntilItIsKilled) {
    const QString name = QStringLiteral("PelwinRavel");
    QProcess holder;
    // The helper inherits this environment and so looks for the lock in the same folder.
    holder.setProgram(QStringLiteral(TAMSIN_TEST_BINARY_DIR "/NamedMutexHolder"));
    holder.setArguments({name});
    holder.start();
    ASSERT_TRUE(holder.waitForStarted(10000)) << holder.errorString().toStdString();
    QByteArray output;
    // Output may arrive in pieces, so it is gathered until the word is complete. The loop also
    // ends when the helper exits or stays silent for 20 seconds; the assertion then prints what
    // came, such as "busy".
    while (!output.contains("held") && holder.waitForReadyRead(20000))
        output += holder.readAllStandardOutput();
    ASSERT_TRUE(output.contains("held")) << output.constData();

    framework::NamedMutex mutex(name);
    EXPECT_FALSE(mutex.TryEnter());
    EXPECT_TRUE(mutex.IsHeldElsewhere());

    holder.kill(); // SIGKILL: the holder gets no chance to leave
    // The kill only sends the signal. The lock is free once the process is gone, so the next
    // TryEnter has to wait for that.
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(mutex.TryEnter());
    EXPECT_FALSE(mutex.IsHeldElsewhere());
}

TEST_F(NamedMutexTest, LockFileStaysInsideTheRuntimeFolder) {
    EXPECT_EQ(framework::NamedMutex::RuntimeFolder(), mHome.RuntimeDir());
    // Names that would climb out of the folder, add a subfolder, break a line or exceed the usual
    // limit for a file name.
    for (const QString& name : {QStringLiteral("../../escape"), QStringLiteral("a/b\\c"), QStringLiteral(".."),
                                QStringLiteral("line\nbreak\x01"), QString(500, u'x')}) {
        framework::NamedMutex mutex(name);
        const QFileInfo lock(mutex.LockFilePath());
        EXPECT_EQ(lock.absolutePath(), mHome.RuntimeDir()) << name.toStdString();
        EXPECT_LE(lock.fileName().toUtf8().size(), 100) << name.toStdString();
        EXPECT_FALSE(lock.fileName().contains(QStringLiteral(".."))) << name.toStdString();
        EXPECT_FALSE(lock.fileName().contains(u'\n'));
        ASSERT_TRUE(mutex.TryEnter()) << name.toStdString();
        EXPECT_TRUE(lock.exists());
    }
}

TEST_F(NamedMutexTest, PrivateTemporaryFolderWhenNoRuntimeFolder) {
    const QString tmp = mHome.Path(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(tmp));
    // With this variable gone the choice falls to TMPDIR, which points into the private home.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));

    const QString expected = tmp + QStringLiteral("/tamsin-") + QString::number(::getuid());
    EXPECT_EQ(framework::NamedMutex::RuntimeFolder(), expected);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(expected).constData(), &st), 0);
    // The mask drops the file type bits, leaving only the permissions: all for the owner, none for
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A folder others may write into is not used; the next private alternative is.
    ASSERT_EQ(::chmod(QFile::encodeName(expected).constData(), 0777), 0);
    // The folder has to be judged anew on this call; a remembered answer would still be the first
    // folder.
    EXPECT_EQ(framework::NamedMutex::RuntimeFolder(), expected + QStringLiteral("-1"));

    // A link in place of the folder is not followed.
    QDir(expected).removeRecursively();
    // Both folders go: the link needs the first name to be free, and the second must be made
    // afresh.
    QDir(expected + QStringLiteral("-1")).removeRecursively();
    // The link leads to an existing folder, so only a look at the link itself tells it from a real
    // one.
    ASSERT_EQ(::symlink(QFile::encodeName(mHome.Root()).constData(), QFile::encodeName(expected).constData()), 0);
    EXPECT_EQ(framework::NamedMutex::RuntimeFolder(), expected + QStringLiteral("-1"));
}

// Another user who takes every lock folder name in a shared temporary folder keeps nobody from starting: the locks
// move to a private folder under the user's cache folder. Where that is taken too, the mutex is neither held nor
// said to be held elsewhere, and the problem names the folder that could not be made.
TEST_F(NamedMutexTest, FoldersTakenByAnotherUserAreNotBlamedOnAHolder) {
    const QString cacheFolder = mHome.CacheDir() + QStringLiteral("/tamsin-locks");
    for (const bool cacheToo : {false, true}) {
        SCOPED_TRACE(cacheToo ? "cache folder taken too" : "temporary folders taken");
        // Lives for one round, and each round has its own shared folder: shared-tmp-0, then
        // shared-tmp-1.
        const testsupport::TakenLockFolders taken(mHome.Path(QStringLiteral("shared-tmp-%1").arg(cacheToo)), cacheToo);
        ASSERT_TRUE(taken.IsValid());
        // Guards the test itself: with few names taken, a numbered alternative such as "-1" might
        // still be free and the fallback would not be reached.
        ASSERT_GE(taken.Planted().size(), 8);
        framework::NamedMutex mutex(QStringLiteral("Pelwin"));
        if (!cacheToo) {
            EXPECT_EQ(framework::NamedMutex::RuntimeFolder(), cacheFolder);
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(cacheFolder).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            EXPECT_EQ(framework::NamedMutex::FolderProblem(), QString());
            EXPECT_TRUE(mutex.TryEnter());
            continue;
        }
        EXPECT_EQ(framework::NamedMutex::RuntimeFolder(), QString());
        EXPECT_FALSE(mutex.TryEnter());
        EXPECT_FALSE(mutex.IsHeldElsewhere());
        EXPECT_EQ(framework::NamedMutex::FolderProblem(),
                  QStringLiteral("The folder for the program's locks, \"%1\", could not be made: a folder of another "
                                 "user is in its place. Without it the program cannot tell whether another copy of it "
                                 "is running, so it does not start.")
                      .arg(cacheFolder));
    }
}

} // namespace
