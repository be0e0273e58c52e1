/*
 * Builds a name field with its Save button and turns what is typed into a usable name. FilterField
 * strips refused characters while the user edits, and TakeName does the final cleaning at save
 * time, where an empty result means the name was refused.
 */
#include "calibrator/pages/run/SaveNameField.h"

#include "calibrator/pages/PageControls.h"
#include "calibrator/state/AppRB_Access.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPushButton.h"
#include "platform/framework/KeyText.h"

#include <QSignalBlocker>

namespace SaveNameField {

void CreateControls(QWidget* control, int buttonWidth, CopyPasteTextField*& field, HelpPushButton*& button) {
    control->resize(503, 60);
    control->setAttribute(Qt::WA_TranslucentBackground);
    field = new CopyPasteTextField(control);
    field->setObjectName(QStringLiteral("m_ProfileName"));
    field->setGeometry(20, 18, 298, 22);
    PageControls::SetPointSize(field, 14);
    button = new HelpPushButton(Tolva3_10_Strings::IDS_ProfileSave(), control);
    button->setObjectName(QStringLiteral("SaveButton"));
    button->setGeometry(340, 18, buttonWidth, 22);
    button->setAutoDefault(false);
    button->setDefault(false);
    QWidget::setTabOrder(field, button);
    // The lambda copies the button pointer, so it does not depend on the caller's reference.
    // click() does nothing on a disabled button, so Return cannot save while Save is disabled.
    field->KeyDown = [button](const QString& key) {
        if (!framework::IsReturnOrEnter(key))
            return false;
        button->click();
        return true;
    };
}

QStringView FileNameCharacters() { return u"\\/:*?\"<>|"; }

QStringView ProfileNameCharacters() { return u"\\/:*?\"<>|\t\n\r"; }

// Beeps once per distinct refused character, however often it occurs: "a/b/c:d" becomes "abcd"
// with two beeps, one for the slashes and one for the colon.
bool RemoveRefused(QString& text, QStringView refused) {
    bool removed = false;
    for (const QChar c : refused) {
        if (!text.contains(c))
            continue;
        WizardServices::Current().beep();
        text.remove(c);
        removed = true;
    }
    return removed;
}

void FilterField(CopyPasteTextField* field, QStringView refused, bool alwaysWriteBack) {
    QString text = field->text();
    const bool removed = RemoveRefused(text, refused);
    if (!removed && !alwaysWriteBack)
        return;
    // The filtered text cannot hold a refused character, so its own change notification is not needed.
    const QSignalBlocker blocker(field);
    // With alwaysWriteBack the text may be unchanged; then only the cursor moves to the end.
    if (text != field->text())
        field->setText(text);
    field->setCursorPosition(static_cast<int>(text.size()));
}

// Callers must stop on an empty result, as the user has already been alerted. The field is
// rewritten only when cleaning changed the name, so it shows the name actually used.
QString TakeName(CopyPasteTextField* field, const QString& typed) {
    const QString name = AppRB_Access::CleanProfileName(typed);
    if (!name.isEmpty()) {
        if (name != typed)
            field->setText(name);
        return name;
    }
    WizardServices::Current().beep();
    // An empty entry gets the beep alone; other text that cleans down to nothing is also explained
    // in words.
    if (!typed.isEmpty())
        App::DoAlert(QStringLiteral("\"%1\" cannot be saved: a name of dots and blanks alone gives no file. Please "
                                    "enter a name with at least one other character.")
                         .arg(typed),
                     false, false, true);
    return {};
}

} // namespace SaveNameField
