#include "calibrator/tools/Colorimeter.h"
#include "calibrator/tools/Information.h"

#include "calibrator/state/Globals.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/testsupport/PrivateHome.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

extern QString gXServerError;
extern bool gXServerRunning;

namespace {

// The program's global objects as start-up makes them on a real X server without simulation mode: the displays
// come from XRandR, and no sensor is attached.
class ToolWindowsOnXServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gXServerRunning)
            GTEST_SKIP() << gXServerError.toStdString();
        ASSERT_TRUE(mHome.IsValid());
        display::DisplayServices::SetBackend(nullptr);
        framework::SetMessageBoxHook([this](const QString& text) { mMessages.append(text); });
        mPrevious = DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            QStringList texts;
            for (const QLabel* l : dialog.findChildren<QLabel*>())
                texts.append(l->text());
            mMessages.append(texts.join(QLatin1Char(' ')));
        });
        Globals::LoadPreferences();
        ASSERT_TRUE(Globals::Constructor());
    }
    void TearDown() override {
        if (!gXServerRunning)
            return;
        SimulatedProgram::ReleaseProgramGlobals();
        DisplayErrorDial::SetShowHook(mPrevious);
        framework::SetMessageBoxHook({});
        display::DisplayServices::SetBackend(nullptr);
    }

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    DisplayErrorDial::ShowHook mPrevious;
};

TEST_F(ToolWindowsOnXServer, BothWindowsOpenAndTheColorimeterKnowsThereIsNoSensor) {
    ASSERT_GE(display::DisplayServices::ActiveDisplays().size(), 1u);
    {
        Information info;
        info.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
        EXPECT_TRUE(info.m_TxtGammaCtl->text().contains(QLatin1String("na")));
        EXPECT_EQ(info.m_TxtColorTempDeltaCtl->text(), QStringLiteral("na\nna"));
    }
    Colorimeter meter;
    EXPECT_TRUE(meter.fSensorNotSelected);
    EXPECT_FALSE(meter.TakeReading->isEnabled());
    EXPECT_TRUE(mMessages.join(QLatin1Char('|')).contains(QLatin1String("No sensor was selected")))
        << mMessages.join(QLatin1Char('|')).toStdString();
    meter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&meter));
    meter.TakeReading_Action(); // without a sensor: nothing at all
    EXPECT_TRUE(meter.m_XYZ->text().isEmpty());
    EXPECT_FALSE(meter.TakeReading->isEnabled());
    // The patch shows the fields' colour, white, as the display's own values.
    const QImage patch = meter.m_Patch->grab().toImage();
    EXPECT_EQ(patch.pixelColor(patch.width() / 2, patch.height() / 2), QColor(255, 255, 255));
    ASSERT_TRUE(meter.m_colorspace.has_value());
}

} // namespace
