#include "calibrator/runs/AppTargetFiles.h"

#include "calibrator/core/FileTypeCurve.h"
#include "calibrator/core/FileTypeTarget.h"
#include "calibrator/core/PresentDisplay.h"
#include "calibrator/core/Utils.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/dialogs/TeenyWindow.h"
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

void RememberTarget(const QString& path) {
    if (!Globals::gNewPrefs)
        throw framework::NilObjectException(QStringLiteral("App: no preference store"));
    Globals::gNewPrefs->SetValue(PrefKeys::kOtherTarget, path, true);
}

// The subfolder of the application's preferences folder, created when missing.
QString PreferencesSubfolder(const QString& name) {
    QDir folder =
        PreferencesUtils::GetFolderItemForPreferencesFolder(kCompanyName(), Utils::GetApplicationNameForPrefsFolder());
    folder.mkpath(name);
    return folder.absoluteFilePath(name);
}

// A translated untitled name is offered as a bare file name.
QString SuggestedName(const QString& text) { return RecordFileName::Clean(text, 200); }

void FlashTeenyWindow() {
    TeenyWindow window;
    window.show();
    window.close();
}

void ReadInto(Lutrix& display, int64_t (Lutrix::*open)(const CLumoraTarget&), const CLumoraTarget& target,
              const QString& place) {
    const int64_t code = (display.*open)(target);
    if (code != 0) {
        Utils::DisplayError(Tolva3_10_Strings::IDS_ErrTargetRead(), code, place, QString(), false, 6);
        return;
    }
    RefreshToolWindows();
}

} // namespace

QString GetUntitledTargetNameOnly(const QString& language) {
    const QString name = Tolva3_10_Strings::IDS_UntitledTarget(language);
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

void OpenTargetFile(Lutrix& display, const CLumoraTarget& target) {
    ReadInto(display, &Lutrix::OpenTargetFile, target, QStringLiteral("App-OpenTargetFile"));
}

void OpenCurveFile(Lutrix& display, const CLumoraTarget& target) {
    ReadInto(display, &Lutrix::OpenCurveFile, target, QStringLiteral("App-OpenCurveFile"));
}

void OpenTarget(Lutrix& display) {
    FileDialogRequest request;
    request.filter = FileTypeTarget::All();
    const std::optional<QString> chosen = ShowFileDialog(request);
    if (!chosen)
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    CLumoraTarget target;
    target.SetFSSpec(path, 1);
    const int64_t code = display.OpenTargetFile(target);
    if (code != 0)
        Utils::DisplayError(Tolva3_10_Strings::IDS_ErrTargetRead(), code, QStringLiteral("App-OpenTargetFile"),
                            QString(), false, 6);
    else
        RefreshToolWindows();
    FlashTeenyWindow();
    // Only a file that was read becomes the remembered target, so the target menus never offer a broken one.
    if (code == 0)
        RememberTarget(path);
}

void SaveTarget(const std::shared_ptr<Lutrix>& display) {
    FileDialogRequest request;
    request.save = true;
    request.title = Tolva3_10_Strings::IDS_SaveTargetPrompt();
    request.startFolder = PreferencesSubfolder(QStringLiteral("Targets"));
    request.suggestedName = SuggestedName(Tolva3_10_Strings::IDS_UntitledTarget());
    request.filter = FileTypeTarget::All();
    const std::optional<QString> chosen = ShowFileDialog(request);
    if (!chosen)
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    CLumoraTarget target;
    target.SetFSSpec(path, 1);
    const int64_t code = PresentDisplay(display, kApp).SaveTargetFile(target);
    if (code != 0)
        Utils::DisplayError(Tolva3_10_Strings::IDS_ErrTargetWrite(), code, QStringLiteral("App-SaveTarget"), QString(),
                            false, 6);
    FlashTeenyWindow();
    if (code == 0)
        RememberTarget(path);
}

int64_t SaveCurve(const std::shared_ptr<Lutrix>& display, QString& fileName, QString& filePath) {
    FileDialogRequest request;
    request.save = true;
    request.title = Tolva3_10_Strings::IDS_SaveCurvePrompt();
    request.startFolder = PreferencesSubfolder(QStringLiteral("Curves"));
    request.suggestedName = SuggestedName(Tolva3_10_Strings::IDS_UntitledCurve());
    request.filter = FileTypeCurve::All();
    const std::optional<QString> chosen = ShowFileDialog(request);
    if (!chosen)
        return 2;
    const QFileInfo file(*chosen);
    CLumoraTarget target;
    target.SetFSSpec(file.absoluteFilePath(), 1);
    const int64_t code = PresentDisplay(display, kApp).SaveCurveFile(target);
    if (code != 0) {
        Utils::DisplayError(Tolva3_10_Strings::IDS_ErrTargetWrite(), code, QStringLiteral("App-SaveCurve"), QString(),
                            false, 6);
        // A curve that was not written is no result: its name and path stay with the caller.
        return code == 1 || code == 2 ? -1 : code;
    }
    filePath = *chosen;
    fileName = file.fileName();
    return 1;
}

} // namespace App
