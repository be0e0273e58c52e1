/*
 * Tests the colour-accuracy measurement from patch file to report. The file, model and
 * failed-report tests need no working sensor: they call the methods directly or set the public
 * model fields by hand. The SimulatedSensor tests run the whole body synchronously against a
 * simulated panel and instrument: they replace the clock, prepare the world where they need a
 * special one, initialise the sensor, load patches, run, and then inspect the outcome, the shown
 * colours and the XML. Expected colour differences are worked out separately from the panel's
 * emission with Little CMS, so an error in the class's own conversions shows up.
 */
#include "analyzer/measurements/tests/SimulatedSensor.h"

#include "common/colour/CIE2000.h"
#include "platform/framework/ManualClock.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using analyzertest::kFirstDisplay;
using analyzertest::SensorDisplay;
using analyzertest::SimulatedSensor;

// The macro must expand to a string literal, because it is joined to the path at compile time.
// Several tests below count on this file holding exactly 24 patches.
const QString kReferenceFile = QStringLiteral(TAMSIN_SOURCE_RESOURCES "/Data/Ravel/Reference24.txt");

// Stands in where a test needs an AccuracyDisplay to construct the object but does not care what
// is shown.
class NoDisplay : public AccuracyDisplay {
public:
    void ShowPatch(const QColor&) override {}
};

// The counter gives every call a new file name, so a later case cannot read an earlier one's
// content. The file is closed when the function returns, which puts the content on disk before the
// caller opens the path.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& content) {
    static int count = 0;
    const QString path = dir.filePath(QStringLiteral("patches%1.txt").arg(++count));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// The names of the entries of the document's colour-accuracy element, "samples" with its count.
QStringList Children(const QDomDocument& document) {
    QStringList names;
    const QDomElement element = document.documentElement().firstChildElement("coloraccuracy");
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << (c.tagName() == "samples" ? c.tagName() + "=" + c.text() : c.tagName());
    return names;
}

// The root element matters: Report returns without writing when there is none, so a document
// without a root would make the "writes nothing" checks pass for the wrong reason.
QDomDocument ResultsDocument() {
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Ravel"));
    doc.appendChild(root);
    return doc;
}

