#pragma once

#include <QString>

#include <functional>

namespace framework {

// Every plain modal message box (one text, an OK button) passes through here. Without a hook it shows a modal
// QMessageBox when a QApplication runs on the calling (main) thread, and writes the text to standard error
// otherwise. Tests install a hook that records the texts instead of blocking.
void ShowMessageBox(const QString& text);

using MessageBoxHook = std::function<void(const QString& text)>;
// Installs a hook (an empty function removes it) and returns the one it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// The alert sound.
void Beep();

} // namespace framework
