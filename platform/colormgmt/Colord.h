#pragma once

#include "platform/display/DisplayServices.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <QStringList>

// The desktop's colour manager, colord, on the system bus (org.freedesktop.ColorManager). The desktop's colour
// plugin loads a display's default profile from it at login and when displays change, and colour-managed programs
// ask it for a display's profile, so an assignment only lasts when colord holds it.
namespace colormgmt::colord {

enum class Status {
    Ok,
    NotRunning,     // no system bus, or colord neither runs nor can be started
    DeviceNotFound, // colord runs but has no device for the display
    NotAuthorised,  // colord refused the step (its authorisation check said no)
    Gone,           // colord stopped answering in the middle of an operation
    Failed,         // colord answered with another error
};

struct Outcome {
    Status status = Status::Ok;
    QString message; // what failed, for the log and the error report; "" when Ok

    bool Ok() const { return status == Status::Ok; }
};

// False in simulation mode: the simulated world's displays are ours alone, and colord is never asked about them.
bool ManagesDisplays();

// The device ids under which the desktop registers a display with colord ("xrandr-" followed by the EDID's
// vendor, monitor name and serial, or by the connector's name when the EDID says nothing), best first. A display
// whose identity another connected display shares has only its connector's id: the model's id names either.
QStringList DeviceIdCandidates(const display::ActiveDisplay& display);

// colord's id of a profile file: "icc-" and the MD5 digest of its bytes, as the desktop names the profiles it finds
// in the profile folders (so that colord's remembered device defaults find the profile again at the next login).
QString ProfileId(const QByteArray& profileBytes);

// What a successful MakeDefault changed on a device, so that Revert can put the previous state back.
struct Undo {
    QString device;
    QString previousDefault; // the profile object that was the default, "" when the device had none
    QString added;           // the profile object added to the device, "" when it was there before
    QStringList removed;     // outdated profile objects of the same file taken off the device
};

// One private connection to colord, open while the object lives (colord ends a profiling inhibition when the
// connection that asked for it closes). Every call waits a bounded time for its answer.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Ok when colord answered on the system bus; NotRunning when there is no bus or no colord; Gone when colord
    // holds its name on the bus but does not answer.
    const Outcome& Connection() const { return mConnection; }

    // The object path of the display's colord device: by the EDID digest and the connector name the desktop
    // records on the device, then by the device ids it forms; a display sharing its identity by its connector
    // alone (the EDID digest is the other display's too). DeviceNotFound when colord has none.
    Outcome FindDevice(const display::ActiveDisplay& display, QString& device);
    // The device's profile objects, its default first.
    Outcome DeviceProfiles(const QString& device, QStringList& profiles);
    // The file of a profile object ("" for one without a file).
    Outcome ProfileFilename(const QString& profile, QString& filename);

    // Makes the profile file (whose bytes are given) the device's default: finds colord's profile of those bytes
    // or creates it, adds it to the device and makes it the default; outdated profiles of the same file leave the
    // device. On failure the device keeps its profiles and default.
    Outcome MakeDefault(const QString& device, const QString& file, const QByteArray& bytes, Undo& undo);
    // Puts back the device's state from before MakeDefault, as far as colord lets it.
    void Revert(const Undo& undo);
    // Takes every profile of that file off the device (its next profile becomes the default).
    Outcome RemoveFile(const QString& device, const QString& file);

    // Holds and releases colord's profiling inhibition of the device: while held, colord hands out no profile
    // for it, so the desktop neither loads a profile's calibration nor applies its own tinting.
    Outcome Inhibit(const QString& device);
    Outcome Uninhibit(const QString& device);

private:
    QString mName;
    QDBusConnection mBus;
    Outcome mConnection;
};

} // namespace colormgmt::colord