// Each case writes a file, loads it with a new object and compares the result, the message and the
// vector lengths. The negative patch counts tell which of the two messages is due.
TEST(CalibrationAccuracyFile, ReadsTabSeparatedPatchesAndRefusesEveryOtherForm) {
    QTemporaryDir dir;
    Measurements sensor;
    NoDisplay display;
    struct Case {
        const char* what;
        QByteArray content;
        int patches; // -1: "Wrong file format"; -2: too many patches
    };
    QByteArray longest, tooLong;
    // Builds exactly 1024 valid lines, the limit itself, and tooLong adds one more. The two files
    // pin the limit from both sides, accepted at 1024 and refused at 1025.
    for (int i = 0; i < 1024; ++i)
        longest += "P" + QByteArray::number(i) + "\t50\t1\t-1\n";
    tooLong = longest + "Q\t50\t1\t-1\n";
    const Case cases[] = {
        {"the most patches a file may hold", longest, 1024},
        {"one patch more", tooLong, -2},
        {"empty lines between patches", "A1\t50\t2.5\t-3\n\nB_2\t96.5\t0\t0.\r\n\n", 2},
        {"no patch lines", "\n\n", 0},
        {"a line of blanks", "A\t50\t0\t0\n  \n", -1},
        {"hyphen in the name", "A-1\t50\t0\t0\n", -1},
        {"leading plus", "A\t+50\t0\t0\n", -1},
        {"leading decimal point", "A\t.5\t0\t0\n", -1},
        {"exponent", "A\t5e1\t0\t0\n", -1},
        {"something after the third number", "A\t50\t0\t0\t\n", -1},
        {"spaces instead of tabs", "A 50 0 0\n", -1},
        {"a letter beyond ASCII", "\xc3\xa9\t50\t0\t0\n", -1},
    };
    for (const Case& c : cases) {
        CalibrationAccuracyThread test(sensor, display);
        const bool failed = test.FillLabColors(WriteFile(dir, c.content));
        EXPECT_EQ(failed, c.patches < 0) << c.what;
        const QString expected = c.patches == -1   ? QStringLiteral("Wrong file format")
                                 : c.patches == -2 ? QStringLiteral("Wrong file format: a patch file holds at most "
                                                                    "1024 patches")
                                                   : QString();
        EXPECT_EQ(test.FileProblem(), expected) << c.what;
        // A refused file must leave no patches, so both negative codes become an expected length
        // of zero. The result vectors are checked as well because the run indexes them by the
        // reference list's length.
        const size_t n = size_t(std::max(c.patches, 0));
        EXPECT_EQ(test.originColorsLab.size(), n) << c.what;
        EXPECT_EQ(test.deltaE.size(), n) << c.what;
        EXPECT_EQ(test.measuredColorsRGB.size(), n) << c.what;
    }
    // A separate object checks the parsed values, which the table above does not look at: names
    // without their tabs, a negative b, and the order of the lines across a blank one.
    CalibrationAccuracyThread test(sensor, display);
    ASSERT_FALSE(test.FillLabColors(WriteFile(dir, "A1\t50\t2.5\t-3\n\nB_2\t96.5\t0\t0.\n")));
    EXPECT_EQ(test.names, QStringList({"A1", "B_2"}));
    EXPECT_DOUBLE_EQ(test.originColorsLab[0].b, -3.0);
    EXPECT_DOUBLE_EQ(test.originColorsLab[1].L, 96.5);

    // The order counts: this bad file leaves a message in the object, and the missing file after
    // it must clear that message as well as fail. The empty name takes the same silent path.
    EXPECT_TRUE(test.FillLabColors(WriteFile(dir, "A 50 0 0\n")));
    EXPECT_TRUE(test.FillLabColors(dir.filePath("missing.txt")));
    EXPECT_TRUE(test.FileProblem().isEmpty()) << "a missing file fails without a message";
    EXPECT_TRUE(test.FillLabColors(QString()));
    EXPECT_TRUE(test.FileProblem().isEmpty()) << "a missing file fails without a message";
    EXPECT_FALSE(test.FillLabColors(kReferenceFile));
    EXPECT_EQ(test.originColorsLab.size(), 24u);
}

