/*
 * Asks for one name in a modal window. DoModal puts the name in the field, runs the window, and
 * returns the code that the button handlers leave in mMsg. The buttons only hide the window, so
 * the caller can still read the field through GetValue.
 */
#include "calibrator/tools/ManufDialog.h"

#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/CopyPasteTextField.h"

#include <QLabel>
#include <QPushButton>

ManufDialog::ManufDialog(QWidget* parent) : SettingsWindow(parent, Tolva3_10_Strings::IDS_ManufDialog(), 350, 175) {
    Canvas1 = IconCanvas("Canvas1", {20, 14, 64, 64});
    lblManuf = Label(this, "lblManuf", Tolva3_10_Strings::IDS_ManufOther(), {114, 35, 216, 20}, Qt::white);
    m_Value = Field(this, "m_Value", QString(), {114, 67, 216, 22});
    PB_OK1 = Button("PB_OK1", DialogStrings::IDS_OK(), {242, 128, 88, 22});
    PB_Cancel1 = Button("PB_Cancel1", DialogStrings::IDS_Cancel(), {142, 128, 88, 22});
    OKNeedsText(PB_OK1, m_Value, true);
    setTabOrder(m_Value, PB_OK1);
    setTabOrder(PB_OK1, PB_Cancel1);
    connect(PB_OK1, &QPushButton::clicked, this, &ManufDialog::PB_OK1_Action);
    connect(PB_Cancel1, &QPushButton::clicked, this, &ManufDialog::PB_Cancel1_Action);
    Open();
}

void ManufDialog::Event_Open() { PlaceAndRepaint(Canvas1); }

QString ManufDialog::GetValue() const { return m_Value->text(); }

void ManufDialog::SetValue(const QString& name) {
    m_Value->setText(name);
    m_Value->setFocus();
}

void ManufDialog::PB_OK1_Action() {
    mMsg = m_Value->text().isEmpty() ? 2 : 1;
    hide();
}

void ManufDialog::PB_Cancel1_Action() {
    mMsg = 2;
    hide();
}

int64_t ManufDialog::DoModal(const QString& name) {
    // Preset before the run, so that an ending that reaches neither button handler returns 2 and
    // not the code of an earlier run.
    mMsg = 2;
    SetValue(name);
    RunModal(HookedRun(*this));
    return mMsg;
}
