#pragma once

#include <QString>

// Mode and curve names of the expert console.
// Each function returns the text of the key "ConsoleStrings.<name>" in the given language (empty = the current
// user-interface language), or its English default when there is no translation.
namespace ConsoleStrings {

QString kGammaCurve(const QString& language = {});
QString kMeasuredMode(const QString& language = {});
QString kNonGammaCurve(const QString& language = {});
QString kVisualMode(const QString& language = {});

} // namespace ConsoleStrings
