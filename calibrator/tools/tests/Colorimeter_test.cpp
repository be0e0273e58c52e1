#include "calibrator/tools/Colorimeter.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ColorimeterTest : public ToolsFixture {};

QStringList LinesOf(const QString& text) { return text.split(QLatin1Char('\n')); }

// The first number of each line of a value box.
std::vector<double> Numbers(const QLabel* box) {
    std::vector<double> values;
    for (const QString& line : LinesOf(box->text()))
        values.push_back(line.section(QLatin1Char(' '), 0, 0).toDouble());
    return values;
}

TEST(ColorimeterTexts, WorkedReadingsInEveryForm) {
    // nullptr: not checked for that reading. The m_Kelvin column gives its first line only.
    struct Case {
        XYZColor reading;
        const char *xyz, *xyY, *luv, *lab, *kelvin, *fL;
    };
    const Case cases[] = {
        {{95.047, 100.0, 108.883},
         "95.047 X\n100.000 Y\n108.883 Z",
         "0.313 x\n0.329 y\n100.000 Y",
         "100.000 L\n-14.725 u\n-25.691 v",
         "100.000 L\n-2.385 a\n-19.390 b",
         "6500 K",
         "100.00 cd^m2 "},
        // The D50 white at 100 cd/m2; its temperature is cut, never rounded to tens.
        {{96.42, 100.0, 82.49}, nullptr, nullptr, nullptr, "100.000 L\n0.000 a\n0.000 b", "4991 K", nullptr},
        {{45.0, 50.0, 40.0},
         nullptr,
         "0.333 x\n0.370 y\n50.000 Y",
         "76.069 L\n-12.307 u\n3.664 v",
         "76.069 L\n-9.011 a\n1.614 b",
         "5482 K",
         "50.00 cd^m2 "},
        // Brighter than the white of 100 cd/m2: L* above 100.
        {{192.84, 200.0, 164.98}, nullptr, nullptr, "130.151 L", "130.151 L", nullptr, nullptr},
        // No light at all: no chromaticity (x, y, u*, v*), no temperature and no distance; the luminance and the
        // lightness are 0, and so are a* and b*.
        {{0.0, 0.0, 0.0},
         "0.000 X\n0.000 Y\n0.000 Z",
         "na\nna\n0.000 Y",
         "0.000 L\nna\nna",
         "0.000 L\n0.000 a\n0.000 b",
         "na\nna",
         "0.00 cd^m2 "},
        // Light without luminance (a sensor's reading of deep blue): no division by Y, no temperature.
        {{0.2, 0.0, 1.5}, "0.200 X\n0.000 Y\n1.500 Z", nullptr, nullptr, nullptr, "na\nna", "0.00 cd^m2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reading.X << " " << c.reading.Y << " " << c.reading.Z);
        const std::array<QString, 6> texts = Colorimeter::ReadingTexts(c.reading);
        const auto check = [](const QString& text, const char* expected) {
            if (expected) {
                EXPECT_TRUE(text.startsWith(QString::fromUtf8(expected))) << text.toStdString();
            }
        };
        check(texts[0], c.xyz);
        check(texts[1], c.xyY);
        check(texts[2], c.luv);
        check(texts[3], c.lab);
        check(texts[4], c.kelvin);
        check(texts[5], c.fL);
        // Whole boxes where the case gives every line.
        if (c.xyz) {
            EXPECT_EQ(LinesOf(texts[0]).size(), 3);
        }
        if (c.kelvin && QString::fromUtf8(c.kelvin).contains(QLatin1Char('\n'))) {
            EXPECT_EQ(texts[4], QString::fromUtf8(c.kelvin));
        }
    }
    // The distance of a daylight white from its own temperature's colour is small.
    const QStringList d65 = LinesOf(Colorimeter::ReadingTexts({95.047, 100.0, 108.883})[4]);
    ASSERT_EQ(d65.size(), 2);
    EXPECT_TRUE(d65[1].endsWith(QLatin1String(" dab")));
    EXPECT_LT(d65[1].section(QLatin1Char(' '), 0, 0).toDouble(), 3.0);
}

// The simulated panel read through the window: each patch's reading lies within the instrument's noise of the
// light the world's panel emits for it (the sensor rests at the centre, the LUT is the identity).
TEST_F(ColorimeterTest, TakeReadingReadsTheSimulatedPanelWithinTheInstrumentNoise) {
    Colorimeter window{DisplaySession::Program()};
    ASSERT_FALSE(window.fSensorNotSelected);
    ASSERT_TRUE(window.TakeReading->isEnabled());
    EXPECT_TRUE(window.m_fL->text().isEmpty());
    ASSERT_TRUE(Globals::gGamma->SetLinear() == 0);
    simulation::World& world = simulation::World::Current();
    world.instrument.relativeNoise = 0.002;
    world.instrument.absoluteNoise = 0.002;
    const simulation::Panel& panel = world.panels.at(0);
    const struct {
        int r, g, b;
    } patches[] = {{255, 255, 255}, {200, 0, 100}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}, {0, 0, 0}};
    for (const auto& p : patches) {
        SCOPED_TRACE(testing::Message() << p.r << "," << p.g << "," << p.b);
        window.m_RGB_R->setText(QString::number(p.r));
        window.m_RGB_G->setText(QString::number(p.g));
        window.m_RGB_B->setText(QString::number(p.b));
        if (p.r == 255 && p.g == 255)
            QTest::keyClick(&window, Qt::Key_Return); // the default button
        else
            window.TakeReading->click();
        const auto emitted = panel.Emit(p.r / 255.0, p.g / 255.0, p.b / 255.0);
        const std::vector<double> xyz = Numbers(window.m_XYZ);
        ASSERT_EQ(xyz.size(), 3u);
        const double expected[] = {emitted.X, emitted.Y, emitted.Z};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(xyz[i], expected[i], 5 * (0.002 * expected[i] + 0.002) + 0.001) << i;
        EXPECT_NEAR(Numbers(window.m_fL)[0], emitted.Y, 5 * (0.002 * emitted.Y + 0.002) + 0.005);
    }
    // The native white's temperature: the panel's own white point.
    window.m_RGB_R->setText(QStringLiteral("255"));
    window.m_RGB_G->setText(QStringLiteral("255"));
    window.m_RGB_B->setText(QStringLiteral("255"));
    window.TakeReading_Action();
    const std::vector<double> xyY = Numbers(window.m_xyY);
    EXPECT_NEAR(xyY[0], panel.white.x, 0.002);
    EXPECT_NEAR(xyY[1], panel.white.y, 0.002);
}

