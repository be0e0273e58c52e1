/*
 * Fills the report page by page from the measured colours: each test's function adds its heading,
 * then tables, charts or pictures through AppendText, AppendChart and AppendPicture. Except for
 * the on-screen-menu page, the tests also leave a score in mMonitorRating, and some a reason in
 * mUnratedNotes. Rating reads both, together with mWithheld, to build the last page, so
 * FillMonitorRating has to run after the tests it sums up. The row builders are kept apart from
 * the page functions and only return texts and values.
 */
#include "analyzer/report/pages/ReportPages.h"

#include "analyzer/app/App.h"
#include "analyzer/app/globals.h"
#include "analyzer/report/fill/ParagraphBuilder.h"
#include "analyzer/report/fill/ToneGamma.h"
#include "analyzer/report/fill/UniformityGrids.h"
#include "analyzer/report/pages/AccuracyChart.h"
#include "analyzer/report/pages/GamutChart.h"
#include "analyzer/report/pages/PageFormat.h"
#include "analyzer/report/pages/RatingChart.h"
#include "analyzer/report/pages/Ratings.h"
#include "analyzer/report/pages/TablePicture.h"
#include "analyzer/report/pages/ToneCharts.h"
#include "analyzer/report/pages/UniformityMap.h"
#include "analyzer/report/pages/UniformityValues.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "common/colour/ColorSpaces.h"
#include "platform/charts/XYChart.h"
#include "platform/l10n/LocaleForms.h"
#include "platform/l10n/Localization.h"
#include "platform/richtext/FormattedText.h"

#include <cmath>

namespace {

constexpr double kPageSpace = 0.2;

// A file that cannot be loaded gives a null QImage, not an error.
QImage Picture(const QString& relative) { return QImage(App::resourcesFolder().filePath(relative)); }

// A colour not read is drawn grey, never black.
QColor FromRGB(int64_t rgb) { return rgb < 0 ? QColor(Qt::gray) : QColor(QRgb(uint32_t(rgb) & 0xFFFFFFu)); }

} // namespace

// The pictures are loaded once here and reused by every page filled afterwards.
ReportPages::ReportPages(Window window) : ReportFill(std::move(window)), pictures(LoadPictures()) {}

// Inverting the colour channels instead would turn the logo's cyan brown.
QImage ReportPages::InvertedLightness(const QImage& picture) {
    // The loop below treats each scan line as an array of QRgb, which holds only for a 32-bit
    // format; ARGB32 also keeps the colour channels unmultiplied by alpha, so the lightness read
    // is the true one.
    QImage inverted = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < inverted.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(inverted.scanLine(y));
        for (int x = 0; x < inverted.width(); ++x) {
            const QColor c = QColor::fromRgba(line[x]).toHsl();
            // Only the lightness is mirrored, 0.2 becoming 0.8; hue, saturation and alpha go
            // through as they are.
            line[x] = QColor::fromHslF(c.hslHueF(), c.hslSaturationF(), 1.0f - c.lightnessF(), c.alphaF()).rgba();
        }
    }
    return inverted;
}

// The gamut background is not loaded here, since its file depends on the window scale; FillGamut
// picks it. The inverted logo is made from the logo, so the logo has to be loaded before it.
ReportPages::Pictures ReportPages::LoadPictures() {
    Pictures p;
    p.redMarker = Picture(QStringLiteral("pictures/Red_Primary.png"));
    p.greenMarker = Picture(QStringLiteral("pictures/Green_Primary.png"));
    p.blueMarker = Picture(QStringLiteral("pictures/Blue_Primary.png"));
    p.logo = Picture(QStringLiteral("pictures/QVLogo.png"));
    p.logoInverted = InvertedLightness(p.logo);
    p.ratingWhole = Picture(QStringLiteral("Data/Ravel/TamsinWhole.jpg"));
    p.ratingHalf = Picture(QStringLiteral("Data/Ravel/TamsinHalf.jpg"));
    return p;
}

void ReportPages::AppendPicture(Page index, const QImage& picture) {
    ParagraphBuilder::AppendParagraph(page(index), kPageSpace, ft(), 0, QString(), picture, true);
}

