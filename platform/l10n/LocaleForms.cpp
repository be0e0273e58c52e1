/*
 * Converts numbers, lists and moments between the fixed forms kept in files and the forms of the
 * user's locale. Showing uses the default locale; reading a moment tries ISO first and then the
 * forms of ever more locales, because older text may be in any of them. Text that cannot be read
 * as a moment is shown unchanged.
 */
#include "platform/l10n/LocaleForms.h"

#include <QLocale>
#include <QRegularExpression>

namespace l10n {
namespace {

// Grouping is off, so 1234.5 has no separator after the 1 that could be taken for a decimal or
// list comma.
QLocale ShownLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The moment text in one locale's short or long forms, date and time joined by a blank.
QDateTime InLocale(const QLocale& locale, const QString& text) {
    // The first form that fits wins, short ones before long ones.
    for (const QLocale::FormatType dateForm : {QLocale::ShortFormat, QLocale::LongFormat})
        for (const QLocale::FormatType timeForm : {QLocale::ShortFormat, QLocale::LongFormat}) {
            const QString form = locale.dateFormat(dateForm) + QLatin1Char(' ') + locale.timeFormat(timeForm);
            QDateTime moment = locale.toDateTime(text, form);
            if (!moment.isValid())
                continue;
            // Two-digit years are read in this century.
            if (!form.contains(QLatin1String("yyyy")) && moment.date().year() < 2000)
                moment = moment.addYears(100);
            return moment;
        }
    return {};
}

} // namespace

// Replaces only points and minus signs and keeps all digits as written, so "-1.50" becomes "-1,50"
// under a decimal comma without losing its last zero.
QString ShownNumber(const QString& cText) {
    const QLocale locale = ShownLocale();
    QString shown;
    shown.reserve(cText.size());
    for (const QChar c : cText) {
        if (c == QLatin1Char('.'))
            shown += locale.decimalPoint();
        else if (c == QLatin1Char('-'))
            shown += locale.negativeSign();
        else
            shown += c;
    }
    return shown;
}

QString ShownNumber(double value, int decimals) { return ShownLocale().toString(value, 'f', decimals); }

// With a decimal comma, "1,5, 2,5" would be hard to split, so the list reads "1,5; 2,5".
QString ListSeparator() {
    return ShownLocale().decimalPoint() == QLatin1String(",") ? QStringLiteral("; ") : QStringLiteral(", ");
}

QString ShownList(const QStringList& numbers) { return numbers.join(ListSeparator()); }

QString ListedPlaceholders(const QString& text) {
    if (ListSeparator() == QLatin1String(", "))
        return text;
    // The second placeholder is only looked at, not consumed, so it can open the next pair: "%x,
    // %y, %z" becomes "%x; %y; %z". Commas beside ordinary words stay.
    static const QRegularExpression between(QStringLiteral("(%(?:\\d+%|[A-Za-z]))\\s*,\\s*(?=%(?:\\d+%|[A-Za-z]))"));
    QString listed = text;
    return listed.replace(between, QStringLiteral("\\1") + ListSeparator());
}

// The 19 characters are those of "2024-03-05T14:07:09"; a zone suffix after them is cut off.
QString FileDateTime(const QDateTime& moment) { return moment.toString(Qt::ISODate).left(19); }

QDateTime ReadFileDateTime(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QDateTime moment = QDateTime::fromString(trimmed, Qt::ISODate);
    if (moment.isValid())
        return moment;
    // The likely locales come first because "03/04/2024" fits both day-first and month-first
    // forms, and the order decides which reading is taken.
    for (const QLocale& locale : {QLocale(), QLocale::system(), QLocale::c()}) {
        moment = InLocale(locale, trimmed);
        if (moment.isValid())
            return moment;
    }
    // Last resort, and slow for unreadable text, since every known locale is tried with four
    // forms.
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        moment = InLocale(locale, trimmed);
        if (moment.isValid())
            return moment;
    }
    return {};
}

QString ShownDateTime(const QString& fileText) {
    const QDateTime moment = ReadFileDateTime(fileText);
    if (!moment.isValid())
        return fileText;
    const QLocale locale;
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), QLocale::ShortFormat);
}

} // namespace l10n
