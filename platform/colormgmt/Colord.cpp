/*
 * Talks to colord over a private system bus connection, using calls that block until they are
 * answered or time out. The constructor probes the daemon and keeps the result in mConnection,
 * which FindDevice, MakeDefault, RemoveFile and the inhibition calls return at once when it is not
 * Ok. A caller first turns a display into a device path with FindDevice and then hands that path
 * to the other methods. FromReply sorts D-Bus error names into the statuses that callers act on.
 * MakeDefault notes its changes in an Undo, which Revert plays back.
 */
#include "platform/colormgmt/Colord.h"

#include "platform/display/Edid.h"

#include <QCryptographicHash>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QFile>
#include <QMap>

#include <atomic>
#include <mutex>

namespace colormgmt::colord {
namespace {

const QString kService = QStringLiteral("org.freedesktop.ColorManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/ColorManager");
const QString kManager = QStringLiteral("org.freedesktop.ColorManager");
const QString kDevice = QStringLiteral("org.freedesktop.ColorManager.Device");
const QString kProfile = QStringLiteral("org.freedesktop.ColorManager.Profile");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// colord answers at once; the bound leaves time for the bus to start it on the first call.
constexpr int kCallTimeoutMs = 10000;

using StringMap = QMap<QString, QString>; // a{ss}

// QtDBus can marshal a map of strings only once its type is registered, so the Session constructor
// calls this before it sends any message. call_once covers sessions made on several threads.
void RegisterTypes() {
    static std::once_flag once;
    std::call_once(once, [] { qDBusRegisterMetaType<StringMap>(); });
}

// Tested ahead of FromReply, which would turn this name into Failed: for a lookup it just means
// trying the next key, or creating the profile.
bool IsNotFound(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage &&
           reply.errorName() == QLatin1String("org.freedesktop.ColorManager.NotFound");
}

// Nobody is there to answer: the service left the bus, could not be started or let the call time
// out. The Session constructor does not use this list; it sorts the errors of its own probe.
bool IsGoneError(const QString& name) {
    static const QStringList gone = {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
        QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
        QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
        QStringLiteral("org.freedesktop.DBus.Error.Timeout"),
        QStringLiteral("org.freedesktop.DBus.Error.TimedOut"),
        QStringLiteral("org.freedesktop.DBus.Error.Spawn.ChildExited"),
        QStringLiteral("org.freedesktop.DBus.Error.Spawn.ExecFailed"),
    };
    return gone.contains(name);
}

bool IsRefusal(const QString& name) {
    static const QStringList refused = {
        QStringLiteral("org.freedesktop.ColorManager.FailedToAuthenticate"),
        QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
        QStringLiteral("org.freedesktop.DBus.Error.AuthFailed"),
        QStringLiteral("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"),
    };
    return refused.contains(name);
}

// Anything but an error message counts as Ok. AccessDenied gives NotAuthorised, NoReply gives
// Gone, and a name in neither list gives Failed.
Outcome FromReply(const QDBusMessage& reply, const QString& step) {
    if (reply.type() != QDBusMessage::ErrorMessage)
        return {};
    const QString name = reply.errorName();
    // One arg call fills in all three texts, so a percent sign and digit inside colord's error
    // text are not taken for a placeholder.
    const QString message = QStringLiteral("colord: %1: %2 (%3)").arg(step, reply.errorMessage(), name);
    if (IsRefusal(name))
        return {Status::NotAuthorised, message};
    if (IsGoneError(name))
        return {Status::Gone, message};
    return {Status::Failed, message};
}

// Empty when the reply has no arguments or the first is no object path, since QVariant::value then
// yields a default object. FindDevice treats an empty path as no match.
QString FirstPath(const QDBusMessage& reply) {
    const QList<QVariant> arguments = reply.arguments();
    return arguments.isEmpty() ? QString() : arguments.first().value<QDBusObjectPath>().path();
}

QString Md5Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace

bool ManagesDisplays() { return display::DisplayServices::BackendName() != QLatin1String("Virtual"); }

// Vendor ABC, model M27 and serial 1234 on connector DP-1 give "xrandr-ABC-M27-1234", then
// "xrandr-DP-1". With sharedIdentity set the second alone remains; with neither identity nor
// connector the list is empty.
QStringList DeviceIdCandidates(const display::ActiveDisplay& display) {
    QStringList ids;
    const display::Edid::Identity identity = display::Edid::Parse(display.edid);
    QStringList parts;
    const QString vendor = display::Edid::UnpackVendor(display.vendorNumber);
    const QString model = identity.productName.isEmpty() ? display.productName : identity.productName;
    QString serial = identity.serialText;
    // The EDID's serial text wins over the number, and a number of 0 counts as no serial, so it
    // adds no part to the id.
    if (serial.isEmpty() && display.serialNumber != 0)
        serial = QString::number(display.serialNumber);
    for (const QString& part : {vendor, model, serial})
        if (!part.isEmpty())
            parts << part;
    // A display whose identity another one shares is found by its connector alone: the model's id is the other's.
    if (!parts.isEmpty() && !display.sharedIdentity)
        ids << QStringLiteral("xrandr-") + parts.join(QLatin1Char('-'));
    if (!display.outputName.isEmpty())
        ids << QStringLiteral("xrandr-") + display.outputName;
    ids.removeDuplicates();
    return ids;
}

// Depends on the bytes alone: a rewritten file gets a new id, and two copies of one file share
// theirs.
QString ProfileId(const QByteArray& profileBytes) { return QStringLiteral("icc-") + Md5Hex(profileBytes); }

// QDBusConnection has no default constructor, so mBus starts as an unconnected placeholder.
// mConnection starts as Ok and stays so unless the bus or the probe fails.
Session::Session() : mName(), mBus(QString()) {
    static std::atomic<int> counter{0};
    RegisterTypes();
    // connectToBus hands back the existing connection when the name is already in use, so each
    // session needs a name of its own to get a private one.
    mName = QStringLiteral("tamsin-colord-%1").arg(++counter);
    // The system bus's address as the D-Bus library finds it, read anew for every session.
    QString address = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    if (address.isEmpty())
        address = QStringLiteral("unix:path=/var/run/dbus/system_bus_socket");
    mBus = QDBusConnection::connectToBus(address, mName);
    if (!mBus.isConnected()) {
        mConnection = {Status::NotRunning,
                       QStringLiteral("colord: no system bus (%1)").arg(mBus.lastError().message())};
        return;
    }
    // Asking for a property starts colord when the bus can start it.
    QDBusMessage probe = QDBusMessage::createMethodCall(kService, kManagerPath, kProperties, QStringLiteral("Get"));
    probe.setArguments({kManager, QStringLiteral("DaemonVersion")});
    const QDBusMessage reply = mBus.call(probe, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ErrorMessage)
        return;
    // A colord that holds its name but does not answer is there and has gone away; else there is none.
    const bool silent = reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
                        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
                        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.TimedOut");
    mConnection = {
        silent ? Status::Gone : Status::NotRunning,
        QStringLiteral("colord: %1 (%2)")
            .arg(silent ? QStringLiteral("does not answer") : QStringLiteral("not running"), reply.errorMessage())};
}

Session::~Session() {
    // The connection closes when its last reference goes. Without this line mBus would still hold
    // one during disconnectFromBus and keep it open until the members are destroyed.
    mBus = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(mName);
}

namespace {

// Blocks the calling thread for up to kCallTimeoutMs. A timeout comes back as an error message
// like any other failure, not as an exception.
QDBusMessage CallOn(QDBusConnection& bus, const QString& path, const QString& interface, const QString& method,
                    const QList<QVariant>& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, kCallTimeoutMs);
}

// Properties.Get wraps its value in a D-Bus variant, which is taken off here. A reply without
// arguments gives an invalid QVariant, which reads as an empty string or list.
QVariant PropertyValue(const QDBusMessage& reply) {
    const QList<QVariant> arguments = reply.arguments();
    if (arguments.isEmpty())
        return {};
    return arguments.first().value<QDBusVariant>().variant();
}

} // namespace

Outcome Session::FindDevice(const display::ActiveDisplay& display, QString& device) {
    device.clear();
    if (!mConnection.Ok())
        return mConnection;
    struct Lookup {
        QString method;
        QList<QVariant> arguments;
    };
    // Tried in order, and the first hit wins. The EDID digest is left out for a shared identity
    // because it would match the other display's device too.
    std::vector<Lookup> lookups;
    if (!display.edid.isEmpty() && !display.sharedIdentity)
        lookups.push_back(
            {QStringLiteral("FindDeviceByProperty"), {QStringLiteral("OutputEdidMd5"), Md5Hex(display.edid)}});
    if (!display.outputName.isEmpty())
        lookups.push_back(
            {QStringLiteral("FindDeviceByProperty"), {QStringLiteral("XRANDR_name"), display.outputName}});
    for (const QString& id : DeviceIdCandidates(display))
        lookups.push_back({QStringLiteral("FindDeviceById"), {id}});

    for (const Lookup& lookup : lookups) {
        const QDBusMessage reply = CallOn(mBus, kManagerPath, kManager, lookup.method, lookup.arguments);
        // Not found moves on to the next key. Any other error ends the search, so a daemon that
        // has gone away is not reported as a missing device.
        if (IsNotFound(reply))
            continue;
        if (const Outcome failed = FromReply(reply, lookup.method); !failed.Ok())
            return failed;
        device = FirstPath(reply);
        if (!device.isEmpty())
            return {};
    }
    return {Status::DeviceNotFound, QStringLiteral("colord: no device for the display \"%1\"").arg(display.screenName)};
}

Outcome Session::DeviceProfiles(const QString& device, QStringList& profiles) {
    profiles.clear();
    const QDBusMessage reply =
        CallOn(mBus, device, kProperties, QStringLiteral("Get"), {kDevice, QStringLiteral("Profiles")});
    if (const Outcome failed = FromReply(reply, QStringLiteral("reading the device's profiles")); !failed.Ok())
        return failed;
    const QVariant value = PropertyValue(reply);
    QList<QDBusObjectPath> paths;
    // The array inside the variant can arrive still marshalled as a QDBusArgument or as a finished
    // list; both are read. The order is kept, as MakeDefault takes the first entry for the
    // default.
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        paths = qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
    else
        paths = value.value<QList<QDBusObjectPath>>();
    for (const QDBusObjectPath& path : paths)
        profiles << path.path();
    return {};
}

Outcome Session::ProfileFilename(const QString& profile, QString& filename) {
    filename.clear();
    const QDBusMessage reply =
        CallOn(mBus, profile, kProperties, QStringLiteral("Get"), {kProfile, QStringLiteral("Filename")});
    if (const Outcome failed = FromReply(reply, QStringLiteral("reading a profile's file")); !failed.Ok())
        return failed;
    filename = PropertyValue(reply).toString();
    return {};
}

Outcome Session::MakeDefault(const QString& device, const QString& file, const QByteArray& bytes, Undo& undo) {
    // Reset before the first return, so entries from an earlier use cannot be replayed. With just
    // the device filled in, Revert changes nothing.
    undo = Undo{device, {}, {}, {}};
    if (!mConnection.Ok())
        return mConnection;
    const QString id = ProfileId(bytes);

    // colord's profile object of these bytes: found by its id, else created from the file. The file is handed over
    // open, as colord may not be allowed to read the user's folders itself.
    QDBusMessage reply = CallOn(mBus, kManagerPath, kManager, QStringLiteral("FindProfileById"), {id});
    if (IsNotFound(reply)) {
        const StringMap properties{{QStringLiteral("Filename"), file}};
        QFile opened(file);
        if (!opened.open(QIODevice::ReadOnly))
            return {Status::Failed, QStringLiteral("colord: the profile %1 cannot be opened").arg(file)};
        // QDBusUnixFileDescriptor duplicates the handle, so the file may close at the end of this
        // block.
        reply = CallOn(mBus, kManagerPath, kManager, QStringLiteral("CreateProfileWithFd"),
                       {id, QStringLiteral("normal"), QVariant::fromValue(QDBusUnixFileDescriptor(opened.handle())),
                        QVariant::fromValue(properties)});
        // A colord without the descriptor call gets the older one, which passes the path alone.
        // Other errors do not lead here.
        if (reply.type() == QDBusMessage::ErrorMessage &&
            (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod") ||
             reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NotSupported")))
            reply = CallOn(mBus, kManagerPath, kManager, QStringLiteral("CreateProfile"),
                           {id, QStringLiteral("normal"), QVariant::fromValue(properties)});
        // Another client can register the same id between the lookup and the creation, in which
        // case its profile is looked up and used.
        if (reply.type() == QDBusMessage::ErrorMessage &&
            reply.errorName() == QLatin1String("org.freedesktop.ColorManager.AlreadyExists"))
            reply = CallOn(mBus, kManagerPath, kManager, QStringLiteral("FindProfileById"), {id});
    }
    // Judges whichever call ran last: the first lookup, a creation or the second lookup. The
    // device is still unchanged, so there is nothing to revert.
    if (const Outcome failed = FromReply(reply, QStringLiteral("registering the profile")); !failed.Ok())
        return failed;
    const QString profile = FirstPath(reply);

    QStringList profiles;
    if (const Outcome failed = DeviceProfiles(device, profiles); !failed.Ok())
        return failed;
    // value(0) gives an empty string for a device without profiles, and Revert then sets no
    // default.
    undo.previousDefault = profiles.value(0);

    if (!profiles.contains(profile)) {
        // "hard" is colord's relation for a profile chosen explicitly, as against "soft" for one
        // matched automatically.
        reply = CallOn(mBus, device, kDevice, QStringLiteral("AddProfile"),
                       {QStringLiteral("hard"), QVariant::fromValue(QDBusObjectPath(profile))});
        const bool alreadyAdded =
            reply.type() == QDBusMessage::ErrorMessage &&
            reply.errorName() == QLatin1String("org.freedesktop.ColorManager.Device.ProfileAlreadyAdded");
        if (!alreadyAdded) {
            if (const Outcome failed = FromReply(reply, QStringLiteral("adding the profile")); !failed.Ok())
                return failed;
            // Set only when this call did the adding. A profile that was on the device before must
            // survive Revert, which removes whatever is named here.
            undo.added = profile;
        }
    }
    reply = CallOn(mBus, device, kDevice, QStringLiteral("MakeProfileDefault"),
                   {QVariant::fromValue(QDBusObjectPath(profile))});
    if (const Outcome failed = FromReply(reply, QStringLiteral("making the profile the default")); !failed.Ok()) {
        // undo.removed is still empty at this point, so this takes off the profile added above, if
        // any, and sets the former default again.
        Revert(undo);
        return failed;
    }

    // A profile of the same file with other bytes describes what the file held before it was rewritten.
    for (const QString& other : profiles) {
        QString otherFile;
        // The wanted profile may itself be in the list and has to stay. One whose file cannot be
        // read is skipped, as nothing shows that it belongs to this file.
        if (other == profile || !ProfileFilename(other, otherFile).Ok() || otherFile != file)
            continue;
        reply = CallOn(mBus, device, kDevice, QStringLiteral("RemoveProfile"),
                       {QVariant::fromValue(QDBusObjectPath(other))});
        // A refused removal does not fail the call, as the new default is already in place; it is
        // merely not recorded.
        if (reply.type() != QDBusMessage::ErrorMessage)
            undo.removed << other;
    }
    return {};
}

void Session::Revert(const Undo& undo) {
    if (!mConnection.Ok() || undo.device.isEmpty())
        return;
    // Re-adding comes first because the former default may be among the removed profiles. Say the
    // device held the old version of a file as its default: MakeDefault added the new version and
    // removed the old one, so the old one must be back on the device before MakeProfileDefault can
    // name it. Replies are ignored, so one refused step does not stop the next.
    for (const QString& profile : undo.removed)
        CallOn(mBus, undo.device, kDevice, QStringLiteral("AddProfile"),
               {QStringLiteral("hard"), QVariant::fromValue(QDBusObjectPath(profile))});
    if (!undo.added.isEmpty())
        CallOn(mBus, undo.device, kDevice, QStringLiteral("RemoveProfile"),
               {QVariant::fromValue(QDBusObjectPath(undo.added))});
    if (!undo.previousDefault.isEmpty())
        CallOn(mBus, undo.device, kDevice, QStringLiteral("MakeProfileDefault"),
               {QVariant::fromValue(QDBusObjectPath(undo.previousDefault))});
}

// Ok also when no profile matches. Unlike MakeDefault, it returns an error when a profile's file
// cannot be read, since that profile might be the one to remove; removals made before an error
// stand.
Outcome Session::RemoveFile(const QString& device, const QString& file) {
    if (!mConnection.Ok())
        return mConnection;
    QStringList profiles;
    if (const Outcome failed = DeviceProfiles(device, profiles); !failed.Ok())
        return failed;
    for (const QString& profile : profiles) {
        QString profileFile;
        if (const Outcome failed = ProfileFilename(profile, profileFile); !failed.Ok())
            return failed;
        if (profileFile != file)
            continue;
        const QDBusMessage reply = CallOn(mBus, device, kDevice, QStringLiteral("RemoveProfile"),
                                          {QVariant::fromValue(QDBusObjectPath(profile))});
        if (const Outcome failed = FromReply(reply, QStringLiteral("removing the profile")); !failed.Ok())
            return failed;
    }
    return {};
}

Outcome Session::Inhibit(const QString& device) {
    if (!mConnection.Ok())
        return mConnection;
    // The inhibition belongs to this session's connection, so the Session has to outlive the time
    // it is needed.
    return FromReply(CallOn(mBus, device, kDevice, QStringLiteral("ProfilingInhibit"), {}),
                     QStringLiteral("inhibiting the device's profiles"));
}

Outcome Session::Uninhibit(const QString& device) {
    if (!mConnection.Ok())
        return mConnection;
    return FromReply(CallOn(mBus, device, kDevice, QStringLiteral("ProfilingUninhibit"), {}),
                     QStringLiteral("releasing the device's profiles"));
}

} // namespace colormgmt::colord
