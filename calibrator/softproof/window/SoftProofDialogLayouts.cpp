// The two layouts of the soft-proof window chosen by the screens' available size when it opens: the smaller one
// lowers the window and reshapes the preview to 4:3 for small screens, the larger one grows window and preview for
// large screens. Every change is applied to the control's current geometry.
#include "calibrator/softproof/window/SoftProofDialog.h"

#include "calibrator/softproof/window/DropRectangle.h"
#include "calibrator/softproof/window/SoftProofListbox.h"
#include "calibrator/softproof/window/ToggleLabel.h"
#include "common/controls/BetterLookingButton.h"
#include "common/controls/ZellToolButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

namespace softproof {

namespace {

constexpr int64_t kSmallScreenBound = 800;
constexpr int64_t kLargeScreenHeight = 1000;
constexpr int64_t kLargeScreenWidth = 1400;
constexpr int kGrowWidth = 173;
constexpr int kGrowHeight = 130;
constexpr int kReduceHeight = 58;
constexpr double kSmallCanvasShape = 4.0 / 3.0;
constexpr int kExtraShift = 3;
constexpr int kListMargin = 5;

void MoveBy(QWidget* w, int dx, int dy) { w->move(w->x() + dx, w->y() + dy); }
void GrowBy(QWidget* w, int dw, int dh) { w->resize(w->width() + dw, w->height() + dh); }

} // namespace

// A least height below 800 decides alone, whatever the width, while the larger layout needs both
// of its bounds: 1920x1055 beside 1280x1000 gives 1000 and 1280, which misses 1400 and keeps the
// form. A false answer from the screen test, as for an empty list of screens, keeps the form too.
SoftProofDialog::Layout SoftProofDialog::ChooseLayout(const std::vector<Screen>& screens) {
    int64_t leastHeight = 0, leastWidth = 0;
    if (!DisplayUnderWindow::DoTestScreenSizes(screens, leastHeight, leastWidth))
        return Layout::Form;
    if (leastHeight < kSmallScreenBound)
        return Layout::Smaller;
    if (leastHeight >= kLargeScreenHeight && leastWidth >= kLargeScreenWidth)
        return Layout::Larger;
    return Layout::Form;
}

// The steps are relative, so they must run once, on the form's own geometry; a second run would
// add 173 and 130 again. The canvas goes from 667x500 to 840x630.
void SoftProofDialog::DoResizeForLargerHeight() {
    // The form parks these below its bottom edge, the folder button at 810 under a window 750
    // high. The window grows to 880, so without the move to 940 that button would come into view.
    for (QWidget* w : std::initializer_list<QWidget*>{mSourceButtonFiles, mSourceButtonFolder, mEmptyRect})
        MoveBy(w, 0, kGrowHeight);
    setFixedSize(width() + kGrowWidth, height() + kGrowHeight);
    GrowBy(mPromptText, kGrowWidth, 0);
    GrowBy(mImageName, kGrowWidth, 0);
    GrowBy(mOurSoftProofCanvas, kGrowWidth, kGrowHeight);
    CanvasShapeChanged();
    GrowBy(mFileListBox, 0, kGrowHeight);
    MoveBy(mFullName, 0, kGrowHeight);
    MoveBy(mAdvancedSettingsButton, 0, kGrowHeight);
    for (QWidget* w : BlockBelowCanvas())
        MoveBy(w, kGrowWidth, kGrowHeight);
    mLayout = Layout::Larger;
}

void SoftProofDialog::DoResizeForSmallerHeight() {
    // The old width is read before the resize because the shift depends on it. For the form's
    // 667x500 canvas: 500 - 58 = 442 high, trunc(442 * 4 / 3) = 589 wide, shift 667 - 589 + 3 =
    // 81.
    const int w0 = mOurSoftProofCanvas->width();
    const int newHeight = mOurSoftProofCanvas->height() - kReduceHeight;
    const int newWidth = static_cast<int>(std::trunc(newHeight * kSmallCanvasShape));
    const int shift = w0 - newWidth + kExtraShift;
    mOurSoftProofCanvas->setGeometry(mOurSoftProofCanvas->x() + shift, mOurSoftProofCanvas->y(), newWidth, newHeight);
    CanvasShapeChanged();
    // The left edge follows the canvas and the width gives up the same 81, so the right edge stays
    // at 1218.
    mImageName->setGeometry(mImageName->x() + shift, mImageName->y(), mImageName->width() - shift,
                            mImageName->height());
    for (QWidget* w : std::initializer_list<QWidget*>{mMagnifierButton, mHandButton, mFullScreenB, mResetCropButton,
                                                      mScalingLabel, mScaleFactorLabel, mPresetsLabel, mPresetPopup})
        MoveBy(w, shift, 0);
    // The list gains 81 - 5 = 76 pixels, which widens its gap to the tool column by 5. The clear
    // button moves by the same 76, the settings button by half of it, 38.
    GrowBy(mFileListBox, shift - kListMargin, -kReduceHeight);
    MoveBy(mClearButton, shift - kListMargin, 0);
    MoveBy(mFullName, 0, -kReduceHeight);
    mAdvancedSettingsButton->move(
        static_cast<int>(std::trunc(mAdvancedSettingsButton->x() + (shift - kListMargin) / 2.0)),
        mAdvancedSettingsButton->y() - kReduceHeight);
    for (QWidget* w : BlockBelowCanvas())
        MoveBy(w, 0, -kReduceHeight);
    setFixedSize(width(), height() - kReduceHeight);
    mLayout = Layout::Smaller;
}

// Both layouts move these as one group; a control under the canvas that is absent here would stay
// behind when the canvas changes height.
std::vector<QWidget*> SoftProofDialog::BlockBelowCanvas() const {
    return {mProfilesLabel, mProfilesPopup,   mPreviewBox,        mPreviewLabel,    mIntentLabel,
            mIntentPopup,   mGamutWarningBox, mGamutWarningLabel, mTypeFilterLabel, mTypeFilterPopup,
            mBlackPointBox, mBlackPointLabel, mCloseButton};
}

} // namespace softproof
