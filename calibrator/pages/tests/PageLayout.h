#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

// One control of a page's layout table: its name and array index (-1: none), its rectangle in page coordinates,
// its text or caption (null: not checked), its point size (0: not checked) and its colour (invalid: not checked;
// the text colour of a label, the fill of a frame).
struct ControlRow {
    const char* name;
    int64_t index;
    QRect place;
    QString text = {};
    int pointSize = 0;
    QColor colour = {};
};

// The control of that name and index among the page's descendants, none when there is no such control.
QWidget* FindControl(const QWidget* page, const char* name, int64_t index = -1);
// Checks the page's size (999 x 677) and every row against the built controls.
void ExpectLayout(const QWidget* page, const std::vector<ControlRow>& rows);
