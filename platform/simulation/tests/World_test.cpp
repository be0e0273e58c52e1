/*
 * Checks the simulated world from the outside: the light its panels emit, the instrument's noise
 * and faults, and the loading of world files. Light tests take a panel from the built-in world or
 * from inline JSON, call Emit, subtract the black and compare XYZ or chromaticity with figures
 * worked out from the light model. File tests run in a fixture that owns a private home folder and
 * puts back the environment variable. That variable, the world given to SetCurrent and the sensor
 * placement belong to the whole process, so tests that touch them set the state they need first.
 */
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

using simulation::Chromaticity;
using simulation::Panel;
using simulation::Tristimulus;
using simulation::World;
using simulation::WorldError;

namespace {

// Needs light: a zero sum gives NaN, which fails an EXPECT_NEAR instead of passing unnoticed.
Chromaticity XyOf(const Tristimulus& t) {
    const double sum = t.X + t.Y + t.Z;
    return {t.X / sum, t.Y / sum};
}

// Emit includes the black, and light adds in XYZ but not in x, y. A channel's own chromaticity
// therefore comes from subtracting here first and calling XyOf on the result.
Tristimulus Minus(const Tristimulus& a, const Tristimulus& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }

// Owns the per-user folders and TAMSIN_SIMULATION for the tests that touch files.
class WorldFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        mSaved = qgetenv("TAMSIN_SIMULATION");
    }
    // The variable is shared by the whole process, and tests of this fixture set and unset it in
    // their bodies.
    void TearDown() override { qputenv("TAMSIN_SIMULATION", mSaved); }

    // The file is closed, and so flushed, when it goes out of scope, so the content is complete
    // before the caller opens the path. The check on open is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    QString Write(const QString& name, const QByteArray& content) {
        const QString path = mHome.Path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // googletest builds a new fixture for each test, so file names need to be unique only within
    // one test.
    testsupport::PrivateHome mHome;
    QByteArray mSaved;
};

} // namespace

TEST(BuiltInWorld, WhiteIsTheNativeWhiteAndFallsBelowTheSumOfTheChannels) {
    // The expected white includes the black: the channels' maxima are solved so that black plus
    // the reduced channels gives 250 cd/m2.
    const Panel panel = World::BuiltIn().panels.at(0);
    const Tristimulus white = panel.Emit(1, 1, 1);
    EXPECT_NEAR(white.Y, 250.0, 1e-9);
    EXPECT_NEAR(XyOf(white).x, 0.3050, 1e-9);
    EXPECT_NEAR(XyOf(white).y, 0.3200, 1e-9);

    const Tristimulus black = panel.Emit(0, 0, 0);
    EXPECT_NEAR(black.Y, 0.30, 1e-12);
    EXPECT_NEAR(XyOf(black).x, 0.2650, 1e-9);
    EXPECT_NEAR(XyOf(black).y, 0.2500, 1e-9);

    // A channel lit alone loses nothing, since every product in the loss has an unlit channel as a
    // factor. With all three full, L = (1 + 1 + 1) / 3 = 1 and the loss is the interaction of
    // 0.02, which leaves the 0.98 below.
    const Tristimulus r = Minus(panel.Emit(1, 0, 0), black);
    const Tristimulus g = Minus(panel.Emit(0, 1, 0), black);
    const Tristimulus b = Minus(panel.Emit(0, 0, 1), black);
    const Tristimulus w = Minus(white, black);
    EXPECT_NEAR(w.X, 0.98 * (r.X + g.X + b.X), 1e-9);
    EXPECT_NEAR(w.Y, 0.98 * (r.Y + g.Y + b.Y), 1e-9);
    EXPECT_NEAR(w.Z, 0.98 * (r.Z + g.Z + b.Z), 1e-9);
}

TEST(BuiltInWorld, EmitsWhatItAlwaysHas) {
    // Values of the built-in panel's light model as first released; figures measured on it stay comparable.
    struct Case {
        double r, g, b, u, v;
        double X, Y, Z;
    };
    // The first two rows can be checked by hand. Black has X = 0.3 * 0.265 / 0.25 = 0.318 and Z =
    // 0.3 * 0.485 / 0.25 = 0.582; white has X = 250 * 0.305 / 0.32 = 238.28125. The row at 0.1,
    // 0.8 is the one that brings in the uniformity grid away from the centre.
    const Case cases[] = {
        {0, 0, 0, 0.5, 0.5, 0.318, 0.29999999999999999, 0.58199999999999996},
        {1, 1, 1, 0.5, 0.5, 238.28124999999989, 249.99999999999994, 292.96875},
        {0.5, 0.5, 0.5, 0.5, 0.5, 50.670113303788732, 52.673700830906661, 69.604357862094943},
        {0.25, 0.6, 0.9, 0.5, 0.5, 74.668717534633345, 75.514024134037371, 226.11531924946317},
        {1, 0, 0, 0.5, 0.5, 97.65853001474315, 50.084851228914438, 2.0681149620571406},
        {0.03, 0.02, 0.01, 0.5, 0.5, 0.35682293595661047, 0.33913668875674008, 0.60215736528519181},
        {0.7, 0.3, 0.1, 0.1, 0.8, 47.58261411400597, 33.125741484047758, 4.6522431824688208},
        {0.123456, 0.654321, 0.5, 0.5, 0.5, 48.298548961901226, 75.230797171392581, 72.947932441187618},
    };
    const Panel panel = World::BuiltIn().panels.at(0);
    for (const Case& c : cases) {
        const Tristimulus t = panel.Emit(c.r, c.g, c.b, c.u, c.v);
        // EXPECT_DOUBLE_EQ allows 4 units in the last place, so even a change in the order of the
        // model's arithmetic can show up here.
        EXPECT_DOUBLE_EQ(t.X, c.X) << c.r << " " << c.g << " " << c.b;
        EXPECT_DOUBLE_EQ(t.Y, c.Y) << c.r << " " << c.g << " " << c.b;
        EXPECT_DOUBLE_EQ(t.Z, c.Z) << c.r << " " << c.g << " " << c.b;
    }
    // Moves four controls at once, so the order in which they apply matters. Before quantisation,
    // drive 0.4 becomes 0.4 * 45 / 50 + (60 - 50) / 50 * 0.05 = 0.37 ahead of the tone response.
    // The preset's gains then take the place of the panel's own, and the backlight scales the
    // result, black included, by 0.8.
    Panel adjusted = panel;
    adjusted.controls.brightness = 60;
    adjusted.controls.contrast = 45;
    adjusted.controls.preset = 1;
    adjusted.controls.backlight = 80;
    const Tristimulus t = adjusted.Emit(0.4, 0.5, 0.6);
    EXPECT_DOUBLE_EQ(t.X, 30.419534809690589);
    EXPECT_DOUBLE_EQ(t.Y, 32.318651181263867);
    EXPECT_DOUBLE_EQ(t.Z, 58.904003108822216);
    // The same panel read from a file without any of the later fields is the same panel.
    const Panel fromFile = World::FromJson(R"({"panels": [{}]})", "same.json").panels.at(0);
    // The drives are those of the fourth row above, so the same Z must come back.
    EXPECT_DOUBLE_EQ(fromFile.Emit(0.25, 0.6, 0.9).Z, 226.11531924946317);
    EXPECT_FALSE(fromFile.outputBitsKnown);
}

