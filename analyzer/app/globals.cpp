/*
 * Holds the program's shared state and derives the names, folders and fonts that go with it.
 * Constructor fills the state at start-up in a fixed order: record services, preference store,
 * display list, display under test, display records. Event_Open makes gmeasure after that, and
 * Destructor releases the measuring objects ahead of the display list. The application name is
 * derived from the executable's name and goes into both the preference folder and the results
 * folder, so it decides where both are looked for.
 */
#include "analyzer/app/globals.h"

#include "analyzer/app/AppQuit.h"
#include "analyzer/app/RavelPreferences.h"
#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/accuracy/CalibrationAccuracyThread.h"
#include "common/dialogs/KeyHandling.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/records/DisplayInfo.h"
#include "common/records/RecordServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCoreApplication>
#include <QFontDatabase>

// The version text of this build; the build may pass its own.
#ifndef TAMSIN_VERSION
#define TAMSIN_VERSION "1.0.0"
#endif

namespace globals {

std::shared_ptr<XmlPreferences> gNewPrefs;
std::shared_ptr<LutrixTracker> gGammaTracker;
// Null until Constructor has run, and still null after it when no display was found.
std::shared_ptr<Lutrix> gGamma;
std::shared_ptr<QDomDocument> gReportXML;
std::shared_ptr<Measurements> gmeasure;
std::shared_ptr<CalibrationAccuracyThread> calibrationAccuracy;
int64_t gSensorMode = 2;
int64_t currentthread = 0;
std::optional<QFileInfo> mCalibrationAccuracyFile;
bool MeasureLuminanceOnlyOnce = false;
bool MeasureOSDonce = false;
QString Displayname;
bool gbFirstPage = false;

namespace {

// The name both programs share when the executable's name gives none.
const QString kFixedApplicationName = QStringLiteral("TamsinQuell");

// Removes the first match only, and the case must agree: "TamsinQuellRavel" becomes "TamsinQuell",
// while "ravel" stays.
QString RemoveFirstRavel(QString name) {
    const qsizetype at = name.indexOf(QLatin1String("Ravel"));
    if (at >= 0)
        name.remove(at, 5);
    return name;
}

} // namespace

QString kCompanyName() { return QStringLiteral("Corvane"); }

QString kLanguage(const QString& language) {
    return l10n::Lookup(QStringLiteral("globals.kLanguage"), QStringLiteral("ENU"), language);
}

QString LANG_FONT(const QString& language) {
    return l10n::Lookup(QStringLiteral("globals.LANG_FONT"), QStringLiteral("System"), language);
}

QString LANG_FONT64(const QString& language) {
    return l10n::Lookup(QStringLiteral("globals.LANG_FONT64"), QStringLiteral("System"), language);
}

QString IDS_PrefsFileName(const QString& language) {
    return l10n::Lookup(QStringLiteral("CONSTs.IDS_PrefsFileName"), QStringLiteral("Preferences.xml"), language);
}

QString ApplicationNameFromExecutableName(const QString& executableName) {
    QString name = RemoveFirstRavel(PreferencesUtils::ApplicationNameFromDisplayName(executableName, false));
    // The name becomes a folder name: nothing that leaves the company folder or hides in a listing.
    QString clean;
    // Dropped characters are not replaced by anything: "A/B" becomes "AB".
    for (const QChar c : name)
        if (!c.isNull() && c.category() != QChar::Other_Control && c != QLatin1Char('/') && c != QLatin1Char('\\'))
            clean.append(c);
    // A name left blank, as when "Ravel" was all of it, falls back to the shared name. The
    // trimming serves this test alone, so outer spaces stay in a name that is returned.
    if (clean.trimmed().isEmpty())
        return kFixedApplicationName;
    return clean;
}

QString GetApplicationName() { return ApplicationNameFromExecutableName(PreferencesUtils::ExecutableDisplayName()); }

QString GetApplicationNameForRavelPrefsFolder() { return GetApplicationName(); }

QString GetApplicationNameForTitle() { return GetApplicationName(); }

QString GetApplicationVersion() {
    // A version set on the application object takes precedence over the built-in one.
    const QString set = QCoreApplication::applicationVersion();
    return set.isEmpty() ? QStringLiteral(TAMSIN_VERSION) : set;
}

// The name may come with or without "Ravel": "TamsinQuellRavel" and "TamsinQuell" both lead to
// ".../TamsinQuell/Ravel".
QDir GetFolderItemForRavelReports(const QString& company, const QString& name) {
    return QDir(PreferencesUtils::UserPreferencesFolder() + QLatin1Char('/') + company + QLatin1Char('/') +
                RemoveFirstRavel(name) + QStringLiteral("/Ravel"));
}

// Shows the message alone. The unnamed parameters are there because Constructor installs this
// function as the displayError service, whose signature it has to fit.
void DisplayError(const QString& message, int64_t, const QString&, const QString&, bool, int64_t) {
    framework::ShowMessageBox(message);
}

// The first result that is not empty is kept for the rest of the run, so a later change of
// language or system font does not alter it.
QString DefaultLangFont() {
    static QString cached;
    if (!cached.isEmpty())
        return cached;
    QString result = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (result.isEmpty())
        result = LANG_FONT();
    const QString language = kLanguage();
    // For these languages the localized font name replaces the system font even when one was
    // found; the others keep the system font.
    if (language == QLatin1String("KOR"))
        result = LANG_FONT();
    if (language == QLatin1String("JPN") || language == QLatin1String("CHS") || language == QLatin1String("CHT"))
        result = LANG_FONT64();
    cached = result;
    return cached;
}

void LoadPreferencesMonitor() {
    gNewPrefs = std::make_shared<RavelPreferences>(kCompanyName(), GetApplicationNameForRavelPrefsFolder(),
                                                   IDS_PrefsFileName());
}

bool Constructor() {
    // The display records and the monitor list reach this program's display list, names and error display here.
    RecordServices::Services records;
    // Read at each call, because the list may not exist until further down in this function.
    records.displayList = [] { return gGammaTracker; };
    records.applicationNameForPrefsFolder = [] { return GetApplicationNameForRavelPrefsFolder(); };
    records.displayError = &DisplayError;
    // The services are in place before the display list is initialised and the records are
    // written.
    RecordServices::Install(std::move(records));
    LoadPreferencesMonitor();
    // A list that already exists is kept and not initialised a second time.
    if (!gGammaTracker) {
        gGammaTracker = std::make_shared<LutrixTracker>();
        gGammaTracker->Initialize(0);
    }
    gGamma = gGammaTracker->GetCurrentGammaObject();
    // Returning false makes Event_Open stop before it creates gmeasure or opens a window, and no
    // display records are written.
    if (!gGamma) {
        framework::ShowMessageBox(QStringLiteral("No monitors found -- exiting application"));
        App::DoQuit();
        return false;
    }
    DisplayInfo::WriteDatabase(kCompanyName(), GetApplicationNameForRavelPrefsFolder());
    return true;
}

// The accuracy thread and the measurements go before the display list. Each reset drops only this
// reference, so an object still held elsewhere lives on.
void Destructor() {
    calibrationAccuracy.reset();
    gmeasure.reset();
    gGammaTracker.reset();
}

bool ProcessKeyDown(QWidget* window, const QString& key) { return KeyHandling::ProcessKeyDown(window, key); }

bool PushNormalButton(QWidget* window, int64_t which) { return KeyHandling::PushNormalButton(window, which); }

} // namespace globals
