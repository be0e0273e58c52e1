#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Colorimetry.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixCallback.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/TargetBounds.h"
#include "plugins/lutrix/TargetFile.h"

#include <QStringLiteral>

#include <algorithm>
#include <cmath>

// The display object's target, the readings handed to it and its target and curve files.

namespace {

// Texts "This application only works with version 2.0 or later ICC profiles." and "This application only opens
// display profiles.": why a profile chosen as a target is refused, which the program's own read message cannot say.
constexpr int64_t kTextProfileTooOld = 30;
constexpr int64_t kTextNotDisplayProfile = 31;

bool UsableWhite(const XYZColor& c) {
    const double sum = c.X + c.Y + c.Z;
    return std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z) && c.Y > 0.0 && sum > 0.0;
}

bool FullCurves(const std::array<std::vector<double>, 3>& curves) {
    return std::all_of(curves.begin(), curves.end(), [](const std::vector<double>& c) {
        return c.size() == static_cast<size_t>(kCurvePoints) &&
               std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); });
    });
}

// Ramp read-back: a null buffer asks for the count (negative = no ramp); a buffer gets at most count records.
void ReadBackRamp(const std::vector<XYZColor>& ramp, int32_t rampTime, int32_t& count, int32_t& time,
                  XYZColor* buffer) {
    time = rampTime;
    if (ramp.empty()) {
        count = -1;
        return;
    }
    if (buffer == nullptr) {
        count = static_cast<int32_t>(std::min<size_t>(ramp.size(), INT32_MAX));
        return;
    }
    const size_t n = count > 0 ? std::min(ramp.size(), static_cast<size_t>(count)) : 0;
    std::copy_n(ramp.begin(), n, buffer);
    count = static_cast<int32_t>(n);
}

} // namespace

XYZColor KelvinTargetWhite(int64_t kelvin) {
    XYZColor white;
    Kelvin2XYZ(kelvin, white.X, white.Y, white.Z);
    return white;
}

// ---- Target.

double Lutrix::GetTargetGamma() const { return mTarget.gamma; }

void Lutrix::SetTargetGamma(double gamma) { mTarget.gamma = gamma; }

// The preset menus and the curve windows' reset put a gamma back through here; it is stored exactly as
// SetTargetGamma stores it (the tone curves are kept either way, so that -1 finds them again).
void Lutrix::SetTargetGammaExt(double gamma) { mTarget.gamma = gamma; }

int64_t Lutrix::GetTargetKelvin() const { return mTarget.kelvin; }

void Lutrix::GetTargetWhitePoint(XYZColor& white) const { white = mTarget.white; }

void Lutrix::SetTargetWhitePoint(int64_t kelvin) {
    if (kelvin > 0) {
        mTarget.white = KelvinTargetWhite(kelvin);
    } else if (!mTarget.whiteSetByColour) {
        // Without a white given just before: native takes the display's measured white when there is one, Dn the
        // daylight white; 0 keeps the white as it is.
        if (kelvin == -1) {
            if (mReadings.hasUncorrectedWhite && UsableWhite(mReadings.uncorrectedWhite))
                mTarget.white = mReadings.uncorrectedWhite;
        } else if (kelvin < -1) {
            // A Dn outside the series (a file allows D30 to D130, the series starts at 4000 K) takes the nearer end.
            mTarget.white = lutrix::WhiteOfCode(kelvin).value();
        }
    }
    mTarget.kelvin = kelvin;
    mTarget.whiteSetByColour = false;
}

void Lutrix::SetTargetWhitePoint(XYZColor white) {
    mTarget.white = white;
    mTarget.kelvin = 0;
    mTarget.whiteSetByColour = true;
}

double Lutrix::GetTargetWhiteLuminance() const {
    return lutrix::EffectiveLuminance(mTarget.userWhite, mTarget.fileWhite, mTarget.whiteSource);
}

double Lutrix::GetTargetBlackLuminance() const {
    return lutrix::EffectiveLuminance(mTarget.userBlack, mTarget.fileBlack, mTarget.blackSource);
}

void Lutrix::SetUserWhiteLuminance(double value) {
    mTarget.userWhite = value;
    mTarget.whiteSource = lutrix::SourceAfterSet(mTarget.whiteSource, 1, value, mTarget.fileWhite);
}