TEST(BuiltInWorld, EachChannelHasItsPrimarysChromaticity) {
    const Panel panel = World::BuiltIn().panels.at(0);
    const Tristimulus black = panel.Emit(0, 0, 0);
    const Chromaticity expected[3] = {{0.655, 0.335}, {0.310, 0.620}, {0.152, 0.058}};
    for (int c = 0; c < 3; ++c) {
        // The half level shows that the chromaticity stays put along the drive, not just at its
        // top.
        for (double level : {1.0, 0.5}) {
            const double d[3] = {c == 0 ? level : 0, c == 1 ? level : 0, c == 2 ? level : 0};
            const Chromaticity xy = XyOf(Minus(panel.Emit(d[0], d[1], d[2]), black));
            EXPECT_NEAR(xy.x, expected[c].x, 1e-9) << c << " at " << level;
            EXPECT_NEAR(xy.y, expected[c].y, 1e-9) << c << " at " << level;
        }
    }
}

TEST(BuiltInWorld, ToneResponsesAreMonotonicMeasuredCurvesNearTheirGammas) {
    const Panel panel = World::BuiltIn().panels.at(0);
    const double gammas[3] = {2.40, 2.25, 2.10};
    double largest[3] = {0, 0, 0};
    double signedAtQuarter[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
        const simulation::ToneResponse& tone = panel.tone[size_t(c)];
        EXPECT_GE(tone.points.size(), 17u);
        // The ends must be exact: a black that leaks light or a full drive short of 1 would shift
        // each figure derived from the channel maxima.
        EXPECT_EQ(tone.Evaluate(0.0), 0.0);
        EXPECT_EQ(tone.Evaluate(1.0), 1.0);
        // Starts below any output, so the first sample passes the comparison.
        double before = -1.0;
        for (int i = 0; i <= 4000; ++i) {
            const double v = i / 4000.0;
            const double out = tone.Evaluate(v);
            // Fatal on purpose: one dip ends the test instead of filling the log from thousands of
            // samples.
            ASSERT_GE(out, before) << "channel " << c << " falls at " << v;
            before = out;
            // Near zero the power law is tiny and a relative departure says little; at 0 itself
            // the division would be 0 / 0.
            if (v >= 0.05) {
                const double power = std::pow(v, gammas[c]);
                const double departure = (out - power) / power;
                EXPECT_LE(std::abs(departure), 0.03) << "channel " << c << " at " << v;
                largest[c] = std::max(largest[c], std::abs(departure));
            }
        }
        // Taken at signal 0.75, with the sign kept: positive means the curve lies above its power
        // law there.
        signedAtQuarter[c] = tone.Evaluate(0.75) / std::pow(0.75, gammas[c]) - 1.0;
        // Not the formula: a calibration that fitted a power law would be caught out.
        EXPECT_GT(largest[c], 0.015) << "channel " << c;
    }
    // A different shape per channel: at 75 % they do not all bend the same way.
    EXPECT_FALSE(signedAtQuarter[0] > 0 && signedAtQuarter[1] > 0 && signedAtQuarter[2] > 0);
    // Together with the line above, this demands that the three departures do not share one sign.
    EXPECT_FALSE(signedAtQuarter[0] < 0 && signedAtQuarter[1] < 0 && signedAtQuarter[2] < 0);
}

TEST(BuiltInWorld, ControlsPresetsAndUniformityChangeTheLight) {
    Panel panel = World::BuiltIn().panels.at(0);
    const double centre = panel.Emit(1, 1, 1).Y;
    // Position 0, 0 is the top left corner and 1, 1 the bottom right. Both must be between 90 and
    // 97 % of the centre in the end, though the lower bound is checked for the first corner alone.
    EXPECT_LT(panel.Emit(1, 1, 1, 0, 0).Y, 0.97 * centre);
    EXPECT_LT(panel.Emit(1, 1, 1, 1, 1).Y, 0.97 * centre);
    EXPECT_GT(panel.Emit(1, 1, 1, 0, 0).Y, 0.90 * centre);

    // The backlight scales everything, so white and black halve together (0.30 to 0.15) and the
    // contrast ratio stays the same.
    panel.controls.backlight = 50;
    EXPECT_NEAR(panel.Emit(1, 1, 1).Y, centre / 2, 1e-9);
    EXPECT_NEAR(panel.Emit(0, 0, 0).Y, 0.15, 1e-12);
    // The same panel serves all the checks, so each control goes back to its default before the
    // next one moves.
    panel.controls.backlight = 100;

    // The 6500K preset pulls the white towards D65.
    for (size_t i = 0; i < panel.presets.size(); ++i)
        if (panel.presets[i].name == QLatin1String("6500K"))
            panel.controls.preset = int(i);
    // The index starts at -1 and the loop leaves it there when no preset has the name; going on
    // would then measure the white without a preset.
    ASSERT_GE(panel.controls.preset, 0);
    const Chromaticity xy = XyOf(panel.Emit(1, 1, 1));
    EXPECT_NEAR(xy.x, 0.3127, 0.002);
    EXPECT_NEAR(xy.y, 0.3290, 0.002);
    // A preset's gains would scale the red channel and upset the comparison with its maximum
    // below.
    panel.controls.preset = -1;

    // Contrast 25 halves the drive signal before the tone response.
    panel.controls.contrast = 25;
    const double halved = panel.Emit(1, 0, 0).Y - panel.Emit(0, 0, 0).Y;
    // Full drive survives quantisation as exactly 1, so the tone response sees 1 * 25 / 50 = 0.5
    // and no rounding error enters. Subtracting the black leaves the red channel alone, which has
    // no loss.
    EXPECT_NEAR(halved, panel.tone[0].Evaluate(0.5) * panel.ChannelMaxima()[0].Y, 1e-9);
}

