#pragma once

#include <QDir>
#include <QString>

// The display records' services the global objects need. The record store itself comes later: until then,
// binding the displays to their records does nothing.
namespace DisplayInfo {

// Binds each display of Globals::gGammaTracker to its record and writes every record of the record folder of
// that company and application folder. For now: nothing.
void WriteDatabase(const QString& company, const QString& applicationFolder);

// The folder of the display records: "DisplayInformation" in the application's preferences folder (created with
// its parents when missing; the record folder itself is not created).
QDir GetRecordFolder();

} // namespace DisplayInfo
