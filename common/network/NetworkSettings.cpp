#include "common/network/NetworkSettings.h"

#include <QtGlobal>

namespace network::NetworkSettings {

QString Setting(const char* environmentVariable, const QString& fallback) {
    const QString value = qEnvironmentVariable(environmentVariable).trimmed();
    return value.isEmpty() ? fallback : value;
}

QString UpdateServer() { return Setting("TAMSIN_UPDATE_SERVER", QStringLiteral("https://updates.corvane.example/")); }

QString MonitorListVersionPath() {
    return Setting("TAMSIN_MONITORLIST_VERSION_PATH", QStringLiteral("users/di_updates/version.php?0"));
}

QString MonitorListPath() { return Setting("TAMSIN_MONITORLIST_PATH", QStringLiteral("users/di_updates/spectrum")); }

QString ReportServer() { return Setting("TAMSIN_REPORT_SERVER", QStringLiteral("https://reports.corvane.example/")); }

QString ErrorReportPath() { return QStringLiteral("errorreport/"); }

QString UsageReportPath() { return QStringLiteral("shareinfo/"); }

QUrl Address(const QString& server, const QString& path) {
    QString base = server;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QString relative = path;
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return QUrl(base).resolved(QUrl(relative));
}

namespace {

bool IsHttpsOn(const QUrl& address, const QString& server) {
    const QString host = QUrl(server).host();
    return address.isValid() && address.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !host.isEmpty() && address.host().compare(host, Qt::CaseInsensitive) == 0;
}

} // namespace

bool IsOnUpdateServerHost(const QUrl& address) { return IsHttpsOn(address, UpdateServer()); }

bool IsOnReportServerHost(const QUrl& address) { return IsHttpsOn(address, ReportServer()); }

} // namespace network::NetworkSettings
