#include "calibrator/tools/PreferencesDialog.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/probex/Probex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
PreferencesDialog::ShowHook gShowHook;

QLabel* Label(QWidget* parent, int left, int top, int width, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, 18);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(154, 154, 154));
    label->setPalette(palette);
    return label;
}
} // namespace

PreferencesDialog::ShowHook PreferencesDialog::SetShowHook(ShowHook hook) {
    std::swap(gShowHook, hook);
    return hook;
}

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent) {
    namespace T = Tolva3_10_Strings;
    setWindowTitle(T::IDS_Preferences());
    setModal(true);
    setFixedSize(420, 230);

    auto* sensorGroup = new QGroupBox(T::IDS_Preferences_1(), this);
    sensorGroup->setGeometry(20, 16, 380, 100);
    Label(sensorGroup, 14, 28, 90, T::IDS_Sensor());
    mSensorMenu = new QComboBox(sensorGroup);
    mSensorMenu->setGeometry(110, 26, 150, 22);
    mSensorMenu->addItems({T::IDS_None(), QStringLiteral("Tamsin")});
    Label(sensorGroup, 14, 56, 90, T::IDS_Preferences_4());
    mSerial = Label(sensorGroup, 110, 56, 250, QString());
    Label(sensorGroup, 14, 76, 90, T::IDS_Preferences_5());
    mVersion = Label(sensorGroup, 110, 76, 250, QString());

    mNetbookCtls = new QCheckBox(T::IDS_Netbook_Controls_Option(), this);
    mNetbookCtls->setGeometry(34, 130, 360, 20);

    PB_OK1 = new QPushButton(DialogStrings::IDS_OK(), this);
    PB_OK1->setGeometry(312, 188, 88, 22);
    PB_OK1->setDefault(true);
    PB_Cancel1 = new QPushButton(DialogStrings::IDS_Cancel(), this);
    PB_Cancel1->setGeometry(212, 188, 88, 22);
    Globals::SetCancelButton(PB_Cancel1);

    // The open state: the sensor object's model, its device, the stored palette choice.
    mSensorMenu->setCurrentIndex(Globals::gSensor && Globals::gSensor->GetSensorType() == 1 ? 1 : 0);
    if (Globals::gSensor)
        Globals::gSensor->Initialize(1, 0);
    UpdateDeviceInformation();
    mNetbookCtls->setChecked(Globals::gNewPrefs &&
                             Globals::gNewPrefs->GetValueBoolean(QStringLiteral("netbook_controls")));

    connect(mSensorMenu, &QComboBox::currentIndexChanged, this, [this] { mSensorMenu_Change(); });
    connect(PB_OK1, &QPushButton::clicked, this, &PreferencesDialog::PB_OK1_Action);
    connect(PB_Cancel1, &QPushButton::clicked, this, &PreferencesDialog::PB_Cancel1_Action);
}

void PreferencesDialog::ShowModal() {
    if (gShowHook)
        gShowHook(*this);
    else
        exec();
}

void PreferencesDialog::mSensorMenu_Change() {
    // "<None>" gives the generic sensor object, "Tamsin" its model class.
    Globals::OpenSensor(mSensorMenu->currentIndex() == 1 ? QStringLiteral("Tamsin") : QString());
    Globals::gSensor->Initialize(1, 0);
    UpdateDeviceInformation();
}

void PreferencesDialog::UpdateDeviceInformation() {
    QString version, serial;
    if (Globals::gSensor)
        Globals::gSensor->GetDeviceInformation(version, serial);
    mSerial->setText(serial);
    mVersion->setText(version);
    Globals::gSensorSerial = serial;
}

void PreferencesDialog::PB_OK1_Action() {
    if (auto prefs = Globals::gNewPrefs) {
        if (Globals::gSensor) {
            prefs->SetValue(QStringLiteral("sensorPort"), Globals::gSensor->GetSensorPort());
            prefs->SetValue(QStringLiteral("sensorType"), Globals::gSensor->GetSensorType());
        }
        prefs->SetValue(QStringLiteral("netbook_controls"), mNetbookCtls->isChecked());
    }
    accept();
}

void PreferencesDialog::PB_Cancel1_Action() { reject(); }

void PreferencesDialog::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), App::GetCustomBackColor());
}
