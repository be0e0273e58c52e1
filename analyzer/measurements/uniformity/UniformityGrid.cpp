/*
 * Computes grey levels, window positions and luminance differences for a 3 x 3 grid of screen
 * cells. The functions keep no state between calls, and grey value, colour and percentage all
 * derive from Level, so they stay in step. Readings::Validate runs Differences on each level's
 * luminances, so a set of readings that passes has a finite difference for each cell.
 */
#include "analyzer/measurements/uniformity/UniformityGrid.h"

#include "analyzer/measurements/Measurements.h"

#include <algorithm>
#include <cmath>

namespace UniformityGrid {

namespace {

// Dividing by 3.0 keeps the fraction: levels 0 to 3 give 128, 170.33, 212.67 and 255, which
// GreyValue cuts to 128, 170, 212 and 255.
double Level(int level) { return 128.0 + std::clamp(level, 0, kLevels - 1) * 127.0 / 3.0; }

} // namespace

int GreyValue(int level) { return int(Level(level)); }

double Percentage(int level) { return Level(level) * 100.0 / 255.0; }

QColor LevelColour(int level) {
    const int grey = GreyValue(level);
    return QColor(grey, grey, grey);
}

QPoint PromptPosition(const QRect& patchWindow, int cell, const QSize& prompt) {
    cell = std::clamp(cell, 0, kCells - 1);
    const int column = cell % kCellsPerLine;
    const int row = cell / kCellsPerLine;
    const double width = std::trunc(double(patchWindow.width()) / kCellsPerLine);
    const double height = std::trunc(double(patchWindow.height()) / kCellsPerLine);
    // For a 900 x 600 window at (0, 0) and a 200 x 100 prompt, cell 4 gives (350, 420) and cell 7,
    // in the bottom row, (350, 280).
    const int left = int(std::trunc(patchWindow.left() + column * width + width / 2.0 - double(prompt.width()) / 2.0));
    const int top = row < kCellsPerLine - 1 ? int(patchWindow.top() + (row + 1) * height + kPromptGap)
                                            : int(patchWindow.top() + row * height - prompt.height() - kPromptGap);
    return {left, top};
}

QPoint ResultPosition(const QRect& patchWindow, const QSize& window) {
    const int rowLine = patchWindow.top() + patchWindow.height() / kCellsPerLine;
    return {patchWindow.left() + (patchWindow.width() - window.width()) / 2, rowLine - window.height() / 2};
}

std::optional<std::array<double, kCells>> Differences(const std::array<double, kCells>& luminance) {
    const double centre = luminance[kCentre];
    if (!std::isfinite(centre) || !Measurements::IsLight(centre))
        return std::nullopt;
    std::array<double, kCells> result{};
    for (int i = 0; i < kCells; ++i) {
        if (!std::isfinite(luminance[size_t(i)]))
            return std::nullopt;
        result[size_t(i)] = (luminance[size_t(i)] - centre) * 100.0 / centre;
        // Finite inputs can still overflow: an extremely large luminance times 100 exceeds the
        // range of a double.
        if (!std::isfinite(result[size_t(i)]))
            return std::nullopt;
    }
    return result;
}

std::array<double, kCells> Readings::Luminance(int level) const {
    std::array<double, kCells> result{};
    const auto& cells = levels[size_t(std::clamp(level, 0, kLevels - 1))];
    for (int i = 0; i < kCells; ++i)
        result[size_t(i)] = cells[size_t(i)].Y;
    return result;
}

bool Readings::Validate() const {
    for (int level = 0; level < kLevels; ++level) {
        // Differences sees only Y, so X and Z are checked here.
        for (const XYZColor& c : levels[size_t(level)])
            if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.Z))
                return false;
        if (!Differences(Luminance(level)))
            return false;
    }
    return true;
}

} // namespace UniformityGrid