void ReportPages::AppendChart(Page index, std::shared_ptr<const XYChart> chart) {
    // The lambda holds its own shared pointer to the chart, so the chart lives as long as the
    // paragraph can still ask for the drawing. The paragraph gets both forms: the rendered picture
    // and this drawing.
    const auto drawing =
        std::make_shared<const FTPicture::Drawing>([chart](QPainter& painter) { chart->Paint(painter); });
    ParagraphBuilder::AppendParagraph(page(index), kPageSpace, ft(), 0, QString(), chart->Render(), true, drawing);
}

// ---- Gamut ----

void ReportPages::FillGamut(const XYZColor& /*black*/, const XYZColor& red, const XYZColor& green, const XYZColor& blue,
                            const XYZColor& /*white*/) {
    const auto& spaces = GamutChart::References();
    std::array<int64_t, 4> coverage{};
    // Primaries that make no triangle cover nothing; a primary not read leaves the coverage unknown.
    const bool read = Finite(red) && Finite(green) && Finite(blue);
    // Coverage is worked out for all four spaces, whether or not their triangle is shown, because
    // the score at the end needs sRGB in any case.
    for (size_t s = 0; s < spaces.size(); ++s)
        coverage[s] = ColorSpaces::PercentOfColorspace_xy(spaces[s].standard, red, green, blue).value_or(0);

    StartReportPage();
    AppendText(GamutPage, Ravel_Strings1::kGamutTest());

    const int scale = GamutChart::ScaleFor(windowScale);
    // A background already set in pictures takes precedence over the file for this scale.
    QImage background = pictures.background;
    if (background.isNull())
        background = Picture(QStringLiteral("pictures/") + GamutChart::BackgroundFile(scale));
    const QString labels[] = {Ravel_Strings1::IDS_PercentSRGB(), Ravel_Strings1::IDS_PercentAdobeRGB(),
                              Ravel_Strings1::IDS_PercentDCIP3(), Ravel_Strings1::IDS_PercentNTSC()};
    std::vector<GamutChart::Triangle> drawn;
    QString summary;
    // The index s stands for the same space in the references, the coverage, the labels and the
    // user's choice, so all four must keep the order sRGB, Adobe RGB, DCI-P3, NTSC.
    for (size_t s = 0; s < spaces.size(); ++s) {
        QString label;
        if (references.spaces[s]) {
            drawn.push_back(spaces[s].triangle);
            label = labels[s];
            // For an unread primary the form with the per cent sign is replaced first; the other
            // way round the text would end as "na%".
            if (read)
                label.replace(QStringLiteral("{P}"), QString::number(coverage[s]));
            else
                label.replace(QStringLiteral("{P}%"), QStringLiteral("na"))
                    .replace(QStringLiteral("{P}"), QStringLiteral("na"));
            if (!summary.isEmpty())
                summary += QStringLiteral(", ");
            summary += label;
        }
        // Called for spaces that are switched off too, with an empty label, so that the receiver
        // hears about each space on every run.
        if (setCoverageLabel)
            setCoverageLabel(Space(s), label);
    }
    // An unread primary is passed on as it is: Draw leaves out a triangle or marker whose vertex
    // is not finite.
    auto xy = [this](const XYZColor& c) { return mMath.XYZToxy(c); };
    const GamutChart::Triangle measured{xy(red), xy(green), xy(blue), QColor(0xFF0000)};
    AppendPicture(GamutPage, GamutChart::Draw(scale, background, drawn, measured,
                                              {pictures.redMarker, pictures.greenMarker, pictures.blueMarker}));
    AppendText(GamutPage, summary);
    // Entry 0 is sRGB, the only space that counts for the score: 80 per cent gives 4.0. Without
    // the read test, an unread primary would count as 0 per cent and score 0 instead of being not
    // rated.
    mMonitorRating[Ratings::kGamut] = read ? Ratings::Gamut(coverage[0]) : Ratings::kNotRated;
}

// ---- Tone response ----

