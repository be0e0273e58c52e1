#pragma once

#include "analyzer/report/fill/ResultsDictionary.h"
#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The readers of the test elements of a version-2 results dictionary: each finds its element in the root
// dictionary and gives the typed values its page builder takes. Missing single values read from fixed default
// texts; entries of the wrong shape are passed over; nothing here fails.
namespace ElementReaders {

// The element names. The gamut element has one fixed name in every language, as the gamut test writes it.
inline const QString kGamutElement = QStringLiteral("gamut");
inline const QString kToneElement = QStringLiteral("tone");
inline const QString kContrastElement = QStringLiteral("contrast");
inline const QString kOSDElement = QStringLiteral("osd");
inline const QString kUniformityElement = QStringLiteral("uniformity");
inline const QString kColorAccuracyElement = QStringLiteral("coloraccuracy");

struct Gamut {
    XYZColor black, red, green, blue, white;
};
struct Contrast {
    std::vector<XYZColor> blacks, whites; // one pair per step
};
struct OSD {
    QStringList titles;
    std::vector<XYZColor> blacks, whites; // one per setting
};
struct ToneSet {
    QString title;
    std::vector<XYZColor> levels; // grey levels in rising order
};
struct UniformityLevel {
    QString title;
    std::vector<XYZColor> cells; // screen cells in row order
};
struct ColorAccuracy {
    QStringList names;
    std::vector<Types::LabColor> references, measured;
    std::vector<double> deltaE;
    double min = 0, max = 0, avg = 0;
    std::vector<int64_t> colours; // measured colours as 0xRRGGBB
};

// None when the root has no such element or holds a text under its name.
std::optional<Gamut> ReadGamut(const ResultsDictionary& root);
std::optional<Contrast> ReadContrast(const ResultsDictionary& root);
std::optional<OSD> ReadOSD(const ResultsDictionary& root);
std::optional<ColorAccuracy> ReadColorAccuracy(const ResultsDictionary& root);
// One entry per set or brightness level, in document order; empty when there is none.
std::vector<ToneSet> ReadTone(const ResultsDictionary& root);
std::vector<UniformityLevel> ReadUniformity(const ResultsDictionary& root);

} // namespace ElementReaders
