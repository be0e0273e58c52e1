// The soft-proof image readers (JPEG, PNG, TIFF, HEIC, camera RAW): the first byte of an input picks the kind by
// the file's extension, the rest is the file. Each is read into a memory picture and into a file-backed one.
#include "fuzz/FuzzWorld.h"

#include "calibrator/softproof/engine/ImageKinds.h"

namespace {

const char* const kExtensions[] = {".jpg", ".png", ".tif", ".heic", ".dng"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const char* extension = kExtensions[data[0] % std::size(kExtensions)];
    const QString path = fuzzworld::ScratchFile(QStringLiteral("image") + QLatin1String(extension),
                                                fuzzworld::Bytes(data + 1, size - 1));
    softproof::ImageInfo info;
    const bool header = softproof::GetImageInfo(path, &info);
    fuzzworld::Require(header || (info.width == 0 && info.height == 0), "a failed header query gives no size");
    // The intake refuses a CMYK image, and a TIFF of samples its reader does not read by the samples' name; the
    // scratch file is a regular one.
    const softproof::Intake intake = softproof::UseThisFile(path);
    const bool unread = !intake.unreadForm.isEmpty();
    fuzzworld::Require(!intake.lab && !intake.notAFile && intake.taken == !(intake.cmyk || unread),
                       "the intake refuses only CMYK images and samples its reader does not read");
    fuzzworld::Require(!unread || (intake.kind == softproof::ImageKind::Tiff && !intake.cmyk),
                       "only a TIFF that is no CMYK image is refused for its samples");

    softproof::ReadOptions options;
    options.limits.maxPixels = 4'000'000;
    options.limits.maxSide = 8'000;
    for (int64_t budget : {int64_t{-1}, int64_t{0}}) {
        options.memoryBudget = budget;
        options.backingPath = fuzzworld::ScratchFolder() + QStringLiteral("/SoftProof VM");
        const softproof::ReadResult result = softproof::ReadImage(path, options);
        fuzzworld::Require(result.Ok() != !result.error.isEmpty(), "a read gives a picture or an error");
        if (!result.Ok())
            continue;
        const softproof::LargePicture& picture = *result.picture;
        fuzzworld::Require(options.limits.Allows(picture.Width(), picture.Height()), "a picture is within the limits");
        fuzzworld::Require(picture.Row(picture.Height() - 1) != nullptr, "every row of a picture can be reached");
    }
    return 0;
}
