#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/CCalGB.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

// Correction maths: being written.

int64_t Lutrix::InitRGBXYZ(XYZColor&, XYZColor&, XYZColor&, XYZColor&) { return 0; }
void Lutrix::SetWhitePointScale(int64_t, int64_t, int64_t) {}
void Lutrix::SetSamples(int64_t, const XYZColor*) {}
int64_t Lutrix::SetCorrected(int32_t, const XYZColor*) { return 0; }
bool Lutrix::GetTarget(int64_t, int64_t, double*) const { return false; }
bool Lutrix::GetUncalibrated(int64_t, int64_t, double*) const { return false; }
bool Lutrix::GetCalibrated(int64_t, int64_t, double*) const { return false; }
bool Lutrix::GetCorrection(int64_t, int64_t, double*) const { return false; }
void Lutrix::SetTarget(int64_t, int64_t, const double*) {}
int64_t Lutrix::ApplyCorrection(int64_t, int64_t) { return 0; }
int64_t Lutrix::ApplyCorrectionWP(int64_t, int64_t) { return 0; }
void Lutrix::SetCalibrationDateTime() {}
int64_t Lutrix::GammaCalibrated(double&, double&) const { return 0; }
int64_t Lutrix::GammaUncalibrated(double&, double&) const { return 0; }
int64_t Lutrix::HasBeenCalibrated() const { return 0; }
int64_t Lutrix::HasBeenCalibratedToTargetTemp() const { return 0; }
int64_t Lutrix::HasBeenValidated() const { return 0; }

void CCalG::SetSamples(int64_t, const XYZColor*) {}

int64_t CCalG::SetCorrected(int32_t, const XYZColor*) { return 0; }

void CCalGB::SetSamplesRGBG(int32_t, const XYZColor*, const XYZColor*, const XYZColor*, const XYZColor*) {}

void CCalGB::SetSamplesG(int32_t, const XYZColor*) {}

void Kelvin2XYZ(int64_t, double& X, double& Y, double& Z) {
    X = 0.9505;
    Y = 1.0;
    Z = 1.089;
}
