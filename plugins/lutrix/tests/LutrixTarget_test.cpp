/*
 * Checks that a display's target (gamma, white point, luminances, names) and its measured colours
 * read back as set, and that the rules between them hold. TargetProbe tests mostly use the public
 * setters and getters, and reach into State() and Measured() to create conditions directly. White
 * points are compared by chromaticity, so their scale does not matter. Order matters in the table
 * tests: a colour followed by a code, or a user luminance followed by a file one, can end
 * differently from the reverse. The last test runs on simulated panels and checks that
 * ReplaceCurrent carries the values over.
 */
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/tests/LutrixTestWorld.h"
#include "plugins/lutrix/tests/TargetProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <variant>
#include <vector>

namespace {

using lutrixtest::TargetProbe;

struct Chromaticity {
    double x, y;
};

// Projects X, Y, Z onto x and y by dividing by their sum, so scale drops out: {90, 100, 120} has
// the sum 310 and gives about (0.290, 0.323). An all-zero colour gives 0/0, a NaN that fails the
// comparisons in ExpectChromaticity.
Chromaticity ChromaticityOf(const XYZColor& c) {
    const double sum = c.X + c.Y + c.Z;
    return {c.X / sum, c.Y / sum};
}

Chromaticity KelvinChromaticity(int64_t kelvin) {
    XYZColor c;
    Kelvin2XYZ(kelvin, c.X, c.Y, c.Z);
    return ChromaticityOf(c);
}

// Leaves the luminance unchecked, since two colours that differ only in scale pass; tests that
// care about Y compare it separately.
void ExpectChromaticity(const XYZColor& c, Chromaticity expected, double tolerance) {
    const Chromaticity got = ChromaticityOf(c);
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
}

TEST(TargetDefaults, ADisplayNeverSeenTargetsGamma22At6500KelvinWithoutLuminances) {
    TargetProbe d;
    EXPECT_EQ(d.GetTargetGamma(), 2.2);
    EXPECT_EQ(d.GetTargetKelvin(), 6500);
    XYZColor white;
    d.GetTargetWhitePoint(white);
    ExpectChromaticity(white, KelvinChromaticity(6500), 1e-12);
    EXPECT_EQ(d.GetTargetName(), QStringLiteral("2.2-6500"));
    EXPECT_EQ(d.GetTargetWhiteLuminance(), -1.0);
    EXPECT_EQ(d.GetTargetBlackLuminance(), -1.0);
    EXPECT_TRUE(d.GetTargetPath().isEmpty());
    EXPECT_TRUE(d.GetCurveName().isEmpty());
    EXPECT_TRUE(d.GetCurvePath().isEmpty());
    // Nothing measured yet.
    EXPECT_EQ(d.GetCorrectedWhiteLuminance(), -1.0);
    XYZColor corrected;
    d.GetCorrectedWhite(corrected);
    EXPECT_EQ(corrected.Y, -1.0);
    EXPECT_EQ(d.GetUncWhiteLumTrue(), -1.0);
    EXPECT_EQ(d.GetUncorrectedBlackLuminance(), -1.0);
    EXPECT_EQ(d.GetCorrectedBlackLuminance(), -1.0);
    // The default target is complete: its gray lies at the white's chromaticity, 0.5^2.2 of the white.
    XYZColor gray;
    ASSERT_EQ(d.GetTargetGray(gray), 1);
    ExpectChromaticity(gray, KelvinChromaticity(6500), 1e-12);
    // With no target luminance set the white counts as 1, not as the -1 the getter returns, so Y
    // is 0.5^2.2, about 0.218.
    EXPECT_NEAR(gray.Y, std::pow(0.5, 2.2), 1e-12);
}

// A step of a white-point sequence: the colour form or the code form.
using WhiteStep = std::variant<XYZColor, int64_t>;

TEST(TargetWhitePoint, TheCodeFormKeepsAWhiteTheColourFormSetJustBefore) {
    // The components add up to 1, so dividing by the sum leaves x = 0.30 and y = 0.31, the
    // customXY below.
    const XYZColor custom{0.30, 0.31, 0.39}; // a chromaticity triple, as the dialogs pass it
    const XYZColor measured{90.0, 100.0, 120.0};
    const Chromaticity customXY{0.30, 0.31};
    // The CIE's tabulated daylight whites; the daylight formula meets them within 2e-4.
    const Chromaticity d65{0.3127, 0.3290}, d50{0.3457, 0.3585}, d93{0.2831, 0.2971}, d40{0.3823, 0.3838};
    struct Case {
        const char* name;
        std::vector<WhiteStep> steps;
        bool measuredWhite;                // an uncorrected white was handed over first
        // 0 when only a colour was set; a positive value is a temperature in kelvin, -1 the
        // display's native white, and codes such as -65 a daylight white.
        int64_t kelvin;                    // expected GetTargetKelvin
        std::optional<Chromaticity> white; // expected chromaticity (nothing = the Kelvin2XYZ white of kelvin)
        double tolerance;
    };
    const Chromaticity measuredXY = ChromaticityOf(measured);
    const Chromaticity defaultXY = KelvinChromaticity(6500);
    // A colour survives just one code after it: {custom, -65} keeps 0.30, 0.31 while the code
    // reads -65, but a further -50 moves the white to D50. A positive temperature replaces the
    // colour at once. The 2e-4 rows compare with rounded table values and so need the wider
    // tolerance.
    const std::vector<Case> cases = {
        {"colour alone reads back as a chromaticity white", {custom}, false, 0, customXY, 1e-12},
        {"daylight after its colour keeps the colour", {custom, int64_t{-65}}, false, -65, customXY, 1e-12},
        {"native after a colour (cancel) keeps it", {custom, int64_t{-1}}, true, -1, customXY, 1e-12},
        {"code 0 after a colour keeps it", {custom, int64_t{0}}, false, 0, customXY, 1e-12},
        {"a temperature after a colour replaces it", {custom, int64_t{5000}}, false, 5000, std::nullopt, 1e-12},
        {"a temperature alone", {int64_t{9300}}, false, 9300, std::nullopt, 1e-12},
        {"D65 alone is the CIE daylight white", {int64_t{-65}}, false, -65, d65, 2e-4},
        {"D50 alone", {int64_t{-50}}, false, -50, d50, 2e-4},
        {"D93 alone", {int64_t{-93}}, false, -93, d93, 2e-4},
        // A file allows D30; the daylight series starts at 4000 K, whose white it takes.
        {"D30 below the series takes its first white", {int64_t{-30}}, false, -30, d40, 2e-4},
        {"a second code form no longer keeps the colour", {custom, int64_t{-65}, int64_t{-50}}, false, -50, d50, 2e-4},
        {"native alone takes the measured white", {int64_t{-1}}, true, -1, measuredXY, 1e-12},
        {"native alone without a measurement keeps the white", {int64_t{-1}}, false, -1, defaultXY, 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new probe for each row, because a colour waiting for its code is state that would leak
        // into the next row.
        TargetProbe d;
        if (c.measuredWhite)
            d.SetUncorrectedWhite(measured);
        for (const WhiteStep& step : c.steps) {
            if (std::holds_alternative<XYZColor>(step))
                d.SetTargetWhitePoint(std::get<XYZColor>(step));
            else
                d.SetTargetWhitePoint(std::get<int64_t>(step));
        }
        EXPECT_EQ(d.GetTargetKelvin(), c.kelvin);
        EXPECT_EQ(d.GetTargetKelvin(), c.kelvin) << "stable when asked again";
        XYZColor white;
        d.GetTargetWhitePoint(white);
        ExpectChromaticity(white, c.white ? *c.white : KelvinChromaticity(c.kelvin), c.tolerance);
    }
}

// User and file values are kept side by side, and -1 clears one without counting as the latest. In
// the menu row the white goes from the file's 120 to the user's 140, which the file's later -1
// leaves alone, while both blacks end at -1.
TEST(TargetLuminance, TheValueSetLastAmongUserAndFileThatIsNotMinusOneWins) {
    enum Setter { UserWhite, FileWhite, UserBlack, FileBlack };
    struct Step {
        Setter setter;
        double value;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        double white, black;
    };
    // Falling back needs the losing value to be remembered: user 100 then file 180 gives 180, and
    // clearing the file value brings the 100 back. The row with a black of 0 rules out a test for
    // non-zero in place of a comparison with -1.
    const std::vector<Case> cases = {
        {"display-type defaults set the file values", {{FileWhite, 120}, {FileBlack, 0.3}}, 120, 0.3},
        {"a menu value: user v, the others -1",
         {{FileWhite, 120}, {FileBlack, 0.3}, {UserWhite, 140}, {UserBlack, -1}, {FileWhite, -1}, {FileBlack, -1}},
         140,
         -1},
        {"the room-light pass's file white beats an older user white", {{UserWhite, 100}, {FileWhite, 180}}, 180, -1},
        {"a later user white beats the file white", {{FileWhite, 180}, {UserWhite, 100}}, 100, -1},
        {"clearing the winner falls back to the other", {{UserWhite, 100}, {FileWhite, 180}, {FileWhite, -1}}, 100, -1},
        {"clearing both leaves none", {{UserWhite, 100}, {FileWhite, 180}, {UserWhite, -1}, {FileWhite, -1}}, -1, -1},
        {"clearing the loser changes nothing", {{FileWhite, 120}, {UserWhite, 90}, {FileWhite, -1}}, 90, -1},
        {"a black of 0 counts", {{FileBlack, 0.3}, {UserBlack, 0}}, -1, 0},
        {"matching sets both to the common value", {{UserWhite, 110}, {FileWhite, 110}}, 110, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetProbe d;
        for (const Step& s : c.steps) {
            switch (s.setter) {
            case UserWhite:
                d.SetUserWhiteLuminance(s.value);
                break;
            case FileWhite:
                d.SetTargetFileWhiteLuminance(s.value);
                break;
            case UserBlack:
                d.SetUserBlackLuminance(s.value);
                break;
            case FileBlack:
                d.SetTargetFileBlackLuminance(s.value);
                break;
            }
        }
        EXPECT_EQ(d.GetTargetWhiteLuminance(), c.white);
        EXPECT_EQ(d.GetTargetBlackLuminance(), c.black);
    }
}

TEST(TargetReadBack, ValuesReadBackExactlyAsSet) {
    TargetProbe d;
    // 0.0 and -1.0 are codes, not exponents: the gray test below uses them for the display's own
    // response and for a tone curve. They have to come back unaltered like a plain gamma.
    for (double gamma : {0.0, -1.0, 1.8, 2.4, 0.5, 3.0}) {
        d.SetTargetGamma(gamma);
        EXPECT_EQ(d.GetTargetGamma(), gamma);
        // Moves the gamma away first, as none of the listed values is 2.2; otherwise a
        // SetTargetGammaExt that did nothing would pass, the value being there already.
        d.SetTargetGammaExt(2.2);
        d.SetTargetGammaExt(gamma);
        EXPECT_EQ(d.GetTargetGamma(), gamma);
    }
    for (const QString& name :
         {QStringLiteral("Untitled.tgt"), QString(), QStringLiteral(" "), QStringLiteral("Büro\tlinks 2.2")}) {
        d.SetTargetName(name);
        EXPECT_EQ(d.GetTargetName(), name);
        QString byReference;
        d.GetTargetName(byReference);
        EXPECT_EQ(byReference, name);
        // The suffix keeps the curve name different from the target name, and byReference still
        // holds the latter, so a getter that reads the wrong field or writes nothing fails.
        d.SetCurveName(name + QStringLiteral(".crv"));
        d.GetCurveName(byReference);
        EXPECT_EQ(byReference, name + QStringLiteral(".crv"));
        EXPECT_EQ(d.GetCurveName(), name + QStringLiteral(".crv"));
    }

    const XYZColor ambient{3.0, 4.5, 2.0};
    d.SetAmbientLight(ambient);
    XYZColor c;
    d.GetAmbientLight(c);
    lutrixtest::ExpectSameColour(c, ambient, "ambient");

    // The colours are all distinct, so a getter that returns a neighbour's value shows. whiteTrue
    // is set before white and must outlast it: the true luminance stays 101 while
    // GetUncorrectedWhite returns 100.
    const XYZColor black{0.2, 0.21, 0.3}, gray{20, 21, 22}, white{95, 100, 108}, whiteTrue{96, 101, 109};
    const XYZColor red{41, 21, 2}, green{36, 72, 12}, blue{18, 7, 95};
    d.SetUncorrectedBlack(black);
    d.SetUncorrectedGray(gray);
    d.SetUncWhiteTrue(whiteTrue);
    d.SetUncorrectedWhite(white);
    d.SetPhosphors(red, green, blue);
    // The loop reuses c, so a getter that writes nothing leaves the previous colour there and
    // fails the comparison.
    const struct {
        void (Lutrix::*get)(XYZColor&) const;
        XYZColor expected;
        const char* what;
    } uncorrected[] = {{&Lutrix::GetUncorrectedBlack, black, "black"}, {&Lutrix::GetUncorrectedGray, gray, "gray"},
                       {&Lutrix::GetUncorrectedWhite, white, "white"}, {&Lutrix::GetUncorrectedRed, red, "red"},
                       {&Lutrix::GetUncorrectedGreen, green, "green"}, {&Lutrix::GetUncorrectedBlue, blue, "blue"}};
    for (const auto& u : uncorrected) {
        (d.*u.get)(c);
        lutrixtest::ExpectSameColour(c, u.expected, u.what);
    }
    EXPECT_EQ(d.GetUncWhiteLumTrue(), 101.0);
    EXPECT_EQ(d.GetUncorrectedBlackLuminance(), 0.21);

    // These differ from their uncorrected counterparts, which catches a corrected getter that
    // reads the uncorrected value.
    const XYZColor cBlack{0.1, 0.11, 0.12}, cGray{19, 20, 21}, cWhite{94.5, 99.25, 107.75};
    const XYZColor cRed{40, 20, 1}, cGreen{35, 71, 11}, cBlue{17, 6, 94};
    d.SetCorrectedGray(cGray);
    d.SetCorrectedBlack(cBlack);
    d.SetCorrectedWhite(cWhite);
    d.SetCorrectedPhosphors(cRed, cGreen, cBlue);
    const struct {
        void (Lutrix::*get)(XYZColor&) const;
        XYZColor expected;
        const char* what;
    } corrected[] = {{&Lutrix::GetCorrectedBlack, cBlack, "black"}, {&Lutrix::GetCorrectedGray, cGray, "gray"},
                     {&Lutrix::GetCorrectedWhite, cWhite, "white"}, {&Lutrix::GetCorrectedRed, cRed, "red"},
                     {&Lutrix::GetCorrectedGreen, cGreen, "green"}, {&Lutrix::GetCorrectedBlue, cBlue, "blue"}};
    for (const auto& k : corrected) {
        (d.*k.get)(c);
        lutrixtest::ExpectSameColour(c, k.expected, k.what);
    }
    EXPECT_EQ(d.GetCorrectedWhiteLuminance(), 99.25);
    EXPECT_EQ(d.GetCorrectedBlackLuminance(), 0.11);

    // The matching track marks the display unmeasured with Y -1, keeping X and Z.
    d.SetCorrectedWhite(XYZColor{94.5, -1.0, 107.75});
    EXPECT_EQ(d.GetCorrectedWhiteLuminance(), -1.0);
    d.GetCorrectedWhite(c);
    lutrixtest::ExpectSameColour(c, XYZColor{94.5, -1.0, 107.75}, "unmeasured white");
}

// The return value tells whether a gray exists: 1 with the colour filled in, 0 when the gamma, the
// white or the curves are missing. The steps build on one another; the white luminance of 120 set
// early still scales the last result.
TEST(TargetGray, DefinedOnlyForACompleteTarget) {
    TargetProbe d;
    XYZColor gray{7, 7, 7};
    d.SetTargetGamma(0.0); // the display's own response: no target curve
    EXPECT_EQ(d.GetTargetGray(gray), 0);

    d.SetTargetGamma(2.4);
    d.SetUserWhiteLuminance(120);
    ASSERT_EQ(d.GetTargetGray(gray), 1);
    // 0.5^2.4 is about 0.1895, which puts the gray at about 22.7 for a white of 120.
    EXPECT_NEAR(gray.Y, 120 * std::pow(0.5, 2.4), 1e-9);
    ExpectChromaticity(gray, KelvinChromaticity(6500), 1e-12);

    // Native white: defined once the display's white is known.
    d.SetTargetWhitePoint(int64_t{-1});
    // The native code alone keeps the earlier 6500 K white when nothing has been measured, so the
    // stored white is emptied by hand to reach the undefined state.
    d.State().white = XYZColor{}; // nothing usable left from before
    EXPECT_EQ(d.GetTargetGray(gray), 0);
    const XYZColor measured{90, 100, 120};
    // Native was chosen before this measurement arrives, so the white has to be picked up now,
    // without a second SetTargetWhitePoint.
    d.SetUncorrectedWhite(measured);
    ASSERT_EQ(d.GetTargetGray(gray), 1);
    ExpectChromaticity(gray, ChromaticityOf(measured), 1e-12);

    // A tone-curve target: its 50 % point; without full curves none.
    d.SetTargetGamma(-1.0);
    EXPECT_EQ(d.GetTargetGray(gray), 0);
    // Straight lines rising by 0.1 per entry: half the input gives half the output, hence 120 *
    // 0.5 = 60 below. Each curve is given all kCurvePoints entries, as a shorter one would not
    // count as full.
    for (auto& curve : d.State().curves) {
        curve.assign(kCurvePoints, 0.0);
        for (int i = 0; i < kCurvePoints; ++i)
            curve[i] = i / 10.0;
    }
    ASSERT_EQ(d.GetTargetGray(gray), 1);
    EXPECT_NEAR(gray.Y, 120 * 0.5, 1e-9);
}

// count goes in as the buffer's capacity and comes out as the result. A null buffer asks for the
// ramp's length; with a buffer, a ramp longer than the capacity is cut and count stays at the
// capacity. A negative count reports that there is no ramp.
TEST(RampReadBack, CountFirstThenNeverMoreThanTheBufferHolds) {
    TargetProbe d;
    // X, Y and Z of a sample get different fractions, so swapped components show: ramp(16, 1600)
    // starts at {1600, 1600.5, 1600.25}.
    auto ramp = [](int n, double base) {
        std::vector<XYZColor> r;
        for (int i = 0; i < n; ++i)
            r.push_back(XYZColor{base + i, base + i + 0.5, base + i + 0.25});
        return r;
    };
    using Getter = void (Lutrix::*)(int32_t&, int32_t&, XYZColor*) const;
    // Pairs a getter with the members it must read, so the loops can fill those directly and
    // compare without a setter.
    struct Case {
        const char* name;
        Getter get;
        std::vector<XYZColor> LutrixReadings::*ramp;
        int32_t LutrixReadings::*time;
    };
    const Case cases[] = {
        {"red", &Lutrix::GetUncorrectedRampRed, &LutrixReadings::rampRed, &LutrixReadings::rampTime},
        {"green", &Lutrix::GetUncorrectedRampGrn, &LutrixReadings::rampGreen, &LutrixReadings::rampTime},
        {"blue", &Lutrix::GetUncorrectedRampBlu, &LutrixReadings::rampBlue, &LutrixReadings::rampTime},
        {"gray", &Lutrix::GetUncorrectedRampWhi, &LutrixReadings::rampGray, &LutrixReadings::rampTime},
        {"corrected gray", &Lutrix::GetCorrectedRampWhi, &LutrixReadings::rampCorrectedGray,
         &LutrixReadings::rampCorrectedTime},
    };
    const XYZColor sentinel{-7, -7, -7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t count = 0, time = 0;
        (d.*c.get)(count, time, nullptr);
        EXPECT_LT(count, 0) << "no ramp yet";
        std::vector<XYZColor> buffer(4, sentinel);
        count = 4;
        (d.*c.get)(count, time, buffer.data());
        EXPECT_LT(count, 0);
        EXPECT_EQ(buffer[0].X, sentinel.X) << "nothing written without a ramp";
    }
    // Each ramp of a different length so that a getter reading the wrong one shows; the uncorrected ramps share
    // one hand-over time, the corrected ramp has its own.
    int n = 16;
    // Lengths run from 16 to 20 and bases from 1600 to 2000, so neither a length nor a sample
    // value occurs in two ramps.
    for (const Case& c : cases) {
        d.Measured().*c.ramp = ramp(n, n * 100.0);
        ++n;
    }
    d.Measured().rampTime = 1234;
    d.Measured().rampCorrectedTime = 5678;
    n = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<XYZColor>& expected = d.Measured().*c.ramp;
        const int32_t expectedTime = d.Measured().*c.time;
        int32_t count = 0, time = 0;
        (d.*c.get)(count, time, nullptr);
        ASSERT_EQ(count, n);
        EXPECT_EQ(time, expectedTime);
        // Exact fit, a short buffer and no room at all: 0 with a non-null buffer must write
        // nothing and stay 0, instead of being taken for a length query.
        for (int32_t capacity : {n, 8, 0}) {
            // Two spare entries behind the ramp let a small overrun at full capacity land on
            // sentinels, where the last loop finds it, and not outside the vector.
            std::vector<XYZColor> buffer(static_cast<size_t>(n) + 2, sentinel);
            count = capacity;
            time = 0;
            (d.*c.get)(count, time, buffer.data());
            EXPECT_EQ(count, capacity);
            EXPECT_EQ(time, expectedTime);
            for (int32_t i = 0; i < capacity; ++i)
                lutrixtest::ExpectSameColour(buffer[i], expected[i], "sample");
            for (size_t i = static_cast<size_t>(capacity); i < buffer.size(); ++i)
                ASSERT_EQ(buffer[i].X, sentinel.X) << "written past the capacity at " << i;
        }
        ++n;
    }
}

class TargetAcrossReplaceCurrent : public lutrixtest::SimulatedDisplays {};

TEST_F(TargetAcrossReplaceCurrent, EveryTargetAndReadingGetterAnswersAsBefore) {
    LutrixTracker tracker;
    tracker.Initialize(0);
    ASSERT_GE(tracker.GetCount(), 1);
    std::shared_ptr<Lutrix> d = tracker.GetCurrentGammaObject();
    d->SetTargetGamma(2.4);
    // Colour first, then the code: the object now reports -55 but has the custom white, which a
    // hand-over that repeated only the code would turn into the plain daylight white.
    d->SetTargetWhitePoint(XYZColor{0.31, 0.32, 0.37});
    d->SetTargetWhitePoint(int64_t{-55});
    d->SetUserWhiteLuminance(110);
    d->SetTargetFileBlackLuminance(0.25);
    d->SetTargetName(QStringLiteral("Studio"));
    d->SetCurveName(QStringLiteral("Film.crv"));
    d->SetAmbientLight(XYZColor{1, 2, 3});
    d->SetUncorrectedWhite(XYZColor{90, 100, 110});
    d->SetUncorrectedBlack(XYZColor{0.3, 0.31, 0.32});
    d->SetCorrectedWhite(XYZColor{91, 99, 111});
    d->mLuminanceMode = 1;

    // Comes back to kind 1 at the end. Each round starts from the object of the round before, so a
    // value lost in one replacement stays lost and shows.
    for (int64_t kind : {1, 2, 3, 1}) {
        SCOPED_TRACE(kind);
        tracker.ReplaceCurrent(kind);
        const std::shared_ptr<Lutrix> now = tracker.GetCurrentGammaObject();
        // d still owns the replaced object, so the new one cannot be given the same address and
        // compare equal by accident.
        ASSERT_NE(now, d);
        EXPECT_EQ(now->GetTargetGamma(), 2.4);
        EXPECT_EQ(now->GetTargetKelvin(), -55);
        XYZColor white;
        now->GetTargetWhitePoint(white);
        ExpectChromaticity(white, {0.31, 0.32}, 1e-12);
        EXPECT_EQ(now->GetTargetWhiteLuminance(), 110.0);
        EXPECT_EQ(now->GetTargetBlackLuminance(), 0.25);
        EXPECT_EQ(now->GetTargetName(), QStringLiteral("Studio"));
        EXPECT_EQ(now->GetCurveName(), QStringLiteral("Film.crv"));
        XYZColor c;
        now->GetAmbientLight(c);
        EXPECT_EQ(c.Y, 2.0);
        now->GetUncorrectedWhite(c);
        EXPECT_EQ(c.Y, 100.0);
        EXPECT_EQ(now->GetUncorrectedBlackLuminance(), 0.31);
        EXPECT_EQ(now->GetCorrectedWhiteLuminance(), 99.0);
        EXPECT_EQ(now->mLuminanceMode, 1);
        // The luminance precedence carries over too: clearing the user white leaves the file's none.
        d = now;
    }
    // The file white was never set, so clearing the user's 110 must leave none. A replacement that
    // had copied the effective 110 into the file value as well would still answer 110.
    d->SetUserWhiteLuminance(-1);
    tracker.ReplaceCurrent(2);
    EXPECT_EQ(tracker.GetCurrentGammaObject()->GetTargetWhiteLuminance(), -1.0);
    EXPECT_EQ(tracker.GetCurrentGammaObject()->GetTargetBlackLuminance(), 0.25);
}

} // namespace
