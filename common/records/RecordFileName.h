#pragma once

#include <QString>

// Names of display record files. Display names come from the displays themselves (EDID), so they become part of
// a file name only after cleaning: path separators and the other characters file systems refuse, "..", control
// characters removed, and the length capped so that a whole record file name stays within the file-name limit.
namespace RecordFileName {

// Longest cleaned computer name, display name and owner part, in UTF-8 bytes.
constexpr int kMaxComputerNameBytes = 64;
constexpr int kMaxDisplayNameBytes = 120;
constexpr int kMaxOwnerBytes = 40;

// Removes, in place, every backslash, slash, colon, asterisk, question mark, double quotation mark, less-than
// sign, greater-than sign and vertical bar.
void ValidateFileName(QString& name);
// ValidateFileName, then control characters and every ".." removed, then cut to at most maxBytes UTF-8 bytes
// (never inside a character).
QString Clean(const QString& name, int maxBytes);

// computer name, "_", display name, "_Information.xml", both names cleaned.
QString For(const QString& computerName, const QString& displayName);
// The same with "-" and the owning display's UUID after the display name: the file of a display whose plain
// name is held by another display's record.
QString ForOwner(const QString& computerName, const QString& displayName, const QString& uuid);

} // namespace RecordFileName
