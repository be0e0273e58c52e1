/*
 * Lets the user edit a display's name beside the unchanged old one. The constructor lays out the
 * controls and ties OK to the field's content; DoModal fills both names, runs the window and turns
 * m_Msg and the text into the result. The handlers only record the button and hide the window,
 * which ends the modal run.
 */
#include "calibrator/tools/RenameDisplay.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/dialogs/KeyHandling.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

RenameDisplay::RenameDisplay(QWidget* parent) : SettingsWindow(parent, QString(), 500, 240) {
    const QColor text(0xBF, 0xBF, 0xBF);
    GroupBox1 = Group("GroupBox1", {20, 40, 460, 123});
    m_Title1 = Label(GroupBox1, "m_Title1", Tolva3_10_Strings::IDS_OldName(), {45, 84, 110, 16}, CaptionColor(),
                     Qt::AlignRight);
    m_Title2 = Label(GroupBox1, "m_Title2", Tolva3_10_Strings::IDS_NewName(), {45, 116, 110, 16}, CaptionColor(),
                     Qt::AlignRight);
    // Label leaves the system's font size alone, so the two titles get their 12 points here.
    for (QLabel* title : {m_Title1, m_Title2}) {
        QFont font = title->font();
        font.setPointSize(12);
        title->setFont(font);
        title->setWordWrap(true);
    }
    m_OldName = Label(GroupBox1, "m_OldName", QStringLiteral("Old Name"), {167, 84, 280, 16}, text);
    m_NewName =
        Field(GroupBox1, "m_NewName", QStringLiteral("New Name"), {167, 112, 280, 22}, text, QColor(0x2D, 0x2D, 0x2D));
    m_OK = Button("m_OK", DialogStrings::IDS_OK(), {392, 193, 88, 22});
    m_Cancel = Button("m_Cancel", DialogStrings::IDS_Cancel(), {292, 193, 88, 22});
    ScreenTitle =
        Label(this, "ScreenTitle", Tolva3_10_Strings::IDS_Rename(), {28, 20, 127, 20}, QColor(0x99, 0x99, 0x99));
    // Return in the name field presses OK and Escape Cancel, as a Linux user expects of a one-field dialog.
    m_OK->setDefault(true);
    KeyHandling::SetCancelButton(m_Cancel);
    // With false, blanks do not count as text: a field holding three spaces keeps OK disabled.
    OKNeedsText(m_OK, m_NewName, false);
    setTabOrder(m_NewName, m_OK);
    setTabOrder(m_OK, m_Cancel);
    connect(m_OK, &QPushButton::clicked, this, &RenameDisplay::m_OK_Action);
    connect(m_Cancel, &QPushButton::clicked, this, &RenameDisplay::m_Cancel_Action);
    Open();
}

void RenameDisplay::Event_Open() {
    setWindowTitle(Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion());
    update();
    m_NewName->EnableSpecialHighlightColor(true);
}

void RenameDisplay::m_OK_Action() {
    m_Msg = 1;
    hide();
}

void RenameDisplay::m_Cancel_Action() {
    m_Msg = 2;
    hide();
}

int64_t RenameDisplay::DoModal(QString& name) {
    RenameDisplay dialog(App::mMainAppWindow);
    dialog.m_OldName->setText(name);
    // The field still holds the constructor's text, so an empty or blank name is a change that
    // disables OK through OKNeedsText.
    dialog.m_NewName->setText(name);
    dialog.m_NewName->setFocus();
    dialog.RunModal(HookedRun(dialog));
    name = dialog.m_NewName->text();
    // The blank test is repeated here because a hook can call m_OK_Action directly, without
    // passing through the disabled button. The name has been overwritten by now even when the
    // result is 2, so a caller that needs the old one keeps its own copy.
    return dialog.m_Msg == 1 && !name.trimmed().isEmpty() ? 1 : 2;
}
