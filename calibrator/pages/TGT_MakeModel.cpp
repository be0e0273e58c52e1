/*
 * Carries the make and model of the current display between its record and two controls.
 * OnSetActive fills both from the record, or from the monitor list when the record has neither,
 * and sets mCount and mOldManufIndex as rows to fall back to. User choices run through
 * ManufPopup_Change, which deals with separators and typed names; code that fills the menu hides
 * it first, because the handler ignores a hidden menu. On Next, OnButtonClick has to run before
 * OnKillActive, which returns and stores by the mNext set there.
 */
#include "calibrator/pages/TGT_MakeModel.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/UtilsErrorDialog.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/tools/ManufDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLabel>

using namespace PageControls;
namespace wsc = Tolva3_10_WizardStringsCHANGED;

namespace {

const QString kSeparator = QStringLiteral("-");
const QColor kLabelColor(254, 254, 255);

// The manufacturer entry behind "Other": 1 when a name was typed and OK pressed.
int64_t AskManufacturer(QString& name) {
    ManufDialog dialog(App::mMainAppWindow);
    const int64_t answer = dialog.DoModal(QString());
    if (answer == 1)
        name = dialog.GetValue();
    return answer;
}

} // namespace

// The order fixes the row numbers: the request row comes first, so entry i is row i + 1, which
// puts Acer at 1, Dell at 7 and Westinghouse at 36. The separators then take 37 and 39, "Other"
// takes 38, and added names start at 40.
const QStringList& TGT_MakeModel::Manufacturers() {
    static const QStringList names{"Acer",    "AOC",   "Apple",     "ASUS",         "BenQ",    "Compaq",
                                   "Dell",    "Eizo",  "Fujitsu",   "Gateway",      "HannsG",  "Hannspree",
                                   "Hitachi", "HP",    "Hyundai",   "IBM",          "IIYAMA",  "IODATA",
                                   "KDS",     "LaCie", "Lenovo",    "LG",           "MAG",     "Mitsubishi",
                                   "NANAO",   "NEC",   "Optiquest", "Packard Bell", "Philips", "Quato",
                                   "Samsung", "Sharp", "Sony",      "ViewSonic",    "Wacom",   "Westinghouse"};
    return names;
}

TGT_MakeModel::TGT_MakeModel(QWidget* parent) : WizardPage(parent) {
    setObjectName(QStringLiteral("TGT_MakeModel"));
    SetUpPage(this, kWidth, kHeight);
    ScreenTitle = Label(this, this, "ScreenTitle", {174, 81, 400, 28}, Tolva3_10_Strings::IDS_STAT_MakeModel(), 20,
                        kLabelColor, false);
    MakeModel_ =
        Label(this, this, "MakeModel_", {182, 135, 700, 24}, wsc::IDS_TGT_MakeModel1_Desktop(), 16, kLabelColor, true);
    Make_ = Label(this, this, "Make_", {190, 184, 700, 24}, wsc::IDS_TGT_MakeModel2_Desktop(), 16, kLabelColor, true);
    ManufPopup = new HelpPopupMenu(this);
    Name(ManufPopup, "ManufPopup");
    Place(ManufPopup, this, {190, 214, 218, 20});
    ManufPopup->addItem(Tolva3_10_Strings::IDS_MakeSelection());
    Model_ = Label(this, this, "Model_", {190, 254, 700, 24}, wsc::IDS_TGT_MakeModel3_Desktop(), 16, kLabelColor, true);
    ModelField = new CopyPasteTextField(this);
    Name(ModelField, "ModelField");
    Place(ModelField, this, {195, 283, 218, 22});
    QPalette look = ModelField->palette();
    look.setColor(QPalette::Text, Qt::black);
    look.setColor(QPalette::Base, Qt::white);
    ModelField->setPalette(look);
    // Connecting only now keeps the first addItem above from running the handler, as a combo box
    // selects the first row it is given and signals that.
    connect(ManufPopup, &QComboBox::currentIndexChanged, this, &TGT_MakeModel::ManufPopup_Change);
    Event_Open();
}

void TGT_MakeModel::Event_Open() {
    // Clearing and refilling move the selection to -1 and back to row 0; while the menu is hidden,
    // those signals leave mOldManufIndex alone.
    ManufPopup->setVisible(false);
    ManufPopup->clear();
    ManufPopup->addItem(Tolva3_10_Strings::IDS_MakeSelection());
    ManufPopup->addItems(Manufacturers());
    ManufPopup->addItem(kSeparator);
    ManufPopup->addItem(Tolva3_10_Strings::IDS_Other());
    ManufPopup->addItem(kSeparator);
    ManufPopup->setVisible(true);
}

// A combo box signals only a real change of row, so choosing the row already selected calls the
// handler directly; either way the handler has run once this returns.
void TGT_MakeModel::SelectRow(int64_t row) {
    if (ManufPopup->currentIndex() == row)
        ManufPopup_Change();
    else
        ManufPopup->setCurrentIndex(static_cast<int>(row));
}

