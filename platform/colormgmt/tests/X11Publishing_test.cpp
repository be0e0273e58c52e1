/*
 * Runs profile assignment against a real X server, started once for the suite, and checks which
 * bytes end up in the root window's properties. The fixture puts two in-memory displays behind
 * DisplayServices and writes two profiles with different bytes into a private home, so a
 * property's content tells which file was published. The tests look at the properties over
 * connections of their own, beside the code under test. Both sides must mean the same server,
 * which the code under test finds through DISPLAY, so that variable is state shared by the whole
 * process.
 */
#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/X11ProfileProperty.h"
#include "platform/colormgmt/tests/TestProfiles.h"
#include "platform/testsupport/XvfbProcess.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

// Xlib's macros clash with names in the test framework, so its headers come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace colormgmt {
namespace {

using testing::FakeBackend;
using testing::MakeDisplay;
using testing::MakeProfile;
using testing::PrivateHome;
using testing::VcgtTable;

// A private X server for the tests of this file; the tests skip when none can be started.
class PrivateXServer {
public:
    // Without "-noreset" the server would reset when its last client leaves and lose the root
    // window's properties. Publish and Read each open and close a connection, so that could happen
    // between two steps of a test.
    PrivateXServer() {
        mSavedDisplay = qgetenv("DISPLAY");
        QString error;
        mRunning = mServer.Start("640x480x24", {"-noreset"}, error);
        if (mRunning) {
            mName = mServer.Name().toLatin1();
            qputenv("DISPLAY", mName);
        }
    }
    ~PrivateXServer() {
        mServer.Stop();
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing; testing for null restores either state exactly.
        if (mSavedDisplay.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", mSavedDisplay);
    }
    bool Running() const { return mRunning; }
    const QByteArray& Name() const { return mName; }

    // What another program would do: set or read the property directly.
    void Publish(const char* property, const QByteArray& bytes) const {
        Display* d = XOpenDisplay(mName.constData());
        // A failing ASSERT leaves only this helper, not the test that called it. It also requires
        // the helper to return void.
        ASSERT_NE(d, nullptr);
        XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, property, False), XA_CARDINAL, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<int>(bytes.size()));
        // Closing the connection also sends the buffered property change, so no separate flush is
        // needed.
        XCloseDisplay(d);
    }
    QByteArray Read(const char* property) const {
        Display* d = XOpenDisplay(mName.constData());
        if (!d)
            return {};
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        QByteArray result;
        // Offset and length count 32-bit units, so 1 << 24 asks for up to 64 MiB. A missing
        // property is still a Success, with type None and no data, and therefore reads as an empty
        // array.
        if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, property, False), 0, 1 << 24, False,
                               AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
            data && type == XA_CARDINAL && format == 8)
            result = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        if (data)
            XFree(data);
        XCloseDisplay(d);
        return result;
    }

private:
    testsupport::XvfbProcess mServer;
    QByteArray mName;
    QByteArray mSavedDisplay;
    bool mRunning = false;
};

class X11Publishing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<PrivateXServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override {
        // The skip returns from SetUp before any backend is set and keeps the test body from
        // running.
        if (!server->Running())
            GTEST_SKIP() << "no Xvfb could be started";
        // The list order gives the indexes the property names depend on: display 21 is index 0,
        // display 22 is index 1.
        display::DisplayServices::SetBackend(std::make_unique<FakeBackend>(
            "X11", std::vector<display::ActiveDisplay>{MakeDisplay(21, "uuid-main", {0, 0, 640, 480}),
                                                       MakeDisplay(22, "uuid-side", {640, 0, 640, 480})}));
        first = home.Path("first.icc");
        second = home.Path("second.icc");
        // The tables differ in their last entry, 255 against 128, which makes the two profiles
        // differ in their bytes.
        firstBytes = MakeProfile(VcgtTable(1, {{0, 255}}));
        secondBytes = MakeProfile(VcgtTable(1, {{0, 128}}));
        ASSERT_TRUE(testing::WriteFile(first, firstBytes));
        ASSERT_TRUE(testing::WriteFile(second, secondBytes));
    }
    void TearDown() override { display::DisplayServices::SetBackend(nullptr); }

    static std::unique_ptr<PrivateXServer> server;
    // Each test gets a new fixture object and with it a new home, so assignments stored there do
    // not carry over, while the server is shared.
    PrivateHome home;
    QString first, second;
    QByteArray firstBytes, secondBytes;
};

std::unique_ptr<PrivateXServer> X11Publishing::server;

// Index 0 uses the bare property name and index 1 the suffix "_1". Clearing display 22 must empty
// both the property and the stored path.
TEST_F(X11Publishing, AssignmentPublishesTheBytesPerDisplayIndex) {
    ASSERT_TRUE(AssignProfile(21, first));
    ASSERT_TRUE(AssignProfile(22, second));
    EXPECT_EQ(server->Read("_ICC_PROFILE"), firstBytes);
    EXPECT_EQ(server->Read("_ICC_PROFILE_1"), secondBytes);
    EXPECT_EQ(AssignedProfilePath(21), QFileInfo(first).canonicalFilePath());
    EXPECT_EQ(AssignedProfilePath(22), QFileInfo(second).canonicalFilePath());

    ClearAssignment(22);
    EXPECT_EQ(server->Read("_ICC_PROFILE_1"), QByteArray());
    EXPECT_EQ(AssignedProfilePath(22), "");
}

// The published property takes precedence over the assignment stored for first.icc, and the search
// by bytes also reaches subfolders of the user's profile folder.
TEST_F(X11Publishing, AProfileAnotherProgramPublishedIsFoundByItsBytes) {
    ASSERT_TRUE(AssignProfile(21, first));
    const QString userFolder = EnsureUserProfileFolder();
    ASSERT_FALSE(userFolder.isEmpty());
    ASSERT_TRUE(QDir().mkpath(userFolder + "/vendor"));
    const QString installed = userFolder + "/vendor/other.icc";
    const QByteArray otherBytes = MakeProfile(VcgtTable(1, {{10, 240}}));
    ASSERT_TRUE(testing::WriteFile(installed, otherBytes));

    server->Publish("_ICC_PROFILE", otherBytes);
    EXPECT_EQ(AssignedProfilePath(21), QFileInfo(installed).canonicalFilePath());

    // Bytes that no profile folder holds name no file.
    server->Publish("_ICC_PROFILE", MakeProfile(VcgtTable(1, {{1, 2}})));
    // The path is empty rather than first.icc: the stored assignment does not step in while the
    // property holds other bytes.
    EXPECT_EQ(AssignedProfilePath(21), "");
}

TEST_F(X11Publishing, WithoutAnXServerNothingFailsHard) {
    ASSERT_TRUE(AssignProfile(21, first));
    qputenv("DISPLAY", ":98765");
    EXPECT_FALSE(x11::ReadProfileProperty(0, 1024).has_value());
    EXPECT_FALSE(x11::WriteProfileProperty(0, firstBytes));
    // The stored assignment still answers; a new one cannot reach the desktop and is refused.
    EXPECT_EQ(AssignedProfilePath(21), QFileInfo(first).canonicalFilePath());
    EXPECT_FALSE(AssignProfile(21, second));
    EXPECT_EQ(AssignedProfilePath(21), QFileInfo(first).canonicalFilePath());
    // Later tests need DISPLAY to name the running server again. The checks since the change are
    // EXPECTs, so a failing one does not skip this line.
    qputenv("DISPLAY", server->Name());
}

} // namespace
} // namespace colormgmt
