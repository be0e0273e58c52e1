#include "calibrator/curves/Curves.h"
#include "calibrator/curves/CurvesEdit.h"
#include "calibrator/curves/CurvesNew.h"
#include "calibrator/curves/GraphCanvas.h"
#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/TargetFileJobs.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>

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

TEST_F(CurvesTest, TheChartHoldsTheShownKindsOfTheChosenChannelsInOrder) {
    CalibrateCurrentDisplay();
    Curves window(DisplaySession::Program());
    GraphCanvas& chart = *window.mGraphView;
    struct Case {
        int selector;
        std::array<bool, 4> shown; // target, uncalibrated, calibrated, correction
        QStringList names;
    };
    const Case cases[] = {
        {0,
         {true, true, true, true},
         {"Red Target", "Green Target", "Blue Target", "Red Uncalibrated", "Green Uncalibrated", "Blue Uncalibrated",
          "Red Calibrated", "Green Calibrated", "Blue Calibrated", "Red Correction", "Green Correction",
          "Blue Correction"}},
        {3, {true, true, true, true}, {"Blue Target", "Blue Uncalibrated", "Blue Calibrated", "Blue Correction"}},
        {2, {true, false, true, false}, {"Green Target", "Green Calibrated"}},
        {1, {false, false, false, true}, {"Red Correction"}},
        {0, {false, false, false, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        chart.reset();
        window.SetGraphs_(Globals::gGamma, c.selector, c.shown[0], c.shown[1], c.shown[2], c.shown[3]);
        QStringList names;
        for (const auto& set : chart.getSets()) {
            names << set->name();
            EXPECT_TRUE(set->Visible()) << set->name().toStdString(); // a calibrated display has every curve
            const bool black = set->name().contains("calibrated", Qt::CaseInsensitive);
            const QColor colour = set->name().startsWith("Red")     ? QColor(0xFF0000)
                                  : set->name().startsWith("Green") ? QColor(0x00FF00)
                                                                    : QColor(0x0000FF);
            EXPECT_EQ(set->getColor(), black ? QColor(Qt::black) : colour) << set->name().toStdString();
        }
        EXPECT_EQ(names, c.names);
        // Labels and formats are set however many series there are.
        EXPECT_EQ(chart.xLabel(), QStringLiteral("Input RGB"));
        EXPECT_EQ(chart.yLabel(), QStringLiteral("Output Brightness"));
        EXPECT_EQ(chart.tickMarks, 5);
        EXPECT_FALSE(chart.showNodes);
        EXPECT_FALSE(chart.showCaptions());
        EXPECT_EQ(chart.xTickLabelFormat, QStringLiteral("##0"));
        EXPECT_EQ(chart.yTickLabelFormat, QStringLiteral("##0"));
    }
    // The index arrays name the series last added per channel.
    chart.reset();
    window.SetGraphs_(Globals::gGamma, 0, true, true, true, true);
    EXPECT_EQ(window.ixTarg[2], 2);
    EXPECT_EQ(window.ixUnca[0], 3);
    EXPECT_EQ(window.ixCorr[1], 10);
    // The target curve of gamma 2.2 at 50 % input, in video levels.
    const DataSet& target = *chart.getSets()[0];
    ASSERT_EQ(target.count(), 11);
    EXPECT_DOUBLE_EQ(target.xvalue(5), 127.5);
    EXPECT_DOUBLE_EQ(target.xvalue(10), 255.0);

    // A display whose target gamma is 0 has its target added but hidden; the viewer's boxes redraw.
    Globals::gGamma->SetTargetGamma(0.0);
    window.m_Channel->setCurrentIndex(1);
    window.m_ShowUncalibrated->setChecked(false);
    ASSERT_EQ(chart.getSets().size(), 3u);
    EXPECT_EQ(chart.getSets()[0]->name(), QStringLiteral("Red Target"));
    EXPECT_FALSE(chart.getSets()[0]->Visible());
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join('\n').toStdString();
}

// The target, calibrated and correction curves are scaled by the white end of the drawn display's own LUT, the
// uncalibrated curve never; a failed LUT read is told once per refresh and leaves the curves unscaled.
TEST_F(CurvesTest, CurvesAreScaledByTheirOwnDisplaysLUTWhite) {
    StartWithTwoDisplays();
    CalibrateCurrentDisplay();
    const std::shared_ptr<Lutrix> main = Globals::gGamma;
    const std::shared_ptr<Lutrix> side = Globals::gGammaTracker->GetGammaObject(1) == main
                                             ? Globals::gGammaTracker->GetGammaObject(0)
                                             : Globals::gGammaTracker->GetGammaObject(1);
    ASSERT_TRUE(side && side != main);
    Curves window(DisplaySession::Program());
    GraphCanvas& chart = *window.mGraphView;
    struct Case {
        std::array<int64_t, 3> mainTops, sideTops; // the LUT's white ends, 0..255
        bool drawSide;
        double scale;
    };
    const Case cases[] = {
        {{255, 255, 255}, {255, 255, 255}, false, 1.0},
        {{200, 220, 240}, {255, 255, 255}, false, 240.0 / 255.0},
        {{255, 255, 255}, {100, 150, 120}, true, 150.0 / 255.0}, // the side display's own LUT, not the main one's
        {{100, 100, 100}, {255, 255, 255}, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        DeviceSupport::SetWhitepointLUT(main->GetMonitorHandle(), c.mainTops[0], c.mainTops[1], c.mainTops[2]);
        DeviceSupport::SetWhitepointLUT(side->GetMonitorHandle(), c.sideTops[0], c.sideTops[1], c.sideTops[2]);
        const std::shared_ptr<Lutrix> drawn = c.drawSide ? side : main;
        drawn->SetTargetGamma(2.2);
        chart.reset();
        window.SetGraphs_(drawn, 1, true, true, false, false);
        ASSERT_EQ(chart.getSets().size(), 2u);
        const DataSet& target = *chart.getSets()[0];
        EXPECT_NEAR(target.yvalue(10), 255.0 * c.scale, 1e-9);
        EXPECT_NEAR(target.yvalue(5), 255.0 * std::pow(0.5, 2.2) * c.scale, 0.3);
        if (drawn == main) { // the side display has no readings, so no uncalibrated curve
            std::array<double, 11> uncalibrated{};
            ASSERT_TRUE(drawn->GetUncalibrated(0, 11, uncalibrated.data()));
            EXPECT_DOUBLE_EQ(chart.getSets()[1]->yvalue(10), uncalibrated[10] * 255.0);
        }
    }
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join('\n').toStdString();

    // A display whose LUT cannot be read: one message for the refresh, and curves drawn as they are, not at zero.
    display::ActiveDisplay gone;
    gone.id = 0x1234;
    gone.screenName = QStringLiteral("Gone");
    auto unknown = std::make_shared<Lutrix>(gone);
    unknown->SetTargetGamma(2.2);
    chart.reset();
    window.SetGraphs_(unknown, 0, true, false, true, true);
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].startsWith("Curve.GetLumScale-GetWhitepointLUT err = ")) << mMessages[0].toStdString();
    ASSERT_FALSE(chart.getSets().empty());
    EXPECT_NEAR(chart.getSets()[0]->yvalue(10), 255.0, 1e-9);
}

// Points 1 to 9 of the chosen channels move by the step, unclamped; the others and the end points stay.
TEST_F(CurvesTest, PointMovesTouchOnlyTheChosenPointsAndChannels) {
    struct Case {
        int selector, point;
        int steps; // signed number of 1/256 steps
        std::array<bool, 3> moved;
    };
    const Case cases[] = {
        {0, 4, 1, {true, true, true}},    {1, 4, 1, {true, false, false}},
        {3, 0, -3, {false, false, true}}, {2, 8, 10, {false, true, false}}, // 0.98 + 10/256: above 1, not clamped
        {0, 0, -100, {true, true, true}},                                   // below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selector << " " << c.point << " " << c.steps);
        Globals::gGamma->SetTargetGamma(-1.0);
        std::array<double, 11> start{};
        for (int i = 0; i < 11; ++i)
            start[size_t(i)] = i / 10.0;
        start[9] = 0.98;
        for (int64_t ch = 0; ch < 3; ++ch)
            Globals::gGamma->SetTarget(ch, 11, start.data());
        Globals::gGamma->SetTargetName(QStringLiteral("Mine.tgt"));
        Curves window(DisplaySession::Program());
        for (int k = 0; k < std::abs(c.steps); ++k)
            ASSERT_TRUE(
                window.AdjustPoint(*Globals::gGamma, c.selector, c.point, c.steps > 0 ? 1.0 / 256 : -1.0 / 256));
        for (int64_t ch = 0; ch < 3; ++ch) {
            const auto now = Target(ch);
            for (size_t i = 0; i < 11; ++i) {
                const bool moves = c.moved[size_t(ch)] && i == size_t(c.point + 1);
                EXPECT_NEAR(now[i], start[i] + (moves ? c.steps * 0.00390625 : 0.0), 1e-12) << ch << " " << i;
            }
        }
        EXPECT_EQ(Globals::gGamma->GetTargetGamma(), -1.0);
        EXPECT_EQ(Globals::gGamma->GetTargetName(), QStringLiteral("Untitled.tgt"));
        EXPECT_EQ(Globals::gGamma->GetCurveName(), QStringLiteral("Untitled.crv"));
    }
    // A point outside 0..8 names no inner point: nothing moves.
    Curves window(DisplaySession::Program());
    const auto before = Target(0);
    EXPECT_FALSE(window.AdjustPoint(*Globals::gGamma, 0, 9, 1.0 / 256));
    EXPECT_FALSE(window.AdjustPoint(*Globals::gGamma, 0, -1, 1.0 / 256));
    EXPECT_EQ(Target(0), before);
}

// Reset puts back what was read at opening, into the display it was read from, and never a curve it could not
// read.
TEST_F(CurvesTest, ResetRestoresOnlyWhatWasReadIntoTheDisplayItWasReadFrom) {
    StartWithTwoDisplays();
    const std::shared_ptr<Lutrix> opened = Globals::gGamma;
    const std::shared_ptr<Lutrix> other = Globals::gGammaTracker->GetGammaObject(1) == opened
                                              ? Globals::gGammaTracker->GetGammaObject(0)
                                              : Globals::gGammaTracker->GetGammaObject(1);
    opened->SetTargetGamma(2.2);
    opened->SetTargetName(QStringLiteral("Mine.tgt"));
    other->SetTargetGamma(1.8);
    other->SetTargetName(QStringLiteral("Other.tgt"));
    Curves window(DisplaySession::Program());
    const auto red = Target(0);
    window.AdjustPoint(*Globals::gGamma, 0, 4, 0.25);
    Globals::gGamma = other; // another display becomes current
    window.AdjustPoint(*Globals::gGamma, 0, 4, 0.25);
    EXPECT_EQ(window.Reset(), opened);
    Globals::gGamma = opened;
    EXPECT_EQ(Target(0), red);
    EXPECT_EQ(opened->GetTargetGamma(), 2.2);
    EXPECT_EQ(opened->GetTargetName(), QStringLiteral("Mine.tgt"));
    EXPECT_EQ(opened->GetCurveName(), QStringLiteral("Untitled.crv")) << "the curve name is not put back";
    EXPECT_EQ(other->GetTargetName(), QStringLiteral("Untitled.tgt")) << "the other display keeps its edit";

    // A custom target with one channel unreadable at opening: that channel is not written back as zeros.
    std::array<double, 11> ramp{};
    for (int i = 0; i < 11; ++i)
        ramp[size_t(i)] = i / 10.0;
    auto fresh = std::make_shared<Lutrix>([&opened] {
        display::ActiveDisplay d;
        d.id = opened->GetMonitorHandle();
        return d;
    }());
    fresh->SetTargetGamma(-1.0);
    fresh->SetTarget(0, 11, ramp.data());
    fresh->SetTarget(1, 11, ramp.data());
    Globals::gGamma = fresh;
    std::array<double, 11> block{};
    ASSERT_FALSE(fresh->GetTarget(2, 11, block.data()));
    Curves partial(DisplaySession::Program());
    partial.AdjustPoint(*Globals::gGamma, 1, 4, 0.25);
    EXPECT_EQ(partial.Reset(), fresh);
    EXPECT_FALSE(fresh->GetTarget(2, 11, block.data()));
    EXPECT_EQ(Target(0), ramp);
    // No copy once the display is gone.
    Globals::gGamma = opened;
    fresh.reset();
    EXPECT_EQ(partial.Reset(), nullptr);
}

TEST_F(CurvesTest, TheViewerChoosesAmongDisplaysWithoutChangingTheCurrentOne) {
    const auto name = [](const std::shared_ptr<Lutrix>& d) {
        return DisplayInfo::GetValue(d.get(), QStringLiteral("DisplayNameUser"), QString());
    };
    {
        Curves single(DisplaySession::Program());
        EXPECT_TRUE(single.m_selectMonitorControl->isHidden());
        EXPECT_FALSE(single.m_TxtDisplayName->isHidden());
        EXPECT_EQ(single.m_TxtDisplayName->text(), name(Globals::gGamma));
        EXPECT_EQ(single.m_TxtDisplayName->x(), 25);
    }
    StartWithTwoDisplays();
    const std::shared_ptr<Lutrix> current = Globals::gGamma;
    const int64_t currentRow = Globals::gGammaTracker->GetCurrentGammaIndex();
    const int64_t otherRow = 1 - currentRow;
    const std::shared_ptr<Lutrix> other = Globals::gGammaTracker->GetGammaObject(otherRow);
    current->SetTargetGamma(2.2);
    other->SetTargetGamma(1.0);
    Curves window(DisplaySession::Program());
    ASSERT_EQ(window.m_selectMonitorControl->count(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(window.m_selectMonitorControl->itemText(row), name(Globals::gGammaTracker->GetGammaObject(row)));
    EXPECT_EQ(window.m_selectMonitorControl->currentIndex(), currentRow);
    EXPECT_FALSE(window.m_selectMonitorControl->isHidden());
    EXPECT_TRUE(window.m_TxtDisplayName->isHidden());
    const auto middle = [&window] { return window.mGraphView->getSets().at(0)->yvalue(5); };
    EXPECT_NEAR(middle(), 255 * std::pow(0.5, 2.2), 0.3);
    window.m_selectMonitorControl->setCurrentIndex(int(otherRow));
    EXPECT_NEAR(middle(), 127.5, 0.3);
    EXPECT_EQ(Globals::gGamma, current);
    // An outside refresh draws the current display and leaves the chooser; the next change draws its row again.
    window.SetGraphs(nullptr);
    EXPECT_NEAR(middle(), 255 * std::pow(0.5, 2.2), 0.3);
    EXPECT_EQ(window.m_selectMonitorControl->currentIndex(), otherRow);
    window.m_Channel->setCurrentIndex(2);
    EXPECT_NEAR(middle(), 127.5, 0.3);

    // The label beside a box is its caption: a press on its text toggles the box and redraws.
    auto* label = window.findChildren<StaticTextEX*>().at(0);
    ASSERT_EQ(label->LinkCtl, QStringLiteral("m_ShowTarget"));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 5));
    EXPECT_FALSE(window.m_ShowTarget->isChecked());
    EXPECT_EQ(window.mGraphView->getSets().at(0)->name(), QStringLiteral("Green Uncalibrated"));
}

// The chart grows with the window and is squared again; the frames' controls follow the right edge.
TEST_F(CurvesTest, TheViewerKeepsItsChartSquare) {
    Curves window(DisplaySession::Program());
    window.show();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    for (const QSize size : {QSize(634, 504), QSize(834, 504), QSize(634, 604), QSize(500, 700)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        window.resize(size);
        QCoreApplication::processEvents();
        const QSize chart = window.mGraphView->size();
        EXPECT_EQ(chart.width(), chart.height());
        EXPECT_EQ(window.m_Channel->x(), 471 + window.width() - 634);
        EXPECT_EQ(window.HelpButton->y(), 462 + window.height() - 504);
        if (window.width() > screen.height() && size != QSize(634, 504)) {
            EXPECT_EQ(window.x(), (screen.width() - window.width()) / 2);
        }
    }
    window.close();
}

TEST_F(CurvesTest, ArrowsMoveThePointsOfTheChosenChannelsAndTakeEffectInTheLUT) {
    CalibrateCurrentDisplay();
    Globals::gGamma->SetTargetName(QStringLiteral("Mine.tgt"));
    const auto red = Target(0), green = Target(1);
    const VideoLUT before = Globals::gGamma->LastLoadedLUT();
    CurvesEdit window(Globals::gGamma);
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

// The display's LUT as the display system holds it.
std::vector<float> DisplayLUT(uint32_t id) {
    const uint32_t n = display::DisplayServices::GammaTableCapacity(id);
    std::vector<float> r(n), g(n), b(n);
    uint32_t filled = 0;
    EXPECT_EQ(display::DisplayServices::GetTransferByTable(id, n, r.data(), g.data(), b.data(), filled), 0);
    r.insert(r.end(), g.begin(), g.end());
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

// Every click reaches the display's LUT, clamped to 0..1 however far the target points go; Reset brings the LUT
// back; OK saves the edited target, unclamped, to a file that reads back the same.
TEST_F(CurvesTest, EditorClicksResetAndOKRoundTripThroughTheLUTAndTheTargetFile) {
    CalibrateCurrentDisplay();
    // A custom target whose blue curve nearly reaches full output at 90 % and ends above it (a target file holds
    // rising curves only).
    auto blue = Target(2);
    blue[9] = 0.995;
    blue[10] = 1.02;
    const auto red = Target(0), green = Target(1);
    Globals::gGamma->SetTargetGamma(-1.0);
    Globals::gGamma->SetTarget(0, 11, red.data());
    Globals::gGamma->SetTarget(1, 11, green.data());
    Globals::gGamma->SetTarget(2, 11, blue.data());
    Globals::gGamma->ApplyCorrection(1, 0);
    const uint32_t id = Globals::gGamma->GetMonitorHandle();
    const std::vector<float> before = DisplayLUT(id);
    std::optional<QString> answer;
    App::SetFileDialogHook([&answer](const App::FileDialogRequest&) { return answer; });
    auto* window = new CurvesEdit(Globals::gGamma);
    Globals::gCurvesEdit = window;
    window->m_Channel->setCurrentIndex(3); // blue
    for (int i = 0; i < 3; ++i)
        window->mUp[8]->click(); // point 9 of the blue target, past full output
    const auto edited = Target(2);
    EXPECT_DOUBLE_EQ(edited[9], 0.995 + 3.0 / 256) << "the target point is not clamped";
    EXPECT_EQ(Target(0), red);
    const std::vector<float> clicked = DisplayLUT(id);
    ASSERT_EQ(clicked.size(), before.size());
    EXPECT_NE(clicked, before);
    for (float v : clicked)
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;

    window->m_Reset->click();
    const std::vector<float> reset = DisplayLUT(id);
    ASSERT_EQ(reset.size(), before.size());
    for (size_t i = 0; i < reset.size(); i += 97)
        EXPECT_NEAR(reset[i], before[i], 1e-6) << i;
    for (int i = 0; i < 3; ++i)
        window->mUp[8]->click();

    const QString file = mHome.Path(QStringLiteral("Edited.tgt"));
    answer = file;
    window->m_OK->click();
    EXPECT_EQ(Globals::gCurvesEdit.data(), nullptr);
    ASSERT_TRUE(QFileInfo(file).isFile());
    Globals::gGamma->SetTargetGamma(2.2);
    App::OpenTarget(*Globals::gGamma);
    App::SetFileDialogHook({});
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), -1.0);
    const auto read = Target(2);
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_NEAR(read[i], edited[i], 1e-9) << i;
}

TEST_F(CurvesTest, ATargetWithoutCurvesIsNotReplacedByFlatOnes) {
    // The display's own response, before any reading: there is no curve to move.
    Globals::gGamma->SetTargetGamma(0.0);
    Globals::gGamma->SetTargetName(QStringLiteral("Mine.tgt"));
    CurvesEdit window(Globals::gGamma);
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
    auto* window = new CurvesEdit(Globals::gGamma);
    Globals::gCurvesEdit = window;
    window->mUp[2]->click();
    int refreshed = 0;
    App::SetToolWindowRefresh({[&refreshed] { ++refreshed; }, {}, {}});
    window->close();
    EXPECT_EQ(Globals::gCurvesEdit.data(), nullptr);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), -1.0);
}

