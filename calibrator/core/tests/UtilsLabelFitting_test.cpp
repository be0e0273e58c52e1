/*
 * Checks how a label whose text does not fit is enlarged, and how the controls it captions follow
 * it. Most tests pass ExpandStaticText a FixedGraphics, whose measurements are plain constructor
 * numbers, so the expected rectangles do not depend on installed fonts. One test measures with a
 * real painter instead and therefore checks relations rather than exact sizes. The fake also
 * records the font and wrap width it was handed, which is how the tests see what the function
 * asked for.
 */
#include "calibrator/core/UtilsLabelFitting.h"

#include "calibrator/core/tests/SimulatedDisplays.h"
#include "common/controls/StaticTextEX.h"
#include "platform/framework/RuntimeException.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QImage>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// A drawing context with fixed measurements, recording the font it was given.
class FixedGraphics : public Utils::TextGraphics {
public:
    FixedGraphics(double width, double wrappedHeight, double lineHeight)
        : mWidth(width), mWrappedHeight(wrappedHeight), mLineHeight(lineHeight) {}
    void SetTextFont(const QString& name, double size, bool bold, bool italic, bool underline) override {
        fontName = name;
        fontSize = size;
        fontBold = bold;
        fontItalic = italic;
        fontUnderline = underline;
    }
    double StringWidth(const QString&) override { return mWidth; }
    // The text is ignored and the answer is fixed. The recorded width stays 0 until a wrapped
    // height is asked for.
    double StringHeight(const QString&, double wrapWidth) override {
        lastWrapWidth = wrapWidth;
        return mWrappedHeight;
    }
    double TextHeight() override { return mLineHeight; }

    QString fontName;
    double fontSize = 0, lastWrapWidth = 0;
    bool fontBold = false, fontItalic = false, fontUnderline = false;

private:
    double mWidth, mWrappedHeight, mLineHeight;
};

class LabelFitting : public ::testing::Test {
protected:
    // Qt cannot construct a widget without a QApplication, so it has to exist before a test body
    // runs.
    void SetUp() override { EnsureApplication(); }
};

