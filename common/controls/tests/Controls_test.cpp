/*
 * Checks the controls mostly through what a user would see: geometry, grabbed pixels, menu rows
 * and raised signals. Fixtures prepare a gauge and a combined menu, while the other tests build
 * their controls locally. Handlers and hooks installed through static functions outlive a single
 * test, so the tests that set them also remove them.
 */
#include "common/controls/CBarDisplay.h"
#include "common/controls/ControlHelp.h"
#include "common/controls/ControlPictures.h"
#include "common/controls/HelpCanvas.h"
#include "common/controls/HelpMultiPopupMenu.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/HelpRectangleAmpla.h"
#include "common/controls/MenuSeparators.h"
#include "common/controls/MultiPopupMenu.h"
#include "common/controls/ProfileCreatedControl.h"
#include "common/controls/StatusIndicatorControl.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

#include <cstdlib>

namespace {

// The mask drops the alpha byte, so that pixels and colours compare by red, green and blue alone.
QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
QRgb Rgb(const QColor& colour) { return colour.rgb() & 0xFFFFFF; }

void ExpectGeometry(const QWidget& parent, const char* name, const QRect& expected) {
    const auto* child = parent.findChild<QWidget*>(QLatin1String(name));
    // A failed ASSERT leaves only this helper; the calling test goes on with its next check.
    ASSERT_NE(child, nullptr) << name;
    EXPECT_EQ(child->geometry(), expected) << name;
}

TEST(StageBar, RowsAndStatesFollowTheItems) {
    StatusIndicatorControl bar;
    EXPECT_EQ(bar.size(), QSize(160, 445));
    for (int k = 0; k < 17; ++k) {
        EXPECT_EQ(bar.Indicator(k)->geometry(), QRect(0, 26 * k, 22, 22)) << k;
        EXPECT_EQ(bar.Text(k)->geometry(), QRect(26, 26 * k + 4, 134, 20)) << k;
        // isHidden is asked instead of isVisible, because the bar itself is never shown and
        // isVisible would be false for every row.
        EXPECT_TRUE(bar.Text(k)->isHidden());
        EXPECT_TRUE(bar.Indicator(k)->isHidden());
    }
    EXPECT_EQ(bar.Text(17), nullptr);
    EXPECT_EQ(bar.Indicator(-1), nullptr);

    const QColor plain(154, 154, 154), current(255, 255, 255);
    const auto item = [&](const char* caption, int64_t state, int64_t offset = 0, bool visible = true) {
        // This bar is a single item and hides the control of the same name outside the lambda.
        StatusBar bar;
        bar.Caption = QLatin1String(caption);
        bar.CaptionOffsetX = offset;
        bar.FontBold = state == 1;
        bar.FontSize = 12;
        bar.ForeColor = plain;
        bar.ForeColorCurrent = current;
        bar.ProgressBarState = state;
        bar.visible = visible;
        return bar;
    };
    bar.ClearAll();
    // Two calls without a ClearAll between them, to show that rows are appended. The hidden item
    // must neither take a row nor leave a gap.
    bar.AddStatusBars({item("Welcome", 2), item("Hidden", 0, 0, false)});
    bar.AddStatusBars({item("Calibration", 1), item("Sensor", 0, 8), item("Save", 0)});

    const struct {
        const char* caption;
        const char* picture;
        int pictureX, top, textX;
        QColor colour;
    } rows[] = {{"Welcome", "ProgressBarCompletedTask", 0, 15, 22, plain},
                {"Calibration", "ProgressBarCurrentTask", 0, 41, 22, current},
                {"Sensor", "ProgressBarIncompleteTask", 7, 67, 30, plain},
                {"Save", "ProgressBarIncompleteTask", 0, 93, 22, plain}};
    for (int k = 0; k < 4; ++k) {
        const auto& row = rows[k];
        EXPECT_EQ(bar.Text(k)->text(), row.caption);
        EXPECT_FALSE(bar.Text(k)->isHidden()) << k;
        EXPECT_EQ(bar.Indicator(k)->pos(), QPoint(row.pictureX, row.top)) << row.caption;
        EXPECT_EQ(bar.Text(k)->pos(), QPoint(row.textX, row.top + 3)) << row.caption;
        EXPECT_EQ(bar.Text(k)->palette().color(QPalette::WindowText), row.colour) << row.caption;
        EXPECT_EQ(bar.Indicator(k)->pixmap().toImage(), ControlPictures::Load(row.picture)) << row.caption;
    }
    // Four of the five items are visible, so the fifth row is still unused.
    EXPECT_TRUE(bar.Text(4)->isHidden());
    EXPECT_EQ(bar.mIndex, 4);

    // After ClearAll the next list starts again at row 0, 15 pixels from the top; 17 rows fill the column and
    // further items are left out.
    bar.ClearAll();
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(bar.Text(k)->isHidden());
    // The old caption is still in the hidden label, as ClearAll does not wipe texts.
    EXPECT_EQ(bar.Text(0)->text(), "Welcome");
    QList<StatusBar> many;
    // Two items more than the 17 rows, to reach the point where AddStatusBars stops.
    for (int k = 0; k < 19; ++k)
        many.append(item("Step", 0));
    bar.AddStatusBars(many);
    EXPECT_EQ(bar.Indicator(0)->pos(), QPoint(0, 15));
    // The last row's top is 15 + 416 = 431, which shows that mTop started again from 0.
    EXPECT_EQ(bar.Indicator(16)->pos(), QPoint(0, 15 + 26 * 16));
    EXPECT_FALSE(bar.Text(16)->isHidden());
    EXPECT_EQ(bar.mIndex, 17);
}

TEST(StageBar, PicturesAreTwentyTwoPixelsSquare) {
    // The row arithmetic takes its width and height from one picture, so the expected positions
    // above hold only while these sizes do.
    for (const char* name : {"ProgressBarIncompleteTask", "ProgressBarCurrentTask", "ProgressBarCompletedTask"})
        EXPECT_EQ(ControlPictures::Load(name).size(), QSize(22, 22)) << name;
    EXPECT_EQ(ControlPictures::Load("Checkmark").size(), QSize(96, 94));
}

// The calibration window's gauge: 225 x 25 on black, bar colours &hADDBDE and &hFFFFFF.
class Gauge : public ::testing::Test {
protected:
    void SetUp() override {
        gauge.resize(225, 25);
        gauge.Event_Open();
        gauge.backColor = Qt::black;
        gauge.SetBarColor(QColor(0xAD, 0xDB, 0xDE), QColor(0xFF, 0xFF, 0xFF));
    }
    // grab() renders the gauge into a pixmap, so the window need not be on screen.
    QImage Pixels() { return gauge.grab().toImage(); }
    CBarDisplay gauge;
};

TEST_F(Gauge, WorkedExample) {
    gauge.SetMin(90);
    gauge.SetMax(150);
    gauge.SetTgt(120);
    gauge.SetValue(100);
    // (100 - 90) / 60 is 16.67 %, which is expected as 17; the target 120 is exactly halfway
    // through the range.
    EXPECT_EQ(gauge.Percent(100), 17);
    EXPECT_EQ(gauge.Percent(120), 50);
    const QImage image = Pixels();
    const QRgb black = 0, border = Rgb(gauge.borderColor), edge = 0xADDBDE, green = 0x00BB00;
    // The two corner points fix the frame's extent: columns 0 to 224 and rows 6 to 17.
    EXPECT_EQ(Rgb(image, 0, 6), border);
    EXPECT_EQ(Rgb(image, 224, 17), border);
    EXPECT_EQ(Rgb(image, 1, 7), edge);
    EXPECT_EQ(Rgb(image, 37, 16), edge);
    EXPECT_EQ(Rgb(image, 38, 10), black); // the bar is 37 pixels long
    const QRgb middle = Rgb(image, 19, 11);
    // The bar is lightest in its middle. The three channel differences from white may add up to 3,
    // which leaves room for rounding in the gradient.
    EXPECT_LE(std::abs(qRed(middle) - 255) + std::abs(qGreen(middle) - 255) + std::abs(qBlue(middle) - 255), 3);
    // Target marks: 30 pixels from x = 96, rows 0-5 above the band and from row 18 to the edge below it.
    for (const QPoint p : {QPoint(96, 0), QPoint(125, 5), QPoint(96, 18), QPoint(125, 24)})
        EXPECT_EQ(Rgb(image, p.x(), p.y()), green) << p.x() << "," << p.y();
    // The first two points are one pixel to the left and right of the mark, the third is one row
    // below its upper part.
    for (const QPoint p : {QPoint(95, 0), QPoint(126, 5), QPoint(110, 6)})
        EXPECT_NE(Rgb(image, p.x(), p.y()), green) << p.x() << "," << p.y();
}

TEST_F(Gauge, ValuesAreClampedAndAnEmptyRangeShowsNothing) {
    const struct {
        // The third case has its limits reversed: 120 is stored as 90, so the maximum has the last
        // word. In the fourth case both limits are 5 and 7 becomes 5.
        double min, max, value, stored;
    } cases[] = {{90, 150, 80, 90}, {90, 150, 200, 150}, {150, 90, 120, 90}, {5, 5, 7, 5}};
    for (const auto& c : cases) {
        gauge.SetMin(c.min);
        gauge.SetMax(c.max);
        gauge.SetValue(c.value);
        EXPECT_EQ(gauge.mCurVal, c.stored) << c.min << " " << c.max << " " << c.value;
    }

    // Minimum equal to maximum: 0 %, no bar and no mark, the frame as usual.
    gauge.SetMin(120);
    gauge.SetMax(120);
    gauge.SetTgt(120);
    gauge.SetValue(120);
    EXPECT_EQ(gauge.Percent(120), 0);
    // With a range of zero width even a huge value must give 0 rather than the result of a
    // division by zero.
    EXPECT_EQ(gauge.Percent(1e300), 0);
    const QImage image = Pixels();
    EXPECT_EQ(Rgb(image, 0, 6), Rgb(gauge.borderColor));
    // The first two points are where a bar would be, the last two where target marks would be; all
    // must show the black background.
    for (const QPoint p : {QPoint(1, 7), QPoint(100, 10), QPoint(1, 0), QPoint(100, 20)})
        EXPECT_EQ(Rgb(image, p.x(), p.y()), 0u) << p.x() << "," << p.y();
}

TEST_F(Gauge, DefaultsAfterOpenMarkTheWholeWidth) {
    // A new gauge is used because SetUp has already changed the background and bar colours of the
    // fixture's one.
    CBarDisplay fresh;
    fresh.resize(225, 25);
    fresh.show();
    EXPECT_EQ(fresh.GetMax(), 1.0);
    EXPECT_EQ(fresh.GetTgt(), 0.3);
    EXPECT_TRUE(fresh.mHasTickMarks);
    const QImage image = fresh.grab().toImage();
    EXPECT_EQ(Rgb(image, 0, 0), 0x00BB00u);
    EXPECT_EQ(Rgb(image, 224, 24), 0x00BB00u);
    EXPECT_EQ(Rgb(image, 1, 10), 0x5B5B5Bu); // no bar at value 0
}

TEST(ProfileCreated, LayoutAndTheSavedToSentence) {
    QString path;
    ProfileCreatedControl control({"Congratulations", "Your profile (#1) has been saved to #2",
                                   "Your new profile has been created and your system will automatically use this "
                                   "new profile."},
                                  [&] { return path; });
    EXPECT_EQ(control.size(), QSize(800, 150));
    ExpectGeometry(control, "m_Instructions2", QRect(132, 14, 650, 36));
    ExpectGeometry(control, "CheckMarkCanvas", QRect(20, 2, 96, 94));
    ExpectGeometry(control, "m_Path", QRect(132, 53, 650, 77));
    EXPECT_EQ(control.m_Instructions2->text(), "Congratulations");
    // The label stays empty until OnSetActive is called; construction alone does not ask for the
    // path.
    EXPECT_TRUE(control.m_Path->text().isEmpty());
    EXPECT_EQ(ProfileCreatedControl::kPathDelimiter(), "/");

    const struct {
        // The cases cover an ordinary path, one ending in the delimiter, a bare file name, an
        // empty path, and a file name that contains both placeholders.
        QString path, second;
    } cases[] = {
        {"/Library/ColorSync/Profiles/Office.icc",
         "Your profile (Office.icc) has been saved to /Library/ColorSync/Profiles"},
        {"/home/u/.local/share/icc/", "Your profile () has been saved to /home/u/.local/share/icc"},
        {"Office.icc", "Your profile (Office.icc) has been saved to "},
        {"", "Your profile () has been saved to "},
        {"/p/a#2 #1.icc", "Your profile (a#2 #1.icc) has been saved to /p"},
    };
    for (const auto& c : cases) {
        path = c.path;
        // The same control is reused for every case, so each call also has to replace the text of
        // the one before.
        control.OnSetActive();
        EXPECT_EQ(control.m_Path->text(), "Your new profile has been created and your system will automatically use "
                                          "this new profile.\n" +
                                              c.second)
            << c.path.toStdString();
    }
}

// Two source popups and a combined menu whose pop-up is answered by the test.
class CombinedMenu : public ::testing::Test {
protected:
    void SetUp() override {
        gamma.addItems({"1.8", "2.2", "2.4"});
        gamma.setCurrentIndex(1);
        tone.addItems({"sRGB", "Lstar"});
        // A combo box selects its first row when rows are added to an empty list; -1 takes that
        // back, so this source has no row to check.
        tone.setCurrentIndex(-1);
        combined.resize(120, 22);
        combined.AddMenu(&gamma, "Gamma");
        combined.AddMenu(&tone, "Tone curve");
        // The hook stands in for running the menu, which would wait for a user. It writes down
        // what the menu holds and answers with the action named by pick.
        MultiPopupMenu::SetPopupHook([this](QMenu& root, const QPoint&) -> QAction* {
            ++popups;
            shown.clear();
            for (QAction* sub : root.actions()) {
                QStringList rows;
                // Each sub-menu becomes one line of text: "|" stands for a separator and "*"
                // follows a checked row.
                for (QAction* row : sub->menu()->actions())
                    rows << (row->isSeparator() ? QStringLiteral("|") : row->text() + (row->isChecked() ? "*" : ""));
                shown << sub->text() + ": " + rows.join(',');
            }
            if (pick.first < 0)
                return nullptr;
            // Separators are actions as well, so the second number of pick counts them.
            return root.actions().at(pick.first)->menu()->actions().at(pick.second);
        });
    }
    // The hook is static and captures this, so it must be gone before the fixture is destroyed.
    void TearDown() override { MultiPopupMenu::SetPopupHook({}); }

