#pragma once

#include <QString>

// Which features belong to the running program mode (the preference programMode, read afresh at every query, so a
// mode changed in the settings acts at once): 2 offers everything, 1 one-click calibration and room-light
// switching, every other value none of the features.
namespace App {

bool IsRunningAsVantor(); // mode 2
bool IsRunningAsQuell();  // mode 1
bool IsSoftProofAllowed();
bool IsTopLevelFeatures();
bool IsOneClickCalibrationAllowed();
bool IsRoomLightSwitchingAllowed();

// The maker's name that names the maker's folder in the user's preferences folder: "Corvane".
QString kCompanyName(const QString& language = {});

// The process and system checks the measuring code asks. Each answer follows from three facts: the system is of
// that version or later, the process runs natively on an ARM processor, and the system translates the process's
// code (1 means translated). Neither has a meaning on this platform, where both checks answer false.
bool IsBigSurOrLaterOnIntel();
bool IsBigSurOrLaterOnM1();
bool IsBigSurOrLaterOnIntel(bool isBigSur, bool isARM, int isTranslated);
bool IsBigSurOrLaterOnM1(bool isBigSur, bool isARM, int isTranslated);

} // namespace App
