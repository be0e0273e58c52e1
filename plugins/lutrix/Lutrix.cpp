/*
 * Describes one display (name, bounds, profile) and loads its video LUT. The linear table, the
 * stage probes, the profile's calibration tables and the correction held in mCalibration all go
 * through LoadVideoLUT, which fits them to the display's gamma table size and, on success, keeps
 * what it sent in mLoadedLUT. RestoreCorrection replaces mCalibration, from which LoadCorrection
 * later takes its curves. Display results are turned into the plugin's own codes before they reach
 * the caller.
 */
#include "plugins/lutrix/Lutrix.h"

#include "plugins/lutrix/LutrixCallback.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/StageDepth.h"

#include "platform/colormgmt/ColorManagement.h"

#include <QDir>
#include <QFileInfo>
#include <QStringLiteral>

#include <algorithm>
#include <cmath>

namespace {

// Text "Sorry, an error ocurred while setting linear gamma."
constexpr int64_t kTextSetLinearFailed = 26;

// Success and a missing display keep their meaning; any other display result, an illegal argument
// included, becomes kErrorLoadLUT.
int64_t CodeForDisplayResult(int32_t result) {
    if (result == display::kSuccess)
        return lutrix::kSuccess;
    return result == display::kErrorNoDisplay ? lutrix::kErrorNoDisplay : lutrix::kErrorLoadLUT;
}

// Brings a table to exactly the given number of entries. One that already has that size skips the
// resampling, so its values change only by the clamp and the narrowing to float.
std::vector<float> ToFloats(const std::vector<double>& table, std::size_t size) {
    const std::vector<double> resampled = table.size() == size ? table : colormgmt::Resample(table, size);
    std::vector<float> out(size);
    for (std::size_t i = 0; i < size && i < resampled.size(); ++i)
        out[i] = static_cast<float>(std::clamp(resampled[i], 0.0, 1.0));
    return out;
}

// A decoded calibration table is usable when each channel has entries and every entry is a number in 0..1.
bool UsableTable(const std::vector<double>& table) {
    // The empty check is needed on its own, since all_of is true for an empty range.
    return !table.empty() &&
           std::all_of(table.begin(), table.end(), [](double v) { return std::isfinite(v) && v >= 0.0 && v <= 1.0; });
}

} // namespace

Lutrix::Lutrix(const display::ActiveDisplay& display) : mHandle(display.id), mDisplay(display) {}

// Looks the display up by its id on each call, so that a changed name, position or size is seen;
// once it is no longer found, the description given at construction serves.
display::ActiveDisplay Lutrix::CurrentDisplay() const {
    const std::optional<display::ActiveDisplay> now = display::DisplayServices::Find(mHandle);
    return now ? *now : mDisplay;
}

void Lutrix::GetMonitorName(QString& name) const {
    const display::ActiveDisplay d = CurrentDisplay();
    name = d.productName.isEmpty() ? d.screenName : d.productName;
}

void Lutrix::GetMonitorBounds(int64_t& top, int64_t& left, int64_t& width, int64_t& height, int64_t& depth) const {
    const display::ActiveDisplay d = CurrentDisplay();
    top = d.bounds.top();
    left = d.bounds.left();
    width = d.bounds.width();
    height = d.bounds.height();
    depth = d.depth;
}

void Lutrix::GetDeviceUUIDString(QString& uuid) const { uuid = CurrentDisplay().uuid; }

void Lutrix::GetProfileName(QString& name, QString& extension) const {
    QString path;
    GetProfilePath(path);
    name.clear();
    extension.clear();
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // Only the last dot separates the two: "a.b.icc" gives the name "a.b" and the extension
    // ".icc".
    name = info.completeBaseName();
    const QString suffix = info.suffix();
    if (!suffix.isEmpty())
        extension = QStringLiteral(".") + suffix;
}

int64_t Lutrix::GetProfilePath(QString& path) const {
    path = QDir::toNativeSeparators(colormgmt::AssignedProfilePath(mHandle));
    return path.isEmpty() ? lutrix::kErrorNoProfile : lutrix::kSuccess;
}

int64_t Lutrix::SetLinear() {
    const uint32_t size = display::DisplayServices::GammaTableCapacity(mHandle);
    // A capacity of 0 counts as no display, so no identity table of size 0 is built.
    const int32_t result = size == 0 ? display::kErrorNoDisplay : LoadVideoLUT(VideoLUT::Identity(size));
    const int64_t code = CodeForDisplayResult(result);
    if (code != lutrix::kSuccess)
        lutrix::ReportStrError(kTextSetLinearFailed, code, QStringLiteral("Lutrix-SetLinear"), result);
    return code;
}

