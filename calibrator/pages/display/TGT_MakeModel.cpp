/*
 * Lets the user confirm or enter the display's manufacturer and model, and stores both on a passed
 * Next. OnSetActive looks for the names in the display's record, then asks the make-and-model
 * service, and last works them out from the display name and the connected monitor. OnButtonClick
 * sets mNext, on which OnKillActive decides whether to store and let the page go, so the click has
 * to come first. Event_Open, SetManufacturerPopup and SelectUnknownManufacturer hide the popup
 * while they work, because ManufPopup_Change ignores a hidden popup.
 */
#include "calibrator/pages/display/TGT_MakeModel.h"

#include "calibrator/pages/PageControls.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/App.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/DeviceSupportMac.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/tools/ManufDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "plugins/lutrix/Lutrix.h"

#include <algorithm>
#include <vector>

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

// Event_Open puts these names after the prompt in row 0, so Apple, the third, lands on row 3, and
// kAppleRow has to agree with that; a name inserted before it shifts the row. ExtractManufacturer
// tries the names in this order and takes the first that matches.
const QStringList& TGT_MakeModel::Manufacturers() {
    static const QStringList names{"Acer",    "AOC",   "Apple",     "ASUS",         "BenQ",    "Compaq",
                                   "Dell",    "Eizo",  "Fujitsu",   "Gateway",      "HannsG",  "Hannspree",
                                   "Hitachi", "HP",    "Hyundai",   "IBM",          "IIYAMA",  "IODATA",
                                   "KDS",     "LaCie", "Lenovo",    "LG",           "MAG",     "Mitsubishi",
                                   "NANAO",   "NEC",   "Optiquest", "Packard Bell", "Philips", "Quato",
                                   "Samsung", "Sharp", "Sony",      "ViewSonic",    "Wacom",   "Westinghouse"};
    return names;
}

TGT_MakeModel::TGT_MakeModel(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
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
    connect(ManufPopup, &QComboBox::currentIndexChanged, this, &TGT_MakeModel::ManufPopup_Change);
    Event_Open();
}

// Rebuilds the list: the prompt in row 0, the 36 manufacturers in rows 1 to 36, a separator in 37,
// Other in 38 and a separator in 39. Names added later start at row 40, and clear drops them.
void TGT_MakeModel::Event_Open() {
    ManufPopup->setVisible(false);
    ManufPopup->clear();
    ManufPopup->addItem(Tolva3_10_Strings::IDS_MakeSelection());
    ManufPopup->addItems(Manufacturers());
    ManufPopup->addItem(kSeparator);
    ManufPopup->addItem(Tolva3_10_Strings::IDS_Other());
    ManufPopup->addItem(kSeparator);
    ManufPopup->setVisible(true);
}

// setCurrentIndex sends no signal when the row is already the current one, so the handler is
// called directly in that case. Either way ManufPopup_Change runs for the row.
void TGT_MakeModel::SelectRow(int64_t row) {
    if (ManufPopup->currentIndex() == row)
        ManufPopup_Change();
    else
        ManufPopup->setCurrentIndex(static_cast<int>(row));
}

void TGT_MakeModel::ManufPopup_Change() {
    // isHidden tells the popup's own state. isVisible would also be false while the whole page is
    // off screen, and changes made then would be missed.
    if (ManufPopup->isHidden())
        return;
    const int64_t row = ManufPopup->currentIndex();
    const QString text = ManufPopup->currentText();
    if (text == kSeparator) {
        // A separator can't stay chosen: going from row 5 to row 37 leads back to row 5, and the
        // handler runs again inside this call for that row.
        SelectRow(mOldManufIndex);
        return;
    }
    if (text.compare(Tolva3_10_Strings::IDS_Other(), Qt::CaseInsensitive) == 0) {
        QString name;
        const int64_t answer = AskManufacturer(name);
        if (answer == 1 && !name.isEmpty()) {
            // Adding a row to a filled list leaves the current row alone, so the new last row is
            // selected explicitly; in a list of rows 0 to 39 the typed name gets row 40.
            ManufPopup->addItem(name);
            SelectRow(ManufPopup->count() - 1);
        } else {
            // mCount is the row SetManufacturerPopup chose last, so a cancelled or empty entry
            // goes back to that row, not to one the user picked since.
            SelectRow(mCount);
        }
        mOldManufIndex = ManufPopup->currentIndex();
        return;
    }
    mOldManufIndex = row;
}

