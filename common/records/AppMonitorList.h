#pragma once

#include <QByteArray>
#include <QString>

#include <lcms2.h>

#include <cstdint>

// Display-identification operations of the application object that no workflow of the programs calls; all but
// XParseMonitorNameFromEDID answer empty results.
namespace App {

QString GetMonitorDeviceID(uint32_t displayId);
QString XCleanDisplayName(const QString& name);
QString XCleanManufacturer(const QString& name);
// Leaves the text unchanged.
QString XExtractManufacturer(QString& text);
// Sets the six texts to empty and both flags to false; answers 1.
int64_t XGetMonitorVIDPID(uint32_t displayId, QString& text1, QString& text2, QString& text3, QString& text4,
                          QString& text5, QString& text6, bool& flag1, bool& flag2);
QString XGetNameFromDesc(cmsHPROFILE profile, bool flag);
QString XHex4(int64_t value);
// The display name of an EDID base block: the text of the first display-name descriptor (bytes 0-2 zero, byte 3
// 0xFC) among the four descriptors at offsets 54, 72, 90 and 108, bytes 5-17 up to the first zero byte, with
// white space trimmed at both ends; the empty text when there is none. Descriptors beyond a short block are
// treated as absent.
QString XParseMonitorNameFromEDID(const QByteArray& block);
QString XRemoveString(const QString& text, const QString& remove);

} // namespace App
