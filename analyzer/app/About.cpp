/*
 * Fills in the shared AboutWindow for the analysis program. The constructor runs Event_Open
 * itself, so a window is complete before DoModal hands it to the show hook or to exec.
 */
#include "analyzer/app/About.h"

#include "analyzer/app/MainWindowOpener.h"
#include "analyzer/app/globals.h"
#include "common/dialogs/WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>

#include <utility>

namespace {

About::ControlKeyQuery gControlKey;
About::ShowHook gShowHook;

bool ControlKeyDown() {
    if (gControlKey)
        return gControlKey();
    // queryKeyboardModifiers asks the window system for the state at this moment;
    // keyboardModifiers would give the state as of the last event the program received.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

} // namespace

About::About(QWidget* parent) : AboutWindow(parent, {QString(), true, QColor(0x9A, 0x9A, 0x9A)}) {
    setObjectName(QStringLiteral("About"));
    Event_Open();
}

void About::Event_Open() {
    OpenParts(ControlKeyDown());
    setWindowTitle(globals::GetApplicationNameForTitle() + QStringLiteral("+ ") + globals::GetApplicationVersion());
    Utils::DoCenterOnMainScreen(this, false);
}

void About::DoModal() {
    // A dialog of the main window: window managers give such a modal window no minimise or maximise button.
    About window(App::ExistingMainWindow());
    if (gShowHook)
        gShowHook(window);
    else
        window.exec();
}

About::ControlKeyQuery About::SetControlKeyQuery(ControlKeyQuery query) {
    // After the swap the parameter holds the previous function, so a caller can keep the result
    // and install it again later.
    std::swap(gControlKey, query);
    return query;
}

About::ShowHook About::SetShowHook(ShowHook hook) {
    std::swap(gShowHook, hook);
    return hook;
}
