#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

// The display profile published on the root window of the default X display, as colour-managed programs read it:
// property _ICC_PROFILE for the first display, _ICC_PROFILE_<n> for display n, type CARDINAL, format 8.
// No function exits or throws on an X error, and all of them answer "nothing" when no X server runs.
namespace colormgmt::x11 {

// "_ICC_PROFILE" for index 0, "_ICC_PROFILE_<n>" otherwise.
QString ProfilePropertyName(int displayIndex);
// The property's bytes; nothing when there is no X server, no such property, a property of another type or
// format, or one larger than maxBytes.
std::optional<QByteArray> ReadProfileProperty(int displayIndex, size_t maxBytes);
// Replaces the property with the bytes. False when the X server is missing or refused.
bool WriteProfileProperty(int displayIndex, const QByteArray& bytes);
// Removes the property. False when the X server is missing or refused.
bool DeleteProfileProperty(int displayIndex);

} // namespace colormgmt::x11