    // The page must stay declared before its children. Members are destroyed in reverse order, so
    // the combo boxes leave the page first; otherwise the page would delete objects it did not
    // allocate.
    QWidget page; // the sources sit on a page, as in a window
    // A child of a page that is not shown does not count as hidden, while a combo box without a
    // parent would. The check marks depend on this.
    QComboBox gamma{&page}, tone{&page};
    MultiPopupMenu combined{&page};
    int popups = 0;
    QStringList shown;
    std::pair<int, int> pick{-1, -1};
};

TEST_F(CombinedMenu, ChoiceNamesTheSourceAndItsRow) {
    QSignalSpy changes(&combined, &MultiPopupMenu::Change);
    // Second sub-menu, second row: "Lstar" of the tone popup.
    pick = {1, 1};
    combined.Event_MouseUp(10, 10);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(shown, QStringList({"Gamma: 1.8,2.2*,2.4", "Tone curve: sRGB,Lstar"}));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<QComboBox*>(), &tone);
    EXPECT_EQ(changes[0][1].toLongLong(), 1);
    // The control changes neither the source's selection nor its own caption.
    EXPECT_EQ(tone.currentIndex(), -1);

    // Hidden source: no check mark. Dismissed menu, release outside, own caption change: nothing raised.
    gamma.hide();
    pick = {-1, -1};
    // (119, 21) is the last pixel inside the 120 x 22 control, so the menu still opens; (120, 5)
    // and (5, -1) are just outside.
    combined.Event_MouseUp(119, 21);
    EXPECT_EQ(shown, QStringList({"Gamma: 1.8,2.2,2.4", "Tone curve: sRGB,Lstar"}));
    combined.Event_MouseUp(120, 5);
    combined.Event_MouseUp(5, -1);
    // One pop-up from the first release and one from the release at the corner; the two outside
    // add none.
    EXPECT_EQ(popups, 2);
    // Setting the caption changes the control's own current row, which must stay inside the
    // control and not raise Change.
    combined.SetCaption("2.2");
    EXPECT_EQ(combined.currentText(), "2.2");
    EXPECT_EQ(changes.size(), 1);
}

