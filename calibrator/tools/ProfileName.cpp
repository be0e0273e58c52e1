/*
 * Asks for one name in a small modal window built with SettingsWindow's helpers. DoModal creates
 * the window on the stack, fills the field and runs it. Each button handler stores its number in
 * m_Msg and hides the window, which ends the modal run, and DoModal then reads the text and m_Msg
 * from the object before it goes out of scope.
 */
#include "calibrator/tools/ProfileName.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "common/controls/CopyPasteTextField.h"

#include <QLabel>
#include <QPushButton>

ProfileName::ProfileName(QWidget* parent) : SettingsWindow(parent, QString(), 500, 240) {
    m_OK = Button("m_OK", DialogStrings::IDS_OK(), {392, 200, 88, 22});
    m_Cancel = Button("m_Cancel", DialogStrings::IDS_Cancel(), {292, 200, 88, 22});
    m_Message = Label(this, "m_Message", Tolva3_10_WizardStrings::IDS_CAL_ProfileName(), {21, 109, 192, 16},
                      CaptionColor(), Qt::AlignRight);
    m_Message->setWordWrap(true);
    Canvas1 = IconCanvas("Canvas1", {21, 23, 64, 64});
    m_Name = Field(this, "m_Name", QString(), {225, 106, 255, 22});
    setTabOrder(m_Name, m_OK);
    setTabOrder(m_OK, m_Cancel);
    connect(m_OK, &QPushButton::clicked, this, &ProfileName::m_OK_Action);
    connect(m_Cancel, &QPushButton::clicked, this, &ProfileName::m_Cancel_Action);
    Open();
}

void ProfileName::Event_Open() {
    setWindowTitle(Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion());
    PlaceAndRepaint(Canvas1);
}

void ProfileName::m_OK_Action() {
    m_Msg = 1;
    hide();
}

void ProfileName::m_Cancel_Action() {
    m_Msg = 2;
    hide();
}

int64_t ProfileName::DoModal(QString& name) {
    ProfileName dialog(App::mMainAppWindow);
    dialog.m_Name->setText(name);
    dialog.m_Name->setFocus();
    dialog.RunModal(HookedRun(dialog));
    name = dialog.m_Name->text();
    // m_Msg starts at 0, so a run that neither handler ended also gives 2; a caller should use the
    // name only on 1.
    return dialog.m_Msg == 1 ? 1 : 2;
}
