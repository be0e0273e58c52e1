#include "calibrator/runs/AppSoftProof.h"

#include "calibrator/core/CMSSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/DialogStrings.h"
#include "common/dialogs/OKCancelDialog.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lcms2.h>

#include <vector>

namespace App {

namespace {

SoftProofWindowFactory gSoftProofFactory;
SoftProofShowHook gSoftProofShow;
WizardAccess gWizard;

constexpr cmsTagSignature Signature(const char s[4]) {
    return cmsTagSignature((uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
                           (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3])));
}

uint32_t DisplayIdOf(const Lutrix* display) { return display ? display->GetMonitorHandle() : 0; }

} // namespace

void SetSoftProofWindowFactory(SoftProofWindowFactory factory) { gSoftProofFactory = std::move(factory); }

SoftProofShowHook SetSoftProofShowHook(SoftProofShowHook hook) {
    std::swap(gSoftProofShow, hook);
    return hook;
}

void SetWizardAccess(WizardAccess access) { gWizard = std::move(access); }

void DoTestAndInstallDefaultSoftProofProfiles(const Lutrix* display) {
    if (!fSampleProfilesFolder || !fSampleProfilesFolder->exists())
        return;
    const QDir user = DoGetSystemProfilesFolder(0);
    if (!user.exists())
        return;
    std::vector<QFileInfo> install;
    const QFileInfoList entries =
        fSampleProfilesFolder->entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString ext = entry.suffix().toLower();
        if (!entry.exists() || entry.isDir() || (ext != QLatin1String("icc") && ext != QLatin1String("icm")))
            continue;
        if (!QFileInfo::exists(user.absoluteFilePath(entry.fileName())) &&
            !QFileInfo(user.absoluteFilePath(entry.fileName())).isSymLink())
            install.push_back(entry);
    }
    if (install.empty())
        return;
    const QString question = BrindleStrings::kDSAInstallSampleProfiles()
                                 .replace(QStringLiteral("#1"), QString::number(install.size()))
                                 .replace(QStringLiteral("#2"), Utils::GetApplicationName(false));
    if (OKCancelDialog::DoModal(question, true, DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), true,
                                QStringLiteral("dontShowAgain_Softproof_InstallSampleProfiles"), 1,
                                DisplayIdOf(display), 1) != 1)
        return;
    int64_t copied = 0;
    for (const QFileInfo& file : install)
        if (QFile::copy(file.absoluteFilePath(), user.absoluteFilePath(file.fileName())))
            ++copied;
    const QString report =
        BrindleStrings::kSampleProfilesInstallationComplete().replace(QLatin1Char('#'), QString::number(copied));
    OKCancelDialog::DoModal(report, false, QString(), DialogStrings::IDS_OK(), false, QString(), 0,
                            DisplayIdOf(display), 1);
}

void DoViewSoftProof(bool, const Lutrix* display) {
    if (!IsSoftProofAllowed())
        return;
    std::unique_ptr<QDialog> window = gSoftProofFactory ? gSoftProofFactory(display) : std::make_unique<QDialog>();
    if (!window)
        return;
    fSoftProofDialog = window.get();
    if (gSoftProofShow)
        gSoftProofShow(*window);
    else
        window->exec();
    if (fSoftProofDialog)
        fSoftProofDialog->close();
    fSoftProofDialog = nullptr;
    if (gWizard.showsSoftProofStart && gWizard.showsSoftProofStart() && gWizard.back)
        gWizard.back();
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
