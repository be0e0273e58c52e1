/*
 * Runs a system bus of its own with polkitd and colord on it, and asks that colord about devices
 * and profiles through blocking D-Bus calls. Start brings the three processes up in the order bus,
 * polkitd, colord, and Stop ends them in reverse. In between, DBUS_SYSTEM_BUS_ADDRESS of the
 * calling process points at the private bus, and Stop puts the earlier value back. The queries
 * share the connection named in mConnectionName, so they need a successful Start before them; a
 * call that fails gives an empty result, not an error.
 */
#include "platform/testsupport/PrivateColord.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>

namespace testsupport {
namespace {

const QString kService = QStringLiteral("org.freedesktop.ColorManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/ColorManager");
const QString kDBusDaemon = QStringLiteral("/usr/bin/dbus-daemon");
const QString kPolkitd = QStringLiteral("/usr/lib/polkit-1/polkitd");
const QString kColord = QStringLiteral("/usr/libexec/colord");
// Each wait in Start gets this time for itself, so a slow start can take a multiple of it.
constexpr int kStartMs = 20000;

// Everyone may connect, own names and send: the services on the bus check their callers themselves.
const char kBusConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
  </policy>
</busconfig>
)";

// Asks with SIGTERM first and uses SIGKILL after 5 seconds, so it can block for up to 10. A
// process that is not running is left alone, which lets Stop run twice or after a Start that got
// only halfway.
void EndProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Get wraps the value in a D-Bus variant, hence the second unwrapping on return. An error, a
// timeout after 5 seconds or an empty reply gives an invalid QVariant.
QVariant Property(QDBusConnection& bus, const QString& path, const QString& interface, const QString& name) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, path, QStringLiteral("org.freedesktop.DBus.Properties"), "Get");
    message.setArguments({interface, name});
    const QDBusMessage reply = bus.call(message, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

} // namespace

PrivateColord::~PrivateColord() { Stop(); }

// The checks up to the bus configuration start no process and simply return; from the start of the
// bus on, a failure goes through Stop, so no helper and no changed environment stays behind. Each
// failure fills reason.
bool PrivateColord::Start(QString& reason) {
    if (::geteuid() != 0) {
        reason = QStringLiteral("a private colord needs root (colord trusts root, and only root may mount)");
        return false;
    }
    for (const QString& program : {kDBusDaemon, kPolkitd, kColord, QStringLiteral(TAMSIN_COLORD_NAMESPACE)}) {
        if (!QFileInfo(program).isExecutable()) {
            reason = program + QStringLiteral(" is not installed");
            return false;
        }
    }
    // The namespace program mounts its tmpfs over this folder, and a mount needs an existing
    // folder to sit on.
    if (!QFileInfo(QStringLiteral("/var/lib/colord")).isDir()) {
        reason = QStringLiteral("/var/lib/colord is missing");
        return false;
    }
    if (!mDir.isValid()) {
        reason = QStringLiteral("no temporary folder");
        return false;
    }
    // Tests also call colord as another user than root, who must reach the socket.
    QFile::setPermissions(mDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
    const QString socket = mDir.filePath(QStringLiteral("system_bus_socket"));
    const QString config = mDir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(QString::fromLatin1(kBusConfig).arg(socket).toUtf8()) < 0) {
        reason = QStringLiteral("the bus configuration cannot be written");
        return false;
    }
    // Closing flushes the buffered text; dbus-daemon could otherwise read an incomplete
    // configuration.
    file.close();
    mAddress = QStringLiteral("unix:path=") + socket;

    // Every helper ends with the test that started it, whatever ends the test.
    for (QProcess* process : {&mBus, &mPolkit, &mColord}) {
        // Runs in the child between fork and exec. The setting survives exec, so it still holds
        // when the namespace program replaces itself with colord.
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // polkitd and colord find the system bus through this variable; without it they would turn
        // to the machine's own bus.
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), mAddress);
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        process->setProcessEnvironment(environment);
    }
    mBus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With --nofork the daemon stays the direct child, so the state of mBus is that of the daemon
    // itself.
    mBus.start(kDBusDaemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                             QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    QDeadlineTimer deadline(kStartMs);
    // The socket file is the sign that the daemon listens. Running out of time is not reported
    // here: the connection attempt below then fails and gives the reason.
    while (!QFileInfo::exists(socket) && !deadline.hasExpired()) {
        if (mBus.state() == QProcess::NotRunning) {
            reason = QStringLiteral("dbus-daemon ended at once");
            Stop();
            return false;
        }
        mBus.waitForReadyRead(50);
    }

    // The flag keeps a variable that was unset apart from one that was set but empty, so that Stop
    // can restore either.
    mHadAddress = qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS");
    mSavedAddress = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", mAddress.toUtf8());
    mEnvironmentSet = true;
    static std::atomic<int> counter{0};
    // Qt hands back the existing connection when a name is used again, so each Start takes a new
    // one: the first is tamsin-private-colord-1. A name that is not empty also tells the other
    // methods that there is a connection to use.
    mConnectionName = QStringLiteral("tamsin-private-colord-%1").arg(++counter);
    if (!QDBusConnection::connectToBus(mAddress, mConnectionName).isConnected()) {
        reason = QStringLiteral("the private bus does not answer");
        Stop();
        return false;
    }

    mPolkit.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // polkitd must own its name before colord starts, because colord asks it whether a caller is
    // allowed to do something.
    mPolkit.start(kPolkitd, {QStringLiteral("--no-debug")});
    mPolkit.waitForStarted(kStartMs);
    if (!WaitForName(QStringLiteral("org.freedesktop.PolicyKit1"), mPolkit, reason))
        return false;

    // Merged and not forwarded, so that WaitForName and WhyColordLeftTheBus can read what colord
    // or the namespace program printed on either channel.
    mColord.setProcessChannelMode(QProcess::MergedChannels);
    // The namespace program execs colord without forking, so the process id in mColord becomes
    // that of colord, and the signals sent to it reach colord directly.
    mColord.start(QStringLiteral(TAMSIN_COLORD_NAMESPACE), {kColord});
    mColord.waitForStarted(kStartMs);
    if (!WaitForName(kService, mColord, reason))
        return false;
    return true;
}