void ReportPages::FillTone(const std::vector<XYZColor>& levels, const QString& title, double presetGamma) {
    double gamma = 0.0, deviation = 0.0;
    const bool hasGamma = ToneGamma::CalculateGamma(levels, gamma, deviation);
    // A ramp that gives no gamma shows "na" for it, as a value not read, and the next line says why.
    QString gammaLine = Ravel_Strings1::kMeasuredDisplayGamma() + QLatin1Char(' ') +
                        (hasGamma ? PageFormat::Fixed(gamma, 1) + QStringLiteral(" (") +
                                        PageFormat::Fixed(deviation, 2) + QLatin1Char(')')
                                  : QStringLiteral("na"));
    // The preset gamma is added to the line only when it is positive; the 14 spaces set it apart
    // from the measured one.
    if (presetGamma > 0.0)
        gammaLine += QString(14, QLatin1Char(' ')) + Ravel_Strings1::kDisplayPresetGamma() + QLatin1Char(' ') +
                     PageFormat::Fixed(presetGamma, 1);

    // The function can run several times for one report. While the flag is false no heading has
    // been written: the first run writes it and sets the flag, and later runs start a new page
    // instead and go straight to their title.
    if (!globals::gbFirstPage) {
        globals::gbFirstPage = true;
        QString heading = Ravel_Strings1::kLuminanceResponseTest();
        // The heading loses its first colon. Without a colon the count is 0, so nothing is removed
        // although indexOf gives -1.
        heading.remove(heading.indexOf(QLatin1Char(':')), heading.contains(QLatin1Char(':')) ? 1 : 0);
        AppendText(TonePage, heading);
    } else if (ft()) {
        ft()->getDoc().addNewParagraph()->setPageBreak(true);
    }
    if (!title.isEmpty())
        AppendText(TonePage, title);
    AppendText(TonePage, gammaLine);
    // Written on every run, so a ramp that does give a gamma clears the note of an earlier one
    // that did not.
    mUnratedNotes[Ratings::kTone] = hasGamma ? QString() : kNotRead({QStringLiteral("gamma")});
    if (!hasGamma)
        AppendText(TonePage, kNoGamma(levels));

    const ToneCharts::Percentages curves = ToneCharts::Curves(levels);
    const QString font = globals::DefaultLangFont();
    if (!curves.valid()) {
        // No curve exists without two levels and a top above black; the line above says why none is drawn.
        mMonitorRating[Ratings::kTone] = Ratings::kNotRated;
        // Leaving here keeps the code below from working with fewer than two levels, where the
        // division by n would fail. The gamma line and its explanation are already on the page.
        return;
    }
    AppendText(TonePage, Ravel_Strings1::kToneResponse());
    // The order of this list puts the reference curves before the measured one and the preset
    // curve last. The measured curve has width 3 against 1 for the others.
    std::vector<ToneCharts::Curve> drawn;
    const QString gammaName = Ravel_Strings1::kGamma();
    if (references.gamma18)
        drawn.push_back({ToneCharts::Reference(curves, 1.8), QColor(0x00FF00), gammaName + QStringLiteral(" 1.8"), 1});
    if (references.gamma22)
        drawn.push_back({ToneCharts::Reference(curves, 2.2), QColor(0x00FFFF), gammaName + QStringLiteral(" 2.2"), 1});
    drawn.push_back({curves.output, QColor(Qt::black), Ravel_Strings1::IDS_Measured(), 3});
    if (presetGamma != 0.0 && std::isfinite(presetGamma))
        drawn.push_back(
            {ToneCharts::Reference(curves, presetGamma), QColor(0xFF0000), Ravel_Strings1::kPreferenceGamma(), 1});
    AppendPicture(TonePage,
                  ToneCharts::DrawToneCurve(
                      curves.input, drawn,
                      {font, Ravel_Strings1::IDS_InputRGB(), Ravel_Strings1::IDS_OutputLuminance()}, pictures.logo));
    if (ft())
        ft()->getDoc().addNewParagraph()->setPageBreak(true);
    AppendText(TonePage, Ravel_Strings1::IDS_GrayRamp());
    std::vector<double> positions, kelvins;
    const double n = double(levels.size() - 1);
    // Level 0 is left out, and each other level is placed by its share of the ramp: five levels
    // give 25, 50, 75 and 100. Comparing k + 1 with the size avoids subtracting from an unsigned
    // value.
    for (size_t k = 0; k + 1 < levels.size(); ++k) {
        positions.push_back(double((k + 1) * 100) / n);
        kelvins.push_back(double(mMath.ColorTemperature(levels[k + 1])));
    }
    AppendPicture(TonePage, ToneCharts::DrawGreyRamp(positions, kelvins,
                                                     {font, Ravel_Strings1::IDS_InputRGB(), Ravel_Strings1::kKelvin()},
                                                     pictures.logo));
    // A fitted gamma of 2.4 lies 0.2 from the target and scores 2.5. Without a fit the gamma is
    // not used and the score is not rated.
    mMonitorRating[Ratings::kTone] = Ratings::Tone(hasGamma, gamma);
}

