/*
 * Puts the jobs' questions to the user as a text prompt or a file dialog; a file request goes to
 * the replaceable hook first, and either answer then passes through the same extension step for
 * saving.
 */
#include "calibrator/runs/windows/AppPrompts.h"

#include "calibrator/core/FileType.h"
#include "calibrator/runs/AppRoomLight.h"
#include "calibrator/state/App.h"
#include "common/dialogs/TextPromptWindowModal.h"
#include "platform/framework/MessageBox.h"

#include <QFileDialog>
#include <QFileInfo>

#include <utility>

namespace App {

// A QPointer turns null by itself once the dialog is destroyed, so test it before use.
QPointer<QDialog> fSoftProofDialog;

namespace {

FileDialogHook gFileDialogHook;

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

// On entry reply holds the text handed to the prompt; a cancel clears it, so callers must go by
// the result, as Profile_ does.
bool DoTextPrompt(const QString& title, const QString& label, const QString& inputMask, QString& reply, bool) {
    TextPromptWindowModal prompt(title, label, inputMask, reply, GetVireoIcon(), 64);
    TextPromptWindowModal::ShowModal(prompt);
    if (prompt.DidCancel()) {
        reply.clear();
        return true;
    }
    // Bounds the result itself: a reply of 70 UTF-16 units comes back as its first 64.
    reply = prompt.Reply().left(64);
    return false;
}

// After the swap, hook holds the previous one, which the caller can put back later; an empty hook
// brings the platform dialog back.
FileDialogHook SetFileDialogHook(FileDialogHook hook) {
    std::swap(gFileDialogHook, hook);
    return hook;
}

std::optional<QString> ShowFileDialog(const FileDialogRequest& request) {
    std::optional<QString> chosen = AskFileDialog(request);
    if (chosen && request.save)
        chosen = WithFilterExtension(*chosen, request.filter);
    return chosen;
}

void ShowRoomLightProfiles(const Lutrix* display) {
    const QString report = RoomLightProfilesReport(display);
    if (!report.isEmpty())
        framework::ShowMessageBox(report);
}

} // namespace App
