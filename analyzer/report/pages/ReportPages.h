#pragma once

#include "analyzer/measurements/MathUtils.h"
#include "analyzer/report/fill/ReportFill.h"
#include "analyzer/report/pages/AccuracyChart.h"
#include "analyzer/report/pages/RatingChart.h"

#include <QImage>

#include <array>
#include <functional>
#include <memory>

// The report's result pages with their charts and tables and the ratings of each test: the filling of the
// report window with every page builder in its full form. The window passes the state of its reference boxes
// and its scale factor, and a hook for the coverage labels beside the gamut legend.
class ReportPages : public ReportFill {
public:
    // The reference colour spaces in their drawing order.
    enum Space { kSRGB, kAdobeRGB, kDCIP3, kNTSC };
    struct References {
        std::array<bool, 4> spaces{true, true, true, false};
        bool gamma18 = true, gamma22 = true;
    };
    struct Pictures {
        QImage background; // the CIE diagram at the chosen scale; loaded from the resources when null
        QImage redMarker, greenMarker, blueMarker, logo, logoInverted, ratingWhole, ratingHalf;
    };

    explicit ReportPages(Window window);

    References references;
    double windowScale = 1.0;
    // Sets the coverage label of a reference space ("98% of sRGB", or empty for an unticked box).
    std::function<void(Space space, const QString& text)> setCoverageLabel;
    // The pictures the pages draw; loaded from the program's resources at construction.
    Pictures pictures;
    static Pictures LoadPictures();
    // A picture light where it is dark and dark where it is light, its hues kept: the logo on a dark ground.
    static QImage InvertedLightness(const QImage& picture);

    void FillGamut(const XYZColor& black, const XYZColor& red, const XYZColor& green, const XYZColor& blue,
                   const XYZColor& white) override;
    void FillTone(const std::vector<XYZColor>& levels, const QString& title, double presetGamma) override;
    void FillContrast(const std::vector<XYZColor>& blacks, const std::vector<XYZColor>& whites) override;
    void FillOSD(const QStringList& titles, const std::vector<XYZColor>& blacks,
                 const std::vector<XYZColor>& whites) override;
    void FillUniformity(const QString& title, const std::vector<XYZColor>& cells, bool colour) override;
    void FillColorAccuracy(const QStringList& names, const std::vector<Types::LabColor>& references,
                           const std::vector<Types::LabColor>& measured, const std::vector<double>& deltaE, double min,
                           double max, double avg, const std::vector<int64_t>& colours) override;
    void FillMonitorRating() override;

    // The page contents the builders draw, as values.
    // Brightness, black, contrast and white point texts of a setting.
    static QStringList SettingCells(const XYZColor& black, const XYZColor& white);
    static QList<QStringList> ContrastRows(const std::vector<XYZColor>& blacks, const std::vector<XYZColor>& whites);
    static QList<QStringList> OSDRows(const QStringList& titles, const std::vector<XYZColor>& blacks,
                                      const std::vector<XYZColor>& whites);
    struct UniformityTable {
        QStringList header;
        QList<QStringList> rows;
        std::vector<double> values; // per cell, for the map and the score
    };
    static UniformityTable Uniformity(const std::vector<XYZColor>& cells, bool colour);
    static AccuracyChart::Content Accuracy(const QStringList& names, const std::vector<Types::LabColor>& references,
                                           const std::vector<Types::LabColor>& measured,
                                           const std::vector<double>& deltaE, double min, double max, double avg,
                                           const std::vector<int64_t>& colours);
    RatingChart::Content Rating() const;

    // The note of a category that was measured but could not be rated: its white-point and contrast rows when no
    // white of the brightness test reached the rated minimum. Empty for every other row.
    static QString kPerformedDimWhite();
    // The note of a category whose test holds fewer readings than it takes.
    static QString kIncomplete();
    // The note of a category whose test holds values that were not read: "na" and the first of them by its name.
    static QString kNotRead(const QStringList& names);
    // The note of the overall row when every test was performed and some could not be rated: the first of those
    // categories by its name.
    static QString kOverallUnrated(const QStringList& categories);

private:
    void AppendPicture(Page page, const QImage& picture);
    // A chart's picture with the chart as its drawing: in print its texts stay texts.
    void AppendChart(Page page, std::shared_ptr<const XYChart> chart);
    MathUtils mMath;
};
