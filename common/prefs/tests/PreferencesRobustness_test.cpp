#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/Preferences.h"
#include "common/prefs/XmlPreferences.h"
#include "common/prefs/tests/PrefsTestSupport.h"
#include "platform/files/AtomicWrite.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using prefstest::ParseStoreFile;
using prefstest::PrefsTest;
using prefstest::ReadBytes;
using prefstest::WriteBytes;

std::unique_ptr<XmlPreferences> OpenProgramStore() {
    return std::make_unique<XmlPreferences>(QStringLiteral("Corvane"), QStringLiteral("TamsinQuell"),
                                            QStringLiteral("Preferences.xml"), QStringLiteral("TamsinQuell"));
}

std::unique_ptr<Hxu_Prefs> OpenUtilityStore() {
    return std::make_unique<Hxu_Prefs>(QStringLiteral("Corvane"), QStringLiteral("VireoUtility"),
                                       QStringLiteral("Preferences.xml"), QStringLiteral("TamsinQuell"));
}

QByteArray RandomBytes(int size) {
    std::mt19937 generator(1234);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(generator());
    return bytes;
}

QByteArray BillionLaughs() {
    QByteArray dtd = "<?xml version=\"1.0\"?>\n<!DOCTYPE Preferences [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i < 10; ++i)
        dtd += "<!ENTITY l" + QByteArray::number(i) + " \"" +
               QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
    return dtd + "]>\n<Preferences App=\"x\"><firstRun>&l9;</firstRun></Preferences>";
}

QByteArray OversizedDocument() {
    return "<Preferences App=\"x\"><maxDeltaE>" + QByteArray(Preferences::kMaxFileSize + 1024, '7') +
           "</maxDeltaE></Preferences>";
}

QByteArray DeeplyNested() {
    const int depth = 100000;
    return "<Preferences>" + QByteArray("<deep>").repeated(depth) + "bottom" + QByteArray("</deep>").repeated(depth) +
           "</Preferences>";
}

// Every hostile or broken content of the program's store file: construction must neither crash nor hang, must keep
// the refused file aside, must end with a readable store of defaults, and must leave the other store alone.
TEST_F(PrefsTest, HostileStoreFilesAreRefusedKeptAsideAndReplacedByDefaults) {
    struct Case {
        const char* name;
        std::function<QByteArray()> content;
        bool refused;
    } cases[] = {
        {"empty", [] { return QByteArray(); }, true},
        {"binary", [] { return RandomBytes(8192); }, true},
        {"truncated", [] { return QByteArray("<?xml version=\"1.0\"?><Preferences App=\"x\"><firstRun>Fal"); }, true},
        {"two roots", [] { return QByteArray("<Preferences/><Preferences/>"); }, true},
        {"entity expansion", BillionLaughs, true},
        {"external entity",
         [] {
             return QByteArray(
                 "<?xml version=\"1.0\"?><!DOCTYPE Preferences [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                 "<Preferences><otherTarget>&x;</otherTarget></Preferences>");
         },
         true},
        {"external DTD",
         [] { return QByteArray("<!DOCTYPE Preferences SYSTEM \"http://127.0.0.1:9/p.dtd\"><Preferences/>"); }, true},
        {"undeclared entity", [] { return QByteArray("<Preferences><otherTarget>&nope;</otherTarget></Preferences>"); },
         true},
        {"invalid UTF-8",
         [] { return QByteArray("<Preferences><otherTarget>\xff\xfe\xc3</otherTarget></Preferences>"); }, true},
        {"larger than the limit", OversizedDocument, true},
        {"deeply nested but well-formed", DeeplyNested, true},
    };
    const QString utilityPath = StorePath(QStringLiteral("VireoUtility"));
    const QString programPath = StorePath(QStringLiteral("TamsinQuell"));
    const QString keptPath = programPath + QStringLiteral(".bad");
    OpenUtilityStore()->SetValue(QStringLiteral("WendlDays"), int64_t{12});
    const QByteArray utilityBytes = ReadBytes(utilityPath);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mMessages.clear();
        QFile::remove(keptPath);
        const QByteArray hostile = c.content();
        WriteBytes(programPath, hostile);

        auto program = OpenProgramStore();
        if (c.refused) {
            ASSERT_EQ(mMessages.size(), 1) << mMessages.join(QLatin1Char('|')).toStdString();
            // The words come first, the code line after them.
            EXPECT_TRUE(mMessages[0].startsWith(
                QStringLiteral("The settings file \"%1\" could not be read: it ").arg(programPath)))
                << mMessages[0].toStdString();
            EXPECT_TRUE(mMessages[0].contains(QStringLiteral("\n\nPreferences.ReadPrefs err=")));
            EXPECT_TRUE(mMessages[0].endsWith(QStringLiteral(" what= where=4 name=Preferences.xml")));
            EXPECT_TRUE(ReadBytes(keptPath) == hostile) << "the refused file is kept whole";
        } else {
            EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(QFile::exists(keptPath));
        }
        const auto file = ParseStoreFile(programPath);
        EXPECT_TRUE(file.wellFormed);
        EXPECT_TRUE(file.flat);
        EXPECT_EQ(file.values.value(QStringLiteral("firstRun")), QStringLiteral("True"));
        EXPECT_EQ(program->GetValue(QStringLiteral("otherTarget")), QString()) << "nothing of a refused file is used";
        EXPECT_EQ(program->GetValueInteger(QStringLiteral("maxDeltaE")), 30);

        EXPECT_TRUE(ReadBytes(utilityPath) == utilityBytes) << "the other store is untouched";
        EXPECT_EQ(OpenUtilityStore()->GetValueInteger(QStringLiteral("WendlDays")), 12);
    }
}

