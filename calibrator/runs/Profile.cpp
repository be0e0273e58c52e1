#include "calibrator/runs/Profile.h"

#include "calibrator/measure/RecipeLists.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/runs/RunHistory.h"
#include "calibrator/state/Globals.h"
#include "plugins/lutrix/Lutrix.h"

#include <bit>

// The sample block handed to the correction object is 32 records of X, Y, Z as 64-bit little-endian doubles, 24
// bytes each; an array of XYZColor is exactly that here.
static_assert(sizeof(XYZColor) == 24 && std::endian::native == std::endian::little);

namespace {

const std::vector<Enums::eCS> kPrefix = {0, 17, 33};
const std::vector<Enums::eCS> kMeasureAll = {30, 56, 10, 19, 21, 98, 22, 23, 24, 25, 32, 18, 29, 33};
// Gray only: the primaries stay those the correction object held.
const std::vector<Enums::eCS> kGrayOnly = {0, 17, 30, 56, 31, 10, 19, 21, 98, 25, 32, 18, 29, 33};

} // namespace

void Profile::Bind(const RunContext& context) {
    const Lutrix& gamma = context.display;
    gamma.GetCorrectedWhite(mWhitePoint);
    gamma.GetCorrectedGray(mGrayPoint);
    gamma.GetCorrectedBlack(mBlackPoint);
    gamma.GetUncorrectedRed(mRedPhosphor);
    gamma.GetUncorrectedGreen(mGrnPhosphor);
    gamma.GetUncorrectedBlue(mBluPhosphor);
    CoreSample::Bind(context);
}

void Profile::Destructor() { CoreSample::Destructor(); }

std::vector<Enums::eCS> Profile::TaskList(int64_t runMode) {
    if (runMode == 1)
        return RecipeLists::Compose(kPrefix, kMeasureAll);
    if (runMode == 2)
        return kGrayOnly;
    return {};
}

void Profile::InitTaskList(int64_t runMode) { SetTaskList(TaskList(runMode)); }

int64_t Profile::Dispatch(int64_t& done) {
    done = 0;
    switch (mTask) {
    case kStepButtons:
        if (View())
            View()->DisableButtons();
        Advance();
        return 0;
    case kStepBlack:
        mPatchColor = 0x000000;
        if (View()) {
            View()->SetMessage(QString());
            View()->SetColor(mPatchColor);
        }
        Advance();
        return 0;
    case kStepSaveValues:
        SaveValues();
        Advance();
        return 0;
    default:
        return CoreSample::Dispatch(done);
    }
}

void Profile::SaveValues() {
    // Corrected gray, black, white and primaries, then the gray ramp as a sample block of mSamplesToTake + 1
    // records.
    SetCorrected();
    // The record is written when the run completes, so a run cancelled after the hand-over leaves none.
    QueueHistoryRecord(RunHistory::GrayRunRecord(*this, RunDisplay(), RunSensor(), kHistoryProcess));
}
