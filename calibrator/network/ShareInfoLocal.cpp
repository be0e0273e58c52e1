/*
 * Builds the XML sections that describe displays in a report and starts the sending of usage
 * reports. CreateRecord writes an Information element for each reported display, holding its
 * monitor, raw readings, targets and calibration results, and then one hardware section. The Add
 * functions append to the element they are given, so call order is element order. Shared state is
 * the session set by UseSession and the reader set by SetTuningReader; without them there is no
 * session display or list, and tuning is reported as inactive.
 */
#include "calibrator/network/ShareInfoLocal.h"

#include "calibrator/state/AppQuit.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/network/ShareInfo.h"
#include "common/records/DisplayInfo.h"
#include "platform/files/XmlFront.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/RampLevel.h"

#include <QLocale>

#include <stdexcept>

namespace ShareInfoLocal {

namespace {

TuningReader gTuningReader;
// The session whose displays the reports describe, as Install was handed it.
const DisplaySession* gSession = nullptr;

const LutrixTracker* SessionList() { return gSession ? gSession->List().get() : nullptr; }

void AddColour(QDomDocument& document, QDomElement& parent, const QString& name, const XYZColor& colour) {
    ShareInfo::AddTextElement(document, parent, name, XYZ2Str(colour));
}

// Readings of the display, one element each.
using Reading = void (Lutrix::*)(XYZColor&) const;
// Pairs an element name with the getter that fills it, so a table's row order is the order of the
// elements in the report.
struct ReadingRow {
    const char* name;
    Reading reading;
};
void AddReadings(QDomDocument& document, QDomElement& parent, const Lutrix& display,
                 std::initializer_list<ReadingRow> rows) {
    for (const ReadingRow& row : rows) {
        XYZColor c;
        (display.*row.reading)(c);
        AddColour(document, parent, QLatin1String(row.name), c);
    }
}

QString OnOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

// Four decimals to the nearest 0.0001, at least one digit before the mark.
QString Fixed4(double value) { return QLocale::c().toString(value, 'f', 4); }

} // namespace

// The C locale keeps the decimal point whatever the user's language, which leaves the semicolon as
// the one separator. X 0.95047, Y 1 and Z 1.08883 give "0.9505;1.0000;1.0888".
QString XYZ2Str(const XYZColor& colour) {
    return Fixed4(colour.X) + QLatin1Char(';') + Fixed4(colour.Y) + QLatin1Char(';') + Fixed4(colour.Z);
}

QString GammaText(double gamma) { return QLocale::c().toString(gamma, 'f', 1); }

QString DecimalText(double value) { return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest); }

// After the swap the parameter holds the former reader, which is returned so that the caller can
// put it back later.
TuningReader SetTuningReader(TuningReader reader) {
    std::swap(gTuningReader, reader);
    return reader;
}

// The document must already have its root element, because the type is appended to it.
void WriteType(QDomDocument& document, bool isError) {
    QDomElement root = document.documentElement();
    ShareInfo::AddTextElement(document, root, QStringLiteral("ReportType"),
                              isError ? QStringLiteral("ErrorReport") : QStringLiteral("ShareInfo"));
}

void CreateRecord(QDomDocument& document, QDomElement& parent, Lutrix* display, const QDomDocument*) {
    // The connected sensor's serial, also where no record holds it yet.
    ShareInfo::Withhold(Globals::gSensorSerial);
    for (Lutrix* each : ShareInfo::ReportedDisplays(display, SessionList()))
        AddInformation(document, parent, *each);
    // Outside the loop: the hardware is written once for the whole report, even when no display is
    // listed.
    AddHardwareMonitor(document, parent);
}

// Raw measurements go inside the monitor element, while the calibration is its sibling under
// Information.
void AddInformation(QDomDocument& document, QDomElement& parent, Lutrix& display) {
    QDomElement information = ShareInfo::AddElement(document, parent, QStringLiteral("Information"));
    QDomElement monitor = ShareInfo::AddMonitor(document, information, display);
    AddMeasurements(document, monitor, display);
    AddCalibration(document, information, display);
}

void AddMeasurements(QDomDocument& document, QDomElement& monitor, Lutrix& display) {
    QDomElement measurements = ShareInfo::AddElement(document, monitor, QStringLiteral("Measurements"));
    AddReadings(document, measurements, display,
                {{"Black", &Lutrix::GetUncorrectedBlack},
                 {"White", &Lutrix::GetUncorrectedWhite},
                 {"Gray", &Lutrix::GetUncorrectedGray}});
    // Ramps 1 to 4 are the uncorrected ones. Number 5, the corrected white ramp, shares the stem
    // "Whi" with number 4 and is therefore written under Calibration, where the parent tells them
    // apart.
    for (int64_t ramp = 1; ramp <= 4; ++ramp)
        AddXXXRamp(display, document, measurements, ramp);
}

