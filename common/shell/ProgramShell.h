#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

namespace framework {
class NamedMutex;
}

// What both programs' shells share around their own shut-down: the single-instance mutex let go, the handling of an
// error no other code caught, the program's resources and icon picture, and the opening of an address with the
// desktop. No window is shown here but through the plain message box, so the programs' logic builds on it without
// Qt Widgets; the start-up steps that set the windows up are ProgramStart.h's (common/dialogs). Each program keeps
// its own names, texts and order of the rest.
namespace ProgramShell {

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
// Opens the address with the desktop's program for it (the web browser for a web address); where nothing can open it
// (no browser set up), the user is told so in a message that names the address, and false comes back.
bool OpenWithDesktop(const QUrl& url);

} // namespace ProgramShell
