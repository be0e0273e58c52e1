#include "calibrator/app/MenuCommands.h"
#include "calibrator/app/tests/ShellFixture.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/core/Globals.h"
#include "calibrator/tools/Colorimeter.h"
#include "calibrator/tools/Information.h"
#include "calibrator/ui/AppMenuBar.h"
#include "calibrator/ui/MenuHandlers.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/simulation/SensorPlacement.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The user's road through the program's Tools menu in simulation mode, on a display calibrated in the test.
class ToolWindowsRoad : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StartGlobals();
        App::RegisterMenuCommands();
        Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t(2)); // the large menu bar
        mMain = std::make_unique<QMainWindow>();
        AppMenuBar::Install(*mMain);
        simulation::SensorPlacement::Set(Globals::gGamma->GetMonitorHandle(), 0.5, 0.5);
    }
    void TearDown() override {
        for (QPointer<QWidget>* w : {&Globals::gInfo, &Globals::gColorimeter})
            delete w->data();
        mMain.reset();
        simulation::SensorPlacement::Clear();
        MenuHandlers::Clear();
        ShellFixture::TearDown();
    }
    static void Choose(const char* item) {
        ASSERT_TRUE(Globals::MenuTools);
        for (QAction* a : Globals::MenuTools->actions())
            if (a->objectName() == QLatin1String(item)) {
                a->trigger();
                return;
            }
        FAIL() << item;
    }
    static std::vector<double> Numbers(const QLabel* box) {
        std::vector<double> values;
        for (const QString& line : box->text().split(QLatin1Char('\n')))
            values.push_back(line.section(QLatin1Char(' '), 0, 0).toDouble());
        return values;
    }

    std::unique_ptr<QMainWindow> mMain;
};

TEST_F(ToolWindowsRoad, InformationSummarisesTheCalibrationAndTheColorimeterReadsTypedPatches) {
    const std::shared_ptr<Lutrix> g = ToolsFixture::CalibrateCurrentDisplay();

    Choose("MenuItemInformation");
    auto* info = qobject_cast<Information*>(Globals::gInfo.data());
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    const QStringList white = info->m_TxtLuminance->text().split(QLatin1Char('\n'));
    ASSERT_EQ(white.size(), 3);
    EXPECT_NEAR(white[2].toDouble(), g->GetCorrectedWhiteLuminance(), 0.05);
    const QStringList delta = info->m_TxtColorTempDeltaCtl->text().split(QLatin1Char('\n'));
    ASSERT_EQ(delta.size(), 2);
    EXPECT_LT(delta[0].toDouble(), 1.0) << delta[0].toStdString(); // the calibrated white meets 6500 K
    EXPECT_TRUE(info->m_TxtGammaCtl->text().contains(QLatin1String("\n2.20 (0.00)\n")));

    Choose("MenuItemColorimeter");
    auto* meter = qobject_cast<Colorimeter*>(Globals::gColorimeter.data());
    ASSERT_TRUE(meter);
    ASSERT_TRUE(meter->TakeReading->isEnabled());
    QApplication::setActiveWindow(meter);
    const struct {
        const char *r, *g, *b;
    } patches[] = {{"255", "255", "255"}, {"128", "128", "128"}, {"200", "0", "100"}};
    for (const auto& p : patches) {
        SCOPED_TRACE(testing::Message() << p.r << "," << p.g << "," << p.b);
        for (const auto& [field, text] :
             {std::pair{meter->m_RGB_R, p.r}, std::pair{meter->m_RGB_G, p.g}, std::pair{meter->m_RGB_B, p.b}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(text));
            ASSERT_EQ(field->text(), QString::fromLatin1(text));
        }
        meter->TakeReading->click();
        // The same patch read by the instrument alone, through the display's calibrated LUT.
        const XYZColor expected = ToolsFixture::Read(QString::fromLatin1(p.r).toInt(), QString::fromLatin1(p.g).toInt(),
                                                     QString::fromLatin1(p.b).toInt());
        const std::vector<double> xyz = Numbers(meter->m_XYZ);
        ASSERT_EQ(xyz.size(), 3u);
        EXPECT_NEAR(xyz[1], expected.Y, 7 * (0.002 * expected.Y + 0.002) + 0.001); // both readings are noisy
        if (QLatin1String(p.g) == QLatin1String("255")) {
            // The calibrated white is the target's white of 6500 K.
            XYZColor target;
            g->GetTargetWhitePoint(target);
            const double sum = target.X + target.Y + target.Z;
            const std::vector<double> xyY = Numbers(meter->m_xyY);
            EXPECT_NEAR(xyY[0], target.X / sum, 0.003);
            EXPECT_NEAR(xyY[1], target.Y / sum, 0.003);
        }
    }
}

} // namespace
