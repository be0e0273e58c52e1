/*
 * Lays the program's defaults, two fixed values and a consent rule over Preferences. Defaults come
 * from the PrefKeys tables, with the soft-proof group kept apart so that it can be set again
 * alone. The consent rule is applied when the value is asked for, so the stored value stays as it
 * is.
 */
#include "common/prefs/XmlPreferences.h"

#include "common/prefs/PrefKeys.h"

#include <QFileInfo>

XmlPreferences::XmlPreferences(const QString& company, const QString& applicationFolder, const QString& fileName,
                               const QString& writerName, const QString& softProofFolder)
    : XmlPreferences(DeferOpen{}, company, applicationFolder, fileName, writerName, softProofFolder) {
    // Opened here and not during base construction, when virtual calls would reach only the base
    // versions and mSoftProofFolder would not exist yet.
    Open();
}

XmlPreferences::XmlPreferences(DeferOpen, const QString& company, const QString& applicationFolder,
                               const QString& fileName, const QString& writerName, const QString& softProofFolder)
    : Preferences(DeferOpen{}, company, applicationFolder, fileName, writerName), mSoftProofFolder(softProofFolder) {}

bool XmlPreferences::GetValueBoolean(const QString& key) {
    const bool value = Preferences::GetValueBoolean(key);
    // Until the first-run questions have been answered, sharing counts as refused, whatever the file holds.
    if (value && key == QLatin1String(PrefKeys::kShareInformation.name))
        return mDB.value(PrefKeys::kFirstRun.Name()).toLower() != QStringLiteral("true");
    return value;
}

void XmlPreferences::ReadFile() {
    Preferences::ReadFile();
    // These must follow the base read, or the file's values would replace them.
    SetValue(PrefKeys::kSuctionCup, PrefKeys::kSuctionCup.Default(), false);
    SetValue(PrefKeys::kProfileLocation, PrefKeys::kProfileLocation.Default(), false);
}

void XmlPreferences::SetDefaultValues() {
    PrefKeys::SetDefaults(*this, PrefKeys::Store::Program);
    SetDefaultBrindleValues();
}

void XmlPreferences::SetDefaultBrindleValues() {
    PrefKeys::SetDefaults(*this, PrefKeys::Store::SoftProof);
    // The built-in content is a picture file or a folder of pictures; either counts when it exists.
    const QFileInfo content(mSoftProofFolder);
    // An absolute path keeps its meaning if the working directory changes later.
    if (!mSoftProofFolder.isEmpty() && content.exists())
        SetValue(PrefKeys::kDefaultSPContentPath, content.absoluteFilePath(), false);
}
