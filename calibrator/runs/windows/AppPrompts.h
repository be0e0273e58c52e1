#pragma once

#include "calibrator/runs/AppServices.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class Lutrix;

// The windows the jobs ask and tell the user through: the shared one-line text prompt, the platform's file dialogs
// and the report of a room-light-switching calibration.
namespace App {

// The shared one-line text prompt: true when the user cancelled (reply then empty). At most 64 characters.
bool DoTextPrompt(const QString& title, const QString& label, const QString& inputMask, QString& reply, bool unused);

// The platform's file dialog for a request: the chosen absolute path, or nothing when the user cancelled. Tests
// answer through the hook. A name typed for saving without an extension gets the filter's (WithFilterExtension).
using FileDialogHook = std::function<std::optional<QString>(const FileDialogRequest& request)>;
FileDialogHook SetFileDialogHook(FileDialogHook hook);
std::optional<QString> ShowFileDialog(const FileDialogRequest& request);

// Shows what a room-light-switching calibration saved (RoomLightProfilesReport) in a message box; nothing when the
// report is empty.
void ShowRoomLightProfiles(const Lutrix* display);

// The soft-proof window while DoViewSoftProof runs.
extern QPointer<QDialog> fSoftProofDialog;

} // namespace App