void Lutrix::SetUserBlackLuminance(double value) {
    mTarget.userBlack = value;
    mTarget.blackSource = lutrix::SourceAfterSet(mTarget.blackSource, 1, value, mTarget.fileBlack);
}

void Lutrix::SetTargetFileWhiteLuminance(double value) {
    mTarget.fileWhite = value;
    mTarget.whiteSource = lutrix::SourceAfterSet(mTarget.whiteSource, 2, value, mTarget.userWhite);
}

void Lutrix::SetTargetFileBlackLuminance(double value) {
    mTarget.fileBlack = value;
    mTarget.blackSource = lutrix::SourceAfterSet(mTarget.blackSource, 2, value, mTarget.userBlack);
}

// Defined when the target is complete: a tone curve (a gamma, or full curves for -1) and a usable white (for
// native, the measured white). The gray is that white's chromaticity at the curve's 50 % level, scaled to the
// target white luminance (else the measured white's, else 1).
int64_t Lutrix::GetTargetGray(XYZColor& gray) const {
    double level = 0.0;
    if (mTarget.gamma == -1.0) {
        if (!FullCurves(mTarget.curves))
            return 0;
        const int mid = kCurvePoints / 2;
        level = (mTarget.curves[0][mid] + mTarget.curves[1][mid] + mTarget.curves[2][mid]) / 3.0;
    } else if (std::isfinite(mTarget.gamma) && mTarget.gamma > 0.0) {
        level = std::pow(0.5, mTarget.gamma);
    } else {
        return 0;
    }
    const bool nativeKnown = mReadings.hasUncorrectedWhite && UsableWhite(mReadings.uncorrectedWhite);
    const XYZColor white =
        mTarget.kelvin == -1 ? (nativeKnown ? mReadings.uncorrectedWhite : XYZColor{}) : mTarget.white;
    if (!UsableWhite(white) || !std::isfinite(level) || level <= 0.0)
        return 0;
    double luminance = GetTargetWhiteLuminance();
    if (luminance <= 0.0)
        luminance = nativeKnown ? mReadings.uncorrectedWhite.Y : 1.0;
    const double scale = luminance * level / white.Y;
    gray = XYZColor{white.X * scale, white.Y * scale, white.Z * scale};
    return 1;
}

void Lutrix::GetTargetName(QString& name) const { name = mTarget.name; }

QString Lutrix::GetTargetName() const { return mTarget.name; }

void Lutrix::SetTargetName(const QString& name) { mTarget.name = name; }

QString Lutrix::GetTargetPath() const { return mTarget.path; }

void Lutrix::GetCurveName(QString& name) const { name = mTarget.curveName; }

QString Lutrix::GetCurveName() const { return mTarget.curveName; }

void Lutrix::SetCurveName(const QString& name) { mTarget.curveName = name; }

QString Lutrix::GetCurvePath() const { return mTarget.curvePath; }

void Lutrix::TargetHasChanged() { mTarget.changed = true; }

// ---- Ambient light.

void Lutrix::SetAmbientLight(XYZColor reading) { mReadings.ambient = reading; }

void Lutrix::GetAmbientLight(XYZColor& reading) const { reading = mReadings.ambient; }

// ---- Readings handed over.

void Lutrix::SetUncorrectedBlack(XYZColor c) {
    mReadings.uncorrectedBlack = c;
    mReadings.hasUncorrectedBlack = true;
    mReadings.hasUncorrected = mReadings.hasUncorrectedGray && mReadings.hasUncorrectedWhite;
}

void Lutrix::SetUncorrectedGray(XYZColor c) {
    mReadings.uncorrectedGray = c;
    mReadings.hasUncorrectedGray = true;
    mReadings.hasUncorrected = mReadings.hasUncorrectedBlack && mReadings.hasUncorrectedWhite;
}

void Lutrix::SetUncorrectedWhite(XYZColor c) {
    mReadings.uncorrectedWhite = c;
    mReadings.furtherUncorrectedWhites.clear();
    mReadings.hasUncorrectedWhite = true;
    mReadings.hasUncorrected = mReadings.hasUncorrectedBlack && mReadings.hasUncorrectedGray;
}

void Lutrix::SetUncWhiteTrue(XYZColor c) {
    mReadings.uncorrectedWhiteTrue = c;
    mReadings.hasUncorrectedWhiteTrue = true;
}

