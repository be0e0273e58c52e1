#include "calibrator/pages/display/DisplayTypeDefaults.h"

#include "calibrator/state/ProgramMode.h"
#include "calibrator/texts/STRs.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"

namespace DisplayTypeDefaults {

namespace {

bool IsFlag(int64_t value) { return value == 0 || value == 1; }

bool IsLuminance(double value) { return value == -1.0 || value > 0.0; }

Defaults Lcd(bool smallMode) {
    Defaults d;
    d.hasBacklight = 1;
    d.displayType = 1;
    d.displayTechnology = 2;
    d.backlightTechnology = 1;
    d.grayBalanced = 1;
    d.whitePointKelvin = 6500;
    if (!smallMode) {
        d.ambientLight = 1;
        d.whiteLuminance = 120;
        d.luminanceMode = lutrix::Number(lutrix::LuminanceMode::Measured);
    }
    d.targetName =
        smallMode ? Tolva3_10_Strings::IDS_DefaultTargetLCD_Small() : Tolva3_10_Strings::IDS_DefaultTargetLCD();
    return d;
}

Defaults Crt(App::ProgramMode mode) {
    Defaults d;
    d.hasContrast = 1;
    d.hasBrightness = 1;
    d.displayType = 1;
    d.displayTechnology = 1;
    d.whitePointKelvin = 5800;
    if (mode != App::ProgramMode::Small) {
        d.ambientLight = 1;
        d.blackLuminance = 0.3;
        d.whiteLuminance = 90;
        d.luminanceMode = lutrix::Number(lutrix::LuminanceMode::Measured);
    }
    // The name is the text of the mode's constant, which need not describe the values above.
    d.targetName = mode == App::ProgramMode::Small    ? Tolva3_10_Strings::IDS_DefaultTargetCRT_Small()
                   : mode == App::ProgramMode::Medium ? Tolva3_10_Strings::IDS_DefaultTargetCRT_Medium()
                                                      : Tolva3_10_Strings::IDS_DefaultTargetCRT();
    return d;
}

Defaults Laptop() {
    Defaults d;
    d.hasBacklight = 1;
    d.displayType = 2;
    d.displayTechnology = 2;
    d.backlightTechnology = 1;
    d.grayBalanced = 1;
    d.whitePointKelvin = 6500;
    d.targetName = STRs::IDS_DefaultTargetLaptop();
    return d;
}

Defaults Projector() {
    Defaults d;
    d.displayType = 3;
    d.targetName = Tolva3_10_Strings::IDS_DefaultTargetPROJECTOR();
    return d;
}

} // namespace

bool Defaults::Validate() const {
    return IsFlag(hasContrast) && IsFlag(hasBrightness) && IsFlag(hasBacklight) && IsFlag(backlightTechnology) &&
           IsFlag(grayBalanced) && IsFlag(ambientLight) && IsFlag(luminanceMode) && displayType >= 1 &&
           displayType <= 3 && displayTechnology >= 0 && displayTechnology <= 2 && gamma > 0.0 &&
           (whitePointKelvin == -1 || whitePointKelvin > 0) && IsLuminance(blackLuminance) &&
           IsLuminance(whiteLuminance) && !targetName.isEmpty();
}

std::optional<Defaults> For(lutrix::MonitorType monitorType, int64_t programMode) {
    using App::ProgramMode;
    // A stored number other than the small and medium modes' counts as the large mode.
    const ProgramMode mode = programMode == ProgramMode::Small || programMode == ProgramMode::Medium
                                 ? ProgramMode{programMode}
                                 : ProgramMode::Large;
    using lutrix::MonitorType;
    switch (monitorType) {
    case MonitorType::LCD:
        return Lcd(mode == ProgramMode::Small);
    case MonitorType::CRT:
        return Crt(mode);
    case MonitorType::Projector:
        return Projector();
    case MonitorType::Laptop:
        return Laptop();
    default:
        return std::nullopt;
    }
}

void Apply(Lutrix& display, int64_t programMode) {
    display.mHasContrast = 0;
    display.mHasBacklight = 0;
    display.mHasBrightness = 0;
    display.mHasRGBSliders = 0;
    display.mHasKelvinSlider = 0;
    display.mHasKelvinPresets = 0;
    display.mBacklightTechnology = 0;
    display.mDisplayTechnology = 0;
    const std::optional<Defaults> row = For(display.GetMonitorType(), programMode);
    if (row) {
        display.mHasContrast = row->hasContrast;
        display.mHasBrightness = row->hasBrightness;
        display.mHasBacklight = row->hasBacklight;
        display.mDisplayType = row->displayType;
        display.mDisplayTechnology = row->displayTechnology;
        display.mBacklightTechnology = row->backlightTechnology;
    } else {
        framework::ShowMessageBox(QStringLiteral("TGT_MonitorType.OnKillActive"));
    }
    display.SetTargetGamma(2.2);
    if (!row)
        return;
    display.mGrayBalanced = row->grayBalanced;
    display.SetTargetWhitePoint(row->whitePointKelvin);
    display.SetTargetFileBlackLuminance(row->blackLuminance);
    display.mAmbientLight = row->ambientLight;
    display.SetTargetFileWhiteLuminance(row->whiteLuminance);
    display.mLuminanceMode = row->luminanceMode;
    display.SetTargetName(row->targetName);
}

} // namespace DisplayTypeDefaults
