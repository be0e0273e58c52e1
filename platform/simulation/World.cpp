/*
 * Models displays, room light and a measuring instrument, and computes the light a reading would
 * find. A world starts from built-in values; JSON read through Reader overrides single fields and
 * is checked so that the light computation can divide and interpolate without checks of its own.
 * Panel::Emit takes a drive through quantising, controls, tone response and channel losses to XYZ,
 * and AddNoise then adds the instrument's noise. One world is shared by the process behind a
 * mutex, and each world guards its noise generator, reading count and disconnect state with a
 * second one.
 */
#include "platform/simulation/World.h"

#include "platform/files/CappedRead.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <optional>

namespace simulation {

namespace {

// Joins the parts as "file: field: problem", for example "w.json: panels[0].vendor: must be three
// capital letters". Without a file the text starts with "world", and an empty field is left out
// together with its colon.
QString ErrorText(const QString& file, const QString& field, const QString& problem) {
    QString text = file.isEmpty() ? QStringLiteral("world") : file;
    if (!field.isEmpty())
        text += QStringLiteral(": ") + field;
    return text + QStringLiteral(": ") + problem;
}

// Scales a chromaticity to a luminance. For (0.305, 0.32) at Y = 250 this gives X = 238.28 and Z =
// 0.375 / 0.32 x 250 = 292.97. It divides by y, so y must be above 0; Reader::CheckChromaticity
// enforces that for values read from JSON.
Tristimulus FromChromaticity(const Chromaticity& c, double Y) {
    return {c.x / c.y * Y, Y, (1.0 - c.x - c.y) / c.y * Y};
}

double Determinant(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Luminances of the three primaries whose sum has the given XYZ (Cramer's rule); nullopt when the primaries do
// not span a triangle.
std::optional<std::array<double, 3>> SolvePrimaryLuminances(const Panel& panel, const Tristimulus& target) {
    const Chromaticity* primaries[3] = {&panel.red, &panel.green, &panel.blue};
    double m[3][3];
    for (int c = 0; c < 3; ++c) {
        // Each column holds one primary at luminance 1, so the solution of the system is directly
        // the luminance each primary has to give.
        const Tristimulus unit = FromChromaticity(*primaries[c], 1.0);
        m[0][c] = unit.X;
        m[1][c] = unit.Y;
        m[2][c] = unit.Z;
    }
    // Primaries on one line make the columns dependent and the determinant 0. The small threshold
    // also catches nearly flat triangles, where the division below would blow rounding errors up.
    const double det = Determinant(m);
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return std::nullopt;
    const double t[3] = {target.X, target.Y, target.Z};
    std::array<double, 3> result{};
    // For each primary its own column is replaced by the target. A negative result is kept: it
    // means the target lies outside the triangle, which PanelFrom tests for.
    for (int c = 0; c < 3; ++c) {
        double mc[3][3];
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                mc[r][k] = k == c ? t[r] : m[r][k];
        result[c] = Determinant(mc) / det;
    }
    return result;
}

// The first test is written as "not above 0" so that NaN, which fails every comparison, ends up as
// 0.
double Clamp01(double v) {
    if (!(v > 0.0))
        return 0.0;
    return v < 1.0 ? v : 1.0;
}

// Divides by the sum, so light of zero must not come here. Measured skips its rows without drive
// for that reason.
Chromaticity ChromaticityOf(const Tristimulus& t) {
    const double sum = t.X + t.Y + t.Z;
    return {t.X / sum, t.Y / sum};
}

// The fraction of its light each channel keeps when the channels show the relative outputs t: the loss all
// channels share and, for each pair, the loss of its two channels (see Panel::Emit).
std::array<double, 3> KeptFractions(const Panel& panel, const double t[3]) {
    // The sum of products is 0 when a single channel shows light and 3 when all are full. With an
    // interaction of 0.02, each channel therefore keeps all its light alone, loses 0.02 x 1 / 3 =
    // 0.0067 with two channels full, and loses 0.02 at full white.
    const double pairs = t[0] * t[1] + t[1] * t[2] + t[2] * t[0];
    double loss = 0.0;
    if (panel.additivityLoss.points.empty()) {
        loss = panel.channelInteraction * pairs / 3.0;
    } else {
        // An additivity table takes the place of the single coefficient. The root turns the load
        // back into a level: three channels at 0.5 give a load of 0.25, so the coefficient is read
        // at 0.5 and multiplied by 0.25.
        const double load = pairs / 3.0;
        loss = panel.additivityLoss.At(std::sqrt(load)) * load;
    }
    std::array<double, 3> kept{1.0 - loss, 1.0 - loss, 1.0 - loss};
    // Table k belongs to channels k and k + 1, wrapping round: red-green, green-blue, blue-red.
    // PanelFrom fills the tables in the same order.
    for (int k = 0; k < 3; ++k) {
        const LevelTable& table = panel.pairInteraction[size_t(k)];
        if (table.points.empty())
            continue;
        const int a = k, b = (k + 1) % 3;
        const double product = t[a] * t[b];
        // Both channels of a pair lose the same fraction, on top of the common loss. The losses
        // are subtracted one after another, so large tables could bring a channel to 0 or below;
        // LightRisesWithEachChannel refuses such panels.
        const double lost = table.At(std::sqrt(product)) * product;
        kept[size_t(a)] -= lost;
        kept[size_t(b)] -= lost;
    }
    return kept;
}

// Tells whether a loss depends on a table. The channels may then keep different fractions at full
// white, and ChannelMaxima has to correct each of them separately.
bool HasLevelLosses(const Panel& panel) {
    return !panel.additivityLoss.points.empty() ||
           std::any_of(panel.pairInteraction.begin(), panel.pairInteraction.end(),
                       [](const LevelTable& table) { return !table.points.empty(); });
}

// True when the panel's luminance rises (never falls) with each channel's output, whatever the other two show,
// and every channel keeps some of its light.
bool LightRisesWithEachChannel(const Panel& panel) {
    // The test works on relative outputs, after the tone response. A tone response never falls, so
    // light that rises with the output also never falls with the drive.
    const std::array<Tristimulus, 3> maxima = panel.ChannelMaxima();
    const double full = maxima[0].Y + maxima[1].Y + maxima[2].Y;
    // The sweep is a sample: 3 channels, 5 x 5 settings of the other two and 257 steps make 19275
    // evaluations at most. A dip narrower than a step can pass between the samples.
    const double others[] = {0.0, 0.25, 0.5, 0.75, 1.0};
    constexpr int kSteps = 256;
    for (int c = 0; c < 3; ++c) {
        for (double first : others) {
            for (double second : others) {
                double t[3];
                t[(c + 1) % 3] = first;
                t[(c + 2) % 3] = second;
                // Starts below any possible luminance so that the first step cannot count as a
                // fall.
                double before = -1.0;
                for (int i = 0; i <= kSteps; ++i) {
                    t[c] = double(i) / kSteps;
                    const std::array<double, 3> kept = KeptFractions(panel, t);
                    // Written as a negated comparison so that a NaN is refused as well.
                    if (!(kept[0] > 0.0 && kept[1] > 0.0 && kept[2] > 0.0))
                        return false;
                    double y = 0.0;
                    for (int k = 0; k < 3; ++k)
                        y += kept[size_t(k)] * t[k] * maxima[size_t(k)].Y;
                    // The allowance, relative to the panel's full light, keeps rounding on flat
                    // stretches from being taken for a fall.
                    if (y < before - 1e-12 * full)
                        return false;
                    before = y;
                }
            }
        }
    }
    return true;
}

// Relative luminance of the screen at (u, v), bilinear between the grid points.
double UniformityAt(const std::vector<std::vector<double>>& grid, double u, double v) {
    // A panel without a grid is even all over: the factor 1 leaves the light unchanged.
    if (grid.empty() || grid.front().empty())
        return 1.0;
    const int rows = int(grid.size());
    const int cols = int(grid.front().size());
    auto axis = [](double p, int count, int& i0, double& f) {
        // With a single row or column there is no interval to interpolate in, and count - 2 below
        // would be negative.
        if (count == 1) {
            i0 = 0;
            f = 0.0;
            return;
        }
        // With 5 columns, u = 0.6 gives position 2.4, that is cell 2 and fraction 0.4. At u = 1
        // the position is 4 but the cell is held at 3 with fraction 1, so that the neighbour at
        // cell + 1 still exists.
        const double pos = Clamp01(p) * (count - 1);
        i0 = std::min(int(std::floor(pos)), count - 2);
        f = pos - i0;
    };
    int r0 = 0, c0 = 0;
    double fr = 0.0, fc = 0.0;
    axis(v, rows, r0, fr);
    axis(u, cols, c0, fc);
    // Only a single row or column makes the neighbour's index too large. It is then held at the
    // last element, whose weight is 0.
    auto at = [&](int r, int c) { return grid[std::min(r, rows - 1)][std::min(c, cols - 1)]; };
    const double top = at(r0, c0) * (1.0 - fc) + at(r0, c0 + 1) * fc;
    const double bottom = at(r0 + 1, c0) * (1.0 - fc) + at(r0 + 1, c0 + 1) * fc;
    return rows == 1 ? top : top * (1.0 - fr) + bottom * fr;
}

// ---- The built-in panel's measured tone responses: (signal, relative output). They follow gammas of 2.40, 2.25
// and 2.10 but each bends away from its power law in the mid-tones in its own way.
const std::vector<std::pair<double, double>> kRedTone = {
    {0.000, 0.00000000}, {0.010, 0.00001585}, {0.020, 0.00008369}, {0.035, 0.00032078}, {0.050, 0.00075558},
    {0.070, 0.00169618}, {0.090, 0.00310435}, {0.120, 0.00620501}, {0.150, 0.01062485}, {0.200, 0.02127735},
    {0.250, 0.03649447}, {0.300, 0.05673496}, {0.400, 0.11378330}, {0.500, 0.19476958}, {0.600, 0.30109085},
    {0.700, 0.43350593}, {0.800, 0.59273634}, {0.900, 0.78030773}, {1.000, 1.00000000}};
// As in the other two tables, the signals rise strictly, the outputs never fall, and the ends are
// (0, 0) and (1, 1). ToneResponse::Evaluate divides by the steps between signals and relies on
// this order.
const std::vector<std::pair<double, double>> kGreenTone = {
    {0.000, 0.00000000}, {0.010, 0.00003162}, {0.020, 0.00015035}, {0.035, 0.00052922}, {0.050, 0.00117973},
    {0.070, 0.00251165}, {0.090, 0.00441403}, {0.120, 0.00840996}, {0.150, 0.01385545}, {0.200, 0.02634543},
    {0.250, 0.04334326}, {0.300, 0.06510413}, {0.400, 0.12394745}, {0.500, 0.20505109}, {0.600, 0.31061436},
    {0.700, 0.44243650}, {0.800, 0.60147563}, {0.900, 0.78764839}, {1.000, 1.00000000}};
const std::vector<std::pair<double, double>> kBlueTone = {
    {0.000, 0.00000000}, {0.010, 0.00006311}, {0.020, 0.00027073}, {0.035, 0.00087779}, {0.050, 0.00185895},
    {0.070, 0.00377600}, {0.090, 0.00641528}, {0.120, 0.01177942}, {0.150, 0.01888587}, {0.200, 0.03472401},
    {0.250, 0.05564473}, {0.300, 0.08163404}, {0.400, 0.14825046}, {0.500, 0.23325825}, {0.600, 0.33677784},
    {0.700, 0.46191013}, {0.800, 0.61355534}, {0.900, 0.79443957}, {1.000, 1.00000000}};

// Besides being the panel of the built-in world, this is the starting point for each panel read
// from JSON: a field the file leaves out keeps the value given here.
Panel BuiltInPanel() {
    Panel p;
    p.name = QStringLiteral("Virtual-1");
    p.vendor = QStringLiteral("CVN");
    p.productCode = 0x2418;
    p.serialNumber = 20240611;
    p.productName = QStringLiteral("Corvane CV24");
    p.uuid = QStringLiteral("5c0e7a31-2d4b-4f6a-9e18-c7a2d40b6f01");
    p.builtIn = false;
    p.bounds = QRect(0, 0, 1920, 1080);
    p.depth = 24;
    p.gammaTableSize = 1024;
    p.outputBits = 10;
    p.red = {0.655, 0.335};
    p.green = {0.310, 0.620};
    p.blue = {0.152, 0.058};
    p.white = {0.3050, 0.3200};
    p.whiteLuminance = 250.0;
    p.black = {0.2650, 0.2500};
    p.blackLuminance = 0.30;
    p.tone[0].points = kRedTone;
    // While a channel has points its gamma is not used by Evaluate. It comes into play once
    // Reader::Tone drops the points because a file gives a gamma or an offset alone.
    p.tone[0].gamma = 2.40;
    p.tone[1].points = kGreenTone;
    p.tone[1].gamma = 2.25;
    p.tone[2].points = kBlueTone;
    p.tone[2].gamma = 2.10;
    // At full white each channel keeps 0.98 of its light. ChannelMaxima divides by the same 0.98,
    // so the white stays at its 250 and the single channels add up to more than that.
    p.channelInteraction = 0.02;
    // Rows run down the screen and columns across. The centre cell is 1.000, so a reading at (0.5,
    // 0.5) gets the full light, while one in the top left corner gets 0.955 of it.
    p.uniformity = {{0.955, 0.975, 0.985, 0.975, 0.960},
                    {0.975, 0.990, 0.995, 0.990, 0.980},
                    {0.985, 0.995, 1.000, 0.995, 0.985},
                    {0.970, 0.985, 0.995, 0.985, 0.975},
                    {0.950, 0.970, 0.980, 0.970, 0.945}};
    // The gains are percentages of each channel's light. A preset acts only while controls.preset
    // holds its index; it then replaces the panel's own gains and is not multiplied with them.
    p.presets = {{QStringLiteral("Native"), {100.0, 100.0, 100.0}},
                 {QStringLiteral("6500K"), {100.0, 96.4, 89.1}},
                 {QStringLiteral("9300K"), {70.9, 82.7, 100.0}},
                 {QStringLiteral("5000K"), {100.0, 79.2, 55.4}}};
    return p;
}

// A connector's name as the display system gives it ("DP-1", "HDMI-A-0", "eDP-1"): what the keys of displays told
// apart by their connectors are made of, so no '@' nor blank that would run into the rest of a key.
constexpr qsizetype kMaxConnectorLength = 32;
// Compares against the plain ASCII ranges, because QChar::isLetter would also accept accented
// letters. "DP-1" passes; "DP 1", "DP@1", an empty name and one of 33 characters do not.
bool IsConnectorName(const QString& name) {
    return !name.isEmpty() && name.size() <= kMaxConnectorLength && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_') ||
               c == QLatin1Char('.');
    });
}

// ---- JSON reading with the path of each field kept for the error text.
class Reader {
public:
    // The file name is used only in error texts; the reader opens nothing and holds no other
    // state.
    explicit Reader(QString file) : mFile(std::move(file)) {}