TEST(BuiltInWorld, EdidIsAValidBaseBlockWithTheIdentity) {
    const Panel panel = World::BuiltIn().panels.at(0);
    const QByteArray edid = panel.Edid();
    ASSERT_EQ(edid.size(), 128);
    EXPECT_EQ(edid.left(8), QByteArray::fromHex("00ffffffffffff00"));
    // The last byte of an EDID block is chosen so that all 128 bytes add up to 0 modulo 256. Bytes
    // are cast before adding because char may be signed.
    int sum = 0;
    for (char c : edid)
        sum += uint8_t(c);
    EXPECT_EQ(sum % 256, 0);
    // The manufacturer code is big-endian, three letters of five bits each with A = 1. CVN is 3,
    // 22, 14, which packs to 3 * 1024 + 22 * 32 + 14 = 3790, or 0x0ECE.
    const int maker = (uint8_t(edid[8]) << 8) | uint8_t(edid[9]);
    const QString vendor = QString(QChar('A' - 1 + ((maker >> 10) & 31))) + QChar('A' - 1 + ((maker >> 5) & 31)) +
                           QChar('A' - 1 + (maker & 31));
    EXPECT_EQ(vendor, QStringLiteral("CVN"));
    // Unlike the manufacturer code, the product code is stored low byte first.
    EXPECT_EQ(uint8_t(edid[10]) | (uint8_t(edid[11]) << 8), int(panel.productCode));
    // Bytes 18 and 19 are the EDID version and revision, 1.3; the top bit of byte 20 marks a
    // digital input.
    EXPECT_EQ(uint8_t(edid[18]), 1);
    EXPECT_EQ(uint8_t(edid[19]), 3);
    EXPECT_TRUE(uint8_t(edid[20]) & 0x80);
    QString name, serial;
    // Four descriptors of 18 bytes start at 54, 72, 90 and 108.
    for (int d = 54; d < 126; d += 18) {
        // A timing descriptor begins with its pixel clock, which is not zero; two zero bytes mark
        // a display descriptor, with its tag at offset 3.
        if (edid[d] != 0 || edid[d + 1] != 0)
            continue;
        // The text field is 13 bytes from offset 5. Shorter text ends with a newline and is padded
        // after it, so the part before the first newline is the text.
        const QString text = QString::fromLatin1(edid.mid(d + 5, 13)).section(QLatin1Char('\n'), 0, 0);
        if (uint8_t(edid[d + 3]) == 0xFC)
            name = text;
        if (uint8_t(edid[d + 3]) == 0xFF)
            serial = text;
    }
    EXPECT_EQ(name, QStringLiteral("Corvane CV24"));
    EXPECT_EQ(serial, QString::number(panel.serialNumber));

    // A panel without a serial number of its own carries no serial text either; the block stays valid.
    Panel unnumbered = panel;
    unnumbered.serialNumber = 0;
    const QByteArray bare = unnumbered.Edid();
    sum = 0;
    for (char c : bare)
        sum += uint8_t(c);
    EXPECT_EQ(sum % 256, 0);
    // Looks for the tag of a serial text in each slot, and requires the two leading zeros so that
    // a timing whose fourth byte happens to be 0xFF does not count.
    for (int d = 54; d < 126; d += 18)
        EXPECT_FALSE(bare[d] == 0 && bare[d + 1] == 0 && uint8_t(bare[d + 3]) == 0xFF) << "a serial text at " << d;
    // Bytes 12 to 15 hold the serial number in binary, a second place where a number could show.
    EXPECT_EQ(bare.mid(12, 4), QByteArray(4, '\0'));
}

TEST(Noise, IsReproducibleForASeedAndHasTheConfiguredSpread) {
    World a = World::BuiltIn();
    World b = World::BuiltIn();
    const Tristimulus exact{95.0, 100.0, 108.0};
    for (int i = 0; i < 50; ++i) {
        const Tristimulus na = a.AddNoise(exact);
        const Tristimulus nb = b.AddNoise(exact);
        // Exact equality is meant: the same seed must give the same sequence bit for bit, not just
        // similar noise.
        ASSERT_EQ(na.X, nb.X);
        ASSERT_EQ(na.Y, nb.Y);
        ASSERT_EQ(na.Z, nb.Z);
    }
    // A new seed takes effect at the reseed. Both worlds are reseeded so that each draws its first
    // reading; the difference then comes from the seed and not from the place in the sequence.
    b.instrument.seed = 99;
    b.ReseedNoise();
    a.ReseedNoise();
    EXPECT_NE(a.AddNoise(exact).Y, b.AddNoise(exact).Y);

    // rel 0.2 % of 100 and 0.002 absolute: a standard deviation of about 0.2 in each component, independently.
    const int n = 20000;
    double sum = 0, sumSq = 0, cross = 0;
    for (int i = 0; i < n; ++i) {
        const Tristimulus t = a.AddNoise(exact);
        sum += t.Y;
        // Spread is taken about the true 100, not about the sample mean, so a bias would widen it
        // too.
        sumSq += (t.Y - 100.0) * (t.Y - 100.0);
        cross += (t.X - 95.0) * (t.Y - 100.0);
    }
    const double sd = std::sqrt(sumSq / n);
    // The mean of 20000 readings has a standard error of 0.2 / sqrt(20000), about 0.0014, so the
    // tolerance is some seven times that.
    EXPECT_NEAR(sum / n, 100.0, 0.01);
    EXPECT_GT(sd, 0.18);
    EXPECT_LT(sd, 0.22);
    // Dividing by the two standard deviations (0.002 * 95 = 0.19 for X, 0.2 for Y) turns the mean
    // product into a correlation. One noise factor shared by the components would bring it close
    // to 1.
    EXPECT_LT(std::abs(cross / n) / (0.19 * 0.2), 0.05); // X and Y uncorrelated

    World quiet = World::BuiltIn();
    quiet.instrument.relativeNoise = 0;
    quiet.instrument.absoluteNoise = 0;
    EXPECT_EQ(quiet.AddNoise(exact).Y, 100.0);

    // About a black of no light the noise never reads below zero.
    bool sawLight = false;
    for (int i = 0; i < 200; ++i) {
        // At zero the relative term vanishes and only the absolute noise is left. Draws below zero
        // are clamped, so some light must also be seen, or a constant 0 would pass.
        const Tristimulus t = a.AddNoise(Tristimulus{0.0, 0.0, 0.0});
        ASSERT_GE(t.X, 0.0);
        ASSERT_GE(t.Y, 0.0);
        ASSERT_GE(t.Z, 0.0);
        sawLight = sawLight || t.Y > 0.0;
    }
    EXPECT_TRUE(sawLight);
}

// The tests' world: the built-in panels and room, an instrument without noise that reads at once.
TEST(TestWorld, IsTheBuiltInWorldWithAQuietFastInstrument) {
    const World tests = World::ForTests();
    const World builtIn = World::BuiltIn();
    // Pins the built-in reading time as well, so the 0 below is a real difference between the two
    // worlds.
    EXPECT_EQ(builtIn.instrument.readMs, 200);
    EXPECT_EQ(tests.instrument.readMs, 0);
    EXPECT_EQ(tests.instrument.relativeNoise, 0.0);
    EXPECT_EQ(tests.instrument.absoluteNoise, 0.0);
    EXPECT_TRUE(tests.instrument.faults.empty());
    ASSERT_EQ(tests.panels.size(), builtIn.panels.size());
    EXPECT_EQ(tests.panels[0].name, builtIn.panels[0].name);
    const Tristimulus exact{95.0, 100.0, 108.0};
    // AddNoise is not const, as it advances the generator, so the readings come from a copy.
    World quiet = tests;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(quiet.AddNoise(exact).Y, 100.0);
}

