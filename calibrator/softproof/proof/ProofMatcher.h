#pragma once

#include "calibrator/softproof/engine/ColourTransforms.h"
#include "calibrator/softproof/engine/DeferredAlerts.h"
#include "calibrator/softproof/engine/LcmsProfile.h"

#include <QByteArray>
#include <QImage>

namespace softproof {

// The colour side of the proof views: the conversion from an image's embedded profile into the working space
// (perceptual) and the display transform from the working space into the display profile (relative colorimetric),
// both 8-bit Little CMS transforms made with flags 0, applied in place to a copy of the source picture. The display
// transform is kept and reused while the working space and the display profile it was made from have the same
// bytes; any other pair, or the dirty flag, makes it again. Problems are queued in Alerts(), each message once.
class ProofMatcher {
public:
    using Transform = ColourTransforms::Transform;

    // A transform of the proof views from source to destination with that intent and flags 0; none when either is
    // missing, not RGB, or Little CMS cannot build it.
    static Transform DoMakeTransform(const LcmsProfile* source, const LcmsProfile* destination,
                                     int intent = INTENT_PERCEPTUAL);

    // The conversion of the image loaded last: from embedded into workingSpace; none for no embedded profile.
    void SetConversion(const LcmsProfile* embedded, const LcmsProfile* workingSpace);
    void ClearConversion() { fTransformConversion.reset(); }
    bool HasConversion() const { return fTransformConversion != nullptr; }

    // The source through the conversion and the display transform, as a new picture of the source's size
    // (RGB888). Null when the source is null or no display profile is given. A step whose transform is missing is
    // skipped, so without both transforms the result is an unconverted copy.
    QImage DoMakePictureUsingDisplayProfile(const QImage& source, const LcmsProfile* workingSpace,
                                            const LcmsProfile* display);

    // Forces the display transform to be made again at the next rendering; cleared once it has been applied.
    bool fTransformNormalDirty = true;
    bool HasDisplayTransform() const { return fTransformNormal != nullptr; }
    // How often the display transform was made (for tests).
    int NormalBuilds() const { return mNormalBuilds; }
    DeferredAlerts& Alerts() { return mAlerts; }

private:
    Transform fTransformConversion;
    Transform fTransformNormal;
    QByteArray mNormalKey; // the identities of the working space and the display profile of fTransformNormal
    int mNormalBuilds = 0;
    DeferredAlerts mAlerts;
};

} // namespace softproof
