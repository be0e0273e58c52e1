/*
 * Drives a text field, a caption, a tool button and a stage list through direct handler calls and
 * synthetic Qt events, then compares their text, look, checked state and geometry with expected
 * values. Tables hold the input and the expected outcome side by side, and one loop runs every
 * row. The widgets need a QApplication to exist before a test builds them. The clipboard, the help
 * handler and the mouse-entry switch are shared by the whole process, so a test sets the clipboard
 * before relying on it and puts the handler and the switch back.
 */
#include "common/controls/ControlHelp.h"
#include "common/controls/ControlPictures.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/StaticTextEX.h"
#include "common/controls/StatusIndicatorControl.h"
#include "common/controls/ZellToolButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it must stand in the global namespace
// beside QString and not in the unnamed one below. Failed comparisons then print readable text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// Command-X/C/V in either case act on the selection and are consumed; other Command keys and plain keys go to the
// field's ordinary handling.
TEST(CopyPasteTextField, CommandShortcutsActOnTheSelection) {
    // Each row starts from "Display-1" with four characters selected from index 3, which is
    // "play". Cutting leaves "Dis-1", and pasting "ney" over the selection gives "Disney-1".
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* clipboardBefore;
        const char* textAfter;
        const char* clipboardAfter;
    } cases[] = {
        {Qt::Key_X, Qt::ControlModifier, "", "Dis-1", "play"},
        {Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, "", "Dis-1", "play"},
        {Qt::Key_C, Qt::ControlModifier, "", "Display-1", "play"},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "", "Display-1", "play"},
        {Qt::Key_V, Qt::ControlModifier, "ney", "Disney-1", "ney"},
        {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, "ney", "Disney-1", "ney"},
        {Qt::Key_A, Qt::NoModifier, "", "Disa-1", ""}, // typed over the selection
    };
    for (const auto& c : cases) {
        CopyPasteTextField field;
        field.setText(QStringLiteral("Display-1"));
        field.setSelection(3, 4);
        QApplication::clipboard()->setText(QLatin1String(c.clipboardBefore));
        QStringList asked;
        // Returning false tells the field that the holder did not take the key, so its own
        // handling goes on. The recorded keys show that the holder is asked once per click, also
        // for the shortcuts.
        field.KeyDown = [&](const QString& key) {
            asked << key;
            return false;
        };
        QTest::keyClick(&field, c.key, c.modifiers);
        EXPECT_EQ(field.text(), c.textAfter) << int(c.key) << " " << int(c.modifiers);
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboardAfter) << int(c.key);
        ASSERT_EQ(asked.size(), 1);
        // Qt's letter key codes equal the capital letters' character codes. The text may arrive in
        // either case, so it is raised before comparing.
        EXPECT_EQ(asked.front().toUpper(), QString(QChar(char16_t(c.key))));
    }

    // Command-A is left to the field (select all); a holder that takes Command-C stops the copy.
    CopyPasteTextField field;
    field.setText(QStringLiteral("Display-1"));
    // False means not consumed, which is what lets QLineEdit's own select-all run for the real key
    // click that follows.
    EXPECT_FALSE(field.Event_KeyDown(QStringLiteral("a"), true));
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field.selectedText(), "Display-1");
    QApplication::clipboard()->setText(QStringLiteral("unchanged"));
    field.KeyDown = [](const QString&) { return true; };
    QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "unchanged");
}

// Highlighting recolours the text and makes it bold while something is selected, and puts the
// earlier look back on deselection. The order of switching and selecting matters, because the
// colour to restore is remembered along the way.
TEST(CopyPasteTextField, HighlightFollowsTheSelection) {
    CopyPasteTextField field;
    field.setText(QStringLiteral("Display"));
    QPalette look = field.palette();
    look.setColor(QPalette::Text, QColor(0xDC, 0xDC, 0xDC));
    field.setPalette(look);
    // Reads the palette afresh on each call, so the same helper serves before and after a change.
    const auto colour = [&] { return field.palette().color(QPalette::Text); };

    field.EnableSpecialHighlightColor(true);
    field.setSelection(0, 2);
    EXPECT_EQ(colour(), QColor(0, 144, 144));
    EXPECT_TRUE(field.font().bold());
    field.deselect();
    EXPECT_EQ(colour(), QColor(0xDC, 0xDC, 0xDC));
    EXPECT_FALSE(field.font().bold());

    // Switched off while highlighted: the look stays.
    field.setSelection(1, 2);
    field.EnableSpecialHighlightColor(false);
    field.deselect();
    EXPECT_EQ(colour(), QColor(0, 144, 144));

    // Switched on only while something is selected: the remembered colour is black.
    CopyPasteTextField other;
    other.setText(QStringLiteral("Name"));
    other.setSelection(0, 1);
    other.EnableSpecialHighlightColor(true);
    // The first selection was made with highlighting off. This different one is a selection change
    // that happens with it on, and nothing before it gave the field an unselected moment in which
    // to note its colour.
    other.setSelection(0, 3);
    other.deselect();
    EXPECT_EQ(other.palette().color(QPalette::Text), QColor(Qt::black));
}