TEST(RoomLight, ReadsLuxOverPiAtItsChromaticity) {
    simulation::RoomLight room;
    // This is 100 times pi, so the diffuser's luminance, lux / pi, comes out as 100.
    room.lux = 314.159265358979;
    room.white = {0.3127, 0.3290};
    const Tristimulus t = room.Reading();
    EXPECT_NEAR(t.Y, 100.0, 1e-9);
    EXPECT_NEAR(XyOf(t).x, 0.3127, 1e-12);
    EXPECT_NEAR(XyOf(t).y, 0.3290, 1e-12);
}

// Each case holds one mistake and the path of the field that must be blamed. Paths count list
// entries from 0, so the second panel is panels[1].
TEST_F(WorldFiles, MalformedFilesNameTheFileAndTheField) {
    struct Case {
        const char* what;
        QByteArray json;
        // QString() stands for failures that belong to no single field: text that does not parse,
        // NaN, a top level that is a list, and 1e999, which no double can hold.
        QString field;
    };
    // Entry 3 is the culprit, its signal of 0.5 coming after 0.6. The faulty panel is the second
    // one, so the panel's index is checked along with the point's.
    const QByteArray fallingPoints =
        R"({"panels": [{}, {"tone": {"red": {"points": [[0,0],[0.3,0.1],[0.6,0.4],[0.5,0.6],[1,1]]}}}]})";
    // Many cases sit just past a limit: 17 panels where 16 are allowed, a connector of 33
    // characters where 32 are read, a fault code of 2. The three pair coefficients of 0.5 with a
    // common loss of 0.05 would leave each channel 1 - 0.05 - 0.5 - 0.5 = -0.05 of its light at
    // full white. A common loss alone can also dim: a weak channel lit beside two full ones adds
    // its own light but takes a share of theirs.
    const Case cases[] = {
        {"not JSON", "{ panels: ", QString()},
        {"NaN", R"({"room": {"lux": NaN}})", QString()},
        {"not an object", "[1, 2]", QString()},
        {"wrong type of list", R"({"panels": {"name": "x"}})", "panels"},
        {"wrong type of field", R"({"panels": [{"whiteLuminance": "bright"}]})", "panels[0].whiteLuminance"},
        {"number out of range", R"({"instrument": {"relativeNoise": 1e999}})", QString()},
        {"negative luminance", R"({"panels": [{"blackLuminance": -0.1}]})", "panels[0].blackLuminance"},
        {"falling points", fallingPoints, "panels[1].tone.red.points[3]"},
        {"bad xy", R"({"panels": [{}, {"green": {"x": 0.7, "y": 0.5}}]})", "panels[1].green"},
        {"table too small", R"({"panels": [{"gammaTableSize": 1}]})", "panels[0].gammaTableSize"},
        {"table too large", R"({"panels": [{"gammaTableSize": 65537}]})", "panels[0].gammaTableSize"},
        {"white outside gamut", R"({"panels": [{"white": {"x": 0.1, "y": 0.8}}]})", "panels[0].white"},
        {"unknown preset", R"({"panels": [{"controls": {"preset": "4000K"}}]})", "panels[0].controls.preset"},
        {"faults not a list", R"({"instrument": {"faults": {"reading": 1}}})", "instrument.faults"},
        {"fault without reading", R"({"instrument": {"faults": [{"kind": "fail"}]}})", "instrument.faults[0].reading"},
        {"fault at reading 0", R"({"instrument": {"faults": [{"reading": 0, "kind": "nan"}]}})",
         "instrument.faults[0].reading"},
        {"unknown fault kind", R"({"instrument": {"faults": [{"reading": 2, "kind": "fail"}, {"reading": 3}]}})",
         "instrument.faults[1].kind"},
        {"fault code 2", R"({"instrument": {"faults": [{"reading": 1, "kind": "fail", "code": 2}]}})",
         "instrument.faults[0].code"},
        {"too many panels", "{\"panels\": [" + QByteArray("{},").repeated(16) + "{}]}", "panels"},
        {"x beyond int", R"({"panels": [{"bounds": {"x": 3e9}}]})", "panels[0].bounds.x"},
        {"width beyond int", R"({"panels": [{"bounds": {"width": 1e300}}]})", "panels[0].bounds.width"},
        {"serial beyond 32 bits", R"({"panels": [{"serialNumber": 1e19}]})", "panels[0].serialNumber"},
        {"negative seed", R"({"instrument": {"seed": -1}})", "instrument.seed"},
        {"fault reading 1e30", R"({"instrument": {"faults": [{"reading": 1e30, "kind": "nan"}]}})",
         "instrument.faults[0].reading"},
        {"output depth known not a bool", R"({"panels": [{"outputBitsKnown": 1}]})", "panels[0].outputBitsKnown"},
        {"connector not a text", R"({"panels": [{"connector": 1}]})", "panels[0].connector"},
        {"connector empty", R"({"panels": [{}, {"connector": ""}]})", "panels[1].connector"},
        {"connector with an at sign", R"({"panels": [{"connector": "DP-1@x"}]})", "panels[0].connector"},
        {"connector with a blank", R"({"panels": [{"connector": "DP 1"}]})", "panels[0].connector"},
        {"connector too long", "{\"panels\": [{\"connector\": \"" + QByteArray(33, 'A') + "\"}]}",
         "panels[0].connector"},
        {"two panels on one connector",
         R"({"panels": [{"connector": "DP-1"}, {"connector": "DP-2"}, {"connector": "DP-1"}]})", "panels[2].connector"},
        {"drift of one point", R"({"panels": [{"chromaticity": {"green": [[1, 0.3, 0.6]]}}]})",
         "panels[0].chromaticity.green"},
        {"drift not a triple", R"({"panels": [{"chromaticity": {"red": [[0, 0.6, 0.3], [1, 0.6]]}}]})",
         "panels[0].chromaticity.red[1]"},
        {"drift signal falls", R"({"panels": [{"chromaticity": {"red": [[0.5, 0.6, 0.3], [0.4, 0.6, 0.33]]}}]})",
         "panels[0].chromaticity.red[1]"},
        {"drift xy invalid", R"({"panels": [{"chromaticity": {"blue": [[0, 0.15, 0.06], [1, 0.5, 0.6]]}}]})",
         "panels[0].chromaticity.blue[1]"},
        {"interaction too strong", R"({"panels": [{"interaction": {"greenBlue": [[0, 0.1], [1, 0.6]]}}]})",
         "panels[0].interaction.greenBlue[1]"},
        {"interaction levels fall", R"({"panels": [{"interaction": {"redGreen": [[0.5, 0.1], [0.5, 0.1]]}}]})",
         "panels[0].interaction.redGreen[1]"},
        {"interaction dims the light",
         R"({"panels": [{"channelInteraction": 0.05, "interaction": {"redGreen": [[1, 0.5]], "greenBlue": [[1, 0.5]],
             "blueRed": [[1, 0.5]]}}]})",
         "panels[0].interaction"},
        {"common loss dims the light", R"({"panels": [{"channelInteraction": 0.3}]})", "panels[0].channelInteraction"},
        {"common loss dims the light beside pairs that lose nothing",
         R"({"panels": [{"channelInteraction": 0.12, "interaction": {"redGreen": [[0, 0]], "greenBlue": [[0, 0]],
             "blueRed": [[0, 0]]}}]})",
         "panels[0].channelInteraction"},
        {"measured without blue", R"({"panels": [{"measured": {"red": [[0,0,0,0],[1,40,20,2]],
             "green": [[0,0,0,0],[1,30,60,10]]}}]})",
         "panels[0].measured.blue"},
        {"measured light at no drive", R"({"panels": [{"measured": {"red": [[0,0.1,0,0],[1,40,20,2]]}}]})",
         "panels[0].measured.red[0]"},
        {"measured luminance falls", R"({"panels": [{"measured": {"red": [[0.2,1,0.5,0.1],[0.5,5,0.4,0.3],
             [1,40,20,2]]}}]})",
         "panels[0].measured.red[1]"},
        {"measured negative X", R"({"panels": [{"measured": {"red": [[0.5,-1,5,0.3],[1,40,20,2]]}}]})",
         "panels[0].measured.red[0]"},
        {"measured huge", R"({"panels": [{"measured": {"red": [[0.5,1,5,0.3],[1,40,1e300,2]]}}]})",
         "panels[0].measured.red[1]"},
        {"measured short of full drive", R"({"panels": [{"measured": {"red": [[0.5,1,5,0.3],[0.9,40,20,2]]}}]})",
         "panels[0].measured.red"},
        {"measured with a tone", R"({"panels": [{"tone": {}, "measured": {}}]})", "panels[0].tone"},
        {"measured loss out of range", R"({"panels": [{"measured": {"red": [[0.5,5,2,0.2],[1,40,20,2]],
             "green": [[0.5,4,9,1],[1,30,60,10]], "blue": [[0.5,2,1,9],[1,15,6,80]], "additivityLoss": [[1, 0.7]]}}]})",
         "panels[0].measured.additivityLoss[0]"},
        {"measured loss dims the light", R"({"panels": [{"measured": {"red": [[0.5,5,2,0.2],[1,40,20,2]],
             "green": [[0.5,4,9,1],[1,30,60,10]], "blue": [[0.5,2,1,9],[1,15,6,80]], "additivityLoss": [[0, 0.5]]}}]})",
         "panels[0].measured.additivityLoss"},
    };
    // Gives each case a file of its own, so the path in the error can belong to no other case.
    int i = 0;
    for (const Case& c : cases) {
        const QString path = Write(QStringLiteral("case%1.json").arg(i++), c.json);
        // Caught by hand instead of with EXPECT_THROW because the error's contents are checked. An
        // exception of another type is not caught here and ends the test as a failure.
        try {
            World::FromFile(path);
            // Not fatal, so the remaining cases still run after one is accepted.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const WorldError& e) {
            EXPECT_EQ(e.File(), path) << c.what;
            EXPECT_EQ(e.Field(), c.field) << c.what;
            // The message must carry the path and the field too, for callers that show only
            // what().
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << c.what;
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.field)) << c.what;
        }
    }
    // A common loss as strong as the built-in panel's light still rises under is read.
    EXPECT_NO_THROW(World::FromJson(R"({"panels": [{"channelInteraction": 0.1}]})", QStringLiteral("x.json")));
    const QString missing = mHome.Path(QStringLiteral("nowhere.json"));
    try {
        World::FromFile(missing);
        ADD_FAILURE() << "missing file accepted";
    } catch (const WorldError& e) {
        // Only the file is checked, as no field has been reached.
        EXPECT_EQ(e.File(), missing);
    }
    // A FIFO would wait for a writer and a device never ends: neither is read.
    const QString fifo = mHome.Path(QStringLiteral("world.fifo"));
    // mkfifo takes a native path, hence encodeName. It is an ASSERT because without the FIFO the
    // loop would test a missing file instead.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& special : {fifo, QStringLiteral("/dev/zero")}) {
        try {
            World::FromFile(special);
            ADD_FAILURE() << special.toStdString() << " accepted";
        } catch (const WorldError& e) {
            EXPECT_EQ(e.File(), special);
            // The reason is checked too: a loader that read some of the device and then failed to
            // parse it would throw a WorldError as well.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("not a regular file"))) << e.what();
        }
    }
}

