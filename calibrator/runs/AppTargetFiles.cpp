/*
 * Prepares the file dialogs for target and curve files and carries out the chosen reads and writes
 * on a display object. Reads take a display reference and a ready CLumoraTarget, while writes take
 * a shared pointer and a path that is turned into a CLumoraTarget here. Both directions turn the
 * display's code into an optional RunFailure through FailureOf. RememberTarget is a separate step:
 * no read or write here calls it, so the caller decides when a path is stored.
 */
#include "calibrator/runs/AppTargetFiles.h"

#include "calibrator/core/FileTypeCurve.h"
#include "calibrator/core/FileTypeTarget.h"
#include "calibrator/core/PresentDisplay.h"
#include "calibrator/core/Utils.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/RecordFileName.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDir>
#include <QFileInfo>

namespace App {

namespace {

constexpr char kApp[] = "App";

// The subfolder of the application's preferences folder, created when missing.
QString PreferencesSubfolder(const QString& name) {
    QDir folder =
        PreferencesUtils::GetFolderItemForPreferencesFolder(kCompanyName(), Utils::GetApplicationNameForPrefsFolder());
    // mkpath also succeeds when the folder is already there, so asking for the same dialog again
    // does no harm.
    folder.mkpath(name);
    return folder.absoluteFilePath(name);
}

// A translated untitled name is offered as a bare file name.
QString SuggestedName(const QString& text) { return RecordFileName::Clean(text, 200); }

std::optional<RunFailure> FailureOf(int64_t code, RunReport report) {
    // Zero is the only code taken as success; every other value, negative ones too, is reported
    // with its code.
    if (code == 0)
        return std::nullopt;
    return ReportedFailure(report, code);
}

// The member pointer selects the open operation, so targets and curves share one rule: the tool
// windows refresh only after a read that returned 0.
std::optional<RunFailure> ReadInto(Lutrix& display, int64_t (Lutrix::*open)(const CLumoraTarget&),
                                   const CLumoraTarget& target, RunReport report) {
    std::optional<RunFailure> failure = FailureOf((display.*open)(target), report);
    if (!failure)
        RefreshToolWindows();
    return failure;
}

CLumoraTarget TargetAt(const QString& path) {
    CLumoraTarget target;
    target.SetFSSpec(path, 1);
    return target;
}

} // namespace

QString GetUntitledTargetNameOnly(const QString& language) {
    const QString name = Tolva3_10_Strings::IDS_UntitledTarget(language);
    // Cuts the last four characters, the length of ".tgt": "Untitled.tgt" has 12, so 8 remain. The
    // lower bound matters for names under four characters, since left() with a negative count
    // returns the whole string.
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

FileDialogRequest OpenTargetRequest() {
    FileDialogRequest request;
    request.filter = FileTypeTarget::All();
    return request;
}

FileDialogRequest SaveTargetRequest() {
    FileDialogRequest request;
    request.save = true;
    request.title = Tolva3_10_Strings::IDS_SaveTargetPrompt();
    request.startFolder = PreferencesSubfolder(QStringLiteral("Targets"));
    request.suggestedName = SuggestedName(Tolva3_10_Strings::IDS_UntitledTarget());
    request.filter = FileTypeTarget::All();
    return request;
}

FileDialogRequest SaveCurveRequest() {
    FileDialogRequest request;
    request.save = true;
    request.title = Tolva3_10_Strings::IDS_SaveCurvePrompt();
    request.startFolder = PreferencesSubfolder(QStringLiteral("Curves"));
    request.suggestedName = SuggestedName(Tolva3_10_Strings::IDS_UntitledCurve());
    request.filter = FileTypeCurve::All();
    return request;
}

std::optional<RunFailure> ReadTargetFile(Lutrix& display, const CLumoraTarget& target) {
    return ReadInto(display, &Lutrix::OpenTargetFile, target, RunReport::TargetReadFailed);
}

std::optional<RunFailure> ReadCurveFile(Lutrix& display, const CLumoraTarget& target) {
    return ReadInto(display, &Lutrix::OpenCurveFile, target, RunReport::CurveReadFailed);
}

std::optional<RunFailure> WriteTargetFile(const std::shared_ptr<Lutrix>& display, const QString& path) {
    // An absent display ends in an exception from PresentDisplay, not in a RunFailure, so callers
    // have two ways of failing to handle.
    return FailureOf(PresentDisplay(display, kApp).SaveTargetFile(TargetAt(path)), RunReport::TargetWriteFailed);
}

std::optional<RunFailure> WriteCurveFile(const std::shared_ptr<Lutrix>& display, const QString& path) {
    return FailureOf(PresentDisplay(display, kApp).SaveCurveFile(TargetAt(path)), RunReport::CurveWriteFailed);
}

void RememberTarget(const QString& path) {
    if (!Globals::gNewPrefs)
        throw framework::NilObjectException(QStringLiteral("App: no preference store"));
    Globals::gNewPrefs->SetValue(PrefKeys::kOtherTarget, path, true);
}

} // namespace App