// Growth needs both a text wider than the label and a wrapped height above the label's. With 600
// wide, 48 high and a line of 16, the 20 high label becomes 36 high: its top goes from 100 to 84
// while the bottom stays at 120, or to 116 when moving down. It grows by one line even though
// three are needed. A line of 15.8 is cut to 15 before it is applied to top and height, giving 85
// and 35.
TEST_F(LabelFitting, GrowsByOneLineOnlyWhenTheTextDoesNotFit) {
    struct Case {
        const char* name;
        double width, wrappedHeight, lineHeight;
        bool moveDown;
        QRect expected; // the label starts at (10, 100) 200 x 20
        bool wraps;
    };
    const Case cases[] = {
        {"one-line width equal to the label's", 200, 60, 16, false, {10, 100, 200, 20}, false},
        {"wider, but the wrapped text fits", 260, 20, 16, false, {10, 100, 200, 20}, false},
        {"three lines in a one-line label grow it by one line", 600, 48, 16, false, {10, 84, 200, 36}, true},
        {"moving down", 600, 48, 16, true, {10, 116, 200, 36}, true},
        {"a line height of 15.8 grows by 15", 600, 48, 15.8, false, {10, 85, 200, 35}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before its children so that it is destroyed after them; a parent that died
        // first would try to delete widgets living on the stack.
        QWidget window;
        StaticTextEX label(QStringLiteral("A caption"), &window);
        label.setGeometry(10, 100, 200, 20);
        label.LinkCtl = QStringLiteral("CB_Option");
        QCheckBox box(&window);
        box.setObjectName(QStringLiteral("CB_Option"));
        box.setGeometry(220, 102, 20, 20);
        FixedGraphics g(c.width, c.wrappedHeight, c.lineHeight);

        Utils::ExpandStaticText(&g, &label, c.moveDown);
        EXPECT_EQ(label.geometry(), c.expected);
        EXPECT_EQ(label.wordWrap(), c.wraps);
        // For the third case this is 102 + (84 - 100) = 86, so the box keeps its offset of 2 from
        // the label's top.
        EXPECT_EQ(box.y(), 102 + (c.expected.y() - 100)) << "the captioned box moves with the label's top";
        EXPECT_EQ(box.x(), 220);
        // With a width of exactly 200 the text fits on one line and no wrapped height need be
        // asked for.
        if (c.width > 200) {
            EXPECT_DOUBLE_EQ(g.lastWrapWidth, 200) << "wrapped at the label's width";
        }
    }
}

// The family handed to the context is "System" even though the label uses Serif; size, bold,
// italic and underline come from the label. Zero measurements keep growth out of this test.
TEST_F(LabelFitting, UsesTheSystemFontInTheLabelsStyle) {
    QWidget window;
    QLabel label(QStringLiteral("text"), &window);
    QFont font(QStringLiteral("Serif"));
    font.setPointSizeF(13.5);
    font.setBold(true);
    font.setUnderline(true);
    label.setFont(font);
    FixedGraphics g(0, 0, 16);
    Utils::ExpandStaticText(&g, &label);
    EXPECT_EQ(g.fontName, "System");
    EXPECT_DOUBLE_EQ(g.fontSize, 13.5);
    EXPECT_TRUE(g.fontBold);
    EXPECT_FALSE(g.fontItalic);
    EXPECT_TRUE(g.fontUnderline);
}

// The label grows in every case, so the cases differ just in which controls follow it up by the 16
// of one line. Index -1 takes all controls of the name, another index the one member carrying it,
// and the name is matched without regard to case.
TEST_F(LabelFitting, MovesTheCaptionedControlsByNameAndIndex) {
    struct Case {
        const char* name;
        bool captioning; // a StaticTextEX, not a plain label
        QString linkCtl;
        int64_t linkIndex;
        std::array<bool, 3> moved;
        bool otherMoved;
    };
    const Case cases[] = {
        {"the whole array", true, "RB_Mode", -1, {true, true, true}, false},
        {"one member", true, "RB_Mode", 1, {false, true, false}, false},
        {"name in another case", true, "rb_mode", 2, {false, false, true}, false},
        {"a name that names nothing", true, "RB_None", -1, {false, false, false}, false},
        {"a plain label", false, "RB_Mode", -1, {false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        std::unique_ptr<QLabel> label;
        if (c.captioning) {
            auto captioning = std::make_unique<StaticTextEX>(QStringLiteral("caption"), &window);
            // The link fields belong to StaticTextEX, so they are set before the pointer is
            // converted to one to QLabel.
            captioning->LinkCtl = c.linkCtl;
            captioning->LinkCtlIndex = c.linkIndex;
            label = std::move(captioning);
        } else {
            label = std::make_unique<QLabel>(QStringLiteral("caption"), &window);
        }
        label->setGeometry(10, 100, 200, 20);
        std::vector<std::unique_ptr<QRadioButton>> buttons;
        for (int i = 0; i < 3; ++i) {
            buttons.push_back(std::make_unique<QRadioButton>(&window));
            buttons.back()->setObjectName(QStringLiteral("RB_Mode"));
            // All three buttons share one object name; this property is what tells the members of
            // the array apart.
            buttons.back()->setProperty(StaticTextEX::kControlIndexProperty, i);
            buttons.back()->setGeometry(220, 100 + 30 * i, 20, 20);
        }
        QCheckBox other(&window);
        other.setObjectName(QStringLiteral("CB_Other"));
        other.setGeometry(300, 100, 20, 20);
        // The name search must pass over this child, since a timer has no geometry to move.
        QTimer notAControl(&window); // a child that matches by name but cannot be placed
        notAControl.setObjectName(QStringLiteral("RB_Mode"));

        FixedGraphics g(600, 48, 16);
        Utils::ExpandStaticText(&g, label.get());
        // Holds for the plain label too: fitting does not depend on captioning a control.
        EXPECT_EQ(label->y(), 84);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(buttons[i]->y(), 100 + 30 * i - (c.moved[i] ? 16 : 0)) << "button " << i;
        EXPECT_EQ(other.y(), 100);
    }
}

// A height of 4 is too small for the long text in any usual font, so the label must grow. By how
// much depends on the font, so the test checks that the bottom edge stays at 100 + 4 = 104. The
// painter must also be left with the system's general font.
TEST_F(LabelFitting, MeasuresWithAPainter) {
    QImage image(400, 400, QImage::Format_ARGB32);
    QPainter painter(&image);
    Utils::PainterTextGraphics g(painter);
    QWidget window;
    QLabel label(QStringLiteral("A caption far too long for the room this label has in its window"), &window);
    label.setGeometry(10, 100, 60, 4);
    Utils::ExpandStaticText(&g, &label);
    EXPECT_TRUE(label.wordWrap());
    EXPECT_GT(label.height(), 4);
    EXPECT_EQ(label.y() + label.height(), 104);
    EXPECT_EQ(painter.font().family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());

    // The same context serves a second label, which has ample room and must keep its rectangle and
    // stay unwrapped.
    QLabel fits(QStringLiteral("ok"), &window);
    fits.setGeometry(10, 100, 300, 60);
    Utils::ExpandStaticText(&g, &fits);
    EXPECT_EQ(fits.geometry(), QRect(10, 100, 300, 60));
    EXPECT_FALSE(fits.wordWrap());
}

// Either null argument is reported by an exception, not passed over silently.
TEST_F(LabelFitting, MissingContextOrLabelIsAnError) {
    QLabel label;
    FixedGraphics g(0, 0, 0);
    EXPECT_THROW(Utils::ExpandStaticText(nullptr, &label), framework::NilObjectException);
    EXPECT_THROW(Utils::ExpandStaticText(&g, nullptr), framework::NilObjectException);
}

} // namespace