TEST(CopyPasteTextField, MouseEntryShowsHelpOnlyWhereTheProgramWantsIt) {
    QStringList helped;
    // The handler captures a local list by reference, so the previous one must be put back before
    // this test returns.
    const ControlHelp::Handler previous = ControlHelp::SetHandler(
        [&](QWidget* control, bool extended) { helped << ControlHelp::HelpName(control, extended); });
    CopyPasteTextField field;
    field.setObjectName(QStringLiteral("NameField"));
    QSignalSpy entered(&field, &CopyPasteTextField::MouseEnter);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&field, &enter);
    EXPECT_EQ(helped, QStringList{"NameField"});
    EXPECT_EQ(entered.count(), 1);

    // The setter returns the old value, which is restored straight after the event. sendEvent
    // delivers synchronously, so the switch is off for just that one entry, and both the help call
    // and the signal stay away.
    const bool before = CopyPasteTextField::SetMouseEnterHandling(false);
    QApplication::sendEvent(&field, &enter);
    CopyPasteTextField::SetMouseEnterHandling(before);
    EXPECT_EQ(helped.size(), 1);
    EXPECT_EQ(entered.count(), 1);
    ControlHelp::SetHandler(previous);
}

// A caption acts on the controls it names (case ignored; by index within an array when LinkCtlIndex >= 0).
TEST(StaticTextEX, PressActsOnTheLinkedControls) {
    QWidget window;
    auto* box = new QCheckBox(&window);
    box->setObjectName(QStringLiteral("UseAmbient"));
    auto* disabled = new QCheckBox(&window);
    disabled->setObjectName(QStringLiteral("Locked"));
    disabled->setEnabled(false);
    QRadioButton* radios[3];
    // The three buttons share one object name and differ only in the index property, which is how
    // a caption tells the members of an array apart.
    for (int k = 0; k < 3; ++k) {
        radios[k] = new QRadioButton(&window);
        radios[k]->setObjectName(QStringLiteral("Choice"));
        radios[k]->setProperty(StaticTextEX::kControlIndexProperty, k);
        // With auto-exclusion, siblings would uncheck one another and a checked one would refuse
        // setChecked(false). The row expecting three checked buttons and the reset before each row
        // both need it off.
        radios[k]->setAutoExclusive(false);
    }
    auto* caption = new StaticTextEX(QStringLiteral("Measure the room light"), &window);
    const int textWidth = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
    // The extra 100 pixels give room to press inside the caption but past its text. The text's
    // edge counts as text: x equal to textWidth acts, textWidth + 1 does not, yet that press is
    // still reported as taken.
    caption->resize(textWidth + 100, 20);

    const struct {
        const char* link;
        int64_t index;
        bool textOnly;
        int x;
        bool taken;
        bool box, radio0, radio1, radio2;
    } cases[] = {
        {"", -1, true, 1, false, false, false, false, false},         // no link: not taken
        {"useambient", -1, true, 1, true, true, false, false, false}, // name in other case
        {"UseAmbient", -1, true, textWidth, true, true, false, false, false},
        {"UseAmbient", -1, true, textWidth + 1, true, false, false, false, false}, // beyond the text
        {"UseAmbient", -1, false, textWidth + 50, true, true, false, false, false},
        {"Locked", -1, true, 1, true, false, false, false, false},  // disabled box stays
        {"Choice", 1, true, 1, true, false, false, true, false},    // one member of the array
        {"Choice", -1, true, 1, true, false, true, true, true},     // every member
        {"Nothing", -1, true, 1, true, false, false, false, false}, // no match, still taken
    };
    for (const auto& c : cases) {
        box->setChecked(false);
        for (QRadioButton* radio : radios)
            radio->setChecked(false);
        caption->LinkCtl = QLatin1String(c.link);
        caption->LinkCtlIndex = c.index;
        caption->MouseDownOnTextOnly = c.textOnly;
        EXPECT_EQ(caption->Event_MouseDown(c.x, 5), c.taken) << c.link << " " << c.x;
        EXPECT_EQ(box->isChecked(), c.box) << c.link << " " << c.x;
        EXPECT_FALSE(disabled->isChecked());
        EXPECT_EQ(radios[0]->isChecked(), c.radio0) << c.link;
        EXPECT_EQ(radios[1]->isChecked(), c.radio1) << c.link;
        EXPECT_EQ(radios[2]->isChecked(), c.radio2) << c.link;
    }

    // Two presses restore a box and leave a radio button selected; a real click goes the same way.
    caption->LinkCtl = QStringLiteral("UseAmbient");
    // MouseDownOnTextOnly is still true from the last row, so the presses below must land on the
    // text, near the left edge.
    caption->LinkCtlIndex = -1;
    box->setChecked(false);
    QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(2, 5));
    EXPECT_FALSE(box->isChecked());
    caption->LinkCtl = QStringLiteral("Choice");
    caption->LinkCtlIndex = 2;
    caption->Event_MouseDown(1, 1);
    caption->Event_MouseDown(1, 1);
    EXPECT_TRUE(radios[2]->isChecked());
}

