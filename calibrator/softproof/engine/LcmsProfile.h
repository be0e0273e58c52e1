#pragma once

#include <QByteArray>
#include <QString>

#include <lcms2.h>

#include <cstdint>
#include <memory>

namespace softproof {

// An opened ICC profile: the Little CMS handle together with the bytes it was opened from, a content identity (a
// hash of those bytes) and the file it came from. Profiles are shared; the handle is closed with the last reference.
// Every profile is made shared, so that shared_from_this() holds on to one a caller only points at.
class LcmsProfile : public std::enable_shared_from_this<LcmsProfile> {
public:
    using Ptr = std::shared_ptr<const LcmsProfile>;

    // The regular file at path, read with the profile size cap; nothing when it is missing or no readable profile.
    static Ptr OpenProfileFromFile(const QString& path);
    // Profile bytes (an embedded profile, a display's profile); nothing when Little CMS does not accept them.
    static Ptr OpenProfileFromString(const QByteArray& bytes);
    // The library's built-in sRGB profile.
    static Ptr CreateSRGBProfile();
    // The ICC bytes of a Little CMS profile ("" when it cannot be saved).
    static QByteArray SaveProfileToString(cmsHPROFILE handle);

    ~LcmsProfile();
    LcmsProfile(const LcmsProfile&) = delete;
    LcmsProfile& operator=(const LcmsProfile&) = delete;

    cmsHPROFILE Handle() const { return mHandle; }
    const QByteArray& Bytes() const { return mBytes; }
    // Equal for profiles with the same bytes, whatever file they came from.
    const QByteArray& Identity() const { return mIdentity; }
    // The file the profile was opened from, "" when it came from bytes.
    const QString& File() const { return mFile; }

    uint32_t DeviceClass() const;
    uint32_t ColorSpace() const;
    bool IsTag(uint32_t signature) const;
    // The description for no particular language or country.
    QString Description() const;
    // The default text of the copyright tag when it is localized text; "" otherwise.
    QString CopyrightText() const;
    // The Little CMS input/output format for this profile's colour space at bytesPerSample (1 or 2).
    cmsUInt32Number Formatter(int bytesPerSample) const;

private:
    LcmsProfile(cmsHPROFILE handle, QByteArray bytes, QString file);
    cmsHPROFILE mHandle;
    QByteArray mBytes;
    QByteArray mIdentity;
    QString mFile;
};

// An ICC signature from its four characters ("prtr", "QV04").
constexpr uint32_t IccSignature(const char (&s)[5]) {
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
           uint32_t(uint8_t(s[3]));
}

} // namespace softproof