TEST_F(WorldFiles, AbsentFieldsTakeTheBuiltInPanelsValues) {
    // The second panel also shows that an unknown key is passed over, not refused.
    const World world = World::FromJson(R"({"panels": [{}, {"whiteLuminance": 120, "unknownKey": 3}]})", "x.json");
    ASSERT_EQ(world.panels.size(), 2u);
    const Panel builtIn = World::BuiltIn().panels.at(0);
    EXPECT_EQ(world.panels[0].bounds, builtIn.bounds);
    EXPECT_EQ(world.panels[0].tone[1].points, builtIn.tone[1].points);
    // A panel without bounds goes to the right of the one before it: 0 + 1920 = 1920.
    EXPECT_EQ(world.panels[1].bounds, QRect(1920, 0, 1920, 1080)); // beside the first
    // Serial number and uuid are exceptions to the built-in defaults. Two panels that leave them
    // out still get different ones, so they can be told apart.
    EXPECT_NE(world.panels[1].serialNumber, world.panels[0].serialNumber);
    EXPECT_NE(world.panels[1].uuid, world.panels[0].uuid);
    // The channel maxima are solved for each panel's own white, so changing one luminance moves
    // full white exactly there.
    EXPECT_NEAR(world.panels[1].Emit(1, 1, 1).Y, 120.0, 1e-9);
    EXPECT_TRUE(world.panels[0].connector.isEmpty());

    // The twins: one identity and serial number, each on a connector of its own; the longest connector name is read.
    const World twins =
        World::FromFile(QStringLiteral(TAMSIN_SOURCE_RESOURCES) + QStringLiteral("/simulation/twin-panels.json"));
    ASSERT_EQ(twins.panels.size(), 2u);
    // Identical identities are accepted here because the connectors differ; the same connector
    // twice is refused.
    EXPECT_EQ(twins.panels[0].uuid, twins.panels[1].uuid);
    EXPECT_EQ(twins.panels[0].serialNumber, twins.panels[1].serialNumber);
    EXPECT_EQ(twins.panels[0].connector, QStringLiteral("DP-1"));
    EXPECT_EQ(twins.panels[1].connector, QStringLiteral("DP-2"));
    // 15 characters plus 17 make 32, one less than the refused name of 33. The first part also
    // uses the dash, underscore and dot, which a connector may contain.
    const QString longest = QStringLiteral("HDMI-A-0_eDP.1-") + QString(17, QLatin1Char('x'));
    EXPECT_EQ(World::FromJson("{\"panels\": [{\"connector\": \"" + longest.toLatin1() + "\"}]}", "x.json")
                  .panels[0]
                  .connector,
              longest);

    const World shipped =
        World::FromFile(QStringLiteral(TAMSIN_SOURCE_RESOURCES) + QStringLiteral("/simulation/two-panels.json"));
    ASSERT_EQ(shipped.panels.size(), 2u);
    EXPECT_FALSE(shipped.panels[0].bounds.intersects(shipped.panels[1].bounds));
    // Equal tops without overlap mean that the two panels stand side by side.
    EXPECT_EQ(shipped.panels[0].bounds.top(), shipped.panels[1].bounds.top());

    const World departing =
        World::FromFile(QStringLiteral(TAMSIN_SOURCE_RESOURCES) + QStringLiteral("/simulation/departing-panels.json"));
    ASSERT_EQ(departing.panels.size(), 2u);
    EXPECT_TRUE(departing.panels[0].measuredMaxima.has_value());
    EXPECT_FALSE(departing.panels[1].drift[0].points.empty());
    EXPECT_TRUE(departing.panels[1].outputBitsKnown);

    // The flat-topped panel's green gains a quarter of its light over its last twentieth of drive, after a flat
    // stretch; its companion has the built-in panel's tone, beside it.
    const World flat =
        World::FromFile(QStringLiteral(TAMSIN_SOURCE_RESOURCES) + QStringLiteral("/simulation/flat-top-panels.json"));
    ASSERT_EQ(flat.panels.size(), 2u);
    EXPECT_FALSE(flat.panels[0].bounds.intersects(flat.panels[1].bounds));
    const Panel& steep = flat.panels[0];
    const double full = steep.Emit(0, 1, 0).Y;
    // From 0.95 to full drive the light grows by 1 - 0.755 = 0.245, about a quarter, while from
    // 0.90 to 0.95 it hardly moves. The tolerance also absorbs the 8-bit output, which turns 0.95
    // into 242 / 255, about 0.949.
    EXPECT_NEAR(steep.Emit(0, 0.95, 0).Y / full, 0.755, 0.01);
    EXPECT_NEAR(steep.Emit(0, 0.90, 0).Y / full, 0.75, 0.01);
    EXPECT_EQ(steep.outputBits, 8);
    EXPECT_EQ(flat.panels[1].tone[1].points, builtIn.tone[1].points);
}

