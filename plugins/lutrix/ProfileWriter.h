#pragma once

#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/VideoLUT.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class Lutrix;

// Builds the ICC display profile of a display's calibration: a matrix/TRC profile of class "mntr" (RGB, PCS XYZ)
// from the display's readings, with the calibration table it loaded (vcgt) and the engine's own data (TCPt).
namespace lutrix {

struct ProfileSettings {
    bool version4 = false;   // false: ICC 2.4, true: ICC 4.3
    bool xyzScaling = false; // chromatic adaptation to D50: false Bradford, true XYZ scaling
    QString description;     // the profile's name (desc)
    QString sensorSerial;    // the sensor that measured the calibration (kept in TCPt)
    // The XML text of the private text tag "QV02"; no tag when absent.
    std::optional<QString> qv02;
};

struct BuiltProfile {
    int64_t code = 0;             // 0, or the error code (kErrorNoMeasurements, kErrorProfileBuild)
    QByteArray bytes;             // the profile file's bytes when code is 0
    EngineProfileData engineData; // what the profile holds of the calibration behind it
};

BuiltProfile BuildDisplayProfile(const Lutrix& display, const ProfileSettings& settings);

// True when the name can name a file of the profile folder: not empty or blank, not starting with "." (no hidden
// file), no "/", "\", "..", no control characters, at most kMaxProfileNameBytes bytes in UTF-8.
constexpr int kMaxProfileNameBytes = 200;
bool IsValidProfileName(const QString& name);
// The file name for a profile name: the name itself when it ends in ".icc" or ".icm" (any letter case), else the
// name and ".icc".
QString ProfileFileName(const QString& name);
// The name without a final ".icc"/".icm".
QString ProfileNameWithoutExtension(const QString& name);

// The raw vcgt tag (table form, three channels) of the table at entries entries of entrySize (1 or 2) bytes.
QByteArray VcgtTableTag(const VideoLUT& lut, int entries, int entrySize);
// The raw tag of ICC type text: "text", four zero bytes, the text in UTF-8 up to its first NUL, one NUL.
QByteArray TextTypeTag(const QString& text);

// The display's name in the form the programs compare with: its name, "-" and its 1-based position among the active
// displays; "UNKNOWN-X" when it is not active.
QString DisplayNameWithPosition(const Lutrix& display);

} // namespace lutrix
