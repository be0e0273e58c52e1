#pragma once

#include <QRect>

// Where the calibration window puts its controls on a display of a given size. The patch covers the window; a
// bottom block holds the progress bar centred, Cancel and Continue to its right and two full-width message lines
// below; a column in the right third, from one third down, holds the luminance readout, its gauge, the Update hint
// and the Update button, with the black/white check button under Update, clear of every other control.
// Quotients are taken in floating point and truncated toward zero.
namespace CalibrateDialogLayout {

// The controls' sizes as the window builds them, which the placement keeps.
constexpr int kButtonWidth = 128, kButtonHeight = 22;
constexpr int kFinishMsg1Height = 24, kFinishMsg2Height = 105, kProgressHeight = 20;
constexpr int kCurValHeight = 55, kBarHeight = 25, kUpdateMsgHeight = 46;
// The check button sits this far below Update.
constexpr int kCheckGap = 8;

struct Placement {
    QRect patch, progress, cancel, continueButton, finishMsg1, finishMsg2;
    QRect curVal, barDisplay, updateMsg, update, checkBlackWhite;
};

// The reference width: 700 on a display wider than 1024 points, 450 otherwise.
int ReferenceWidth(int width);
Placement Place(int width, int height);

} // namespace CalibrateDialogLayout
