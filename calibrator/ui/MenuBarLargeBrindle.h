#pragma once

#include "calibrator/ui/BrindleMenuBar.h"

// The menu bar of program mode 2: File, Tools and Help.
class MenuBarLargeBrindle : public BrindleMenuBar {
    Q_OBJECT
public:
    explicit MenuBarLargeBrindle(QWidget* parent = nullptr);

    // Builds the menus, in the bar's order.
    void Constructor();
    // Each appends one menu and fills it.
    void FileMenu();
    void MenuTools();
    void MenuHelp();
};
