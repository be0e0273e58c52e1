#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class Lutrix;
struct PageContext;

// What the wizard's routes ask of the rest of the program beyond the global objects and the preference store:
// the monitor-list lookup, the keyboard, the one-click request, room-light switching, the matching luminance
// check, the information window and the alert sound. Each starts as the program's own service, except the
// matching luminance check, which answers "measured" until the matching pages put in their own as they are
// registered. Tests replace them; Reset puts the start values back.
struct WizardServices {
    // The monitor list's sensor mode for the display (make and model filled), -1 when the list has no entry.
    std::function<int64_t(uint32_t displayId, QString& make, QString& model)> getMonitorMakeModel;
    // Whether the Control key is down at this moment.
    std::function<bool()> controlKeyDown;
    // Whether the run was requested as a one-click calibration, and whether that request asks for a profile name.
    std::function<bool()> isOneClickCalibration;
    std::function<bool()> oneClickPromptForName;
    // Assigns the display the profile of the present room-light level, read with the sensor of the context's session.
    std::function<void(const PageContext& context, Lutrix* display)> doRoomLightSwitch;
    // Tells the user what a room-light-switching calibration of the display saved and where (after its switch).
    std::function<void(const Lutrix* display)> showRoomLightProfiles;
    // Whether a display chosen for matching (of the context's display list) still lacks its measured maximum white
    // luminance.
    std::function<bool(const PageContext& context)> isBrightnessMeasurementNecessary;
    // Refreshes the information window when it is open, for the current display.
    std::function<void()> refreshInformation;
    // The alert sound.
    std::function<void()> beep;

    static WizardServices& Current();
    static void Reset();
};
