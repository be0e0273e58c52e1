/*
 * Measures how closely a display reproduces a list of reference colours and writes the figures to
 * the results document. FillLabColors loads the references and sizes the result vectors; Body
 * measures five device colours, derives the display model from them, then shows, measures and
 * rates each reference, storing its results at the same index. Both ways of running share Body and
 * differ only in how a patch is shown and a stop is noticed. Load the file before a run and call
 * Report after it, since mOutcome decides whether Report writes anything.
 */
#include "analyzer/measurements/accuracy/CalibrationAccuracyThread.h"

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/PatchFile.h"
#include "analyzer/measurements/ResultText.h"
#include "analyzer/measurements/colour/AnalysisLCMS.h"
#include "common/colour/CIE2000.h"
#include "common/colour/LCMS.h"
#include "platform/files/CappedRead.h"
#include "platform/l10n/Localization.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Reference files are small text files; anything larger is not one.
constexpr qint64 kMaxFileBytes = 1 << 20;

// Adds the common prefix, so callers pass only the last part of the key, such as kNoSensor.
QString Text(const char* key, const char* english) {
    return l10n::Lookup(QStringLiteral("CalibrationAccuracy.") + QLatin1String(key), QString::fromUtf8(english));
}

} // namespace

CalibrationAccuracyThread::CalibrationAccuracyThread(Measurements& sensor, AccuracyDisplay& display,
                                                     std::shared_ptr<RunToken> token)
    : Task(std::move(token)), mSensor(sensor), mDisplay(display) {}

// The body uses this object's members: its worker ends before they go.
CalibrationAccuracyThread::~CalibrationAccuracyThread() { EndWorker(); }

// Returns false in every case, so that getDeviceSpace can record the failure and leave in one
// statement. Body ignores the result and returns mOutcome instead.
bool CalibrationAccuracyThread::Fail(const QString& message) {
    mFailure = message;
    mOutcome = Outcome::Failed;
    return false;
}

// Reads into the member lists directly and empties them again on failure, so a bad line late in
// the file never leaves the patches before it behind. The result is true for failure, not for
// success.
bool CalibrationAccuracyThread::FillLabColors(const QString& fileName) {
    names.clear();
    originColorsLab.clear();
    mFileProblem.clear();
    bool failed = false;
    std::optional<QByteArray> content;
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        failed = true;
    else if (!(content = files::ReadCapped(fileName, kMaxFileBytes))) {
        mFileProblem = QStringLiteral("Wrong file format");
        failed = true;
    }
    if (!failed) {
        static const QRegularExpression pattern(
            QStringLiteral("^\\w+\\s-?\\d+\\.?\\d*\\s-?\\d+\\.?\\d*\\s-?\\d+\\.?\\d*$"));
        // The piece after a final newline is empty and is skipped like any blank line. One
        // carriage return is taken off first, so files with CRLF line ends read the same.
        for (QByteArray raw : content->split('\n')) {
            if (raw.endsWith('\r'))
                raw.chop(1);
            if (raw.isEmpty())
                continue;
            // \w and \d of the pattern are ASCII classes here: a line with any other character is not of the form.
            const bool ascii = std::all_of(raw.begin(), raw.end(), [](char c) { return uchar(c) < 0x80; });
            const QString line = QString::fromLatin1(raw);
            // The pattern's \s also matches a space, so the field count is what insists on tabs:
            // "A 50 0 0" matches the pattern but splits into one field and is refused.
            const QStringList fields = line.split(u'\t');
            if (!ascii || !pattern.match(line).hasMatch() || fields.size() != 4) {
                mFileProblem = QStringLiteral("Wrong file format");
                failed = true;
                break;
            }
            // Tested before the append, so patch 1024 is still accepted and the next well-formed
            // line fails the whole file. Blank lines do not count.
            if (names.size() == accuracy::kMaxPatches) {
                mFileProblem = QStringLiteral("Wrong file format: a patch file holds at most %1 patches")
                                   .arg(accuracy::kMaxPatches);
                failed = true;
                break;
            }
            names << fields[0];
            originColorsLab.push_back(makeLabColor(fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble()));
        }
    }
    if (failed) {
        names.clear();
        originColorsLab.clear();
    }
    // Gives every result vector the length of the reference list, zero after a failure. Body and
    // Report index them all with one counter and do no bounds checks, so the lengths must stay
    // equal. Results of an earlier run are overwritten here too.
    const size_t n = originColorsLab.size();
    deltaE.assign(n, 0.0);
    measuredColorsLab.assign(n, {});
    measuredColorsXYZ.assign(n, {});
    originColorsRGB.assign(n, QColor(0, 0, 0));
    measuredColorsRGB.assign(n, QColor(0, 0, 0));
    return failed;
}

