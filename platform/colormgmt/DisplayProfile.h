#pragma once

#include <QString>

#include <cstdint>

namespace colormgmt {

// Makes the file the display's profile and loads the profile's video-card gamma into the display's LUT at the LUT's
// own size (the identity when the profile has none; a vcgt that cannot be decoded leaves the current LUT). True when
// the display now uses that file as its profile.
bool UseProfile(uint32_t displayId, const QString& path);

} // namespace colormgmt
