#include "calibrator/softproof/engine/ProfileClassification.h"

#include <QFileInfo>
#include <QStringList>

namespace softproof {

namespace SoftProofProfiles {

ProfileClassification DoTestProfile(const LcmsProfile& profile) {
    ProfileClassification c;
    const bool maker = profile.CopyrightText().contains(QLatin1String("Corvane"), Qt::CaseInsensitive);
    c.videoCardGamma = profile.IsTag(IccSignature("vcgt"));
    c.maker = maker;
    c.makerCalibrated = maker && c.videoCardGamma && profile.IsTag(IccSignature("QV03"));
    switch (profile.DeviceClass()) {
    case IccSignature("scnr"):
        c.input = true;
        break;
    case IccSignature("mntr"):
        c.display = true;
        break;
    case IccSignature("prtr"):
        c.printer = true;
        break;
    case IccSignature("link"):
        c.deviceLink = true;
        break;
    case IccSignature("abst"):
        c.abstract = true;
        break;
    case IccSignature("spac"):
        c.colourSpace = true;
        break;
    case IccSignature("nmcl"):
        c.namedColour = true;
        break;
    default:
        break;
    }
    // Comes after the switch because it takes back the display flag set there: an mntr profile
    // with QV04 ends as tablet without display, while a prtr one keeps its printer flag.
    c.tablet = profile.IsTag(IccSignature("QV04"));
    if (c.tablet)
        c.display = false;
    return c;
}

QString GetNameFromDesc(const LcmsProfile* profile) {
    if (!profile)
        return {};
    if (!profile->File().isEmpty()) {
        const QFileInfo file(profile->File());
        if (file.exists()) {
            const QStringList parts = file.fileName().split(QLatin1Char('-'));
            // Five dashes make six parts, so a-b-c-d-e-f.icc shows as a; any other count falls
            // through to the description.
            if (parts.size() == 6)
                return parts.front();
        }
    }
    return profile->Description();
}

} // namespace SoftProofProfiles

} // namespace softproof
