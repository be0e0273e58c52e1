#pragma once

#include <QDomDocument>
#include <QFileInfo>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class CalibrationAccuracyThread;
class Lutrix;
class LutrixTracker;
class Measurements;
class XmlPreferences;

// The analysis program's shared state for the whole run: the preference store (shared with the calibration
// program), the display list and the display under test, the results document and the flags of a test run, with
// the small services the program and the shared modules call. Everything is set on the main thread; the test
// threads only read the display under test and the results document while a test runs.
namespace globals {

extern std::shared_ptr<XmlPreferences> gNewPrefs;
extern std::shared_ptr<LutrixTracker> gGammaTracker;
extern std::shared_ptr<Lutrix> gGamma;           // the display under test, or none
extern std::shared_ptr<QDomDocument> gReportXML; // the results document of the run (root "Ravel"), or none
extern std::shared_ptr<Measurements> gmeasure;   // the sensor wrapper, made at start-up
extern std::shared_ptr<CalibrationAccuracyThread> calibrationAccuracy; // the colour-accuracy test of the run
extern int64_t gSensorMode;                                            // the sensor's backlight mode, 2 at start
extern int64_t currentthread; // the running test: 1 gamut ... 6 colour accuracy, 0 none
extern std::optional<QFileInfo> mCalibrationAccuracyFile;
extern bool MeasureLuminanceOnlyOnce;
extern bool MeasureOSDonce;
extern QString Displayname; // the chosen display's name, for the report
extern bool gbFirstPage;

// The preferences folder's company.
QString kCompanyName();

// Text constants of the shared state (key "globals.<name>", "CONSTs.IDS_PrefsFileName").
QString kLanguage(const QString& language = {});         // "ENU"
QString LANG_FONT(const QString& language = {});         // "System"
QString LANG_FONT64(const QString& language = {});       // "System"
QString IDS_PrefsFileName(const QString& language = {}); // "Preferences.xml"

// The shared application name: the executable's display name split at "." (all fields but the last joined, a
// name without a dot whole) with its first "Ravel" removed, so that both programs use the calibration program's
// preferences folder. Control characters, "/" and "\" are dropped; a name that comes to nothing (an executable
// called "Ravel") gives the fixed name "TamsinQuell", so the folder never becomes the company folder itself.
QString ApplicationNameFromExecutableName(const QString& executableName);
QString GetApplicationName();
QString GetApplicationNameForRavelPrefsFolder();
QString GetApplicationNameForTitle();
// The short version text of the program.
QString GetApplicationVersion();

// The folder "Ravel" in the preferences folder of company and name (the name's first "Ravel" removed), where earlier
// versions kept the saved results; not created. The results are proposed in the user's documents folder now.
QDir GetFolderItemForRavelReports(const QString& company, const QString& name);

// The error display of the shared display-record and monitor-list code: the message alone in a modal box.
void DisplayError(const QString& message, int64_t code, const QString& where, const QString& name, bool flag,
                  int64_t placement);

// The font name for report texts, computed once: the system font's family (LANG_FONT without one), LANG_FONT for
// Korean, LANG_FONT64 for Japanese and Chinese.
QString DefaultLangFont();

// Creates the preference store over the shared "Preferences.xml" (defaults, the file read over them, written back;
// none of the calibration program's soft-proof defaults).
void LoadPreferencesMonitor();
// The preference store, the display list (kept when it exists), the display under test and the display records.
// Without a display: "No monitors found -- exiting application", App::DoQuit, and false.
bool Constructor();
// Releases the colour-accuracy test, the sensor wrapper and the display list.
void Destructor();

// Return or Enter push the window's first enabled default button, Escape its first enabled cancel button.
bool ProcessKeyDown(QWidget* window, const QString& key);
bool PushNormalButton(QWidget* window, int64_t which);

} // namespace globals
