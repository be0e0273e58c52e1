#include "common/prefs/Preferences.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A store destroyed with the other static objects, as a program's own store is: after what the store's code made
// at its first use.
std::unique_ptr<Preferences> gLasting;

// Child modes, started by the cross-process tests with this same executable:
//   --prefs-child set <key> <value>   writes one value into the test store and exits
//   --prefs-child hammer              fills the test store with many large values and rewrites it until killed
//   --prefs-child many <prefix> <n>   writes n values, keys <prefix>0 to <prefix>n-1, one write each
//   --prefs-child hold <lock file>    holds the lock file's flock, says "held", and lets go when its input ends
//   --prefs-child last <lock file>    keeps the store's lock itself and sets "last" in a store that lives until exit
int RunChild(int argc, char** argv) {
    const QString mode = QString::fromLocal8Bit(argv[2]);
    if (mode == QStringLiteral("last") && argc == 4) {
        const int fd = ::open(argv[3], O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            return 3;
        gLasting = std::make_unique<Preferences>(QStringLiteral("Corvane"), QStringLiteral("TestApp"),
                                                 QStringLiteral("Preferences.xml"), QStringLiteral("Child"));
        gLasting->SetValue(QStringLiteral("last"), true);
        return gLasting->WritePending() ? 0 : 4;
    }
    if (mode == QStringLiteral("hold") && argc == 4) {
        const int fd = ::open(argv[3], O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            return 3;
        std::fputs("held\n", stdout);
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    Preferences store(QStringLiteral("Corvane"), QStringLiteral("TestApp"), QStringLiteral("Preferences.xml"),
                      QStringLiteral("Child"));
    if (mode == QStringLiteral("set") && argc == 5) {
        store.SetValue(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]), true);
        return 0;
    }
    if (mode == QStringLiteral("many") && argc == 5) {
        const int n = QString::fromLocal8Bit(argv[4]).toInt();
        for (int i = 0; i < n; ++i)
            store.SetValue(QString::fromLocal8Bit(argv[3]) + QString::number(i), int64_t(i));
        return 0;
    }
    if (mode == QStringLiteral("hammer")) {
        const QString filler(2000, QLatin1Char('v'));
        for (int i = 0; i < 200; ++i)
            store.SetValue(QStringLiteral("key%1").arg(i), filler, false);
        for (int64_t round = 0;; ++round) {
            store.SetValue(QStringLiteral("counter"), round);
            if (round == 0) {
                std::fputs("ready\n", stdout);
                std::fflush(stdout);
            }
        }
    }
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--prefs-child") == 0)
        return RunChild(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