// Every digit of every value is shown: each line of each box fits the box, and the box its frame.
TEST_F(ColorimeterTest, ValueBoxesFitTheirTexts) {
    Colorimeter window{DisplaySession::Program()};
    window.show();
    for (const XYZColor& reading : {XYZColor{188.9, 198.93, 215.4}, XYZColor{1234.5, 1298.93, -1345.6}}) {
        SCOPED_TRACE(reading.Y);
        const std::array<QString, 6> texts = Colorimeter::ReadingTexts(reading);
        const std::array<QLabel*, 6> boxes{window.m_XYZ, window.m_xyY,    window.m_Luv,
                                           window.m_Lab, window.m_Kelvin, window.m_fL};
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->setText(texts[i]);
            Colorimeter::FitToText(boxes[i]);
            for (const QString& line : texts[i].split(QLatin1Char('\n')))
                EXPECT_LE(boxes[i]->fontMetrics().horizontalAdvance(line), boxes[i]->width()) << line.toStdString();
            EXPECT_TRUE(QRect(QPoint(), boxes[i]->parentWidget()->size()).contains(boxes[i]->geometry())) << i;
        }
    }
    EXPECT_TRUE(window.m_fL->text().startsWith(QLatin1String("1298.93")));
}

TEST_F(ColorimeterTest, AFailedReadingShowsItsErrorAndNaInEveryBox) {
    Colorimeter window{DisplaySession::Program()};
    window.m_RGB_R->setText(QStringLiteral("10"));
    window.TakeReading_Action(); // a good reading first: its values must not survive the failure
    ASSERT_FALSE(window.m_XYZ->text().startsWith(QLatin1String("na")));
    using Kind = simulation::InstrumentFault::Kind;
    const struct {
        Kind kind;
        int dialogs;
    } faults[] = {{Kind::Fail, 1}, {Kind::NaN, 0}};
    for (const auto& f : faults) {
        SCOPED_TRACE(int(f.kind));
        simulation::World::Current().instrument.faults = {
            {simulation::World::Current().ReadingsTaken() + 1, f.kind, 5}};
        QStringList codes;
        DisplayErrorDial::ShowHook previous = DisplayErrorDial::SetShowHook([&codes](DisplayErrorDial& d) {
            for (QLabel* l : d.findChildren<QLabel*>())
                codes.append(l->text());
        });
        window.TakeReading_Action();
        DisplayErrorDial::SetShowHook(previous);
        EXPECT_EQ(codes.isEmpty() ? 0 : 1, f.dialogs);
        if (f.dialogs) {
            EXPECT_TRUE(codes.join(QLatin1Char(' ')).contains(QLatin1String("5 (0x5)")))
                << codes.join(QLatin1Char('|')).toStdString();
        }
        for (QLabel* box : {window.m_XYZ, window.m_xyY, window.m_Luv, window.m_Lab, window.m_Kelvin, window.m_fL})
            for (const QString& line : LinesOf(box->text()))
                EXPECT_EQ(line, QStringLiteral("na")) << box->objectName().toStdString();
        EXPECT_EQ(window.m_RGB_R->text(), QStringLiteral("10"));
        EXPECT_TRUE(window.TakeReading->isEnabled());
    }
}

