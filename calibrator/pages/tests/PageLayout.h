#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

class QWidget;

// One control of a page's layout table: its name and array index (-1: none; no index: any control of that name,
// or the page itself), its rectangle in page coordinates, whether it is shown (unset: not checked), its text or
// caption (null: not checked), its point size (0: not checked) and its colour (invalid: not checked; the text colour
// of a label, the fill of a frame).
struct ControlRow {
    const char* name;
    std::optional<int64_t> index;
    QRect place;
    std::optional<bool> shown;
    QString text;
    int pointSize = 0;
    QColor colour;

    // A control found by its name alone.
    ControlRow(const char* name, const QRect& place, QString text = {})
        : name(name), index(std::nullopt), place(place), text(std::move(text)) {}
    ControlRow(const char* name, int64_t index, const QRect& place, QString text = {}, int pointSize = 0,
               QColor colour = {})
        : name(name), index(index), place(place), text(std::move(text)), pointSize(pointSize), colour(colour) {}
    // Also checks whether the control is shown (a bool only, so that a caption is never taken for it).
    template <std::same_as<bool> Shown>
    ControlRow(const char* name, int64_t index, const QRect& place, Shown shown, QString text = {}, int pointSize = 0,
               QColor colour = {})
        : name(name), index(index), place(place), shown(shown), text(std::move(text)), pointSize(pointSize),
          colour(colour) {}
};

// The control of that name and index among the page's descendants (no index: the first of that name, or the page
// itself), none when there is no such control.
QWidget* FindControl(const QWidget* page, const QString& name, std::optional<int64_t> index = -1);
// The place of the named control in the page's coordinates, empty when there is none.
QRect PageRect(const QWidget* page, const QString& name);
// The text a label, button or field shows.
QString TextOf(const QWidget* control);
// The pictures the window's page canvases ask for that are missing: "canvas: picture" for each canvas named a
// picture that did not load.
QStringList MissingPictures(const QWidget* window);
// Checks the page's size and every row against the built controls.
void ExpectLayout(const QWidget* page, const std::vector<ControlRow>& rows, const QSize& size = {999, 677});

// Places print as left, top, width x height in failure messages.
void PrintTo(const QRect& rect, std::ostream* os);
void PrintTo(const QString& text, std::ostream* os);