// Asks the bus every 50 ms whether name has an owner, since a started process is not yet a service
// that answers. On failure it has already called Stop, so Start only has to return false.
bool PrivateColord::WaitForName(const QString& name, QProcess& owner, QString& reason) {
    QDBusConnection bus(mConnectionName);
    QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired()) {
        if (bus.interface()->isServiceRegistered(name))
            return true;
        if (owner.state() == QProcess::NotRunning) {
            const QString output = QString::fromLocal8Bit(owner.readAll()).trimmed();
            // Status 77 is how the namespace program says that it could not isolate colord; its
            // message then goes into the reason. The output is read before Stop ends the
            // processes.
            reason = owner.program() + QStringLiteral(" ended before it took ") + name +
                     (owner.exitCode() == 77 ? QStringLiteral(" (") + output + QStringLiteral(")") : QString());
            Stop();
            return false;
        }
        QThread::msleep(50);
    }
    reason = name + QStringLiteral(" did not appear on the private bus");
    Stop();
    return false;
}

// Ends colord alone; the bus, polkitd and the connection stay, so a test can watch how its code
// copes with a missing service.
void PrivateColord::StopColord() {
    EndProcess(mColord);
    if (mConnectionName.isEmpty())
        return;
    // Wait until the bus has seen colord go.
    QDBusConnection bus(mConnectionName);
    QDeadlineTimer deadline(5000);
    // Gives up silently after 5 seconds, so the name may in theory still be registered on return.
    while (bus.isConnected() && bus.interface()->isServiceRegistered(kService) && !deadline.hasExpired())
        QThread::msleep(20);
}

// A stopped process keeps its bus connection and its name, so callers see a service that is there
// but does not reply until ResumeColord.
void PrivateColord::SuspendColord() {
    // The check for a positive id matters: kill with 0 would signal the whole process group of the
    // caller.
    if (mColord.state() != QProcess::NotRunning && mColord.processId() > 0)
        ::kill(static_cast<pid_t>(mColord.processId()), SIGSTOP);
}

void PrivateColord::ResumeColord() {
    if (mColord.state() != QProcess::NotRunning && mColord.processId() > 0)
        ::kill(static_cast<pid_t>(mColord.processId()), SIGCONT);
}

// An empty text means that colord is still on the bus. Reading the output consumes it, so a second
// call shows only what was printed since the first.
QString PrivateColord::WhyColordLeftTheBus() {
    if (mConnectionName.isEmpty())
        return QStringLiteral("the private bus has stopped");
    QDBusConnection bus(mConnectionName);
    if (bus.interface()->isServiceRegistered(kService))
        return QString();
    const QString state = mColord.state() == QProcess::NotRunning
                              ? QStringLiteral("colord ended with status %1").arg(mColord.exitCode())
                              : QStringLiteral("colord still runs");
    return state + QStringLiteral(" but has left the bus; it printed: ") +
           QString::fromLocal8Bit(mColord.readAll()).trimmed();
}

