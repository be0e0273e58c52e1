#pragma once

#include <QString>

#include <functional>

class wndMain;

// What the buttons of the test pages do. Each measurement test registers the handler of each of its buttons under
// the button's name (for example "cmdNext_Page2" for the gamut test's start); the handler gets the main window,
// which is the run's TestHost and holds the pages' fields. A test whose start button has no handler cannot be
// ticked. The colour-accuracy test is the main window's own.
namespace TestStarts {

using Handler = std::function<void(wndMain& window)>;

// The buttons a handler may be registered for, with the test each belongs to.
struct Button {
    const char* name;
    int test;
    bool start; // the button that begins the test's turn
};
const Button* FindButton(const QString& name);

// Registers (or, with an empty handler, removes) the handler of a button; returns the previous one. A name that is
// not one of the buttons is refused (nothing registered, empty result).
Handler Set(const QString& button, Handler handler);
Handler Get(const QString& button);
// The test (1-5) has a handler for its start button.
bool Available(int test);

} // namespace TestStarts
