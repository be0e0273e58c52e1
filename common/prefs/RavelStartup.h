#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cstdint>
#include <optional>

// The hand-off file "ravel_startup" that the calibration program leaves for the analysis program in its own
// preferences folder: one line "left,top,display name,sensor mode" (UTF-8, no line end), the main window's
// position and the current display's record values. The display name is written unchanged and may hold ",", so a
// reader takes the first two fields and the last one as fixed and joins everything between them again with ",".
namespace RavelStartup {

constexpr const char* kFileName = "ravel_startup";

struct Handoff {
    int64_t left = 0;
    int64_t top = 0;
    QString displayName;
    QString sensorMode;
    bool operator==(const Handoff&) const = default;
};

// The leading integer of a field ("-45", "12.7" -> 12, "12px" -> 12), 0 when it has none or it does not fit.
int64_t NumericValue(const QString& field);

// The file's one line.
QByteArray Format(const Handoff& handoff);
// The content read back: trimmed at both ends; no value without a ",". Left and top are the numeric values of their
// fields (the leading integer, 0 when there is none). With four or more fields the sensor mode is the last field and
// the display name the fields between the second and the last; with fewer, the fields present in their places.
std::optional<Handoff> Parse(const QString& text);

// Replaces the file in the folder, whole; false (with *error) when it cannot be written.
bool Write(const QDir& folder, const Handoff& handoff, QString* error = nullptr);
// Reads the file of the folder, deletes it (also when it holds no hand-off) and answers what it held; no value
// without the file, for one that is not a small regular file, or without a ",".
std::optional<Handoff> Take(const QDir& folder);

} // namespace RavelStartup
