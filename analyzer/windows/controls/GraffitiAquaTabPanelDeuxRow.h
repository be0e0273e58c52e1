#pragma once

#include "analyzer/windows/controls/MaskedPicture.h"

#include <vector>

class GraffitiAquaTabPanelDeuxTab;

// One line of tabs of the drawn tab strip, made afresh at every layout: its tabs left to right, edge to edge,
// top-aligned, in one picture with mask. Drawing writes each tab's Position and X.
class GraffitiAquaTabPanelDeuxRow {
public:
    std::vector<GraffitiAquaTabPanelDeuxTab*> Tabs; // shared with the strip's list
    int X = 0;                                      // left edge of the row picture in the strip
    int Y = 0;                                      // top edge of the row picture in the strip

    // The sum of the tabs' widths and the greatest tab height (0 for an empty row).
    int Width();
    int Height();
    // The row's picture (Width x Height with mask); null when it cannot be made. A tab that yields no picture is
    // skipped: it keeps its X and the next tab takes its place.
    MaskedPicture Draw();

private:
    int mWidth = 0;
    int mHeight = 0;
};
