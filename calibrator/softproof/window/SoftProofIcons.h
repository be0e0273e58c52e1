#pragma once

#include <QCursor>
#include <QImage>

namespace softproof {

// The pictures of the soft-proof window's tool buttons (32 x 32) and the magnifier cursors, which the system does
// not have. Each is drawn on first use and the same picture is returned afterwards.
namespace SoftProofIcons {

QImage MagnifierButtonIcon();
QImage HandButtonIcon();
QImage FullScreenButtonIcon();
// The magnifier with "+" (larger) or "-" (smaller), its hot spot in the centre of the glass.
QCursor MagnifyCursor(bool larger);

} // namespace SoftProofIcons

} // namespace softproof
