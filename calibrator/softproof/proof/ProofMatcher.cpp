/*
 * Renders a picture for a display by passing an RGB888 copy through up to two colour transforms.
 * SetConversion is called when the image changes and sets the first; the rendering call builds the
 * second on demand and keeps it under a key made of both profiles' identities. The two transforms,
 * the key and the dirty flag are state carried from one rendering to the next.
 */
#include "calibrator/softproof/proof/ProofMatcher.h"

#include "calibrator/softproof/engine/RgbRows.h"

namespace softproof {

ProofMatcher::Transform ProofMatcher::DoMakeTransform(const LcmsProfile* source, const LcmsProfile* destination,
                                                      int intent) {
    return ColourTransforms::MakeRgbTransform(source, destination, intent, 0);
}

void ProofMatcher::SetConversion(const LcmsProfile* embedded, const LcmsProfile* workingSpace) {
    // Dropped first, so an image without an embedded profile does not inherit the previous image's
    // conversion.
    fTransformConversion.reset();
    if (embedded && workingSpace)
        fTransformConversion = DoMakeTransform(embedded, workingSpace, INTENT_PERCEPTUAL);
}

QImage ProofMatcher::DoMakePictureUsingDisplayProfile(const QImage& source, const LcmsProfile* workingSpace,
                                                      const LcmsProfile* display) {
    if (source.isNull())
        return {};
    if (!display) {
        mAlerts.Post(QStringLiteral("Not being given a display profile!"));
        return {};
    }
    // A picture of its own: bits() detaches the copy from the source before anything is written to it.
    QImage matched = source.convertToFormat(QImage::Format_RGB888);
    if (matched.isNull() || !matched.bits()) {
        mAlerts.Post(QStringLiteral("Unexpected error cloning a copy of the original image!"));
        return {};
    }
    // Without a working space the key is empty and no display transform can be made, so only the
    // conversion step may remain.
    const QByteArray key = workingSpace ? workingSpace->Identity() + display->Identity() : QByteArray();
    if (!fTransformNormal || fTransformNormalDirty || mNormalKey != key) {
        fTransformNormal.reset();
        // The key is cleared before the build and set only on success, so a failed build is never
        // taken for a match and the next rendering tries again.
        mNormalKey.clear();
        fTransformNormal = DoMakeTransform(workingSpace, display, INTENT_RELATIVE_COLORIMETRIC);
        ++mNormalBuilds;
        if (fTransformNormal)
            mNormalKey = key;
    }
    if (!fTransformConversion && !fTransformNormal)
        return matched;
    RgbRows rows;
    rows.data = matched.bits();
    rows.width = matched.width();
    rows.height = matched.height();
    rows.stride = matched.bytesPerLine();
    if (!rows.Validate()) {
        mAlerts.Post(QStringLiteral("Unexpected error making a temp bitmap for preview!"));
        return matched;
    }
    // One thread: a transform made with flags 0 keeps its one-pixel cache, which is not shared between threads.
    ColourTransforms::ApplyInPlace(fTransformConversion.get(), rows, 1);
    // The order matters: the conversion has brought the pixels into the working space, which is
    // the source space this transform expects.
    if (fTransformNormal) {
        ColourTransforms::ApplyInPlace(fTransformNormal.get(), rows, 1);
        fTransformNormalDirty = false;
    }
    return matched;
}

} // namespace softproof
