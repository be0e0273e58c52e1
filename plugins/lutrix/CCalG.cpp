/*
 * Stores a measured gray ramp in the readings inherited from Lutrix, and hands out a display
 * object as a CCalG after checking that it is one.
 */
#include "plugins/lutrix/CCalG.h"

#include "plugins/lutrix/CorrectionSamples.h"
#include "plugins/lutrix/LutrixModule.h"

#include "platform/framework/RuntimeException.h"

#include <QStringLiteral>

CCalG::CCalG(const Lutrix& from) : Lutrix(from) {}

void CCalG::SetSamples(int64_t count, const XYZColor* block) {
    mReadings.rampGray = lutrix::correction::CopySamples(count, block);
    mReadings.DropDarkReadings();
    mReadings.rampTime = int32_t(UnixTime());
    // The readings come over with the source object, so a flag left true by an earlier ramp must
    // be cleared here.
    mReadings.grayRampThroughWhitePointLUT = false;
}

int64_t CCalG::SetCorrected(int32_t count, const XYZColor* block) { return Lutrix::SetCorrected(count, block); }

std::shared_ptr<CCalG> AsCCalG(const std::shared_ptr<Lutrix>& display) {
    if (!display)
        throw framework::NilObjectException(QStringLiteral("No display object to use as CCalG"));
    std::shared_ptr<CCalG> viewed = std::dynamic_pointer_cast<CCalG>(display);
    if (!viewed)
        throw framework::IllegalCastException(QStringLiteral("The display object is not a CCalG"));
    return viewed;
}
