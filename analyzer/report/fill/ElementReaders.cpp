#include "analyzer/report/fill/ElementReaders.h"

#include "analyzer/app/UtilsTextForms.h"
#include "analyzer/measurements/results/ResultsDocument.h"

#include <algorithm>
#include <cmath>

namespace ElementReaders {

namespace {

const QString kZeroTriple = QStringLiteral("0;0;0");
// A reading without a title gets an empty one (never a constant's name on the page).
const QString kDefaultTitle;

// An entry is of a kind when its name contains the kind's word, letter case ignored.
bool OfKind(const QString& name, const char* word) { return name.contains(QLatin1String(word), Qt::CaseInsensitive); }

XYZColor ReadXYZ(const ResultsDictionary& from, const QString& key, Unread* unread) {
    return CheckedXYZ(Utils::Str2XYZ(from.Lookup(key, kZeroTriple)), unread);
}

double ReadDeltaE(const ResultsDictionary& from, const QString& key, Unread* unread) {
    return Checked(Utils::Str2DeltaE(from.Lookup(key, QStringLiteral("0"))), 0, kMaxDeltaE, unread);
}

// An RGB triple of components 0 to 255, each truncated toward zero.
int64_t ReadRGB(const ResultsDictionary& from, const QString& key, Unread* unread) {
    const XYZColor parts = Utils::Str2XYZ(from.Lookup(key, kZeroTriple)); // the same three fields, as numbers
    int64_t packed = 0;
    for (double part : {parts.X, parts.Y, parts.Z})
        packed = packed << 8 | static_cast<int64_t>(std::trunc(Checked(part, 0, 255, unread)));
    return packed;
}

void CountOver(Unread* unread) {
    if (unread)
        ++unread->entries;
}

// The nested dictionaries of the entries of one kind, in walk order, at most cap of them.
template <typename Visit>
void EachNested(const ResultsDictionary& element, const char* word, int cap, Unread* unread, Visit visit) {
    int visited = 0;
    for (const auto& [name, value] : element.Entries()) {
        const auto* nested = std::get_if<std::unique_ptr<ResultsDictionary>>(&value);
        if (!OfKind(name, word) || !nested)
            continue;
        if (visited++ < cap)
            visit(**nested);
        else
            CountOver(unread);
    }
}

// The "lum" texts of one level, in walk order, at most cap of them.
std::vector<XYZColor> Readings(const ResultsDictionary& level, int cap, Unread* unread) {
    std::vector<XYZColor> readings;
    for (const auto& [name, value] : level.Entries()) {
        const auto* text = std::get_if<QString>(&value);
        if (!text || !OfKind(name, "lum"))
            continue;
        if (int(readings.size()) < cap)
            readings.push_back(CheckedXYZ(Utils::Str2XYZ(*text), unread));
        else
            CountOver(unread);
    }
    return readings;
}

} // namespace

QString Unread::Note() const {
    QStringList parts;
    if (entries > 0)
        parts << QStringLiteral("%1 entries beyond what the test writes were not read").arg(entries);
    if (values > 0)
        parts << QStringLiteral("%1 values out of range were read at their limit").arg(values);
    return parts.isEmpty() ? QString()
                           : QStringLiteral("Some results of this test could not be read: ") +
                                 parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

double Checked(double value, double low, double high, Unread* unread) {
    if (std::isfinite(value) && value >= low && value <= high)
        return value;
    if (unread)
        ++unread->values;
    // Limited, not zeroed: a huge difference must not read as none.
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0;
}

XYZColor CheckedXYZ(const XYZColor& c, Unread* unread) {
    return {Checked(c.X, -kMaxXYZ, kMaxXYZ, unread), Checked(c.Y, -kMaxXYZ, kMaxXYZ, unread),
            Checked(c.Z, -kMaxXYZ, kMaxXYZ, unread)};
}

Types::LabColor CheckedLab(const Types::LabColor& c, Unread* unread) {
    return {Checked(c.L, -kMaxLab, kMaxLab, unread), Checked(c.a, -kMaxLab, kMaxLab, unread),
            Checked(c.b, -kMaxLab, kMaxLab, unread)};
}

std::optional<Gamut> ReadGamut(const ResultsDictionary& root, Unread* unread) {
    const ResultsDictionary* element = root.Dictionary(kGamutElement);
    if (!element)
        return std::nullopt;
    Gamut gamut;
    gamut.black = ReadXYZ(*element, QStringLiteral("black"), unread);
    gamut.white = ReadXYZ(*element, QStringLiteral("white"), unread);
    gamut.red = ReadXYZ(*element, QStringLiteral("red"), unread);
    gamut.green = ReadXYZ(*element, QStringLiteral("green"), unread);
    gamut.blue = ReadXYZ(*element, QStringLiteral("blue"), unread);
    return gamut;
}

std::optional<Contrast> ReadContrast(const ResultsDictionary& root, Unread* unread) {
    const ResultsDictionary* element = root.Dictionary(kContrastElement);
    if (!element)
        return std::nullopt;
    Contrast contrast;
    EachNested(*element, "meas", ResultsDocument::Caps::kContrastSteps, unread, [&](const ResultsDictionary& step) {
        contrast.blacks.push_back(ReadXYZ(step, QStringLiteral("black"), unread));
        contrast.whites.push_back(ReadXYZ(step, QStringLiteral("white"), unread));
    });
    return contrast;
}

std::optional<OSD> ReadOSD(const ResultsDictionary& root, Unread* unread) {
    const ResultsDictionary* element = root.Dictionary(kOSDElement);
    if (!element)
        return std::nullopt;
    OSD osd;
    EachNested(*element, "meas", ResultsDocument::Caps::kOSDSettings, unread, [&](const ResultsDictionary& setting) {
        osd.titles << setting.Lookup(QStringLiteral("title"), kDefaultTitle);
        osd.blacks.push_back(ReadXYZ(setting, QStringLiteral("black"), unread));
        osd.whites.push_back(ReadXYZ(setting, QStringLiteral("white"), unread));
    });
    return osd;
}

std::optional<ColorAccuracy> ReadColorAccuracy(const ResultsDictionary& root, Unread* unread) {
    const ResultsDictionary* element = root.Dictionary(kColorAccuracyElement);
    if (!element)
        return std::nullopt;
    const QString white = QStringLiteral("1;0;0");
    const auto lab = [&](const ResultsDictionary& sample, const QString& key) {
        return CheckedLab(Utils::Str2Lab(sample.Lookup(key, white)), unread);
    };
    ColorAccuracy accuracy;
    accuracy.min = ReadDeltaE(*element, QStringLiteral("min"), unread);
    accuracy.max = ReadDeltaE(*element, QStringLiteral("max"), unread);
    accuracy.avg = ReadDeltaE(*element, QStringLiteral("avg"), unread);
    EachNested(*element, "sample", ResultsDocument::Caps::kAccuracySamples, unread,
               [&](const ResultsDictionary& sample) {
                   accuracy.names << sample.Lookup(QStringLiteral("name"), QString());
                   accuracy.references.push_back(lab(sample, QStringLiteral("oLab")));
                   accuracy.measured.push_back(lab(sample, QStringLiteral("mLab")));
                   accuracy.deltaE.push_back(ReadDeltaE(sample, QStringLiteral("deltaE"), unread));
                   accuracy.colours.push_back(ReadRGB(sample, QStringLiteral("mRGB"), unread));
               });
    return accuracy;
}

std::vector<ToneSet> ReadTone(const ResultsDictionary& root, Unread* unread) {
    using namespace ResultsDocument::Caps;
    std::vector<ToneSet> sets;
    if (const ResultsDictionary* element = root.Dictionary(kToneElement))
        EachNested(*element, "set", kToneSets, unread, [&](const ResultsDictionary& set) {
            sets.push_back({set.Lookup(QStringLiteral("title"), QString()), Readings(set, kToneLevels, unread)});
        });
    return sets;
}

std::vector<UniformityLevel> ReadUniformity(const ResultsDictionary& root, Unread* unread) {
    using namespace ResultsDocument::Caps;
    std::vector<UniformityLevel> levels;
    if (const ResultsDictionary* element = root.Dictionary(kUniformityElement))
        EachNested(*element, "bright", kUniformityLevels, unread, [&](const ResultsDictionary& level) {
            levels.push_back(
                {level.Lookup(QStringLiteral("title"), kDefaultTitle), Readings(level, kUniformityCells, unread)});
        });
    return levels;
}

} // namespace ElementReaders
