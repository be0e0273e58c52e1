#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <cstdint>

// The identification data displays report about themselves: the EDID base block and the three-letter PNP
// manufacturer code inside it. Operations of the application object, shared by both programs.
namespace App {

// The fields of an EDID base block (at least 126 bytes are read; a shorter block throws
// framework::OutOfBoundsException): "Manufacturer" (3 characters, each 5-bit group + 64), "ProductCode" and
// "SerialNumber" (uint32), "Manufacture Week" and "Manufacture Year" (int64, the year + 1990), "Input Type"
// ("Digital" or "Analog"), "Gamma" (double), "MonitorName" (the name descriptors' text trimmed, "Built-in Display"
// when there is none) and "MonitorSerial" (the serial descriptors' text trimmed).
QVariantMap ParseWindowsEDID(const QByteArray& block);
// Every display instance's EDID as the system's device registry holds it, keyed by model, "-" and instance
// number. This system has no such registry: always the empty dictionary (the display layer reads the EDID of
// each attached display instead).
QVariantMap GetWindowsMonitorInfoFromRegistry();
// The manufacturer's name for a PNP code packed in 16 bits as in EDID (when not 0), or else for the code text;
// a code that the table lacks comes back as the code itself.
QString GetManufacturerName(int64_t packedCode, const QString& codeText);
// True when the name contains one of the generic names that a display the system cannot identify gets.
bool DisplayNameHasGenericPNP(const QString& name);

} // namespace App
