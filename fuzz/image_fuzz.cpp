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
    softproof::Intake intake = softproof::UseThisFile(path);
    fuzzworld::Require(!intake.lab && intake.taken != intake.cmyk, "the intake refuses only CMYK images");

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
