#include "common/dialogs/ProgramStart.h"

#include "common/controls/FocusMarkStyle.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/KeyHandling.h"
#include "platform/display/DisplayServerCheck.h"
#include "platform/framework/ActivationChannel.h"
#include "platform/framework/FontResolution.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/Resources.h"

#include <QApplication>
#include <QIcon>

namespace ProgramShell {

std::optional<int> BeforeApplication(int argc, char** argv, const framework::ProgramInfo& info) {
    // Without a display the toolkit would abort, so the program says what is missing itself.
    if (const std::optional<int> code = display::AnswerBeforeStart(argc, argv, info))
        return code;
    framework::UseLayoutFontResolution();
    return std::nullopt;
}

void NameApplication(const QString& name) {
    // The application object has its own connection now: the check's may go without the server resetting.
    display::ReleaseCheckedDisplay();
    framework::ApplyLayoutDefaultFont();
    QApplication::setApplicationName(name);
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    // Names the desktop entry, so the desktop finds the program's icon and groups its windows under it.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.corvane.") + name);
    // The program's icon on every window (alerts and prompts show it too).
    QApplication::setWindowIcon(framework::ProgramIcon());
    // The focus mark shows on the dark grounds of the windows too.
    FocusMarkStyle::Install();
    // The plain message boxes are the program's own alert window, placed as every alert is.
    framework::SetMessageBoxWindow([](const QString& text, framework::MessageIcon) { AlertDialog::ShowPlain(text); });
    // Without a window manager, a window that goes gives the keyboard back to the one beneath it.
    KeyHandling::InstallKeyboardReturn();
}

bool EnterSingleInstance(std::unique_ptr<framework::NamedMutex>& mutex, bool& entered, const QString& name) {
    mutex = std::make_unique<framework::NamedMutex>(name);
    entered = false;
    if (!mutex->TryEnter()) {
        // The running copy's window comes to the front; this one says why it ends.
        framework::RequestActivation(*mutex);
        return false;
    }
    entered = true;
    return true;
}

} // namespace ProgramShell
