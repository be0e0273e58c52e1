#include "analyzer/report/fill/ElementReaders.h"

#include "analyzer/app/UtilsTextForms.h"

namespace ElementReaders {

namespace {

const QString kZeroTriple = QStringLiteral("0;0;0");
const QString kDefaultTitle = QStringLiteral("kXMLTitle");

// An entry is of a kind when its name contains the kind's word, letter case ignored.
bool OfKind(const QString& name, const char* word) { return name.contains(QLatin1String(word), Qt::CaseInsensitive); }

XYZColor ReadXYZ(const ResultsDictionary& from, const QString& key) {
    return Utils::Str2XYZ(from.Lookup(key, kZeroTriple));
}

// The nested dictionaries of the entries of one kind, in walk order.
template <typename Visit> void EachNested(const ResultsDictionary& element, const char* word, Visit visit) {
    for (const auto& [name, value] : element.Entries()) {
        const auto* nested = std::get_if<std::unique_ptr<ResultsDictionary>>(&value);
        if (OfKind(name, word) && nested)
            visit(**nested);
    }
}

// The "lum" texts of one level, in walk order.
std::vector<XYZColor> Readings(const ResultsDictionary& level) {
    std::vector<XYZColor> readings;
    for (const auto& [name, value] : level.Entries())
        if (const auto* text = std::get_if<QString>(&value); text && OfKind(name, "lum"))
            readings.push_back(Utils::Str2XYZ(*text));
    return readings;
}

} // namespace

std::optional<Gamut> ReadGamut(const ResultsDictionary& root) {
    const ResultsDictionary* element = root.Dictionary(kGamutElement);
    if (!element)
        return std::nullopt;
    Gamut gamut;
    gamut.black = ReadXYZ(*element, QStringLiteral("black"));
    gamut.white = ReadXYZ(*element, QStringLiteral("white"));
    gamut.red = ReadXYZ(*element, QStringLiteral("red"));
    gamut.green = ReadXYZ(*element, QStringLiteral("green"));
    gamut.blue = ReadXYZ(*element, QStringLiteral("blue"));
    return gamut;
}

std::optional<Contrast> ReadContrast(const ResultsDictionary& root) {
    const ResultsDictionary* element = root.Dictionary(kContrastElement);
    if (!element)
        return std::nullopt;
    Contrast contrast;
    EachNested(*element, "meas", [&](const ResultsDictionary& step) {
        contrast.blacks.push_back(ReadXYZ(step, QStringLiteral("black")));
        contrast.whites.push_back(ReadXYZ(step, QStringLiteral("white")));
    });
    return contrast;
}

std::optional<OSD> ReadOSD(const ResultsDictionary& root) {
    const ResultsDictionary* element = root.Dictionary(kOSDElement);
    if (!element)
        return std::nullopt;
    OSD osd;
    EachNested(*element, "meas", [&](const ResultsDictionary& setting) {
        osd.titles << setting.Lookup(QStringLiteral("title"), kDefaultTitle);
        osd.blacks.push_back(ReadXYZ(setting, QStringLiteral("black")));
        osd.whites.push_back(ReadXYZ(setting, QStringLiteral("white")));
    });
    return osd;
}

std::optional<ColorAccuracy> ReadColorAccuracy(const ResultsDictionary& root) {
    const ResultsDictionary* element = root.Dictionary(kColorAccuracyElement);
    if (!element)
        return std::nullopt;
    const QString zero = QStringLiteral("0");
    const QString white = QStringLiteral("1;0;0");
    ColorAccuracy accuracy;
    accuracy.min = Utils::Str2DeltaE(element->Lookup(QStringLiteral("min"), zero));
    accuracy.max = Utils::Str2DeltaE(element->Lookup(QStringLiteral("max"), zero));
    accuracy.avg = Utils::Str2DeltaE(element->Lookup(QStringLiteral("avg"), zero));
    EachNested(*element, "sample", [&](const ResultsDictionary& sample) {
        accuracy.names << sample.Lookup(QStringLiteral("name"), QString());
        accuracy.references.push_back(Utils::Str2Lab(sample.Lookup(QStringLiteral("oLab"), white)));
        accuracy.measured.push_back(Utils::Str2Lab(sample.Lookup(QStringLiteral("mLab"), white)));
        accuracy.deltaE.push_back(Utils::Str2DeltaE(sample.Lookup(QStringLiteral("deltaE"), zero)));
        accuracy.colours.push_back(Utils::Str2RGB(sample.Lookup(QStringLiteral("mRGB"), kZeroTriple)));
    });
    return accuracy;
}

std::vector<ToneSet> ReadTone(const ResultsDictionary& root) {
    std::vector<ToneSet> sets;
    if (const ResultsDictionary* element = root.Dictionary(kToneElement))
        EachNested(*element, "set", [&](const ResultsDictionary& set) {
            sets.push_back({set.Lookup(QStringLiteral("title"), QString()), Readings(set)});
        });
    return sets;
}

std::vector<UniformityLevel> ReadUniformity(const ResultsDictionary& root) {
    std::vector<UniformityLevel> levels;
    if (const ResultsDictionary* element = root.Dictionary(kUniformityElement))
        EachNested(*element, "bright", [&](const ResultsDictionary& level) {
            levels.push_back({level.Lookup(QStringLiteral("title"), kDefaultTitle), Readings(level)});
        });
    return levels;
}

} // namespace ElementReaders
