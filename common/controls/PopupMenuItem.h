#pragma once

#include <QComboBox>
#include <QPointer>

#include <cstdint>

// What one row of a composed sub-menu stands for: the row's index in its source popup menu control.
struct PopupMenuItem {
    int64_t Index = 0;
    QPointer<QComboBox> Menu;
};