TEST_F(WorldFiles, CurrentNeedsSimulationModeAndAGoodWorld) {
    // Removed first because the run itself may have been started with the variable set.
    qunsetenv("TAMSIN_SIMULATION");
    EXPECT_FALSE(World::Enabled());
    EXPECT_THROW(World::Current(), WorldError);

    qputenv("TAMSIN_SIMULATION", "default");
    EXPECT_TRUE(World::Enabled());
    World mine = World::BuiltIn();
    // A reading time that differs from the built-in 200 shows that Current gives this world and
    // not a freshly loaded one.
    mine.instrument.readMs = 7;
    World::SetCurrent(mine);
    World& current = World::Current();
    EXPECT_EQ(current.instrument.readMs, 7);
    // SetCurrent takes its world by value, so this change reaches the current world only through
    // the second call.
    mine.instrument.readMs = 8;
    World::SetCurrent(mine);
    EXPECT_EQ(current.instrument.readMs, 8); // references stay valid across SetCurrent
}

TEST(SensorPlacement, HoldsUntilClearedAndClampsThePosition) {
    using simulation::SensorPlacement::Clear;
    using simulation::SensorPlacement::Get;
    using simulation::SensorPlacement::Set;
    // The placement outlives a test, so it is cleared before the first check and again at the end.
    Clear();
    EXPECT_FALSE(Get().has_value());
    Set(0x56440002, 0.1, 1.5);
    ASSERT_TRUE(Get().has_value());
    EXPECT_EQ(Get()->displayId, 0x56440002u);
    EXPECT_DOUBLE_EQ(Get()->u, 0.1);
    // 1.5 lies beyond the screen's edge and is clamped to 1, while the u of 0.1 is kept as given.
    EXPECT_DOUBLE_EQ(Get()->v, 1.0);
    Clear();
    EXPECT_FALSE(Get().has_value());
}

TEST_F(WorldFiles, InstrumentFaultsAreCountedByReadingAndDisconnectLasts) {
    World world = World::FromJson(R"({"instrument": {"faults": [
        {"reading": 2, "kind": "fail", "code": 4242}, {"reading": 3, "kind": "nan"}, {"reading": 4, "kind": "fail"},
        {"reading": 6, "kind": "disconnect"}]}})",
                                  "faults.json");
    ASSERT_EQ(world.instrument.faults.size(), 4u);
    using Kind = simulation::InstrumentFault::Kind;
    // kind and code count only where a fault is expected, and code only for a failed reading.
    struct Step {
        bool fault;
        Kind kind;
        int64_t code;
    };
    // Entry i is reading i + 1. Readings 1 and 5 have no fault, reading 4 gives no code and so
    // gets the default 3005, and the disconnect at 6 comes back at 7 and 8 although nothing is
    // scheduled there.
    const Step steps[] = {{false, Kind::Fail, 0},      {true, Kind::Fail, 4242},   {true, Kind::NaN, 0},
                          {true, Kind::Fail, 3005},    {false, Kind::Fail, 0},     {true, Kind::Disconnect, 0},
                          {true, Kind::Disconnect, 0}, {true, Kind::Disconnect, 0}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Each call counts a reading, whether or not it meets a fault.
        const auto fault = world.NextReading();
        // Fatal, since the lines below read the fault.
        ASSERT_EQ(fault.has_value(), steps[i].fault) << "reading " << i + 1;
        if (!fault)
            continue;
        EXPECT_EQ(fault->kind, steps[i].kind) << "reading " << i + 1;
        if (steps[i].kind == Kind::Fail) {
            EXPECT_EQ(fault->code, steps[i].code) << "reading " << i + 1;
        }
    }
    EXPECT_TRUE(world.InstrumentDisconnected());
    // Readings after the disconnect are counted as well, so the total equals the number of steps.
    EXPECT_EQ(world.ReadingsTaken(), 8);

    // Setting the world starts counting afresh with the instrument connected.
    qputenv("TAMSIN_SIMULATION", "default");
    World::SetCurrent(world);
    // Current throws while simulation mode is off, which is why the variable is set above.
    World& current = World::Current();
    EXPECT_FALSE(current.InstrumentDisconnected());
    EXPECT_EQ(current.ReadingsTaken(), 0);
    // Reading 1 has no fault of its own, so a fault here could only be the old disconnect still in
    // force.
    EXPECT_FALSE(current.NextReading().has_value());
    qunsetenv("TAMSIN_SIMULATION");
}

