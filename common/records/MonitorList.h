#pragma once

#include <QDir>
#include <QDomElement>
#include <QFileInfo>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>

class Lutrix;

// Identification of displays by the vendor and product numbers they report, looked up in the monitor list: the
// file "spectrum" in Corvane/Common of the user's preferences folder, encrypted XML (MonitorListCipher) listing
// known display models with make, model, type and the sensor mode the colorimeter uses with them. Nothing is
// cached: every look-up reads and decrypts the file anew, and a missing file means a display that is not listed.
// Vendor and product numbers are texts of at least four upper-case hexadecimal digits (Hex4); text comparisons
// ignore letter case; a sensor mode of -1 means "not in the list". Errors shown to the user go to the program's
// error window (RecordServices::DisplayError); diagnostic texts go to the diagnostic hook and nowhere else.
namespace MonitorList {

// Monitor-list files larger than this are not read or installed.
constexpr qint64 kMaxListFileSize = 8 * 1024 * 1024;
// The announcement of the published list is its MD5 digest, "-" and its size: a few dozen bytes. A longer reply is
// not read.
constexpr qint64 kMaxAnnouncementBytes = 128;

// ---- Diagnostics
using DiagnosticHook = std::function<void(const QString& text)>;
// Installs the hook that receives the diagnostic texts (an empty one: they go nowhere, the default) and returns
// the one it replaces. May be called from the download thread: the hook must be thread-safe.
DiagnosticHook SetDiagnosticHook(DiagnosticHook hook);
// Passes the text to the diagnostic hook.
void DebugMsgBox(const QString& text);

// ---- Files
// Corvane/Common in the user's preferences folder (created when missing), and the list file "spectrum" in it.
QDir ListFolder();
QFileInfo ListFile();
// The list shipped with the programs: monitorlist/spectrum in the resources folder.
QString ShippedListPath();
// Copies the shipped list into ListFile when no list is there (a file no longer than an initialisation vector is
// not copied); true when it installed it. It deciphers nothing: whether the list reads is told at its first
// look-up. Called at start-up before the currency check.
bool InstallShippedList();
// True when the file bytes decrypt, with the key setting, to a well-formed XML document without DTD or entities.
// When the decryption itself fails (an unusable key, the cipher missing), *why says why.
bool IsReadableList(const QByteArray& fileBytes, QString* why = nullptr);

// ---- Identification
// 0 when the display is active (vendor and product set to Hex4 of its numbers), 1 when not (both unchanged).
int64_t GetMonitorVIDPID(uint32_t displayId, QString& vendor, QString& product);
// Upper-case hexadecimal, padded with "0" to at least four digits.
QString Hex4(int64_t value);
// The file's decrypted text; the empty text (and a diagnostic text) when it is no regular file, cannot be read, is
// larger than kMaxListFileSize, or the key setting is unusable.
QString StatCheck(const QFileInfo& file);
// The device-id table of a "VIDbyDevID" element: key "/" value pairs from its children's first text nodes. The
// keys are kept upper-cased, so that look-ups ignore letter case.
QHash<QString, QString> LoadVIDbyDevID(const QDomElement& table);
// The sensor mode of the first "Display" entry whose VID and PID match, make and model set from it; -1 (make and
// model empty) when none does or the list cannot be read. With a device id and empty VID and PID, the VID is the
// device-id table's value for the id's first three characters and the PID the rest of the id.
int64_t Lookup(const QString& deviceId, QString vid, QString pid, QString& make, QString& model);
int64_t LookupMakeModelByVIDPID(const QString& vid, const QString& pid, QString& make, QString& model);
int64_t LookupVIDPID(const QString& vid, const QString& pid);
// The sensor mode of an active display, make and model set; -1 with the error window "GetMonitorVIDPID failed"
// when the display is not active.
int64_t GetMonitorMakeModel(uint32_t displayId, QString& make, QString& model);
// The sensor mode of the display's record's "VID" and "PID".
int64_t SensorMode(const Lutrix* gamma);
// Gamut and backlight classes of a sensor mode: 3 -> 1, 1; 4 -> 2, 1; 5 -> 1, 2; 6 -> 2, 3; others -> -1, -1.
void GamutBacklightOfSensorMode(int64_t mode, int64_t& gamut, int64_t& backlight);
// The record's "Gamut" and "Backlight" classes when both are 1 or more; otherwise both from the sensor mode.
void GetGamutBacklight(const Lutrix* gamma, int64_t& gamut, int64_t& backlight);

// ---- Currency check and download (the update server and paths are settings: network::NetworkSettings)
// True when the local list's MD5 digest equals the one the update server announces, or when the server cannot be
// asked (a diagnostic text then); false when the local list is missing (the server is not asked) or differs. It
// waits for the server: the programs ask with AnnouncedIsNew on an announcement fetched in the background.
bool LocalIsCurrent();
bool NewVersionAvailable();
// Whether an announcement fetched already (the HTTP status and body of the version service's reply) names a list
// other than the local one: false for a reply other than 200 or one that names no digest (a diagnostic text then),
// true when the local list is missing or its digest differs.
bool AnnouncedIsNew(int64_t status, const QString& announcement);
// Starts the download thread (MonitorListUpdater) and returns at once; does nothing while one still runs. The
// published list replaces the local one only when its size and MD5 digest are those the server announced and it
// is a readable list; the replacement is one atomic rename, so the folder always holds a list once it had one.
// whenDone, when given, is called on the download thread at its end with whether the list was replaced. An
// announcement given is the one the download checks against; without one the thread asks for it first.
void DownloadNewVersion(std::function<void(bool replaced)> whenDone = {}, const QString& announcement = {});
// Waits up to waitMs for the download thread to end (aborting its transfer first when asked); true when no thread
// runs any more. The programs call it with abort at quit.
bool FinishDownload(bool abort, unsigned long waitMs = 30000);

} // namespace MonitorList