// ---- Brightness and contrast, on-screen-menu settings ----

QStringList ReportPages::SettingCells(const XYZColor& black, const XYZColor& white) {
    MathUtils math;
    // A reading not read shows "na" in each of its cells, never a figure made from it.
    if (!Finite(white) || !Finite(black)) {
        // Formatting a NaN yields the same "na" text that PageFormat gives everywhere else, so the
        // word is kept in one place.
        const QString none = PageFormat::Fixed(std::nan(""), 0);
        return {Finite(white) ? PageFormat::Fixed(white.Y, 1) : none,
                Finite(black) ? PageFormat::Fixed(black.Y, 2) : none, none,
                Finite(white) ? SettingCells({0, 1, 0}, white).value(3) : none};
    }
    const Types::xyColor xy = math.XYZToxy(white);
    // Rounded to whole hundreds, so 6537 is shown as 6500.
    const double kelvin = PageFormat::RoundTo(double(math.ColorTemperature(white)), 100.0);
    // A white without light has no chromaticity: its white point shows its temperature (0) alone. The pair keeps
    // its decimal points in every locale.
    const QString whitePoint = std::isfinite(xy.x) && std::isfinite(xy.y)
                                   ? PageFormat::Fixed(kelvin, 0) + QStringLiteral(" (") +
                                         PageFormat::PointFixed(xy.x, 3) + QLatin1Char(',') +
                                         PageFormat::PointFixed(xy.y, 3) + QLatin1Char(')')
                                   : PageFormat::Fixed(kelvin, 0);
    // The order of the four cells must match SettingHeader after its first column. A white of 250
    // over a black of 0.3 is 833.3 and shows "830 : 1"; a black below 0.0001 shows "0 : 1".
    return {PageFormat::Fixed(white.Y, 1), PageFormat::Fixed(black.Y, 2),
            PageFormat::Fixed(Ratings::ContrastRatio(black, white), 0) + QStringLiteral(" : 1"), whitePoint};
}

QList<QStringList> ReportPages::ContrastRows(const std::vector<XYZColor>& blacks, const std::vector<XYZColor>& whites) {
    // Blacks and whites are paired by index, and a reading without its partner at the end gets no
    // row.
    const size_t n = std::min(blacks.size(), whites.size());
    QList<QStringList> rows;
    // The settings are taken as evenly spaced from 0 to 100: five of them read 0, 25, 50, 75 and
    // 100 per cent.
    for (size_t i = 0; i < n; ++i) {
        // A single setting is the whole range.
        const double setting = n > 1 ? double(i * 100) / double(n - 1) : 100.0;
        rows.append(QStringList{QString::number(setting) + QStringLiteral(" %")} + SettingCells(blacks[i], whites[i]));
    }
    return rows;
}

QList<QStringList> ReportPages::OSDRows(const QStringList& titles, const std::vector<XYZColor>& blacks,
                                        const std::vector<XYZColor>& whites) {
    QList<QStringList> rows;
    // The shortest of the three lists sets the number of rows, so no title or colour is read past
    // its end.
    for (size_t i = 0; i < std::min({blacks.size(), whites.size(), size_t(titles.size())}); ++i)
        rows.append(QStringList{titles[qsizetype(i)]} + SettingCells(blacks[i], whites[i]));
    return rows;
}

namespace {

// One setting column followed by the four cells of SettingCells, in the same order.
QStringList SettingHeader() {
    return {Ravel_Strings1::kSetting(), Ravel_Strings1::kBrightness(), Ravel_Strings1::kBlack(),
            Ravel_Strings1::kContrast(), Ravel_Strings1::IDS_WhitePoint()};
}

} // namespace

