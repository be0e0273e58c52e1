/*
 * Replaces the red, green, blue and gray ramps in the readings inherited from Lutrix as one set,
 * and gives checked access to a display object that is a CCalRGB.
 */
#include "plugins/lutrix/CCalRGB.h"

#include "plugins/lutrix/CorrectionSamples.h"
#include "plugins/lutrix/LutrixModule.h"

#include "platform/framework/RuntimeException.h"

#include <QStringLiteral>

CCalRGB::CCalRGB(const Lutrix& from) : Lutrix(from) {}

void CCalRGB::SetSamplesRGBG(int32_t count, const XYZColor* red, const XYZColor* green, const XYZColor* blue,
                             const XYZColor* gray) {
    mReadings.rampRed = lutrix::correction::CopySamples(count, red);
    mReadings.rampGreen = lutrix::correction::CopySamples(count, green);
    mReadings.rampBlue = lutrix::correction::CopySamples(count, blue);
    mReadings.rampGray = lutrix::correction::CopySamples(count, gray);
    mReadings.DropDarkReadings();
    mReadings.rampTime = int32_t(UnixTime());
    mReadings.grayRampThroughWhitePointLUT = false;
    // Tops of 1 stand for a linear LUT; this also overwrites tops carried over from the source
    // object.
    mReadings.grayRampTops = {1.0, 1.0, 1.0};
}

std::shared_ptr<CCalRGB> AsCCalRGB(const std::shared_ptr<Lutrix>& display) {
    // Tested apart because casting an empty pointer also yields an empty one, which would be
    // reported as the wrong kind.
    if (!display)
        throw framework::NilObjectException(QStringLiteral("No display object to use as CCalRGB"));
    std::shared_ptr<CCalRGB> viewed = std::dynamic_pointer_cast<CCalRGB>(display);
    if (!viewed)
        throw framework::IllegalCastException(QStringLiteral("The display object is not a CCalRGB"));
    return viewed;
}
