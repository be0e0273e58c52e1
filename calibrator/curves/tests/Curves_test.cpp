#include "calibrator/curves/Curves.h"
#include "calibrator/curves/CurvesEdit.h"
#include "calibrator/curves/GraphCanvas.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/core/Globals.h"
#include "calibrator/runs/AppServices.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>

namespace {

class CurvesTest : public ToolsFixture {
protected:
    void TearDown() override {
        App::SetToolWindowRefresh({});
        ToolsFixture::TearDown();
    }
    static std::array<double, 11> Target(int64_t channel) {
        std::array<double, 11> points{};
        Globals::gGamma->GetTarget(channel, 11, points.data());
        return points;
    }
};

TEST_F(CurvesTest, TheViewerHoldsEveryKindOfTheChosenChannelsAndShowsTheChosenKinds) {
    CalibrateCurrentDisplay();
    Curves window;
    GraphCanvas& chart = *window.mGraphView;
    const auto shown = [&chart] {
        QStringList names;
        for (const auto& set : chart.getSets())
            if (set->Visible())
                names << set->name();
        return names;
    };
    EXPECT_EQ(chart.getSets().size(), 12u); // four kinds, three channels
    EXPECT_EQ(shown().size(), 12);
    window.m_Channel->setCurrentIndex(2);
    EXPECT_EQ(shown(), QStringList({"Green Target", "Green Uncalibrated", "Green Calibrated", "Green Correction"}));
    // A kind not shown stays in the chart, hidden, so that the ranges do not move; the chart shows the change.
    const QImage before = chart.grab().toImage();
    window.m_ShowCorrection->setChecked(false);
    EXPECT_NE(chart.grab().toImage(), before);
    window.m_ShowUncalibrated->setChecked(false);
    ASSERT_EQ(chart.getSets().size(), 4u);
    EXPECT_EQ(shown(), QStringList({"Green Target", "Green Calibrated"}));
    // The target curve of gamma 2.2 at 50 % input, in video levels, as the window sets the chart up.
    const DataSet& target = *chart.getSets()[0];
    ASSERT_EQ(target.count(), 11);
    EXPECT_DOUBLE_EQ(target.xvalue(5), 127.5);
    EXPECT_NEAR(target.yvalue(5), 255 * std::pow(0.5, 2.2), 0.3);
    EXPECT_EQ(chart.tickMarks, 5);
    EXPECT_FALSE(chart.showNodes);
    EXPECT_FALSE(chart.showCaptions());
    EXPECT_EQ(chart.xTickLabelFormat, QStringLiteral("##0"));
    EXPECT_EQ(chart.yTickLabelFormat, QStringLiteral("##0"));
    EXPECT_EQ(chart.xLabel(), QStringLiteral("Input RGB"));
    EXPECT_EQ(chart.yLabel(), QStringLiteral("Output Brightness"));
}

TEST_F(CurvesTest, ArrowsMoveThePointsOfTheChosenChannelsAndTakeEffectInTheLUT) {
    CalibrateCurrentDisplay();
    Globals::gGamma->SetTargetName(QStringLiteral("Mine.tgt"));
    const auto red = Target(0), green = Target(1);
    const VideoLUT before = Globals::gGamma->LastLoadedLUT();
    CurvesEdit window;
    EXPECT_FALSE(window.m_ShowCalibrated->isChecked());
    EXPECT_FALSE(window.m_ShowCalibrated->isEnabled());
    int shown = 0;
    for (const auto& set : window.mGraphView->getSets())
        shown += set->Visible();
    EXPECT_EQ(shown, 6); // target and correction

    window.m_Channel->setCurrentIndex(1); // red only
    window.mUp[4]->click();               // point 5
    EXPECT_DOUBLE_EQ(Target(0)[5], red[5] + CurvesEdit::kStep);
    EXPECT_DOUBLE_EQ(Target(1)[5], green[5]);
    EXPECT_DOUBLE_EQ(Target(0)[4], red[4]);
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), -1.0);
    EXPECT_EQ(Globals::gGamma->GetTargetName(), QStringLiteral("Untitled.tgt"));
    EXPECT_EQ(Globals::gGamma->GetCurveName(), QStringLiteral("Untitled.crv"));
    window.m_Channel->setCurrentIndex(0); // all three
    for (int i = 0; i < 8; ++i)
        window.mDown[0]->click(); // point 1, below zero if need be
    EXPECT_DOUBLE_EQ(Target(1)[1], green[1] - 8 * CurvesEdit::kStep);
    // The correction for the edited target is on the display.
    const VideoLUT edited = Globals::gGamma->LastLoadedLUT();
    ASSERT_EQ(edited.red.size(), before.red.size());
    EXPECT_NE(edited.red, before.red);

    int refreshed = 0;
    App::SetToolWindowRefresh({[&refreshed] { ++refreshed; }, {}, {}});
    window.m_Reset->click();
    EXPECT_EQ(Target(0), red);
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), 2.2);
    EXPECT_EQ(Globals::gGamma->GetTargetName(), QStringLiteral("Mine.tgt"));
    EXPECT_EQ(refreshed, 1);
    const VideoLUT reset = Globals::gGamma->LastLoadedLUT();
    for (size_t i = 0; i < reset.red.size(); i += 64)
        EXPECT_NEAR(reset.red[i], before.red[i], 1e-9) << i;
}

TEST_F(CurvesTest, ATargetWithoutCurvesIsNotReplacedByFlatOnes) {
    // The display's own response, before any reading: there is no curve to move.
    Globals::gGamma->SetTargetGamma(0.0);
    Globals::gGamma->SetTargetName(QStringLiteral("Mine.tgt"));
    CurvesEdit window;
    window.mUp[4]->click();
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), 0.0);
    EXPECT_EQ(Globals::gGamma->GetTargetName(), QStringLiteral("Mine.tgt"));
    // A gamma target on the same display is edited; without readings its correction cannot be made, which the
    // display object reports, once.
    Globals::gGamma->SetTargetGamma(2.2);
    const auto before = Target(2);
    int reports = 0;
    const DisplayErrorDial::ShowHook previous =
        DisplayErrorDial::SetShowHook([&reports](DisplayErrorDial&) { ++reports; });
    window.mUp[4]->click();
    DisplayErrorDial::SetShowHook(previous);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), -1.0);
    EXPECT_DOUBLE_EQ(Target(2)[5], before[5] + CurvesEdit::kStep);
    EXPECT_DOUBLE_EQ(Target(2)[9], before[9]);
}

TEST_F(CurvesTest, ClosingTheEditorKeepsTheEditsEmptiesItsReferenceAndRefreshesTheOthers) {
    CalibrateCurrentDisplay();
    auto* window = new CurvesEdit;
    Globals::gCurvesEdit = window;
    window->mUp[2]->click();
    int refreshed = 0;
    App::SetToolWindowRefresh({[&refreshed] { ++refreshed; }, {}, {}});
    window->close();
    EXPECT_EQ(Globals::gCurvesEdit.data(), nullptr);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), -1.0);
}

} // namespace
