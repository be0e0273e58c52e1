#pragma once

#include "analyzer/windows/controls/MaskedPicture.h"

#include <QString>

class GraffitiAquaTabPanelDeux;

// One tab of the drawn tab strip: its caption and its strip. It measures itself from the caption (5 pixels of
// space each side; one caption line + 7 high) and draws itself as a glossy picture with mask whose body, border and
// caption colours come from the strip and depend on whether it is the selected tab (the strip's TabValue equals
// its Index) and on its Position in its row: 0 first of several, 1 middle, 2 last of several, 3 alone.
class GraffitiAquaTabPanelDeuxTab {
public:
    explicit GraffitiAquaTabPanelDeuxTab(const QString& caption);

    int Index = 0;    // place in the strip's list, written by the strip
    int Position = 0; // place in its row, written by the row before it draws the tab
    int X = 0;        // left edge inside its row picture, written by the row when it draws the tab

    QString Text() const { return mText; }
    // Stores the caption; a tab of a strip asks it for a repaint.
    void SetText(const QString& caption);
    GraffitiAquaTabPanelDeux* Parent() const { return mParent; }
    // Stores the strip and asks it for a repaint.
    void SetParent(GraffitiAquaTabPanelDeux* strip);

    // Measured afresh on every call, in the default font of an off-screen picture.
    int Width() const;
    int Height() const;

    // The tab's picture (Width x Height, with mask); only for a tab of a strip. Null when a picture cannot be made.
    MaskedPicture Draw() const;

private:
    // The outline and separators of the tab's Position, over the border gradient; null when it cannot be made.
    MaskedPicture Draw_Tab_Border() const;
    bool Selected() const;

    GraffitiAquaTabPanelDeux* mParent = nullptr;
    QString mText;
};
