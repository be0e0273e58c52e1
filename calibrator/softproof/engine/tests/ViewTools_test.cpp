/*
 * Drives the view tools through a probe that stands in for the window and the canvas and records
 * each request made of them. The tests press buttons and keys on the tools, then compare both the
 * state the tools report and the recorded calls. The recordings grow over a whole test, so a check
 * of a full list also proves that no extra call was made before it. The last test looks at the
 * pixels of the drawn cursors and needs no probe.
 */
#include "calibrator/softproof/engine/ViewTools.h"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace softproof {
namespace {

// The window's and the canvas's controls, recording what the tools asked of them.
struct ToolsProbe {
    std::vector<Qt::CursorShape> windowCursors;
    std::vector<bool> handPressed;
    std::vector<bool> shiftTimer;
    QStringList alerts;
    QString scale;
    bool canvasHasCursor = true;
    int dragCursors = 0;
    std::vector<bool> canvasMagnify;
    // Declared after the recorders so that they exist before the tools get callbacks that write to
    // them. The callbacks hold the probe's address, so a probe must not be copied or moved.
    ViewTools tools{Controls()};

    ViewTools::Controls Controls() {
        ViewTools::Controls c;
        c.setWindowCursor = [this](const QCursor& cursor) { windowCursors.push_back(cursor.shape()); };
        c.pressToolButton = [this](bool hand) { handPressed.push_back(hand); };
        c.enableShiftTimer = [this](bool on) { shiftTimer.push_back(on); };
        c.alert = [this](const QString& m) { alerts.append(m); };
        c.showScale = [this](const QString& text) { scale = text; };
        // The one control that answers instead of recording: a test sets the field to place the
        // pointer on or off the canvas.
        c.canvasHasCursor = [this] { return canvasHasCursor; };
        c.canvasSetDragOverall = [this] { ++dragCursors; };
        c.canvasSetMagnifyCursor = [this](bool enlarge) { canvasMagnify.push_back(enlarge); };
        return c;
    }
};

TEST(ViewTools, ButtonsChooseTheToolAndTheShiftTimerFollowsTheMagnifier) {
    ToolsProbe p;
    EXPECT_TRUE(p.tools.IsMagnifierTool());
    EXPECT_FALSE(p.tools.isHandTool());
    EXPECT_TRUE(p.tools.IsMagnifyLarge());

    p.tools.UpdateToolCluster(ViewTools::kHandButton);
    EXPECT_TRUE(p.tools.isHandTool());
    EXPECT_FALSE(p.tools.IsMagnifierTool());
    EXPECT_EQ(p.windowCursors, std::vector<Qt::CursorShape>{Qt::OpenHandCursor});
    EXPECT_EQ(p.handPressed, std::vector<bool>{true});
    // The list covers construction and this one click together, so a further timer call would fail
    // here.
    EXPECT_EQ(p.shiftTimer, std::vector<bool>({false, false}));

    // Shift and the temporary hand keys mean nothing to the hand tool.
    p.tools.ShiftKeyDown();
    // The probe's canvas holds the pointer by default, so the refusal comes from the hand being
    // the chosen tool already.
    p.tools.TempHandToolDown();
    EXPECT_TRUE(p.tools.IsMagnifyLarge());
    EXPECT_FALSE(p.tools.TempSwitchToHand());

    // The magnifier always starts enlarging, whatever mode it was left in.
    p.tools.UpdateToolCluster(ViewTools::kMagnifierButton);
    p.tools.ShiftKeyDown();
    EXPECT_TRUE(p.tools.IsMagnifySmall());
    p.tools.UpdateToolCluster(ViewTools::kMagnifierButton);
    EXPECT_TRUE(p.tools.IsMagnifyLarge());
    // A cursor made from a pixmap reports this shape, which is how the drawn magnifier is told
    // from a system cursor.
    EXPECT_EQ(p.windowCursors.back(), Qt::BitmapCursor);
    EXPECT_EQ(p.shiftTimer.back(), true);

    // An unknown name keeps the tool, and the timer is set from the unchanged state.
    p.tools.fAllowShiftTimers = false;
    p.tools.UpdateToolCluster("ZoomButton");
    EXPECT_EQ(p.alerts, QStringList{"Unknown tool button name...!"});
    EXPECT_TRUE(p.tools.IsMagnifierTool());
    // The magnifier is still chosen and the last entry was true, so this false can only come from
    // the flag cleared above.
    EXPECT_EQ(p.shiftTimer.back(), false);
}

TEST(ViewTools, ShiftAndTheTemporaryHandSwitchTheMagnifier) {
    ToolsProbe p;
    p.tools.ShiftKeyDown();
    EXPECT_EQ(p.tools.MagnifyMode(), 1);
    // The canvas is told whether to show the enlarging cursor, so Shift down records false.
    EXPECT_EQ(p.canvasMagnify, std::vector<bool>{false});
    p.tools.ShiftKeyUp();
    EXPECT_EQ(p.tools.MagnifyMode(), 0);

    // The hand is lent only while the canvas holds the pointer.
    p.canvasHasCursor = false;
    p.tools.TempHandToolDown();
    EXPECT_FALSE(p.tools.TempSwitchToHand());
    p.canvasHasCursor = true;
    // Shift is pressed before the hand is lent, so the magnifier goes away in the reducing mode.
    // This lets the release below show that it comes back enlarging and does not return to the
    // mode it had.
    p.tools.ShiftKeyDown();
    p.tools.TempHandToolDown();
    // A lent hand counts as the tool in use, for both questions, though no button was pressed.
    EXPECT_TRUE(p.tools.isHandTool());
    EXPECT_FALSE(p.tools.IsMagnifierTool());
    EXPECT_EQ(p.dragCursors, 1);
    // While the hand is lent, Shift does not reach the magnifier; the release gives it back enlarging.
    p.canvasMagnify.clear();
    p.tools.ShiftKeyUp();
    EXPECT_TRUE(p.canvasMagnify.empty());
    p.tools.TempHandToolUp();
    EXPECT_TRUE(p.tools.IsMagnifierTool());
    EXPECT_TRUE(p.tools.IsMagnifyLarge());
    EXPECT_EQ(p.canvasMagnify, std::vector<bool>{true});
    p.tools.TempHandToolUp(); // nothing held: nothing happens
    EXPECT_EQ(p.canvasMagnify.size(), 1u);

    // Only 0 enlarges. Any other number, here 7 and -1 as well as 1, counts as reducing.
    for (const auto& [mode, small] :
         {std::pair{1, true}, std::pair{0, false}, std::pair{7, true}, std::pair{-1, true}}) {
        p.tools.SetMagnifyMode(mode);
        EXPECT_EQ(p.tools.IsMagnifySmall(), small) << mode;
        EXPECT_NE(p.tools.IsMagnifyLarge(), small) << mode;
    }
}

TEST(ViewTools, ScaleTextAndZoomState) {
    const double inf = std::numeric_limits<double>::infinity();
    // One decimal, and no zero before the point: 0.001 is 0.1 % and reads ".1%". -0.0001 is -0.01
    // %, which rounds to zero and loses its minus sign. NaN and the infinities read as zero.
    const std::pair<double, const char*> cases[] = {
        {0.5, "50.0%"},    {1.0, "100.0%"},  {0.1234, "12.3%"},     {0.001, ".1%"}, {0.0, ".0%"},
        {-0.25, "-25.0%"}, {-0.0001, ".0%"}, {std::nan(""), ".0%"}, {inf, ".0%"},   {-inf, ".0%"},
    };
    ToolsProbe p;
    for (const auto& [scale, text] : cases) {
        // The second argument has no part in the text: it stays 7 while the expected strings
        // follow the first.
        p.tools.UpdateScaleFactor(scale, 7.0);
        EXPECT_EQ(p.scale, QString::fromLatin1(text)) << scale;
    }
    EXPECT_FALSE(ViewTools::IsCropped(1.0));
    // A zoom this close to 1 still counts as cropped, so a best fit has to set exactly 1.0.
    EXPECT_TRUE(ViewTools::IsCropped(1.0000001));
    EXPECT_TRUE(ViewTools::IsCropped(0.5));
}

TEST(ViewTools, MagnifierCursorsAreDrawnLensesWithPlusOrMinus) {
    const QImage larger = ViewTools::MagnifierPixmap(true).toImage();
    const QImage smaller = ViewTools::MagnifierPixmap(false).toImage();
    ASSERT_EQ(larger.size(), QSize(ViewTools::kCursorSize, ViewTools::kCursorSize));
    const int c = ViewTools::kLensCentre;
    // Both have the bar across and the handle; only the enlarging one has the bar down.
    for (const QImage& image : {larger, smaller}) {
        // Three pixels left of the centre lies on the bar across but off the bar down. Opacity is
        // checked as well as grey, because qGray ignores alpha and a clear black pixel would also
        // give 0.
        EXPECT_EQ(qAlpha(image.pixel(c - 3, c)), 255);
        EXPECT_EQ(qGray(image.pixel(c - 3, c)), 0);
        EXPECT_GT(qAlpha(image.pixel(ViewTools::kCursorSize - 5, ViewTools::kCursorSize - 5)), 0);
        EXPECT_EQ(qAlpha(image.pixel(0, ViewTools::kCursorSize - 1)), 0);
    }
    EXPECT_EQ(qGray(larger.pixel(c, c - 3)), 0);
    // Without the bar down, the same spot shows the light inside of the lens.
    EXPECT_GT(qGray(smaller.pixel(c, c - 3)), 150);
    const QCursor cursor = ViewTools::MagnifyCursor(true);
    // The hot spot is the centre of the lens, not the corner of the pixmap, so a click lands on
    // the point seen under the glass.
    EXPECT_EQ(cursor.hotSpot(), QPoint(c, c));
}

} // namespace
} // namespace softproof
