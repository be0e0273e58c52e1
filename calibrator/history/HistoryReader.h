#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Reading a calibration history file (format in DisplayHistory.h) for the history window. The file is untrusted:
// a document type declaration or an entity reference refuses the file, files above the size limit are not read,
// and a document that breaks off (cut short, damaged) gives every record before the break. Of each record the
// reader takes the DateTime and Run attributes and the texts of children 0 (Version) and 20 to 23 (White, Red, Green,
// Blue); a record that lacks them is left out and counted.
namespace HistoryReader {

struct Record {
    QString dateTime;
    QString run; // the Run attribute: records of one run share it; empty for a run of one record
    int64_t version = 0;
    XYZColor white, red, green, blue;
};

struct Result {
    bool read = false;   // the file could be opened and read (its content may still be unusable)
    QString displayName; // the root's DisplayName
    std::vector<Record> records;
    int64_t skipped = 0; // records left out because they lack a value or hold an unreadable old text
    QString error;       // why the reading stopped before the end of the file, empty when it did not
};

// Reads the file at path.
Result ReadFile(const QString& path);
// Reads a history document's bytes.
Result ReadBytes(const QByteArray& bytes);

// Repairs an XYZ text written by versions 1 and 2: with more than three ","-fields (decimal comma and ","
// separators) the first six become "f1,f2;f3,f4;f5,f6"; otherwise every "," becomes ";". Version 3 and later
// texts are unchanged. False for an old text that cannot be repaired (four or five ","-fields).
bool FixOldXYZStr(int64_t version, QString& text);
// A number written with "." or "," as decimal mark; blanks around it are ignored; an empty or unreadable text
// gives 0.
double ReadNumber(const QString& text);
// The three ";"-separated numbers of a (repaired) XYZ text; a missing part gives 0.
XYZColor ReadXYZ(const QString& text);

} // namespace HistoryReader