// A FIFO (a plain open would block until someone writes to it), a link to one, or a folder in place of the store
// file is neither read nor replaced: the store works from memory and says so.
TEST_F(PrefsTest, ThingsThatAreNoRegularFileNeitherHangNorCrashTheStore) {
    const QString path = StorePath(QStringLiteral("TamsinQuell"));
    const QString folder = QFileInfo(path).path();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = folder + QStringLiteral("/elsewhere.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const std::function<bool()> makers[] = {
        [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
        [&] { return QFile::link(fifo, path); },
        [&] { return QDir().mkpath(path); },
    };
    for (const auto& make : makers) {
        QFile::remove(path);
        QDir(path).removeRecursively();
        QFile::remove(path + QStringLiteral(".bad"));
        ASSERT_TRUE(make());
        const QFileInfo before(path);
        mMessages.clear();
        auto store = OpenProgramStore();
        SCOPED_TRACE(mMessages.join(QLatin1Char('|')).toStdString());
        ASSERT_EQ(mMessages.size(), 2);
        EXPECT_TRUE(mMessages.first().contains(QStringLiteral("\n\nPreferences.ReadPrefs err=")));
        EXPECT_TRUE(mMessages.last().contains(QStringLiteral("\n\nPreferences.WritePrefs err=")));
        // Each says in words which file failed and what the store does instead.
        EXPECT_TRUE(mMessages.first().contains(QStringLiteral("The settings file \"%1\" could not be read: it is not a "
                                                              "regular file.")
                                                   .arg(path)));
        for (const QString& message : mMessages)
            EXPECT_TRUE(message.contains(QStringLiteral("leaves that file as it is: settings changed now last until "
                                                        "the program quits.")));
        EXPECT_EQ(QFileInfo(path).isSymLink(), before.isSymLink());
        EXPECT_EQ(QFileInfo(path).isDir(), before.isDir());
        EXPECT_FALSE(QFileInfo(path).isFile());
        EXPECT_FALSE(QFileInfo(fifo).isFile());
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bad")));
        store->SetValue(QStringLiteral("maxDeltaE"), int64_t{40});
        EXPECT_EQ(store->GetValueInteger(QStringLiteral("maxDeltaE")), 40);
        EXPECT_EQ(store->GetValueInteger(QStringLiteral("programMode")), 2);
        EXPECT_EQ(mMessages.size(), 2) << "a file that keeps failing is reported once";
    }
}

// People keep configuration files as links: the store reads and replaces the file the link names, inside that
// file's folder, and the link stays. A refused file behind the link is kept aside as a copy of its bytes.
TEST_F(PrefsTest, ALinkedStoreFileIsWrittenThroughAndKeptAsideAsBytes) {
    const QString path = StorePath(QStringLiteral("TamsinQuell"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    const QString targetFolder = mHome.Path(QStringLiteral("dotfiles"));
    ASSERT_TRUE(QDir().mkpath(targetFolder));
    const QString target = targetFolder + QStringLiteral("/Preferences.xml");
    WriteBytes(target, "<Preferences><broken");
    ASSERT_TRUE(QFile::link(target, path));

    auto store = OpenProgramStore();
    EXPECT_EQ(mMessages.size(), 1) << mMessages.join(QLatin1Char('|')).toStdString();
    const QFileInfo kept(path + QStringLiteral(".bad"));
    EXPECT_TRUE(kept.isFile() && !kept.isSymLink());
    EXPECT_EQ(ReadBytes(kept.filePath()), QByteArray("<Preferences><broken"));

    store->SetValue(QStringLiteral("maxDeltaE"), int64_t{41});
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(ParseStoreFile(target).values.value(QStringLiteral("maxDeltaE")), QStringLiteral("41"));
    EXPECT_EQ(ReadBytes(kept.filePath()), QByteArray("<Preferences><broken")) << "the copy is not the file";
    // The store's lock lies beside the link, in the store's own folder; the folder the link leads to gets nothing.
    EXPECT_EQ(QDir(targetFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList{QStringLiteral("Preferences.xml")});
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(path).path() + QStringLiteral("/.Preferences.xml.lock")));
}

// A store found damaged at start after start keeps every damaged text: the newest as "<file>.bad", each earlier one
// under its dated name. The same damage met again adds no copy.
TEST_F(PrefsTest, EveryDamagedStoreFileIsKept) {
    const QString path = StorePath(QStringLiteral("TamsinQuell"));
    const QString folder = QFileInfo(path).path();
    const QByteArray damaged[] = {"<Preferences><first", "<Preferences><second", "<Preferences><second"};
    for (const QByteArray& bytes : damaged) {
        WriteBytes(path, bytes);
        // The copies' dated names tell the times the files were written.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * (&bytes - damaged + 1)),
                                     QFileDevice::FileModificationTime));
        file.close();
        OpenProgramStore();
    }
    EXPECT_EQ(ReadBytes(path + QStringLiteral(".bad")), QByteArray("<Preferences><second"));
    QStringList copies = QDir(folder).entryList({QStringLiteral("Preferences.xml *.bad")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1) << copies.join(u'|').toStdString();
    EXPECT_EQ(ReadBytes(folder + u'/' + copies[0]), QByteArray("<Preferences><first"));
    EXPECT_TRUE(ParseStoreFile(path).wellFormed);
}

// A store file the user made read-only is not replaced, whatever is set: the store says so once in words and goes
// on with the settings in memory.
TEST_F(PrefsTest, AReadOnlyStoreFileIsLeftAsItIs) {
    const QString path = StorePath(QStringLiteral("TamsinQuell"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    const QByteArray mine = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences App=\"TamsinQuell\">"
                            "<maxDeltaE>12</maxDeltaE></Preferences>\n";
    WriteBytes(path, mine);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

    mMessages.clear();
    auto store = OpenProgramStore();
    store->SetValue(QStringLiteral("startupCounter"), int64_t{5});
    store->SetValue(QStringLiteral("maxDeltaE"), int64_t{40});
    ASSERT_EQ(mMessages.size(), 1) << mMessages.join(u'|').toStdString();
    EXPECT_TRUE(mMessages[0].startsWith(
        QStringLiteral("The settings file \"%1\" is read-only, so it is not replaced. The program goes on with the "
                       "settings it holds in memory")
            .arg(path)))
        << mMessages[0].toStdString();
    EXPECT_EQ(store->GetValueInteger(QStringLiteral("startupCounter")), 5);
    EXPECT_EQ(store->GetValueInteger(QStringLiteral("maxDeltaE")), 40) << "memory, not the file, holds the setting";
    EXPECT_EQ(ReadBytes(path), mine);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a new one of the same mode";
    EXPECT_EQ(after.st_mode & 0777, 0444u);

    // The store's next start in this process reads the file as the user left it and is told nothing again.
    store.reset();
    auto next = OpenProgramStore();
    EXPECT_EQ(next->GetValueInteger(QStringLiteral("maxDeltaE")), 12);
    next->SetValue(QStringLiteral("maxDeltaE"), int64_t{41});
    EXPECT_EQ(next->GetValueInteger(QStringLiteral("maxDeltaE")), 41);
    EXPECT_EQ(mMessages.size(), 1) << mMessages.join(u'|').toStdString();
    EXPECT_EQ(ReadBytes(path), mine);
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(PrefsTest, ABrokenFileMetLaterIsKeptAsideBeforeTheNextWrite) {
    auto store = OpenProgramStore();
    store->SetValue(QStringLiteral("maxDeltaE"), int64_t{45});
    const QString path = StorePath(QStringLiteral("TamsinQuell"));
    WriteBytes(path, "<Preferences><broken");

    mMessages.clear();
    store->SetValue(QStringLiteral("startupCounter"), int64_t{3});
    EXPECT_EQ(mMessages.size(), 1);
    EXPECT_EQ(ReadBytes(path + QStringLiteral(".bad")), QByteArray("<Preferences><broken"));
    const auto file = ParseStoreFile(path);
    ASSERT_TRUE(file.wellFormed);
    EXPECT_EQ(file.values.value(QStringLiteral("maxDeltaE")), QStringLiteral("45")) << "memory kept the last state";
    EXPECT_EQ(file.values.value(QStringLiteral("startupCounter")), QStringLiteral("3"));
}

TEST_F(PrefsTest, AValueSetByAnotherProcessIsSeenHere) {
    Preferences store(QStringLiteral("Corvane"), QStringLiteral("TestApp"), QStringLiteral("Preferences.xml"),
                      QStringLiteral("TamsinQuell"));
    EXPECT_EQ(store.GetValue(QStringLiteral("sharedKey")), QString());

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--prefs-child"), QStringLiteral("set"), QStringLiteral("sharedKey"),
                 QStringLiteral("from the child")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

    EXPECT_EQ(store.GetValue(QStringLiteral("sharedKey")), QStringLiteral("from the child"));
    EXPECT_EQ(ParseStoreFile(StorePath()).rootAttributes, QStringList{QStringLiteral("App=Child")});
}

// A child rewrites a large store in a loop while this process reads it; then the child is killed at varying
// moments. No read may ever meet a partial file, and the file left behind must be whole.
TEST_F(PrefsTest, KillingAWriterNeverLeavesATruncatedStore) {
    Preferences reader(QStringLiteral("Corvane"), QStringLiteral("TestApp"), QStringLiteral("Preferences.xml"),
                       QStringLiteral("TamsinQuell"));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--prefs-child"), QStringLiteral("hammer")});
        ASSERT_TRUE(child.waitForStarted(30000));
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(60000)) << child.readAllStandardError().toStdString();

        mMessages.clear();
        int64_t last = -1;
        for (int read = 0; read < 15 + 10 * round; ++read) {
            const int64_t counter = reader.GetValueInteger(QStringLiteral("counter"));
            EXPECT_GE(counter, last);
            last = counter;
        }
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.first().toStdString();

        child.kill(); // SIGKILL, wherever the child is in its write
        ASSERT_TRUE(child.waitForFinished(30000));

        const auto file = ParseStoreFile(StorePath());
        ASSERT_TRUE(file.wellFormed);
        EXPECT_EQ(file.values.size(), 201);
        EXPECT_EQ(file.values.value(QStringLiteral("key199")).size(), 2000);
        // The next write removes what the killed one left beside the store once its lock is gone and its
        // creation moment past.
        QThread::msleep(static_cast<unsigned long>(1000 * files::kStaleUnlockedSeconds) + 100);
        reader.SetValue(QStringLiteral("counter"), int64_t(0));
        EXPECT_EQ(QDir(QFileInfo(StorePath()).path())
                      .entryList({QStringLiteral(".Preferences.xml.tmp-*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
}

// Two processes that share the store write different keys at the same time: each write merges the other's under
// the store's lock, and none is lost.
TEST_F(PrefsTest, TwoProcessesWritingDifferentKeysLoseNone) {
    constexpr int kKeys = 50;
    QProcess first, second;
    for (auto [child, prefix] : {std::pair{&first, "first"}, std::pair{&second, "second"}})
        child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--prefs-child"), QStringLiteral("many"),
                                                               QString::fromLatin1(prefix), QString::number(kKeys)});
    for (QProcess* child : {&first, &second}) {
        ASSERT_TRUE(child->waitForFinished(120000));
        ASSERT_EQ(child->exitCode(), 0) << child->readAllStandardError().toStdString();
    }
    const auto file = ParseStoreFile(StorePath());
    ASSERT_TRUE(file.wellFormed);
    QStringList lost;
    for (const char* prefix : {"first", "second"})
        for (int i = 0; i < kKeys; ++i)
            if (file.values.value(QString::fromLatin1(prefix) + QString::number(i)) != QString::number(i))
                lost << QString::fromLatin1(prefix) + QString::number(i);
    EXPECT_EQ(lost, QStringList());
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(StorePath()).path() + QStringLiteral("/.Preferences.xml.lock")));
}

// Another process keeps the store's lock (a hung copy, a sync tool): opening the store and a run of settings cost
// one bounded wait in all, not one per setting; what was set reads back at once, and it reaches the file, merged with
// what the file holds, as soon as the lock frees.
TEST_F(PrefsTest, AKeptLockCostsOneWaitAndTheSettingsFollowWhenItFrees) {
    const QString path = StorePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    WriteBytes(path, "<Preferences App=\"Other\"><fromOther>kept</fromOther></Preferences>");
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--prefs-child"), QStringLiteral("hold"),
                  QFileInfo(path).path() + QStringLiteral("/.Preferences.xml.lock")});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));

    constexpr int kSettings = 20;
    QElapsedTimer spent;
    spent.start();
    auto store = std::make_unique<Preferences>(QStringLiteral("Corvane"), QStringLiteral("TestApp"),
                                               QStringLiteral("Preferences.xml"), QStringLiteral("TamsinQuell"));
    for (int i = 0; i < kSettings; ++i)
        store->SetValue(QStringLiteral("key%1").arg(i), int64_t{i});
    // One wait would be kLockWaitMs; one per setting more than kSettings times that.
    EXPECT_LT(spent.elapsed(), 5 * Preferences::kLockWaitMs);
    EXPECT_TRUE(store->WritePending());
    EXPECT_EQ(store->GetValueInteger(QStringLiteral("key7")), 7);
    EXPECT_EQ(store->GetValue(QStringLiteral("fromOther")), QStringLiteral("kept"));
    EXPECT_FALSE(ParseStoreFile(path).values.contains(QStringLiteral("key0"))) << "nothing written past the lock";
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('|')).toStdString();

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    const QDeadlineTimer deadline(10000);
    while (store->WritePending() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_FALSE(store->WritePending());
    const auto file = ParseStoreFile(path);
    EXPECT_EQ(file.values.value(QStringLiteral("fromOther")), QStringLiteral("kept"));
    for (int i = 0; i < kSettings; ++i)
        EXPECT_EQ(file.values.value(QStringLiteral("key%1").arg(i)), QString::number(i)) << i;
}

