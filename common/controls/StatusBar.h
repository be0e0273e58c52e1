#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

// One item of the stage bar.
struct StatusBar {
    QString Caption;
    int64_t CaptionOffsetX = 0; // horizontal indent in pixels (0 or 8)
    bool FontBold = false;
    QString FontName;
    int64_t FontSize = 0;
    QColor ForeColor;             // text colour when the item is not the current stage
    QColor ForeColorCurrent;      // text colour of the current stage
    int64_t ProgressBarState = 0; // 0 to do, 1 current, 2 done
    bool visible = true;          // an item with false takes no row
};
