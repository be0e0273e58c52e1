#pragma once

#include <cstdint>
#include <memory>

class BrindleMenuBar;
class QMainWindow;

// The start-up's menu step: the one place that creates a menu bar.
namespace AppMenuBar {

// The bar of a program mode: large for 2, medium for 1, small for every other value.
std::unique_ptr<BrindleMenuBar> Create(int64_t programMode);

// Builds the bar of the run's program mode (Utils::AppFlavor; an error of the preference store passes to the
// caller), keeps its menus and items in the Globals menu references (none for those the bar lacks), gives the
// Help item the caption "<application name> Help", makes the bar the main window's menu bar and keeps it as
// App::fMbar.
BrindleMenuBar* Install(QMainWindow& mainWindow);

} // namespace AppMenuBar
