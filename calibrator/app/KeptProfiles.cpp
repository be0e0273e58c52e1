/*
 * Carries an unsaved profile over from one program run to the next through a file in the kept
 * folder. When the program ends, the profile page on show is asked to write that file; at start
 * the files found are read one by one, matched to an attached display and put to the user.
 * Installing goes from the profile file to the loaded calibration and then to the display's
 * record. A kept file is removed only after a discard or a successful install, so every other
 * outcome leaves it to be offered again.
 */
#include "calibrator/app/KeptProfiles.h"

#include "calibrator/core/Utils.h"
#include "calibrator/measure/CoreSample.h"
#include "calibrator/pages/display/TGT_VeriloSummary.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppSiblingUtility.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/KeptFiles.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/Clock.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QDateTime>
#include <QFile>

#include <optional>

namespace {

QString Text(const char* key, const char* english) {
    return l10n::Lookup(QStringLiteral("KeptProfiles.") + QLatin1String(key), QString::fromUtf8(english));
}

// The attached display a kept profile was made for: the one of its name at its place, else the first of its name.
std::shared_ptr<Lutrix> DisplayOf(const LutrixTracker& displays, const EngineProfileData& data) {
    std::shared_ptr<Lutrix> byName;
    // Cuts off the last dash and the place number after it: "LX-27-2" gives "LX-27", so dashes
    // inside the name itself survive.
    const QString product = data.monitorName.section(QLatin1Char('-'), 0, -2);
    for (int64_t i = 0; i < displays.GetCount(); ++i) {
        const std::shared_ptr<Lutrix> display = displays.GetGammaObject(i);
        QString name;
        display->GetMonitorName(name);
        // Places count from 1 and the index from 0, so "LX-27-2" is the display named "LX-27" at
        // index 1.
        if (name + QLatin1Char('-') + QString::number(i + 1) == data.monitorName)
            return display;
        // The loop goes on after a match by name alone, because a later display may still match
        // both name and place.
        if (!byName && name == product)
            byName = display;
    }
    return byName;
}

// Installs the kept profile as the profile page's Save saves a run's: true when it is the display's profile.
bool Install(const std::shared_ptr<Lutrix>& display, const QString& path) {
    // The steps below run only once the file is installed; the false returned on failure makes
    // Offer leave the kept file where it is.
    if (const int64_t code = InstallProfileFile(display, path); code != 0) {
        Utils::DisplayStrError(Tolva3_10_Strings::IDS_ErrProfileCreation(), code, QStringLiteral("KeptProfiles"),
                               QStringLiteral("InstallProfileFile"), false);
        return false;
    }
    // The display shows the calibration, and the program holds the run the profile keeps, as after the run.
    LoadLUTFromProfile(display);
    display->TakeStoredCalibration();
    if (display->GetMonitorType() != lutrix::MonitorType::Projector && display == Globals::gGamma)
        App::DoUpdateUtilityInfoFile();
    // The record as the page's save stamps it, with the dates of the run rather than of this start.
    CoreSample::UpdateRecordAfterRun(display.get());
    // A calibration without a valid date is stamped with the current time instead.
    const QDateTime calibrated = display->Calibration().calibrated;
    const QString when =
        (calibrated.isValid() ? calibrated : framework::Now()).toString(QLatin1String(TGT_VeriloSummary::kSqlDateTime));
    DisplayInfo::SetValue(display.get(), QStringLiteral("LastCalibrated"), when);
    DisplayInfo::SetValue(display.get(), QStringLiteral("LastVerilo"), when);
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), display.get());
    return true;
}

} // namespace

namespace KeptProfiles {

QStringList KeepForNextStart(QWidget* window) {
    // A null window, another kind of window or any page but the profile name page ends in a null
    // page, and so in an empty list.
    auto* main = dynamic_cast<AppDialog*>(window);
    WizardSheet* sheet = main ? main->PagePanel1() : nullptr;
    auto* page = sheet ? qobject_cast<CAL_ProfileName*>(sheet->CurrentPage()) : nullptr;
    if (!page)
        return {};
    QString error;
    const QString kept = page->KeepForNextStart(&error);
    if (!kept.isEmpty())
        return {Text("kKept", "The unsaved profile is kept for the next start: ") + kept};
    if (!error.isEmpty())
        return {Text("kNotKept", "The unsaved profile could not be kept: ") + error};
    return {};
}

void Offer(const std::shared_ptr<LutrixTracker>& displays) {
    if (!displays)
        return;
    for (const QString& path :
         KeptFiles::Files(CAL_ProfileName::KeptFolderName(), QLatin1String(CAL_ProfileName::kKeptSuffix))) {
        // A file that cannot be read is passed over like one without its display: no question, and
        // the file stays.
        const std::optional<EngineProfileData> data = ReadEngineProfileData(path);
        const std::shared_ptr<Lutrix> display = data ? DisplayOf(*displays, *data) : nullptr;
        if (!display)
            continue;
        const int64_t answer = OKCancelDialog::DoModalThree(
            Text("kKeptProfile",
                 "A profile of a calibration that was not saved when the program last ended is kept. Save it?"),
            Text("kKeptProfileLater", "Later"), Text("kKeptProfileSave", "Save"),
            Text("kKeptProfileDiscard", "Discard"), display->GetMonitorHandle(), 1);
        // Install runs only for answer 1, and its failure keeps the file; answer 3 removes it
        // without installing.
        if (answer == 3 || (answer == 1 && Install(display, path)))
            QFile::remove(path);
        // The program may begin to quit while the question is open; the remaining files then wait
        // unasked.
        if (App::fQuitting)
            return;
    }
}

} // namespace KeptProfiles