// Runs the new-curve dialog as its openers do, with act working it while it is shown (the dialog is closed
// afterwards if act left it open); the dialog's outcome.
int64_t RunNewCurve(const std::function<void(CurvesNew&)>& act) {
    // Goes with this frame: should no events run before it ends, the call never comes in a later test.
    const QObject answering;
    QTimer::singleShot(0, &answering, [act] {
        QPointer<CurvesNew> dialog = qobject_cast<CurvesNew*>(QApplication::activeModalWidget());
        EXPECT_TRUE(dialog) << "the dialog is modal";
        if (!dialog)
            return;
        act(*dialog);
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog->close();
        }
    });
    return CurvesNew::ShowModal(Globals::gGamma);
}

// The dialog shapes the current display's target from what it holds, one channel or all, and never loads the
// LUT; Reset and Cancel bring back what it found, as often as asked.
TEST_F(CurvesTest, TheNewCurveDialogShapesTheTargetWithoutTouchingTheLUT) {
    CalibrateCurrentDisplay();
    Globals::gGamma->SetTargetName(QStringLiteral("Mine.tgt"));
    const std::array<std::array<double, 11>, 3> start{Target(0), Target(1), Target(2)};
    const uint32_t id = Globals::gGamma->GetMonitorHandle();
    const std::vector<float> lut = DisplayLUT(id);
    int refreshed = 0;
    App::SetToolWindowRefresh({[&refreshed] { ++refreshed; }, {}, {}});
    const int64_t outcome = RunNewCurve([&](CurvesNew& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("New Curve"));
        EXPECT_EQ(d.m_Channel->currentText(), QStringLiteral("All"));
        QStringList shown;
        for (const auto& set : d.mGraphView->getSets())
            if (set->Visible())
                shown << set->name();
        EXPECT_EQ(shown, QStringList({"Red Target", "Green Target", "Blue Target"}));
        EXPECT_FALSE(d.m_ShowUncalibrated->isChecked() || d.m_ShowCalibrated->isChecked() ||
                     d.m_ShowCorrection->isChecked());

        struct Click {
            int channel, arrow;
            bool up;
            std::array<bool, 3> moves; // red, green, blue
        };
        const Click clicks[] = {
            {0, 0, true, {true, true, true}},
            {2, 4, false, {false, true, false}},
            {3, 8, true, {false, false, true}},
        };
        auto expected = start;
        for (const Click& c : clicks) {
            SCOPED_TRACE(testing::Message() << c.channel << "/" << c.arrow);
            d.m_Channel->setCurrentIndex(c.channel);
            (c.up ? d.mUp : d.mDown)[size_t(c.arrow)]->click();
            for (int64_t ch = 0; ch < 3; ++ch) {
                if (c.moves[size_t(ch)])
                    expected[size_t(ch)][size_t(c.arrow + 1)] += c.up ? CurvesNew::kStep : -CurvesNew::kStep;
                EXPECT_EQ(Target(ch), expected[size_t(ch)]) << "channel " << ch;
            }
        }
        EXPECT_EQ(Globals::gGamma->GetTargetGamma(), -1.0);
        EXPECT_EQ(Globals::gGamma->GetCurveName(), QStringLiteral("Untitled.crv"));
        EXPECT_EQ(DisplayLUT(id), lut) << "the LUT stays as it was";

        d.m_Reset1->click();
        for (int64_t ch = 0; ch < 3; ++ch)
            EXPECT_EQ(Target(ch), start[size_t(ch)]);
        EXPECT_EQ(Globals::gGamma->GetTargetGamma(), 2.2);
        EXPECT_EQ(Globals::gGamma->GetTargetName(), QStringLiteral("Mine.tgt"));
        EXPECT_EQ(refreshed, 1);
        // Editing goes on from the restored target, and Cancel restores the same again.
        d.m_Channel->setCurrentIndex(2);
        d.mDown[3]->click();
        EXPECT_DOUBLE_EQ(Target(1)[4], start[1][4] - CurvesNew::kStep);
        d.m_Cancel1->click();
    });
    EXPECT_EQ(outcome, CurvesNew::kCancelled);
    for (int64_t ch = 0; ch < 3; ++ch)
        EXPECT_EQ(Target(ch), start[size_t(ch)]);
    EXPECT_EQ(Globals::gGamma->GetTargetName(), QStringLiteral("Mine.tgt"));
    EXPECT_EQ(DisplayLUT(id), lut);
    EXPECT_EQ(refreshed, 2); // Reset, then closing
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join('\n').toStdString();
}