void AddCalibration(QDomDocument& document, QDomElement& information, Lutrix& display) {
    QDomElement calibration = ShareInfo::AddElement(document, information, QStringLiteral("Calibration"));
    QDomElement target = ShareInfo::AddElement(document, calibration, QStringLiteral("TargetValues"));
    AddReadings(document, target, display, {{"WhitePoint", &Lutrix::GetTargetWhitePoint}});
    ShareInfo::AddTextElement(document, target, QStringLiteral("Gamma"), GammaText(display.GetTargetGamma()));
    ShareInfo::AddTextElement(document, target, QStringLiteral("Brightness"),
                              DecimalText(display.GetTargetWhiteLuminance()));
    // This flag and the next split one setting in two, so at most one is on: Iterative gives
    // GrayBalance "off" and GrayBalanceIter "on", and a value that is neither gives "off" twice.
    ShareInfo::AddTextElement(document, target, QStringLiteral("GrayBalance"),
                              OnOff(display.mGrayBalanced == lutrix::GrayBalance::Balanced));
    ShareInfo::AddTextElement(document, target, QStringLiteral("GrayBalanceIter"),
                              OnOff(display.mGrayBalanced == lutrix::GrayBalance::Iterative));
    ShareInfo::AddTextElement(document, target, QStringLiteral("AmbientLight"),
                              OnOff(display.mAmbientLight >= lutrix::Number(lutrix::AmbientLight::Measured)));
    ShareInfo::AddTextElement(document, target, QStringLiteral("VireoCertification"),
                              OnOff(display.mCertifyThisDisplay == 1));
    ShareInfo::AddTextElement(document, calibration, QStringLiteral("TargetName"), display.GetTargetName());
    ShareInfo::AddTextElement(document, calibration, QStringLiteral("CalibrationMode"),
                              DisplayInfo::GetValue(&display, QStringLiteral("CalibrationMode"), QString()));
    // The name the user typed for the profile may name a client: the receiver keeps the field, empty.
    ShareInfo::AddTextElement(document, calibration, QStringLiteral("ProfileName"), QString());
    QDomElement measurements = ShareInfo::AddElement(document, calibration, QStringLiteral("Measurements"));
    double gamma = 0, fit = 0;
    display.GammaCalibrated(gamma, fit);
    ShareInfo::AddTextElement(document, measurements, QStringLiteral("CalibratedGamma"), GammaText(gamma));
    // Cleared so that a getter that leaves its argument alone yields "0.0" here and not the
    // calibrated gamma again.
    gamma = 0;
    display.GammaUncalibrated(gamma, fit);
    ShareInfo::AddTextElement(document, measurements, QStringLiteral("UncalibratedGamma"), GammaText(gamma));
    AddReadings(document, measurements, display,
                {{"Black", &Lutrix::GetCorrectedBlack},
                 {"White", &Lutrix::GetCorrectedWhite},
                 {"Red", &Lutrix::GetCorrectedRed},
                 {"Green", &Lutrix::GetCorrectedGreen},
                 {"Blue", &Lutrix::GetCorrectedBlue}});
    AddXXXRamp(display, document, measurements, 5);
    AddVireoTune(document, calibration, display);
}

void AddVireoTune(QDomDocument& document, QDomElement& calibration, Lutrix& display) {
    // A missing reader and a reader without a tuning for this display are treated alike: both lead
    // to the element with Active "no".
    const std::optional<QString> tuning = gTuningReader ? gTuningReader(display) : std::nullopt;
    if (!tuning) {
        QDomElement none = ShareInfo::AddElement(document, calibration, QStringLiteral("VireoTune"));
        ShareInfo::AddTextElement(document, none, QStringLiteral("Active"), QStringLiteral("no"));
        return;
    }
    // The tag's text carries its closing NUL.
    QByteArray text = tuning->toUtf8();
    // NUL is not a legal XML character, so it has to go before the text is parsed; the loop also
    // handles several in a row.
    while (text.endsWith('\0'))
        text.chop(1);
    QDomDocument saved;
    QString why;
    // Nothing in this file catches the exception, so it ends CreateRecord midway and the elements
    // appended so far stay in the document.
    if (!files::ParseXml(text, saved, &why))
        throw std::runtime_error("ShareInfoLocal.AddVireoTune: the tuning is no XML document: " + why.toStdString());
    // A DOM node belongs to the document that created it, hence the deep copy into this one before
    // it is appended.
    QDomNode copy = document.importNode(saved.firstChild(), true);
    calibration.appendChild(copy);
    ShareInfo::AddTextElement(document, copy, QStringLiteral("Active"), QStringLiteral("yes"));
}

