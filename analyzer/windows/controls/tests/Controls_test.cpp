/*
 * Checks three controls without a visible window: the zoom buttons, the step bar and the tab
 * strip. Each test drives a control through its public calls or through events sent straight to
 * it, then compares state, signals and rendered pixels. Text sizes depend on the fonts of the
 * machine, so expected positions are computed from font metrics or from the measured tabs rather
 * than written as constants. For the tab strip, rows, tab positions and places in a row are read
 * after Compose has laid them out.
 */
#include "analyzer/windows/controls/GraffitiAquaTabPanelDeux.h"
#include "analyzer/windows/controls/StautsBarCanvas.h"
#include "analyzer/windows/controls/ZoomPanel.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// --- Zoom panel ---

TEST(ZoomPanelTest, ExactlyOneButtonIsDownAndEveryClickReportsItsMode) {
    ZoomPanel panel;
    EXPECT_EQ(panel.size(), QSize(72, 24));
    EXPECT_EQ(panel.btnZoomIn()->geometry(), QRect(0, 0, 24, 24));
    EXPECT_EQ(panel.btnZoomOut()->geometry(), QRect(24, 0, 24, 24));
    EXPECT_EQ(panel.btnZoomNone()->geometry(), QRect(48, 0, 24, 24));
    // Nothing has been clicked yet: the panel starts at actual size, with the third button down.
    EXPECT_EQ(panel.ZoomValue(), 0);
    EXPECT_TRUE(panel.btnZoomNone()->isChecked());
    QList<int> raised;
    // A direct connection appends during the click itself, so the list is complete as soon as the
    // loop ends.
    QObject::connect(&panel, &ZoomPanel::ValueChanged, [&](int mode) { raised << mode; });
    struct Click {
        QToolButton* button;
        int value;
    };
    // Clicking the button that is down keeps it down and raises its mode again.
    const Click clicks[] = {{panel.btnZoomIn(), 1},
                            {panel.btnZoomOut(), 2},
                            {panel.btnZoomOut(), 2},
                            {panel.btnZoomNone(), 0},
                            {panel.btnZoomNone(), 0}};
    QList<int> expected;
    for (const Click& c : clicks) {
        // click() takes the same route as a real click, toggling the button first and then
        // emitting clicked.
        c.button->click();
        expected << c.value;
        EXPECT_EQ(panel.ZoomValue(), c.value);
        // Each isChecked counts as 0 or 1, so the sum is the number of buttons that are down.
        const int down =
            panel.btnZoomIn()->isChecked() + panel.btnZoomOut()->isChecked() + panel.btnZoomNone()->isChecked();
        EXPECT_EQ(down, 1);
        EXPECT_TRUE(c.button->isChecked());
    }
    // Five clicks give five signals, 1, 2, 2, 0, 0; repeats are not swallowed.
    EXPECT_EQ(raised, expected);
}

// --- Step bar ---