// OK answers what the save gives; only a written file becomes the target's curve, so the curve menus name it.
// The close button keeps the edits and saves nothing.
TEST_F(CurvesTest, TheNewCurveDialogAnswersWhatTheSaveGives) {
    Globals::gGamma->SetTargetGamma(2.2);
    std::optional<QString> answer;
    App::SetFileDialogHook([&answer](const App::FileDialogRequest& request) {
        EXPECT_EQ(request.suggestedName, QStringLiteral("Untitled.crv"));
        EXPECT_TRUE(request.startFolder.endsWith(QStringLiteral("/Curves")));
        return answer;
    });
    int errors = 0;
    const DisplayErrorDial::ShowHook previous =
        DisplayErrorDial::SetShowHook([&errors](DisplayErrorDial&) { ++errors; });
    struct Case {
        const char* file; // none: the save dialog is cancelled, or the close button is used
        bool ok;
        int64_t outcome;
        bool written;
    };
    const Case cases[] = {
        {nullptr, true, CurvesNew::kCancelled, false},
        {"none/Lost.crv", true, -1, false}, // not written: the code of the failed write
        {"Film.crv", true, CurvesNew::kSaved, true},
        {nullptr, false, CurvesNew::kClosed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "none");
        const QString path = c.file ? mHome.Path(QString::fromLatin1(c.file)) : QString();
        answer = c.file ? std::optional<QString>(path) : std::nullopt;
        const int errorsBefore = errors;
        QString name, chosen;
        std::array<double, 11> edited{};
        const int64_t outcome = RunNewCurve([&](CurvesNew& d) {
            d.mUp[5]->click();
            edited = Target(0);
            if (c.ok)
                d.m_OK1->click();
            else
                d.close();
            name = d.mName;
            chosen = d.mPath;
        });
        if (c.outcome == -1) {
            EXPECT_NE(outcome, CurvesNew::kSaved);
            EXPECT_NE(outcome, CurvesNew::kCancelled);
            EXPECT_NE(outcome, CurvesNew::kClosed);
            EXPECT_EQ(errors, errorsBefore + 1);
        } else {
            EXPECT_EQ(outcome, c.outcome);
            EXPECT_EQ(errors, errorsBefore);
        }
        EXPECT_EQ(Target(0), edited) << "the edited curve stays the target";
        EXPECT_EQ(Globals::gGamma->GetTargetGamma(), -1.0);
        EXPECT_EQ(QFileInfo(path).isFile(), c.written);
        if (c.written) {
            EXPECT_EQ(name, QStringLiteral("Film.crv"));
            EXPECT_EQ(chosen, path);
            EXPECT_EQ(Globals::gGamma->GetCurveName(), QStringLiteral("Film"));
            EXPECT_EQ(Globals::gGamma->GetCurvePath(), path);
        } else {
            EXPECT_TRUE(name.isEmpty() && chosen.isEmpty());
            EXPECT_EQ(Globals::gGamma->GetCurveName(), QStringLiteral("Untitled.crv"));
        }
    }
    DisplayErrorDial::SetShowHook(previous);
    App::SetFileDialogHook({});
}

