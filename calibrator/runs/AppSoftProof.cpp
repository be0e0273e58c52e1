/*
 * Lists the sample profiles the user's profile folder lacks, words the offer and copies them, and
 * separately decides whether a display's profile may be fine-tuned. MissingSampleProfiles builds
 * one value holding both the destination folder and the files, and the question and the
 * installation work from that same value, so the number offered matches the files tried. The
 * tuning test reads the profile from disk through Little CMS and keeps nothing between calls.
 */
#include "calibrator/runs/AppSoftProof.h"

#include "calibrator/core/CMSSupport.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/App.h"
#include "plugins/lutrix/Lutrix.h"

#include <QFile>

#include <lcms2.h>

#include <vector>

namespace App {

namespace {

// The first character lands in the highest byte, so "cprt" becomes 0x63707274. Going through
// uint8_t keeps a negative char from spreading its sign bits over the other bytes.
constexpr cmsTagSignature Signature(const char s[4]) {
    return cmsTagSignature((uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
                           (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3])));
}

} // namespace

SampleProfiles MissingSampleProfiles() {
    SampleProfiles profiles;
    if (!fSampleProfilesFolder || !fSampleProfilesFolder->exists())
        return profiles;
    const QDir user = DoGetSystemProfilesFolder(0);
    if (!user.exists())
        return profiles;
    profiles.userFolder = user;
    const QFileInfoList entries =
        fSampleProfilesFolder->entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString ext = entry.suffix().toLower();
        if (!entry.exists() || entry.isDir() || (ext != QLatin1String("icc") && ext != QLatin1String("icm")))
            continue;
        // exists() follows links and is false for a link whose target is gone, so the link test is
        // needed to treat such a name as taken.
        if (!QFileInfo::exists(user.absoluteFilePath(entry.fileName())) &&
            !QFileInfo(user.absoluteFilePath(entry.fileName())).isSymLink())
            profiles.missing.push_back(entry);
    }
    return profiles;
}

RunQuestion SampleProfilesQuestion(const SampleProfiles& profiles) {
    return ReportedQuestion(RunReport::InstallSampleProfiles, QString::number(profiles.missing.size()));
}

int64_t InstallSampleProfiles(const SampleProfiles& profiles) {
    int64_t copied = 0;
    // QFile::copy refuses an existing destination, so a file that appeared after the list was made
    // stays as it is and is not counted.
    for (const QFileInfo& file : profiles.missing)
        if (QFile::copy(file.absoluteFilePath(), profiles.userFolder.absoluteFilePath(file.fileName())))
            ++copied;
    return copied;
}

bool IsVireoTuneableProfile(const Lutrix* display) {
    if (!display)
        return false;
    QString path;
    CMSSupport::GetProfilePath(display, path);
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    cmsHPROFILE profile = cmsOpenProfileFromFile(native.constData(), "r");
    if (!profile)
        return false;
    bool maker = false;
    if (cmsIsTag(profile, Signature("cprt"))) {
        // Little CMS reads text and text-description rights notices as multi-localized text too.
        if (const auto* mlu = static_cast<const cmsMLU*>(cmsReadTag(profile, Signature("cprt")))) {
            // The first call, without a buffer, returns the size in bytes; the vector holds one
            // character more, so the text ends in a null for fromWCharArray.
            const cmsUInt32Number size = cmsMLUgetWide(mlu, cmsNoLanguage, cmsNoCountry, nullptr, 0);
            if (size > 0) {
                std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
                cmsMLUgetWide(mlu, cmsNoLanguage, cmsNoCountry, text.data(),
                              cmsUInt32Number(text.size() * sizeof(wchar_t)));
                maker = QString::fromWCharArray(text.data()).contains(QLatin1String("Corvane"), Qt::CaseInsensitive);
            }
        }
    }
    const bool tuneable = cmsIsTag(profile, Signature("vcgt")) && maker &&
                          cmsGetDeviceClass(profile) == cmsSigDisplayClass && cmsIsTag(profile, Signature("TCPt"));
    cmsCloseProfile(profile);
    return tuneable;
}

void DoTestAndInstallCorvaneLinearProfiles() {}

} // namespace App