// Solves grey / white = (192/255)^gamma for gamma. A grey at 0.5356 of the white gives ln 0.5356 /
// ln 0.7529, about 2.2. Only the ratio counts, so it does not matter whether the luminances are
// absolute or relative, but both must be above zero.
double CalibrationAccuracyThread::getDeviceGamma() const {
    return std::log(deviceSpaceY[1] / deviceSpaceY[0]) / std::log(192.0 / 255.0);
}

// Measures the five colours in the fixed order white, grey, red, green, blue, which the rest of
// the class relies on by index. On false, mOutcome is already set to Cancelled or Failed.
bool CalibrationAccuracyThread::getDeviceSpace(const std::function<bool(const QColor&)>& show) {
    static const QColor kDevice[5] = {QColor(255, 255, 255), QColor(192, 192, 192), QColor(255, 0, 0),
                                      QColor(0, 255, 0), QColor(0, 0, 255)};
    for (size_t k = 0; k < 5; ++k) {
        if (!show(kDevice[k])) {
            mOutcome = Outcome::Cancelled;
            return false;
        }
        const std::optional<XYZColor> reading = mSensor.TryMeasure();
        if (!reading)
            return Fail(Text("kReadingFailed", "The sensor gave no reading. Check that it is connected and placed on "
                                               "the screen, then run the test again."));
        // The raw reading is kept apart because the deviceSpace arrays are divided by the white
        // below, while PrimariesLit and Report need the values as the sensor gave them.
        deviceReadings[k] = *reading;
        deviceSpaceX[k] = reading->X;
        deviceSpaceY[k] = reading->Y;
        deviceSpaceZ[k] = reading->Z;
    }
    // A white without light or a grey not darker than the white leaves the model without a scale or an exponent.
    if (!Measurements::IsLight(deviceSpaceY[0]) || !Measurements::IsLight(deviceSpaceY[1]) ||
        !(deviceSpaceY[1] < deviceSpaceY[0]))
        return Fail(Text("kReadingsUnusable", "The sensor's readings of white and grey cannot be used (no light or "
                                              "no difference). Check the sensor's placement and run the test again."));
    deviceGamma = getDeviceGamma();
    // Copied before the loop, whose first pass turns deviceSpaceY[0] into 1; dividing by the array
    // element itself would leave the other four colours unscaled.
    deviceWhiteY = deviceSpaceY[0];
    for (size_t k = 0; k < 5; ++k) {
        deviceSpaceX[k] /= deviceWhiteY;
        deviceSpaceY[k] /= deviceWhiteY;
        deviceSpaceZ[k] /= deviceWhiteY;
    }
    return true;
}

// Skips white and grey, which getDeviceSpace has already checked. It tests the raw readings
// because the light threshold applies to absolute luminance, not to values relative to the white.
bool CalibrationAccuracyThread::PrimariesLit() const {
    return std::all_of(deviceReadings.begin() + 2, deviceReadings.end(),
                       [](const XYZColor& c) { return Finite(c) && Measurements::IsLight(c.Y); });
}

