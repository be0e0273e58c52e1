#pragma once

#include <QImage>

namespace softproof {

// The pictures of the soft-proof window's tool buttons (32 x 32). Each is drawn on first use and the same picture
// is returned afterwards.
namespace SoftProofIcons {

QImage MagnifierButtonIcon();
QImage HandButtonIcon();
QImage FullScreenButtonIcon();

} // namespace SoftProofIcons

} // namespace softproof