// Selects the name without regard to case, or appends it, so that a later call with the same name
// finds the row instead of adding another. If the popup weren't hidden here, a name equal to Other
// would open the entry dialog through ManufPopup_Change. The handler doesn't note the row either,
// so the caller has to set mOldManufIndex.
void TGT_MakeModel::SetManufacturerPopup(const QString& name) {
    ManufPopup->setVisible(false);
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

// Cuts the first occurrence in any letter case. Blanks before it are trimmed but the one after it
// stays, which keeps the neighbours apart: cutting Monitor from "LCD Monitor 24" joins "LCD" and "
// 24" to "LCD 24". Without a match the source comes back as it was, untrimmed.
QString TGT_MakeModel::RemoveString(const QString& find, const QString& source) {
    const qsizetype at = source.indexOf(find, 0, Qt::CaseInsensitive);
    if (at < 0)
        return source;
    const QString after = source.mid(at + find.size());
    return (at == 0 ? after : source.left(at).trimmed() + after).trimmed();
}

QString TGT_MakeModel::CleanDisplayName(const QString& name) {
    QString cleaned = name;
    // Each word is cut once, in turn: "Display Series (Analog)" becomes "Display (Analog)" and
    // then "Display".
    for (const char* word : {"Series", "(Analog)", "(Digital)", "Monitor"})
        cleaned = RemoveString(QString::fromLatin1(word), cleaned);
    return cleaned.trimmed();
}

QString TGT_MakeModel::CleanManufacturer(const QString& name) {
    // The inner call takes the form with the dot first. The other way round, "Maker Inc." would
    // end as "Maker.".
    return RemoveString(QStringLiteral(" Inc"), RemoveString(QStringLiteral(" Inc."), name));
}

QString TGT_MakeModel::RemoveSequence(const QString& name) {
    if (!name.contains(QLatin1Char('-')))
        return name; // a model of digits alone is no sequence number
    const QString sequence = DisplayInfo::GetSequence(name);
    // The extra 1 is the hyphen before the sequence: with the sequence "2", "X100-2" keeps 6 - 1 -
    // 1 = 4 characters, "X100".
    return sequence.isEmpty() ? name : name.left(name.size() - sequence.size() - 1);
}

// Returns the maker in the list's spelling and cuts it from name, which changes the caller's text.
// The maker must be a whole word, at the start before a blank, at the end after one or between
// two, so that a short maker isn't found inside a longer word. "Apple Display" returns "Apple" and
// leaves "Display"; a name that is the maker alone fits none of the three and returns empty text.
QString TGT_MakeModel::ExtractManufacturer(QString& name) {
    const QString n = name.toLower();
    const QString blank = QStringLiteral(" ");
    for (const QString& manufacturer : Manufacturers()) {
        const QString l = manufacturer.toLower();
        bool found = n.startsWith(l + blank);
        if (!found) {
            const qsizetype at = n.indexOf(blank + l);
            found = at >= 0 && at + 1 + l.size() == n.size(); // the first such occurrence ends the name
        }
        if (!found)
            found = n.contains(blank + l + blank);
        if (found) {
            name = RemoveString(manufacturer, name);
            return manufacturer;
        }
    }
    return {};
}

QString TGT_MakeModel::ParseMakeName(const QString& name) {
    QString copy = name;
    return ExtractManufacturer(copy);
}

bool TGT_MakeModel::IsGenericName(const QString& name) {
    for (const QString& generic : {Tolva3_10_Strings::IDS_GenPnPMonitor(), Tolva3_10_Strings::IDS_PnPMonitor(),
                                   Tolva3_10_Strings::IDS_DefMonitor()})
        if (name.compare(generic, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// With the sequence "2", "Apple Display-2" first loses its maker, giving "Display-2", and then its
// sequence, giving "Display". A generic name tells no model and gives empty text.
QString TGT_MakeModel::ParseModelName(const QString& name) {
    if (IsGenericName(name))
        return {};
    const QString make = ParseMakeName(name);
    return RemoveSequence(make.isEmpty() ? name : RemoveString(make, name)).trimmed();
}

// Returns 0 with the names it found, or 1 with both empty when no active display has the id. Even
// with 0 the manufacturer can be empty, when neither the list nor the platform's own display names
// fit.
int64_t TGT_MakeModel::GetMonitorVIDPID(uint32_t displayId, QString& productName, QString& manufacturer) {
    namespace dsm = DeviceSupportMac;
    productName.clear();
    manufacturer.clear();
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    const auto found = std::find_if(displays.begin(), displays.end(),
                                    [displayId](const display::ActiveDisplay& d) { return d.id == displayId; });
    if (found == displays.end())
        return 1;
    // The monitor's own name from its EDID; without one, the name the desktop gives the screen.
    productName = found->productName;
    if (productName.isEmpty()) {
        const QString screen = found->screenName;
        // The general name of a built-in screen is replaced by the iMac name on such a machine and
        // by the colour LCD name on others. Both are among the names tested at the end, which give
        // Apple as manufacturer.
        if (screen.compare(dsm::kBuiltInRetinaDisplay(), Qt::CaseInsensitive) == 0)
            productName = display::DisplayServices::MachineModel().startsWith(dsm::kiMac(), Qt::CaseInsensitive)
                              ? dsm::kiMac()
                              : dsm::kColorLCD();
        else
            productName = screen;
    }
    const QString make = ExtractManufacturer(productName);
    if (!make.isEmpty())
        manufacturer = make;
    productName = CleanDisplayName(productName);
    manufacturer = CleanManufacturer(manufacturer);
    if (manufacturer.isEmpty()) {
        for (const QString& own : {dsm::kiMac(), dsm::kColorLCD(), dsm::kProDisplay(), dsm::kStudioDisplay()})
            if (productName.startsWith(own, Qt::CaseInsensitive)) {
                manufacturer = QStringLiteral("Apple");
                break;
            }
    }
    return 0;
}

QString TGT_MakeModel::GetMakeFromDisplayID(uint32_t displayId) {
    QString productName;
    QString manufacturer;
    return GetMonitorVIDPID(displayId, productName, manufacturer) == 0 ? manufacturer : QString();
}

void TGT_MakeModel::OnSetActive() {
    WizardPage::OnSetActive();
    Lutrix* display = Display().get();
    if (!display)
        return;
    const auto record = [display](const char* key) {
        return DisplayInfo::GetValue(display, QString::fromLatin1(key), QString());
    };
    ModelField->setVisible(false);
    QString make = record("Manufacturer");
    QString model = record("Model");
    const uint32_t id = display->GetMonitorHandle();
    // One recorded field alone isn't enough: the service is asked unless both are there, and its
    // answer -1 leads to the search below.
    bool known = !make.isEmpty() && !model.isEmpty();
    if (!known)
        known = WizardServices::Current().getMonitorMakeModel(id, make, model) != -1;
    if (known) {
        // What the record or the monitor list holds is shown as it is.
        if (make.isEmpty())
            SelectUnknownManufacturer(display);
        else
            SetManufacturerPopup(make);
        SetModelPopup(model);
    } else {
        // Read from the record again, because the service was handed both variables and what they
        // hold after a failed answer isn't relied on.
        make = record("Manufacturer");
        model = record("Model");
        const QString displayName = record("DisplayName");
        if (make.isEmpty())
            make = ParseMakeName(displayName);
        // The connected monitor is asked only when neither the record nor the display name gave a
        // maker.
        if (make.isEmpty())
            make = GetMakeFromDisplayID(id);
        if (make.isEmpty()) {
            SelectUnknownManufacturer(display);
        } else {
            SetManufacturerPopup(make);
            if (make.compare(QStringLiteral("Apple"), Qt::CaseInsensitive) == 0 && display->mIsAppleDisplay != 1)
                display->mIsAppleDisplay = 1;
        }
        if (model.isEmpty())
            model = CleanDisplayName(ParseModelName(displayName));
        // This also covers a generic name recorded as the model; ParseModelName has looked only at
        // the display name.
        if (IsGenericName(model))
            model.clear();
        SetModelPopup(model);
    }
    // The popup was hidden while its row was set, so ManufPopup_Change didn't note it. Without
    // this line, picking a separator next would lead back to an outdated row.
    mOldManufIndex = ManufPopup->currentIndex();
    ModelField->setVisible(true);
    SetInstructions(display->GetMonitorType());
}

void TGT_MakeModel::SelectUnknownManufacturer(const Lutrix* display) {
    ManufPopup->setVisible(false);
    // Row 0 is the prompt, which OnButtonClick refuses, so the user has to pick a maker before
    // Next passes.
    ManufPopup->setCurrentIndex(display->mIsAppleDisplay == 1 ? kAppleRow : 0);
    ManufPopup->setVisible(true);
}

void TGT_MakeModel::SetInstructions(lutrix::MonitorType displayType) {
    QString title;
    QString make;
    QString model;
    switch (displayType) {
    case lutrix::MonitorType::LCD:
    case lutrix::MonitorType::CRT:
        title = wsc::IDS_TGT_MakeModel1_Desktop();
        make = wsc::IDS_TGT_MakeModel2_Desktop();
        model = wsc::IDS_TGT_MakeModel3_Desktop();
        break;
    case lutrix::MonitorType::Laptop:
        title = wsc::IDS_TGT_MakeModel1_Laptop();
        make = wsc::IDS_TGT_MakeModel2_Laptop();
        model = wsc::IDS_TGT_MakeModel3_Laptop();
        break;
    case lutrix::MonitorType::Projector:
        title = wsc::IDS_TGT_MakeModel1_Projector();
        make = wsc::IDS_TGT_MakeModel2_Projector();
        model = wsc::IDS_TGT_MakeModel3_Projector();
        break;
    default:
        return; // an unknown kind keeps the texts on show
    }
    SetText(MakeModel_, title);
    SetText(Make_, make);
    SetText(Model_, model);
}

bool TGT_MakeModel::OnKillActive() {
    // Only a passed Next stores: a refused one would name the display after "Please Make Selection".
    Lutrix* display = Display().get();
    if (mNext && display) {
        if (!DisplayInfo::RecordOf(display))
            DisplayInfo::UpdateRecord(display); // a display seen for the first time gets its record here
        DisplayInfo::SetMakeModel(display, ManufPopup->currentText(), ModelField->text());
    }
    return mNext;
}

void TGT_MakeModel::OnButtonClick(bool& handled, int64_t button) {
    Q_UNUSED(handled);
    // Other buttons leave mNext as the last Next set it.
    if (button != Enums::ButtonClickType::Next)
        return;
    // A popup still on the prompt or an empty model field refuses Next; a manufacturer typed
    // behind Other counts like a listed one.
    const bool incomplete =
        ManufPopup->currentText() == Tolva3_10_Strings::IDS_MakeSelection() || ModelField->text().isEmpty();
    mNext = !incomplete;
    if (incomplete)
        Utils::DisplayError(Tolva3_10_Strings::IDS_Warning(), 0, QString(), QString(), false, 6);
}
