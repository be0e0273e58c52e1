#include "calibrator/tools/Colorimeter.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/core/Globals.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "platform/simulation/World.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ColorimeterTest : public ToolsFixture {};

TEST(ColorimeterTexts, ReadingsAreShownInEveryForm) {
    struct Case {
        XYZColor reading;
        std::array<const char*, 6> texts;
    };
    const Case cases[] = {
        {{95.047, 100.0, 108.883},
         {"95.047 X\n100.000 Y\n108.883 Z", "0.313 x\n0.329 y\n100.000 Y", "100.000 L\n-14.725 u\n-25.691 v",
          "100.000 L\n-2.385 a\n-19.390 b", nullptr, "100.00 cd^m2 "}},
        {{96.42, 100.0, 82.49}, {nullptr, nullptr, nullptr, "100.000 L\n0.000 a\n0.000 b", nullptr, nullptr}},
        {{45.0, 50.0, 40.0},
         {nullptr, "0.333 x\n0.370 y\n50.000 Y", "76.069 L\n-12.307 u\n3.664 v", "76.069 L\n-9.011 a\n1.614 b", nullptr,
          "50.00 cd^m2 "}},
        // No light: every form is defined, the temperature lines included.
        {{0.0, 0.0, 0.0},
         {"0.000 X\n0.000 Y\n0.000 Z", "0.000 x\n0.000 y\n0.000 Y", "0.000 L\n0.000 u\n0.000 v",
          "0.000 L\n0.000 a\n0.000 b", "0 K\n0.000 dab", "0.00 cd^m2 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading.Y);
        const std::array<QString, 6> texts = Colorimeter::ReadingTexts(c.reading);
        for (size_t i = 0; i < texts.size(); ++i)
            if (c.texts[i]) {
                EXPECT_EQ(texts[i], QString::fromLatin1(c.texts[i])) << i;
            }
    }
    // The colour temperature is cut, never rounded to tens.
    EXPECT_TRUE(Colorimeter::ReadingTexts({96.42, 100.0, 82.49})[4].startsWith(QLatin1String("4991 K\n")));
    EXPECT_TRUE(Colorimeter::ReadingTexts({45.0, 50.0, 40.0})[4].startsWith(QLatin1String("5482 K\n")));
}

TEST_F(ColorimeterTest, TakeReadingReadsTheChosenColourThroughTheSensor) {
    Colorimeter window;
    ASSERT_FALSE(window.fSensorNotSelected);
    ASSERT_TRUE(window.TakeReading->isEnabled());
    EXPECT_TRUE(window.m_fL->text().isEmpty());
    QTest::keyClick(&window, Qt::Key_Return); // the default button
    const double white = window.m_fL->text().section(QLatin1Char(' '), 0, 0).toDouble();
    EXPECT_NEAR(white, Read(255, 255, 255).Y, 0.01);
    window.m_RGB_R->setText(QStringLiteral("200"));
    window.m_RGB_G->setText(QStringLiteral("0"));
    window.m_RGB_B->setText(QStringLiteral("100"));
    window.TakeReading_Action();
    const XYZColor expected = Read(200, 0, 100);
    EXPECT_NEAR(window.m_fL->text().section(QLatin1Char(' '), 0, 0).toDouble(), expected.Y, 0.01);
    EXPECT_LT(expected.Y, white);
}

// Every digit of every value is shown: each line of each box fits the box, and the box its frame.
TEST_F(ColorimeterTest, ValueBoxesFitTheirTexts) {
    Colorimeter window;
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

TEST_F(ColorimeterTest, AFailedReadingIsReportedAndShownAsNothingRead) {
    Colorimeter window;
    simulation::World::Current().instrument.faults = {
        {simulation::World::Current().ReadingsTaken() + 1, simulation::InstrumentFault::Kind::Fail, 5}};
    QStringList shown;
    DisplayErrorDial::ShowHook previous =
        DisplayErrorDial::SetShowHook([&shown](DisplayErrorDial& d) { shown.append(d.windowTitle()); });
    window.TakeReading_Action();
    DisplayErrorDial::SetShowHook(previous);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(window.m_XYZ->text(), QStringLiteral("0.000 X\n0.000 Y\n0.000 Z"));
    EXPECT_EQ(window.m_fL->text(), QStringLiteral("0.00 cd^m2 "));
}

} // namespace
