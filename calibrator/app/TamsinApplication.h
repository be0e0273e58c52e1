#pragma once

#include <QApplication>

// The calibration program's application object: an error that escapes an event handler (a slot, a timer, a
// window's event) goes to App::Event_UnhandledException, which shows it and ends the program with the LUTs put
// back, instead of unwinding through the event loop.
class TamsinApplication : public QApplication {
public:
    TamsinApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