void Lutrix::SetPhosphors(XYZColor red, XYZColor green, XYZColor blue) {
    mReadings.uncorrectedRed = red;
    mReadings.uncorrectedGreen = green;
    mReadings.uncorrectedBlue = blue;
    mReadings.hasPhosphors = true;
}

void Lutrix::SetCorrectedGray(XYZColor c) {
    mReadings.correctedGray = c;
    mReadings.hasCorrectedGray = true;
}

void Lutrix::SetCorrectedBlack(XYZColor c) {
    mReadings.correctedBlack = c;
    mReadings.hasCorrectedBlack = true;
}

// A white of Y -1 marks the display unmeasured (X and Z are kept as given).
void Lutrix::SetCorrectedWhite(XYZColor c) {
    mReadings.correctedWhite = c;
    mReadings.hasCorrected = c.Y != -1.0;
}

void Lutrix::SetCorrectedPhosphors(XYZColor red, XYZColor green, XYZColor blue) {
    mReadings.correctedRed = red;
    mReadings.correctedGreen = green;
    mReadings.correctedBlue = blue;
    mReadings.hasCorrectedPhosphors = true;
}

// ---- Readings read back.

void Lutrix::GetUncorrectedRed(XYZColor& c) const { c = mReadings.uncorrectedRed; }
void Lutrix::GetUncorrectedGreen(XYZColor& c) const { c = mReadings.uncorrectedGreen; }
void Lutrix::GetUncorrectedBlue(XYZColor& c) const { c = mReadings.uncorrectedBlue; }
void Lutrix::GetUncorrectedWhite(XYZColor& c) const { c = mReadings.uncorrectedWhite; }
void Lutrix::GetUncorrectedBlack(XYZColor& c) const { c = mReadings.uncorrectedBlack; }
void Lutrix::GetUncorrectedGray(XYZColor& c) const { c = mReadings.uncorrectedGray; }
void Lutrix::GetCorrectedBlack(XYZColor& c) const { c = mReadings.correctedBlack; }
void Lutrix::GetCorrectedWhite(XYZColor& c) const { c = mReadings.correctedWhite; }
void Lutrix::GetCorrectedGray(XYZColor& c) const { c = mReadings.correctedGray; }
void Lutrix::GetCorrectedRed(XYZColor& c) const { c = mReadings.correctedRed; }
void Lutrix::GetCorrectedGreen(XYZColor& c) const { c = mReadings.correctedGreen; }
void Lutrix::GetCorrectedBlue(XYZColor& c) const { c = mReadings.correctedBlue; }

double Lutrix::GetUncWhiteLumTrue() const {
    return mReadings.hasUncorrectedWhiteTrue ? mReadings.uncorrectedWhiteTrue.Y : -1.0;
}

double Lutrix::GetCorrectedWhiteLuminance() const { return mReadings.correctedWhite.Y; }

double Lutrix::GetUncorrectedBlackLuminance() const {
    return mReadings.hasUncorrectedBlack ? mReadings.uncorrectedBlack.Y : -1.0;
}

double Lutrix::GetCorrectedBlackLuminance() const {
    return mReadings.hasCorrectedBlack ? mReadings.correctedBlack.Y : -1.0;
}

void Lutrix::GetUncorrectedRampRed(int32_t& count, int32_t& time, XYZColor* buffer) const {
    ReadBackRamp(mReadings.rampRed, mReadings.rampTime, count, time, buffer);
}

void Lutrix::GetUncorrectedRampGrn(int32_t& count, int32_t& time, XYZColor* buffer) const {
    ReadBackRamp(mReadings.rampGreen, mReadings.rampTime, count, time, buffer);
}

void Lutrix::GetUncorrectedRampBlu(int32_t& count, int32_t& time, XYZColor* buffer) const {
    ReadBackRamp(mReadings.rampBlue, mReadings.rampTime, count, time, buffer);
}

void Lutrix::GetUncorrectedRampWhi(int32_t& count, int32_t& time, XYZColor* buffer) const {
    ReadBackRamp(mReadings.rampGray, mReadings.rampTime, count, time, buffer);
}

void Lutrix::GetCorrectedRampWhi(int32_t& count, int32_t& time, XYZColor* buffer) const {
    ReadBackRamp(mReadings.rampCorrectedGray, mReadings.rampCorrectedTime, count, time, buffer);
}

