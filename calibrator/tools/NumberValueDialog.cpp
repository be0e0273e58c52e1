/*
 * Runs the modal number prompt that derived dialogs set up through a Form. The same mForm drives
 * the field's validator, the check on OK and GetValue, so all three read a text alike. OK hides
 * the window only for a number within mLow and mHigh; a refusal shows a message and leaves the
 * field untouched.
 */
#include "calibrator/tools/NumberValueDialog.h"

#include "calibrator/state/App.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/CopyPasteTextField.h"
#include "platform/framework/MessageBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <optional>
#include <utility>

NumberValueDialog::NumberValueDialog(QWidget* parent, const Form& form)
    : SettingsWindow(parent, form.title, 350, 175), mForm{form.integers, form.decimals}, mLow(form.low),
      mHigh(form.high) {
    PB_OK1 = Button("PB_OK1", DialogStrings::IDS_OK(), {242, 132, 88, 22});
    PB_Cancel1 = Button("PB_Cancel1", DialogStrings::IDS_Cancel(), {142, 132, 88, 22});
    AnswerReturnAndEscape(PB_OK1, PB_Cancel1);
    Canvas1 = IconCanvas("Canvas1", {20, 14, 64, 64});
    GroupBox1 = Group("GroupBox1", {119, 52, 211, 44});
    ScreenTitle = Label(GroupBox1, "ScreenTitle", form.prompt, form.promptRect, CaptionColor(), Qt::AlignRight);
    m_Value = Field(GroupBox1, "m_Value", form.fieldText, {226, 66, 51, 22});
    m_Value->setValidator(NumberValidator(mForm));
    setTabOrder(m_Value, PB_OK1);
    setTabOrder(PB_OK1, PB_Cancel1);
    connect(PB_OK1, &QPushButton::clicked, this, &NumberValueDialog::PB_OK1_Action);
    connect(PB_Cancel1, &QPushButton::clicked, this, &NumberValueDialog::PB_Cancel1_Action);
    Open();
}

void NumberValueDialog::Event_Open() { PlaceAndRepaint(Canvas1); }

double NumberValueDialog::GetValue() const { return ReadNumber(m_Value->text(), mForm); }

QString NumberValueDialog::RangeMessage(double low, double high) {
    const QLocale locale = NumberLocale();
    // The text supplies the wording, and a placeholder it lacks is skipped. Bounds 1 and 3.5 turn
    // "#1" into "1.0" and "#2" into "3.5" where the decimal mark is a point.
    QString text = Tolva3_10_Strings::IDS_EnterValue();
    // The first occurrence of each placeholder, the lower bound first.
    for (const auto& [mark, bound] : {std::pair{QStringLiteral("#1"), low}, std::pair{QStringLiteral("#2"), high}})
        if (const qsizetype at = text.indexOf(mark); at >= 0)
            text.replace(at, mark.size(), locale.toString(bound, 'f', 1));
    return text;
}

void NumberValueDialog::PB_OK1_Action() {
    const QString text = m_Value->text();
    const std::optional<double> v = NumberEntry::Read(text, mForm);
    // An empty optional stands for both an empty field and an unreadable text, so v is tested
    // before it is dereferenced.
    if (v && *v >= mLow && *v <= mHigh) {
        mMsg = 1;
        hide();
        return;
    }
    App::DoBeep();
    // A text that is there but not a number of the field's form is named before the bounds.
    const QString range = RangeMessage(mLow, mHigh);
    // With bounds 1 to 3, "9" is a readable number and gets the range alone, as does an empty
    // field; "1.2.3" gets the refusal followed by the range.
    framework::ShowMessageBox(v || text.trimmed().isEmpty() ? range
                                                            : NumberEntry::RefusalText(text, mForm) + ' ' + range);
}

void NumberValueDialog::PB_Cancel1_Action() {
    mMsg = 2;
    hide();
}

void NumberValueDialog::Run(const std::function<void()>& hook) {
    // The preset makes every ending other than an accepted OK count as Cancel.
    mMsg = 2;
    RunModal(hook);
}