namespace {

// The light a single channel adds to the black at a drive.
Tristimulus ChannelLight(const Panel& panel, int channel, double drive) {
    // With the other two channels at 0 no interaction term is left, so this is the channel's full
    // light, the reference against which the mixed colours below are judged.
    const double d[3] = {channel == 0 ? drive : 0.0, channel == 1 ? drive : 0.0, channel == 2 ? drive : 0.0};
    return Minus(panel.Emit(d[0], d[1], d[2]), panel.Emit(0, 0, 0));
}

// Adds lights that already have their black removed; adding plain Emit results would count the
// black once per channel.
Tristimulus Plus(const Tristimulus& a, const Tristimulus& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }

} // namespace

// The red table stops short of both ends, so drives outside 0.2 to 0.8 test the constant parts.
// Green has no table and must keep its primary.
TEST(DepartingPanels, PrimariesDriftAlongTheirTablesAndTheWhiteStaysNative) {
    // 16-bit output so that drives in fifths reach the panel unchanged.
    const Panel panel = World::FromJson(R"({"panels": [{"outputBits": 16, "chromaticity": {
        "red": [[0.2, 0.600, 0.330], [0.8, 0.650, 0.335]],
        "blue": [[0, 0.160, 0.080], [0.5, 0.155, 0.065], [1, 0.150, 0.058]]}}]})",
                                        "drift.json")
                            .panels.at(0);
    struct Case {
        int channel;
        double drive;
        Chromaticity xy;
        double tolerance;
    };
    // The 16-bit output has 65535 = 5 * 13107 steps, so fifths are exact, but 0.5 goes out as
    // 32768 / 65535 and 0.25 as 16384 / 65535; these two get the wider tolerance. Red at 0.5 is
    // halfway from 0.2 to 0.8, so x = (0.600 + 0.650) / 2 = 0.625. The drive 0.1 is rounded too,
    // but the table is constant there.
    const Case cases[] = {
        {0, 0.1, {0.600, 0.330}, 1e-9},    {0, 0.2, {0.600, 0.330}, 1e-9}, {0, 0.5, {0.625, 0.3325}, 1e-5},
        {0, 0.8, {0.650, 0.335}, 1e-9},    {0, 1.0, {0.650, 0.335}, 1e-9}, {1, 0.3, {0.310, 0.620}, 1e-9},
        {2, 0.25, {0.1575, 0.0725}, 1e-5}, {2, 1.0, {0.150, 0.058}, 1e-9},
    };
    for (const Case& c : cases) {
        const Chromaticity xy = XyOf(ChannelLight(panel, c.channel, c.drive));
        EXPECT_NEAR(xy.x, c.xy.x, c.tolerance) << c.channel << " at " << c.drive;
        EXPECT_NEAR(xy.y, c.xy.y, c.tolerance) << c.channel << " at " << c.drive;
    }
    // Full drive is the primary (the EDID's too), and full white the native white.
    EXPECT_DOUBLE_EQ(panel.red.x, 0.650);
    // EDID keeps chromaticities as 10-bit fractions, and byte 27 holds the upper eight bits of red
    // x: 0.650 * 1024 rounds to 666, and 666 >> 2 is 166.
    EXPECT_EQ(uint8_t(panel.Edid()[27]), std::lround(0.650 * 1024) >> 2);
    const Tristimulus white = panel.Emit(1, 1, 1);
    EXPECT_NEAR(white.Y, 250.0, 1e-9);
    EXPECT_NEAR(XyOf(white).x, 0.3050, 1e-12);
    // Luminance still follows the tone response alone.
    EXPECT_NEAR(ChannelLight(panel, 0, 0.6).Y, panel.tone[0].Evaluate(0.6) * panel.ChannelMaxima()[0].Y, 1e-9);
}

