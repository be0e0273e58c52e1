/*
 * Maps the sensor type and the display's modes to a calibration recipe and builds it. Choose only
 * reads the display and a global flag. Create calls it on the current correction object, then for
 * the gray-balanced kinds has the swap put another object in place before the recipe is
 * constructed.
 */
#include "calibrator/measure/RecipeChoice.h"

#include "calibrator/measure/CalibrateG.h"
#include "calibrator/measure/CalibrateGB.h"
#include "calibrator/measure/CalibrateGBL.h"
#include "calibrator/measure/CalibrateGBL_ARLS.h"
#include "calibrator/measure/CalibrateGI.h"
#include "calibrator/measure/CalibrateGIL.h"
#include "calibrator/measure/CalibrateGL.h"
#include "calibrator/state/Globals.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

namespace RecipeChoice {

Kind Choose(const Lutrix& d, int64_t sensorType) {
    // Only the plain gray recipe serves other sensors, whatever the luminance mode: its lists always end.
    if (sensorType != SensorType::Tamsin)
        return Kind::G;
    // Tested ahead of the luminance mode and the gray balance, so switching ambient light decides
    // the recipe whatever those two hold.
    if (d.mAmbientLight == lutrix::AmbientLight::Switching)
        return Kind::GBL_ARLS;
    if (d.mLuminanceMode == lutrix::LuminanceMode::Visual) {
        switch (lutrix::GrayBalance{d.mGrayBalanced}) {
        case lutrix::GrayBalance::Balanced:
            // A balanced CRT gets the plain gray recipe while gRealCRT is 0; with the flag set, or
            // on another monitor type, the choice is GB.
            return Globals::gRealCRT == 0 && d.GetMonitorType() == lutrix::MonitorType::CRT ? Kind::G : Kind::GB;
        case lutrix::GrayBalance::Iterative:
            return Kind::GI;
        default:
            return Kind::G;
        }
    }
    // Reached for luminance modes other than Visual: Iterative, for example, gives GIL here where
    // Visual gave GI.
    switch (lutrix::GrayBalance{d.mGrayBalanced}) {
    case lutrix::GrayBalance::Balanced:
        return Kind::GBL;
    case lutrix::GrayBalance::Iterative:
        return Kind::GIL;
    default:
        return Kind::GL;
    }
}

std::unique_ptr<CoreSample> Create(DisplaySession::RunSwap& swap, int64_t sensorType) {
    // The recipe follows from the gray correction object that has just become the current display's.
    switch (Choose(*swap.Session().List()->GetCurrentGammaObject(), sensorType)) {
    case Kind::G:
        return std::make_unique<CalibrateG>();
    case Kind::GI:
        return std::make_unique<CalibrateGI>();
    case Kind::GL:
        return std::make_unique<CalibrateGL>();
    case Kind::GIL:
        return std::make_unique<CalibrateGIL>();
    case Kind::GB:
        swap.Replace(lutrix::correction::Kind::GrayBalanced);
        return std::make_unique<CalibrateGB>();
    case Kind::GBL:
        swap.Replace(lutrix::correction::Kind::GrayBalanced);
        return std::make_unique<CalibrateGBL>();
    case Kind::GBL_ARLS:
        swap.Replace(lutrix::correction::Kind::GrayBalanced);
        return std::make_unique<CalibrateGBL_ARLS>();
    }
    // Reached only by a value outside the enumeration, since each Kind returns above.
    return nullptr;
}

} // namespace RecipeChoice
