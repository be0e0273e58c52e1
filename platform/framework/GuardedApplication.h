#pragma once

#include <QApplication>

#include <exception>

namespace framework {

// An application object through which no error unwinds the event loop: an error that escapes an event handler (a
// slot, a timer, a window's event) goes to the program's handler (null for an error that is no std::exception),
// which shows it and ends the program cleanly. Its labels show plain text (InstallPlainTextLabels), and the plain
// message boxes and the alert sound are the toolkit's (UseWidgetAlerts).
class GuardedApplication : public QApplication {
public:
    using ErrorHandler = bool (*)(const std::exception* error);

    GuardedApplication(int& argc, char** argv, ErrorHandler handler);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorHandler mHandler;
};

} // namespace framework
