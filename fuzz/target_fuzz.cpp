// Target (".tgt") and curve (".crv") files: the document readers on the bytes, and the display object opening the
// input as a target file and as a curve file. What a reader accepts must be a target the engine can work to.
#include "fuzz/FuzzWorld.h"

#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/TargetFile.h"

#include <cmath>

namespace {

bool Within(double value, double low, double high) { return std::isfinite(value) && value >= low && value <= high; }

// A tone curve runs from black to white without falling back.
bool IsRising(const std::vector<double>& curve) {
    for (size_t i = 0; i < curve.size(); ++i)
        if (!std::isfinite(curve[i]) || (i > 0 && curve[i] < curve[i - 1]))
            return false;
    return true;
}

void CheckCurves(const lutrix::ToneCurves& curves) {
    for (const std::vector<double>& curve : curves)
        fuzzworld::Require(IsRising(curve), "an accepted tone curve does not fall");
}

// Bounds no real target comes near: they only catch values nobody could mean.
void CheckTarget(const LutrixTarget& target) {
    fuzzworld::Require(target.gamma == -1.0 || Within(target.gamma, 0.0, 10.0), "an accepted gamma is -1 or 0..10");
    fuzzworld::Require(target.kelvin >= -1000000 && target.kelvin <= 1000000,
                       "an accepted kelvin code is within +-1,000,000");
    for (const double c : {target.white.X, target.white.Y, target.white.Z})
        fuzzworld::Require(Within(c, 0.0, 1.0e6), "an accepted white is a colour");
    for (const double l : {target.userWhite, target.fileWhite, target.userBlack, target.fileBlack})
        fuzzworld::Require(l == -1.0 || Within(l, 0.0, 1.0e5), "an accepted luminance is -1 or 0..100,000 cd/m2");
    CheckCurves(target.curves);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzworld::Bytes(data, size);
    LutrixTarget target;
    int64_t luminanceMode = 0;
    if (lutrix::ReadTargetDocument(bytes, target, luminanceMode) == 0)
        CheckTarget(target);
    lutrix::ToneCurves curves;
    if (lutrix::ReadCurveDocument(bytes, curves) == 0)
        CheckCurves(curves);

    CLumoraTarget file;
    file.SetFSSpec(fuzzworld::ScratchFile(QStringLiteral("Fuzz.tgt"), bytes), 1);
    Lutrix& display = *fuzzworld::Display();
    if (display.OpenTargetFile(file) == 0) {
        CheckTarget(display.Target());
        XYZColor gray;
        display.GetTargetGray(gray);
        display.SetTargetWhitePoint(display.GetTargetKelvin());
        display.GetTargetWhiteLuminance();
        display.GetTargetBlackLuminance();
    }
    if (display.OpenCurveFile(file) == 0)
        CheckCurves(display.Target().curves);
    double block[kCurvePoints];
    for (int64_t channel = 0; channel < 3; ++channel)
        display.GetTarget(channel, kCurvePoints, block);
    fuzzworld::TakeMessages();
    return 0;
}
