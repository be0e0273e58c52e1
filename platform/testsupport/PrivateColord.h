#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// A private D-Bus system bus with polkitd and colord on it, for the tests of what the programs tell colord.
// The bus listens on a socket in a temporary folder and allows everything (colord and polkit do the checking);
// colord keeps its state in a tmpfs of its own mount namespace, so the machine's colord state and bus are never
// touched. While running, DBUS_SYSTEM_BUS_ADDRESS names the private bus (and the previous value comes back when
// it stops). colord trusts root without asking polkit; any other user is refused, having no session.
class PrivateColord {
public:
    PrivateColord() = default;
    ~PrivateColord();
    PrivateColord(const PrivateColord&) = delete;
    PrivateColord& operator=(const PrivateColord&) = delete;

    // False with the reason when this machine cannot give it: not root, dbus-daemon, polkitd or colord missing,
    // or no private mount namespace allowed. Tests skip then.
    bool Start(QString& reason);
    // Ends colord alone, as when it goes away; the bus stays.
    void StopColord();
    // Stops colord's process without ending it (it keeps its name on the bus and answers nothing), and lets it go on.
    void SuspendColord();
    void ResumeColord();
    // Empty while colord holds its name on the bus; else why it does not (its process state and what it printed).
    QString WhyColordLeftTheBus();
    void Stop();
    QString Address() const { return mAddress; }

    // colord's own interface, as the desktop's colour plugin uses it. Devices are made for display kind with
    // the given metadata (XRANDR_name, OutputEdidMd5, ...) and last until colord stops. "" on failure.
    QString CreateDisplayDevice(const QString& deviceId, const QMap<QString, QString>& metadata);
    // The file of the device's default profile, "" when it has none (or colord does not answer).
    QString DefaultProfileFile(const QString& deviceId);
    // Every profile file of the device, its default first.
    QStringList ProfileFiles(const QString& deviceId);
    // The bus names holding the device's profiling inhibition.
    QStringList Inhibitors(const QString& deviceId);

private:
    bool WaitForName(const QString& name, QProcess& owner, QString& reason);
    QString DevicePath(const QString& deviceId);

    QTemporaryDir mDir;
    QProcess mBus, mPolkit, mColord;
    QString mAddress;
    QString mConnectionName;
    bool mEnvironmentSet = false;
    bool mHadAddress = false;
    QByteArray mSavedAddress;
};

} // namespace testsupport
