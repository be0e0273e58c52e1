#include "calibrator/app/TamsinApplication.h"

#include "calibrator/app/StartupTrace.h"

#include "calibrator/core/AppQuit.h"

#include <exception>

TamsinApplication::TamsinApplication(int& argc, char** argv) : QApplication(argc, argv) {
    StartupTrace::InstallIfAsked(this);
}

bool TamsinApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        App::Event_UnhandledException(&error);
    } catch (...) {
        App::Event_UnhandledException(nullptr);
    }
    return true;
}
