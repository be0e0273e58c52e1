/*
 * Turns the texts of a results dictionary into typed readings and keeps account of what could not
 * be read. Each reader looks up its element in the root, walks the nested entries through
 * EachNested or Readings, and parses each value with NumberText or TripleText before a range
 * check. A value that fails becomes NaN (or -1 for a colour) in its place instead of being
 * dropped, so lists that belong together keep equal lengths. The Unread record is passed down
 * through all of these steps and may be null, in which case the results are the same but nothing
 * is counted.
 */
#include "analyzer/report/fill/ElementReaders.h"

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/results/ResultsDocument.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ElementReaders {

namespace {

// A reading without a title gets an empty one (never a constant's name on the page).
const QString kDefaultTitle;

// An entry is of a kind when its name contains the kind's word, letter case ignored.
bool OfKind(const QString& name, const char* word) { return name.contains(QLatin1String(word), Qt::CaseInsensitive); }

// Marks a value that was not read. Every ordered comparison with it is false, so the checks below
// are written to accept what is in range, not to reject what is outside.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const XYZColor kNoXYZ{kNaN, kNaN, kNaN};

// The entry's text, none when it is missing or no text.
std::optional<QString> TextOf(const ResultsDictionary& from, const QString& key) {
    // An entry that is present but empty counts as a text here; it then fails to parse and is
    // counted by the caller like a missing one.
    if (!from.HasKey(key) || from.Dictionary(key))
        return std::nullopt;
    return from.Lookup(key, QString());
}

// A tristimulus text as read; NaN components and one count when it is missing or no triple.
XYZColor XYZText(const std::optional<QString>& text, Unread* unread, const QString& name) {
    const auto triple = text ? TripleText(*text) : std::nullopt;
    if (!triple) {
        if (unread)
            unread->Missed(name);
        return kNoXYZ;
    }
    // Reached only when nothing has been counted yet, so one text adds at most one missed value,
    // whether it is absent, malformed or out of range.
    return CheckedXYZ({(*triple)[0], (*triple)[1], (*triple)[2]}, unread, name);
}

// A reading of a lit patch, which must hold light.
constexpr bool kLit = true;

XYZColor ReadXYZ(const ResultsDictionary& from, const QString& key, Unread* unread, const QString& where,
                 bool lit = false) {
    const QString name = where + u' ' + key;
    XYZColor c = XYZText(TextOf(from, key), unread, name);
    // A reading already turned to NaN passes through RequireLight uncounted, so the two checks
    // together count one reading once.
    if (lit)
        RequireLight(c, unread, name);
    return c;
}

double ReadDeltaE(const ResultsDictionary& from, const QString& key, Unread* unread, const QString& where) {
    const QString name = where + u' ' + key;
    const std::optional<QString> text = TextOf(from, key);
    const std::optional<double> value = text ? NumberText(*text) : std::nullopt;
    if (!value) {
        if (unread)
            unread->Missed(name);
        return kNaN;
    }
    // Both ends are allowed: 0 is a valid difference, while -0.1 becomes NaN and is counted.
    return Checked(*value, 0, kMaxDeltaE, unread, name);
}

Types::LabColor ReadLab(const ResultsDictionary& from, const QString& key, Unread* unread, const QString& where) {
    const QString name = where + u' ' + key;
    const std::optional<QString> text = TextOf(from, key);
    const auto triple = text ? TripleText(*text) : std::nullopt;
    if (!triple) {
        if (unread)
            unread->Missed(name);
        return {kNaN, kNaN, kNaN};
    }
    return CheckedLab({(*triple)[0], (*triple)[1], (*triple)[2]}, unread, name);
}

// An RGB triple of components 0 to 255, each truncated toward zero; -1 when it cannot be read.
int64_t ReadRGB(const ResultsDictionary& from, const QString& key, Unread* unread, const QString& where) {
    // The components are packed from the highest byte down: "255;128;0" goes 255, then 255 * 256 +
    // 128 = 65408, then 65408 * 256 = 16744448, which is 0xFF8000.
    const QString name = where + u' ' + key;
    const std::optional<QString> text = TextOf(from, key);
    const auto triple = text ? TripleText(*text) : std::nullopt;
    int64_t packed = 0;
    for (size_t i = 0; i < 3; ++i) {
        const double part = triple ? (*triple)[i] : kNaN;
        // The negated test also catches NaN, so a text that is no triple leaves at the first
        // component and is counted once. The range is tested before truncation: 255.9 gives 255,
        // but -0.5 is refused although it would truncate to 0.
        if (!(part >= 0 && part < 256)) {
            if (unread)
                unread->Missed(name);
            return -1;
        }
        packed = packed << 8 | static_cast<int64_t>(std::trunc(part));
    }
    return packed;
}

void CountOver(Unread* unread) {
    if (unread)
        ++unread->entries;
}

// The nested dictionaries of the entries of one kind, in walk order, at most cap of them, with their place from 1.
template <typename Visit>
void EachNested(const ResultsDictionary& element, const char* word, int cap, Unread* unread, Visit visit) {
    int visited = 0;
    for (const auto& [name, value] : element.Entries()) {
        const auto* nested = std::get_if<std::unique_ptr<ResultsDictionary>>(&value);
        // A text entry whose name fits the word is passed over without a count and takes no place
        // in the numbering.
        if (!OfKind(name, word) || !nested)
            continue;
        // The increment comes before the call, so visit gets places from 1. With a cap of 2 and
        // three fitting entries, the first two are visited as 1 and 2 and the third adds one to
        // the entries count.
        if (visited++ < cap)
            visit(**nested, visited);
        else
            CountOver(unread);
    }
}

// Which readings of a level must hold light: all, or only the last one (the top of a ramp that starts at black).
enum class Lit { All, Last };

// The "lum" texts of one level, in walk order, at most cap of them.
std::vector<XYZColor> Readings(const ResultsDictionary& level, int cap, Unread* unread, const QString& where, Lit lit) {
    const auto name = [&](size_t n) { return where + QStringLiteral(" reading %1").arg(n); };
    std::vector<XYZColor> readings;
    for (const auto& [key, value] : level.Entries()) {
        const auto* text = std::get_if<QString>(&value);
        if (!text || !OfKind(key, "lum"))
            continue;
        // Compares the readings kept so far, unreadable ones included, since these also hold a
        // place.
        if (int(readings.size()) >= cap) {
            CountOver(unread);
            continue;
        }
        // An unreadable text is still added, as NaN, so the readings after it keep their
        // positions. The name uses the size plus one because the reading is not in the list yet;
        // the light checks below use the plain size and so give the same number.
        readings.push_back(XYZText(*text, unread, name(readings.size() + 1)));
        if (lit == Lit::All)
            RequireLight(readings.back(), unread, name(readings.size()));
    }
    // Which reading is last is known only after the loop. It is the last one kept, so entries
    // beyond the cap play no part; the darker levels before it may be 0 without being counted.
    if (lit == Lit::Last && !readings.empty())
        RequireLight(readings.back(), unread, name(readings.size()));
    return readings;
}

} // namespace

// values rises on every call while the list of names stops at kNamed, and a value without a name
// is counted but not listed. Notes relies on that difference to tell whether the list is whole.
void Unread::Missed(const QString& name) {
    ++values;
    if (named.size() < kNamed && !name.isEmpty())
        named << name;
}

void Unread::Add(const Unread& other) {
    entries += other.entries;
    values += other.values;
    // The names already here come first: 10 names joined by 5 more keep the first 2 of those,
    // while values still takes the full sum.
    for (const QString& name : other.named)
        if (named.size() < kNamed)
            named << name;
}

QStringList Unread::Notes() const {
    QStringList notes;
    if (incomplete)
        notes << QStringLiteral("This test holds fewer readings than it takes: what it holds is shown, and it is not "
                                "rated.");
    if (entries == 1)
        notes << QStringLiteral("1 entry beyond what the test writes was not read.");
    else if (entries > 0)
        notes << QStringLiteral("%1 entries beyond what the test writes were not read.").arg(entries);
    if (values > 0) {
        QString note = values == 1 ? QStringLiteral("1 value is missing, no number or outside what the measurement "
                                                    "gives; it is shown as \"na\" and not rated")
                                   : QStringLiteral("%1 values are missing, no numbers or outside what the measurement "
                                                    "gives; they are shown as \"na\" and not rated")
                                         .arg(values);
        // The closing dots show that more values were missed than are named: 14 missed with 12
        // names ends in ", ...)", while 3 missed with 3 names ends in ")".
        if (!named.isEmpty())
            note += QStringLiteral(" (") + named.join(QStringLiteral(", ")) +
                    (values > named.size() ? QStringLiteral(", ...)") : QStringLiteral(")"));
        notes << note + QLatin1Char('.');
    }
    return notes;
}

QString Unread::Note() const { return Notes().join(QLatin1Char(' ')); }

double Checked(double value, double low, double high, Unread* unread, const QString& name) {
    // Both bounds belong to the range. The failure is reported even to a caller that passes no
    // record, through the NaN it gets back.
    if (std::isfinite(value) && value >= low && value <= high)
        return value;
    if (unread)
        unread->Missed(name);
    return kNaN;
}

XYZColor CheckedXYZ(const XYZColor& c, Unread* unread, const QString& name) {
    // One value: the reading is read whole or not at all.
    const auto within = [](double v) { return std::isfinite(v) && v >= kMinXYZ && v <= kMaxXYZ; };
    // A single bad component voids all three: -1, 50, 60 comes back as three NaN and adds one
    // missed value, not three.
    if (within(c.X) && within(c.Y) && within(c.Z))
        return c;
    if (unread)
        unread->Missed(name);
    return kNoXYZ;
}

void RequireLight(XYZColor& c, Unread* unread, const QString& name) {
    const bool read = std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z);
    // Only Y, the luminance, decides about light. A reading with a NaN component was counted when
    // it was refused, so it leaves here untouched.
    if (!read || Measurements::IsLight(c.Y))
        return;
    if (unread)
        unread->Missed(name);
    c = kNoXYZ;
}