// ---- Target and curve files.

int64_t Lutrix::OpenTargetFile(const CLumoraTarget& file) {
    LutrixTarget target = mTarget;
    int64_t luminanceMode = mLuminanceMode;
    const int64_t code = lutrix::ReadTargetFile(file.Path(), target, luminanceMode);
    if (code == lutrix::kErrorProfileTooOld)
        lutrix::ReportStrError(kTextProfileTooOld, code, QStringLiteral("Lutrix-OpenTargetFile"));
    else if (code == lutrix::kErrorNotDisplayProfile)
        lutrix::ReportStrError(kTextNotDisplayProfile, code, QStringLiteral("Lutrix-OpenTargetFile"));
    if (code != lutrix::kSuccess)
        return code;
    // Named as the target menus list the file: its name without ".tgt", ".icc" or ".icm".
    target.name = lutrix::FileNameWithoutSuffix(file.Path(), {".tgt", ".icc", ".icm"});
    target.path = file.Path();
    target.whiteSetByColour = false;
    target.changed = true;
    mTarget = std::move(target);
    mLuminanceMode = luminanceMode;
    return lutrix::kSuccess;
}

int64_t Lutrix::OpenCurveFile(const CLumoraTarget& file) {
    lutrix::ToneCurves curves;
    const int64_t code = lutrix::ReadCurveFile(file.Path(), curves);
    if (code != lutrix::kSuccess)
        return code;
    mTarget.curves = std::move(curves);
    mTarget.gamma = -1.0;
    mTarget.curveName = lutrix::FileNameWithoutSuffix(file.Path(), {".crv"});
    mTarget.curvePath = file.Path();
    mTarget.changed = true;
    return lutrix::kSuccess;
}

int64_t Lutrix::SaveTargetFile(const CLumoraTarget& file) {
    LutrixTarget saved = mTarget;
    saved.name = lutrix::FileNameWithoutSuffix(file.Path(), {".tgt", ".icc", ".icm"});
    // A target is written only when it can be read back.
    if (!lutrix::TargetFits(saved, mLuminanceMode))
        return lutrix::kErrorTargetFileFormat;
    const int64_t code = lutrix::WriteFileWhole(file.Path(), lutrix::WriteTargetDocument(saved, mLuminanceMode));
    if (code != lutrix::kSuccess)
        return code;
    mTarget.name = saved.name;
    mTarget.path = file.Path();
    return lutrix::kSuccess;
}

QByteArray Lutrix::ChosenTargetDocument() const {
    return lutrix::WriteChosenTargetDocument(mTarget, {mLuminanceMode, mGrayBalanced, mAmbientLight});
}

bool Lutrix::TakeChosenTarget(const QByteArray& document) {
    LutrixTarget target = mTarget;
    lutrix::DisplayModes modes;
    if (lutrix::ReadChosenTargetDocument(document, target, modes) != lutrix::kSuccess)
        return false;
    // A target other than the one the calibration taken back aimed at counts as changed since that calibration.
    target.changed = mTarget.changed || lutrix::WriteTargetDocument(target, modes.luminance) !=
                                            lutrix::WriteTargetDocument(mTarget, mLuminanceMode);
    target.whiteSetByColour = false;
    mTarget = std::move(target);
    mLuminanceMode = modes.luminance;
    mGrayBalanced = modes.grayBalanced;
    mAmbientLight = modes.ambientLight;
    return true;
}

// Writes the target curve as the curve windows show it; the target itself does not change.
int64_t Lutrix::SaveCurveFile(const CLumoraTarget& file) {
    lutrix::ToneCurves curves = mTarget.curves;
    if (mTarget.gamma != -1.0 || !FullCurves(curves)) {
        for (int c = 0; c < 3; ++c) {
            curves[c].assign(kCurvePoints, 0.0);
            if (!GetTarget(c, kCurvePoints, curves[c].data()))
                return lutrix::kErrorNoTargetCurve;
        }
        if (!FullCurves(curves))
            return lutrix::kErrorNoTargetCurve;
    }
    if (!lutrix::CurvesFit(curves))
        return lutrix::kErrorTargetFileFormat;
    return lutrix::WriteFileWhole(file.Path(), lutrix::WriteCurveDocument(curves));
}