// Goes from Lab to XYZ against D50, adapts that to the display's own white, and applies the
// inverse of the matrix built from the measured white and primaries to get linear channel values.
// The exponent then turns these into drive levels: a linear 0.5 at gamma 2.2 gives 0.7297, times
// 255 is 186. Black is returned when no matrix can be built or inverted.
QColor CalibrationAccuracyThread::ConvertLab2RGB(const Types::LabColor& colour) const {
    double Xw, Yw, Zw;
    LCMS::cmsD50_XYZ(Xw, Yw, Zw);
    double X, Y, Z;
    LCMS::cmsLab2XYZ(colour.L, colour.a, colour.b, X, Y, Z, Xw, Yw, Zw);
    double Xa, Ya, Za;
    LCMS::cmsAdaptToIlluminant(X, Y, Z, Xw, Yw, Zw, deviceSpaceX[0], deviceSpaceY[0], deviceSpaceZ[0], Xa, Ya, Za);

    auto xyY = [&](size_t k) {
        const double s = deviceSpaceX[k] + deviceSpaceY[k] + deviceSpaceZ[k];
        return LCMS::cmsCIExyY{deviceSpaceX[k] / s, deviceSpaceY[k] / s, deviceSpaceY[k]};
    };
    LCMS::MAT3 matrix, inverse;
    int component[3] = {0, 0, 0};
    if (LCMS::cmsBuildRGB2XYZtransferMatrix(matrix, xyY(0), {xyY(2), xyY(3), xyY(4)}) &&
        LCMS::MAT3inverse(matrix, inverse)) {
        LCMS::VEC3 adapted, linear;
        LCMS::VEC3init(adapted, Xa, Ya, Za);
        LCMS::MAT3eval(linear, inverse, adapted);
        for (int c = 0; c < 3; ++c) {
            double value = linear.n[c];
            // Negative channels belong to colours outside the display's gamut, and a fractional
            // power of them would be not-a-number. The negated comparison sends a not-a-number
            // input to zero as well.
            if (!(value > 0.0))
                value = 0.0;
            value = std::pow(value, 1.0 / deviceGamma);
            // A colour beyond the display's white would need more than full drive: the patch shows full drive.
            component[c] = int(std::lround(std::clamp(value * 255.0, 0.0, 255.0)));
        }
    }
    return QColor(component[0], component[1], component[2]);
}

// The opposite direction: scales an absolute reading by the white's luminance and adapts from the
// display's white to D50, so the display's white becomes Lab 100, 0, 0. With a white of 120 cd/m2,
// a neutral reading of 60 has Y = 0.5 and L of about 76.
Types::LabColor CalibrationAccuracyThread::ConvertXYZ2Lab(const XYZColor& colour) const {
    const double X = colour.X / deviceWhiteY, Y = colour.Y / deviceWhiteY, Z = colour.Z / deviceWhiteY;
    double Xd, Yd, Zd;
    LCMS::cmsD50_XYZ(Xd, Yd, Zd);
    double Xa, Ya, Za;
    LCMS::cmsAdaptToIlluminant(X, Y, Z, deviceSpaceX[0], deviceSpaceY[0], deviceSpaceZ[0], Xd, Yd, Zd, Xa, Ya, Za);
    Types::LabColor lab;
    LCMS::cmsXYZ2Lab(Xa, Ya, Za, lab.L, lab.a, lab.b, Xd, Yd, Zd);
    return lab;
}

double CalibrationAccuracyThread::CountDeltaE(const Types::LabColor& reference, const Types::LabColor& measured) const {
    return CIE2000::DeltaE2000(reference.L, reference.a, reference.b, measured.L, measured.a, measured.b);
}

// The show callback cannot report a cancellation here, so the stop flag takes effect only where
// Body asks for it, before each patch; the five device colours are measured regardless.
CalibrationAccuracyThread::Outcome CalibrationAccuracyThread::Run(const std::atomic<bool>& stop) {
    return Body(
        [this](const QColor& colour) {
            mDisplay.ShowPatch(colour);
            return true;
        },
        [&stop] { return stop.load(); });
}

// Suspend holds the worker until Event_UpdateUI answers with Resume under the same number, so no
// reading is taken before the patch is up. A false from Suspend reaches Body as a refused patch
// and ends the run as cancelled.
void CalibrationAccuracyThread::Event_Run() {
    const auto show = [this](const QColor& colour) {
        UpdateUI({{QStringLiteral("where"), qlonglong(kShowPatch)}, {QStringLiteral("colour"), colour}});
        return Suspend(kShowPatch);
    };
    Body(show, [this] { return Stopped(); });
    UpdateUI({{QStringLiteral("where"), qlonglong(kEnded)}});
}

void CalibrationAccuracyThread::Event_UpdateUI(const QVariantMap& message) {
    switch (message.value(QStringLiteral("where")).toLongLong()) {
    case kShowPatch:
        mDisplay.ShowPatch(message.value(QStringLiteral("colour")).value<QColor>());
        // Must follow ShowPatch: the worker goes on to measure as soon as it is resumed.
        Resume(kShowPatch);
        break;
    case kEnded:
        emit ended(mOutcome);
        break;
    default:
        break;
    }
}

