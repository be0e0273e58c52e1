#pragma once

#include "analyzer/report/fill/ResultsDictionary.h"
#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The readers of the test elements of a version-2 results dictionary: each finds its element in the root
// dictionary and gives the typed values its page builder takes. Entries of the wrong shape are passed over; nothing
// here fails. No more entries are read than the results document's caps allow. A value that is missing, is no
// number, or lies outside what its measurement can give (a negative reading, or no light of a lit patch) is not
// read: it arrives as NaN (a colour as -1), so that no page shows or rates a figure the file does not hold. Both are
// counted, and named, in *unread.
namespace ElementReaders {

// The largest magnitudes read: luminances and tristimulus values (cd/m2), Lab components, colour differences.
constexpr double kMaxXYZ = 1e5;
constexpr double kMaxLab = 1000;
constexpr double kMaxDeltaE = 1000;

// The lowest tristimulus value a reading gives: the sensor counts light, so none is below 0 (a zero written with a
// minus sign is 0).
constexpr double kMinXYZ = 0;

// What the readers passed over.
struct Unread {
    int64_t entries = 0; // entries beyond a cap
    int64_t values = 0;  // values not read
    QStringList named;   // the values not read, by element and entry ("gamut red"), at most kNamed of them
    static constexpr int kNamed = 12;
    bool incomplete = false; // the test holds fewer readings than it takes, or was cut short
    bool Any() const { return entries > 0 || values > 0 || incomplete; }
    // Counts a value not read under its name.
    void Missed(const QString& name);
    // Adds another count to this one.
    void Add(const Unread& other);
    // What was not read, one sentence per kind (incomplete, entries, values), as the report says it under the
    // results; none when nothing. Note joins them.
    QStringList Notes() const;
    QString Note() const;
};

// A value read from a document: itself when finite and within low to high, else NaN, counted under its name in
// *unread.
double Checked(double value, double low, double high, Unread* unread, const QString& name = {});
XYZColor CheckedXYZ(const XYZColor& c, Unread* unread, const QString& name = {});
// A reading of a lit patch (a white, a primary, a uniformity cell, the top of a tone ramp) whose luminance is below
// the faintest light the sensor reads (Measurements::kMinLight) is none the sensor gives there, so it is not read
// either: it becomes NaN, counted under its name. A reading not read already is left as it is.
void RequireLight(XYZColor& c, Unread* unread, const QString& name = {});
Types::LabColor CheckedLab(const Types::LabColor& c, Unread* unread, const QString& name = {});

// The value of a number text: "." or "," as the decimal mark, blanks around it allowed; none for anything else.
std::optional<double> NumberText(const QString& text);
// The values of a text of three numbers separated by ";"; none unless it is exactly that.
std::optional<std::array<double, 3>> TripleText(const QString& text);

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
    std::vector<int64_t> colours; // measured colours as 0xRRGGBB, -1 when not read
};

// None when the root has no such element or holds a text under its name.
std::optional<Gamut> ReadGamut(const ResultsDictionary& root, Unread* unread = nullptr);
std::optional<Contrast> ReadContrast(const ResultsDictionary& root, Unread* unread = nullptr);
std::optional<OSD> ReadOSD(const ResultsDictionary& root, Unread* unread = nullptr);
// The five readings the test's display model is made of (white, grey, red, green, blue), where the element holds
// them, are lit patches: when one is not read, no difference is a figure (min, max, avg and every deltaE NaN, every
// colour -1) and only that reading is counted.
std::optional<ColorAccuracy> ReadColorAccuracy(const ResultsDictionary& root, Unread* unread = nullptr);
// One entry per set or brightness level, in document order; empty when there is none. A set of fewer levels than
// the tone test takes, and a contrast element of fewer steps, mark *unread incomplete.
std::vector<ToneSet> ReadTone(const ResultsDictionary& root, Unread* unread = nullptr);
std::vector<UniformityLevel> ReadUniformity(const ResultsDictionary& root, Unread* unread = nullptr);

} // namespace ElementReaders