// A lock seen free again is waited for once more the next time another holder keeps it: the settings set meanwhile go
// with the first write after it frees. Settings still waiting when the store goes (the program quits while the lock
// is still kept) are written all the same.
TEST_F(PrefsTest, SettingsWaitingForAKeptLockGoWithTheNextWriteOrWhenTheStoreGoes) {
    const QString path = StorePath();
    auto store = std::make_unique<Preferences>(QStringLiteral("Corvane"), QStringLiteral("TestApp"),
                                               QStringLiteral("Preferences.xml"), QStringLiteral("TamsinQuell"));
    const QByteArray lockFile = QFile::encodeName(QFileInfo(path).path() + QStringLiteral("/.Preferences.xml.lock"));
    const auto keepLock = [&] {
        const int fd = ::open(lockFile.constData(), O_RDWR | O_CLOEXEC);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        return fd;
    };
    const auto setTwice = [&](const QString& key) {
        QElapsedTimer spent;
        spent.start();
        store->SetValue(key, QStringLiteral("first"), true);
        EXPECT_GE(spent.elapsed(), Preferences::kLockWaitMs - 50) << key.toStdString() << ": one wait";
        store->SetValue(key, QStringLiteral("last"), true);
        EXPECT_TRUE(store->WritePending());
    };

    int held = keepLock();
    setTwice(QStringLiteral("early"));
    ::close(held);
    store->SetValue(QStringLiteral("free"), true);
    EXPECT_FALSE(store->WritePending());
    EXPECT_EQ(ParseStoreFile(path).values.value(QStringLiteral("early")), QStringLiteral("last"));

    held = keepLock();
    setTwice(QStringLiteral("late"));
    store.reset();
    ::close(held);
    const auto file = ParseStoreFile(path);
    EXPECT_EQ(file.values.value(QStringLiteral("early")), QStringLiteral("last"));
    EXPECT_EQ(file.values.value(QStringLiteral("free")), QStringLiteral("True"));
    EXPECT_EQ(file.values.value(QStringLiteral("late")), QStringLiteral("last"));

    // A store that lives until the process ends writes what waits as the static objects go.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--prefs-child"), QStringLiteral("last"), QFile::decodeName(lockFile)});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(ParseStoreFile(path).values.value(QStringLiteral("last")), QStringLiteral("True"));
}

} // namespace
