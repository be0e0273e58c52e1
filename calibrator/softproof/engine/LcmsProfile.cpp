/*
 * Wraps Little CMS profile handles in shared objects that also keep the ICC bytes and their hash.
 * The factories check the handle before calling the private constructor, so an object exists only
 * around a profile that opened, and the destructor closes it. The text queries ask the library for
 * a size first and fetch the text in a second call.
 */
#include "calibrator/softproof/engine/LcmsProfile.h"

#include "platform/colormgmt/ColorManagement.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <vector>

namespace softproof {

// The hash reads the member mBytes, because the parameter has been moved from by then. This relies
// on mBytes being declared before mIdentity in the class.
LcmsProfile::LcmsProfile(cmsHPROFILE handle, QByteArray bytes, QString file)
    : mHandle(handle), mBytes(std::move(bytes)),
      mIdentity(QCryptographicHash::hash(mBytes, QCryptographicHash::Sha256)), mFile(std::move(file)) {}

LcmsProfile::~LcmsProfile() { cmsCloseProfile(mHandle); }

LcmsProfile::Ptr LcmsProfile::OpenProfileFromString(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return nullptr;
    cmsHPROFILE handle = cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
    if (!handle)
        return nullptr;
    return Ptr(new LcmsProfile(handle, bytes, QString()));
}

LcmsProfile::Ptr LcmsProfile::OpenProfileFromFile(const QString& path) {
    const std::optional<QByteArray> bytes = colormgmt::ReadProfileFile(path);
    if (!bytes)
        return nullptr;
    // Opening from the bytes just read, not from the path, keeps handle, Bytes() and Identity() in
    // step even if the file changes later.
    cmsHPROFILE handle = cmsOpenProfileFromMem(bytes->constData(), static_cast<cmsUInt32Number>(bytes->size()));
    if (!handle)
        return nullptr;
    return Ptr(new LcmsProfile(handle, *bytes, QFileInfo(path).absoluteFilePath()));
}

LcmsProfile::Ptr LcmsProfile::CreateSRGBProfile() {
    cmsHPROFILE handle = cmsCreate_sRGBProfile();
    if (!handle)
        return nullptr;
    // The built-in profile has no source bytes, so it is serialised to supply Bytes() and
    // Identity().
    return Ptr(new LcmsProfile(handle, SaveProfileToString(handle), QString()));
}

QByteArray LcmsProfile::SaveProfileToString(cmsHPROFILE handle) {
    cmsUInt32Number size = 0;
    QByteArray bytes;
    // With a null buffer the call only reports the size needed; the second call writes. If that
    // one fails, the buffer is emptied so that no partial profile is returned.
    if (cmsSaveProfileToMem(handle, nullptr, &size) && size > 0) {
        bytes.resize(static_cast<qsizetype>(size));
        if (!cmsSaveProfileToMem(handle, bytes.data(), &size))
            bytes.clear();
    }
    return bytes;
}

uint32_t LcmsProfile::DeviceClass() const { return static_cast<uint32_t>(cmsGetDeviceClass(mHandle)); }

uint32_t LcmsProfile::ColorSpace() const { return static_cast<uint32_t>(cmsGetColorSpace(mHandle)); }

bool LcmsProfile::IsTag(uint32_t signature) const { return cmsIsTag(mHandle, static_cast<cmsTagSignature>(signature)); }

QString LcmsProfile::Description() const {
    const cmsUInt32Number needed =
        cmsGetProfileInfo(mHandle, cmsInfoDescription, cmsNoLanguage, cmsNoCountry, nullptr, 0);
    if (needed == 0)
        return {};
    // needed counts bytes while the vector counts wchar_t: 24 bytes at 4 bytes each give 6 + 1 = 7
    // elements, the extra one keeping the text terminated.
    std::vector<wchar_t> text(needed / sizeof(wchar_t) + 1, L'\0');
    cmsGetProfileInfo(mHandle, cmsInfoDescription, cmsNoLanguage, cmsNoCountry, text.data(),
                      static_cast<cmsUInt32Number>(text.size() * sizeof(wchar_t)));
    return QString::fromWCharArray(text.data());
}

QString LcmsProfile::CopyrightText() const {
    if (!IsTag(cmsSigCopyrightTag))
        return {};
    // Every tag type Little CMS accepts for the copyright tag (text, localized text) is read as localized text.
    const auto* mlu = static_cast<const cmsMLU*>(cmsReadTag(mHandle, cmsSigCopyrightTag));
    if (!mlu)
        return {};
    const cmsUInt32Number needed = cmsMLUgetASCII(mlu, cmsNoLanguage, cmsNoCountry, nullptr, 0);
    if (needed == 0)
        return {};
    QByteArray text(static_cast<qsizetype>(needed), '\0');
    cmsMLUgetASCII(mlu, cmsNoLanguage, cmsNoCountry, text.data(), needed);
    return QString::fromLatin1(text.constData());
}

cmsUInt32Number LcmsProfile::Formatter(int bytesPerSample) const {
    // FALSE asks for integer samples; the channel count follows the profile's colour space.
    return cmsFormatterForColorspaceOfProfile(mHandle, static_cast<cmsUInt32Number>(bytesPerSample), FALSE);
}

} // namespace softproof