// Keys typed into an RGB field: the digit is judged as it would stand in the text (at the caret, or in place of
// the selection), so no value above 255 ever gets in.
TEST_F(ColorimeterTest, RgbEntryJudgesTheTextWithTheDigitInPlace) {
    Colorimeter window{DisplaySession::Program()};
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::clipboard()->setText(QStringLiteral("999"));
    struct Case {
        const char* start;
        int caret, selectionStart, selectionLength; // selectionLength 0: the caret alone
        const char* keys;                           // '^' stands for Control-V, '<' for Up and '>' for Down
        const char* expected;
    };
    const Case cases[] = {
        {"", 0, 0, 0, "256", "25"},    // the 6 would make 256
        {"255", 0, 0, 3, "9", "9"},    // the selection is replaced
        {"100", 3, 0, 0, "0", "100"},  // a fourth digit
        {"25", 0, 0, 0, "3", "25"},    // at the caret: 325, although 253 would do
        {"25", 2, 0, 0, "3", "253"},   // at the end
        {"200", 0, 1, 1, "9", "200"},  // in place of the middle 0: 290
        {"200", 0, 1, 1, "4", "240"},  // 240 is in range
        {"12", 2, 0, 0, "a-. ", "12"}, // no letters, signs, marks or spaces
        {"12", 2, 0, 0, "^", "12"},    // nothing pasted
        {"12", 2, 0, 0, "<>", "12"},   // the arrows edit, they do not step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SCOPED_TRACE(c.start);
        CopyPasteTextField* field = window.m_RGB_R;
        field->setFocus();
        field->setText(QString::fromLatin1(c.start));
        if (c.selectionLength)
            field->setSelection(c.selectionStart, c.selectionLength);
        else
            field->setCursorPosition(c.caret);
        for (const char* k = c.keys; *k; ++k) {
            if (*k == '^')
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            else if (*k == '<')
                QTest::keyClick(field, Qt::Key_Up);
            else if (*k == '>')
                QTest::keyClick(field, Qt::Key_Down);
            else
                QTest::keyClicks(field, QString(QLatin1Char(*k)));
        }
        EXPECT_EQ(field->text(), QString::fromLatin1(c.expected));
        EXPECT_LE(Colorimeter::FieldValue(field), 255);
    }
    // Pasting through the field's own menu or a drop meets the same rule.
    window.m_RGB_G->setText(QStringLiteral("1"));
    window.m_RGB_G->selectAll();
    window.m_RGB_G->paste();
    EXPECT_EQ(window.m_RGB_G->text(), QStringLiteral("1"));
}

TEST_F(ColorimeterTest, TabMovesAlongTheFieldsAndTakeReadingAndSelectsTheValue) {
    Colorimeter window{DisplaySession::Program()};
    window.show();
    QApplication::setActiveWindow(&window);
    const struct {
        QWidget* from;
        bool backwards;
        QWidget* to;
    } cases[] = {{window.m_RGB_R, false, window.m_RGB_G},     {window.m_RGB_G, false, window.m_RGB_B},
                 {window.m_RGB_B, false, window.TakeReading}, {window.m_RGB_R, true, window.TakeReading},
                 {window.m_RGB_G, true, window.m_RGB_R},      {window.m_RGB_B, true, window.m_RGB_G}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->objectName().toStdString() + (c.backwards ? " back" : ""));
        c.from->setFocus();
        QTest::keyClick(c.from, c.backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        c.backwards ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.to);
        if (auto* field = qobject_cast<QLineEdit*>(c.to)) {
            EXPECT_EQ(field->selectedText(), field->text());
        }
    }
}