// Pictures are given as selected first, unselected second. They reach the icon only at the next
// DoSelect or DoUnselect, so calling SetPictures alone leaves the old icon showing.
TEST(ZellToolButton, SelectionShowsItsPicture) {
    ZellToolButton button;
    button.DoSelect(false);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(button.icon().isNull());

    QImage hand(16, 16, QImage::Format_ARGB32), lens(16, 16, QImage::Format_ARGB32);
    hand.fill(Qt::red);
    lens.fill(Qt::blue);
    button.SetPictures(hand, lens);
    EXPECT_TRUE(button.icon().isNull()); // unchanged until the next selection
    button.DoUnselect(true);
    EXPECT_FALSE(button.isChecked());
    EXPECT_FALSE(button.fIsSelected);
    EXPECT_EQ(button.icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));
    button.DoSelect(true);
    EXPECT_TRUE(button.fIsSelected);
    EXPECT_EQ(button.icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
}

// Each state shows its picture and caption colour; a new record is hidden and takes no row; the vertical nudge
// and the condense flag change nothing in this bar.
TEST(StageBar, ItemStatesAndDefaults) {
    StatusBar fresh;
    EXPECT_FALSE(fresh.visible);
    EXPECT_EQ(fresh.ForeColor, QColor(Qt::black));
    EXPECT_EQ(fresh.ForeColorCurrent, QColor(Qt::black));

    StatusIndicatorControl bar;
    // An invisible record is kept in the list, but it advances neither the row index nor the top
    // position.
    bar.AddStatusBars({fresh});
    EXPECT_EQ(bar.mIndex, 0);
    EXPECT_EQ(bar.mTop, 0);
    EXPECT_EQ(bar.fNewStatusBarArrayItems.size(), 1);

    const QColor plain(154, 154, 154), current(255, 255, 255);
    // The caption's x is 22 plus its offset: 8 gives 30 and -4 gives 18. The picture ignores the
    // offset and sits at 7 for state 1, at 0 for the others. State 7 is outside the known range
    // and looks like state 0.
    const struct {
        int64_t state, offsetX, offsetY;
        const char* picture;
        QColor colour;
        int pictureX, textX;
    } cases[] = {
        {0, 0, 0, "ProgressBarIncompleteTask", plain, 0, 22},
        {1, 8, 1, "ProgressBarCurrentTask", current, 7, 30},
        {2, -4, 0, "ProgressBarCompletedTask", plain, 0, 18},
        {7, 0, 0, "ProgressBarIncompleteTask", plain, 0, 22},
    };
    QList<StatusBar> items;
    for (const auto& c : cases) {
        StatusBar item;
        item.Caption = QStringLiteral("Stage %1").arg(c.state);
        item.CaptionOffsetX = c.offsetX;
        item.CaptionOffsetY = c.offsetY;
        // Only the state 1 row gets both the condense flag and a vertical offset, so its unchanged
        // position checks the two together.
        item.CondenseText = c.offsetY != 0;
        item.ForeColor = plain;
        item.ForeColorCurrent = current;
        item.ProgressBarState = c.state;
        item.visible = true;
        items << item;
    }
    bar.ClearAll();
    bar.AddStatusBars(items);
    for (int k = 0; k < int(std::size(cases)); ++k) {
        const auto& c = cases[k];
        EXPECT_EQ(bar.Indicator(k)->pixmap().toImage(), ControlPictures::Load(c.picture)) << k;
        EXPECT_EQ(bar.Text(k)->palette().color(QPalette::WindowText), c.colour) << k;
        // Rows are 26 pixels apart, with the picture starting at 15 and the caption at 18. Row 1
        // therefore has them at 41 and 44, although its vertical offset is 1.
        EXPECT_EQ(bar.Indicator(k)->pos(), QPoint(c.pictureX, 15 + 26 * k)) << k;
        EXPECT_EQ(bar.Text(k)->pos(), QPoint(c.textX, 18 + 26 * k)) << k;
    }
    // Four, not five: the earlier hidden record is gone because the new list replaces the old one.
    // ClearAll itself leaves the list alone, as the next check shows, and resets the top position.
    EXPECT_EQ(bar.fNewStatusBarArrayItems.size(), 4);
    bar.ClearAll();
    EXPECT_EQ(bar.fNewStatusBarArrayItems.size(), 4);
    EXPECT_EQ(bar.mTop, 0);
    // The labels can still be reached after clearing. The bar is never shown, so isVisible would
    // be false in any case, and isHidden is asked instead.
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(bar.Text(k)->isHidden() && bar.Indicator(k)->isHidden()) << k;
}

} // namespace