// The display model: the device's own white reproduces Lab 100, 0, 0 as full white, a grey at (192/255)^gamma of
// the white gives gamma, and channels beyond the gamut are held at 0 and 255.
TEST(CalibrationAccuracyModel, MapsReferenceColoursIntoTheDisplaysRange) {
    Measurements sensor;
    NoDisplay display;
    CalibrationAccuracyThread test(sensor, display);
    // An sRGB-like display at Y = 1: white D65, primaries' XYZ.
    const double X[5] = {0.9505, 0.0, 0.4124, 0.3576, 0.1805};
    // Entry 1, the grey, can stay zero because ConvertLab2RGB never reads it; the exponent that
    // would come from it is set by hand below.
    const double Y[5] = {1.0, 0.0, 0.2126, 0.7152, 0.0722};
    const double Z[5] = {1.0890, 0.0, 0.0193, 0.1192, 0.9505};
    for (int k = 0; k < 5; ++k) {
        test.deviceSpaceX[k] = X[k];
        test.deviceSpaceY[k] = Y[k];
        test.deviceSpaceZ[k] = Z[k];
    }
    test.deviceWhiteY = 1.0;
    test.deviceGamma = 2.2;
    EXPECT_EQ(test.ConvertLab2RGB({100, 0, 0}), QColor(255, 255, 255));
    EXPECT_EQ(test.ConvertLab2RGB({0, 0, 0}), QColor(0, 0, 0));
    // An L slightly above the white's would need more than full drive. It has to end at the same
    // 255 as the white rather than overflow the channel.
    EXPECT_EQ(test.ConvertLab2RGB({100, 0, 0}), test.ConvertLab2RGB({100.0001, 0, 0}));
    const QColor outside = test.ConvertLab2RGB({60, 120, 90}); // far redder than the primaries
    EXPECT_EQ(outside.red(), 255) << "clamped, not wrapped";
    EXPECT_EQ(outside.blue(), 0) << "negative channels are 0";
    const QColor grey = test.ConvertLab2RGB({50, 0, 0});
    EXPECT_EQ(grey.red(), grey.green());
    // L = 50 corresponds to Y = ((50 + 16) / 116)^3 = 0.18419. Raised to 1/2.2 that is about
    // 0.4635, so the expected level is near 118, with one level allowed for rounding.
    EXPECT_NEAR(grey.red(), 255.0 * std::pow(0.18419, 1 / 2.2), 1.0);
    // The way back: the display's own white, given as a reading, must come out as Lab 100, 0, 0
    // after adaptation to D50.
    const Types::LabColor white = test.ConvertXYZ2Lab({0.9505, 1.0, 1.0890});
    EXPECT_NEAR(white.L, 100.0, 1e-9);
    EXPECT_NEAR(white.a, 0.0, 1e-3);
    EXPECT_NEAR(white.b, 0.0, 1e-3);
    // Two saturated blues whose difference is known to four decimals; the tolerance is half a unit
    // of the last one.
    EXPECT_NEAR(test.CountDeltaE({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 5e-5);

    // Primaries of zero have no chromaticity, as their X + Y + Z is zero, so no usable matrix
    // results and the method must fall back to black instead of passing on not-a-number values.
    for (int k = 2; k < 5; ++k)
        test.deviceSpaceX[k] = test.deviceSpaceY[k] = test.deviceSpaceZ[k] = 0.0;
    EXPECT_EQ(test.ConvertLab2RGB({50, 10, 10}), QColor(0, 0, 0)) << "no matrix: black";
}

TEST(CalibrationAccuracyReport, WritesSummaryAndSamplesOrSaysNothingWasMeasured) {
    QTemporaryDir dir;
    Measurements sensor;
    NoDisplay display;
    CalibrationAccuracyThread test(sensor, display);
    // Init is not called on this sensor, so the run is expected to fail. The flag is a temporary,
    // which is enough because Run returns only after the body has ended.
    EXPECT_EQ(test.Run(std::atomic<bool>(false)), CalibrationAccuracyThread::Outcome::Failed);
    QDomDocument none = ResultsDocument();
    test.Report(none);
    EXPECT_TRUE(none.documentElement().firstChildElement("coloraccuracy").isNull()) << "a failed run writes nothing";
}

// The test on the simulated default panel, without and with a calibration loaded into the video LUT: each ΔE
// the test reports agrees with the ΔE that the panel's known emission gives for the patch the test showed, to
// rounding with a quiet instrument and within the instrument's noise with the default one.
TEST_F(SimulatedSensor, ColourAccuracyAgreesWithThePanelsKnownResponse) {
    framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 1.0));
    const simulation::Panel panel = simulation::World::Current().panels[0];
    const int size = panel.gammaTableSize;
    struct Case {
        const char* what;
        std::function<double(int channel, double x)> lut; // empty: the identity
    };
    // The calibration: every channel to a 2.2 power law of its own full output.
    auto inverseTone = [&](int channel, double target) {
        // Bisection for the drive level at which the channel's tone curve reaches the target; it
        // needs a curve that rises over 0 to 1. Sixty halvings narrow the interval to 2^-60, finer
        // than a double can tell apart near 1.
        double lo = 0.0, hi = 1.0;
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            (panel.tone[size_t(channel)].Evaluate(mid) < target ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    };
    const Case cases[] = {
        {"uncalibrated", {}},
        {"calibrated", [&](int c, double x) { return inverseTone(c, std::pow(x, 2.2)); }},
    };
    // Indexed by noise first and calibration second. The last check of the test compares the two
    // quiet runs, so the sums have to outlive the loops.
    double meanDeltaE[2][2] = {{0, 0}, {0, 0}};
    for (int noisy = 0; noisy < 2; ++noisy)
        for (int caseIndex = 0; caseIndex < 2; ++caseIndex) {
            const Case& c = cases[caseIndex];
            SCOPED_TRACE(std::string(c.what) + (noisy ? ", default noise" : ", quiet instrument"));
            // Every pass starts from the built-in world again, so the noise removed for the quiet
            // passes does not carry over to the others.
            simulation::World world = simulation::World::BuiltIn();
            if (!noisy)
                world.instrument.relativeNoise = world.instrument.absoluteNoise = 0.0;
            UseWorld(world);
            // One table per channel, with inputs spread evenly from 0 to 1 over the panel's table
            // size. The uncalibrated case has an empty function and takes the input itself as
            // output. The same tables are loaded into the display and used by the light lambda, so
            // both sides of the comparison see the same calibration.
            std::vector<float> tables[3];
            for (int ch = 0; ch < 3; ++ch)
                for (int i = 0; i < size; ++i) {
                    const double x = double(i) / (size - 1);
                    tables[ch].push_back(float(c.lut ? c.lut(ch, x) : x));
                }
            ASSERT_EQ(display::DisplayServices::SetTransferByTable(kFirstDisplay, uint32_t(size), tables[0].data(),
                                                                   tables[1].data(), tables[2].data()),
                      display::kSuccess);
            // Works out what the panel emits for an 8-bit colour: each level is placed on the
            // table and interpolated between neighbours. In a table of 1024 entries, level 128
            // falls at 128 / 255 * 1023, about 513.5, so entries 513 and 514 count about half
            // each. Level 255 lands on the last entry, which has no neighbour and is taken as it
            // is.
            auto light = [&](const QColor& rgb) {
                auto drive = [&](int ch, int level) {
                    const double pos = level / 255.0 * (size - 1);
                    const size_t i = size_t(std::floor(pos));
                    const double t = pos - double(i);
                    const auto& tab = tables[ch];
                    return i + 1 < tab.size() ? tab[i] * (1 - t) + tab[i + 1] * t : double(tab[i]);
                };
                const simulation::Tristimulus e =
                    panel.Emit(drive(0, rgb.red()), drive(1, rgb.green()), drive(2, rgb.blue()));
                return cmsCIEXYZ{e.X, e.Y, e.Z};
            };

            ASSERT_TRUE(mSensor.Init());
            SensorDisplay shown(mSensor);
            CalibrationAccuracyThread test(mSensor, shown);
            ASSERT_FALSE(test.FillLabColors(kReferenceFile));
            ASSERT_EQ(test.Run(std::atomic<bool>(false)), CalibrationAccuracyThread::Outcome::Finished)
                << test.FailureMessage().toStdString();
            // Five device colours come first, then one patch for each of the 24 references.
            ASSERT_EQ(shown.shown.size(), 5u + 24u);

            double expectedMean = 0.0;
            // Lab against D50 of the panel's exact light, relative to its exact white, adapted by Little CMS.
            const cmsCIEXYZ white = light(QColor(255, 255, 255));
            const cmsCIEXYZ whiteRelative{white.X / white.Y, 1.0, white.Z / white.Y};
            const cmsCIEXYZ d50{0.9642, 1.0, 0.8249};
            for (size_t i = 0; i < 24; ++i) {
                // Starts from the RGB value the test actually showed, not from the reference. Any
                // misfit of the display model is therefore part of the expected difference too,
                // and the comparison judges only the measurement and the conversion to Lab.
                const cmsCIEXYZ e = light(test.originColorsRGB[i]);
                const cmsCIEXYZ relative{e.X / white.Y, e.Y / white.Y, e.Z / white.Y};
                cmsCIEXYZ adapted;
                ASSERT_TRUE(cmsAdaptToIlluminant(&adapted, &whiteRelative, &d50, &relative));
                cmsCIELab lab;
                cmsXYZ2Lab(&d50, &lab, &adapted);
                const Types::LabColor& ref = test.originColorsLab[i];
                const double expected = CIE2000::DeltaE2000(ref.L, ref.a, ref.b, lab.L, lab.a, lab.b);
                // Noise disturbs the white, to which every patch is related, as well as the patch
                // itself, so single differences get a wide margin of 1.0. The mean below is held
                // to a tighter one, since part of the scatter averages out.
                EXPECT_NEAR(test.deltaE[i], expected, noisy ? 1.0 : 0.01) << test.names[qsizetype(i)].toStdString();
                meanDeltaE[noisy][caseIndex] += test.deltaE[i] / 24.0;
                expectedMean += expected / 24.0;
            }
            // The element carries the same figures in its text forms.
            QDomDocument doc = ResultsDocument();
            test.Report(doc);
            const QDomElement element = doc.documentElement().firstChildElement("coloraccuracy");
            ASSERT_FALSE(element.isNull());
            EXPECT_NEAR(meanDeltaE[noisy][caseIndex], expectedMean, noisy ? 0.25 : 0.005);
            // The mean here is summed from parts already divided by 24, while Report divides the
            // whole sum once. The two are compared as text with four decimals, where the tiny
            // rounding difference between them is not expected to show.
            EXPECT_EQ(element.firstChildElement("avg").text(), QString::number(meanDeltaE[noisy][caseIndex], 'f', 4));
            EXPECT_EQ(element.elementsByTagName("sample").size(), 24);
            EXPECT_FALSE(doc.toString().contains("nan", Qt::CaseInsensitive));
        }
    // The calibration brings the panel to the single exponent the model assumes.
    EXPECT_LT(meanDeltaE[0][1], meanDeltaE[0][0]);
}

// Failed, not-a-number and dark readings end the test with a message, and nothing goes into the document.
TEST_F(SimulatedSensor, UnusableReadingsEndTheTestWithAMessageAndNoElement) {
    framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 1.0));
    struct Case {
        const char* what;
        std::vector<simulation::InstrumentFault> faults;
        double white; // the panel's white luminance on a black of no light and a quiet instrument; -1: as built in
        const char* message;
    };
    using Kind = simulation::InstrumentFault::Kind;
    // The first number of a fault selects the reading it hits. The five device colours are read
    // first, so the faults at 8 and 10 strike during the patches, after the model has been built.
    // The last two cases have no fault and instead make the white itself too dark, which is
    // refused with a different message.
    const Case cases[] = {
        {"white reading fails", {{1, Kind::Fail, 3005}}, -1, "no reading"},
        {"patch reading is not a number", {{8, Kind::NaN, 0}}, -1, "no reading"},
        {"unplugged during the patches", {{10, Kind::Disconnect, 3006}}, -1, "no reading"},
        {"zeroed readings", {}, 0.0, "cannot be used"},
        {"a white fainter than the sensor reads", {}, Measurements::kMinLight * 0.8, "cannot be used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        simulation::World world = simulation::World::BuiltIn();
        world.instrument.faults = c.faults;
        // Zero is a real setting here, so only the negative marker leaves the panel as built in.
        // The black level and the absolute noise have to go as well, or they could add to the
        // reading that is meant to be dark.
        if (c.white >= 0) {
            world.panels[0].whiteLuminance = c.white;
            world.panels[0].blackLuminance = 0.0;
            world.instrument.absoluteNoise = 0.0;
        }
        UseWorld(world);
        Measurements sensor;
        ASSERT_TRUE(sensor.Init());
        SensorDisplay shown(sensor);
        CalibrationAccuracyThread test(sensor, shown);
        ASSERT_FALSE(test.FillLabColors(kReferenceFile));
        EXPECT_EQ(test.Run(std::atomic<bool>(false)), CalibrationAccuracyThread::Outcome::Failed);
        EXPECT_TRUE(test.FailureMessage().contains(c.message)) << test.FailureMessage().toStdString();
        QDomDocument doc = ResultsDocument();
        // Report is called after every failure on purpose. In the patch cases the device readings
        // and some results are already stored, and only the outcome keeps them out of the
        // document.
        test.Report(doc);
        EXPECT_TRUE(doc.documentElement().firstChildElement("coloraccuracy").isNull());
    }

    // No sensor: no test, with a message, and nothing shown.
    qunsetenv("TAMSIN_SIMULATION");
    Measurements none;
    // Replaced before Init, so that an alert raised there goes nowhere during the test.
    none.mAlert = [](const QString&) {};
    none.Init();
    SensorDisplay shown(none);
    CalibrationAccuracyThread test(none, shown);
    EXPECT_EQ(test.Run(std::atomic<bool>(false)), CalibrationAccuracyThread::Outcome::Failed);
    EXPECT_TRUE(test.FailureMessage().contains("No sensor"));
    // The sensor is checked before the first device colour, so not even the white may have been
    // shown.
    EXPECT_TRUE(shown.shown.empty());
}

