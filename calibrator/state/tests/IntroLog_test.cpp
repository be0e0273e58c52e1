#include "calibrator/state/IntroLog.h"

#include "common/shell/RuntimeExceptionExtension.h"
#include "platform/framework/RuntimeException.h"
#include "platform/modules/tests/WithoutModules.h"
#include "platform/testsupport/PrivateHome.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace {

const QString kKey = QStringLiteral("0123456789012345");

class Logged : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString label MEMBER mLabel)
    Q_PROPERTY(int count MEMBER mCount)
public:
    QString mLabel = "probe";
    int mCount = 3;
};

class DiagnosticLog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mHome.IsValid()); }
    void TearDown() override { IntroLog::SetLogKey(QString()); }
    QFileInfo LogFile() const { return QFileInfo(mHome.Path("log.bin")); }
    testsupport::PrivateHome mHome;
};

TEST_F(DiagnosticLog, EncipheredRecordsRoundTripAndAppend) {
    IntroLog::SetLogKey(kKey);
    {
        QFile existing(LogFile().filePath());
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    {
        IntroLog log(0, "#INFO# on #DAY#", LogFile());
        log.AddEntry(std::make_shared<Logged>(), "first entry");
        log.AddEntry(std::make_shared<Logged>(), "second entry");
        EXPECT_TRUE(log.Entries.isEmpty());
    }
    {
        // A new log on the same file appends after what it holds.
        IntroLog log(0, "#INFO#", LogFile());
        log.AddEntry(std::make_shared<Logged>(), QString(600, QChar('x')));
    }
    QFile file(LogFile().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains("first entry"));

    const auto records = IntroLog::ReadRecords(LogFile().filePath(), kKey);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 3);
    EXPECT_TRUE((*records)[0].startsWith("first entry on "));
    EXPECT_TRUE((*records)[1].startsWith("second entry on "));
    EXPECT_EQ((*records)[2], QString(600, QChar('x')));
    // Another key does not read them.
    EXPECT_FALSE(IntroLog::ReadRecords(LogFile().filePath(), "5432109876543210").has_value());
}

// The reader takes only regular files of at most its cap: a FIFO would wait for a writer, a device never ends, and
// a huge file would be read whole into memory.
TEST_F(DiagnosticLog, ReadingRefusesSpecialAndOverlargeFiles) {
    const QString fifo = mHome.Path("log.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = mHome.Path("huge.bin");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(IntroLog::kMaxReadBytes + 1));
    }
    for (const QString& path : {fifo, QStringLiteral("/dev/zero"), huge}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(IntroLog::ReadRecords(path, kKey).has_value());
    }
}

TEST_F(DiagnosticLog, RecordLengthPrefix) {
    IntroLog::SetLogKey(kKey);
    IntroLog log(2, "", std::nullopt);
    // 8 bytes of IV and the padded cipher text: 24 plain bytes give 32, so 40 in all.
    const QByteArray record = log.EncryptString(QString(24, QChar('a')));
    EXPECT_EQ(record.left(4), "0040");
    EXPECT_EQ(record.size(), 44);
    EXPECT_EQ(IntroLog::DecryptString(record.mid(4), kKey), QString(24, QChar('a')));
    const QByteArray large = log.EncryptString(QString(12330, QChar('b')));
    EXPECT_EQ(large.left(5), QByteArray::number(large.size() - 5));
}

TEST_F(DiagnosticLog, WithoutAKeyNothingReachesTheFile) {
    const struct {
        const char* label;
        QString key;
    } cases[] = {{"no key", ""}, {"too short", "12345"}, {"not digits", "0123456789abcdef"}};
    for (const auto& c : cases) {
        IntroLog::SetLogKey(c.key);
        EXPECT_TRUE(IntroLog(2, "", std::nullopt).EncryptString("secret").isEmpty()) << c.label;
        IntroLog log(0, "#INFO#", LogFile());
        log.AddEntry(std::make_shared<Logged>(), "secret");
        EXPECT_EQ(QFileInfo(LogFile().filePath()).size(), 0) << c.label;
    }
}

