#pragma once

#include <QApplication>

// The analysis program's application object: an error that escapes an event handler (a slot, a timer, a window's
// event) goes to App::Event_UnhandledException, which shows it, puts the display under test back and ends the
// program, instead of unwinding through the event loop.
class RavelApplication : public QApplication {
public:
    RavelApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