void PrivateColord::Stop() {
    // A suspended colord would not act on SIGTERM, and EndProcess would wait its full 5 seconds
    // before killing it.
    ResumeColord();
    EndProcess(mColord);
    EndProcess(mPolkit);
    if (!mConnectionName.isEmpty()) {
        QDBusConnection::disconnectFromBus(mConnectionName);
        mConnectionName.clear();
    }
    // The bus goes last, after its services and the connection of this process have left it.
    EndProcess(mBus);
    if (mEnvironmentSet) {
        if (mHadAddress)
            qputenv("DBUS_SYSTEM_BUS_ADDRESS", mSavedAddress);
        else
            qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        // Keeps a second Stop, such as the one in the destructor, from overwriting a value that
        // was set after the first.
        mEnvironmentSet = false;
    }
}

QString PrivateColord::CreateDisplayDevice(const QString& deviceId, const QMap<QString, QString>& metadata) {
    // The map must be known to QtDBus before it can be sent as an argument; the static makes the
    // registration run once per process.
    static const bool registered = [] {
        qDBusRegisterMetaType<QMap<QString, QString>>();
        return true;
    }();
    (void)registered;
    QMap<QString, QString> properties = metadata;
    // These three replace entries of the same name in metadata: a Kind of "printer" from the
    // caller still goes out as "display".
    properties.insert(QStringLiteral("Kind"), QStringLiteral("display"));
    properties.insert(QStringLiteral("Mode"), QStringLiteral("physical"));
    properties.insert(QStringLiteral("Colorspace"), QStringLiteral("rgb"));
    QDBusConnection bus(mConnectionName);
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, kManagerPath, kService, QStringLiteral("CreateDevice"));
    message.setArguments({deviceId, QStringLiteral("normal"), QVariant::fromValue(properties)});
    const QDBusMessage reply = bus.call(message, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty())
        return QString();
    return reply.arguments().first().value<QDBusObjectPath>().path();
}

// Returns the object path that the other queries need, or an empty text when colord answers with
// an error, as for an id it does not know.
QString PrivateColord::DevicePath(const QString& deviceId) {
    QDBusConnection bus(mConnectionName);
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, kManagerPath, kService, QStringLiteral("FindDeviceById"));
    message.setArguments({deviceId});
    const QDBusMessage reply = bus.call(message, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty())
        return QString();
    return reply.arguments().first().value<QDBusObjectPath>().path();
}

// Goes from the device id to its object path, from there to the paths of its profiles, and asks
// each profile for its Filename. The order of colord is kept, which DefaultProfileFile relies on.
// A profile whose Filename cannot be read still adds an empty entry, so positions do not shift.
QStringList PrivateColord::ProfileFiles(const QString& deviceId) {
    QStringList files;
    const QString device = DevicePath(deviceId);
    if (device.isEmpty())
        return files;
    QDBusConnection bus(mConnectionName);
    const QVariant value =
        Property(bus, device, QStringLiteral("org.freedesktop.ColorManager.Device"), QStringLiteral("Profiles"));
    // QtDBus leaves an array of object paths inside a variant undecoded, as a QDBusArgument, so it
    // is converted here.
    const QList<QDBusObjectPath> profiles = qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
    for (const QDBusObjectPath& profile : profiles)
        files << Property(bus, profile.path(), QStringLiteral("org.freedesktop.ColorManager.Profile"),
                          QStringLiteral("Filename"))
                     .toString();
    return files;
}

// The first profile counts as the default; value(0) gives an empty text when there is none.
QString PrivateColord::DefaultProfileFile(const QString& deviceId) { return ProfileFiles(deviceId).value(0); }

// An unknown device and a device without inhibitors both give an empty list.
QStringList PrivateColord::Inhibitors(const QString& deviceId) {
    const QString device = DevicePath(deviceId);
    if (device.isEmpty())
        return {};
    QDBusConnection bus(mConnectionName);
    const QVariant value = Property(bus, device, QStringLiteral("org.freedesktop.ColorManager.Device"),
                                    QStringLiteral("ProfilingInhibitors"));
    // QtDBus usually decodes a string array by itself; both the raw and the decoded form are
    // accepted.
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return qdbus_cast<QStringList>(value.value<QDBusArgument>());
    return value.toStringList();
}

} // namespace testsupport