// A target without curves to read is neither changed by the arrows nor replaced by zeros on Cancel.
TEST_F(CurvesTest, TheNewCurveDialogNeverWritesCurvesItCouldNotRead) {
    Globals::gGamma->SetTargetGamma(0.0);
    Globals::gGamma->SetTargetName(QStringLiteral("Mine.tgt"));
    std::array<double, 11> block{};
    ASSERT_FALSE(Globals::gGamma->GetTarget(0, 11, block.data()));
    const int64_t outcome = RunNewCurve([](CurvesNew& d) {
        d.mUp[4]->click();
        d.m_Cancel1->click();
    });
    EXPECT_EQ(outcome, CurvesNew::kCancelled);
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), 0.0);
    EXPECT_EQ(Globals::gGamma->GetTargetName(), QStringLiteral("Mine.tgt"));
    EXPECT_FALSE(Globals::gGamma->GetTarget(0, 11, block.data()));
}

// None of the curve windows has a default or a cancel button: Return, Enter and Escape push nothing and close
// nothing, and the target stays as it is.
TEST_F(CurvesTest, ReturnEnterAndEscapePushNothingInTheCurveWindows) {
    Globals::gGamma->SetTargetGamma(2.2);
    const auto before = Target(1);
    // A pushed OK would ask where to save; the question is answered with Cancel.
    App::SetFileDialogHook([](const App::FileDialogRequest&) { return std::optional<QString>(); });
    const std::function<Curve*()> makers[] = {[] { return new Curves(DisplaySession::Program()); },
                                              [] { return new CurvesEdit(Globals::gGamma); },
                                              [] { return new CurvesNew(Globals::gGamma); }};
    for (const auto& make : makers) {
        QPointer<Curve> window = make();
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        QApplication::setActiveWindow(window);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            // Whatever button has the focus: the key reaches the window through it.
            QWidget* target = window->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^m_OK"))).value(0);
            if (!target)
                target = window;
            target->setFocus();
            QTest::keyClick(target, key);
            QCoreApplication::processEvents();
            ASSERT_TRUE(window);
            EXPECT_TRUE(window->isVisible()) << key;
        }
        EXPECT_EQ(Target(1), before);
        EXPECT_EQ(Globals::gGamma->GetTargetGamma(), 2.2);
        delete window.data();
    }
    App::SetFileDialogHook({});
}

// A zoom remembers the window's bounds, and the zoom back puts them back exactly; while zoomed the chart is
// kept square.
TEST_F(CurvesTest, ZoomingTwiceGivesBackTheBoundsOfBefore) {
    CurvesNew window(Globals::gGamma);
    window.show();
    window.setGeometry(140, 120, 700, 560);
    QCoreApplication::processEvents();
    const QRect before = window.geometry();
    ASSERT_EQ(window.mGraphView->width(), window.mGraphView->height());
    window.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.wasMaximized);
    EXPECT_NE(window.geometry(), before);
    EXPECT_EQ(window.mGraphView->width(), window.mGraphView->height());
    window.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.wasMaximized);
    EXPECT_FALSE(window.needsRestore);
    EXPECT_EQ(window.geometry(), before);
    window.close();
}

} // namespace
