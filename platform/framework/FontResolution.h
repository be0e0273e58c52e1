#pragma once

namespace framework {

// The windows are laid out in pixels, and their font sizes are points of 1/72 inch on that same grid: a 13-point
// label is 13 pixels high whatever the screen's resolution, so texts fit the places the layouts give them. Call
// before the application object exists; a font resolution the user set in QT_FONT_DPI is kept.
void UseLayoutFontResolution();

// After the application object exists: the font of windows that set none of their own, at the size the layouts
// assume.
void ApplyLayoutDefaultFont();

} // namespace framework
