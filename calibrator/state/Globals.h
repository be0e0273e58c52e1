#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

class Hxu_Prefs;
class Lutrix;
class QAction;
class QMenu;
class QWidget;
class LutrixTracker;
class Probex;
class RB_Access;
class XmlPreferences;

// The calibration program's global state for the whole run: the two preference stores, the plug-ins' callback
// object, the display list with the current display's correction object, the sensor, the open tool windows, the
// current menu bar's menus and a few flags. Everything runs on the main thread.
namespace Globals {

extern std::shared_ptr<XmlPreferences> gNewPrefs; // the program's own store
extern std::shared_ptr<Hxu_Prefs> gHxu_Prefs;     // the sibling utility's store
extern std::shared_ptr<RB_Access> gRBA;           // the callback object handed to the plug-ins
extern std::shared_ptr<LutrixTracker> gGammaTracker;
extern std::shared_ptr<Lutrix> gGamma;            // the current display's correction object, or none
extern std::shared_ptr<Probex> gSensor;           // the sensor object (a CTamsin for sensor type 1), or none
extern QString gSensorSerial;                     // the attached sensor's serial number, once read
extern int64_t gPlatform;                         // platform code, 1
extern bool gVediRezibration;                     // the current run is a full calibration
extern bool gPrinting;                            // the calibration summary is being printed
extern int64_t gReplay, gRealCRT, gAlwaysRestore; // debug switches, 0 or 1

// Tool windows while open; each clears itself when it closes.
extern QPointer<QWidget> gColorimeter, gCurves, gCurvesEdit, gHistory, gInfo;
// Menus and items of the current menu bar, set when the menu bar is built.
extern QPointer<QMenu> FileMenu, MenuAction, MenuTools, MenuGo, MenuHelp;
extern QPointer<QAction> MenuItemConsole, MenuItemAssistant, MenuItemCalibrationOn, MenuItemCalibrationOff,
    MenuItemMatchDisplays, MenuItemEditDisplayInformation, MenuItemGoCheckCalibration, MenuItemGoCurrentSettings,
    MenuItemGoVediRezibration, MenuItemGoSelectDisplay, MenuItemGoSelectTarget, MenuItemGoBeforeAfter, MenuItemHelp;

// Creates both preference stores (defaults, the file merged over them, the file written).
void LoadPreferences();
void LoadPreferencesMonitor();

// Registers the callback object with both plug-ins, builds the display list, takes the current display, creates
// the sensor object named by the preference sensorType, clears hasHighBrightness in both stores, resets the debug
// switches and binds the displays to their records. Without a display it shows "No monitors found -- exiting
// application" and returns false: the program must end. Throws framework::NilObjectException when the preference
// stores are missing.
bool Constructor();
// Releases the sensor object, the sibling utility's store and the display list, in this order.
void Destructor();

// Replaces the sensor object: a CTamsin for type 1 (or the name "Tamsin" in any letter case), a generic Probex
// otherwise. Nothing here touches the device.
void OpenSensor(int64_t sensorType);
void OpenSensor(const QString& sensorName);
// Drops the sensor object and forgets its serial number.
void CloseSensor();

// Whether a report may leave the machine: the user answered the sharing question yes and still agrees.
bool SharingAllowed();

} // namespace Globals
