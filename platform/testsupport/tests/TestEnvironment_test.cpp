#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kFolders[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                    "XDG_CACHE_HOME", "XDG_STATE_HOME",  "XDG_RUNTIME_DIR"};

// Run only as a child of the test below: prints each user folder it was given and the runtime folder's mode.
TEST(TestEnvironment, DISABLED_ChildPrintsItsFolders) {
    for (const char* name : kFolders)
        std::printf("%s=%s\n", name, qgetenv(name).constData());
    struct stat status {};
    ASSERT_EQ(::stat(qgetenv("XDG_RUNTIME_DIR").constData(), &status), 0);
    std::printf("runtime-mode=%o\nruntime-owner=%d\n", unsigned(status.st_mode & 07777), int(status.st_uid));
}

// A test process makes its own user folders whatever its caller's environment holds (the runtime folder unset, set
// to a private folder, or naming one that does not exist; the home somewhere else), owner-only where the runtime
// folder must be, and removes them when it ends.
TEST(TestEnvironment, EveryTestProcessHasItsOwnUserFolders) {
    QTemporaryDir callers;
    ASSERT_TRUE(callers.isValid());
    const struct {
        const char* what;
        const char* runtime; // nullptr: unset
    } cases[] = {{"runtime folder unset", nullptr},
                 {"a private runtime folder", "private"},
                 {"a runtime folder that does not exist", "/nonexistent/tamsin-runtime"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("TAMSIN_TEST_PRIVATE_ROOT"));
        environment.insert(QStringLiteral("HOME"), callers.filePath(QStringLiteral("home")));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (c.runtime)
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(callers.path()).absoluteFilePath(c.runtime));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                    {QStringLiteral("--gtest_filter=TestEnvironment.DISABLED_ChildPrintsItsFolders"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
        ASSERT_EQ(child.exitCode(), 0) << output.toStdString();
        QHash<QString, QString> given;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals > 0 && !line.startsWith(QLatin1Char('[')))
                given.insert(line.left(equals), line.mid(equals + 1));
        }
        const QString root = QFileInfo(given.value(QStringLiteral("HOME"))).path();
        ASSERT_FALSE(root.isEmpty()) << output.toStdString();
        EXPECT_FALSE(root.startsWith(callers.path())) << "the caller's home was kept";
        QSet<QString> folders;
        for (const char* name : kFolders) {
            const QString folder = given.value(QString::fromLatin1(name));
            EXPECT_EQ(QFileInfo(folder).path(), root) << name << " is not in the private folder";
            folders.insert(folder);
        }
        EXPECT_EQ(folders.size(), int(std::size(kFolders))) << "each folder its own";
        EXPECT_EQ(given.value(QStringLiteral("runtime-mode")), QStringLiteral("700"));
        EXPECT_EQ(given.value(QStringLiteral("runtime-owner")).toInt(), int(::getuid()));
        EXPECT_FALSE(QFileInfo::exists(root)) << "left behind: " << root.toStdString();
    }
}

} // namespace