Types::LabColor CheckedLab(const Types::LabColor& c, Unread* unread, const QString& name) {
    const auto within = [](double v, double low) { return std::isfinite(v) && v >= low && v <= kMaxLab; };
    // L has no negative side, so it runs from 0, while a and b run to the same limit on both sides
    // of 0.
    if (within(c.L, 0) && within(c.a, -kMaxLab) && within(c.b, -kMaxLab))
        return c;
    if (unread)
        unread->Missed(name);
    return {kNaN, kNaN, kNaN};
}

std::optional<double> NumberText(const QString& text) {
    // The mark is made a point and the C locale used, so the result does not depend on the user's
    // regional settings. "12,5" gives 12.5; "1,234" gives 1.234, as a comma is no thousands mark;
    // "1,234.5" becomes "1.234.5" and is refused.
    const QString number = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    // The finite test is separate because the conversion accepts words such as "nan" and "inf" as
    // numbers.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::array<double, 3>> TripleText(const QString& text) {
    // Empty fields are kept by the split, so "1;2;3;" has four fields and is refused, and "1;;3"
    // fails on its empty middle one. "95,0;100;108,9" gives 95, 100 and 108.9, the comma being
    // free for decimals.
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.size() != 3)
        return std::nullopt;
    std::array<double, 3> values{};
    for (size_t i = 0; i < 3; ++i) {
        const std::optional<double> value = NumberText(fields[qsizetype(i)]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return values;
}

std::optional<Gamut> ReadGamut(const ResultsDictionary& root, Unread* unread) {
    const ResultsDictionary* element = root.Dictionary(kGamutElement);
    if (!element)
        return std::nullopt;
    Gamut gamut;
    const QString where = kGamutElement;
    // Black is read without kLit because it may hold no light; the white and the primaries must.
    // The order of these calls is also the order in which missed values are named.
    gamut.black = ReadXYZ(*element, QStringLiteral("black"), unread, where);
    gamut.white = ReadXYZ(*element, QStringLiteral("white"), unread, where, kLit);
    gamut.red = ReadXYZ(*element, QStringLiteral("red"), unread, where, kLit);
    gamut.green = ReadXYZ(*element, QStringLiteral("green"), unread, where, kLit);
    gamut.blue = ReadXYZ(*element, QStringLiteral("blue"), unread, where, kLit);
    return gamut;
}

std::optional<Contrast> ReadContrast(const ResultsDictionary& root, Unread* unread) {
    const ResultsDictionary* element = root.Dictionary(kContrastElement);
    if (!element)
        return std::nullopt;
    Contrast contrast;
    EachNested(*element, "meas", ResultsDocument::Caps::kContrastSteps, unread,
               [&](const ResultsDictionary& step, int n) {
                   const QString where = QStringLiteral("contrast step %1").arg(n);
                   // Black and white are added together on each visit, even when one of them is
                   // NaN, so the same index in both lists means the same step.
                   contrast.blacks.push_back(ReadXYZ(step, QStringLiteral("black"), unread, where));
                   contrast.whites.push_back(ReadXYZ(step, QStringLiteral("white"), unread, where, kLit));
               });
    // Counts the steps present, not the values read: a step whose black or white is NaN still
    // counts towards the full number.
    if (unread && contrast.blacks.size() < size_t(ResultsDocument::Caps::kContrastSteps))
        unread->incomplete = true;
    return contrast;
}

std::optional<OSD> ReadOSD(const ResultsDictionary& root, Unread* unread) {
    const ResultsDictionary* element = root.Dictionary(kOSDElement);
    if (!element)
        return std::nullopt;
    OSD osd;
    EachNested(*element, "meas", ResultsDocument::Caps::kOSDSettings, unread,
               [&](const ResultsDictionary& setting, int n) {
                   const QString where = QStringLiteral("osd setting %1").arg(n);
                   // A missing title leaves an empty one in its place and is not counted, so
                   // titles stays level with the two lists of readings.
                   osd.titles << setting.Lookup(QStringLiteral("title"), kDefaultTitle);
                   osd.blacks.push_back(ReadXYZ(setting, QStringLiteral("black"), unread, where));
                   osd.whites.push_back(ReadXYZ(setting, QStringLiteral("white"), unread, where, kLit));
               });
    return osd;
}

std::optional<ColorAccuracy> ReadColorAccuracy(const ResultsDictionary& root, Unread* unread) {
    const ResultsDictionary* element = root.Dictionary(kColorAccuracyElement);
    if (!element)
        return std::nullopt;
    ColorAccuracy accuracy;
    const QString where = kColorAccuracyElement;
    // The lit patches the display's model was made of, where the file holds them: one that reads no light leaves
    // no model, so no difference of the test is a figure, and none is counted beside the reading named.
    bool modelled = true;
    for (const char* device : {"white", "grey", "red", "green", "blue"}) {
        const QString key = QLatin1String(device);
        // A patch that the element lacks leaves modelled as it is; only one that is present and
        // not readable, or without light, clears it. The loop goes on after a failure, so every
        // such patch is counted and named.
        if (element->HasKey(key) && !Finite(ReadXYZ(*element, key, unread, where, kLit)))
            modelled = false;
    }
    // With a null record the difference readers still run and fill their places, but add nothing
    // to the count.
    Unread* const differences = modelled ? unread : nullptr;
    accuracy.min = ReadDeltaE(*element, QStringLiteral("min"), differences, where);
    accuracy.max = ReadDeltaE(*element, QStringLiteral("max"), differences, where);
    accuracy.avg = ReadDeltaE(*element, QStringLiteral("avg"), differences, where);
    EachNested(*element, "sample", ResultsDocument::Caps::kAccuracySamples, unread,
               [&](const ResultsDictionary& sample, int n) {
                   const QString at = QStringLiteral("patch %1").arg(n);
                   // Each visit adds one item to all five lists, so one index describes one patch
                   // throughout.
                   accuracy.names << sample.Lookup(QStringLiteral("name"), QString());
                   // The Lab values do not hang on the model: they are kept and counted in unread
                   // whether or not modelled holds.
                   accuracy.references.push_back(ReadLab(sample, QStringLiteral("oLab"), unread, at));
                   accuracy.measured.push_back(ReadLab(sample, QStringLiteral("mLab"), unread, at));
                   accuracy.deltaE.push_back(ReadDeltaE(sample, QStringLiteral("deltaE"), differences, at));
                   accuracy.colours.push_back(ReadRGB(sample, QStringLiteral("mRGB"), differences, at));
               });
    // The differences and colours may well have parsed as good numbers, so they are overwritten
    // here. The lists keep their lengths and only their contents change.
    if (!modelled) {
        accuracy.min = accuracy.max = accuracy.avg = kNaN;
        std::fill(accuracy.deltaE.begin(), accuracy.deltaE.end(), kNaN);
        std::fill(accuracy.colours.begin(), accuracy.colours.end(), -1);
    }
    return accuracy;
}

std::vector<ToneSet> ReadTone(const ResultsDictionary& root, Unread* unread) {
    using namespace ResultsDocument::Caps;
    std::vector<ToneSet> sets;
    if (const ResultsDictionary* element = root.Dictionary(kToneElement))
        EachNested(*element, "set", kToneSets, unread, [&](const ResultsDictionary& set, int n) {
            // Only the top level of a set must hold light, since the ramp may begin at black.
            sets.push_back({set.Lookup(QStringLiteral("title"), QString()),
                            Readings(set, kToneLevels, unread, QStringLiteral("tone set %1").arg(n), Lit::Last)});
            // A set cut short marks the whole record incomplete, even when the other sets are
            // full. A root without the element gives an empty result and leaves the mark alone.
            if (unread && sets.back().levels.size() < size_t(kToneLevels))
                unread->incomplete = true;
        });
    return sets;
}

std::vector<UniformityLevel> ReadUniformity(const ResultsDictionary& root, Unread* unread) {
    using namespace ResultsDocument::Caps;
    std::vector<UniformityLevel> levels;
    if (const ResultsDictionary* element = root.Dictionary(kUniformityElement))
        EachNested(*element, "bright", kUniformityLevels, unread, [&](const ResultsDictionary& level, int n) {
            // Every cell is a lit patch, so each reading is checked for light; a dark cell becomes
            // NaN but keeps its place in the row order and still counts towards the full number
            // below.
            levels.push_back(
                {level.Lookup(QStringLiteral("title"), kDefaultTitle),
                 Readings(level, kUniformityCells, unread, QStringLiteral("uniformity level %1").arg(n), Lit::All)});
            if (unread && levels.back().cells.size() < size_t(kUniformityCells))
                unread->incomplete = true;
        });
    return levels;
}

} // namespace ElementReaders