void ReportPages::FillContrast(const std::vector<XYZColor>& blacks, const std::vector<XYZColor>& whites) {
    StartReportPage();
    AppendText(ContrastPage, Ravel_Strings1::kBrightnessTest());
    AppendChart(ContrastPage,
                TablePicture::Chart(globals::DefaultLangFont(), SettingHeader(), ContrastRows(blacks, whites)));
    mMonitorRating[Ratings::kWhitePoint] = Ratings::WhitePoint(whites);
    mMonitorRating[Ratings::kContrast] = Ratings::Contrast(blacks, whites);
    // The note is given only when whites were measured. With no whites it stays empty, and Rating
    // then takes the test as not performed. A score that could be formed clears an older note.
    for (const Ratings::Slot slot : {Ratings::kWhitePoint, Ratings::kContrast})
        mUnratedNotes[slot] =
            !whites.empty() && mMonitorRating[slot] == Ratings::kNotRated ? kPerformedDimWhite() : QString();
}

QString ReportPages::kPerformedDimWhite() {
    // The limit is filled in from the constant the scores themselves use, without decimals, so
    // text and rule cannot drift apart.
    return l10n::Lookup(QStringLiteral("ReportPages.kPerformedDimWhite"),
                        QStringLiteral("Performed, not rated: white below %1 cd/m2"))
        .arg(Ratings::kMinRatedWhite, 0, 'f', 0);
}

QString ReportPages::kIncomplete() {
    return l10n::Lookup(QStringLiteral("ReportPages.kIncomplete"), QStringLiteral("Not complete, not rated"));
}

// Only the first name is spelled out: one name gives "(gamma)", two or more give "(gamma, ...)",
// and none leaves off the brackets.
QString ReportPages::kNotRead(const QStringList& names) {
    const QString note = l10n::Lookup(QStringLiteral("ReportPages.kNotRead"), QStringLiteral("Not rated: na"));
    if (names.isEmpty())
        return note;
    // One name keeps the note within its row.
    return note + QStringLiteral(" (") + names.first() +
           (names.size() > 1 ? QStringLiteral(", ...)") : QStringLiteral(")"));
}

QString ReportPages::kOverallUnrated(const QStringList& categories) {
    // The first category keeps the note within its row; the rows above say each one's reason.
    const QString named = categories.value(0) + (categories.size() > 1 ? QStringLiteral(", ...") : QString());
    return l10n::Lookup(QStringLiteral("ReportPages.kOverallUnrated"),
                        QStringLiteral("Not rated: %1 could not be rated"))
        .arg(named);
}

void ReportPages::FillOSD(const QStringList& titles, const std::vector<XYZColor>& blacks,
                          const std::vector<XYZColor>& whites) {
    // No score is stored for this page, as the rating has no slot for it.
    StartReportPage();
    AppendText(OSDPage, Ravel_Strings1::kWhitePointOnDifferentOSDTest());
    AppendChart(OSDPage,
                TablePicture::Chart(globals::DefaultLangFont(), SettingHeader(), OSDRows(titles, blacks, whites)));
}

// ---- Uniformity ----

ReportPages::UniformityTable ReportPages::Uniformity(const std::vector<XYZColor>& cells, bool colour) {
    UniformityTable table;
    if (colour) {
        table.header = {Ravel_Strings1::kQuadrant(), Ravel_Strings1::kColorLab(), Ravel_Strings1::kDeltaToClosest()};
        // The loop reads labs and values at each cell's index, so both must hold one entry per
        // cell.
        const UniformityValues::Colour c = UniformityValues::ColourDifferences(cells);
        table.values = c.values;
        for (size_t n = 0; n < cells.size(); ++n) {
            QString number = QString::number(n + 1);
            // The reference is an index from 0, while the cells are numbered from 1 on the page.
            if (int(n) == c.reference)
                number += QStringLiteral(" (") + Ravel_Strings1::kClosestToD65() + QLatin1Char(')');
            const Types::LabColor& lab = c.labs[n];
            table.rows.append({number,
                               l10n::ShownList({PageFormat::MyFormat(lab.L, QStringLiteral("000.00")),
                                                PageFormat::MyFormat(lab.a, QStringLiteral("000.00")),
                                                PageFormat::MyFormat(lab.b, QStringLiteral("000.00"))}),
                               PageFormat::Fixed(c.values[n], 1)});
        }
        return table;
    }
    table.header = {Ravel_Strings1::kQuadrant(), Ravel_Strings1::kLuminancecdm2(), Ravel_Strings1::kDiffToMax()};
    const UniformityValues::Luminance l = UniformityValues::LuminanceDifferences(cells);
    // The unrounded differences are kept beside the rows, so the map and the score do not work
    // from the rounded texts.
    table.values = l.values;
    for (size_t n = 0; n < cells.size(); ++n) {
        QString number = QString::number(n + 1);
        if (int(n) == l.reference)
            number += QStringLiteral(" (") + Ravel_Strings1::kMaximum() + QLatin1Char(')');
        // The luminance drops a lone leading zero, so 0.5 is shown as ".5"; the difference is
        // shown in whole per cent.
        table.rows.append(
            {number, PageFormat::Fixed(cells[n].Y, 1, false), PageFormat::Fixed(l.values[n], 0) + QLatin1Char('%')});
    }
    return table;
}

