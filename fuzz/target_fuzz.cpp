// Target (".tgt") and curve (".crv") files: the document readers on the bytes, and the display object opening the
// input as a target file and as a curve file. What a reader accepts must be a target the engine can work to.
#include "fuzz/FuzzWorld.h"

#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/TargetFile.h"

namespace {

// Every road in (the document, a profile's stored target, the display opening a file) keeps to the target ranges.
void CheckTarget(const LutrixTarget& target, int64_t luminanceMode) {
    fuzzworld::Require(lutrix::TargetFits(target, luminanceMode), "an accepted target lies in the target ranges");
}

void CheckCurves(const lutrix::ToneCurves& curves) {
    fuzzworld::Require(lutrix::CurvesFit(curves), "accepted tone curves are finite and do not fall");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzworld::Bytes(data, size);
    LutrixTarget target;
    int64_t luminanceMode = 0;
    if (lutrix::ReadTargetDocument(bytes, target, luminanceMode) == 0)
        CheckTarget(target, luminanceMode);
    lutrix::ToneCurves curves;
    if (lutrix::ReadCurveDocument(bytes, curves) == 0)
        CheckCurves(curves);

    CLumoraTarget file;
    file.SetFSSpec(fuzzworld::ScratchFile(QStringLiteral("Fuzz.tgt"), bytes), 1);
    if (lutrix::ReadTargetFile(file.Path(), target, luminanceMode) == 0)
        CheckTarget(target, luminanceMode);
    Lutrix& display = *fuzzworld::Display();
    if (display.OpenTargetFile(file) == 0) {
        CheckTarget(display.Target(), display.mLuminanceMode);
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
