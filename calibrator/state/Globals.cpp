/*
 * Holds the program's shared objects and the steps that fill and release them. LoadPreferences
 * comes first, because Constructor reads the sensor type from one store and writes flags to both.
 * Constructor then installs the record services, hands the callback object to the plug-ins, makes
 * the display list, takes the current display from it and opens the sensor. Destructor lets go of
 * the sensor, the sibling utility's store and the display list.
 */
#include "calibrator/state/Globals.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppRB_Access.h"
#include "calibrator/state/ChosenTargets.h"
#include "calibrator/state/SharedIdentities.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/STRs.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "common/records/RecordServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

namespace Globals {

// The pointers are null until LoadPreferences and Constructor fill them, so code that may run
// earlier tests them first, as SharingAllowed does with gNewPrefs.
std::shared_ptr<XmlPreferences> gNewPrefs;
std::shared_ptr<Hxu_Prefs> gHxu_Prefs;
std::shared_ptr<RB_Access> gRBA;
std::shared_ptr<LutrixTracker> gGammaTracker;
std::shared_ptr<Lutrix> gGamma;
std::shared_ptr<Probex> gSensor;
QString gSensorSerial;
int64_t gPlatform = 1;
bool gVediRezibration = false;
bool gPrinting = false;
int64_t gReplay = 0, gRealCRT = 0, gAlwaysRestore = 0;

// A QPointer does not own its object: it turns null by itself when Qt deletes the window, menu or
// action.
QPointer<QWidget> gColorimeter, gCurves, gCurvesEdit, gHistory, gInfo;
QPointer<QMenu> FileMenu, MenuAction, MenuTools, MenuGo, MenuHelp;
QPointer<QAction> MenuItemConsole, MenuItemAssistant, MenuItemCalibrationOn, MenuItemCalibrationOff,
    MenuItemMatchDisplays, MenuItemEditDisplayInformation, MenuItemGoCheckCalibration, MenuItemGoCurrentSettings,
    MenuItemGoVediRezibration, MenuItemGoSelectDisplay, MenuItemGoSelectTarget, MenuItemGoBeforeAfter, MenuItemHelp;

namespace {
const QString kCompany = QStringLiteral("Corvane");
} // namespace

void LoadPreferences() { LoadPreferencesMonitor(); }

void LoadPreferencesMonitor() {
    // Without a soft-proof folder the store is still made and gets an empty path.
    const QString softProof = App::fSoftProofFolderItem ? App::fSoftProofFolderItem->absoluteFilePath() : QString();
    gNewPrefs = std::make_shared<XmlPreferences>(kCompany, Utils::GetApplicationNameForPrefsFolder(),
                                                 STRs::IDS_PrefsFileName(), QString(), softProof);
    gHxu_Prefs = std::make_shared<Hxu_Prefs>(kCompany, QStringLiteral("VireoUtility"), STRs::IDS_PrefsFileName());
    // Before the display list is made: its keys follow the identities displays shared.
    SharedIdentities::KeepTold(*gNewPrefs);
}

bool Constructor() {
    gPlatform = 1;
    // The display records and the monitor list reach this program's display list, names and error window here.
    RecordServices::Services records;
    // The function reads gGammaTracker at each call instead of capturing its present value, so the
    // records get the list that is made further down.
    records.displayList = [] { return gGammaTracker; };
    records.applicationNameForPrefsFolder = [] { return Utils::GetApplicationNameForPrefsFolder(); };
    records.computerName = [] { return Utils::GetComputerName(); };
    records.displayError = &Utils::DisplayError;
    // The flag that GetMonitorNameNEW takes as its second argument stays local: only the name goes
    // on to the records.
    records.monitorName = [](uint32_t displayId) {
        bool flag = false;
        return DeviceSupport::GetMonitorNameNEW(displayId, flag);
    };
    records.targetName = &ChosenTargets::NameInRecord;
    RecordServices::Install(std::move(records));
    gRBA = std::make_shared<AppRB_Access>();
    // Both plug-ins get the callback object before the display list exists, so that callbacks made while it is
    // built reach it.
    RBA_SetObject(gRBA);
    RBA_SetObject_Probex(gRBA);
    // A list that already exists is kept and not initialized again. After Destructor the pointer
    // is null, so a new list is made.
    if (!gGammaTracker) {
        gGammaTracker = std::make_shared<LutrixTracker>();
        gGammaTracker->Initialize(0);
    }
    gGamma = gGammaTracker->GetCurrentGammaObject();
    // This return comes before the stores are looked at and the sensor is opened; the services and
    // the callback object stay installed.
    if (!gGamma) {
        framework::ShowMessageBox(QStringLiteral("No monitors found -- exiting application"));
        return false;
    }
    if (!gNewPrefs || !gHxu_Prefs)
        throw framework::NilObjectException(QStringLiteral("Globals.Constructor: the preference stores are missing"));
    OpenSensor(gNewPrefs->GetValueInteger(PrefKeys::kSensorType));
    // Both stores have the flag cleared at each start that gets this far, so a value saved in an
    // earlier run does not carry over.
    gNewPrefs->SetValue(PrefKeys::kHasHighBrightness, false);
    gHxu_Prefs->SetValue(PrefKeys::kUtilityHasHighBrightness, false);
    gSensorSerial.clear();
    gReplay = 0;
    gRealCRT = 0;
    gAlwaysRestore = 0;
    // The displays take back the targets they were last given before their records are refreshed from them.
    ChosenTargets::TakeBack(*gGammaTracker);
    DisplayInfo::WriteDatabase(kCompany, Utils::GetApplicationNameForPrefsFolder());
    return true;
}

void Destructor() {
    gSensor.reset();
    gHxu_Prefs.reset();
    gGammaTracker.reset();
}

// The new object is made before the assignment drops the old one, so both exist for a moment. The
// serial number is left as it is; Constructor and CloseSensor clear it.
void OpenSensor(int64_t sensorType) {
    if (sensorType == SensorType::Tamsin)
        gSensor = std::make_shared<CTamsin>();
    else
        gSensor = std::make_shared<Probex>();
}

void OpenSensor(const QString& sensorName) {
    // The name only selects a type number, and the other overload does the work. "TAMSIN" compares
    // equal, while "Tamsin 2" does not and gives the generic sensor.
    OpenSensor(sensorName.compare(QStringLiteral("Tamsin"), Qt::CaseInsensitive) == 0 ? Number(SensorType::Tamsin)
                                                                                      : Number(SensorType::Generic));
}

void CloseSensor() {
    gSensor.reset();
    gSensorSerial.clear();
}

// The store reads "shareInformation" as false until the user has answered the first-run question yes.
bool SharingAllowed() { return gNewPrefs && gNewPrefs->GetValueBoolean(PrefKeys::kShareInformation); }

} // namespace Globals
