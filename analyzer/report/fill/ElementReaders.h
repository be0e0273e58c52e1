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
// texts; entries of the wrong shape are passed over; nothing here fails. No more entries are read than the
// results document's caps allow, and a value out of its range reads at its limit (0 when it is no finite
// number); both are counted in *unread.
namespace ElementReaders {

// The largest magnitudes read: luminances and tristimulus values (cd/m2), Lab components, colour differences.
constexpr double kMaxXYZ = 1e5;
constexpr double kMaxLab = 1000;
constexpr double kMaxDeltaE = 1000;

// What the readers passed over.
struct Unread {
    int64_t entries = 0; // entries beyond a cap
    int64_t values = 0;  // values out of range, read at their limit
    bool Any() const { return entries > 0 || values > 0; }
    // The note the report shows under the results: what was not read. Empty when nothing.
    QString Note() const;
};

// A value read from a document: itself when finite and within low to high, else the nearer limit (0 for no
// finite number), counted in *unread.
double Checked(double value, double low, double high, Unread* unread);
XYZColor CheckedXYZ(const XYZColor& c, Unread* unread);
Types::LabColor CheckedLab(const Types::LabColor& c, Unread* unread);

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
std::optional<Gamut> ReadGamut(const ResultsDictionary& root, Unread* unread = nullptr);
std::optional<Contrast> ReadContrast(const ResultsDictionary& root, Unread* unread = nullptr);
std::optional<OSD> ReadOSD(const ResultsDictionary& root, Unread* unread = nullptr);
std::optional<ColorAccuracy> ReadColorAccuracy(const ResultsDictionary& root, Unread* unread = nullptr);
// One entry per set or brightness level, in document order; empty when there is none.
std::vector<ToneSet> ReadTone(const ResultsDictionary& root, Unread* unread = nullptr);
std::vector<UniformityLevel> ReadUniformity(const ResultsDictionary& root, Unread* unread = nullptr);

} // namespace ElementReaders
