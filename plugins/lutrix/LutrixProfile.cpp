#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

// Profile writing and read-back: being written.

void Lutrix::GetProfileSensorSN(QString&) const {}
QString Lutrix::GetProfileSensorSN() const { return {}; }
QString Lutrix::GetProfileMonitorName() const { return {}; }
uint32_t Lutrix::GetRawTimeStamp(int64_t) const { return 0; }

int64_t SaveProfileToDisk(const std::shared_ptr<Lutrix>&, const QString&, const QString&, int64_t, bool) { return 5199; }

int64_t SaveProfileToDisk(const std::shared_ptr<Lutrix>&, const QString&, int64_t, bool) { return 5199; }

QByteArray EncodeEngineProfileData(const EngineProfileData&) { return {}; }

std::optional<EngineProfileData> DecodeEngineProfileData(const QByteArray&) { return std::nullopt; }

std::optional<EngineProfileData> ReadEngineProfileData(const QString&) { return std::nullopt; }
