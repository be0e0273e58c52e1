#pragma once

#include <QString>

// Display names used to name and identify built-in and external panels.
// Each function returns the text of the key "DeviceSupportMac.<name>" in the given language (empty = the current
// user-interface language), or its English default when there is no translation.
namespace DeviceSupportMac {

QString kColorLCD(const QString& language = {});
QString kBuiltInRetinaDisplay(const QString& language = {});
QString kiMac(const QString& language = {});
QString kBuiltInRetinaXDRDisplay(const QString& language = {});
QString kProDisplay(const QString& language = {});
QString kStudioDisplay(const QString& language = {});
QString kBuiltInDisplayEnglish(const QString& language = {});
QString kiMacEnglish(const QString& language = {});
QString kProDisplayEnglish(const QString& language = {});
QString kStudioDisplayEnglish(const QString& language = {});

} // namespace DeviceSupportMac
