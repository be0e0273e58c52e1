#include "common/prefs/Hxu_Prefs.h"

namespace {

struct Default {
    const char* key;
    const char* value;
};

// In the order the utility sets them.
constexpr Default kDefaults[] = {
    {"WendlDays", "30"},
    {"AmbientLevel", "0"},
    {"ActivityIndicator", "1"},
    {"StartupDialogs", "Always"},
    {"DismissDialogs", "30"},
    {"MeasureAmbient", "10"},
    {"CheckCertification", "1"},
    {"CheckRecalibration", "1"},
    {"LoadLookUpTables", "1"},
    {"CertifyVerilo", "7"},
    {"CertifyVediREZ", "180"},
    {"CalibrationOn", "True"},
    {"NotificationsOnStartup", "True"},
    {"AllowWhatsNewChecking", "True"},
    {"WhatsNewVersionLastSeen", "0.0"},
    {"WhatsNewVersionCurrent", "0.0"},
    {"WhatsNewExpiration", "0.0"},
    {"WhatsNewURL", ""},
    {"WhatsNewReason", ""},
    {"hasHighBrightness", "False"},
};

} // namespace

Hxu_Prefs::Hxu_Prefs(const QString& company, const QString& applicationFolder, const QString& fileName,
                     const QString& writerName)
    : Hxu_Prefs(DeferOpen{}, company, applicationFolder, fileName, writerName) {
    Open();
}

Hxu_Prefs::Hxu_Prefs(DeferOpen, const QString& company, const QString& applicationFolder, const QString& fileName,
                     const QString& writerName)
    : Preferences(DeferOpen{}, company, applicationFolder, fileName, writerName) {}

void Hxu_Prefs::SetDefaultValues() {
    for (const Default& entry : kDefaults)
        SetValue(QString::fromLatin1(entry.key), QString::fromLatin1(entry.value), false);
}
