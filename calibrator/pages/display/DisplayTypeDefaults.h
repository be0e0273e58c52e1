#pragma once

#include "plugins/lutrix/DisplayKinds.h"

#include <QString>

#include <cstdint>
#include <optional>

class Lutrix;

// The starting state that a display type gives a display: which of its own controls it has, its type and
// technology codes, and the calibration target that suits the kind of display. LCD and CRT targets depend on the
// program mode; laptop and projector targets do not.
namespace DisplayTypeDefaults {

// One row of the table: every value written for a display type in a program mode.
struct Defaults {
    int64_t hasContrast = 0;
    int64_t hasBrightness = 0;
    int64_t hasBacklight = 0;
    int64_t displayType = 0;         // 1 desktop, 2 laptop, 3 projector
    int64_t displayTechnology = 0;   // 0 none, 1 CRT, 2 flat panel
    int64_t backlightTechnology = 0; // 0 none, 1
    double gamma = 2.2;
    int64_t grayBalanced = 0;
    int64_t whitePointKelvin = -1; // -1 the display's native white
    double blackLuminance = -1;    // cd/m2, -1 native
    int64_t ambientLight = 0;
    double whiteLuminance = -1; // cd/m2, -1 native
    int64_t luminanceMode = 0;  // 1 measured, 0 visual
    QString targetName;         // the localized default target name

    // True when every flag is 0 or 1, the codes are in range, the gamma positive and each luminance -1 or
    // positive.
    bool Validate() const;
};

// The row of a monitor type (0 LCD, 1 CRT, 2 projector, 3 laptop) in a program mode (0, 1 or 2; any other value
// counts as the largest mode, 2); none for any other type.
std::optional<Defaults> For(lutrix::MonitorType monitorType, int64_t programMode);

// Writes the defaults of the display's stored monitor type into the display object, in this order: the six
// capability flags and the two technology codes cleared, the type's capabilities and codes, gamma 2.2, then the
// target. A type outside 0-3 shows the message "TGT_MonitorType.OnKillActive" and leaves the flags and codes
// cleared, mDisplayType as it was, the gamma 2.2 and the rest of the target untouched.
void Apply(Lutrix& display, int64_t programMode);

} // namespace DisplayTypeDefaults