void ReportPages::FillUniformity(const QString& title, const std::vector<XYZColor>& cells, bool colour) {
    StartReportPage();
    AppendText(UniformityPage,
               (colour ? Ravel_Strings1::kColor() : Ravel_Strings1::kLuminance()) + QLatin1Char(' ') + title);
    // One table supplies the printed rows, the map and the score, so the three always rest on the
    // same differences.
    const UniformityTable table = Uniformity(cells, colour);
    const QString font = globals::DefaultLangFont();
    AppendChart(UniformityPage, TablePicture::Chart(font, table.header, table.rows,
                                                    colour ? std::vector<int>{0, 1} : std::vector<int>{0}));
    // The heading of the difference column, index 2, is reused as the map's text. The colour map
    // takes the logo with inverted lightness.
    AppendPicture(UniformityPage, UniformityMap::Draw(table.values, colour, {font, table.header.value(2)},
                                                      colour ? pictures.logoInverted : pictures.logo));
    // An incomplete grid is still shown with the cells it has, and this line tells the reader how
    // many there are.
    if (cells.size() < UniformityGrids::kCells)
        AppendText(UniformityPage, Ravel_Strings1::kUniformityCellsMeasured()
                                       .replace(QStringLiteral("#1"), QString::number(cells.size()))
                                       .replace(QStringLiteral("#2"), QString::number(UniformityGrids::kCells)));
    // With fewer than nine values the score is not rated. Otherwise the same mean weighs
    // differently: a mean of 4 gives 4.0 for luminance but 3.0 for colour.
    mMonitorRating[colour ? Ratings::kColorUniformity : Ratings::kLuminanceUniformity] =
        colour ? Ratings::ColorUniformity(table.values) : Ratings::LuminanceUniformity(table.values);
}

// ---- Colour accuracy ----

AccuracyChart::Content ReportPages::Accuracy(const QStringList& names, const std::vector<Types::LabColor>& references,
                                             const std::vector<Types::LabColor>& measured,
                                             const std::vector<double>& deltaE, double min, double max, double avg,
                                             const std::vector<int64_t>& colours) {
    AccuracyChart::Content content;
    content.font = globals::DefaultLangFont();
    const QString lab = QLatin1Char(' ') + Ravel_Strings1::kPatchColorLab();
    content.header = {Ravel_Strings1::kPatchID(), Ravel_Strings1::kPatchName() + lab, Ravel_Strings1::kResult() + lab,
                      Ravel_Strings1::kDeltaE()};
    // The colours are left out of this minimum on purpose: a patch without one keeps its row and
    // is drawn grey.
    const size_t n = std::min({size_t(names.size()), references.size(), measured.size(), deltaE.size()});
    for (size_t i = 0; i < n; ++i) {
        content.patchRows.append({names[qsizetype(i)], PageFormat::getLabString(references[i]),
                                  PageFormat::getLabString(measured[i]), PageFormat::getFString(deltaE[i])});
        // The number goes in as well as its text, so the chart has the unrounded value.
        content.deltaE.push_back(deltaE[i]);
        content.colours.push_back(i < colours.size() ? FromRGB(colours[i]) : QColor(Qt::gray));
    }
    content.summaryLabels = {Ravel_Strings1::kMin(), Ravel_Strings1::kMax(), Ravel_Strings1::kAverage()};
    // These three come from the caller and are not worked out again from the rows, which may be
    // fewer.
    content.summaryValues = {PageFormat::getFString(min), PageFormat::getFString(max), PageFormat::getFString(avg)};
    return content;
}

