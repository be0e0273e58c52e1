// ICC profiles and their tags: the in-memory profile, the raw-tag reader, the vcgt decoder, the display-profile vcgt
// reader and the QV02 reader, on one input taken both as a whole profile and as a bare vcgt tag.
#include "fuzz/FuzzWorld.h"

#include "common/icc/ICCProfile.h"
#include "common/icc/ICCSupport.h"
#include "platform/colormgmt/ColorManagement.h"

#include <QFileInfo>

namespace {

void CheckProfile(const QByteArray& bytes) {
    const std::unique_ptr<ICCProfile> profile = ICCProfile::FromBytes(bytes);
    if (!profile)
        return;
    for (const uint32_t signature : profile->Signatures())
        fuzzworld::Require(profile->Tag(signature) != nullptr, "every listed tag can be read");
    const std::optional<QByteArray> again = profile->Serialise();
    if (!again)
        return;
    const std::unique_ptr<ICCProfile> reread = ICCProfile::FromBytes(*again);
    fuzzworld::Require(reread != nullptr, "a profile written from an accepted one is accepted");
    fuzzworld::Require(reread->Signatures() == profile->Signatures(), "writing keeps the tag table");
}

void CheckDisplayVcgt(const QByteArray& bytes) {
    fuzzworld::WriteFile(fuzzworld::DisplayProfilePath(), bytes);
    fuzzworld::TakeMessages();
    std::vector<uint32_t> red, green, blue;
    int64_t entrySize = 0, entryCount = 0;
    const int64_t code =
        ICCSupport::GetVCGT(fuzzworld::DisplayId(), QStringLiteral("vcgt"), red, green, blue, entrySize, entryCount);
    fuzzworld::Require(fuzzworld::TakeMessages().isEmpty(), "reading a vcgt shows no message box");
    fuzzworld::Require(red.size() == static_cast<size_t>(entryCount) && green.size() == red.size() &&
                           blue.size() == red.size(),
                       "GetVCGT gives tables of the count it reports");
    if (code == 0) {
        // The tag as the profile reader that GetVCGT opens the file with sees it.
        const std::unique_ptr<ICCProfile> profile = ICCProfile::FromBytes(bytes);
        const QByteArray* tag =
            profile ? profile->Tag(static_cast<uint32_t>(ICCSupport::GetTagSig(QStringLiteral("vcgt")))) : nullptr;
        fuzzworld::Require(tag && tag->startsWith("vcgt"), "GetVCGT reads only a tag of the vcgt type");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzworld::Bytes(data, size);
    colormgmt::VideoCardGamma decoded;
    colormgmt::DecodeVcgt(bytes, decoded);

    CheckProfile(bytes);
    if (const std::optional<QByteArray> tag = colormgmt::ReadRawTag(bytes, "vcgt"))
        colormgmt::DecodeVcgt(*tag, decoded);
    CheckDisplayVcgt(bytes);

    XYZColor red, green, blue, white;
    ICCSupport::QV02_Read(QFileInfo(fuzzworld::DisplayProfilePath()), red, green, blue, white);
    return 0;
}
