#include "calibrator/runs/AppServices.h"

#include "calibrator/state/App.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "common/dialogs/TextPromptWindowModal.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/framework/NamedMutex.h"

#include <QDialog>
#include <QFileDialog>

#include "calibrator/core/FileType.h"

namespace App {

QPointer<QDialog> fSoftProofDialog;
bool isCalibrationOn = true;

namespace {
PreferencesDialogHook gPreferencesHook;
bool gSensorModelWithoutDevice = false;
ToolWindowRefresh gRefresh;
ValidationResultsHook gValidationHook;
FileDialogHook gFileDialogHook;
} // namespace

bool UtilityRunning() {
    framework::NamedMutex mutex(QStringLiteral("PelwinBusy"));
    if (!mutex.TryEnter())
        return true;
    mutex.Leave();
    return false;
}

bool DoTextPrompt(const QString& title, const QString& label, const QString& inputMask, QString& reply, bool) {
    TextPromptWindowModal prompt(title, label, inputMask, reply, GetVireoIcon(), 64);
    TextPromptWindowModal::ShowModal(prompt);
    if (prompt.DidCancel()) {
        reply.clear();
        return true;
    }
    reply = prompt.Reply().left(64);
    return false;
}

void ShowPreferencesDialog() {
    if (gPreferencesHook)
        gPreferencesHook();
}

PreferencesDialogHook SetPreferencesDialogHook(PreferencesDialogHook hook) {
    std::swap(gPreferencesHook, hook);
    return hook;
}

void SetSensorModelWithoutDevice(bool chosen) { gSensorModelWithoutDevice = chosen; }

bool SensorModelWithoutDevice() { return gSensorModelWithoutDevice; }

void RefreshToolWindows() {
    if (gRefresh.information)
        gRefresh.information();
    if (gRefresh.curves)
        gRefresh.curves();
    if (gRefresh.curvesEdit)
        gRefresh.curvesEdit();
}

void SetToolWindowRefresh(ToolWindowRefresh refresh) { gRefresh = std::move(refresh); }

void RefreshInformationWindow() {
    if (gRefresh.information)
        gRefresh.information();
}

void ShowValidationResults(const Lutrix& display) {
    if (gValidationHook)
        gValidationHook(display);
}

ValidationResultsHook SetValidationResultsHook(ValidationResultsHook hook) {
    std::swap(gValidationHook, hook);
    return hook;
}

FileDialogHook SetFileDialogHook(FileDialogHook hook) {
    std::swap(gFileDialogHook, hook);
    return hook;
}

namespace {

// The hook's answer or the platform dialog's.
std::optional<QString> AskFileDialog(const FileDialogRequest& request) {
    if (gFileDialogHook)
        return gFileDialogHook(request);
    QFileDialog dialog(nullptr, request.title, request.startFolder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(FileType::DialogNameFilters(request.filter));
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

} // namespace

QString WithFilterExtension(const QString& path, const QString& filter) {
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    for (const QString& name : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const FileType* type = FileType::Registered(name);
        if (type && !type->ExtensionList().isEmpty())
            return path + type->ExtensionList().first();
    }
    return path;
}

std::optional<QString> ShowFileDialog(const FileDialogRequest& request) {
    std::optional<QString> chosen = AskFileDialog(request);
    if (chosen && request.save)
        chosen = WithFilterExtension(*chosen, request.filter);
    return chosen;
}

QDir DoGetSystemProfilesFolder(int64_t domain) {
    const colormgmt::Domain d = domain == 0   ? colormgmt::Domain::User
                                : domain == 1 ? colormgmt::Domain::Local
                                              : colormgmt::Domain::System;
    return QDir(colormgmt::ProfileFolder(d));
}

} // namespace App
