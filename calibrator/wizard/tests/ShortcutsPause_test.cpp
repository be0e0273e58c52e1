#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "calibrator/wizard/tests/WizardFixture.h"
#include "common/controls/HelpPopupMenu.h"
#include "platform/framework/ManualClock.h"
#include "plugins/lutrix/Lutrix.h"

#include <memory>

namespace {

using namespace Enums::eWS;

class ShortcutsPause : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        mPreviousClock = framework::SetClock(mClock);
    }
    void TearDown() override {
        mWindow.reset();
        framework::SetClock(mPreviousClock);
        App::fQuitting = false;
        App::mMainAppWindow = nullptr;
        WizardFixture::TearDown();
    }

    std::shared_ptr<framework::ManualClock> mClock = std::make_shared<framework::ManualClock>();
    std::shared_ptr<framework::Clock> mPreviousClock;
    std::unique_ptr<AppDialog> mWindow;
};

// The popup's redraw pause serves a change the user can see: the opening of the main window, before it is shown,
// waits for nothing, and a change of the shown popup still pauses for its five ticks.
TEST_F(ShortcutsPause, OnlyAShownWindowWaitsForThePopupsRedraw) {
    SetMode(2);
    SetRecord(QStringLiteral("FirstCal"), QStringLiteral("1"));
    Globals::gGamma->SetMonitorType(lutrix::MonitorType::None);
    mWindow = std::make_unique<AppDialog>(PageContext{&DisplaySession::Program()});
    App::mMainAppWindow = mWindow.get();
    mWindow->FixSize();
    EXPECT_TRUE(mClock->Pauses().empty()) << "the window opened with a pause";
    mWindow->show();

    // Soft proof -> introduction: the popup stays as it was; introduction -> display type: the information track
    // disables it.
    mWindow->NextButton_Action();
    ASSERT_EQ(mWindow->PagePanel1()->CurrentId(), INF_Introduction);
    EXPECT_TRUE(mClock->Pauses().empty());
    mWindow->NextButton_Action();
    ASSERT_EQ(mWindow->PagePanel1()->CurrentId(), TGT_MonitorType);
    EXPECT_FALSE(mWindow->ShortcutsCombo()->isEnabled());
    EXPECT_EQ(mClock->Pauses(), (std::vector<framework::ManualClock::Pause>{{5.0, true}}));
}

} // namespace
