#pragma once

#include <QString>
#include <QStringView>

class CopyPasteTextField;
class HelpPushButton;
class QWidget;

// What the profile and target save controls share for the name they save under: the field's filter of refused
// characters, and the rule that a name must give a visible file that the writers accept.
namespace SaveNameField {

// Builds the control's name field (20, 18, 298 x 22, 14 point, tab order first) and its Save button (340, 18,
// buttonWidth x 22, neither default nor cancel button) on a transparent 503 x 60 control. Return in the field
// presses the button and goes no further.
void CreateControls(QWidget* control, int buttonWidth, CopyPasteTextField*& field, HelpPushButton*& button);

// The characters no file name may hold: backslash, slash, colon, asterisk, question mark, double quote, less-than,
// greater-than and vertical bar.
QStringView FileNameCharacters();
// Those and tab, line feed and carriage return (a profile name is one line).
QStringView ProfileNameCharacters();

// Removes every occurrence of each refused character from the text, sounding the alert once for each distinct
// character found. True when something was removed.
bool RemoveRefused(QString& text, QStringView refused);

// Filters the field's text and writes the result back with the insertion point at the end: always, or only when
// something was removed. The write-back does not filter again.
void FilterField(CopyPasteTextField* field, QStringView refused, bool alwaysWriteBack);

// The name Save takes from typed: the file name the profile writer can carry (AppRB_Access::CleanProfileName:
// "..", dots and blanks at the start that would hide the file, blanks at the end removed, the length capped). A
// name that changes is put into the field, so that the user sees what is saved. Nothing left refuses the save
// with the alert sound, and in words when anything was typed (blanks alone too); the field keeps what it holds then.
// Empty when refused.
QString TakeName(CopyPasteTextField* field, const QString& typed);

} // namespace SaveNameField
