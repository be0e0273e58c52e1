#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class DisplaySession;
class Lutrix;

// The calibration program's sections of the usage and error report (common/network/ShareInfo.h): the report's kind,
// one "Information" per reported display (its monitor fields with the uncorrected readings and ramps, and its
// "Calibration": target, record values, corrected readings, the corrected white ramp and the tuning), then
// "Hardware". Numbers are written with "." as the decimal mark whatever the locale.
//
// Install (windows/ShareInfoInstall.h) puts these sections and the program's senders in place: the error dialog's,
// the unhandled-error handler's and the local help of the error dialog. SendUsageReport is the usage report of a
// saved profile.
namespace ShareInfoLocal {

// ---- The section hook.
void WriteType(QDomDocument& document, bool isError);
void CreateRecord(QDomDocument& document, QDomElement& parent, Lutrix* display, const QDomDocument* extra);

void AddInformation(QDomDocument& document, QDomElement& parent, Lutrix& display);
void AddMeasurements(QDomDocument& document, QDomElement& monitor, Lutrix& display);
void AddCalibration(QDomDocument& document, QDomElement& information, Lutrix& display);
void AddVireoTune(QDomDocument& document, QDomElement& calibration, Lutrix& display);
// Ramp 1 to 5: uncorrected red, green, blue, white, corrected white.
void AddXXXRamp(Lutrix& display, QDomDocument& document, QDomElement& parent, int64_t ramp);
void AddHardwareMonitor(QDomDocument& document, QDomElement& parent);

// How the plug-in answers for one ramp: with no buffer it sets the count (negative: no ramp); with a buffer of
// count samples it fills it and sets the count and time again.
using RampReader = std::function<void(int32_t& count, int32_t& time, XYZColor* buffer)>;
struct Ramp {
    int32_t count = 0;
    int32_t time = 0;
    std::vector<XYZColor> samples;
};
// Asks twice as the plug-in expects. A second count above the first is read only as far as the buffer goes, one
// below it as far as it says. None for a negative count.
std::optional<Ramp> ReadRamp(const RampReader& reader);
// Appends "Count", "Time" and the ramp element of the stem ("Red", "Grn", "Blu", "Whi").
void AddRamp(QDomDocument& document, QDomElement& parent, const QString& stem, const Ramp& ramp);
// The ramp element: one child per sample, named by the element name's first letter and the sample's level on the
// 0-255 scale (equal steps ending at or just below 255: 16 samples give 15, 31 ... 255).
void WriteRamp(QDomDocument& document, QDomElement& parent, const QString& name, int64_t lastIndex,
               const std::vector<XYZColor>& samples);

// "X;Y;Z", each with four decimals: 95.0470;100.0000;108.8830.
QString XYZ2Str(const XYZColor& colour);
// A gamma with one decimal: 2.2.
QString GammaText(double gamma);
// A Double in its shortest form, no trailing zeros: 120, 120.5.
QString DecimalText(double value);

// The tuning document saved in a display's profile (the text of its tuning tag), none when it has none. The tuning
// lives above this folder; the program installs the reader (until then no display has a tuning).
using TuningReader = std::function<std::optional<QString>(Lutrix& display)>;
TuningReader SetTuningReader(TuningReader reader);

// ---- The program's reports.

// The session whose current display and display list the reports describe (the windows side's Install hands it
// on); the session outlives the reports.
void UseSession(const DisplaySession& session);
// The session's current display, or none before UseSession.
Lutrix* SessionDisplay();
// Said once a session when a report sent in the background did not reach the server.
QString kReportNotSent(const QString& language = QString());
// The usage report after a profile was saved for the display (none: the session's current display), when the user
// agreed to share; nothing otherwise.
void SendUsageReport(Lutrix* display);

} // namespace ShareInfoLocal
