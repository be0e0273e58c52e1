#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

// One item of the stage bar. A new item is hidden: it must be marked visible to take a row.
struct StatusBar {
    QString Caption;
    int64_t CaptionOffsetX = 0; // horizontal indent in pixels (0 or 8)
    int64_t CaptionOffsetY = 0; // vertical nudge of the caption; only the analysis program's step bar uses it
    bool CondenseText = false;  // carried with the item; nothing reads it
    bool FontBold = false;
    QString FontName;
    int64_t FontSize = 0;
    QColor ForeColor = Qt::black;        // text colour when the item is not the current stage
    QColor ForeColorCurrent = Qt::black; // text colour of the current stage
    int64_t ProgressBarState = 0;        // 0 to do, 1 current, 2 done
    bool visible = false;                // an item with false takes no row
};