    // Throws, so a check can stand on its own before the value is used: code after a failed check
    // is not reached, and the compiler knows it.
    [[noreturn]] void Fail(const QString& field, const QString& problem) const {
        throw WorldError(mFile, field, problem);
    }

    // Key("panels[0]", "white") gives "panels[0].white". At the top level, where the path is
    // empty, the bare key is returned without a leading dot.
    static QString Key(const QString& path, const QString& key) {
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    }
    static QString Index(const QString& path, qsizetype i) {
        return path + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
    }

    // Both limits are allowed values. The finite test comes before the range test because NaN
    // would pass both range comparisons.
    double Number(const QJsonValue& value, const QString& field, double low, double high) const {
        if (!value.isDouble())
            Fail(field, QStringLiteral("must be a number"));
        const double d = value.toDouble();
        if (!std::isfinite(d))
            Fail(field, QStringLiteral("must be a finite number"));
        if (d < low || d > high)
            Fail(field, QStringLiteral("must lie in [%1, %2]").arg(low).arg(high));
        return d;
    }
    // A key that is absent keeps the current value, which is not tested again. A key that is
    // present with null is not treated as absent: it fails as not being a number.
    double Number(const QJsonObject& obj, const QString& path, const QString& key, double current, double low,
                  double high) const {
        if (!obj.contains(key))
            return current;
        return Number(obj.value(key), Key(path, key), low, high);
    }
    // JSON numbers arrive as doubles, so the range is checked first and a fraction is refused
    // next; 3.0 is accepted and 3.5 is not. The range check also keeps the final conversion within
    // what int64_t holds.
    int64_t Integer(const QJsonObject& obj, const QString& path, const QString& key, int64_t current, double low,
                    double high) const {
        if (!obj.contains(key))
            return current;
        const double d = Number(obj.value(key), Key(path, key), low, high);
        if (d != std::floor(d))
            Fail(Key(path, key), QStringLiteral("must be a whole number"));
        return int64_t(d);
    }
    bool Bool(const QJsonObject& obj, const QString& path, const QString& key, bool current) const {
        if (!obj.contains(key))
            return current;
        if (!obj.value(key).isBool())
            Fail(Key(path, key), QStringLiteral("must be true or false"));
        return obj.value(key).toBool();
    }
    QString String(const QJsonObject& obj, const QString& path, const QString& key, const QString& current) const {
        if (!obj.contains(key))
            return current;
        if (!obj.value(key).isString())
            Fail(Key(path, key), QStringLiteral("must be a text"));
        return obj.value(key).toString();
    }
    QJsonObject Object(const QJsonValue& value, const QString& field) const {
        if (!value.isObject())
            Fail(field, QStringLiteral("must be an object"));
        return value.toObject();
    }
    QJsonArray Array(const QJsonValue& value, const QString& field) const {
        if (!value.isArray())
            Fail(field, QStringLiteral("must be an array"));
        return value.toArray();
    }

