/*
 * Measures one line of tabs and joins their pictures left to right into one picture, colours and
 * masks in separate steps.
 */
#include "analyzer/windows/controls/GraffitiAquaTabPanelDeuxRow.h"

#include "analyzer/windows/controls/GraffitiAquaTabPanelDeuxTab.h"

#include <algorithm>

int GraffitiAquaTabPanelDeuxRow::Width() {
    mWidth = 0;
    for (const GraffitiAquaTabPanelDeuxTab* tab : Tabs)
        mWidth += tab->Width();
    return mWidth;
}

int GraffitiAquaTabPanelDeuxRow::Height() {
    mHeight = 0;
    for (const GraffitiAquaTabPanelDeuxTab* tab : Tabs)
        mHeight = std::max(mHeight, tab->Height());
    return mHeight;
}

MaskedPicture GraffitiAquaTabPanelDeuxRow::Draw() {
    MaskedPicture row(Width(), Height());
    if (row.IsNull())
        return row;
    QImage& rowMask = row.Mask();
    int x = 0;
    const size_t count = Tabs.size();
    for (size_t i = 0; i < count; ++i) {
        GraffitiAquaTabPanelDeuxTab* tab = Tabs[i];
        // Written before the tab draws, because its shape and separators depend on it: three tabs
        // get 0, 1 and 2.
        tab->Position = count == 1 ? 3 : i == 0 ? 0 : i + 1 == count ? 2 : 1;
        MaskedPicture picture = tab->Draw();
        if (picture.IsNull())
            continue;
        picture.DrawOnto(row.Image(), {x, 0});
        // DrawOnto changes colours alone; without this copy the row's mask would stay white and
        // the tab transparent.
        picture.CopyMaskInto(rowMask, {x, 0});
        tab->X = x;
        x += picture.Width();
    }
    return row;
}
