#include "analyzer/app/RavelApplication.h"

#include "analyzer/app/AppQuit.h"

#include <exception>

RavelApplication::RavelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool RavelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        App::Event_UnhandledException(&error);
    } catch (...) {
        App::Event_UnhandledException(nullptr);
    }
    return true;
}
