/*
 * Checks number parsing from text, the counting of keep-awake handles, and the D-Bus calls those
 * handles cause. The two keep-awake tests share the process-wide KeepAwake::Instance(), so each
 * returns what it takes, and the first compares Outstanding() with the count it found at the
 * start. The last test puts a fake screen saver on the session bus, takes and returns handles,
 * then reads back the calls the fake recorded. It needs a reachable bus and skips itself
 * otherwise.
 */
#include "plugins/lutrix/KeepAwake.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QDBusConnection>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(LutrixScanf, ReadsTheLeadingNumberAsTheFormatSays) {
    struct IntegerCase {
        const char* text;
        const char* format;
        int64_t matched;
        int64_t value;
    };
    // In "D 50" the format's %d skips the blank after the literal D, so 50 is read, while "E65"
    // already fails on the letter. The twenty-digit number exceeds the int64_t maximum of
    // 9223372036854775807 and counts as no match rather than a clamped value.
    const IntegerCase integers[] = {
        {"6500K - Recommended", "%d", 1, 6500},
        {"120", "%d", 1, 120},
        {"  -42 cd", "%d", 1, -42},
        {"D65", "D%d", 1, 65},
        {"D 50", "D%d", 1, 50},
        {"E65", "D%d", 0, -1},
        {"Native", "%d", 0, -1},
        {"", "%d", 0, -1},
        {"-", "%d", 0, -1},
        {"99999999999999999999", "%d", 0, -1},
    };
    for (const IntegerCase& c : integers) {
        SCOPED_TRACE(c.text);
        // Starting from -1 shows that a failed match leaves the output argument untouched, which
        // is why the rows with 0 matches expect -1.
        int64_t value = -1;
        EXPECT_EQ(SScanfInteger(QString::fromUtf8(c.text), QString::fromUtf8(c.format), value), c.matched);
        EXPECT_EQ(value, c.value);
    }

    struct DoubleCase {
        const char* text;
        const char* format;
        int64_t matched;
        double value;
    };
    // An exponent without digits is dropped, so "2e" reads as 2.0 while "1e2" reads as 100.0. The
    // "80" row shows that a %d format may also fill a double.
    const DoubleCase doubles[] = {
        {"120.5 cd/m2", "%f", 1, 120.5}, {"0.35", "%f", 1, 0.35}, {".5", "%f", 1, 0.5},
        {"1e2", "%f", 1, 100.0},         {"2e", "%f", 1, 2.0},    {"80", "%d", 1, 80.0},
        {"x1", "%f", 0, -1.0},           {"", "%f", 0, -1.0},     {"+", "%f", 0, -1.0},
    };
    for (const DoubleCase& c : doubles) {
        SCOPED_TRACE(c.text);
        double value = -1.0;
        EXPECT_EQ(SScanfDouble(QString::fromUtf8(c.text), QString::fromUtf8(c.format), value), c.matched);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

TEST(LutrixKeepAwake, HandlesNestAndUnknownHandlesAreHarmless) {
    // Handles may already be out in this process, so the counts below are relative to this one.
    const size_t before = KeepAwake::Instance().Outstanding();
    const uint64_t outer = StayAwake();
    const uint64_t inner = StayAwake();
    EXPECT_NE(outer, 0u);
    EXPECT_NE(inner, 0u);
    EXPECT_NE(outer, inner);
    EXPECT_EQ(KeepAwake::Instance().Outstanding(), before + 2);
    GoBackToSleep(inner);
    EXPECT_EQ(KeepAwake::Instance().Outstanding(), before + 1);
    GoBackToSleep(inner); // already returned
    GoBackToSleep(0);
    // This number matches neither handle that was given out, and the count must not move for it.
    GoBackToSleep(outer + inner + 1000);
    EXPECT_EQ(KeepAwake::Instance().Outstanding(), before + 1);
    GoBackToSleep(outer);
    EXPECT_EQ(KeepAwake::Instance().Outstanding(), before);

    // Worker threads take and return handles at the same time; every handle is distinct.
    std::mutex mutex;
    // The set keeps handles that were already returned, so a number used again after its return
    // would fail the insert too.
    std::set<uint64_t> handles;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 5; ++i) {
                const uint64_t h = StayAwake();
                {
                    // The lock covers only the set. StayAwake and GoBackToSleep run outside it, so
                    // the threads really overlap in them.
                    std::lock_guard lock(mutex);
                    EXPECT_TRUE(handles.insert(h).second);
                }
                GoBackToSleep(h);
            }
        });
    for (std::thread& w : workers)
        w.join();
    // Four threads with five handles each make 20 distinct numbers.
    EXPECT_EQ(handles.size(), 20u);
    EXPECT_EQ(KeepAwake::Instance().Outstanding(), before);
}