// A display whose primary gives no light (a channel dead on a panel without light at black) leaves the test no
// model: it ends after the five device colours, finished, without showing a patch that would only be black, and its
// element holds the five readings as the sensor gave them, for the report to name the one without light.
TEST_F(SimulatedSensor, APrimaryWithoutLightEndsTheTestWithItsReadingsAndNoPatch) {
    framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 1.0));
    const char* const primaries[] = {"red", "green", "blue"};
    for (size_t channel = 0; channel < 3; ++channel) {
        SCOPED_TRACE(primaries[channel]);
        simulation::World world = simulation::World::BuiltIn();
        // Without this the panel would still give off its black level when the dead primary is
        // shown, and that light could hide the missing channel.
        world.panels[0].blackLuminance = 0.0;
        world.panels[0].controls.gains[channel] = 0.0;
        UseWorld(world);
        Measurements sensor;
        ASSERT_TRUE(sensor.Init());
        SensorDisplay shown(sensor);
        CalibrationAccuracyThread test(sensor, shown);
        ASSERT_FALSE(test.FillLabColors(kReferenceFile));
        // A dark primary is a finding about the display and not a failure of the test, so the
        // outcome is Finished. That is also what lets Report write the five readings.
        EXPECT_EQ(test.Run(std::atomic<bool>(false)), CalibrationAccuracyThread::Outcome::Finished)
            << test.FailureMessage().toStdString();
        EXPECT_EQ(shown.shown.size(), 5u) << "no patch is shown";
        EXPECT_FALSE(test.PrimariesLit());
        QDomDocument doc = ResultsDocument();
        test.Report(doc);
        EXPECT_EQ(Children(doc), QStringList({"white", "grey", "red", "green", "blue", "samples=0"}));
        const QDomElement element = doc.documentElement().firstChildElement("coloraccuracy");
        for (size_t k = 0; k < 3; ++k) {
            // The text is X;Y;Z, so the second part is the luminance. The comparison works in both
            // directions: the dead primary has to be below the threshold and the other two must
            // not be.
            const QStringList xyz = element.firstChildElement(primaries[k]).text().split(u';');
            ASSERT_EQ(xyz.size(), 3);
            EXPECT_EQ(xyz[1].toDouble() < Measurements::kMinLight, k == channel) << primaries[k];
        }
    }
}

