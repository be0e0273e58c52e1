#pragma once

#include <QString>

#include <concepts>
#include <functional>
#include <utility>

namespace framework {

// The icon of a plain message box: a notice, or an error the user must know of.
enum class MessageIcon { Information, Error };

// Every plain modal message box (one text, an OK button) passes through here. Without a hook it shows the program's
// own message window (SetMessageBoxWindow), else the toolkit's plain box (SetPlainMessageBox), when a widget
// application runs on the calling (main) thread, and writes the text to standard error otherwise. Tests install a
// hook that records the texts instead of blocking. This library shows no window itself: the window side
// (platform_framework_widgets' UseWidgetAlerts) gives it the plain box and the alert sound.
void ShowMessageBox(const QString& text, MessageIcon icon = MessageIcon::Information);

using MessageBoxHook = std::function<void(const QString& text, MessageIcon icon)>;
// Installs a hook (an empty function removes it) and returns the one it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
// The same for a hook that takes the text alone.
template <typename TextHook>
requires std::invocable<TextHook&, const QString&> &&
    (!std::invocable<TextHook&, const QString&, MessageIcon>)MessageBoxHook SetMessageBoxHook(TextHook hook) {
    return SetMessageBoxHook(
        MessageBoxHook([hook = std::move(hook)](const QString& text, MessageIcon) mutable { hook(text); }));
}

// The program's own window for the plain boxes, so that they look like its other alerts; an empty function leaves
// them to the toolkit's plain box.
void SetMessageBoxWindow(MessageBoxHook window);

// The toolkit's plain box, shown when the program has no window of its own for the boxes (an empty function: none,
// the text goes to standard error).
void SetPlainMessageBox(MessageBoxHook box);

// The title of the boxes on screen: what the function gives (the program's window title), or the application's
// display name while none is set (an empty function).
void SetMessageBoxTitle(std::function<QString()> title);
QString MessageBoxTitle();

// The text with its line ends ("\r\n", "\r") made "\n", as a message box or label shows them: the program's texts
// break their lines with a carriage return.
QString DisplayedLines(QString text);

// The alert sound, when the window side has given one (SetBeeper); silent otherwise.
void Beep();
void SetBeeper(std::function<void()> beeper);

} // namespace framework
