#pragma once

#include "calibrator/softproof/engine/LcmsProfile.h"

#include <QString>

namespace softproof {

// What an output profile is: its device class, the tablet and maker markers and the calibration tags.
struct ProfileClassification {
    bool input = false;           // class scnr
    bool display = false;         // class mntr without the tablet tag QV04
    bool tablet = false;          // carries QV04, whatever its class
    bool printer = false;         // class prtr
    bool deviceLink = false;      // class link
    bool abstract = false;        // class abst
    bool colourSpace = false;     // class spac
    bool namedColour = false;     // class nmcl
    bool maker = false;           // the copyright text names the maker
    bool makerCalibrated = false; // maker, vcgt and QV03
    bool videoCardGamma = false;  // carries vcgt
};

namespace SoftProofProfiles {

// Classifies an opened profile.
ProfileClassification DoTestProfile(const LcmsProfile& profile);
// The name shown for a profile: the first part of a file name made of six dash-separated parts, else the
// profile's description; "" for no profile.
QString GetNameFromDesc(const LcmsProfile* profile);

} // namespace SoftProofProfiles

} // namespace softproof
