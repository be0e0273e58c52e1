#pragma once

#include <QString>
#include <QValidator>

#include <optional>

// The number fields of the settings dialogs and the expert console share one reading of what is typed: digits, at
// most form.integers of them before one decimal mark and form.decimals after it, blanks around ignored. The mark is
// the locale's, and the other of "." and "," is read as it too (a figure pasted from another locale), so that no mark
// turns into another number. Nothing typed is dropped: anything else (a letter, a sign, a blank inside, a second
// mark, a mark in a whole number, a digit more than the form holds) stays in the field as typed and is refused in
// words when the value is taken. (A dropped key would make another number: "150.5" without its mark is 1505, and
// "2.000" without its last digit is 2.)
struct NumberForm {
    int integers = 0;
    int decimals = 0; // 0: a whole number, no decimal mark
};

namespace NumberEntry {

// The value of a field's text in that form, or none (empty text included).
std::optional<double> Read(const QString& text, NumberForm form);

// The refusal of a text Read does not take: the text (its first kShownCharacters and an ellipsis when longer) and the
// form the field takes, with the locale's decimal mark.
inline constexpr qsizetype kShownCharacters = 24;
QString RefusalText(const QString& text, NumberForm form);

// A field's validator for the form: it writes a typed "." or "," as the locale's decimal mark where the form has
// decimals, keeps everything else as typed, and calls acceptable only what Read takes.
class Validator : public QValidator {
    Q_OBJECT
public:
    Validator(NumberForm form, QObject* parent) : QValidator(parent), mForm(form) {}
    State validate(QString& input, int& position) const override;
    NumberForm Form() const { return mForm; }

private:
    NumberForm mForm;
};

// Texts of the refusals (keys "NumberEntry.<name>"): %1 the text, %2 the digits before the mark, %3 the mark, %4 the
// digits after it, each counted by kDigits.
QString kNotTakenDecimal(const QString& language = {});
QString kNotTakenWhole(const QString& language = {});
// A count of digits in its singular or plural form: "1 digit", "4 digits".
QString kDigits(int count, const QString& language = {});

} // namespace NumberEntry
