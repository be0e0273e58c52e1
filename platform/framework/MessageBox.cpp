/*
 * Sends each message to the first taker: the hook, the program's window, the plain box, then
 * standard error. The hook works from any thread and is guarded by a mutex; the window and the box
 * are consulted only on the application's own thread and have no lock. The title and the alert
 * sound are likewise functions supplied from outside.
 */
#include "platform/framework/MessageBox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <memory>
#include <mutex>

namespace framework {

namespace {

std::mutex gHookMutex;
MessageBoxHook gHook;            // guarded by gHookMutex
std::function<QString()> gTitle; // read and set on the main thread

// Set and read on the main thread.
MessageBoxHook& ProgramWindow() {
    // Built at the first call, so a setter may run even while another file's static objects are
    // being initialised.
    static MessageBoxHook window;
    return window;
}
MessageBoxHook& PlainBox() {
    static MessageBoxHook box;
    return box;
}
std::function<void()>& Beeper() {
    static std::function<void()> beeper;
    return beeper;
}

// The application object when it is a widget application (told by its class name: this library links no widgets).
QCoreApplication* WidgetApplication() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && app->inherits("QApplication") ? app : nullptr;
}

} // namespace

void ShowMessageBox(const QString& text, MessageIcon icon) {
    MessageBoxHook hook;
    {
        std::lock_guard lock(gHookMutex);
        // Copied so that the hook runs with the mutex released; it may then show another message
        // or replace itself without a deadlock.
        hook = gHook;
    }
    if (hook) {
        hook(text, icon);
        return;
    }
    QCoreApplication* app = WidgetApplication();
    if (app && QThread::currentThread() == app->thread()) {
        if (const MessageBoxHook window = ProgramWindow()) {
            window(text, icon);
            return;
        }
        if (const MessageBoxHook box = PlainBox()) {
            box(text, icon);
            return;
        }
    }
    const QByteArray bytes = text.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
    std::lock_guard lock(gHookMutex);
    MessageBoxHook previous = std::move(gHook);
    gHook = std::move(hook);
    return previous;
}

void SetMessageBoxWindow(MessageBoxHook window) { ProgramWindow() = std::move(window); }

void SetPlainMessageBox(MessageBoxHook box) { PlainBox() = std::move(box); }

void SetMessageBoxTitle(std::function<QString()> title) { gTitle = std::move(title); }

QString MessageBoxTitle() { return gTitle ? gTitle() : QGuiApplication::applicationDisplayName(); }

QString DisplayedLines(QString text) {
    // The pair goes first: replacing single carriage returns before it would turn "a\r\nb" into
    // two line breaks instead of one.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void Beep() {
    if (WidgetApplication() && Beeper())
        Beeper()();
}

void SetBeeper(std::function<void()> beeper) { Beeper() = std::move(beeper); }

} // namespace framework
