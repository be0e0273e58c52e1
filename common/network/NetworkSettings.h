#pragma once

#include <QString>
#include <QUrl>

// The servers and paths the programs talk to. Each is a setting: the environment variable named below when it is
// set and not empty, else the built-in default. Tests point the server at their own loopback server
// ("http://127.0.0.1:<port>/"), which the client requests only after the test allowed it (see HttpClient).
namespace network::NetworkSettings {

// The value of the environment variable, or fallback when it is unset or empty.
QString Setting(const char* environmentVariable, const QString& fallback);

// The update server: TAMSIN_UPDATE_SERVER, default "https://updates.corvane.example/".
QString UpdateServer();
// The monitor-list version service on the update server: TAMSIN_MONITORLIST_VERSION_PATH, default
// "users/di_updates/version.php?0".
QString MonitorListVersionPath();
// The published monitor list on the update server: TAMSIN_MONITORLIST_PATH, default "users/di_updates/spectrum".
QString MonitorListPath();

// The report server, to which usage and error reports are posted: TAMSIN_REPORT_SERVER, default
// "https://reports.corvane.example/".
QString ReportServer();
// The paths of the two kinds of report on the report server: "errorreport/" and "shareinfo/".
QString ErrorReportPath();
QString UsageReportPath();

// The address of path (which may carry a query) on server; server is read as a folder ("/" added when missing).
QUrl Address(const QString& server, const QString& path);

// Whether an address taken from a server's reply may be opened: https on the update server's host (letter case
// aside). Everything else (another scheme, another host, a local file) is refused.
bool IsOnUpdateServerHost(const QUrl& address);
// The same for the report server's host.
bool IsOnReportServerHost(const QUrl& address);

} // namespace network::NetworkSettings
