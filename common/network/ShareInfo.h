#pragma once

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Lutrix;
class LutrixTracker;

// The usage and error report of both programs: one XML document "Report" (the application, the system, the
// displays and, after an error, the error) written to ShareInfo/<name>.xml in the program's preferences folder,
// packed into a one-entry zip archive and posted to the report server. Each program installs its own section writer
// (ShareInfoLocal) and its names with SetProgram.
//
// The module never asks whether the user agreed to sharing: its callers do, before they build a report. What the
// report holds is what the consent text promises: no personal information. The network address, the name the user
// gave a display or typed as a profile's name and the sensor's serial are kept as fields for the receiver but always
// empty, and appear in no other text either; a path under the home folder keeps only "~/…" and its file's extension,
// and the login and host names appear nowhere.
//
// Everything runs on the main thread but the background uploads, which touch only their own transfer.
namespace ShareInfo {

// What the program supplies.
struct Program {
    QString name;            // "Application"/"Name"
    QString version;         // the version text; its first three numbers become "Application"/"Version"
    QString language;        // "Application"/"Language", e.g. "ENU"
    QString prefsFolderName; // the program's folder in the company folder "Corvane" of the preferences folder
    // Appends "ReportType" to the document's root element (called right after the root exists).
    std::function<void(QDomDocument& document, bool isError)> writeType;
    // Appends the program's sections to the report element (after "OperatingSystem"). display may be null; extra
    // is the document the caller handed to WriteFile, or null.
    std::function<void(QDomDocument& document, QDomElement& report, Lutrix* display, const QDomDocument* extra)>
        createRecord;
};
// Installs the program's part; returns the previous one.
Program SetProgram(Program program);

// ---- The document.

// Builds the report for the display (null: every display, as the section writer decides). An error set with
// SetError makes it an error report with the "Error" section, and is cleared once that section is written. Throws
// on failure; a pending error then stays pending.
QDomDocument CreateRecord(Lutrix* display, const QDomDocument* extra = nullptr);
// Builds the report and writes it whole to ShareInfo/<name>.xml, creating the folder when missing. Never throws:
// on any failure nothing is written, and FindXML finds no report until the next successful write, so that a failed
// build never sends an older or empty report.
void WriteFile(Lutrix* display, const QString& name, const QDomDocument* extra = nullptr);
// The report file last written when it exists.
std::optional<QFileInfo> FindXML();
// Makes the next report an error report with these values; an empty stack reads "-NoStackDump-", an empty raw
// stack "-NoRawStackDump-". Lines are joined by "\n".
void SetError(int64_t code, const QString& message, const QString& where, const QString& exceptionType,
              const QStringList& stack, const QStringList& rawStack);

void AddApplication(QDomDocument& document, QDomElement& parent);
void AddOS(QDomDocument& document, QDomElement& parent, Lutrix* display);
void AddError(QDomDocument& document, QDomElement& parent);
// Appends "Monitor" with the display's record fields ("UserName" always empty) and returns it.
QDomElement AddMonitor(QDomDocument& document, QDomElement& parent, Lutrix& display);
// The displays a report describes: the given one alone, or with none given every display of the list in its order,
// after every record was read again and bound to its display.
std::vector<Lutrix*> ReportedDisplays(Lutrix* display, const LutrixTracker* tracker);
// Appends "Hardware": the number of displays in the list, the sensor's serial (always empty), then its version and
// mode from the record of the current display (empty without one).
void AddHardware(QDomDocument& document, QDomElement& parent, const Lutrix* current, const LutrixTracker* tracker);
// Appends an element holding one text, the words withheld so far and personal data taken out (see Withhold and
// WithoutPersonalData).
void AddTextElement(QDomDocument& document, QDomNode& parent, const QString& name, const QString& text);
QDomElement AddElement(QDomDocument& document, QDomNode& parent, const QString& name);
// Appends a deep copy of node (of any document) to the document's root element.
void AppendXML(QDomDocument& document, const QDomNode& node);

// The text with every path under the user's home folder written "~/…" and its file's extension ("~" for the folder
// itself), and the host and login names, wherever they stand as a word, written "(host)" and "(user)" (the host name
// full, short, and the first part of the short name before a "-" or "_" from three characters on). A home path is
// found in any letter case, with separators doubled, percent-encoded ("%2F"), written "\" or JSON-escaped ("\/"),
// with "." folders between them, where it starts a path (also glued to the word before it), under /home/<login> and
// written from "~" or "~<login>" too; it ends after its file's extension, or at the first blank of its last name, so
// that the words after it stay.
QString WithoutPersonalData(const QString& text);
// Keeps word (of two characters or more) out of every text of the report being built, wherever it stands as a word
// of its own: "(withheld)" stands there instead, whole, even where the word holds the login or host name (the words
// are matched before those are taken out), and a longer word before a shorter one it holds. AddMonitor withholds what
// the user typed to name the display and the profile and the sensor's serial from the display's record; section writers
// add what else names the user.
void Withhold(const QString& word);
// The system's name and version from os-release (PRETTY_NAME, else NAME and VERSION_ID), else the kernel's.
QString GetOSVersion(const QString& osReleasePath = {});
// True when the user is root or belongs to the group "sudo" or "wheel" (those who may administer the system).
bool GetAdministratorStatus();
// "LCD", "CRT", "Projector", "Laptop" for kinds 0 to 3, else "Unknown (n)".
QString DefMonitorType(const Lutrix& display);
// day.month.year-hour.minute.second.extension from the local time, numbers without leading zeros.
QString CreateUniqueName(const QString& extension, const QDateTime& now = QDateTime::currentDateTime());
// The first three numbers of a version text joined by "." (missing ones 0): "5.8.1.24 beta" gives "5.8.1".
QString VersionNumbers(const QString& version);

// ---- Compression and upload.

// The seconds a report's connection and its whole transfer may take.
constexpr int kTransferSeconds = 5;
// The largest reply read; a larger one is refused by the client.
constexpr int64_t kMaxReplyBytes = 64 * 1024;
// How long the quit waits for running uploads to end once they were told to stop.
constexpr int kQuitWaitMs = 2000;

// Packs the report into a one-entry zip archive beside it (entry and archive named by CreateUniqueName, entry
// comment "comressed xml report", deflate level 9); none when the report cannot be read.
std::optional<QFileInfo> CompressXML(const QFileInfo& report);
// Compresses and posts the report (form part "Report"): an error report (error true) to "errorreport/", waiting,
// and gives the reply's text, trimmed, when the server answered with a success status (any other reply is no
// reply); a usage report to "shareinfo/" on an upload thread, giving an empty text at once. The archive is removed
// once its transfer has ended. Nothing is sent without a report. Never throws.
QString SendXML(const std::optional<QFileInfo>& report, bool error);
// WriteFile, FindXML and SendXML in a row: the whole road of one report.
QString SendReport(Lutrix* display, const QString& name, bool error, const QDomDocument* extra = nullptr);
// At quit: tells every running upload to stop and waits up to timeLimitMs for them to end; those that ended are
// released. An upload ended by itself is released as soon as the main thread serves events.
void CleanUpThreads(int timeLimitMs = kQuitWaitMs);
// The uploads not yet released.
int RunningUploads();

// Called on the main thread after a background upload the server did not take (no reply or no success status;
// an upload stopped at quit is none). Empty: nothing is told.
void SetUploadFailedNotice(std::function<void()> notice);

// An extra certificate-authority file for the uploads (tests trust their own https server with it).
void SetCaFile(const QString& path);

} // namespace ShareInfo
