#pragma once

#include "calibrator/ui/BrindleMenuBar.h"

// The menu bar of program mode 1: File and Help.
class MenuBarMediumMacBrindle : public BrindleMenuBar {
    Q_OBJECT
public:
    explicit MenuBarMediumMacBrindle(QWidget* parent = nullptr);

    // Builds the menus, in the bar's order.
    void Constructor();
    // Each appends one menu and fills it.
    void FileMenu();
    void MenuHelp();
};
