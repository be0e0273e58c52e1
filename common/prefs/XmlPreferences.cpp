#include "common/prefs/XmlPreferences.h"

#include <QFileInfo>

namespace {

struct Default {
    const char* key;
    const char* value;
};

// In the order they are set; the soft-proof defaults follow "shareInformation", then "hasHighBrightness".
constexpr Default kDefaults[] = {
    {"firstRun", "True"},
    {"maxDeltaE", "30"},
    {"startupCounter", "0"},
    {"suctionCup", "False"},
    {"followSteps", "False"},
    {"showRGBSliders", "False"},
    {"programMode", "2"},
    {"sensorPort", "0"},
    {"sensorType", "1"},
    {"ICC_FileVersion", "0"},
    {"CAM_Mode", "0"},
    {"profileLocation", "1"},
    {"LCD_Native", "False"},
    {"netbook_left", "100"},
    {"netbook_top", "100"},
    {"netbook_controls", "False"},
    {"otherTarget", ""},
    {"geekLuminance", "False"},
    // No consent before the user has given it: to update checks, nor to sharing.
    {"SU_Check", "False"},
    {"SU_CheckAfter", "XXXXXXXX"},
    {"shareInformation", "False"},
};

const QString kShareInformation = QStringLiteral("shareInformation");
const QString kFirstRun = QStringLiteral("firstRun");

} // namespace

XmlPreferences::XmlPreferences(const QString& company, const QString& applicationFolder, const QString& fileName,
                               const QString& writerName, const QString& softProofFolder)
    : XmlPreferences(DeferOpen{}, company, applicationFolder, fileName, writerName, softProofFolder) {
    Open();
}

XmlPreferences::XmlPreferences(DeferOpen, const QString& company, const QString& applicationFolder,
                               const QString& fileName, const QString& writerName, const QString& softProofFolder)
    : Preferences(DeferOpen{}, company, applicationFolder, fileName, writerName), mSoftProofFolder(softProofFolder) {}

bool XmlPreferences::GetValueBoolean(const QString& key) {
    const bool value = Preferences::GetValueBoolean(key);
    // Until the first-run questions have been answered, sharing counts as refused, whatever the file holds.
    if (value && key == kShareInformation)
        return mDB.value(kFirstRun).toLower() != QStringLiteral("true");
    return value;
}

void XmlPreferences::ReadFile() {
    Preferences::ReadFile();
    SetValue(QStringLiteral("suctionCup"), QStringLiteral("False"), false);
    SetValue(QStringLiteral("profileLocation"), QStringLiteral("1"), false);
}

void XmlPreferences::SetDefaultValues() {
    for (const Default& entry : kDefaults)
        SetValue(QString::fromLatin1(entry.key), QString::fromLatin1(entry.value), false);
    SetDefaultBrindleValues();
    SetValue(QStringLiteral("hasHighBrightness"), QStringLiteral("False"), false);
}

void XmlPreferences::SetDefaultBrindleValues() {
    SetValue(QStringLiteral("SoftproofAtStartup"), QStringLiteral("False"), false);
    SetValue(QStringLiteral("SoftProofIncludeSubfolders"), QStringLiteral("True"), false);
    // The built-in content is a picture file or a folder of pictures; either counts when it exists.
    const QFileInfo content(mSoftProofFolder);
    const bool present = !mSoftProofFolder.isEmpty() && content.exists();
    SetValue(QStringLiteral("defaultSPContentPath"), present ? content.absoluteFilePath() : QStringLiteral("e-mpty"),
             false);
    SetValue(QStringLiteral("SoftProofWorkingSpaceName"), QStringLiteral("Adobe RGB"), false);
    SetValue(QStringLiteral("GamutWarningColorRed"), QStringLiteral("127"), false);
    SetValue(QStringLiteral("GamutWarningColorGreen"), QStringLiteral("127"), false);
    SetValue(QStringLiteral("GamutWarningColorBlue"), QStringLiteral("127"), false);
}