// The desktop's screen-saver service on the test's private bus, answering from a thread of its own.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // For Inhibit the cookie is the one handed out, for UnInhibit the one the caller gave back, so
    // the two can be paired.
    struct Call {
        QString method;
        QString application;
        QString reason;
        uint cookie = 0;
    };
    // Returns a copy made under the lock, because the slots append from the saver's own thread.
    std::vector<Call> Calls() {
        std::lock_guard lock(mMutex);
        return mCalls;
    }

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        std::lock_guard lock(mMutex);
        const uint cookie = mNextCookie++;
        mCalls.push_back({QStringLiteral("Inhibit"), application, reason, cookie});
        return cookie;
    }
    void UnInhibit(uint cookie) {
        std::lock_guard lock(mMutex);
        mCalls.push_back({QStringLiteral("UnInhibit"), {}, {}, cookie});
    }

private:
    std::mutex mMutex;
    std::vector<Call> mCalls;
    // The first two inhibitions get 41 and 42, values unlikely to match a cookie that was merely
    // left at zero.
    uint mNextCookie = 41;
};

TEST(LutrixKeepAwake, InhibitsTheScreenSaverWhileAHandleIsOut) {
    const QString address = QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("fake-screensaver"));
    if (!service.isConnected())
        GTEST_SKIP() << "no private session bus";
    QThread thread;
    auto saver = std::make_unique<FakeScreenSaver>();
    // QtDBus runs the slots in the thread the object lives in, so the fake can answer while the
    // test thread waits for a reply.
    saver->moveToThread(&thread);
    thread.start();
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), saver.get(),
                                       QDBusConnection::ExportAllSlots));
    // The name is claimed after the object is registered, so a caller that finds the service also
    // finds its object.
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

    const uint64_t outer = StayAwake();
    const uint64_t inner = StayAwake();
    GoBackToSleep(inner);
    GoBackToSleep(inner);
    GoBackToSleep(outer);

    const std::vector<FakeScreenSaver::Call> calls = saver->Calls();
    // The second return of the inner handle must send nothing, hence four calls and not five. The
    // indexing below relies on this size.
    ASSERT_EQ(calls.size(), 4u);
    for (int i : {0, 1}) {
        EXPECT_EQ(calls[i].method, QStringLiteral("Inhibit"));
        EXPECT_EQ(calls[i].application, QStringLiteral("TamsinQuell"));
        EXPECT_EQ(calls[i].reason, QStringLiteral("Measuring the display"));
    }
    // Each handle gives back its own inhibition, once.
    EXPECT_EQ(calls[2].method, QStringLiteral("UnInhibit"));
    // The inner handle is returned first, so cookie 42 comes back before 41.
    EXPECT_EQ(calls[2].cookie, calls[1].cookie);
    EXPECT_EQ(calls[3].method, QStringLiteral("UnInhibit"));
    EXPECT_EQ(calls[3].cookie, calls[0].cookie);

    service.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    service.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    thread.quit();
    // The thread has to finish before the locals go: saver is destroyed ahead of thread, and by
    // then no slot can be running in it.
    thread.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-screensaver"));
}

} // namespace

#include "LutrixModule_test.moc"
