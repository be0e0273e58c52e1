#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// How numbers and dates look: in the windows, the reports and the printed pages in the user's locale, the same way
// everywhere; in files in one fixed form whatever the writer's locale.
namespace l10n {

// A number text written with "." as decimal mark (QString::number's form) shown with the locale's decimal mark and
// minus sign; anything else in it stays.
QString ShownNumber(const QString& cText);
// The value with the given number of decimals, in the locale's form, without group separators.
QString ShownNumber(double value, int decimals);
// What separates the numbers of a list shown in a line ("0.304, 0.319"): ", " where the decimal mark is no comma,
// else "; " ("0,304; 0,319"), so that a list can never be read as other numbers.
QString ListSeparator();
// The texts (already in the locale's form) joined by ListSeparator.
QString ShownList(const QStringList& numbers);

// A text whose placeholders ("%x", "%4%") stand for numbers, with the comma that separates two of them
// ("(%x,%y)") made ListSeparator's where the decimal mark is a comma; elsewhere the text as it stands.
QString ListedPlaceholders(const QString& text);

// The fixed form of a moment in files: ISO 8601 local time to the second ("2026-12-19T14:59:07").
QString FileDateTime(const QDateTime& moment);
// A moment read back from a file: the fixed form, or the locale forms earlier versions wrote (the user's locale's
// short and long forms first, then those of the C locale and of every other locale), date and time joined by a
// blank. An invalid QDateTime when no form fits.
QDateTime ReadFileDateTime(const QString& text);
// A moment from a file as the windows show it: the locale's short date and time; the text as it stands when it
// cannot be read.
QString ShownDateTime(const QString& fileText);

} // namespace l10n
