#pragma once

#include "common/shell/ProgramShell.h"
#include "platform/framework/CommandLine.h"

#include <QString>

#include <memory>
#include <optional>

namespace framework {
class NamedMutex;
}

// The start-up steps both programs' shells share around the application object, which set its windows up: the
// answers before it exists, the names, icon, focus mark and plain-box window right after, and the single-instance
// mutex taken (a running copy asked to the front).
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
} // namespace ProgramShell