TEST(DepartingPanels, MeasuredPanelReproducesItsTables) {
    // Channels measured at five drives, each following 2.2 in luminance, with chromaticities that drift; grays
    // lose 2 % near black and 6 % at full white. Drives in fifths reach the 16-bit panel unchanged.
    const double drives[] = {0.2, 0.4, 0.6, 0.8, 1.0};
    // XYZ of each channel at full drive, black excluded.
    const Tristimulus tops[3] = {{41.0, 21.0, 1.9}, {35.0, 70.0, 11.0}, {18.0, 7.5, 95.0}};
    const double shift[3] = {0.04, -0.03, 0.05};
    QByteArray json = R"({"panels": [{"outputBits": 16, "blackLuminance": 0.2, "measured": {)";
    const char* names[3] = {"red", "green", "blue"};
    std::vector<std::vector<Tristimulus>> table(3);
    for (int c = 0; c < 3; ++c) {
        json += QByteArray("\"") + names[c] + "\": [";
        for (double d : drives) {
            const double y = std::pow(d, 2.2);
            // At full drive the bend is 1, so the last row equals the top values. For red at 0.2
            // it is 1 + 0.04 * 0.8 = 1.032, which raises X and lowers Z by that factor while Y
            // keeps to the power law.
            const double bend = 1.0 + shift[c] * (1.0 - d); // X and Z move against Y towards black
            const Tristimulus t{tops[c].X * y * bend, tops[c].Y * y, tops[c].Z * y / bend};
            table[size_t(c)].push_back(t);
            // 17 significant digits bring a double back unchanged, so the loaded table equals the
            // one kept for comparison.
            json += QByteArray(d == drives[0] ? "" : ", ") + "[" + QByteArray::number(d, 'g', 17) + ", " +
                    QByteArray::number(t.X, 'g', 17) + ", " + QByteArray::number(t.Y, 'g', 17) + ", " +
                    QByteArray::number(t.Z, 'g', 17) + "]";
        }
        // The trailing comma is valid because additivityLoss follows the last channel.
        json += "], ";
    }
    json += R"("additivityLoss": [[0, 0.02], [1, 0.06]]}}]})";
    const Panel panel = World::FromJson(json, "measured.json").panels.at(0);

    for (int c = 0; c < 3; ++c) {
        for (size_t i = 0; i < std::size(drives); ++i) {
            const Tristimulus expected = table[size_t(c)][i];
            const Tristimulus light = ChannelLight(panel, c, drives[i]);
            // All three components are judged on the scale of the channel's luminance, since a
            // small one such as red's Z would make a tolerance of its own too tight.
            EXPECT_NEAR(light.X, expected.X, 1e-6 * tops[c].Y) << names[c] << " at " << drives[i];
            EXPECT_NEAR(light.Y, expected.Y, 1e-6 * tops[c].Y) << names[c] << " at " << drives[i];
            EXPECT_NEAR(light.Z, expected.Z, 1e-6 * tops[c].Y) << names[c] << " at " << drives[i];
        }
        // Between the points the luminance rises and the chromaticity lies between its neighbours'.
        const Tristimulus mid = ChannelLight(panel, c, 0.5);
        // Drive 0.5 falls between entries 1 (0.4) and 2 (0.6).
        EXPECT_GT(mid.Y, table[size_t(c)][1].Y);
        EXPECT_LT(mid.Y, table[size_t(c)][2].Y);
        // Green's shift is negative, so its x moves the other way from the others'; min and max
        // cover both directions.
        const double x1 = XyOf(table[size_t(c)][1]).x, x2 = XyOf(table[size_t(c)][2]).x;
        EXPECT_GT(XyOf(mid).x, std::min(x1, x2));
        EXPECT_LT(XyOf(mid).x, std::max(x1, x2));
    }
    // Grays fall below black plus their channels by the additivity loss at their level (every channel shows the
    // same relative output here, so the level is that output).
    for (double d : {0.6, 1.0}) {
        const double level = std::pow(d, 2.2);
        // With equal outputs t, L = t * t and the table is read at sqrt(L) = t, giving 0.02 + 0.04
        // t between its two points. At full drive the loss is 0.06; at 0.6, t is about 0.325 and
        // the loss about 0.0035.
        const double loss = (0.02 + 0.04 * level) * level * level;
        const Tristimulus sum =
            Plus(Plus(ChannelLight(panel, 0, d), ChannelLight(panel, 1, d)), ChannelLight(panel, 2, d));
        const Tristimulus gray = Minus(panel.Emit(d, d, d), panel.Emit(0, 0, 0));
        EXPECT_NEAR(gray.Y, (1.0 - loss) * sum.Y, 1e-9 * sum.Y) << d;
        EXPECT_NEAR(gray.Z, (1.0 - loss) * sum.Z, 1e-9 * sum.Z) << d;
    }
    // The native white is what the measurements make of it.
    EXPECT_NEAR(panel.whiteLuminance, 0.2 + 0.94 * (21.0 + 70.0 + 7.5), 1e-9);
    // White is derived here, not given: 0.2 + 0.94 * 98.5 = 92.79 cd/m2, and Emit must agree with
    // the stored figure.
    EXPECT_NEAR(panel.Emit(1, 1, 1).Y, panel.whiteLuminance, 1e-9);
    EXPECT_NEAR(panel.red.x, 41.0 / (41.0 + 21.0 + 1.9), 1e-12);
}

// The common loss is set to 0, so whatever goes missing must come from the red-green table.
TEST(DepartingPanels, InteractionDiffersPerPairAndWithLevel) {
    // Only red and green interact, more strongly as they brighten; red and green share one tone response.
    const Panel panel = World::FromJson(R"({"panels": [{"outputBits": 16, "channelInteraction": 0,
        "tone": {"red": {"gamma": 2.2}, "green": {"gamma": 2.2}},
        "interaction": {"redGreen": [[0, 0.0], [1, 0.08]]}}]})",
                                        "pairs.json")
                            .panels.at(0);
    const Tristimulus black = panel.Emit(0, 0, 0);
    for (double d : {0.4, 0.7, 1.0}) {
        // The drive is rounded to 16 bits as the panel does it. At 0.7 the rounding is not exact,
        // and the unrounded value would miss the tight tolerance below.
        const double t = panel.tone[0].Evaluate(std::round(d * 65535) / 65535);
        const Tristimulus r = ChannelLight(panel, 0, d), g = ChannelLight(panel, 1, d), b = ChannelLight(panel, 2, d);
        const Tristimulus yellow = Minus(panel.Emit(d, d, 0), black);
        const Tristimulus cyan = Minus(panel.Emit(0, d, d), black);
        const double kept = 1.0 - 0.08 * t * t * t; // coefficient 0.08 t at the pair's level t, times t * t
        EXPECT_NEAR(yellow.Y, kept * (r.Y + g.Y), 1e-9 * yellow.Y) << d;
        EXPECT_NEAR(cyan.Y, g.Y + b.Y, 1e-9 * cyan.Y) << d; // green and blue add
    }
    // At full white red and green lose 8 % each and blue nothing: not one factor for X, Y and Z.
    const Tristimulus sum = Plus(Plus(ChannelLight(panel, 0, 1), ChannelLight(panel, 1, 1)), ChannelLight(panel, 2, 1));
    const Tristimulus white = Minus(panel.Emit(1, 1, 1), black);
    // Z comes mostly from blue, which keeps all its light, and X mostly from red and green, which
    // lose 8 %. A single loss factor for the whole white would make this difference 0.
    EXPECT_GT(white.Z / sum.Z - white.X / sum.X, 0.03);
    // The maxima are solved with the pair losses included, so red and green are made stronger to
    // offset what they lose at full white.
    EXPECT_NEAR(panel.Emit(1, 1, 1).Y, 250.0, 1e-9); // still the native white
    EXPECT_NEAR(XyOf(panel.Emit(1, 1, 1)).y, 0.3200, 1e-12);
}

TEST_F(WorldFiles, SixteenPanelsOfTheLargestSizeLineUpWithoutOverflow) {
    // Only the first panel gives a position; the others state a size and are placed by the loader,
    // one after another.
    QByteArray json = R"({"panels": [{"bounds": {"x": 100000, "y": -100000, "width": 32768, "height": 32768}})";
    for (int i = 1; i < World::kMaxPanels; ++i)
        json += R"(, {"bounds": {"width": 32768, "height": 32768}})";
    json += "]}";
    const World world = World::FromJson(json, "wide.json");
    ASSERT_EQ(world.panels.size(), size_t(World::kMaxPanels));
    // QRect's right() is left + width - 1, the last column inside, so the neighbour starts one
    // further on.
    for (size_t i = 1; i < world.panels.size(); ++i)
        EXPECT_EQ(world.panels[i].bounds.left(), world.panels[i - 1].bounds.right() + 1) << i;
    // The row is 16 * 32768 = 524288 wide and ends at 624287, well within an int.
    EXPECT_EQ(world.panels.back().bounds.right(), 100000 + 16 * 32768 - 1);
}