TEST_F(SimulatedSensor, SummaryOfTheRunAndARunWithoutPatches) {
    framework::SetClock(std::make_shared<framework::ManualClock>(1000.0, 1.0));
    QTemporaryDir dir;
    ASSERT_TRUE(mSensor.Init());
    SensorDisplay shown(mSensor);

    CalibrationAccuracyThread empty(mSensor, shown);
    // A file holding only a blank line is read successfully and gives no patches, which is
    // different from a refused file.
    ASSERT_FALSE(empty.FillLabColors(WriteFile(dir, "\n")));
    ASSERT_EQ(empty.Run(std::atomic<bool>(false)), CalibrationAccuracyThread::Outcome::Finished);
    EXPECT_EQ(shown.shown.size(), 5u) << "the device colours are still measured";
    QDomDocument doc = ResultsDocument();
    empty.Report(doc);
    EXPECT_EQ(Children(doc), QStringList({"white", "grey", "red", "green", "blue", "samples=0"}));

    CalibrationAccuracyThread three(mSensor, shown);
    ASSERT_FALSE(three.FillLabColors(WriteFile(dir, "A\t50\t0\t0\nB\t60\t10\t-5\nC\t70\t-3\t20\n")));
    ASSERT_EQ(three.Run(std::atomic<bool>(false)), CalibrationAccuracyThread::Outcome::Finished);
    // The results are public, so the measured ones are replaced with chosen values to make the
    // report's text predictable. The average is (1.5 + 0.25 + 3.0) / 3 = 1.58333, written as
    // 1.5833. The smallest value sits in the middle and the largest at the end, so neither can be
    // found by looking at the first sample alone.
    three.deltaE = {1.5, 0.25, 3.0};
    // The last value is positive but too small for four decimals and must appear as 0.0000; the 7
    // in the RGB colour below must be padded to 007.
    three.measuredColorsLab[1] = {53.2, -10.25, 0.00004};
    three.measuredColorsRGB[1] = QColor(255, 128, 7);
    QDomDocument summary = ResultsDocument();
    three.Report(summary);
    const QDomElement e = summary.documentElement().firstChildElement("coloraccuracy");
    EXPECT_EQ(e.firstChildElement("min").text(), "0.2500");
    EXPECT_EQ(e.firstChildElement("max").text(), "3.0000");
    EXPECT_EQ(e.firstChildElement("avg").text(), "1.5833");
    const QDomNodeList samples = e.elementsByTagName("sample");
    ASSERT_EQ(samples.size(), 3);
    // The second sample is the one given chosen values. Its children are compared as a list, which
    // fixes their order as well as their text.
    const QDomElement second = samples.at(1).toElement();
    QStringList children;
    for (QDomElement c = second.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        children << c.tagName() + "=" + c.text();
    EXPECT_EQ(children, QStringList({"name=B", "oLab=60.0000;10.0000;-5.0000", "mLab=53.2000;-10.2500;0.0000",
                                     "deltaE=0.2500", "mRGB=255;128;007"}));

    // Cancelled between patches: no element.
    CalibrationAccuracyThread cancelled(mSensor, shown);
    // One patch is needed here: the stop flag is looked at only before a patch, so an empty list
    // would end as Finished.
    ASSERT_FALSE(cancelled.FillLabColors(WriteFile(dir, "A\t50\t0\t0\n")));
    // The flag is set from the start, yet the five device colours are still measured. The run
    // therefore ends with valid readings in the object, and the document must stay empty all the
    // same.
    EXPECT_EQ(cancelled.Run(std::atomic<bool>(true)), CalibrationAccuracyThread::Outcome::Cancelled);
    QDomDocument cancelledDoc = ResultsDocument();
    cancelled.Report(cancelledDoc);
    EXPECT_TRUE(cancelledDoc.documentElement().firstChildElement().isNull());
}

} // namespace
