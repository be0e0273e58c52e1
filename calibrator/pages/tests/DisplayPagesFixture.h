#pragma once

#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesWorld.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "platform/framework/ManualClock.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The simulated program with a quiet world (no noise, instant readings) behind one virtual display, its global
// objects, and recorders for the shared message box and the error dialog.
class CoreSampleDialog;

class DisplayPagesFixture : public SimulatedProgram {
protected:
    void SetUp() override;
    void TearDown() override;

    static void SetMode(int64_t mode) { PagesWorld::SetMode(mode); }
    static QString Record(const QString& key);
    // The current display's record file as written, "" when there is none.
    static QByteArray RecordFile();

    // Measuring windows play to their end at once (the clock of the test, a fast step timer) and close themselves.
    void PlayMeasuringWindows();
    // Measuring windows run on their own, with the sensor on the display being measured; where a run waits for the
    // user to turn the display's brightness, the user turns that panel's backlight until the white reads close to
    // the target (3 % above it, as far as the backlight goes) and presses Continue.
    void UserAdjustsBrightness();
    // When set, the user of UserAdjustsBrightness first looks at a run that waits for them: true when it has acted
    // on the window itself (nothing more is done in that pass).
    std::function<bool(CoreSampleDialog&)> mUserAtWindow;

    QStringList mBoxes; // the shared message box, shown at once or deferred
    int64_t mBoxAnswer = 1;
    QStringList mErrors; // the error dialog
    std::shared_ptr<framework::ManualClock> mClock = std::make_shared<framework::ManualClock>(1000.0, 1.0);
};