int64_t Lutrix::StageProbeLevel() { return lutrix::correction::kStageProbeLevel; }

int64_t Lutrix::LoadStageProbe(int64_t index) {
    const uint32_t size = display::DisplayServices::GammaTableCapacity(mHandle);
    int32_t result = display::kErrorNoDisplay;
    // With fewer than two entries no probe is built, and the no-display result set above stands.
    if (size >= 2) {
        VideoLUT lut;
        lut.red = lutrix::correction::StageProbeTable(size, lutrix::correction::StageProbeRaised(int(index)));
        lut.green = lut.red;
        lut.blue = lut.red;
        result = LoadVideoLUT(lut);
    }
    const int64_t code = CodeForDisplayResult(result);
    if (code != lutrix::kSuccess)
        lutrix::ReportStrError(kTextSetLinearFailed, code, QStringLiteral("Lutrix-LoadStageProbe"), result);
    return code;
}

// Only the flag changes here; the LUT in force stays loaded.
void Lutrix::GammaOn() { mGammaOn = true; }

void Lutrix::GammaOff() { mGammaOn = false; }

int64_t Lutrix::LoadLUTFromProfile() {
    QString path;
    GetProfilePath(path);
    VideoLUT lut;
    if (!path.isEmpty()) {
        colormgmt::VideoCardGamma vcgt;
        switch (colormgmt::ReadVcgtFromFile(path, vcgt)) {
        case colormgmt::VcgtStatus::Ok:
            // One unusable channel refuses the whole profile before anything is loaded, so the LUT
            // in force stays.
            if (!UsableTable(vcgt.red) || !UsableTable(vcgt.green) || !UsableTable(vcgt.blue))
                return lutrix::kErrorBadVcgt;
            lut.red = std::move(vcgt.red);
            lut.green = std::move(vcgt.green);
            lut.blue = std::move(vcgt.blue);
            break;
        // Leaves lut empty, as a display without a profile does, which selects the identity table
        // below.
        case colormgmt::VcgtStatus::NoTag:
            break;
        case colormgmt::VcgtStatus::Malformed:
        case colormgmt::VcgtStatus::UnsupportedForm:
            return lutrix::kErrorBadVcgt;
        }
    }
    // A profile without calibration data leaves the video LUT linear, as the desktop shows it.
    const uint32_t size = display::DisplayServices::GammaTableCapacity(mHandle);
    if (size == 0)
        return lutrix::kErrorNoDisplay;
    if (lut.IsEmpty())
        lut = VideoLUT::Identity(size);
    return CodeForDisplayResult(LoadVideoLUT(lut));
}

int64_t Lutrix::LoadCorrection() {
    if (HasBeenCalibrated() != 1)
        return lutrix::kErrorCorrectionNoData;
    VideoLUT lut;
    lut.red = mCalibration.correction[0];
    lut.green = mCalibration.correction[1];
    lut.blue = mCalibration.correction[2];
    // Checked here because ToFloats would silently clamp a value such as 1.2 to 1, and a NaN would
    // pass through its clamp.
    if (!UsableTable(lut.red) || !UsableTable(lut.green) || !UsableTable(lut.blue))
        return lutrix::kErrorCorrectionNoData;
    return CodeForDisplayResult(LoadVideoLUT(lut));
}

int64_t Lutrix::RestoreCorrection(const LutrixCalibration& calibration, const VideoLUT& shown) {
    // Taken over before the load and kept even if that fails or there is no table to show.
    mCalibration = calibration;
    if (shown.IsEmpty())
        return lutrix::kSuccess;
    return CodeForDisplayResult(LoadVideoLUT(shown));
}

int32_t Lutrix::LoadVideoLUT(const VideoLUT& lut) {
    const uint32_t size = display::DisplayServices::GammaTableCapacity(mHandle);
    if (size == 0)
        return display::kErrorNoDisplay;
    if (lut.IsEmpty())
        return display::kErrorIllegalArgument;
    const std::vector<float> red = ToFloats(lut.red, size);
    const std::vector<float> green = ToFloats(lut.green, size);
    const std::vector<float> blue = ToFloats(lut.blue, size);
    const int32_t result =
        display::DisplayServices::SetTransferByTable(mHandle, size, red.data(), green.data(), blue.data());
    // Records the values as sent, after resampling, clamping and narrowing: a 16-entry correction
    // on a display with 256 entries is kept as 256. After a failed load the previous record stays.
    if (result == display::kSuccess) {
        VideoLUT loaded;
        loaded.red.assign(red.begin(), red.end());
        loaded.green.assign(green.begin(), green.end());
        loaded.blue.assign(blue.begin(), blue.end());
        mLoadedLUT = std::move(loaded);
    }
    return result;
}