// Every way out sets mOutcome first, since the started run discards the return value and
// Event_UpdateUI and Report read the member.
CalibrationAccuracyThread::Outcome CalibrationAccuracyThread::Body(const std::function<bool(const QColor&)>& show,
                                                                   const std::function<bool()>& stopped) {
    mFailure.clear();
    if (!mSensor.IsAvailable()) {
        Fail(Text("kNoSensor", "No sensor is connected: the colour-accuracy test needs one."));
        return mOutcome;
    }
    if (!getDeviceSpace(show))
        return mOutcome;
    // Without light in a primary there is no model to show the patches through: every one would be black.
    if (!PrimariesLit()) {
        mOutcome = Outcome::Finished;
        return mOutcome;
    }
    const size_t n = originColorsLab.size();
    for (size_t i = 0; i < n; ++i)
        originColorsRGB[i] = ConvertLab2RGB(originColorsLab[i]);
    for (size_t i = 0; i < n; ++i) {
        // The stop is checked before showing, so a cancelled run puts up no further patch.
        if (stopped() || !show(originColorsRGB[i])) {
            mOutcome = Outcome::Cancelled;
            return mOutcome;
        }
        const std::optional<XYZColor> reading = mSensor.TryMeasure();
        if (!reading || !Finite(*reading)) {
            Fail(Text("kReadingFailed", "The sensor gave no reading. Check that it is connected and placed on the "
                                        "screen, then run the test again."));
            return mOutcome;
        }
        measuredColorsXYZ[i] = *reading;
        measuredColorsLab[i] = ConvertXYZ2Lab(*reading);
        deltaE[i] = CountDeltaE(originColorsLab[i], measuredColorsLab[i]);
        // The measured colour goes back through the same model, which gives the RGB value that the
        // report stores as mRGB.
        measuredColorsRGB[i] = ConvertLab2RGB(measuredColorsLab[i]);
    }
    mOutcome = Outcome::Finished;
    return mOutcome;
}

void CalibrationAccuracyThread::Report(QDomDocument& document) const {
    if (mOutcome != Outcome::Finished)
        return;
    QDomElement root = document.documentElement();
    if (root.isNull())
        return;
    QDomElement element = document.createElement(QStringLiteral("coloraccuracy"));
    root.appendChild(element);
    // The readings the display's model is made of: the report checks them before it rates the patches.
    const char* const kDevice[5] = {"white", "grey", "red", "green", "blue"};
    for (size_t k = 0; k < 5; ++k)
        ResultText::AddTextElement(document, element, QLatin1String(kDevice[k]),
                                   ResultText::XYZ2Str(deviceReadings[k]));
    // With a dark primary, Body stops before the patches, yet the vectors still have the file's
    // length and hold their initial zeros. Counting them as none keeps those zeros out of the
    // report.
    const size_t n = PrimariesLit() ? measuredColorsLab.size() : 0;
    // A run without patches has no differences to sum up: its element says only that nothing was measured.
    if (n == 0) {
        ResultText::AddTextElement(document, element, QStringLiteral("samples"), QStringLiteral("0"));
        return;
    }
    // Starting values that the first sample replaces, as a colour difference is never negative and
    // stays far below the upper one. The early return above ensures at least one sample, so the
    // average never divides by zero.
    double minimum = 999999.0, maximum = -1.0, sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        minimum = std::min(minimum, deltaE[i]);
        maximum = std::max(maximum, deltaE[i]);
        sum += deltaE[i];
    }
    ResultText::AddTextElement(document, element, QStringLiteral("min"), ResultText::DeltaE2Str(minimum));
    ResultText::AddTextElement(document, element, QStringLiteral("max"), ResultText::DeltaE2Str(maximum));
    ResultText::AddTextElement(document, element, QStringLiteral("avg"), ResultText::DeltaE2Str(sum / double(n)));
    for (size_t i = 0; i < n; ++i) {
        QDomElement sample = document.createElement(QStringLiteral("sample"));
        element.appendChild(sample);
        ResultText::AddTextElement(document, sample, QStringLiteral("name"), names.value(qsizetype(i)));
        ResultText::AddTextElement(document, sample, QStringLiteral("oLab"), ResultText::Lab2Str(originColorsLab[i]));
        ResultText::AddTextElement(document, sample, QStringLiteral("mLab"), ResultText::Lab2Str(measuredColorsLab[i]));
        ResultText::AddTextElement(document, sample, QStringLiteral("deltaE"), ResultText::DeltaE2Str(deltaE[i]));
        ResultText::AddTextElement(document, sample, QStringLiteral("mRGB"), ResultText::RGB2Str(measuredColorsRGB[i]));
    }
}