    // A coordinate that is left out is taken from the current value: {"x": 0.3} changes x alone.
    // The pair is therefore checked as a whole afterwards, because two values that are each in
    // range can still add up to more than 1.
    Chromaticity Xy(const QJsonObject& obj, const QString& path, const QString& key, Chromaticity current) const {
        if (!obj.contains(key))
            return current;
        const QString field = Key(path, key);
        const QJsonObject o = Object(obj.value(key), field);
        Chromaticity c;
        c.x = Number(o, field, QStringLiteral("x"), current.x, 0.0, 1.0);
        c.y = Number(o, field, QStringLiteral("y"), current.y, 0.0, 1.0);
        CheckChromaticity(c, field);
        return c;
    }
    // FromChromaticity divides by y, and a sum above 1 would give a negative Z. A sum of exactly 1
    // is allowed and means Z = 0.
    void CheckChromaticity(const Chromaticity& c, const QString& field) const {
        if (!(c.y > 0.0) || c.x + c.y > 1.0)
            Fail(field, QStringLiteral("is not a valid chromaticity (needs y > 0 and x + y <= 1)"));
    }

    // A table: an array of at least minRows rows of ranges.size() numbers, column k within ranges[k], the first
    // column rising strictly from row to row.
    std::vector<std::vector<double>> Rows(const QJsonValue& value, const QString& field,
                                          const std::vector<std::pair<double, double>>& ranges, const QString& shape,
                                          qsizetype minRows) const {
        const QJsonArray a = Array(value, field);
        if (a.size() < minRows)
            Fail(field, minRows == 1 ? QStringLiteral("needs at least one point")
                                     : QStringLiteral("needs at least %1 points").arg(minRows));
        std::vector<std::vector<double>> rows;
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QString rf = Index(field, i);
            const QJsonArray row = Array(a.at(i), rf);
            if (row.size() != qsizetype(ranges.size()))
                Fail(rf, QStringLiteral("must be ") + shape);
            std::vector<double> values;
            for (size_t k = 0; k < ranges.size(); ++k)
                values.push_back(Number(row.at(qsizetype(k)), rf, ranges[k].first, ranges[k].second));
            // Equal first values are refused too: the interpolation in Evaluate and in both At
            // methods divides by the difference between neighbouring points.
            if (!rows.empty() && values[0] <= rows.back()[0])
                Fail(rf, QStringLiteral("does not rise from the point before"));
            rows.push_back(std::move(values));
        }
        return rows;
    }

    // One row is enough, since LevelTable::At then returns its coefficient for any level. The
    // parameter high limits the coefficient; each use in this class passes 0.5.
    LevelTable Levels(const QJsonValue& value, const QString& field, double high) const {
        LevelTable table;
        for (const std::vector<double>& row :
             Rows(value, field, {{0.0, 1.0}, {0.0, high}}, QStringLiteral("a pair [level, coefficient]"), 1))
            table.points.emplace_back(row[0], row[1]);
        return table;
    }

    ChromaticityDrift Drift(const QJsonValue& value, const QString& field) const {
        ChromaticityDrift drift;
        const auto rows = Rows(value, field, {{0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}}, QStringLiteral("[signal, x, y]"), 2);
        for (size_t i = 0; i < rows.size(); ++i) {
            const Chromaticity xy{rows[i][1], rows[i][2]};
            // Rows has only bounded x and y one by one. The pair is checked here, and an error
            // names the row, as in "chromaticity.red[2]".
            CheckChromaticity(xy, Index(field, qsizetype(i)));
            drift.points.push_back({rows[i][0], xy});
        }
        return drift;
    }