// A source's "-" rows are lines in its sub-menu, not rows to choose; the rows around them keep their indices.
TEST_F(CombinedMenu, SeparatorRowsAreLines) {
    gamma.clear();
    gamma.addItems({"1.8", "-", "2.2", "-", "Other..."});
    gamma.setCurrentIndex(2);
    QSignalSpy changes(&combined, &MultiPopupMenu::Change);
    pick = {0, 2}; // the third action: "2.2"
    combined.Event_MouseUp(10, 10);
    EXPECT_EQ(shown.value(0), QStringLiteral("Gamma: 1.8,|,2.2*,|,Other..."));
    ASSERT_EQ(changes.size(), 1);
    // Had separators been left out of the count, "2.2" would have been reported as row 1.
    EXPECT_EQ(changes[0][1].toLongLong(), 2);
    // "Other..." comes after both separators, so its index shows that the second one is counted as
    // well.
    pick = {0, 4};
    combined.Event_MouseUp(10, 10);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1][1].toLongLong(), 4);
}

TEST(ContextHelp, EnteringAControlAsksForItsHelpFirst) {
    QStringList log;
    ControlHelp::SetHandler(
        [&](QWidget* control, bool extended) { log << "help " + ControlHelp::HelpName(control, extended); });
    bool consona = false;
    ControlHelp::SetIsConsona([&] { return consona; });
    // The event is sent straight to the control, so the test depends neither on the real pointer
    // nor on a shown window.
    const auto enter = [](QWidget& control) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&control, &event);
    };

    HelpPushButton next;
    next.setObjectName("NextButton");
    // Logs the control's own signal, so that the log shows the help request comes before it.
    QObject::connect(&next, &HelpPushButton::MouseEnter, [&] { log << "own"; });
    HelpCanvas canvas;
    canvas.setObjectName("SensorPicture");
    // The index is appended to the object name, giving "SensorPicture2" as the help name.
    canvas.setProperty("controlIndex", 2);
    HelpPopupMenu popup;
    popup.setObjectName("ShortcutsCombo");
    HelpMultiPopupMenu multi;
    multi.setObjectName("CurveMenu");
    HelpRectangle area;
    area.setObjectName("Rect");
    area.setProperty("controlIndex", 2);
    QObject::connect(&area, &HelpRectangle::MouseExit, [&] { log << "left"; });
    HelpRectangleAmpla gammaSlider, other;
    gammaSlider.setObjectName("GammaSlider");
    other.setObjectName("Other");

    for (QWidget* control : std::initializer_list<QWidget*>{&next, &canvas, &popup, &multi, &area})
        enter(*control);
    // Leaving adds only the control's own entry to the log, no further help request.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&area, &leave);
    EXPECT_EQ(log, QStringList({"help NextButton", "own", "help SensorPicture2", "help ShortcutsCombo",
                                "help CurveMenu", "help Rect2", "left"}));

    const struct {
        HelpRectangleAmpla* control;
        bool consona;
        // The suffix is missing in one case only: the gamma slider while consona is false. The
        // other control has it under both settings.
        QString name;
    } cases[] = {{&gammaSlider, false, "GammaSlider"},
                 {&gammaSlider, true, "GammaSlider_Ampla"},
                 {&other, false, "Other_Ampla"},
                 {&other, true, "Other_Ampla"}};
    for (const auto& c : cases) {
        // The log is emptied for each case, so the comparison also proves that one entry makes
        // exactly one request.
        log.clear();
        consona = c.consona;
        enter(*c.control);
        EXPECT_EQ(log, QStringList({"help " + c.name})) << c.name.toStdString();
    }
    // The handlers capture local variables by reference and must not outlive this test.
    ControlHelp::SetHandler({});
    ControlHelp::SetIsConsona({});
}

