#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"

// Target state, readings and target files: being written.

double Lutrix::GetTargetGamma() const { return 0; }
void Lutrix::SetTargetGamma(double) {}
void Lutrix::SetTargetGammaExt(double) {}
int64_t Lutrix::GetTargetKelvin() const { return 0; }
void Lutrix::GetTargetWhitePoint(XYZColor&) const {}
void Lutrix::SetTargetWhitePoint(int64_t) {}
void Lutrix::SetTargetWhitePoint(XYZColor) {}
double Lutrix::GetTargetWhiteLuminance() const { return 0; }
double Lutrix::GetTargetBlackLuminance() const { return 0; }
void Lutrix::SetUserWhiteLuminance(double) {}
void Lutrix::SetUserBlackLuminance(double) {}
void Lutrix::SetTargetFileWhiteLuminance(double) {}
void Lutrix::SetTargetFileBlackLuminance(double) {}
int64_t Lutrix::GetTargetGray(XYZColor&) const { return 0; }
void Lutrix::GetTargetName(QString&) const {}
QString Lutrix::GetTargetName() const { return {}; }
void Lutrix::SetTargetName(const QString&) {}
QString Lutrix::GetTargetPath() const { return {}; }
void Lutrix::GetCurveName(QString&) const {}
QString Lutrix::GetCurveName() const { return {}; }
void Lutrix::SetCurveName(const QString&) {}
QString Lutrix::GetCurvePath() const { return {}; }
void Lutrix::TargetHasChanged() {}
void Lutrix::SetAmbientLight(XYZColor) {}
void Lutrix::GetAmbientLight(XYZColor&) const {}
void Lutrix::SetUncorrectedBlack(XYZColor) {}
void Lutrix::SetUncorrectedGray(XYZColor) {}
void Lutrix::SetUncorrectedWhite(XYZColor) {}
void Lutrix::SetUncWhiteTrue(XYZColor) {}
void Lutrix::SetPhosphors(XYZColor, XYZColor, XYZColor) {}
void Lutrix::SetCorrectedGray(XYZColor) {}
void Lutrix::SetCorrectedBlack(XYZColor) {}
void Lutrix::SetCorrectedWhite(XYZColor) {}
void Lutrix::SetCorrectedPhosphors(XYZColor, XYZColor, XYZColor) {}
void Lutrix::GetUncorrectedRed(XYZColor&) const {}
void Lutrix::GetUncorrectedGreen(XYZColor&) const {}
void Lutrix::GetUncorrectedBlue(XYZColor&) const {}
void Lutrix::GetUncorrectedWhite(XYZColor&) const {}
void Lutrix::GetUncorrectedBlack(XYZColor&) const {}
void Lutrix::GetUncorrectedGray(XYZColor&) const {}
void Lutrix::GetCorrectedBlack(XYZColor&) const {}
void Lutrix::GetCorrectedWhite(XYZColor&) const {}
void Lutrix::GetCorrectedGray(XYZColor&) const {}
void Lutrix::GetCorrectedRed(XYZColor&) const {}
void Lutrix::GetCorrectedGreen(XYZColor&) const {}
void Lutrix::GetCorrectedBlue(XYZColor&) const {}
double Lutrix::GetUncWhiteLumTrue() const { return 0; }
double Lutrix::GetCorrectedWhiteLuminance() const { return 0; }
double Lutrix::GetUncorrectedBlackLuminance() const { return 0; }
double Lutrix::GetCorrectedBlackLuminance() const { return 0; }
void Lutrix::GetUncorrectedRampRed(int32_t&, int32_t&, XYZColor*) const {}
void Lutrix::GetUncorrectedRampGrn(int32_t&, int32_t&, XYZColor*) const {}
void Lutrix::GetUncorrectedRampBlu(int32_t&, int32_t&, XYZColor*) const {}
void Lutrix::GetUncorrectedRampWhi(int32_t&, int32_t&, XYZColor*) const {}
void Lutrix::GetCorrectedRampWhi(int32_t&, int32_t&, XYZColor*) const {}
int64_t Lutrix::OpenTargetFile(const CLumoraTarget&) { return 0; }
int64_t Lutrix::OpenCurveFile(const CLumoraTarget&) { return 0; }
int64_t Lutrix::SaveTargetFile(const CLumoraTarget&) { return 0; }
int64_t Lutrix::SaveCurveFile(const CLumoraTarget&) { return 0; }

void CLumoraTarget::SetFSSpec(const QString& spec, int64_t pathStyle) {
    mPath = spec;
    mPathStyle = pathStyle;
}
