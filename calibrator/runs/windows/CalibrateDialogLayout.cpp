/*
 * Computes every control rectangle of the calibration window from its width and height alone,
 * touching no widget. Place works in two chains, the bottom block from the lower edge and the
 * luminance column from one third down; later rectangles build on earlier ones, so the order of
 * the assignments matters.
 */
#include "calibrator/runs/windows/CalibrateDialogLayout.h"

#include <cmath>

namespace CalibrateDialogLayout {

namespace {
int Trunc(double v) { return static_cast<int>(std::trunc(v)); }
} // namespace

int ReferenceWidth(int width) { return width >= 1025 ? 700 : 450; }

Placement Place(int width, int height) {
    const double W = width, H = height;
    Placement p;
    p.patch = QRect(0, 0, width, height);

    // At 1920 x 1080 the bar is 700 - 128 - 15 = 557 wide with its top at 911, and its left edge
    // of 681.5 is cut to 681; Cancel follows at 1258 and Continue at 1406.
    const int barWidth = ReferenceWidth(width) - kButtonWidth - 15;
    const int barTop = height - kFinishMsg1Height - kFinishMsg2Height - kProgressHeight - 20;
    p.progress = QRect(Trunc((W - barWidth) / 2), barTop, barWidth, kProgressHeight);
    p.cancel = QRect(p.progress.x() + barWidth + 20, barTop, kButtonWidth, kButtonHeight);
    p.continueButton = QRect(p.cancel.x() + kButtonWidth + 20, barTop, kButtonWidth, kButtonHeight);
    p.finishMsg1 = QRect(0, barTop + kProgressHeight + 2, width, kFinishMsg1Height);
    p.finishMsg2 = QRect(0, p.finishMsg1.y() + kFinishMsg1Height + 2, width, kFinishMsg2Height);

    const int third = Trunc(W / 3);
    p.curVal = QRect(Trunc(W * 2 / 3), Trunc(H / 3), third, kCurValHeight);
    p.barDisplay =
        QRect(Trunc(p.curVal.x() + third / 4.0), p.curVal.y() + kCurValHeight + 2, Trunc(third / 2.0), kBarHeight);
    p.updateMsg = QRect(p.curVal.x(), p.barDisplay.y() + kBarHeight + 2, third, kUpdateMsgHeight);
    p.update = QRect(Trunc(p.curVal.x() + (third - kButtonWidth) / 2.0), p.updateMsg.y() + kUpdateMsgHeight + 2,
                     kButtonWidth, kButtonHeight);
    p.checkBlackWhite = QRect(p.update.x(), p.update.y() + kButtonHeight + kCheckGap, kButtonWidth, kButtonHeight);
    return p;
}

} // namespace CalibrateDialogLayout