// Without the cipher module an enciphered log writes nothing and warns once, naming the module; the plain and
// memory modes go on as before, and once the module is there again, entries are written.
TEST_F(DiagnosticLog, WithoutTheCipherModuleTheLogSaysSoOnce) {
    IntroLog::SetLogKey(kKey);
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                warnings.append(text);
        });
    {
        const modules::WithoutModules without;
        IntroLog log(0, "#INFO#", LogFile());
        log.AddEntry(std::make_shared<Logged>(), "one");
        log.AddEntry(std::make_shared<Logged>(), "two");
        QString why;
        EXPECT_TRUE(log.EncryptString("three", &why).isEmpty());
        EXPECT_TRUE(why.contains("libtamsinquell-cipher.so")) << why.toStdString();
        EXPECT_FALSE(IntroLog::DecryptString(QByteArray(16, 'x'), kKey).has_value());

        IntroLog memory(2, "#INFO#", std::nullopt);
        memory.AddEntry(std::make_shared<Logged>(), "kept");
        EXPECT_EQ(memory.ToString(), "kept");
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(QFileInfo(LogFile().filePath()).size(), 0);
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].startsWith("The diagnostic log is not written: ")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("libtamsinquell-cipher.so")) << warnings[0].toStdString();

    {
        IntroLog log(0, "#INFO#", LogFile());
        log.AddEntry(std::make_shared<Logged>(), "back");
    }
    EXPECT_EQ(IntroLog::ReadRecords(LogFile().filePath(), kKey), QStringList{"back"});
}

TEST_F(DiagnosticLog, MemoryModesKeepEntriesAndPlainModeWritesThem) {
    IntroLog memory(2, "", std::nullopt);
    for (int i = 0; i < 3; ++i)
        memory.AddEntry(std::make_shared<Logged>(), "x");
    EXPECT_EQ(memory.Entries.size(), 3);
    EXPECT_EQ(memory.ToString(), "\n\n\n\n");
    EXPECT_FALSE(memory.myStream);
    EXPECT_THROW(memory.AddEntry(nullptr, "x"), framework::NilObjectException);

    IntroLog dropping(7, "#INFO#", LogFile());
    dropping.AddEntry(std::make_shared<Logged>(), "x");
    EXPECT_TRUE(dropping.Entries.isEmpty());

    {
        IntroLog plain(1, "#INFO#", LogFile());
        plain.AddEntry(std::make_shared<Logged>(), "one");
        plain.AddEntry(std::make_shared<Logged>(), "two");
        plain.CreateLog();
        plain.CreateLog();
    }
    QFile file(LogFile().filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "one\n\ntwoone\n\ntwo");
}

TEST_F(DiagnosticLog, EntryText) {
    IntroLogEntry entry(std::make_shared<Logged>(), "info");
    entry.When = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(entry.ToFormattedString("#mo#/#DAY#/#Yr# #HR#:#MIN#:#SEC# id #ID# #DAY#"), "3/4/2026 5:6:7 id 0 #DAY#");
    EXPECT_EQ(entry.ToFormattedString("#INFO#|#MEM#"), "info|" + QString::number(entry.AppMemory));
    EXPECT_GT(entry.AppMemory, 0);
    // Only text values are written: objectName and label, not count.
    EXPECT_EQ(entry.ToFormattedString("#PROP#"), "label = probe\nobjectName = ");
    EXPECT_FALSE(entry.Stack.isEmpty());
    EXPECT_EQ(entry.Method, entry.Stack.value(1));

    QThread thread;
    IntroLogEntry threadEntry(std::shared_ptr<QObject>(&thread, [](QObject*) {}), "thread");
    EXPECT_EQ(threadEntry.ToFormattedString("#PROP#"), "Nil Properties");
}

TEST(CleanStack, ReadableFramesInnermostFirst) {
    EXPECT_THROW(RuntimeExceptionExtension::CleanStack(nullptr), framework::NilObjectException);
    const framework::RuntimeException error("probe");
    const QStringList lines = RuntimeExceptionExtension::CleanStack(&error);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.contains("Sub testing::Test::Run()")) << lines.join('\n').toStdString();
    // Commas inside template arguments and function types do not split parameters.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith("Sub testing::internal::HandleExceptionsInMethodIfSupported<testing::Test, void>"
                               "( testing::Test*, void (testing::Test::*)(), char const* )");
    })) << lines.join('\n').toStdString();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains("__libc_start")) << line.toStdString();
}

} // namespace

#include "IntroLog_test.moc"