// Asks the reader twice: first without a buffer to learn the count, then with a buffer of that
// size to fetch the samples.
std::optional<Ramp> ReadRamp(const RampReader& reader) {
    Ramp ramp;
    reader(ramp.count, ramp.time, nullptr);
    // A negative count means there is no ramp, and AddXXXRamp then writes nothing. A count of 0 is
    // still a ramp: its count and time are reported, with an empty ramp element.
    if (ramp.count < 0)
        return std::nullopt;
    // Kept separately because the second call may overwrite ramp.count, while the buffer's size
    // stays what it was.
    const int32_t capacity = ramp.count;
    ramp.samples.resize(size_t(capacity));
    reader(ramp.count, ramp.time, capacity > 0 ? ramp.samples.data() : nullptr);
    // The buffer holds the first answer's count: a larger second answer is read no further than that.
    ramp.count = std::clamp(ramp.count, 0, capacity);
    // Drops samples that the second answer did not deliver: 17 announced and 12 filled leaves 12.
    // A negative second answer was clamped to 0 and leaves none.
    ramp.samples.resize(size_t(ramp.count));
    return ramp;
}

// The stem "Red" produces RedCount, RedTime and RedRamp. For an empty ramp the last index passed
// on is -1, which WriteRamp accepts.
void AddRamp(QDomDocument& document, QDomElement& parent, const QString& stem, const Ramp& ramp) {
    ShareInfo::AddTextElement(document, parent, stem + QStringLiteral("Count"), QString::number(ramp.count));
    ShareInfo::AddTextElement(document, parent, stem + QStringLiteral("Time"), QString::number(ramp.time));
    WriteRamp(document, parent, stem + QStringLiteral("Ramp"), int64_t(ramp.samples.size()) - 1, ramp.samples);
}

void AddXXXRamp(Lutrix& display, QDomDocument& document, QDomElement& parent, int64_t number) {
    using Getter = void (Lutrix::*)(int32_t&, int32_t&, XYZColor*) const;
    struct Row {
        Getter getter;
        const char* stem;
    };
    static const Row kRamps[] = {{&Lutrix::GetUncorrectedRampRed, "Red"},
                                 {&Lutrix::GetUncorrectedRampGrn, "Grn"},
                                 {&Lutrix::GetUncorrectedRampBlu, "Blu"},
                                 {&Lutrix::GetUncorrectedRampWhi, "Whi"},
                                 {&Lutrix::GetCorrectedRampWhi, "Whi"}};
    // Guards the table index below. Numbers count from 1, so 3 picks kRamps[2], the blue ramp.
    if (number < 1 || number > 5)
        return;
    const Row& row = kRamps[number - 1];
    // Capturing by reference is enough, as ReadRamp makes both calls before it returns.
    const std::optional<Ramp> ramp = ReadRamp([&display, &row](int32_t& count, int32_t& time, XYZColor* buffer) {
        (display.*row.getter)(count, time, buffer);
    });
    if (ramp)
        AddRamp(document, parent, QLatin1String(row.stem), *ramp);
}

// lastIndex is the index of the last sample, not a count: three samples give 2, and i runs over 0,
// 1 and 2. It is also handed to RampLevel, so it affects the child names as well as the number of
// children.
void WriteRamp(QDomDocument& document, QDomElement& parent, const QString& name, int64_t lastIndex,
               const std::vector<XYZColor>& samples) {
    // Child names start with the first letter of the ramp's name, so the samples of "RedRamp" are
    // named "R" followed by their level.
    const QString prefix = name.left(1);
    QDomElement ramp = ShareInfo::AddElement(document, parent, name);
    // A ramp of one sample or none has no sample children; never more than the samples there are.
    lastIndex = std::min<int64_t>(lastIndex, int64_t(samples.size()) - 1);
    if (lastIndex < 1)
        return;
    for (int64_t i = 0; i <= lastIndex; ++i)
        AddColour(document, ramp, prefix + QString::number(lutrix::RampLevel(i, lastIndex)), samples[size_t(i)]);
}

void AddHardwareMonitor(QDomDocument& document, QDomElement& parent) {
    // A report describes the session's current display and its display list.
    ShareInfo::AddHardware(document, parent, SessionDisplay(), SessionList());
}

// Only the address is kept, so the session must outlive every later call that reads it.
void UseSession(const DisplaySession& session) { gSession = &session; }

// Null until UseSession has been called, so callers have to allow for no display.
Lutrix* SessionDisplay() { return gSession ? gSession->Current().get() : nullptr; }

QString kReportNotSent(const QString& language) {
    return l10n::Lookup(QStringLiteral("ShareInfoLocal.kReportNotSent"),
                        QStringLiteral("A report you agreed to share could not be sent to the report server. Your "
                                       "calibration is not affected."),
                        language);
}

// Permission is checked first, so without it no display is looked up and SendReport is not called.
// With neither an argument nor a session, SendReport receives a null display.
void SendUsageReport(Lutrix* display) {
    if (!App::ErrorReportAllowed())
        return;
    // A sender that names no display reports the session's current one.
    ShareInfo::SendReport(display ? display : SessionDisplay(), QStringLiteral("Report"), false);
}

} // namespace ShareInfoLocal
