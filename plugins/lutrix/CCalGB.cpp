/*
 * Stores measured ramps in the readings inherited from Lutrix and derives the tops of the table
 * the gray ramp was read through. A full set replaces all four ramps; a gray ramp alone builds on
 * channel data already in the object or, failing that, in the display's profile. Both setters
 * assign the ramps first, because the tops are worked out from them.
 */
#include "plugins/lutrix/CCalGB.h"

#include "plugins/lutrix/CorrectionRamp.h"
#include "plugins/lutrix/CorrectionSamples.h"
#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/LutrixModule.h"

#include "platform/framework/RuntimeException.h"

#include <QStringLiteral>

namespace {

// The straight-ramp tops the gray ramp was read through: with channel ramps, as its records compare with theirs;
// else those of the table the display shows.
std::array<double, 3> GrayRampTops(const LutrixReadings& r, uint32_t display) {
    const std::array<double, 3> shown = lutrix::correction::ShownRampTops(display);
    // One missing channel ramp is enough to fall back, as the gray records are compared with a
    // full set.
    if (r.rampRed.empty() || r.rampGreen.empty() || r.rampBlue.empty())
        return shown;
    return lutrix::correction::GrayRampTops({r.rampRed, r.rampGreen, r.rampBlue}, r.rampGray, shown);
}

} // namespace

CCalGB::CCalGB(const Lutrix& from) : Lutrix(from) {}

void CCalGB::SetSamplesRGBG(int32_t count, const XYZColor* red, const XYZColor* green, const XYZColor* blue,
                            const XYZColor* gray) {
    mReadings.rampRed = lutrix::correction::CopySamples(count, red);
    mReadings.rampGreen = lutrix::correction::CopySamples(count, green);
    mReadings.rampBlue = lutrix::correction::CopySamples(count, blue);
    mReadings.rampGray = lutrix::correction::CopySamples(count, gray);
    mReadings.DropDarkReadings();
    mReadings.rampTime = int32_t(UnixTime());
    mReadings.grayRampThroughWhitePointLUT = false;
    mReadings.grayRampTops = GrayRampTops(mReadings, GetMonitorHandle());
}

void CCalGB::SetSamplesG(int32_t count, const XYZColor* gray) {
    mReadings.rampGray = lutrix::correction::CopySamples(count, gray);
    mReadings.DropDarkReadings();
    mReadings.rampTime = int32_t(UnixTime());
    mReadings.grayRampThroughWhitePointLUT = false;
    // Set before the early returns below, so the tops belong to the new gray ramp on every path;
    // the channel ramps compared here are those already held, if any.
    mReadings.grayRampTops = GrayRampTops(mReadings, GetMonitorHandle());
    // The channel ramps of the earlier calibration: this object's own (kept from before), else the response kept in
    // the display's profile.
    if (!mReadings.rampRed.empty() || !mCalibration.channelResponse[0].empty())
        return;
    QString path;
    GetProfilePath(path);
    if (path.isEmpty())
        return;
    // Without stored data the channel response stays empty and nothing is thrown, while the new
    // gray ramp remains in place.
    const std::optional<EngineProfileData> stored = ReadEngineProfileData(path);
    if (!stored)
        return;
    mCalibration.channelResponse = stored->channelResponse;
    // Primaries already in this object win over the stored ones; the three are taken together with
    // their flag.
    if (!mReadings.hasPhosphors && stored->readings.hasPhosphors) {
        mReadings.uncorrectedRed = stored->readings.uncorrectedRed;
        mReadings.uncorrectedGreen = stored->readings.uncorrectedGreen;
        mReadings.uncorrectedBlue = stored->readings.uncorrectedBlue;
        mReadings.hasPhosphors = true;
    }
}

std::shared_ptr<CCalGB> AsCCalGB(const std::shared_ptr<Lutrix>& display) {
    if (!display)
        throw framework::NilObjectException(QStringLiteral("No display object to use as CCalGB"));
    std::shared_ptr<CCalGB> viewed = std::dynamic_pointer_cast<CCalGB>(display);
    if (!viewed)
        throw framework::IllegalCastException(QStringLiteral("The display object is not a CCalGB"));
    return viewed;
}
