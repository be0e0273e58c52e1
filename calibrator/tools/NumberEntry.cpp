/*
 * Turns typed text into a number, or into a sentence saying why it is refused. Read alone decides
 * what counts as a number: Validator rewrites the decimal marks and then asks Read, and
 * RefusalText builds its message from the same NumberForm. No state is kept between calls.
 */
#include "calibrator/tools/NumberEntry.h"

#include "platform/l10n/Localization.h"

#include <QLocale>

#include <cmath>

namespace NumberEntry {

namespace {

// Falls back to "." when the locale's mark is not exactly one QChar long, since the callers
// compare and replace single characters.
QChar LocaleMark() {
    const QString mark = QLocale().decimalPoint();
    return mark.size() == 1 ? mark.at(0) : QLatin1Char('.');
}

bool IsMark(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(',') || c == LocaleMark(); }

// ASCII digits only; QChar::isDigit would also let through digits of other scripts.
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString kNotTakenDecimal(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("NumberEntry.kNotTakenDecimal"),
        QStringLiteral("\"%1\" is not a number this field takes: up to %2, then the decimal mark \"%3\" "
                       "and up to %4 after it."),
        language);
}

QString kNotTakenWhole(const QString& language) {
    return l10n::Lookup(QStringLiteral("NumberEntry.kNotTakenWhole"),
                        QStringLiteral("\"%1\" is not a number this field takes: a whole number of up to %2."),
                        language);
}

QString kDigits(int count, const QString& language) {
    return count == 1
               ? l10n::Lookup(QStringLiteral("NumberEntry.kOneDigit"), QStringLiteral("1 digit"), language)
               : l10n::Lookup(QStringLiteral("NumberEntry.kDigits"), QStringLiteral("%1 digits"), language).arg(count);
}

std::optional<double> Read(const QString& text, NumberForm form) {
    const QString typed = text.trimmed();
    QString plain; // the number with "." as its mark
    int before = 0, after = 0;
    bool marked = false;
    for (const QChar c : typed) {
        if (IsDigit(c)) {
            ++(marked ? after : before);
            plain.append(c);
        } else if (IsMark(c) && !marked && form.decimals > 0) {
            marked = true;
            plain.append(QLatin1Char('.'));
        } else {
            return std::nullopt;
        }
    }
    // With 3 integers and 2 decimals, "150.5" counts 3 and 1 and passes, "2.000" counts 1 and 3
    // and is refused, and a lone "." has no digit at all.
    if (before + after == 0 || before > form.integers || after > form.decimals)
        return std::nullopt;
    // ".5" and "5." stand for 0.5 and 5.
    if (before == 0)
        plain.prepend(QLatin1Char('0'));
    if (after == 0 && marked)
        plain.append(QLatin1Char('0'));
    bool ok = false;
    // The C locale matches the "." written into plain; a German locale would take that character
    // for a group separator.
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString RefusalText(const QString& text, NumberForm form) {
    // A long paste is named by its start; the texts go in one pass, so that a "%" in them stays as typed.
    QString shown = text.trimmed();
    if (shown.size() > kShownCharacters)
        shown = shown.left(kShownCharacters) + QChar(0x2026);
    if (form.decimals <= 0)
        return kNotTakenWhole().arg(shown, kDigits(form.integers));
    return kNotTakenDecimal().arg(shown, kDigits(form.integers), QString(LocaleMark()), kDigits(form.decimals));
}

QValidator::State Validator::validate(QString& input, int&) const {
    if (mForm.decimals > 0) {
        const QChar mark = LocaleMark();
        // One character replaces one character, so the cursor position stays valid and needs no
        // update.
        for (QChar& c : input)
            if (IsMark(c))
                c = mark;
    }
    // Never Invalid: a line edit rejects a keystroke that its validator calls Invalid, and the
    // typed text would then not stay in the field.
    return Read(input, mForm) ? Acceptable : Intermediate;
}

} // namespace NumberEntry