void ReportPages::FillColorAccuracy(const QStringList& names, const std::vector<Types::LabColor>& references,
                                    const std::vector<Types::LabColor>& measured, const std::vector<double>& deltaE,
                                    double min, double max, double avg, const std::vector<int64_t>& colours) {
    StartReportPage();
    AppendText(AccuracyPage, Ravel_Strings1::kCalibrationAccuracy());
    AppendChart(AccuracyPage,
                AccuracyChart::Chart(Accuracy(names, references, measured, deltaE, min, max, avg, colours)));
    // The score uses the same average that the summary shows; an average of 2 gives 4.0.
    mMonitorRating[Ratings::kColorAccuracy] = Ratings::ColorAccuracy(avg);
}

// ---- Monitor rating ----

RatingChart::Content ReportPages::Rating() const {
    RatingChart::Content content;
    content.font = globals::DefaultLangFont();
    content.header = {Ravel_Strings1::IDS_Category(), Ravel_Strings1::IDS_Rating()};
    // Listed in the order of Ratings::Slot, with the overall row last, since scores, notes and
    // names are matched by position alone.
    content.categories = {Ravel_Strings1::kGamut(),
                          Ravel_Strings1::IDS_ToneResponse(),
                          Ravel_Strings1::IDS_WhitePoint(),
                          Ravel_Strings1::kContrast(),
                          Ravel_Strings1::IDS_LuminanceUniformity(),
                          Ravel_Strings1::IDS_ColorUniformity(),
                          Ravel_Strings1::IDS_ColorAccuracy(),
                          Ravel_Strings1::IDS_OverallRating()};
    content.scores = mMonitorRating;
    // The categories whose test was performed but could not be rated, for the overall row.
    QStringList unrated;
    bool allPerformed = true;
    // Both tests are needed: the sentinel is a finite number, and a NaN would not compare equal to
    // it.
    const auto isRated = [](double score) { return score != Ratings::kNotRated && std::isfinite(score); };
    for (size_t k = 0; k < Ratings::kOverall; ++k) {
        const bool rated = isRated(content.scores[k]);
        // A test leaves a trace when it ran without a score: either its result was withheld or it
        // wrote a note. Neither one means that it was not performed.
        const bool performed = mWithheld[k] != Withheld::None || !mUnratedNotes[k].isEmpty();
        // The first matching case wins, so a withheld result gives its own reason even when a note
        // is present as well.
        content.notes.append(rated                                  ? QString()
                             : mWithheld[k] == Withheld::Incomplete ? kIncomplete()
                             : mWithheld[k] == Withheld::NotRead    ? kNotRead(mWithheldNames[k])
                             : performed                            ? mUnratedNotes[k]
                                                                    : Ravel_Strings1::IDS_TestNotPerformed());
        if (!rated) {
            // One unrated category without a trace is enough to clear this for good, and the
            // overall row then asks for the remaining tests.
            allPerformed = allPerformed && performed;
            if (performed)
                unrated << content.categories.value(qsizetype(k));
        }
    }
    // Every test performed and one of them not rated: the overall row names it, where "available after all tests"
    // would send the user to run a test that ran.
    content.notes.append(isRated(content.scores[Ratings::kOverall]) ? QString()
                         : allPerformed && !unrated.isEmpty()       ? kOverallUnrated(unrated)
                                                                    : Ravel_Strings1::IDS_AvailableAfter());
    content.whole = pictures.ratingWhole;
    content.half = pictures.ratingHalf;
    return content;
}

void ReportPages::FillMonitorRating() {
    // The overall score has to be stored before Rating runs, which copies the array and chooses
    // the note of the overall row from that slot. It averages the half-point scores shown in the
    // table, so a 3.3 counts as 3.5.
    const double overall = Ratings::Overall(mMonitorRating);
    if (overall != Ratings::kNotRated)
        mMonitorRating[Ratings::kOverall] = overall;
    StartReportPage();
    AppendText(RatingPage, Ravel_Strings1::IDS_MonitorRating());
    AppendChart(RatingPage, RatingChart::Chart(Rating()));
}
