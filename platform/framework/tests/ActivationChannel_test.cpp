#include "platform/framework/ActivationChannel.h"

#include "platform/framework/NamedMutex.h"
#include "platform/testsupport/PrivateHome.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

class ActivationChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        ::chmod(QFile::encodeName(mHome.RuntimeDir()).constData(), 0700);
        ASSERT_TRUE(mRunning.TryEnter());
    }

    // Connects as a second start would and writes bytes; the peer closes right after.
    void Send(const QByteArray& bytes) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(framework::ActivationListener::SocketPath(mRunning));
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }

    testsupport::PrivateHome mHome;
    framework::NamedMutex mRunning{QStringLiteral("Pelwin")};
};

// A second start reaches the running copy; anything but the one request is ignored.
TEST_F(ActivationChannelTest, SecondStartActivatesTheRunningCopyAndNothingElseDoes) {
    framework::NamedMutex second(QStringLiteral("Pelwin"));
    EXPECT_FALSE(framework::RequestActivation(second)) << "no copy listens yet";
    int activated = 0;
    {
        const framework::ActivationListener listener(mRunning, [&] { ++activated; });
        ASSERT_TRUE(listener.IsListening());
        const QString path = framework::ActivationListener::SocketPath(mRunning);
        EXPECT_EQ(QFileInfo(path).permissions() &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFileDevice::Permissions());

        for (const QByteArray& other : {QByteArray(), QByteArray("raise\n"), QByteArray("activat"),
                                        QByteArray("activate!"), QByteArray(4096, 'a')})
            Send(other);

        EXPECT_FALSE(second.TryEnter());
        EXPECT_TRUE(framework::RequestActivation(second));
        // Pending connections are served in the order they came: once the request has been, so have the five
        // before it, and none of them counted.
        EXPECT_TRUE(QTest::qWaitFor([&] { return activated >= 1; }, 60000));
        EXPECT_EQ(activated, 1);
        EXPECT_TRUE(framework::RequestActivation(second));
        EXPECT_TRUE(QTest::qWaitFor([&] { return activated == 2; }, 60000));
    }
    EXPECT_FALSE(QFileInfo::exists(framework::ActivationListener::SocketPath(mRunning))) << "removed at the end";
    EXPECT_FALSE(framework::RequestActivation(second));
}

// A busy copy says so to a second start that asks, and is activated all the same; a copy that is not busy, and a
// second start that does not ask, get no answer.
TEST_F(ActivationChannelTest, ABusyCopySaysSoToTheSecondStartThatAsks) {
    framework::NamedMutex second(QStringLiteral("Pelwin"));
    int activated = 0;
    bool busy = true;
    framework::ActivationListener listener(mRunning, [&] { ++activated; });
    listener.SetBusy([&] { return busy; });
    // The second start waits for the answer on a thread of its own while this one serves the listener.
    const auto ask = [&](bool* told) {
        std::atomic<bool> done{false};
        bool sent = false;
        std::thread start([&] {
            sent = framework::RequestActivation(second, told);
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 60000));
        start.join();
        return sent;
    };
    for (const bool now : {true, false}) {
        SCOPED_TRACE(now);
        busy = now;
        bool told = !now;
        EXPECT_TRUE(ask(&told));
        EXPECT_EQ(told, now);
    }
    EXPECT_TRUE(ask(nullptr));
    EXPECT_TRUE(QTest::qWaitFor([&] { return activated == 3; }, 60000));
}

// A crashed copy's socket is replaced; a file of another kind at the path is left alone and nothing listens.
TEST_F(ActivationChannelTest, StaleSocketIsReplacedOtherFilesAreKept) {
    const QString path = framework::ActivationListener::SocketPath(mRunning);
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(path);
        std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd); // the socket file stays, as after a crash
    }
    int activated = 0;
    {
        const framework::ActivationListener listener(mRunning, [&] { ++activated; });
        ASSERT_TRUE(listener.IsListening());
        EXPECT_TRUE(framework::RequestActivation(mRunning));
        EXPECT_TRUE(QTest::qWaitFor([&] { return activated == 1; }, 60000));
    }
    QFile plain(path);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("data");
    plain.close();
    {
        const framework::ActivationListener listener(mRunning, [&] { ++activated; });
        EXPECT_FALSE(listener.IsListening());
    }
    EXPECT_TRUE(QFileInfo(path).isFile());
    // Only the mutex's holder listens.
    framework::NamedMutex notHeld(QStringLiteral("Other"));
    EXPECT_FALSE(framework::ActivationListener(notHeld, [] {}).IsListening());
}

} // namespace
