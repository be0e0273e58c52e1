#include "calibrator/tuning/VireoTune.h"

#include "plugins/lutrix/Lutrix.h"

VireoTune::VireoTune()
    : mSliderName{QStringLiteral("Bright"), QStringLiteral("Gamma"), QStringLiteral("Red"), QStringLiteral("Green")},
      mAdjustmentName{QStringLiteral("BrightnessAdjust"), QStringLiteral("GammaAdjust"), QStringLiteral("RedAdjust"),
                      QStringLiteral("GreenAdjust"), QStringLiteral("BlueAdjust")} {}

VireoTune::~VireoTune() = default;

TuneStatus VireoTune::AdjustLUT(Lutrix&, const std::vector<double>&) const {
    return TuneStatus::Failure(TuneStatus::Code::NotInitialised, QString());
}
double VireoTune::GetGammaMax() const { return mGammaMax; }
double VireoTune::GetGammaMin() const { return mGammaMin; }
TuneStatus VireoTune::InitFromProfile(Lutrix&) { return {}; }
TuneStatus VireoTune::InitFromVideo(Lutrix&) { return {}; }
bool VireoTune::TuneValuesLoad(Lutrix&, std::vector<int64_t>&, std::vector<double>&) const { return false; }
TuneStatus VireoTune::TuneValuesSave(Lutrix&, const std::vector<int64_t>&, const std::vector<double>&) const {
    return {};
}
TuneStatus VireoTune::UpdateMonitorProfileVCGT(Lutrix&) const { return {}; }
bool VireoTune::Active(Lutrix&) { return false; }
QString VireoTune::GetXML(Lutrix&) { return QString(); }
TuneStatus VireoTune::Remove(Lutrix&) { return {}; }
std::vector<int64_t> VireoTune::DefaultSliderValues() { return {100, 50, 50, 50}; }
std::vector<double> VireoTune::NeutralAdjustments() { return {1.0, 0.0, 1.0, 1.0, 1.0}; }
bool VireoTune::IsInitialised() const { return mLutSpline[0] && mLutSpline[1] && mLutSpline[2]; }
