// The whole report of the simulated default panel, read as the analysis tests read it (grey ramp, primaries,
// brightness steps, screen cells) once through a plain video LUT and once through a calibrating one that brings
// the tone to a 2.2 power and the white to D65: the calibrated display rates at least as well on tone and white
// point, and every score stays on its scale.
#include "analyzer/app/globals.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/report/pages/Ratings.h"
#include "analyzer/report/pages/ReportPages.h"
#include "platform/richtext/FormattedText.h"
#include "platform/simulation/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Lut = std::function<double(int channel, double signal)>;

// The drive signal that gives a channel the output wanted, by bisection on its rising tone response.
double InverseTone(const simulation::ToneResponse& tone, double wanted) {
    double low = 0.0, high = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2.0;
        (tone.Evaluate(mid) < wanted ? low : high) = mid;
    }
    return (low + high) / 2.0;
}

// Channel gains that make full white D65, the largest gain 1.
std::array<double, 3> D65Gains(const simulation::Panel& panel) {
    const auto m = panel.ChannelMaxima();
    const double t[3] = {0.3127 / 0.3290, 1.0, (1.0 - 0.3127 - 0.3290) / 0.3290};
    const double a[3][3] = {{m[0].X, m[1].X, m[2].X}, {m[0].Y, m[1].Y, m[2].Y}, {m[0].Z, m[1].Z, m[2].Z}};
    auto det = [](const double(&q)[3][3]) {
        return q[0][0] * (q[1][1] * q[2][2] - q[1][2] * q[2][1]) - q[0][1] * (q[1][0] * q[2][2] - q[1][2] * q[2][0]) +
               q[0][2] * (q[1][0] * q[2][1] - q[1][1] * q[2][0]);
    };
    std::array<double, 3> k{};
    for (int c = 0; c < 3; ++c) {
        double q[3][3];
        for (int r = 0; r < 3; ++r)
            for (int j = 0; j < 3; ++j)
                q[r][j] = j == c ? t[r] : a[r][j];
        k[size_t(c)] = det(q) / det(a);
    }
    const double top = std::max({k[0], k[1], k[2]});
    for (double& g : k)
        g /= top;
    return k;
}

QString Text(const simulation::Tristimulus& t) { return QString("%1;%2;%3").arg(t.X).arg(t.Y).arg(t.Z); }

void Add(QDomDocument& doc, QDomElement parent, const QString& name, const QString& text) {
    QDomElement e = doc.createElement(name);
    e.appendChild(doc.createTextNode(text));
    parent.appendChild(e);
}

// The results document of a run on the panel behind the LUT.
QDomDocument Measure(simulation::Panel panel, const Lut& lut) {
    QDomDocument doc = ResultsDocument::New(QStringLiteral("Simulated panel"));
    QDomElement root = doc.documentElement();
    auto read = [&](double r, double g, double b, double u = 0.5, double v = 0.5) {
        return panel.Emit(lut(0, r), lut(1, g), lut(2, b), u, v);
    };
    QDomElement gamut = doc.createElement(QStringLiteral("gamut"));
    Add(doc, gamut, "black", Text(read(0, 0, 0)));
    Add(doc, gamut, "white", Text(read(1, 1, 1)));
    Add(doc, gamut, "red", Text(read(1, 0, 0)));
    Add(doc, gamut, "green", Text(read(0, 1, 0)));
    Add(doc, gamut, "blue", Text(read(0, 0, 1)));
    root.appendChild(gamut);

    QDomElement tone = doc.createElement(QStringLiteral("tone"));
    QDomElement set = doc.createElement(QStringLiteral("set1"));
    Add(doc, set, "title", "Native");
    for (int i = 0; i <= 8; ++i)
        Add(doc, set, QString("lum%1").arg(i), Text(read(i / 8.0, i / 8.0, i / 8.0)));
    tone.appendChild(set);
    root.appendChild(tone);

    QDomElement contrast = doc.createElement(QStringLiteral("contrast"));
    for (int step = 0; step < 5; ++step) {
        panel.controls.backlight = 20.0 + 20.0 * step;
        QDomElement meas = doc.createElement(QString("meas%1").arg(step));
        Add(doc, meas, "black", Text(read(0, 0, 0)));
        Add(doc, meas, "white", Text(read(1, 1, 1)));
        contrast.appendChild(meas);
    }
    panel.controls.backlight = 100.0;
    root.appendChild(contrast);

    QDomElement uniformity = doc.createElement(QStringLiteral("uniformity"));
    QDomElement bright = doc.createElement(QStringLiteral("bright1"));
    Add(doc, bright, "title", "Uniformity for Brightness 100%");
    for (int cell = 0; cell < 9; ++cell)
        Add(doc, bright, QString("lum%1").arg(cell), Text(read(1, 1, 1, (cell % 3 + 0.5) / 3, (cell / 3 + 0.5) / 3)));
    uniformity.appendChild(bright);
    root.appendChild(uniformity);
    return doc;
}

Ratings::Scores Report(const QDomDocument& doc) {
    std::array<FormattedText, ReportFill::kPages> pages;
    FormattedText ft;
    ReportFill::Window window;
    for (size_t i = 0; i < pages.size(); ++i)
        window.pages[i] = &pages[i];
    window.ft = &ft;
    ReportPages report(window);
    report.ResetRatings();
    report.FillAll(doc, ReportFill::Flags::All());
    EXPECT_TRUE(ft.plainText().contains("Color Gamut Of Display"));
    EXPECT_TRUE(ft.plainText().contains("Measured Display Gamma:"));
    EXPECT_EQ(pages[ReportFill::AccuracyPage].plainText(), "Test was not performed.");
    return report.mMonitorRating;
}

TEST(SimulatedPanelReport, TheCalibratedPanelRatesAtLeastAsWellOnToneAndWhitePoint) {
    const simulation::Panel panel = simulation::World::BuiltIn().panels.at(0);
    const std::array<double, 3> gains = D65Gains(panel);
    const Lut plain = [](int, double v) { return v; };
    const Lut calibrated = [&](int c, double v) {
        return InverseTone(panel.tone[size_t(c)], gains[size_t(c)] * std::pow(v, 2.2));
    };
    const Ratings::Scores before = Report(Measure(panel, plain));
    const Ratings::Scores after = Report(Measure(panel, calibrated));
    for (size_t slot = 0; slot < Ratings::kColorAccuracy; ++slot) {
        EXPECT_GE(before[slot], 0.0) << slot;
        EXPECT_LE(before[slot], 5.0) << slot;
        EXPECT_GE(after[slot], 0.0) << slot;
        EXPECT_LE(after[slot], 5.0) << slot;
    }
    EXPECT_EQ(before[Ratings::kColorAccuracy], Ratings::kNotRated); // no accuracy run: no overall rating
    EXPECT_EQ(after[Ratings::kOverall], Ratings::kNotRated);
    EXPECT_GE(after[Ratings::kTone], before[Ratings::kTone]);
    EXPECT_GE(after[Ratings::kWhitePoint], before[Ratings::kWhitePoint]);
    EXPECT_GT(after[Ratings::kTone], 4.5);
    EXPECT_GT(after[Ratings::kWhitePoint], 4.5);
}

} // namespace
