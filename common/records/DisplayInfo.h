#pragma once

#include "common/records/DisplayRecord.h"

#include <QDir>
#include <QDomDocument>
#include <QDomNode>
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <memory>

class Lutrix;
class LutrixTracker;

// The display records: one record of named text fields for every display this computer has seen, kept in a
// process-wide table and stored as one XML file per display in the record folder ("DisplayInformation" in the
// application's preferences folder). Each attached display's Lutrix object carries the slot of its record in
// mDI_Index (-1 = none). Setting a field changes memory only; WriteRecord keeps it. All of it runs on the main
// thread. The program's display list, names and error window come from RecordServices.
namespace DisplayInfo {

// The table's slots, and the most records that reading takes from disk (the last slot is left for a display
// seen for the first time after a full read).
constexpr int64_t kRecordSlots = 1025;
constexpr int64_t kMaxDisplayInfoRecords = 1024;
// Record files larger than this are not records.
constexpr qint64 kMaxRecordFileSize = 1024 * 1024;

// The number of slots in use, counted from slot 0; also the slot the next new record takes.
extern int64_t numRecords;

// The record in that slot, nullptr for an empty slot or one outside the table.
DisplayRecord* RecordAt(int64_t slot);
// The record of the display, nullptr when it has none.
DisplayRecord* RecordOf(const Lutrix* gamma);
// Empties every slot and sets numRecords to 0 (a fresh start).
void ClearTable();

// ---- Fields
// The key's value in the display's record; defaultValue when the record lacks the key or the display has no
// record.
QString GetValue(const Lutrix* gamma, const QString& key, const QString& defaultValue);
// Stores the value in the display's record (memory only). Without a record: a message, nothing stored.
void SetValue(const Lutrix* gamma, const QString& key, const QString& value);
// SetValue and WriteRecord for every display of the display list.
void SetAll(const QString& key, const QString& value);
// The last "-"-separated piece of a display name when it is a number ("Model-2" gives "2"), else "".
QString GetSequence(const QString& name);

// ---- The whole set
// Reads every record file, then binds each display of the list to its record.
void UpdateGammaObjects(const LutrixTracker* tracker);
// UpdateGammaObjects with the display list, then refreshes each display's record and writes its file into the
// record folder of that company and application folder.
void WriteDatabase(const QString& company, const QString& applicationFolder);
// Sets numRecords to 0 and reads every record file of the record folder into the table, at most
// kMaxDisplayInfoRecords of them, the most recently written first. A file that cannot be read is renamed with
// ".BAD" in place of its ".xml"; for a link, the ".BAD" file is a copy of the bytes it leads to and the link goes.
void ReadDatabase(const QString& company, const QString& applicationFolder);
// Fills the record from one record file: 0, 9 when the file does not exist or no document can be made, otherwise
// the parser's error code (documents with a DTD, entity references or deep nesting are refused unbuilt).
int64_t ReadRecord(const QFileInfo& file, DisplayRecord& record);
// Stores every text below the node under the name of the element that holds it.
void ReadFields(DisplayRecord& record, const QDomNode& node);
// Builds a record file's document into the empty document: 0, or non-zero when building failed. The record's
// moment is the one given, or the present one when none is given.
int64_t WriteFields(const DisplayRecord& record, QDomDocument& document, const QString& displayName,
                    const QString& moment = {});
// The record file's text (UTF-8) for the record, as WriteRecord writes it.
QByteArray RecordFileText(const DisplayRecord& record, const QString& displayName, const QString& moment = {});
// Writes the display's record file, whole and atomically. A record read from a file goes back to that file; a
// new one to the file named after the computer and the display name, or, when that file holds another
// display's record, to the name that adds the display's UUID. Without a record: a message, nothing written. While
// another process keeps the file's lock the record waits in memory (laid over the file when the folder is read again)
// and is written, merged with the file, as soon as the lock frees (files::LockedWrite).
void WriteRecord(const QString& company, const QString& applicationFolder, const Lutrix* gamma);
// The name of the file the record in that slot was last read from or written to ("" when none).
QString RecordFileOf(int64_t slot);

// ---- Binding
// Binds the display to its record: the first record, in slot order, with the display's UUID (one also naming
// the display's current name first), or without a UUID but with the display's name, width, height and depth;
// copies its type and capability fields into the object and sets mDI_Index. A record that lacks one of those
// fields is not bound and changes nothing. During UpdateGammaObjects a record bound to one display is not bound
// to another.
void UpdateGamma(Lutrix* gamma);
// The older monitor-type number from mDisplayType and mDisplayTechnology.
void SetOldMonitorType(Lutrix* gamma);

// ---- Refreshing
// Creates the display's record when it has none, then refreshes its fields from the object, the system and the
// monitor list (memory only). The target and room-light fields say what the display was calibrated for, which
// UpdateTargetFields stores when a run completes: a refresh fills them only until the display's first calibration
// ("FirstCal" 1) or where the record has none.
void UpdateRecord(Lutrix* gamma);
// Refreshes only the record's fields of the display's target and room light ("CertificationTarget",
// "AmbientEnvironment"), as UpdateRecord does (memory only; without a record: a message, nothing stored).
void UpdateTargetFields(const Lutrix* gamma);
// Stores make and model, names a display the user has not named after them, and writes the record file.
void SetMakeModel(Lutrix* gamma, const QString& manufacturer, const QString& model);

// ---- Folders
// "DisplayInformation".
QString RecordFolderName();
// The record folder of that application folder, in the user's data folder (not created here; the company names
// only the preferences folder, where earlier versions kept the records).
QDir RecordFolder(const QString& company, const QString& applicationFolder);
// The record folder of the maker and this application (its parents are created when missing).
QDir GetRecordFolder();

} // namespace DisplayInfo