void TGT_MakeModel::ManufPopup_Change() {
    if (ManufPopup->isHidden())
        return;
    const int64_t row = ManufPopup->currentIndex();
    const QString text = ManufPopup->currentText();
    // Separators are ordinary rows that can be selected. With Dell at row 7 chosen before, picking
    // the separator at row 37 goes back to 7, and the nested handler call stores 7 again.
    if (text == kSeparator) {
        SelectRow(mOldManufIndex);
        return;
    }
    if (text.compare(Tolva3_10_Strings::IDS_Other(), Qt::CaseInsensitive) == 0) {
        QString name;
        const int64_t answer = AskManufacturer(name);
        // A new name goes in as the last row, row 40 for the first one. Cancel or an empty name
        // returns to mCount, the row SetManufacturerPopup selected last.
        if (answer == 1 && !name.isEmpty()) {
            ManufPopup->addItem(name);
            SelectRow(ManufPopup->count() - 1);
        } else {
            SelectRow(mCount);
        }
        mOldManufIndex = ManufPopup->currentIndex();
        return;
    }
    mOldManufIndex = row;
}

void TGT_MakeModel::SetManufacturerPopup(const QString& name) {
    ManufPopup->setVisible(false);
    // The first match wins: "SAMSUNG" from a record selects row 31, "Samsung", and no second row
    // is added.
    int row = -1;
    for (int i = 0; i < ManufPopup->count() && row < 0; ++i)
        if (ManufPopup->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            row = i;
    if (row < 0) {
        ManufPopup->addItem(name);
        row = ManufPopup->count() - 1;
    }
    ManufPopup->setCurrentIndex(row);
    mCount = row;
    ManufPopup->setVisible(true);
}

void TGT_MakeModel::SetModelPopup(const QString& text) { ModelField->setText(text); }

void TGT_MakeModel::OnSetActive() {
    WizardPage::OnSetActive();
    Lutrix* display = Globals::gGamma.get();
    if (!display)
        return;
    // The make and model already on record, else what the monitor list knows of the display.
    QString make = DisplayInfo::GetValue(display, QStringLiteral("Manufacturer"), QString());
    QString model = DisplayInfo::GetValue(display, QStringLiteral("Model"), QString());
    // The lookup runs only when both values are missing; a record holding just one keeps it and
    // leaves the other blank. A result of -1 clears both, so nothing half filled reaches the
    // controls.
    if (make.isEmpty() && model.isEmpty() &&
        WizardServices::Current().getMonitorMakeModel(display->GetMonitorHandle(), make, model) == -1) {
        make.clear();
        model.clear();
    }
    if (make.isEmpty())
        SetManufacturerPopup(Tolva3_10_Strings::IDS_MakeSelection());
    else
        SetManufacturerPopup(make);
    // No handler ran for the preselection, so the row a separator falls back to is set here.
    mOldManufIndex = mCount;
    SetModelPopup(model);

    switch (display->GetMonitorType()) {
    case 3:
        SetText(MakeModel_, wsc::IDS_TGT_MakeModel1_Laptop());
        SetText(Make_, wsc::IDS_TGT_MakeModel2_Laptop());
        SetText(Model_, wsc::IDS_TGT_MakeModel3_Laptop());
        break;
    case 2:
        SetText(MakeModel_, wsc::IDS_TGT_MakeModel1_Projector());
        SetText(Make_, wsc::IDS_TGT_MakeModel2_Projector());
        SetText(Model_, wsc::IDS_TGT_MakeModel3_Projector());
        break;
    // The desktop texts are set again too, since the page may have shown laptop or projector
    // wording for another display before.
    default:
        SetText(MakeModel_, wsc::IDS_TGT_MakeModel1_Desktop());
        SetText(Make_, wsc::IDS_TGT_MakeModel2_Desktop());
        SetText(Model_, wsc::IDS_TGT_MakeModel3_Desktop());
        break;
    }
}

bool TGT_MakeModel::OnKillActive() {
    if (mNext && Globals::gGamma)
        DisplayInfo::SetMakeModel(Globals::gGamma.get(), ManufPopup->currentText(), ModelField->text());
    return mNext;
}

void TGT_MakeModel::OnButtonClick(bool& handled, int64_t button) {
    Q_UNUSED(handled);
    if (button != Enums::ButtonClickType::Next)
        return;
    // A model made of blanks counts as given, as the text is not trimmed. The refusal travels
    // through mNext; handled is left alone.
    const bool incomplete =
        ManufPopup->currentText() == Tolva3_10_Strings::IDS_MakeSelection() || ModelField->text().isEmpty();
    mNext = !incomplete;
    if (incomplete)
        Utils::DisplayError(Tolva3_10_Strings::IDS_Warning(), 0, QString(), QString(), false, 6);
}