TEST(HelpArea, DrawsItsFillAndBordersAndReportsPresses) {
    HelpRectangle area;
    area.resize(20, 10);
    area.SetFillColor(QColor(0x5B, 0x5B, 0x5B));
    area.SetBorderColors(QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0xFF));
    // On the 20 x 10 area a thickness of 2 covers columns 0-1 and 18-19 and rows 0-1 and 8-9. The
    // points below include (10, 2), the first row of the fill.
    area.SetBorderThickness(2);
    QImage image = area.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 5), QColor(0xFF, 0x00, 0x00));  // left
    EXPECT_EQ(image.pixelColor(10, 1), QColor(0xFF, 0x00, 0x00)); // top
    EXPECT_EQ(image.pixelColor(10, 2), QColor(0x5B, 0x5B, 0x5B)); // fill
    EXPECT_EQ(image.pixelColor(10, 8), QColor(0x00, 0x00, 0xFF)); // bottom
    EXPECT_EQ(image.pixelColor(18, 5), QColor(0x00, 0x00, 0xFF)); // right
    area.SetBorderThickness(0);
    image = area.grab().toImage();
    // With no border the fill reaches the corner.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0x5B, 0x5B, 0x5B));

    QSignalSpy presses(&area, &HelpRectangle::MouseDown);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 3), QPointF(7, 3), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&area, &press);
    ASSERT_EQ(presses.size(), 1);
    // The signal carries the position within the control, as whole numbers.
    EXPECT_EQ(presses[0], QVariantList({7, 3}));
}

} // namespace