QImage Picture(int width, int height, QRgb colour) {
    // RGB32 has no transparency and pixel() reports its alpha as 255, so the colours passed in
    // carry 0xff in front to compare equal.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The two text colours differ so that a test can tell which one the state picked: grey normally,
// white for a current step.
StatusBar Step(const QString& caption, int state, int offsetX = 0, bool visible = true) {
    StatusBar step;
    step.Caption = caption;
    step.ProgressBarState = state;
    step.CaptionOffsetX = offsetX;
    step.visible = visible;
    step.FontName = QStringLiteral("System");
    step.FontSize = 12;
    step.ForeColor = QColor(0x9A, 0x9A, 0x9A);
    step.ForeColorCurrent = Qt::white;
    return step;
}

class StepBarTest : public ::testing::Test {
protected:
    // The current picture, 22 x 20, fixes the geometry the tests expect: captions start at x 22
    // and each step adds 20 / 2 = 10 pixels below its baseline. The bar's width of 160 leaves 150
    // for a caption. The three colours differ so that a pixel tells which picture was chosen.
    void SetUp() override {
        bar.resize(160, 438);
        bar.SetPictureCurrent(Picture(22, 20, 0xff0000ff));
        bar.SetPictureComplete(Picture(22, 20, 0xff00ff00));
        bar.SetPictureIncomplete(Picture(22, 20, 0xffff0000));
    }
    StautsBarCanvas bar;
};

TEST_F(StepBarTest, StepsAdvanceByTextHeightAndHalfThePicture) {
    // One step for each of the five states, plus a hidden one, an indented one and one too wide.
    // The offset of 8 moves the caption to 22 + 8 = 30.
    bar.AddStatusBars({Step("Welcome", 2), Step("Hidden", 0, 0, false), Step("Gamut", 1), Step("Sub-step", 0, 8),
                       Step("Text only", 3), Step("Current text", 4), Step("A caption far too long for the bar", 0)});
    QFont font = bar.font();
    // The same size as the steps' FontSize, so the height measured here is the one the layout
    // should advance by.
    font.setPointSize(12);
    const QFontMetricsF metrics(font);
    const int th = int(metrics.height());
    const std::vector<StautsBarCanvas::Placed> placed = bar.Layout();
    ASSERT_EQ(placed.size(), 6u); // the hidden step takes no room
    struct Expected {
        const char* caption;
        QRgb picture; // its pixel colour, 0 for none
        int pictureLeft;
        int captionLeft;
        QColor colour;
    };
    const Expected expected[] = {
        {"Welcome", 0xff00ff00, 0, 22, QColor(0x9A, 0x9A, 0x9A)},
        {"Gamut", 0xff0000ff, 0, 22, Qt::white},
        {"Sub-step", 0xffff0000, 22 - 8 - 7, 30, QColor(0x9A, 0x9A, 0x9A)}, // |8 - 22| - 7
        {"Text only", 0, 0, 4, QColor(0x9A, 0x9A, 0x9A)},
        {"Current text", 0, 0, 4, Qt::white},
        {"A caption far too long for the bar", 0xffff0000, 0, 22, QColor(0x9A, 0x9A, 0x9A)},
    };
    // The loop repeats the layout's running position. With a text height of 19 the first step has
    // its picture at 0 and its baseline at 19; 10 more gives 29, where the second picture starts,
    // and its baseline is at 48.
    int y = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(expected[i].caption);
        // The sum is cut to an integer at every step, not once at the end, because a fractional
        // text height would otherwise drift away from the layout.
        y = int(metrics.height() + y);
        EXPECT_EQ(placed[i].caption, QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(placed[i].captionAt, QPoint(expected[i].captionLeft, y));
        EXPECT_EQ(placed[i].pictureAt, QPoint(expected[i].pictureLeft, y - th));
        EXPECT_EQ(placed[i].colour, expected[i].colour);
        // The canvas width less 10, the same for every step whatever its indent.
        EXPECT_EQ(placed[i].wrapWidth, 150);
        if (expected[i].picture) {
            // A fatal check, since the next line reads through the pointer.
            ASSERT_NE(placed[i].picture, nullptr);
            EXPECT_EQ(placed[i].picture->pixel(0, 0), expected[i].picture);
        } else {
            EXPECT_EQ(placed[i].picture, nullptr);
        }
        // Half of the 20-pixel height of the current picture, also after steps that show another
        // picture or none.
        y = int(y + 10.0);
        if (placed[i].wraps)
            y += 10;
    }
    EXPECT_FALSE(placed[4].wraps);
    EXPECT_TRUE(placed[5].wraps);
}

TEST_F(StepBarTest, CaptionsDifferingInCaseShareOnePlaceAndClearEmpties) {
    bar.AddStatusBars({Step("Gamut", 0), Step("Tone", 0)});
    // "GAMUT" and "Gamut" have the same lower-cased key, so the new step replaces the first entry
    // where it stands; "Report" is new and goes to the end, and "Tone" stays untouched.
    bar.AddStatusBars({Step("GAMUT", 2), Step("Report", 0)});
    const QList<StatusBar> steps = bar.Steps();
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0].Caption, "GAMUT");
    EXPECT_EQ(steps[0].ProgressBarState, 2);
    EXPECT_EQ(steps[1].Caption, "Tone");
    EXPECT_EQ(steps[2].Caption, "Report");
    bar.Clear();
    // Layout works from the stored steps, so the emptied list shows here without a paint.
    EXPECT_TRUE(bar.Layout().empty());
    // Without the current picture nothing can be laid out.
    bar.AddStatusBars({Step("Gamut", 1)});
    bar.SetPictureCurrent({});
    EXPECT_TRUE(bar.Layout().empty());
    QImage offscreen(160, 438, QImage::Format_ARGB32);
    bar.render(&offscreen); // paints nothing and does not fail
}

