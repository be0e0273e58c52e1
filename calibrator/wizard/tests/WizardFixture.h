#pragma once

#include "calibrator/wizard/WizardSheet.h"
#include "platform/testsupport/PrivateHome.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Simulation mode with a chosen number of displays in a private home, the global objects as start-up makes them,
// the wizard's shared state at its start values, and the wizard's outside services answered by the test.
class AppDialog;

class WizardFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rebuilds the world and the global objects with that many displays (the first current), their panels named
    // "Screen 1", "Screen 2"... or all by the name given.
    void StartDisplays(int count, const QString& panelName = {});
    void SetMode(int64_t mode);
    // The current display's record as that of a calibrated display whose information is complete.
    void MarkCalibrated();
    void SetRecord(const QString& key, const QString& value);
    void SetMonitorType(int64_t type);
    // The current display's colour-temperature presets and slider (1: present) and room-light mode.
    void SetDisplayControls(int64_t presets, int64_t slider, int64_t ambient);
    // The advanced-settings choice of the settings page, the assistant or matching workflow of the workflow page,
    // the expert console's next action, the repeat-calibration action, and the first displays chosen to match.
    static void SetPageChoices(bool advanced, bool assistant, bool matching, int64_t expertAction, int64_t recalAction,
                               int matchedDisplays);
    QString Record(const QString& key);
    // A plain widget hosting a new page panel, opened.
    void OpenSheet();
    // The world, the display and the pages' answers that a walk through the wizard names: its program mode and
    // number of displays, a calibrated display or one never calibrated (of an unknown type), the display's
    // colour-temperature controls and room-light mode, what the monitor list and the Control key answer, one-click
    // calibration, and the choices of the workflow, settings, expert and repeat-calibration pages.
    template <class Walk> void PrepareWalk(const Walk& walk);

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    std::unique_ptr<QWidget> mHost;
    WizardSheet* mSheet = nullptr;

    // What the panel told its host.
    std::vector<int64_t> mStageIds;
    int mEnds = 0;
    int mBeeps = 0;

    // The answers of the outside services.
    int64_t mMakeModelMode = -1; // the monitor list knows the display when not -1
    bool mControlDown = false;
    bool mOneClick = false;
    bool mPromptForName = false;
    bool mBrightnessNecessary = false;
    int mRoomLightSwitches = 0;
    int mRoomLightReports = 0; // what a room-light run saved, told to the user
    int mInformationRefreshes = 0;
};

template <class Walk> void WizardFixture::PrepareWalk(const Walk& walk) {
    if (walk.displays != 1)
        StartDisplays(walk.displays);
    SetMode(walk.mode);
    if (walk.calibrated) {
        MarkCalibrated();
    } else {
        SetRecord(QStringLiteral("FirstCal"), QStringLiteral("1"));
        SetMonitorType(-1);
    }
    SetDisplayControls(walk.presets, walk.slider, walk.ambient);
    mMakeModelMode = walk.makeModel;
    mControlDown = walk.controlDown;
    mOneClick = walk.oneClick;
    mPromptForName = walk.promptForName;
    SetPageChoices(walk.advanced, walk.assistant, walk.matching, walk.expertAction, walk.recalAction,
                   walk.matching ? walk.displays : 0);
}

// The wizard's fixture with the main window, opened by the test.
class MainWindowFixture : public WizardFixture {
protected:
    void TearDown() override;
    // Makes the main window, sized as start-up sizes it, and shows it.
    void Open();

    std::unique_ptr<AppDialog> mWindow;
};
