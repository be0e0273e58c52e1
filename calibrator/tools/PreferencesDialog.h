#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The modal preferences dialog in the form the program needs so far: the sensor model (a change replaces the
// sensor object Globals::gSensor at once and shows the attached device's serial number and version) and the
// small-screen navigation palette ("netbook_controls"). OK stores the sensor's type and port ("sensorType",
// "sensorPort") and the palette choice in the application's store; Cancel stores nothing.
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDialog(QWidget* parent = nullptr);

    // Shows the dialog modally: through the test hook when one is installed, else with exec().
    void ShowModal();
    using ShowHook = std::function<void(PreferencesDialog& dialog)>;
    static ShowHook SetShowHook(ShowHook hook);

    void PB_OK1_Action();
    void PB_Cancel1_Action();
    void mSensorMenu_Change();
    // Shows the sensor's serial number and version and keeps the serial in Globals::gSensorSerial.
    void UpdateDeviceInformation();

    QComboBox* mSensorMenu = nullptr; // row 0 "<None>" (the generic sensor), row 1 "Tamsin"
    QLabel* mSerial = nullptr;
    QLabel* mVersion = nullptr;
    QCheckBox* mNetbookCtls = nullptr;
    QPushButton* PB_OK1 = nullptr;
    QPushButton* PB_Cancel1 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};