// Painted: each picture where the layout puts it, the captions in their colours, nothing for an empty list.
TEST_F(StepBarTest, PaintsThePicturesAndCaptionsWhereTheLayoutPutsThem) {
    QImage empty(160, 438, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; filled as transparent, it differs from the expected
    // image as soon as anything is painted.
    empty.fill(Qt::transparent);
    bar.render(&empty);
    EXPECT_EQ(empty, [] {
        QImage clear(160, 438, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        return clear;
    }());
    bar.AddStatusBars({Step("Welcome", 2), Step("Gamut", 1)});
    QImage image(160, 438, QImage::Format_ARGB32);
    // On black, light pixels in the caption's area can only come from the text.
    image.fill(Qt::black);
    bar.render(&image);
    const std::vector<StautsBarCanvas::Placed> placed = bar.Layout();
    ASSERT_EQ(placed.size(), 2u);
    // Ten pixels in from the corner is well inside a 22 x 20 picture, away from its edges.
    EXPECT_EQ(image.pixel(placed[0].pictureAt + QPoint(10, 10)), 0xff00ff00);
    EXPECT_EQ(image.pixel(placed[1].pictureAt + QPoint(10, 10)), 0xff0000ff);
    int white = 0; // the current step's caption
    // Scans from 12 pixels above the baseline down to it, and from the caption's origin to x 149.
    // Counting bright pixels instead of comparing them leaves room for differences in font and
    // smoothing.
    for (int y = placed[1].captionAt.y() - 12; y <= placed[1].captionAt.y(); ++y)
        for (int x = placed[1].captionAt.x(); x < 150; ++x)
            white += qGray(image.pixel(x, y)) > 128;
    EXPECT_GT(white, 5);
    // The program's pictures give the current picture's geometry.
    bar.UseProgramPictures();
    EXPECT_FALSE(bar.PictureCurrent().isNull());
    EXPECT_FALSE(bar.PictureComplete().isNull());
    EXPECT_FALSE(bar.PictureIncomplete().isNull());
}

TEST_F(StepBarTest, OverMeIncludesTheEdges) {
    // For a canvas of 160 x 438 the points (160, 438) still count although the last pixel is (159,
    // 437); one further is outside.
    const struct {
        int x, y;
        bool over;
    } points[] = {{0, 0, true}, {160, 438, true}, {-1, 10, false}, {10, -1, false}, {161, 10, false}, {10, 439, false}};
    for (const auto& p : points)
        EXPECT_EQ(bar.OverMe(p.x, p.y), p.over) << p.x << "," << p.y;
}

// --- Tab strip ---

using Strip = GraffitiAquaTabPanelDeux;

TEST(TabStripTest, TabNamesAppendPiecesKeepingTheirInnerBlanks) {
    Strip strip;
    // Three pieces come in and two tabs go out: the blanks at the very start are dropped, those
    // beside the inner commas stay, and the blank last piece makes no tab.
    strip.SetTabNames(QStringLiteral("  Gamut , Tone ,  "));
    ASSERT_EQ(strip.TabCount(), 2);
    EXPECT_EQ(strip.TabName(0), "Gamut ");
    EXPECT_EQ(strip.TabName(1), " Tone ");
    // An index past the end gives an empty name instead of failing.
    EXPECT_EQ(strip.TabName(2), "");
    strip.SetTabNames(QStringLiteral("  Gamut , Tone ,  "));
    // Setting names adds to the tabs already there, 2 + 2, while TabNames returns the text as it
    // was last set.
    EXPECT_EQ(strip.TabCount(), 4);
    EXPECT_EQ(strip.TabNames(), "  Gamut , Tone ,  ");
    strip.RemoveAllTabs();
    strip.AddTab(QStringLiteral("a,,b"));
    // Unlike a blank last piece, an empty piece between two commas does become a tab.
    ASSERT_EQ(strip.TabCount(), 3);
    EXPECT_EQ(strip.TabName(1), "");
    EXPECT_EQ(strip.TabAtIndex(1)->Width(), 10); // an empty caption
    strip.RemoveTab(1);
    strip.RemoveTab(7); // no such tab: nothing
    ASSERT_EQ(strip.TabCount(), 2);
    // "b" was tab 2; removing the one before it must renumber its Index, and the insertion below
    // must do the same in the other direction.
    EXPECT_EQ(strip.TabAtIndex(1)->Index, 1);
    EXPECT_EQ(strip.TabName(1), "b");
    // With two tabs, 5 is beyond the end. Inserting there throws, whereas removing a tab that does
    // not exist is ignored.
    EXPECT_THROW(strip.InsertTab(5, std::make_unique<Strip::Tab>("x")), std::out_of_range);
    strip.InsertTab(0, std::make_unique<Strip::Tab>("first"));
    EXPECT_EQ(strip.TabName(0), "first");
    EXPECT_EQ(strip.TabAtIndex(2)->Index, 2);
}

TEST(TabStripTest, WithoutTabsOnlyTheBodyIsDrawn) {
    Strip strip;
    strip.resize(300, 60);
    // The spy is attached before the first Compose, which is the call that raises the signal.
    QSignalSpy topChanged(&strip, &Strip::ControlTopChanged);
    const MaskedPicture& buffer = strip.Compose();
    // Even without tabs there is one row, an empty one, so code that reads the first row still
    // finds it.
    ASSERT_EQ(strip.Rows().size(), 1u);
    EXPECT_EQ(strip.ControlTop(), 10);
    EXPECT_EQ(topChanged.count(), 1);
    EXPECT_EQ(strip.TabAt({150, 5}), -1);
    // The body starts at the top: opaque inside in the body colour.
    EXPECT_EQ(qAlpha(buffer.Composed().pixel(150, 30)), 255);
    // The look changes colours but not the place of the controls, so ControlTopChanged stays at
    // one.
    strip.SetReportLook();
    QImage painted(300, 60, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    strip.render(&painted);
    EXPECT_EQ(painted.pixel(150, 30), qRgb(41, 41, 41));
    EXPECT_EQ(painted.pixel(150, 0), qRgb(32, 32, 32)); // its outline
    strip.Compose();
    EXPECT_EQ(topChanged.count(), 1); // unchanged: not raised again
}

TEST(TabStripTest, RowsTakeWhatFitsAreCentredAndOverlapByOnePixel) {
    Strip strip;
    strip.SetReportLook();
    strip.AddTab(QStringList{"Gamut", "Tone response", "Contrast"});
    // Measured after the look is set, because the widths and the height are the basis of all sums
    // below.
    const int w0 = strip.TabAtIndex(0)->Width(), w1 = strip.TabAtIndex(1)->Width(), w2 = strip.TabAtIndex(2)->Width();
    const int h = strip.TabAtIndex(0)->Height();
    // Exactly the first two fit in the width - 10.
    const int width = w0 + w1 + 10 + w2 - 1;
    strip.resize(width, 80);
    strip.Compose();
    ASSERT_EQ(strip.Rows().size(), 2u);
    const auto& upper = *strip.Rows()[0];
    const auto& lower = *strip.Rows()[1];
    EXPECT_EQ(upper.Tabs.size(), 2u);
    EXPECT_EQ(lower.Tabs.size(), 1u);
    // With those widths the upper row starts at int(99.5 - 65) = 34 and the lower at int(99.5 -
    // 30) = 69.
    EXPECT_EQ(upper.X, int(width / 2.0 - (w0 + w1) / 2.0));
    EXPECT_EQ(lower.X, int(width / 2.0 - w2 / 2.0));
    EXPECT_EQ(upper.Y, 0);
    EXPECT_EQ(lower.Y, h - 1);
    // The bottom of the lower row plus 10: for a height of 20 that is 20 + 19 + 10 = 49.
    EXPECT_EQ(strip.ControlTop(), h + h - 1 + 10);
    // A tab's X counts from the start of its row; TabRect adds the row's own X and Y.
    EXPECT_EQ(strip.TabAtIndex(1)->X, w0);
    EXPECT_EQ(strip.TabRect(2), QRect(lower.X, h - 1, w2, h));
    // Position tells the place in the row: 0 first, 1 in the middle, 2 last, 3 alone.
    EXPECT_EQ(strip.TabAtIndex(0)->Position, 0);
    EXPECT_EQ(strip.TabAtIndex(1)->Position, 2);
    EXPECT_EQ(strip.TabAtIndex(2)->Position, 3);
    // On the shared line the upper row wins; outside every tab nothing.
    EXPECT_EQ(strip.TabAt({upper.X + 2, h - 1}), 0);
    EXPECT_EQ(strip.TabAt({lower.X + 2, h + 3}), 2);
    EXPECT_EQ(strip.TabAt({0, h + 3}), -1);
    // One pixel wider and all three share a row.
    strip.resize(width + 1, 80);
    strip.Compose();
    EXPECT_EQ(strip.Rows().size(), 1u);
    EXPECT_EQ(strip.TabAtIndex(1)->Position, 1);
}

TEST(TabStripTest, ReleaseSelectsAndMovesReportEnterAndExit) {
    Strip strip;
    strip.AddTab(QStringList{"One", "Two", "Three"});
    strip.resize(600, 40);
    strip.Compose();
    QSignalSpy changed(&strip, &Strip::ValueChanged);
    QStringList events;
    QObject::connect(&strip, &Strip::MouseEnterTab, [&](int i) { events << QStringLiteral("enter %1").arg(i); });
    QObject::connect(&strip, &Strip::MouseExitTab, [&](int i) { events << QStringLiteral("exit %1").arg(i); });
    // Adds the row's and the tab's X because the latter is relative; y 5 lies inside the first
    // row.
    const auto centre = [&](int index) {
        const auto& row = *strip.Rows()[0];
        const Strip::Tab& tab = *strip.TabAtIndex(index);
        return QPointF(row.X + tab.X + tab.Width() / 2.0, 5);
    };
    // sendEvent delivers at once and needs no shown window, so results can be checked on the next
    // line.
    const auto send = [&](QEvent::Type type, QPointF at) {
        QMouseEvent event(type, at, strip.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&strip, &event);
    };
    // Entering tab 2 first reports leaving tab 1, the second move within tab 2 reports nothing,
    // and the last point is off every tab, so only an exit follows.
    send(QEvent::MouseMove, centre(1));
    send(QEvent::MouseMove, centre(2));
    send(QEvent::MouseMove, centre(2));
    send(QEvent::MouseMove, QPointF(2, 35));
    EXPECT_EQ(events, QStringList({"enter 1", "exit 1", "enter 2", "exit 2"}));
    // The release decides, not the press: pressing on tab 0 and letting go over tab 2 selects 2.
    send(QEvent::MouseButtonPress, centre(0));
    send(QEvent::MouseButtonRelease, centre(2));
    EXPECT_EQ(strip.TabValue(), 2);
    EXPECT_EQ(changed.count(), 1);
    send(QEvent::MouseButtonRelease, centre(2)); // the selected tab: nothing
    EXPECT_EQ(changed.count(), 1);
    strip.SetTabValue(2); // the same value set by code: raised again
    EXPECT_EQ(changed.count(), 2);
    strip.RemoveTab(1);
    // The tabs after the removed one have moved, so the strip is laid out again before centre
    // reads their places; the former tab 2 is now 1.
    strip.Compose();
    send(QEvent::MouseButtonRelease, centre(1));
    EXPECT_EQ(strip.TabValue(), 1);
}

TEST(TabStripTest, ColourOperationsClampAndGradientsRunFromSecondToFirst) {
    // Each channel is shifted and held within 0 to 255: 228 + 150 stops at 255 and 10 - 15 at 0,
    // while the others move by the full amount.
    EXPECT_EQ(Strip::Color_Lighten(QColor(228, 100, 0), 150), QColor(255, 250, 150));
    EXPECT_EQ(Strip::Color_Darken(QColor(10, 100, 228), 15), QColor(0, 85, 213));
    QImage image(4, 10, QImage::Format_RGB32);
    QPainter g(&image);
    // The top row has the second colour and the blend moves towards the first. Row 5 of 10 is
    // exactly halfway: 200 / 2 red and 100 / 2 blue.
    Strip::Draw_Gradient(g, image.size(), QColor(200, 0, 0), QColor(0, 0, 100), true);
    g.end();
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 0, 100));
    EXPECT_EQ(image.pixel(1, 5), qRgb(100, 0, 50));
    QImage rings(20, 20, QImage::Format_RGB32);
    QPainter r(&rings);
    Strip::Draw_RoundRectGradient(r, rings.size(), QColor(0, 0, 0), QColor(170, 170, 170), 0, 0, 0);
    r.end();
    // The outermost ring has the second colour; towards the middle the rings approach the first,
    // here black.
    EXPECT_EQ(rings.pixel(0, 0), qRgb(170, 170, 170));
    EXPECT_LT(qRed(rings.pixel(10, 10)), qRed(rings.pixel(2, 2))); // darker inwards
}

// The tab pictures by place and selection: corners, separators and the caption's left edge.
TEST(TabStripTest, TabsDrawTheirShapeAndSeparatorsByPlaceAndSelection) {
    Strip strip;
    strip.SetReportLook();
    strip.AddTab(QStringList{"Alpha", "Beta", "Gamma", "Delta"});
    strip.resize(1000, 40);
    // Darkened is 228 - 15 = 213 in each channel, the separator colour of a tab that is not
    // selected.
    const QColor active(123, 187, 251), darkened = Strip::Color_Darken(QColor(228, 228, 228), 15);
    struct Case {
        const char* name;
        int value;          // TabValue
        int tab;            // the tab looked at (a middle one)
        QColor left, right; // its separator colours at x 0 and W - 1 (invalid: no separator there)
    };
    // A selected tab has both separators in the active colour. An unselected one drops the
    // separator on the side where the selected neighbour lies and keeps the other.
    const Case cases[] = {
        {"nothing selected", -1, 1, darkened, darkened},
        {"itself selected", 1, 1, active, active},
        {"left neighbour selected", 0, 1, QColor(), darkened},
        {"right neighbour selected", 2, 1, darkened, QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip.SetTabValue(c.value);
        // Compose assigns the tab's Position, on which its drawn shape depends.
        strip.Compose();
        const Strip::Tab& tab = *strip.TabAtIndex(c.tab);
        ASSERT_EQ(tab.Position, 1);
        const QImage picture = tab.Draw().Composed();
        const int mid = picture.height() / 2;
        // For a missing separator the exact colour is left open; it only must not be the darkened
        // one.
        const auto check = [&](int x, const QColor& expected) {
            if (expected.isValid())
                EXPECT_EQ(QColor(picture.pixel(x, mid)).rgb(), expected.rgb()) << x;
            else
                EXPECT_NE(QColor(picture.pixel(x, mid)).rgb(), darkened.rgb()) << x;
        };
        check(0, c.left);
        check(picture.width() - 1, c.right);
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 255); // a middle tab is square
    }
    // A tab alone in its row: all four corners rounded away.
    Strip single;
    single.SetReportLook();
    single.AddTab(QStringList{"Only"});
    single.resize(300, 40);
    single.Compose();
    const Strip::Tab& only = *single.TabAtIndex(0);
    EXPECT_EQ(only.Position, 3);
    const QImage picture = only.Draw().Composed();
    for (const QPoint corner : {QPoint(0, 0), QPoint(picture.width() - 1, 0), QPoint(0, picture.height() - 1),
                                QPoint(picture.width() - 1, picture.height() - 1)})
        EXPECT_EQ(qAlpha(picture.pixel(corner)), 0) << corner.x() << "," << corner.y();
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 255);
    // Square corners without a radius.
    single.SetTabBorderRadius(0);
    // Draw makes the picture afresh, so the new radius shows without another Compose.
    EXPECT_EQ(qAlpha(single.TabAtIndex(0)->Draw().Composed().pixel(0, 0)), 255);
    // The caption starts 5 pixels from the left edge: no caption ink left of it.
    const QImage selected = only.Draw().Composed();
    // Columns 1 to 4 of the middle row must all equal column 4; a differing one would mean that
    // the caption starts too far left. Column 0 is left out because it belongs to the edge.
    const QRgb bodyAtFour = selected.pixel(4, selected.height() / 2);
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(selected.pixel(x, selected.height() / 2), bodyAtFour) << x;
}

} // namespace
