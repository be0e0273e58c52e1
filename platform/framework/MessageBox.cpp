#include "platform/framework/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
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
    static MessageBoxHook window;
    return window;
}

QApplication* WidgetApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

} // namespace

void ShowMessageBox(const QString& text, MessageIcon icon) {
    MessageBoxHook hook;
    {
        std::lock_guard lock(gHookMutex);
        hook = gHook;
    }
    if (hook) {
        hook(text, icon);
        return;
    }
    QApplication* app = WidgetApplication();
    if (app && QThread::currentThread() == app->thread()) {
        if (const MessageBoxHook window = ProgramWindow()) {
            window(text, icon);
            return;
        }
        QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                        gTitle ? gTitle() : QApplication::applicationDisplayName(), DisplayedLines(text),
                        QMessageBox::Ok);
        box.exec();
        return;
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

void SetMessageBoxTitle(std::function<QString()> title) { gTitle = std::move(title); }

QString DisplayedLines(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void Beep() {
    if (WidgetApplication())
        QApplication::beep();
}

} // namespace framework
