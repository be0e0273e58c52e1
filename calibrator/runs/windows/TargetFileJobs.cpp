#include "calibrator/runs/windows/TargetFileJobs.h"
#include "calibrator/runs/windows/AppPrompts.h"

#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/AppTargetFiles.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "common/dialogs/TeenyWindow.h"
#include "plugins/lutrix/CLumoraTarget.h"

#include <QFileInfo>

namespace App {

namespace {

void FlashTeenyWindow() {
    TeenyWindow window;
    window.show();
    window.close();
}

// Shows the failure, when there is one, in the error dialog; true when there was none.
bool Shown(const std::optional<RunFailure>& failure) {
    if (!failure)
        return true;
    Utils::DisplayError(failure->text, failure->code, failure->where, failure->name, false, 6);
    return false;
}

} // namespace

void OpenTargetFile(Lutrix& display, const CLumoraTarget& target) { Shown(ReadTargetFile(display, target)); }

void OpenCurveFile(Lutrix& display, const CLumoraTarget& target) { Shown(ReadCurveFile(display, target)); }

void OpenTarget(Lutrix& display) {
    const std::optional<QString> chosen = ShowFileDialog(OpenTargetRequest());
    if (!chosen)
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    CLumoraTarget target;
    target.SetFSSpec(path, 1);
    const bool read = Shown(ReadTargetFile(display, target));
    FlashTeenyWindow();
    // Only a file that was read becomes the remembered target, so the target menus never offer a broken one.
    if (read)
        RememberTarget(path);
}

void SaveTarget(const std::shared_ptr<Lutrix>& display) {
    const std::optional<QString> chosen = ShowFileDialog(SaveTargetRequest());
    if (!chosen)
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    const bool written = Shown(WriteTargetFile(display, path));
    FlashTeenyWindow();
    if (written)
        RememberTarget(path);
}

int64_t SaveCurve(const std::shared_ptr<Lutrix>& display, QString& fileName, QString& filePath) {
    const std::optional<QString> chosen = ShowFileDialog(SaveCurveRequest());
    if (!chosen)
        return 2;
    const QFileInfo file(*chosen);
    const std::optional<RunFailure> failure = WriteCurveFile(display, file.absoluteFilePath());
    if (!Shown(failure)) {
        // A curve that was not written is no result: its name and path stay with the caller.
        return failure->code == 1 || failure->code == 2 ? -1 : failure->code;
    }
    filePath = *chosen;
    fileName = file.fileName();
    return 1;
}

} // namespace App