namespace {

// A chosen row too wide for its menu is shown whole: without its last letter the menu looks different. A row that
// fits is shown in the menu's own font.
TEST(PopupMenuRows, AChosenRowShowsWhole) {
    const auto shown = [](const QString& row) {
        HelpPopupMenu menu;
        menu.resize(235, 20);
        menu.addItem(row);
        return menu.grab().toImage();
    };
    const QString wide = QStringLiteral("Room Light Switching - Automatic");
    // If the end of the row were cut off, leaving out its last letter would change nothing and the
    // two images would be equal.
    EXPECT_NE(shown(wide), shown(wide.chopped(1)));
    HelpPopupMenu menu;
    menu.resize(235, 20);
    menu.addItem(QStringLiteral("Off"));
    QComboBox plain;
    plain.resize(235, 20);
    plain.addItem(QStringLiteral("Off"));
    // A short row must match an ordinary combo box pixel for pixel, which rules out a changed font
    // or position.
    EXPECT_EQ(menu.grab().toImage(), plain.grab().toImage());
}

// A "-" row of a popup menu is a separator however it came into the list, and the keys step over it; the other rows
// stay choosable.
TEST(MenuSeparators, DashRowsAreSeparatorsNeverChoices) {
    // A row passes only with the role and with both flags cleared: the role gives the line, the
    // flags keep the row from being chosen.
    const auto isSeparator = [](const QComboBox& menu, int row) {
        const QModelIndex index = menu.model()->index(row, menu.modelColumn());
        return menu.itemData(row, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator") &&
               !(menu.model()->flags(index) & Qt::ItemIsEnabled) &&
               !(menu.model()->flags(index) & Qt::ItemIsSelectable);
    };
    // The test makes no Follow call for this menu, so the control has to treat its separators by
    // itself.
    HelpPopupMenu menu;
    menu.addItems({"Gamma 1.8", "-", "Gamma 2.2"});
    // Rows come in as a list, at the front and at the end, so the inserted ranges differ. The
    // result is "-", "Gamma 1.8", "-", "Gamma 2.2", "-", "Gamma 2.4".
    menu.insertItem(0, QStringLiteral("-"));
    menu.addItem(QStringLiteral("-"));
    menu.addItem(QStringLiteral("Gamma 2.4"));
    QComboBox plain;
    plain.addItems({"Main", "-", "Side"});
    // The call falls between two additions: the first "-" is marked by the pass over existing
    // rows, the second through the signal.
    MenuSeparators::Follow(&plain);
    plain.addItem(QStringLiteral("-"));

    const struct {
        const QComboBox* menu;
        std::vector<bool> separators;
    } cases[] = {{&menu, {true, false, true, false, true, false}}, {&plain, {false, true, false, true}}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.menu->count(), int(c.separators.size()));
        for (int row = 0; row < c.menu->count(); ++row) {
            EXPECT_EQ(isSeparator(*c.menu, row), c.separators[size_t(row)]) << row;
            EXPECT_EQ(c.menu->itemText(row) == QLatin1String("-"), c.separators[size_t(row)]) << "the text stays";
        }
    }

    // Down from "Gamma 1.8" lands on "Gamma 2.2", and from "Gamma 2.2" on "Gamma 2.4".
    menu.setCurrentIndex(1);
    menu.show();
    QTest::keyClick(&menu, Qt::Key_Down);
    EXPECT_EQ(menu.currentText(), "Gamma 2.2");
    QTest::keyClick(&menu, Qt::Key_Down);
    EXPECT_EQ(menu.currentText(), "Gamma 2.4");
    // The whole text must be "-"; a dash within a longer row does not make it a separator.
    EXPECT_FALSE(MenuSeparators::IsSeparator(QStringLiteral("Gamma 2.4 - Recommended")));
}

} // namespace