TEST_F(ColorimeterTest, ThePickerWritesTheChosenColourAndCancelKeepsTheFields) {
    Colorimeter window{DisplaySession::Program()};
    window.show();
    struct Case {
        bool accept;
        QColor picked;
        const char *r, *g, *b;
    };
    const Case cases[] = {{true, QColor(255, 0, 0), "255", "0", "0"},
                          {false, QColor(0, 0, 255), "255", "0", "0"},
                          {true, QColor(12, 34, 56), "12", "34", "56"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked.name().toStdString());
        QColor start;
        Colorimeter::ColorPickerHook previous = Colorimeter::SetColorPickerHook([&](QColorDialog& dialog) {
            start = dialog.currentColor();
            dialog.setCurrentColor(c.picked);
            c.accept ? dialog.accept() : dialog.reject();
        });
        const QColor before(int(Colorimeter::FieldValue(window.m_RGB_R)), int(Colorimeter::FieldValue(window.m_RGB_G)),
                            int(Colorimeter::FieldValue(window.m_RGB_B)));
        QTest::mouseDClick(window.m_Patch, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        Colorimeter::SetColorPickerHook(previous);
        EXPECT_EQ(start, before); // the picker opens on the fields' colour
        EXPECT_EQ(window.m_RGB_R->text(), QString::fromLatin1(c.r));
        EXPECT_EQ(window.m_RGB_G->text(), QString::fromLatin1(c.g));
        EXPECT_EQ(window.m_RGB_B->text(), QString::fromLatin1(c.b));
        const QImage patch = window.m_Patch->grab().toImage();
        EXPECT_EQ(patch.pixelColor(10, 10), QColor(QString::fromLatin1(c.r).toInt(), QString::fromLatin1(c.g).toInt(),
                                                   QString::fromLatin1(c.b).toInt()));
    }
}

// The colour space follows the display the window is on; a profile that cannot be read (here: larger than any
// profile) gives the main screen's space, and when that cannot be read either, the display's own values. The
// window opens in every case.
TEST_F(ColorimeterTest, AnUnreadableProfileGivesTheMainScreensSpace) {
    StartWithTwoDisplays();
    const auto displays = display::DisplayServices::ActiveDisplays();
    ASSERT_EQ(displays.size(), 2u);
    const uint32_t main = display::DisplayServices::MainDisplay();
    const uint32_t side = displays[0].id == main ? displays[1].id : displays[0].id;
    const QString mainProfile = mHome.Path(QStringLiteral("main.icc"));
    const QString sideProfile = mHome.Path(QStringLiteral("side.icc"));
    const QByteArray wide = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
    for (const QString& path : {mainProfile, sideProfile}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(path == mainProfile ? wide : QColorSpace(QColorSpace::DisplayP3).iccProfile());
    }
    ASSERT_TRUE(colormgmt::AssignProfile(main, mainProfile));
    ASSERT_TRUE(colormgmt::AssignProfile(side, sideProfile));

    Colorimeter window{DisplaySession::Program()};
    window.move(-1200, 100); // on the side display
    window.DoWindowsWindowMovedMouseUp();
    ASSERT_TRUE(window.m_colorspace.has_value());
    EXPECT_EQ(*window.m_colorspace, QColorSpace(QColorSpace::DisplayP3));

    ASSERT_TRUE(QFile::resize(sideProfile, 64LL * 1024 * 1024 + 1));
    window.DoWindowsWindowMovedMouseUp();
    ASSERT_TRUE(window.m_colorspace.has_value());
    EXPECT_EQ(*window.m_colorspace, QColorSpace::fromIccProfile(wide));

    ASSERT_TRUE(QFile::resize(mainProfile, 64LL * 1024 * 1024 + 1));
    window.DoWindowsWindowMovedMouseUp();
    ASSERT_TRUE(window.m_colorspace.has_value());
    EXPECT_FALSE(window.m_colorspace->isValid());
    // A new window opens on such a display all the same.
    EXPECT_NO_THROW({
        Colorimeter another{DisplaySession::Program()};
        EXPECT_FALSE(another.fSensorNotSelected);
    });
}

TEST_F(ColorimeterTest, WithoutASensorTakeReadingStaysOffAndDoesNothing) {
    Globals::gSensor->Initialize(1, 0);
    simulation::World::Current().instrument.faults = {
        {simulation::World::Current().ReadingsTaken() + 1, simulation::InstrumentFault::Kind::Disconnect, 7}};
    XYZColor lost;
    Globals::gSensor->ReadXYZ(lost, 0, 0); // the instrument is gone
    ASSERT_FALSE(Globals::gSensor->DeviceIsPresent());
    QStringList errors;
    DisplayErrorDial::ShowHook previous = DisplayErrorDial::SetShowHook([&errors](DisplayErrorDial& d) {
        QStringList texts;
        for (QLabel* l : d.findChildren<QLabel*>())
            texts.append(l->text());
        errors.append(texts.join(QLatin1Char(' ')));
    });
    Colorimeter window{DisplaySession::Program()};
    DisplayErrorDial::SetShowHook(previous);
    EXPECT_TRUE(window.fSensorNotSelected);
    EXPECT_FALSE(window.TakeReading->isEnabled());
    EXPECT_TRUE(window.TakeReading->isDefault());
    EXPECT_TRUE(errors.join(QLatin1Char('|')).contains(QLatin1String("No sensor was selected")))
        << errors.join(QLatin1Char('|')).toStdString();
    window.TakeReading_Action();
    EXPECT_TRUE(window.m_XYZ->text().isEmpty());
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape); // no cancel button: the window stays
    EXPECT_TRUE(window.isVisible());
}

} // namespace
