#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QByteArray>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <cstdint>
#include <vector>

class Lutrix;
class LutrixTracker;
class Probex;

// The calibration history: one XML file per computer and display in the "DisplayHistory" folder of the
// application's preferences folder, named computer name, "_", display name, "_History.xml". The root element
// DisplayHistory (attribute DisplayName) holds one Record of 32 children in fixed order per calibration (process
// 1), profiling (3) or validation (4) run, oldest first. Every file ends with the root's end tag. A run that
// writes several records (the room-light-switching calibration, one per level) marks each with the same attribute
// Run, so that they read as one run.
//
// Appending keeps every byte already written: the file must end with the root's end tag (trailing blank lines
// allowed), and the new file (the old bytes up to that tag, the new record, the tag) is written whole to a
// temporary file and renamed over the old one. A file that does not end so is left untouched and the user is told.
// Numbers are always written with "." as decimal mark. Everything runs on the main thread.
namespace DisplayHistory {

// The root's end tag, with which every history file ends.
inline constexpr char kEndTag[] = "</DisplayHistory>";
// Files larger than this are neither read nor extended (about 20,000 records).
constexpr qint64 kMaxHistoryFileSize = 64 * 1024 * 1024;
// Longest cleaned computer name and display name in a file name, in UTF-8 bytes.
constexpr int kMaxNameBytes = 100;

// The history folder: "DisplayHistory" in the application's folder in the user's data folder. Not created here.
QDir HistoryFolder();
// computer name, "_", display name, "_History.xml"; both names cleaned of path separators, the characters file
// systems refuse, "..", control characters, and cut to kMaxNameBytes.
QString HistoryFileName(const QString& computerName, const QString& displayName);
// The display's history file name on this computer; empty without a display.
QString HistoryFileName(const Lutrix* display);
// The name the user gave the display of the list whose history file this is (the name the other windows show);
// empty without a list, when no display of the list has that file or its display has no name.
QString DisplayNameOfFile(const LutrixTracker* list, const QString& fileName);

// Builds the run's record of the display it measured with the sensor it read and appends it to that display's
// history file, creating
// folder and file when missing. Returns true when the record was stored (or waits for another process to let go of
// the file's lock, see AppendRecord). A file that is not a history file, too
// large, unreadable or unwritable is left as it was, and the reason is shown in a message box; a read-only file or
// one that could not be written keeps the record waiting in memory for the next write, and that is shown once
// while the program runs, until the file is written again. Throws
// framework::NilObjectException without a display or sensor object, and framework::OutOfBoundsException when a ramp
// holds fewer entries than its last index + 1; the disk is not touched then.
bool WriteFile(const Lutrix* display, Probex* sensor, int64_t process, const XYZColor& black, const XYZColor& white,
               const XYZColor& red, const XYZColor& green, const XYZColor& blue, int64_t redLast,
               const std::vector<XYZColor>& redRamp, int64_t grnLast, const std::vector<XYZColor>& grnRamp,
               int64_t bluLast, const std::vector<XYZColor>& bluRamp, int64_t whiLast,
               const std::vector<XYZColor>& whiRamp, const QString& run = {});

// Builds the root and one Record in the empty document (same arguments as WriteFile). Replaces
// Globals::gSensorSerial with the serial number the sensor reports.
void CreateRecord(QDomDocument& document, const Lutrix* display, Probex* sensor, int64_t process, const XYZColor& black,
                  const XYZColor& white, const XYZColor& red, const XYZColor& green, const XYZColor& blue,
                  int64_t redLast, const std::vector<XYZColor>& redRamp, int64_t grnLast,
                  const std::vector<XYZColor>& grnRamp, int64_t bluLast, const std::vector<XYZColor>& bluRamp,
                  int64_t whiLast, const std::vector<XYZColor>& whiRamp, const QString& run = {});
// Appends the ramp element of that name to the record: with a last index n of 1 or more, one child per entry
// 0..n, named by the name's first letter and the entry's drive level (i * 256 / (n + 1) + 255 - n * 256 / (n + 1),
// each truncated), holding its XYZ text; empty with n of 0 or less.
void WriteRamp(QDomDocument& document, QDomElement& record, const QString& name, int64_t lastIndex,
               const std::vector<XYZColor>& ramp);
// X, Y and Z with six decimals and "." as decimal mark, joined by ";" ("95.047000;100.000000;108.883000").
QString XYZ2Str(const XYZColor& color);

// The outcome of AppendRecord.
enum class AppendResult {
    Created,         // a new file holding the whole document
    Appended,        // the record added before the end tag
    NotAHistoryFile, // the file does not end with the root's end tag: left as it is
    TooLarge,        // the file is larger than kMaxHistoryFileSize: left as it is
    ReadFailed,      // the file could not be read: left as it is
    WriteFailed,     // the new file could not be written (its folder takes no new file, the disk is full): the old
                     // one is unchanged, and the record waits in memory as for a read-only file
    BadDocument,     // the document holds no DisplayHistory root with a Record
    Waiting,         // another process keeps the file's lock: the record is added as soon as it frees
    ReadOnly,        // the user made the file read-only: it is left as it is, and the record waits in memory to go
                     // with the next record appended once the file may be written again
};
// Adds the document's Record to the history file at path, or creates the file with the whole document when it
// is missing or holds nothing but blanks. Writes the whole new file and renames it over the old one, under the
// file's lock (files::LockedWrite): while another process keeps it, the record waits in memory and goes, with the
// records that waited before it, as soon as the lock frees; a failure then is shown in a message box.
AppendResult AppendRecord(const QString& path, const QDomDocument& document);
// The message shown for a failed append of the file at path ("" for Created and Appended).
QString AppendErrorText(AppendResult result, const QString& path);
// The quit's last try to add the records that wait for a file that could not be written (read-only, or a write
// that failed). What still cannot be written is lost: a message box names each such file and how many records it
// loses, and they wait no longer. The number of records lost.
int WriteWaiting();

// Texts of the messages (keys "DisplayHistory.<name>").
QString kNotAHistoryFile(const QString& language = {});
QString kFileTooLarge(const QString& language = {});
QString kCannotRead(const QString& language = {});
QString kCannotWrite(const QString& language = {});
QString kReadOnly(const QString& language = {});
QString kWriteWaits(const QString& language = {});
QString kLostAtQuit(const QString& language = {});

} // namespace DisplayHistory
