#pragma once

#include <QList>

class QWidget;

namespace softproof {

// The soft-proof window's controls that only make sense with an image shown (the image name, the profile, intent,
// proofing, filter and scale controls), handed in by the window in this order with the image name first.

// Shows or hides the group. The first control stands for the whole group: when its visibility already is as
// asked, nothing is changed; otherwise every control of the group is set in the order given.
void ShowImageControls(const QList<QWidget*>& group, bool visible);

// Sets the full-screen button's visibility when it differs from the asked one.
void ShowFullscreenButton(QWidget* button, bool visible);

} // namespace softproof