    // The measured form: per channel (signal, X, Y, Z) above black with the other channels at 0, signals rising to
    // full drive, luminance never falling; they set the tone responses, the chromaticity drifts, the primaries and
    // the channels' maxima, and with the black and the losses, the native white.
    void Measured(const QJsonObject& m, const QString& field, Panel& p) const {
        // The black, its luminance and the pair losses must already be in the panel, since they
        // enter the white computed at the end. PanelFrom reads them before it calls this method.
        const QString names[3] = {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")};
        Chromaticity* primaries[3] = {&p.red, &p.green, &p.blue};
        std::array<Tristimulus, 3> maxima{};
        for (int c = 0; c < 3; ++c) {
            const QString cf = Key(field, names[c]);
            if (!m.contains(names[c]))
                Fail(cf, QStringLiteral("is required"));
            const auto rows = Rows(m.value(names[c]), cf, {{0.0, 1.0}, {0.0, 1e5}, {0.0, 1e5}, {0.0, 1e5}},
                                   QStringLiteral("[signal, X, Y, Z]"), 2);
            ToneResponse tone;
            ChromaticityDrift drift;
            for (size_t i = 0; i < rows.size(); ++i) {
                const QString rf = Index(cf, qsizetype(i));
                const double signal = rows[i][0];
                const Tristimulus xyz{rows[i][1], rows[i][2], rows[i][3]};
                // The rows hold light above black, and Emit adds the black itself. Any light
                // listed at signal 0 would be counted on top of it.
                if (signal == 0.0 && (xyz.X != 0.0 || xyz.Y != 0.0 || xyz.Z != 0.0))
                    Fail(rf, QStringLiteral("must be [0, 0, 0, 0]: no light above black at no drive"));
                if (signal > 0.0 && !(xyz.Y > 0.0))
                    Fail(rf, QStringLiteral("needs a luminance above 0"));
                // Column 2 of a row is Y, after the signal and X. Equal luminance is allowed, so a
                // channel may have flat stretches.
                if (i > 0 && xyz.Y < rows[i - 1][2])
                    Fail(rf, QStringLiteral("has less luminance than the point before"));
                // A row without drive is all zero and has no chromaticity: dividing by its sum
                // would give NaN.
                if (signal > 0.0)
                    drift.points.push_back({signal, ChromaticityOf(xyz)});
            }
            if (rows.back()[0] != 1.0)
                Fail(cf, QStringLiteral("must end at full drive (signal 1)"));
            maxima[size_t(c)] = {rows.back()[1], rows.back()[2], rows.back()[3]};
            // Measurements that begin above 0 get a dark starting point. Without it Evaluate would
            // hold the first measured output all the way down to signal 0.
            if (rows.front()[0] > 0.0)
                tone.points.emplace_back(0.0, 0.0);
            // The output is the share of the channel's full luminance: a row with Y = 5 in a
            // channel that reaches 50 gives 0.1. The divisor is above 0 because the last row, at
            // signal 1, had to pass the luminance test.
            for (const std::vector<double>& row : rows)
                tone.points.emplace_back(row[0], row[2] / maxima[size_t(c)].Y);
            tone.points.back().second = 1.0;
            p.tone[size_t(c)] = std::move(tone);
            p.drift[size_t(c)] = std::move(drift);
            *primaries[c] = ChromaticityOf(maxima[size_t(c)]);
        }
        p.channelInteraction = 0.0; // the channels add up unless the additivity loss says otherwise
        p.additivityLoss = {};
        if (m.contains(QStringLiteral("additivityLoss")))
            p.additivityLoss =
                Levels(m.value(QStringLiteral("additivityLoss")), Key(field, QStringLiteral("additivityLoss")), 0.5);
        p.measuredMaxima = maxima;
        const double ones[3] = {1.0, 1.0, 1.0};
        // The interaction was set to 0 and the additivity loss read before this point, so the
        // fractions are those Emit will apply at full white.
        const std::array<double, 3> kept = KeptFractions(p, ones);
        // White is the black plus what the channels keep. With maxima of 50, 150 and 20, a loss of
        // 0.02 and a black of 0.3 its luminance is 0.98 x 220 + 0.3 = 215.9.
        Tristimulus white = FromChromaticity(p.black, p.blackLuminance);
        for (int c = 0; c < 3; ++c) {
            white.X += kept[size_t(c)] * maxima[size_t(c)].X;
            white.Y += kept[size_t(c)] * maxima[size_t(c)].Y;
            white.Z += kept[size_t(c)] * maxima[size_t(c)].Z;
        }
        p.white = ChromaticityOf(white);
        p.whiteLuminance = white.Y;
    }

    // Gains are percentages from 0 to 100, so they can only lower a channel. The relative output
    // in Emit thus stays within 0 to 1, the range the loss check covers.
    std::array<double, 3> Gains(const QJsonValue& value, const QString& field) const {
        const QJsonArray a = Array(value, field);
        if (a.size() != 3)
            Fail(field, QStringLiteral("must hold three gains (red, green, blue)"));
        std::array<double, 3> g{};
        for (int c = 0; c < 3; ++c)
            g[c] = Number(a.at(c), Index(field, c), 0.0, 100.0);
        return g;
    }

    void Tone(const QJsonObject& obj, const QString& path, ToneResponse& tone) const {
        if (obj.contains(QStringLiteral("points"))) {
            const QString field = Key(path, QStringLiteral("points"));
            const auto rows = Rows(obj.value(QStringLiteral("points")), field, {{0.0, 1.0}, {0.0, 1.0}},
                                   QStringLiteral("a pair [signal, output]"), 2);
            std::vector<std::pair<double, double>> points;
            for (size_t i = 0; i < rows.size(); ++i) {
                // The signals already rise strictly. The outputs may repeat but not fall, since
                // Evaluate and the light check expect a response that never decreases.
                if (!points.empty() && rows[i][1] < points.back().second)
                    Fail(Index(field, qsizetype(i)), QStringLiteral("does not rise from the point before"));
                points.emplace_back(rows[i][0], rows[i][1]);
            }
            tone.points = std::move(points);
        } else if (obj.contains(QStringLiteral("gamma")) || obj.contains(QStringLiteral("offset"))) {
            // A gamma or offset given without points drops the built-in table; otherwise Evaluate
            // would go on using the table and the new values would have no effect. Points given
            // together with a gamma win.
            tone.points.clear();
        }
        tone.gamma = Number(obj, path, QStringLiteral("gamma"), tone.gamma, 0.1, 10.0);
        tone.offset = Number(obj, path, QStringLiteral("offset"), tone.offset, 0.0, 1.0);
    }

    // Overwrites the fields found in the object and leaves the others as they came in. The order
    // counts: black and pair losses before the measurements, presets before the controls that
    // select one, and the checks of the whole panel last. An exception can leave p half changed,
    // so the caller passes a panel it has not stored yet.
    void PanelFrom(const QJsonObject& o, const QString& path, Panel& p) const {
        p.name = String(o, path, QStringLiteral("name"), p.name);
        p.vendor = String(o, path, QStringLiteral("vendor"), p.vendor);
        // Edid packs each letter into five bits, which only capital letters fit with 'A' counted
        // as 1.
        if (p.vendor.size() != 3 || !std::all_of(p.vendor.begin(), p.vendor.end(), [](QChar c) {
                return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
            }))
            Fail(Key(path, QStringLiteral("vendor")), QStringLiteral("must be three capital letters"));
        p.productCode = uint32_t(Integer(o, path, QStringLiteral("productCode"), p.productCode, 0, 65535));
        // The limit is the largest 32-bit number, the size of the serial field that Edid writes.
        // The product code above is limited to its 16 bits in the same way.
        p.serialNumber = uint32_t(Integer(o, path, QStringLiteral("serialNumber"), p.serialNumber, 0, 4294967295.0));
        p.productName = String(o, path, QStringLiteral("productName"), p.productName);
        p.uuid = String(o, path, QStringLiteral("uuid"), p.uuid);
        p.builtIn = Bool(o, path, QStringLiteral("builtIn"), p.builtIn);
        p.connector = String(o, path, QStringLiteral("connector"), p.connector);
        // The name is checked only when the file gives one, so a panel may go without a connector;
        // an empty name that is written out is refused.
        if (o.contains(QStringLiteral("connector")) && !IsConnectorName(p.connector))
            Fail(Key(path, QStringLiteral("connector")),
                 QStringLiteral("must be 1 to %1 letters, digits, '-', '_' or '.'").arg(kMaxConnectorLength));
        if (o.contains(QStringLiteral("bounds"))) {
            const QString f = Key(path, QStringLiteral("bounds"));
            const QJsonObject b = Object(o.value(QStringLiteral("bounds")), f);
            const int x = int(Integer(b, f, QStringLiteral("x"), p.bounds.x(), -100000, 100000));
            const int y = int(Integer(b, f, QStringLiteral("y"), p.bounds.y(), -100000, 100000));
            const int w = int(Integer(b, f, QStringLiteral("width"), p.bounds.width(), 1, 32768));
            const int h = int(Integer(b, f, QStringLiteral("height"), p.bounds.height(), 1, 32768));
            p.bounds = QRect(x, y, w, h);
        }
        p.depth = int(Integer(o, path, QStringLiteral("depth"), p.depth, 1, 64));
        p.gammaTableSize = int(Integer(o, path, QStringLiteral("gammaTableSize"), p.gammaTableSize, 2, 65536));
        p.outputBits = int(Integer(o, path, QStringLiteral("outputBits"), p.outputBits, 1, 16));
        p.outputBitsKnown = Bool(o, path, QStringLiteral("outputBitsKnown"), p.outputBitsKnown);
        p.red = Xy(o, path, QStringLiteral("red"), p.red);
        p.green = Xy(o, path, QStringLiteral("green"), p.green);
        p.blue = Xy(o, path, QStringLiteral("blue"), p.blue);
        p.white = Xy(o, path, QStringLiteral("white"), p.white);
        p.black = Xy(o, path, QStringLiteral("black"), p.black);
        p.whiteLuminance = Number(o, path, QStringLiteral("whiteLuminance"), p.whiteLuminance, 0.0, 1e6);
        p.blackLuminance = Number(o, path, QStringLiteral("blackLuminance"), p.blackLuminance, 0.0, 1e6);
        if (o.contains(QStringLiteral("tone"))) {
            const QString f = Key(path, QStringLiteral("tone"));
            const QJsonObject t = Object(o.value(QStringLiteral("tone")), f);
            const QString names[3] = {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")};
            for (int c = 0; c < 3; ++c)
                if (t.contains(names[c]))
                    Tone(Object(t.value(names[c]), Key(f, names[c])), Key(f, names[c]), p.tone[c]);
        }
        p.channelInteraction = Number(o, path, QStringLiteral("channelInteraction"), p.channelInteraction, 0.0, 0.5);
        const QString names[3] = {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")};
        if (o.contains(QStringLiteral("chromaticity"))) {
            const QString f = Key(path, QStringLiteral("chromaticity"));
            const QJsonObject d = Object(o.value(QStringLiteral("chromaticity")), f);
            Chromaticity* primaries[3] = {&p.red, &p.green, &p.blue};
            for (int c = 0; c < 3; ++c) {
                if (!d.contains(names[c]))
                    continue;
                // The primary is then moved to the drift's value at full drive. ChannelMaxima
                // solves the white with the primaries, and Emit uses the drift at signal 1, so the
                // two must agree there or the native white would shift.
                p.drift[size_t(c)] = Drift(d.value(names[c]), Key(f, names[c]));
                *primaries[c] = p.drift[size_t(c)].At(1.0, *primaries[c]);
            }
        }
        if (o.contains(QStringLiteral("interaction"))) {
            const QString f = Key(path, QStringLiteral("interaction"));
            const QJsonObject in = Object(o.value(QStringLiteral("interaction")), f);
            const QString pairs[3] = {QStringLiteral("redGreen"), QStringLiteral("greenBlue"),
                                      QStringLiteral("blueRed")};
            for (int k = 0; k < 3; ++k)
                if (in.contains(pairs[k]))
                    p.pairInteraction[size_t(k)] = Levels(in.value(pairs[k]), Key(f, pairs[k]), 0.5);
        }
        if (o.contains(QStringLiteral("measured"))) {
            // The measurements describe the channels whole: fields that would describe them again are refused.
            for (const char* key :
                 {"red", "green", "blue", "white", "whiteLuminance", "tone", "chromaticity", "channelInteraction"})
                if (o.contains(QLatin1String(key)))
                    Fail(Key(path, QLatin1String(key)), QStringLiteral("cannot be given with measured"));
            const QString f = Key(path, QStringLiteral("measured"));
            // Black, blackLuminance and interaction may still stand beside the measurements,
            // because Measured builds the white from them.
            Measured(Object(o.value(QStringLiteral("measured")), f), f, p);
        }
        // Tested only now because the measurements may have replaced the white. Equal values are
        // refused as well, since no light would be left for the channels.
        if (!(p.whiteLuminance > p.blackLuminance))
            Fail(Key(path, QStringLiteral("whiteLuminance")), QStringLiteral("must exceed blackLuminance"));
        if (o.contains(QStringLiteral("uniformity"))) {
            const QString f = Key(path, QStringLiteral("uniformity"));
            const QJsonArray rows = Array(o.value(QStringLiteral("uniformity")), f);
            std::vector<std::vector<double>> grid;
            for (qsizetype r = 0; r < rows.size(); ++r) {
                const QString rf = Index(f, r);
                const QJsonArray row = Array(rows.at(r), rf);
                // UniformityAt takes the number of columns from the first row, so each row must
                // have as many. An empty outer array is accepted and gives a panel that is even
                // all over.
                if (row.isEmpty() || (!grid.empty() && row.size() != qsizetype(grid.front().size())))
                    Fail(rf, QStringLiteral("rows must be non-empty and of equal length"));
                std::vector<double> values;
                for (qsizetype c = 0; c < row.size(); ++c)
                    values.push_back(Number(row.at(c), Index(rf, c), 0.01, 2.0));
                grid.push_back(std::move(values));
            }
            p.uniformity = std::move(grid);
        }
        if (o.contains(QStringLiteral("presets"))) {
            const QString f = Key(path, QStringLiteral("presets"));
            const QJsonArray a = Array(o.value(QStringLiteral("presets")), f);
            // A list in the file replaces the built-in presets as a whole, even when it is empty;
            // nothing is merged by name.
            std::vector<ColourPreset> presets;
            for (qsizetype i = 0; i < a.size(); ++i) {
                const QString pf = Index(f, i);
                const QJsonObject po = Object(a.at(i), pf);
                ColourPreset preset;
                preset.name = String(po, pf, QStringLiteral("name"), {});
                if (preset.name.isEmpty())
                    Fail(Key(pf, QStringLiteral("name")), QStringLiteral("is missing"));
                if (po.contains(QStringLiteral("gains")))
                    preset.gains = Gains(po.value(QStringLiteral("gains")), Key(pf, QStringLiteral("gains")));
                presets.push_back(preset);
            }
            p.presets = std::move(presets);
        }
        if (o.contains(QStringLiteral("controls"))) {
            const QString f = Key(path, QStringLiteral("controls"));
            const QJsonObject c = Object(o.value(QStringLiteral("controls")), f);
            PanelControls& k = p.controls;
            k.brightness = Number(c, f, QStringLiteral("brightness"), k.brightness, 0.0, 100.0);
            k.contrast = Number(c, f, QStringLiteral("contrast"), k.contrast, 0.0, 100.0);
            k.backlight = Number(c, f, QStringLiteral("backlight"), k.backlight, 0.0, 100.0);
            if (c.contains(QStringLiteral("gains")))
                k.gains = Gains(c.value(QStringLiteral("gains")), Key(f, QStringLiteral("gains")));
            if (c.contains(QStringLiteral("preset"))) {
                const QString pf = Key(f, QStringLiteral("preset"));
                const QJsonValue v = c.value(QStringLiteral("preset"));
                if (v.isString()) {
                    k.preset = -1;
                    // The loop runs to the end, so among presets of the same name the last one is
                    // chosen.
                    for (size_t i = 0; i < p.presets.size(); ++i)
                        if (p.presets[i].name == v.toString())
                            k.preset = int(i);
                    if (k.preset < 0)
                        Fail(pf, QStringLiteral("names no preset of this panel"));
                } else if (v.isNull()) {
                    k.preset = -1;
                } else {
                    // The index may run from -1, meaning no preset, to the last preset. With an
                    // empty list the upper limit is -1 too, so only -1 is accepted.
                    k.preset = int(Integer(c, f, QStringLiteral("preset"), -1, -1, double(p.presets.size()) - 1));
                }
            }
        }
        // An index that was not given in the file can lie beyond a shorter list of presets read
        // above. At -1 Emit uses the panel's own gains.
        if (p.controls.preset >= int(p.presets.size()))
            p.controls.preset = -1;
        if (o.contains(QStringLiteral("capabilities"))) {
            const QString f = Key(path, QStringLiteral("capabilities"));
            const QJsonObject c = Object(o.value(QStringLiteral("capabilities")), f);
            PanelCapabilities& k = p.capabilities;
            k.brightness = Bool(c, f, QStringLiteral("brightness"), k.brightness);
            k.contrast = Bool(c, f, QStringLiteral("contrast"), k.contrast);
            k.backlight = Bool(c, f, QStringLiteral("backlight"), k.backlight);
            k.rgbGains = Bool(c, f, QStringLiteral("rgbGains"), k.rgbGains);
            k.kelvinPresets = Bool(c, f, QStringLiteral("kelvinPresets"), k.kelvinPresets);
            k.kelvinSlider = Bool(c, f, QStringLiteral("kelvinSlider"), k.kelvinSlider);
        }
        // The native white must be reachable: inside the primaries' triangle.
        const Tristimulus w = FromChromaticity(p.white, p.whiteLuminance);
        // The solution answers two questions: none at all means the primaries lie on one line, and
        // a luminance of 0 or less for any primary means the white is on the triangle's edge or
        // outside it.
        const auto y = SolvePrimaryLuminances(p, w);
        if (!y)
            Fail(path, QStringLiteral("the primaries do not span a colour triangle"));
        if (!((*y)[0] > 0.0 && (*y)[1] > 0.0 && (*y)[2] > 0.0))
            Fail(Key(path, QStringLiteral("white")), QStringLiteral("lies outside the primaries' triangle"));
        if (!LightRisesWithEachChannel(p)) {
            // The field named is the loss all channels share when it lets the light fall on its own, else the
            // pairs' losses that it meets.
            Panel common = p;
            // The copy without pair losses shows which field to name: if the light still falls,
            // the common loss is the cause.
            common.pairInteraction = {};
            QString field = Key(path, QStringLiteral("interaction"));
            if (!LightRisesWithEachChannel(common))
                field = o.contains(QStringLiteral("measured"))
                            ? Key(Key(path, QStringLiteral("measured")), QStringLiteral("additivityLoss"))
                            : Key(path, QStringLiteral("channelInteraction"));
            Fail(field, QStringLiteral("lets the light fall while a channel's drive rises"));
        }
    }

private:
    QString mFile;
};

// The process's world and its guard.
std::mutex gWorldMutex;
// Empty until Current or SetCurrent first needs it. After that only the contents change and not
// the pointer, because callers keep the references Current gave them.
std::unique_ptr<World> gWorld;

} // namespace

// The base class carries the joined text, while the file and the field are kept apart so that a
// handler need not take the text to pieces.
WorldError::WorldError(const QString& file, const QString& field, const QString& problem)
    : std::runtime_error(ErrorText(file, field, problem).toStdString()), mFile(file), mField(field) {}

// ---- ToneResponse

double ToneResponse::Evaluate(double signal) const {
    const double s = Clamp01(signal);
    if (points.empty()) {
        // With an offset the power law does not start at 0, so its value at signal 0 is subtracted
        // and the rest stretched: the response runs from exactly 0 to 1. With no offset and a
        // gamma of 2.4, signal 0.5 gives 0.189.
        const double base = offset / (1.0 + offset);
        const double low = std::pow(base, gamma);
        const double value = std::pow((s + offset) / (1.0 + offset), gamma);
        return (value - low) / (1.0 - low);
    }
    if (points.size() == 1)
        return points.front().second;
    // Outside the table the end values hold. These two returns also ensure that the search below
    // finds a point on each side of the signal.
    if (s <= points.front().first)
        return points.front().second;
    if (s >= points.back().first)
        return points.back().second;
    // Monotone cubic (Fritsch-Carlson): secant slopes, tangents that keep every interval monotonic.
    const size_t n = points.size();
    // Finds the last point at or below the signal. In the built-in red table signal 0.45 lies
    // between 0.4 at index 12 and 0.5 at index 13, so k is 12. The returns above keep k between 0
    // and n - 2.
    const size_t k =
        size_t(std::upper_bound(points.begin(), points.end(), s,
                                [](double value, const std::pair<double, double>& p) { return value < p.first; }) -
               points.begin()) -
        1;
    auto secant = [&](size_t i) {
        return (points[i + 1].second - points[i].second) / (points[i + 1].first - points[i].first);
    };
    auto tangent = [&](size_t i) {
        if (i == 0)
            return secant(0);
        if (i == n - 1)
            return secant(n - 2);
        const double d0 = secant(i - 1);
        const double d1 = secant(i);
        // A flat stretch on either side gives a level tangent. Without it the curve would swing
        // past the flat part, and the mean below would divide by a slope of 0.
        if (d0 <= 0.0 || d1 <= 0.0)
            return 0.0;
        // Weighted harmonic mean (the PCHIP form), always within the Fritsch-Carlson bounds.
        const double h0 = points[i].first - points[i - 1].first;
        const double h1 = points[i + 1].first - points[i].first;
        const double w0 = 2.0 * h1 + h0;
        const double w1 = h1 + 2.0 * h0;
        // The mean leans to the smaller slope: with equal steps, slopes of 1 and 3 give 6 / (3 / 1
        // + 3 / 3) = 1.5, not 2.
        return (w0 + w1) / (w0 / d0 + w1 / d1);
    };
    double m0 = tangent(k);
    double m1 = tangent(k + 1);
    const double d = secant(k);
    // In a flat interval both tangents must be 0 so that the curve stays on the line between two
    // equal points.
    if (d <= 0.0) {
        m0 = m1 = 0.0;
    } else {
        // End tangents may overshoot; limit them to three times the secant.
        m0 = std::clamp(m0, 0.0, 3.0 * d);
        m1 = std::clamp(m1, 0.0, 3.0 * d);
    }
    const double h = points[k + 1].first - points[k].first;
    // The place within the interval, 0 at its left point and 1 at its right. The four weights of
    // the cubic then reduce to y0 and y1 at the ends, so the curve passes through each point of
    // the table.
    const double t = (s - points[k].first) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double y0 = points[k].second;
    const double y1 = points[k + 1].second;
    return (2 * t3 - 3 * t2 + 1) * y0 + (t3 - 2 * t2 + t) * h * m0 + (-2 * t3 + 3 * t2) * y1 + (t3 - t2) * h * m1;
}

// ---- Tables along a drive or a level

Chromaticity ChromaticityDrift::At(double signal, const Chromaticity& primary) const {
    // No points means that the colour does not move with the drive. Before the first and after the
    // last point the nearest colour holds.
    if (points.empty())
        return primary;
    if (signal <= points.front().signal)
        return points.front().xy;
    if (signal >= points.back().signal)
        return points.back().xy;
    const auto after = std::upper_bound(points.begin(), points.end(), signal,
                                        [](double value, const Point& p) { return value < p.signal; });
    const Point& a = *(after - 1);
    const Point& b = *after;
    // Linear between the neighbours: with x = 0.64 at signal 0.5 and 0.655 at signal 1, signal
    // 0.75 gives 0.6475. The divisor is not 0, since the reader accepts only rising signals.
    const double f = (signal - a.signal) / (b.signal - a.signal);
    return {a.xy.x + (b.xy.x - a.xy.x) * f, a.xy.y + (b.xy.y - a.xy.y) * f};
}

double LevelTable::At(double level) const {
    // An empty table means no loss. A table with one point returns that coefficient for any level,
    // because the two end checks together cover the whole range.
    if (points.empty())
        return 0.0;
    if (level <= points.front().first)
        return points.front().second;
    if (level >= points.back().first)
        return points.back().second;
    const auto after =
        std::upper_bound(points.begin(), points.end(), level,
                         [](double value, const std::pair<double, double>& p) { return value < p.first; });
    const auto& a = *(after - 1);
    const auto& b = *after;
    // Between (0, 0.02) and (1, 0.06), level 0.25 gives 0.02 + 0.04 x 0.25 = 0.03.
    return a.second + (b.second - a.second) * (level - a.first) / (b.first - a.first);
}

// ---- Panel

std::array<Tristimulus, 3> Panel::ChannelMaxima() const {
    // Measured channels are taken as they are. Their white was derived from them, so solving it
    // back is not needed.
    if (measuredMaxima)
        return *measuredMaxima;
    const Tristimulus w = FromChromaticity(white, whiteLuminance);
    const Tristimulus b = FromChromaticity(black, blackLuminance);
    // The channels together must give the white less the black, and enough more to make up for
    // their interaction: for the built-in panel (250 - 0.3) / 0.98 = 254.80.
    const double scale = 1.0 / (1.0 - channelInteraction);
    const Tristimulus target{(w.X - b.X) * scale, (w.Y - b.Y) * scale, (w.Z - b.Z) * scale};
    // Primaries on one line have no solution; the channels then give no light and Emit returns
    // just the black. A panel read from JSON cannot come here in that state, since PanelFrom
    // refuses it.
    auto y = SolvePrimaryLuminances(*this, target).value_or(std::array<double, 3>{0.0, 0.0, 0.0});
    if (HasLevelLosses(*this)) {
        // Each channel keeps its own fraction at full white: scale it so that the white stays the native white.
        const double ones[3] = {1.0, 1.0, 1.0};
        // The scaling above assumed one common fraction. Multiplying by (1 - channelInteraction)
        // takes it out again, and the division puts in the fraction this channel really keeps at
        // full white. PanelFrom makes sure for panels it reads that the fraction is above 0.
        const std::array<double, 3> kept = KeptFractions(*this, ones);
        for (size_t c = 0; c < 3; ++c)
            y[c] *= (1.0 - channelInteraction) / kept[c];
    }
    return {FromChromaticity(red, y[0]), FromChromaticity(green, y[1]), FromChromaticity(blue, y[2])};
}

Tristimulus Panel::Emit(double r, double g, double b, double u, double v) const {
    // Ten output bits give 1023 steps and one bit gives a single step, just on or off. The clamp
    // keeps the count at 1 or more, as it is a divisor below.
    const double levels = std::ldexp(1.0, std::clamp(outputBits, 1, 30)) - 1.0;
    const double contrastGain = controls.contrast / 50.0;
    // Contrast multiplies the signal and is neutral at 50. Brightness shifts it and is neutral at
    // 50 too, with at most 0.05 up at 100 or down at 0.
    const double brightnessOffset = (controls.brightness - 50.0) / 50.0 * 0.05;
    const std::array<double, 3>& gains = controls.preset >= 0 && controls.preset < int(presets.size())
                                             ? presets[size_t(controls.preset)].gains
                                             : controls.gains;
    const double drive[3] = {r, g, b};
    double s[3];
    double t[3];
    for (int c = 0; c < 3; ++c) {
        // The drive is rounded to a step the output can show before any control acts on it: 0.5 x
        // 1023 = 511.5 becomes step 512, that is 0.50049.
        const double q = std::round(Clamp01(drive[c]) * levels) / levels;
        s[c] = Clamp01(q * contrastGain + brightnessOffset);
        // The gain acts on the light after the tone response, not on the signal: a gain of 80
        // gives 80 percent of the channel's light at any drive.
        t[c] = tone[size_t(c)].Evaluate(s[c]) * gains[size_t(c)] / 100.0;
    }
    const std::array<double, 3> kept = KeptFractions(*this, t);
    const std::array<Tristimulus, 3> maxima = ChannelMaxima();
    const Chromaticity* primaries[3] = {&red, &green, &blue};
    // The black is the base to which the channels add. As part of the sum it is dimmed by the
    // backlight and the uniformity below like all other light.
    Tristimulus out = FromChromaticity(black, blackLuminance);
    for (int c = 0; c < 3; ++c) {
        const ChromaticityDrift& moving = drift[size_t(c)];
        // A drift changes only the colour; the luminance still comes from the channel's maximum.
        // It is read at the signal after contrast and brightness, the same one that went into the
        // tone response.
        const Tristimulus light = moving.points.empty()
                                      ? maxima[size_t(c)]
                                      : FromChromaticity(moving.At(s[c], *primaries[c]), maxima[size_t(c)].Y);
        out.X += kept[size_t(c)] * t[c] * light.X;
        out.Y += kept[size_t(c)] * t[c] * light.Y;
        out.Z += kept[size_t(c)] * t[c] * light.Z;
    }
    // A backlight of 80 in the top left corner of the built-in panel gives 0.8 x 0.955 = 0.764 of
    // the light.
    const double factor = controls.backlight / 100.0 * UniformityAt(uniformity, u, v);
    return {out.X * factor, out.Y * factor, out.Z * factor};
}

QByteArray Panel::Edid() const {
    // The buffer starts as zeros, so bytes not set below, such as the leading bytes of the
    // descriptors, stay 0 as the format expects. Offsets are fixed by the format, and the checksum
    // must come last.
    QByteArray e(128, '\0');
    auto set = [&e](int i, int value) { e[i] = char(uint8_t(value)); };
    const uint8_t header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    for (int i = 0; i < 8; ++i)
        set(i, header[i]);
    // Manufacturer: three letters, five bits each ('A' = 1), big-endian.
    uint16_t maker = 0;
    for (int i = 0; i < 3; ++i) {
        const QChar c = i < vendor.size() ? vendor.at(i) : QLatin1Char('A');
        // Letters count from 1, so "CVN" is 3, 22, 14 and packs to 0x0ECE, stored high byte first.
        // A short vendor is filled up with 'A', and any other character also counts as 'A', so a
        // panel built in code still gets a well-formed code.
        const int letter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? c.unicode() - 'A' + 1 : 1;
        maker = uint16_t((maker << 5) | letter);
    }
    set(8, maker >> 8);
    set(9, maker & 0xFF);
    set(10, productCode & 0xFF);
    set(11, (productCode >> 8) & 0xFF);
    // The serial number is stored low byte first, like the product code and unlike the
    // manufacturer code.
    for (int i = 0; i < 4; ++i)
        set(12 + i, (serialNumber >> (8 * i)) & 0xFF);
    set(16, 24);          // week of manufacture
    set(17, 2024 - 1990); // year of manufacture
    set(18, 1);           // EDID version 1.3
    set(19, 3);
    set(20, 0x80); // digital input
    set(21, 53);   // image size, cm
    set(22, 30);
    set(23, 120);  // gamma 2.2: (gamma - 1) * 100
    set(24, 0x0A); // RGB colour, preferred timing in the first descriptor
    // Chromaticity coordinates, 10 bits each.
    auto bits = [](double value) { return std::clamp(int(std::lround(value * 1024.0)), 0, 1023); };
    // Each coordinate is split: the low two bits of four values share a byte and the high eight
    // follow separately. For red x = 0.655 the value is 671, so 3 goes into byte 25 and 167 into
    // byte 27.
    const int rx = bits(red.x), ry = bits(red.y), gx = bits(green.x), gy = bits(green.y);
    const int bx = bits(blue.x), by = bits(blue.y), wx = bits(white.x), wy = bits(white.y);
    set(25, ((rx & 3) << 6) | ((ry & 3) << 4) | ((gx & 3) << 2) | (gy & 3));
    set(26, ((bx & 3) << 6) | ((by & 3) << 4) | ((wx & 3) << 2) | (wy & 3));
    set(27, rx >> 2);
    set(28, ry >> 2);
    set(29, gx >> 2);
    set(30, gy >> 2);
    set(31, bx >> 2);
    set(32, by >> 2);
    set(33, wx >> 2);
    set(34, wy >> 2);
    for (int i = 38; i < 54; ++i)
        set(i, 0x01); // standard timings unused
    // Detailed timing of the native mode (CEA-style blanking; pixel clock from the mode).
    const int width = std::clamp(bounds.width(), 1, 4095);
    // The timing descriptor has 12 bits for each size, eight in one byte and four in another, so
    // 4095 is the largest that fits.
    const int height = std::clamp(bounds.height(), 1, 4095);
    const int hBlank = 280, vBlank = 45;
    // The clock is stored in units of 10 kHz: 2200 x 1125 x 60 / 10000 = 14850, or 148.5 MHz, for
    // 1920 x 1080. The product is computed in 64 bits because large modes exceed 32, and is capped
    // at the 16 bits of its field.
    const int clock = int(std::min<int64_t>(65535, int64_t(width + hBlank) * (height + vBlank) * 60 / 10000));
    const int d = 54;
    set(d + 0, clock & 0xFF);
    set(d + 1, clock >> 8);
    set(d + 2, width & 0xFF);
    set(d + 3, hBlank & 0xFF);
    set(d + 4, ((width >> 8) << 4) | (hBlank >> 8));
    set(d + 5, height & 0xFF);
    set(d + 6, vBlank & 0xFF);
    set(d + 7, ((height >> 8) << 4) | (vBlank >> 8));
    set(d + 8, 88);
    set(d + 9, 44);
    set(d + 10, (4 << 4) | 5);
    set(d + 11, 0);
    set(d + 12, 531 & 0xFF);
    set(d + 13, 299 & 0xFF);
    set(d + 14, ((531 >> 8) << 4) | (299 >> 8));
    set(d + 17, 0x1E);
    // Text descriptors: 13 characters, ended by a line feed and padded with blanks.
    auto text = [&](int at, int tag, const QString& value) {
        set(at + 3, tag);
        QByteArray t = value.toLatin1().left(13);
        for (char& ch : t)
            if (uint8_t(ch) < 0x20 || uint8_t(ch) > 0x7E)
                ch = '?';
        // A text of three characters is followed by one line feed and nine blanks. One that fills
        // all 13 places has no line feed, as there is no room for it.
        for (int i = 0; i < 13; ++i)
            set(at + 5 + i, i < t.size() ? t[i] : (i == t.size() ? 0x0A : 0x20));
    };
    text(72, 0xFC, productName);
    // A panel without a serial number of its own (0) carries no serial text either, as such monitors do: a dummy
    // descriptor takes its place.
    if (serialNumber != 0)
        text(90, 0xFF, QString::number(serialNumber));
    else
        set(90 + 3, 0x10);
    // Range limits: 56-76 Hz vertical, 30-83 kHz horizontal, 170 MHz.
    const uint8_t range[18] = {0, 0, 0, 0xFD, 0, 56, 76, 30, 83, 17, 0, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    for (int i = 0; i < 18; ++i)
        set(108 + i, range[i]);
    set(126, 0); // no extension blocks
    // The last byte brings the sum of all 128 to a multiple of 256: a remainder of 200 needs 56.
    // The outer modulo turns 256 into 0 when the remainder is already 0.
    int sum = 0;
    for (int i = 0; i < 127; ++i)
        sum += uint8_t(e[i]);
    set(127, (256 - sum % 256) % 256);
    return e;
}

// ---- RoomLight

Tristimulus RoomLight::Reading() const { return FromChromaticity(white, lux / M_PI); }

// ---- World

World::World() : mNoise(instrument.seed) {}

// The copy goes on with the same noise sequence, reading count and disconnect state as the source
// at that moment. The mutex is not copied; each world has its own.
World::World(const World& other) : panels(other.panels), room(other.room), instrument(other.instrument) {
    std::lock_guard<std::mutex> lock(other.mNoiseMutex);
    mNoise = other.mNoise;
    mReadings = other.mReadings;
    mDisconnect = other.mDisconnect;
}

World& World::operator=(const World& other) {
    if (this == &other)
        return *this;
    // The source's state is first taken into locals, so the two mutexes are never held together.
    // Two threads assigning a to b and b to a at once would otherwise wait for each other without
    // end.
    std::mt19937_64 noise;
    int64_t readings = 0;
    std::optional<InstrumentFault> disconnect;
    {
        std::lock_guard<std::mutex> lock(other.mNoiseMutex);
        noise = other.mNoise;
        readings = other.mReadings;
        disconnect = other.mDisconnect;
    }
    std::lock_guard<std::mutex> lock(mNoiseMutex);
    panels = other.panels;
    room = other.room;
    instrument = other.instrument;
    mNoise = noise;
    mReadings = readings;
    mDisconnect = disconnect;
    return *this;
}

// Starts the noise again from the instrument's seed. A change of the seed has no effect until this
// is called, which is why FromJson and SetCurrent end with it.
void World::ReseedNoise() {
    std::lock_guard<std::mutex> lock(mNoiseMutex);
    mNoise.seed(instrument.seed);
}

std::optional<InstrumentFault> World::NextReading() {
    std::lock_guard<std::mutex> lock(mNoiseMutex);
    // Readings are counted from 1, and one that fails counts too. With a disconnect listed at
    // reading 3, the first two calls return nothing and the third and all later ones return that
    // entry until ResetInstrument.
    ++mReadings;
    if (mDisconnect)
        return mDisconnect;
    // The list is searched in its own order, so if two entries name the same reading the first one
    // is returned.
    for (const InstrumentFault& fault : instrument.faults) {
        if (fault.reading != mReadings)
            continue;
        if (fault.kind == InstrumentFault::Kind::Disconnect)
            mDisconnect = fault;
        return fault;
    }
    return std::nullopt;
}

bool World::InstrumentDisconnected() const {
    std::lock_guard<std::mutex> lock(mNoiseMutex);
    return mDisconnect.has_value();
}

int64_t World::ReadingsTaken() const {
    std::lock_guard<std::mutex> lock(mNoiseMutex);
    return mReadings;
}

// With the count back at 0 the listed failures occur again at the same readings. The noise goes on
// where it was; SetCurrent restarts both.
void World::ResetInstrument() {
    std::lock_guard<std::mutex> lock(mNoiseMutex);
    mReadings = 0;
    mDisconnect.reset();
}

Tristimulus World::AddNoise(const Tristimulus& exact) {
    std::lock_guard<std::mutex> lock(mNoiseMutex);
    auto one = [this](double value) {
        // Relative noise scales the value and absolute noise is added afterwards. A setting of 0
        // skips its draw, so a noise-free world returns positive values unchanged and does not
        // advance the generator.
        double out = value;
        if (instrument.relativeNoise > 0.0)
            out = value * (1.0 + std::normal_distribution<double>(0.0, instrument.relativeNoise)(mNoise));
        if (instrument.absoluteNoise > 0.0)
            out += std::normal_distribution<double>(0.0, instrument.absoluteNoise)(mNoise);
        // The instrument counts light: noise about a black of no light reads as zero, never below.
        return out < 0.0 ? 0.0 : out;
    };
    Tristimulus noisy;
    // Separate statements fix the order of the draws as X, Y, Z. With the same seed and the same
    // sequence of readings the noise therefore repeats.
    noisy.X = one(exact.X);
    noisy.Y = one(exact.Y);
    noisy.Z = one(exact.Z);
    return noisy;
}

// A variable that is set but empty counts as off, just like one that is not set.
bool World::Enabled() { return !qEnvironmentVariable("TAMSIN_SIMULATION").isEmpty(); }

World& World::Current() {
    // The variable is looked at on each call, so an empty one throws even when a world exists
    // already. Its content matters only for the first world; a later change to another value is
    // not read.
    const QString setting = qEnvironmentVariable("TAMSIN_SIMULATION");
    if (setting.isEmpty())
        throw WorldError(QString(), QStringLiteral("TAMSIN_SIMULATION"), QStringLiteral("simulation mode is off"));
    std::lock_guard<std::mutex> lock(gWorldMutex);
    if (!gWorld) {
        // The world is completed before it is stored. If the setting cannot be read, the exception
        // leaves the shared pointer empty and the next call tries again.
        auto world = std::make_unique<World>(FromSetting(setting));
        world->ReseedNoise();
        gWorld = std::move(world);
    }
    return *gWorld;
}

void World::SetCurrent(World world) {
    std::lock_guard<std::mutex> lock(gWorldMutex);
    if (gWorld)
        *gWorld = world; // keeps references handed out earlier valid
    else
        gWorld = std::make_unique<World>(world);
    // The new world begins from its seed and at reading 0, whatever the world passed in had
    // already used up.
    gWorld->ReseedNoise();
    gWorld->ResetInstrument();
}

World World::BuiltIn() {
    World world;
    world.panels.push_back(BuiltInPanel());
    world.room = RoomLight{};
    world.instrument = Instrument{};
    world.instrument.readMs = 200;
    world.ReseedNoise();
    return world;
}

// Without noise a reading equals the computed light, so tests can compare exact numbers.
World World::ForTests() {
    World world = BuiltIn();
    world.instrument.relativeNoise = 0.0;
    world.instrument.absoluteNoise = 0.0;
    world.instrument.readMs = 0;
    return world;
}

World World::FromJson(const QByteArray& json, const QString& sourceName) {
    const Reader reader(sourceName);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        reader.Fail(
            QString(),
            QStringLiteral("not valid JSON at offset %1: %2").arg(parseError.offset).arg(parseError.errorString()));
    if (!document.isObject())
        reader.Fail(QString(), QStringLiteral("the world must be a JSON object"));
    const QJsonObject root = document.object();

    // Reading starts from the built-in world, so an empty JSON object gives that world and each
    // part left out keeps its defaults.
    World world = BuiltIn();
    if (root.contains(QStringLiteral("panels"))) {
        const QJsonArray list = reader.Array(root.value(QStringLiteral("panels")), QStringLiteral("panels"));
        if (list.size() > kMaxPanels)
            reader.Fail(QStringLiteral("panels"), QStringLiteral("holds more than %1 panels").arg(kMaxPanels));
        // A list in the file replaces the built-in panel; an empty list leaves a world without
        // panels.
        world.panels.clear();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString path = Reader::Index(QStringLiteral("panels"), i);
            // Each panel starts from the built-in one and not from the panel before it, so a
            // setting made for one panel does not carry over to the next; only the position below
            // depends on it.
            Panel panel = BuiltInPanel();
            if (i > 0) {
                // Defaults of further panels: to the right of the one before, with an identity of their own.
                const Panel& before = world.panels.back();
                // QRect::right() is the last column inside the rectangle, so one more is needed
                // for panels that touch: after a panel of 1920 columns at 0 the next starts at
                // 1920.
                panel.bounds.moveTo(before.bounds.right() + 1, before.bounds.top());
                panel.name = QStringLiteral("Virtual-%1").arg(i + 1);
                panel.serialNumber += uint32_t(i);
                // The last two digits of the built-in identifier are replaced by the panel's
                // number in hexadecimal, 02 for the second and 0a for the tenth, which keeps its
                // length.
                panel.uuid.chop(2);
                panel.uuid += QStringLiteral("%1").arg(i + 1, 2, 16, QLatin1Char('0'));
            }
            reader.PanelFrom(reader.Object(list.at(i), path), path, panel);
            // Only names that are present are compared, so several panels may go without a
            // connector. The new panel is not in the list yet and cannot match itself.
            for (size_t j = 0; j < world.panels.size(); ++j)
                if (!panel.connector.isEmpty() && world.panels[j].connector == panel.connector)
                    reader.Fail(Reader::Key(path, QStringLiteral("connector")),
                                QStringLiteral("is the connector of panels[%1] already").arg(j));
            world.panels.push_back(std::move(panel));
        }
    }
    if (root.contains(QStringLiteral("room"))) {
        const QString f = QStringLiteral("room");
        const QJsonObject o = reader.Object(root.value(f), f);
        world.room.lux = reader.Number(o, f, QStringLiteral("lux"), world.room.lux, 0.0, 1e6);
        world.room.white = reader.Xy(o, f, QStringLiteral("white"), world.room.white);
    }
    if (root.contains(QStringLiteral("instrument"))) {
        const QString f = QStringLiteral("instrument");
        const QJsonObject o = reader.Object(root.value(f), f);
        Instrument& k = world.instrument;
        k.model = reader.String(o, f, QStringLiteral("model"), k.model);
        k.serial = reader.String(o, f, QStringLiteral("serial"), k.serial);
        k.version = reader.String(o, f, QStringLiteral("version"), k.version);
        k.relativeNoise = reader.Number(o, f, QStringLiteral("relativeNoise"), k.relativeNoise, 0.0, 1.0);
        k.absoluteNoise = reader.Number(o, f, QStringLiteral("absoluteNoise"), k.absoluteNoise, 0.0, 1e3);
        // The upper limit is 2 to the power of 53. Beyond it doubles no longer hold every whole
        // number, and the seed read could differ from the one written.
        k.seed = uint64_t(reader.Integer(o, f, QStringLiteral("seed"), int64_t(k.seed), 0, 9007199254740992.0));
        k.readMs = int(reader.Integer(o, f, QStringLiteral("readMs"), k.readMs, 0, 60000));
        if (o.contains(QStringLiteral("faults"))) {
            const QString fp = Reader::Key(f, QStringLiteral("faults"));
            const QJsonArray list = reader.Array(o.value(QStringLiteral("faults")), fp);
            k.faults.clear();
            for (qsizetype i = 0; i < list.size(); ++i) {
                const QString path = Reader::Index(fp, i);
                const QJsonObject entry = reader.Object(list.at(i), path);
                InstrumentFault fault;
                // The reading has no sensible default, so it is demanded here. The 1 handed to
                // Integer below as the current value is therefore not used.
                if (!entry.contains(QStringLiteral("reading")))
                    reader.Fail(Reader::Key(path, QStringLiteral("reading")), QStringLiteral("is required"));
                fault.reading = reader.Integer(entry, path, QStringLiteral("reading"), 1, 1, 9007199254740992.0);
                // A missing kind yields an empty text, which matches none of the three names and
                // ends in the same error as an unknown one.
                const QString kind = reader.String(entry, path, QStringLiteral("kind"), QString());
                if (kind == QLatin1String("fail"))
                    fault.kind = InstrumentFault::Kind::Fail;
                else if (kind == QLatin1String("disconnect"))
                    fault.kind = InstrumentFault::Kind::Disconnect;
                else if (kind == QLatin1String("nan"))
                    fault.kind = InstrumentFault::Kind::NaN;
                else
                    reader.Fail(Reader::Key(path, QStringLiteral("kind")),
                                QStringLiteral("must be \"fail\", \"disconnect\" or \"nan\""));
                // 0 is success and 1 and 2 mean completed and cancelled to the programs.
                fault.code = reader.Integer(entry, path, QStringLiteral("code"), fault.code, 3, 2147483647.0);
                k.faults.push_back(fault);
            }
        }
    }
    // The file may have changed the seed after BuiltIn had started the generator with the default
    // one.
    world.ReseedNoise();
    return world;
}

World World::FromFile(const QString& path) {
    constexpr qint64 kMaxSize = 16 * 1024 * 1024;
    int number = 0;
    // Failure comes back as an empty optional with the reason in number, using errno values. The
    // size limit and a path that is no regular file get texts of their own; other reasons use the
    // system's text.
    const std::optional<QByteArray> json = files::ReadCapped(path, kMaxSize, nullptr, &number);
    if (json)
        return FromJson(*json, path);
    if (number == EFBIG)
        throw WorldError(path, QString(), QStringLiteral("is larger than 16 MB"));
    if (number == EINVAL)
        throw WorldError(path, QString(), QStringLiteral("is not a regular file"));
    throw WorldError(path, QString(), QStringLiteral("cannot be read: %1").arg(qt_error_string(number)));
}

// The word "default" is taken before any file name, so a file of that name has to be given with a
// path, such as "./default".
World World::FromSetting(const QString& setting) {
    if (setting == QLatin1String("default"))
        return BuiltIn();
    return FromFile(setting);
}

} // namespace simulation
