#pragma once

#include <QString>

#include <cstdint>

// The display-lookup plug-in: which display shows a window, a display's rectangle, and the ICC profile assigned to
// a display.
namespace Scrinet {

// The display's bounds in global desktop coordinates; right and bottom are exclusive (left + width,
// top + height). An unknown display leaves all four 0.
void GetRect(uint32_t displayId, int64_t& left, int64_t& top, int64_t& right, int64_t& bottom);

// The display that shows a window rectangle: the one that holds its centre point, else the one it overlaps most,
// else 0 (no display).
uint32_t DisplayIDForWindow(int64_t left, int64_t top, int64_t width, int64_t height);

// The native path of the display's assigned ICC profile, "" when it has none.
void GetProfilePath(uint32_t displayId, QString& path);
QString GetProfilePath(uint32_t displayId);

// Makes the file the display's profile and loads the profile's video-card gamma into the display's LUT (the
// identity when the profile has none; a LUT that cannot be decoded leaves the current one). True when the display
// now uses that file as its profile.
bool SetProfile(uint32_t displayId, const QString& nativePath);

} // namespace Scrinet
