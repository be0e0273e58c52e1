#pragma once

#include "calibrator/ui/BrindleMenuBar.h"

// The menu bar of every program mode other than 1 and 2 (normally 0): Go and Help.
class MenuBarSmallMacBrindle : public BrindleMenuBar {
    Q_OBJECT
public:
    explicit MenuBarSmallMacBrindle(QWidget* parent = nullptr);

    // Builds the menus, in the bar's order.
    void Constructor();
    // Each appends one menu and fills it.
    void MenuGo();
    void MenuHelp();
};
