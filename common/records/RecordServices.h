#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class Lutrix;
class LutrixTracker;

// What the display records and the monitor list take from the program that links them: its display list, its
// names, the computer's name, its error window and its display names. Each program installs its own at start-up;
// any service left empty uses the default described beside it.
namespace RecordServices {

using ErrorReporter = std::function<void(const QString& message, int64_t code, const QString& place,
                                         const QString& method, bool flag, int64_t placement)>;

struct Services {
    // The process-wide display list. Default: none (no display).
    std::function<std::shared_ptr<LutrixTracker>()> displayList;
    // The application's folder inside the maker's preferences folder. Default: QCoreApplication::applicationName().
    std::function<QString()> applicationNameForPrefsFolder;
    // The computer's name. Default: the host name, "-computerName-" when the system cannot give it.
    std::function<QString()> computerName;
    // The program's error window (message, code, place, method, unread flag, placement mode). Default: a plain
    // message box with the message.
    ErrorReporter displayError;
    // The name of a display by id, with its 1-based place in the active display list. Default: DisplayNameOf.
    std::function<QString(uint32_t displayId)> monitorName;
    // The name under which a display's record keeps its target. Default: the target's own name.
    std::function<QString(const Lutrix& display)> targetName;
};

// Installs the services (replacing all earlier ones) and returns those replaced.
Services Install(Services services);
const Services& Current();

// The services, each falling back to its default.
std::shared_ptr<LutrixTracker> DisplayList();
QString ApplicationNameForPrefsFolder();
QString ComputerName();
void DisplayError(const QString& message, int64_t code, const QString& place, const QString& method, bool flag,
                  int64_t placement);
QString MonitorName(uint32_t displayId);
QString TargetName(const Lutrix& display);

// The default display name: the display's product name ("UNKNOWN" when it reports none; the desktop's name of its
// screen instead when the name begins with "UNKNOWN"), "-" and its 1-based place in the active display list, so
// that two displays of one model have distinct names. "UNKNOWN-X" for a display that is not active.
QString DisplayNameOf(uint32_t displayId);

} // namespace RecordServices
