/*
 * Pins the prompts of the contrast test and the layout of its report without a sensor or a window:
 * prompts are compared as text, and Report is called directly with readings made up here.
 */
#include "analyzer/tests/contrast/ContrastThread.h"
#include "analyzer/tests/gamut/tests/MeasuringFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ContrastReadings, PromptsAskForWholePercentages) {
    const QStringList expected{"Set brightness to 0%", "Set brightness to 25%", "Set brightness to 50%",
                               "Set brightness to 75%", "Set brightness to 100%"};
    for (int step = 0; step < ContrastReadings::kSteps; ++step)
        EXPECT_EQ(ContrastReadings::Prompt(step), expected[step]);
}

// Five "meas" in step order, "black" before "white"; readings that are not finite write nothing.
TEST(ContrastReport, WritesFiveStepsAndRefusesNonFiniteReadings) {
    ContrastReadings readings;
    // Black keeps its default and comes out as zeros, while white differs at each step, so steps
    // written in the wrong order show up.
    for (int step = 0; step < ContrastReadings::kSteps; ++step)
        readings.white[size_t(step)] = {step * 10.0, step * 20.5, 1.0 / 3.0};
    QDomDocument document;
    document.appendChild(document.createElement("Ravel"));
    ASSERT_TRUE(ContrastThread::Report(document, readings));
    const QDomElement contrast = document.documentElement().firstChildElement();
    EXPECT_EQ(contrast.tagName(), "contrast");
    EXPECT_EQ(contrast.childNodes().size(), ContrastReadings::kSteps);
    QDomElement meas = contrast.firstChildElement();
    for (int step = 0; step < ContrastReadings::kSteps; ++step, meas = meas.nextSiblingElement()) {
        ASSERT_EQ(meas.tagName(), "meas");
        ASSERT_EQ(meas.childNodes().size(), 2);
        EXPECT_EQ(meas.firstChildElement().tagName(), "black");
        EXPECT_EQ(meas.firstChildElement().text(), "0.0000;0.0000;0.0000");
        EXPECT_EQ(meas.lastChildElement().tagName(), "white");
        // X is whole, Y can carry a half and Z is a third: step 3 reads 30.0000;61.5000;0.3333.
        EXPECT_EQ(meas.lastChildElement().text(),
                  QStringLiteral("%1.0000;%2;0.3333").arg(step * 10).arg(step * 20.5, 0, 'f', 4));
    }
    // One bad component in one reading is enough to refuse the whole report.
    readings.black[3].Y = kNaN;
    EXPECT_FALSE(ContrastThread::Report(document, readings));
    // Still the single element of the first call: the refused one added nothing.
    EXPECT_EQ(document.documentElement().childNodes().size(), 1);
}

} // namespace
