#pragma once

#include "platform/framework/CommandLine.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

namespace framework {
class NamedMutex;
}

// What both programs' shells share around their own start-up and shut-down: the steps before and after the
// application object exists, the single-instance mutex, the handling of an error no other code caught, and the
// program's resources and icon picture. Each program keeps its own names, texts and order of the rest.
namespace ProgramShell {

// Before the application object: --help and --version answered and a missing display said (the exit code then,
// nothing when the program starts); otherwise the layout's font resolution is chosen. The display check's connection
// stays open until NameApplication, so that an X server with no other client does not reset under the toolkit's.
std::optional<int> BeforeApplication(int argc, char** argv, const framework::ProgramInfo& info);
// Right after it: the display check's connection closed, the layout's default font, the program's name (also its
// desktop entry "com.corvane.<name>") and the company's, the program icon on every window, the focus mark on the dark
// grounds of the windows and the keyboard given back to the window beneath one that goes
// (KeyHandling::InstallKeyboardReturn).
void NameApplication(const QString& name);

// Takes the program's single-instance mutex of that name; false (the mutex kept, not entered) when another copy
// holds it, whose main window is then asked to come to the front.
bool EnterSingleInstance(std::unique_ptr<framework::NamedMutex>& mutex, bool& entered, const QString& name);
// Leaves the mutex when start-up entered it and lets it go.
void LeaveSingleInstance(std::unique_ptr<framework::NamedMutex>& mutex, bool entered);

// The report of an error no other code caught.
struct ErrorReport {
    int64_t errorNumber = 0;
    QString message; // "UnhandledException" when the error had none
    QString place;   // "App.UnhandledException"
    QString className;
    QStringList stack;    // readable lines
    QStringList rawStack; // the frames as captured
};
// Shows the error in the modal message box and answers its report. error may be null (an error of no known type).
ErrorReport ShowUnhandledError(const std::exception* error);

// The folder of the program's shipped resources, looked up again when the remembered one has gone.
QDir ResourcesFolder();
// The application icon picture at 64 x 64 (none when the program has no icon).
QImage IconPicture();

} // namespace ProgramShell
