#pragma once

#include "calibrator/state/DisplaySession.h"
#include "common/dialogs/HackWindow.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class Probex;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class StaticTextEX;

// The modal preferences dialog: the sensor model (a change replaces the session's sensor object at once),
// the attached sensor's serial number and version, the recalibration reminder period (stored in the sibling
// utility's store as soon as a row is chosen, put back by Cancel), the update check, the sharing consent, the
// small-screen navigation palette, the reset of the never-show-again answers, and the way to the advanced settings.
//
// The sensor menu, the sensor object in use and, after OK, the stored "sensorType" always name the same sensor: a
// model that no attached device answers to is replaced by the generic sensor object and shown as "<None>". Cancel
// puts back the sensor object that was in use when the dialog opened, and the reminder period it found. OK stores
// only what differs from what the dialog showed at opening (the hidden "LCD native" box never).
class PreferencesDialog : public HackWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 618;
    static constexpr int kHeight = 327;

    // The dialog works on the session's sensor; the session outlives it.
    explicit PreferencesDialog(DisplaySession& session, QWidget* parent = nullptr);

    // Shows the dialog modally: through the test hook when one is installed, else with exec().
    void ShowModal();
    using ShowHook = std::function<void(PreferencesDialog& dialog)>;
    static ShowHook SetShowHook(ShowHook hook);

    // The reminder rows: the days a row stands for (any other row 180), and the row that stored days select.
    static int64_t RecalRowDays(int64_t row);
    static int RecalRowForDays(int64_t days);
    // The stored reminder period in days: the whole number the text begins with (0 when none), the default 30 for
    // an empty or absent value.
    static constexpr int64_t kRecalDaysDefault = 30;
    static int64_t StoredRecalDays();
    // The twelve never-show-again keys that Reset clears.
    static const char* const kDontShowAgainKeys[12];

    void PB_OK1_Action();
    void PB_Cancel1_Action();
    void PB_AdvSettings_Action();
    void PB_Help_Action();
    void PB_Reset_Action();
    void mSensorMenu_Change();
    void mPortMenu_Change();
    void mRecalMenu_Change();

    // Initialises the sensor object again and shows its information, or falls back to the generic sensor.
    void DeviceConfigurationHasChanged(int64_t unused);
    void ResetDontShowAgain();
    // Selects the port row that the sensor's port name matches; a USB sensor's port menu is disabled.
    void SetCurrentPortItem();
    // Shows the sensor's serial number and version ("na" for both unless both are known) and keeps the serial in
    // Globals::gSensorSerial while a device is present.
    void UpdateDeviceInformation();

    QPushButton* PB_OK1 = nullptr;
    QPushButton* PB_Cancel1 = nullptr;
    QPushButton* PB_AdvSettings = nullptr;
    QComboBox* mSensorMenu = nullptr; // row 0 "<None>" (the generic sensor), row 1 "Tamsin"
    QComboBox* mPortMenu = nullptr;   // row 0 "USB", row 1 "<None>"; below the visible area
    QLabel* mSerial = nullptr;
    QLabel* mVersion = nullptr;
    QComboBox* mRecalMenu = nullptr;
    QCheckBox* m_CheckForUpdates = nullptr;
    QPushButton* PB_Help = nullptr;
    QLabel* TargetLumValuesGroupText = nullptr;
    QPushButton* PB_Reset = nullptr;
    QLabel* TargetLumValuesGroupText12 = nullptr;
    QCheckBox* mLCDNative = nullptr;
    StaticTextEX* mNetbookCtlsText = nullptr;
    StaticTextEX* StaticTextEX2 = nullptr;
    StaticTextEX* StaticTextEX3 = nullptr;
    QCheckBox* mNetbookCtls = nullptr;
    QCheckBox* m_Sharing = nullptr;

    int64_t mSavedRecalPeriod = 0;
    bool fExpansionDone = false;

protected:
    void Event_Open() override;
    void Event_Paint(QPainter& g) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A close from outside (the window manager) counts as Cancel.
    void closeEvent(QCloseEvent* event) override;

private:
    // The display list, the current display and the sensor the window works on.
    DisplaySession& mSession;
    void CreateControls();
    // Selects a row of a menu with its change handling held off.
    static void SelectQuietly(QComboBox* menu, int row);
    // Replaces the sensor object by the generic one (shown as "<None>").
    static void UseGenericSensor();

    // What opening found, for Cancel and for OK's comparison.
    std::shared_ptr<Probex> mSensorAtOpen;
    QString mSerialAtOpen;
    int64_t mStoredType = 0, mStoredPort = 0;
    bool mSharingAtOpen = false, mUpdatesAtOpen = false, mNetbookAtOpen = false;
    // Depth of the sensor menu's change handling; only the user's own choice (depth 1) counts for the sensor check.
    int mSensorChangeDepth = 0;
    bool mEnded = false;
};
