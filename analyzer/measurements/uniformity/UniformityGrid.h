#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

// The numbers of the screen uniformity test: a 3 x 3 grid of cells numbered row by row from the top left (cell 4
// is the centre, the reference), four grey levels from 128 to 255, the placement of the prompt beside a cell and
// each cell's difference from the centre.
namespace UniformityGrid {

constexpr int kCells = 9;
constexpr int kCellsPerLine = 3;
constexpr int kCentre = 4;
constexpr int kLevels = 4;
// The placement prompt's distance from its cell.
constexpr int kPromptGap = 20;

// Level k (0-3): the grey 128 + k * 127 / 3 truncated, and its percentage of full drive, untruncated. Outside 0-3:
// the nearest level.
int GreyValue(int level);
double Percentage(int level);
// The patch colour of a level: the grey on all three channels.
QColor LevelColour(int level);

// The top left of a prompt of that size for a cell of a patch window: centred on the cell's column, 20 pixels
// below the cell in the top two rows and 20 pixels above it in the bottom row. Cells outside 0-8 count as the
// nearest cell.
QPoint PromptPosition(const QRect& patchWindow, int cell, const QSize& prompt);
// The top left of the results window of that size over the patch window showing the cells' values (each cell's
// lines centred in it): centred on the middle column and on the line between the first and second rows, in the
// free space between the values of cells 2 and 5, away from every cell's values.
QPoint ResultPosition(const QRect& patchWindow, const QSize& window);

// Each cell's difference from the centre in percent, (Y(i) - Y(4)) * 100 / Y(4). None when the centre reads no
// light (below Measurements::kMinLight) or a luminance is not finite.
std::optional<std::array<double, kCells>> Differences(const std::array<double, kCells>& luminance);

// The readings of one run, by level and cell.
struct Readings {
    std::array<std::array<XYZColor, kCells>, kLevels> levels{};

    // The luminances of one level's cells.
    std::array<double, kCells> Luminance(int level) const;
    // Every component is finite and every level's centre reads light, so every difference is finite.
    bool Validate() const;
};

} // namespace UniformityGrid
