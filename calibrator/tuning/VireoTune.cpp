/*
 * Samples a display's calibration table into three linear splines, applies tuning values to them,
 * loads the result into the display and keeps tuning data in the display's profile. An initialiser
 * reads a table from the live LUT or the profile, validates it and hands it to Init, which
 * replaces the model's shared state. AdjustLUT reads that state without altering it and sends a
 * finished table to the display. UpdateMonitorProfileVCGT takes its levels back from the display,
 * not from the model, so AdjustLUT has to succeed first. The record functions share ReadRecord,
 * and profile handles live in short scopes.
 */
#include "calibrator/tuning/VireoTune.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/DeviceSupportMac.h"
#include "calibrator/tuning/TuneModel.h"
#include "common/icc/ICCStructs.h"
#include "common/icc/ICCSupport.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/files/XmlFront.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDomDocument>
#include <QHash>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

using namespace ICCSupport;

namespace {

uint32_t Sig(const char* name) { return static_cast<uint32_t>(GetTagSig(QString::fromLatin1(name))); }

// An open display profile, closed on every path.
struct OpenProfile {
    ProfileHandle handle;
    // The result code is not looked at: whether the open worked is read from the handle itself,
    // through operator bool. Test the object before using its handle.
    explicit OpenProfile(uint32_t displayId) { ICC_OpenMonitorProfile(displayId, handle); }
    // Closing happens at the end of the scope, which is why several callers wrap an OpenProfile in
    // its own block: the handle is gone before later calls work on the same display's profile.
    ~OpenProfile() {
        if (handle)
            ICC_CloseProfile(handle);
    }
    explicit operator bool() const { return static_cast<bool>(handle); }
};

// Asks for the size first, so maxBytes limits the allocation before anything is read. A missing
// size, a tag that is too large and a failed read all give nothing; a caller that must tell an
// absent tag from a bad one has to test ICC_TagExists itself.
std::optional<QByteArray> WholeTag(const ProfileHandle& profile, uint32_t signature, uint32_t maxBytes) {
    uint32_t size = 0;
    if (ICC_GetTagSize(profile, signature, size) != kICCSuccess || size > maxBytes)
        return std::nullopt;
    QByteArray tag(static_cast<qsizetype>(size), '\0');
    if (ICC_GetTagData(profile, signature, size,
                       std::span<uint8_t>(reinterpret_cast<uint8_t*>(tag.data()), static_cast<size_t>(size))) !=
        kICCSuccess)
        return std::nullopt;
    return tag;
}

// What a profile's QV01 holds.
struct Record {
    // Absent and Refused are kept apart because callers treat them differently: an absent record
    // is an ordinary untuned profile, passed over silently, while a refused one is logged and
    // makes Remove stop.
    enum class State { Absent, Refused, Ok };
    State state = State::Absent;
    QByteArray text;                // after the header, as stored (the closing NUL included)
    QHash<QString, QString> values; // element name -> text, once parsed
    QString why;                    // when refused
};

// The record of an open profile: read only when it is at least 8 bytes, at most kMaxRecordBytes and of type
// "text"; parsed (with parse) through the XML front, which refuses DTDs, entities and deep nesting.
Record ReadRecord(const ProfileHandle& profile, bool parse) {
    Record record;
    const uint32_t qv01 = Sig("QV01");
    if (!ICC_TagExists(profile, qv01))
        return record;
    // Set before the checks, so each early return below leaves the record refused; it becomes Ok
    // at the very end. A new check needs just a reason in why and a return.
    record.state = Record::State::Refused;
    uint32_t size = 0;
    // The lower limit is the 8-byte header that is cut off below. A record of exactly 8 bytes
    // passes here with an empty text.
    if (ICC_GetTagSize(profile, qv01, size) != kICCSuccess || size < 8 || size > VireoTune::kMaxRecordBytes) {
        record.why = QStringLiteral("the record has %1 bytes").arg(size);
        return record;
    }
    const std::optional<QByteArray> tag = WholeTag(profile, qv01, VireoTune::kMaxRecordBytes);
    if (!tag) {
        record.why = QStringLiteral("the record cannot be read");
        return record;
    }
    if (!tag->startsWith(QByteArrayLiteral("text"))) {
        record.why = QStringLiteral("the record is not of type text");
        return record;
    }
    // Skips the four type bytes and the four reserved bytes after them; the reserved ones are not
    // checked.
    record.text = tag->mid(8);
    if (parse) {
        // Works on a copy cut at the first NUL, since the writer ends the document with one that
        // is not XML. record.text keeps its NUL, and GetXML returns it that way.
        QByteArray xml = record.text;
        if (const qsizetype nul = xml.indexOf('\0'); nul >= 0)
            xml.truncate(nul);
        QDomDocument document;
        QString error;
        if (!files::ParseXml(xml, document, &error)) {
            record.why = error;
            return record;
        }
        // Neither the root element's name nor the presence of any value is checked here. A
        // well-formed document without the expected elements is still Ok, and TuneValuesLoad fills
        // in defaults for it.
        ParseXmlToDict(record.values, document.documentElement());
    }
    record.state = Record::State::Ok;
    return record;
}

void LogRefused(const Record& record) {
    qWarning().noquote() << QStringLiteral("Display tuning: the profile's tuning record is not used:") << record.why;
}

// True when the open profile's QV00, if it has one, is a video-card gamma tag that decodes.
bool BackupDecodes(const ProfileHandle& profile, std::optional<QByteArray>* bytes = nullptr) {
    const uint32_t qv00 = Sig("QV00");
    // No backup counts as success and leaves bytes untouched. Remove relies on this: false means a
    // backup that must not be restored, true with empty bytes means there is nothing to restore.
    if (!ICC_TagExists(profile, qv00))
        return true;
    std::optional<QByteArray> tag = WholeTag(profile, qv00, ICCProfile::kMaxProfileBytes);
    colormgmt::VideoCardGamma decoded;
    if (!tag || colormgmt::DecodeVcgt(*tag, decoded) != colormgmt::VcgtStatus::Ok)
        return false;
    // Hands out the stored bytes rather than the decoded table, so that a restored vcgt is
    // identical to the backup byte for byte.
    if (bytes)
        *bytes = std::move(tag);
    return true;
}

TuneStatus Fail(TuneStatus::Code code, const QString& message) { return TuneStatus::Failure(code, message); }

TuneStatus NoProfile() {
    return Fail(TuneStatus::Code::ProfileUnreadable, QStringLiteral("The display's profile cannot be opened."));
}

TuneStatus NotSaved() {
    return Fail(TuneStatus::Code::ProfileWriteFailed,
                QStringLiteral("The display's profile could not be saved. It was left as it was."));
}

// A decimal text as a finite number; nothing for any other text.
std::optional<double> Decimal(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

// These names are the XML element names of the record, and their order is the order of the
// caller's lists. Renaming one makes stored records fall back to the default for it; reordering
// them breaks the index tests in TuneValuesLoad, where slider 0 is the brightness and adjustment 1
// the additive gamma offset.
VireoTune::VireoTune()
    : mSliderName{QStringLiteral("Bright"), QStringLiteral("Gamma"), QStringLiteral("Red"), QStringLiteral("Green")},
      mAdjustmentName{QStringLiteral("BrightnessAdjust"), QStringLiteral("GammaAdjust"), QStringLiteral("RedAdjust"),
                      QStringLiteral("GreenAdjust"), QStringLiteral("BlueAdjust")} {}

VireoTune::~VireoTune() = default;

// The same four numbers are the fallbacks in TuneValuesLoad; change both together.
std::vector<int64_t> VireoTune::DefaultSliderValues() { return {100, 50, 50, 50}; }

// In the order of mAdjustmentName. The second value is 0 because it is added to an exponent, while
// the others multiply.
std::vector<double> VireoTune::NeutralAdjustments() { return {1.0, 0.0, 1.0, 1.0, 1.0}; }

// A list that is too short gives false, not an error, so false does not prove that the list holds
// a usable tuning.
bool VireoTune::IsNeutral(const std::vector<double>& adjustments) {
    const std::optional<tuning::Adjustments> values = tuning::Adjustments::FromList(adjustments);
    return values && values->IsNeutral();
}

// AdjustLUT depends on this before it dereferences the splines or loads mSourceTable, which is
// empty until Init has run.
bool VireoTune::IsInitialised() const { return mLutSpline[0] && mLutSpline[1] && mLutSpline[2]; }

double VireoTune::GetGammaMax() const { return mGammaMax; }

double VireoTune::GetGammaMin() const { return mGammaMin; }

// ---- The model: curves from a table, a tuned table from the curves -------------------------------------------

namespace {

// Replaces the model's curves, scale and limits by those of a table that passed validate().
void Init(VireoTune& model, const tuning::Table& table) {
    // Callers validate first, so a refused table returns before this point and the previous state
    // survives whole.
    const tuning::Curves curves = tuning::Sample(table);
    for (int ch = 0; ch < 3; ++ch) {
        // A new spline replaces the old one instead of being written over it, so code still
        // holding the earlier shared pointer keeps an unchanged curve.
        auto spline = std::make_shared<Spline>();
        // Seventeen points over 0 to 1 put point i at x = i / 16. The y values stay in the table's
        // integer scale, so they mean nothing without mTableScale.
        spline->InitSpline(Spline::SplineType::Linear, tuning::kPoints, 0.0, 1.0);
        for (int i = 0; i < tuning::kPoints; ++i)
            spline->SetY(i, curves[ch][i]);
        model.mLutSpline[ch] = std::move(spline);
    }
    model.mEntryCount = table.entries;
    model.mTableScale = table.scale;
    // The whole table is kept because 17 samples cannot give back the entries between them; the
    // neutral path of AdjustLUT loads this copy.
    model.mSourceTable = table;
    const tuning::ExponentLimits limits = tuning::Limits(curves);
    model.mGammaMin = limits.min;
    model.mGammaMax = limits.max;
}

// Loads a table in its own scale. The general loader takes its scale from the tables' last entries, which a
// brightness or white-point tuning lowers: a tuned top below half of full scale would be shown at full output.
// The same mean check as the general loader's applies (it shows its own message).
int64_t Load(uint32_t displayId, const tuning::Table& table) {
    // Example: with a scale of 65535, a top entry of 26214 is sent as 0.4 and shown at 40 percent
    // of full output. The table goes out with its own entry count, not resampled as in
    // LoadAsCalibrated.
    const auto n = static_cast<size_t>(table.entries);
    const double scale = static_cast<double>(table.scale);
    std::vector<float> r(n), g(n), b(n);
    for (size_t i = 0; i < n; ++i) {
        r[i] = static_cast<float>(table.red[i] / scale);
        g[i] = static_cast<float>(table.green[i] / scale);
        b[i] = static_cast<float>(table.blue[i] / scale);
    }
    // A refusal here returns through the same number as a display error, so AdjustLUT reports both
    // as LUTLoadFailed.
    if (!DeviceSupportMac::SanityCheckLUT_Mac(r, g, b, table.entries))
        return DeviceSupportMac::kErrorSanityCheckFailed;
    return display::DisplayServices::SetTransferByTable(displayId, static_cast<uint32_t>(n), r.data(), g.data(),
                                                        b.data());
}

// Loads a table as the display is loaded from its profile: each entry as a fraction of the table's scale,
// resampled to the display's own LUT size when that differs, with no check beyond the display's own. Neutral
// adjustments load the source table so, and the display then shows the calibration exactly as at start.
int64_t LoadAsCalibrated(uint32_t displayId, const tuning::Table& table) {
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(displayId);
    if (capacity < 2)
        return display::kErrorNoDisplay;
    const auto n = static_cast<size_t>(table.entries);
    const double scale = static_cast<double>(table.scale);
    std::array<std::vector<float>, 3> loaded;
    const std::vector<uint32_t>* channels[3] = {&table.red, &table.green, &table.blue};
    for (size_t ch = 0; ch < 3; ++ch) {
        std::vector<double> unit(n);
        for (size_t i = 0; i < n; ++i)
            unit[i] = static_cast<double>((*channels[ch])[i]) / scale;
        // Resampling is skipped when the sizes agree, so the entries are then changed by nothing
        // but the conversion to float.
        if (unit.size() != capacity)
            unit = colormgmt::Resample(unit, capacity);
        loaded[ch].resize(capacity);
        // The second bound guards against a resampled channel shorter than capacity; entries it
        // does not reach keep the 0 given by resize. The clamp holds what is sent to 0..1.
        for (size_t i = 0; i < capacity && i < unit.size(); ++i)
            loaded[ch][i] = static_cast<float>(std::clamp(unit[i], 0.0, 1.0));
    }
    return display::DisplayServices::SetTransferByTable(displayId, capacity, loaded[0].data(), loaded[1].data(),
                                                        loaded[2].data());
}

// Gives 0 for empty channels, which leaves the choice of scale to the other lower limits of the
// callers.
uint32_t Largest(const tuning::Table& table) {
    uint32_t top = 0;
    for (const std::vector<uint32_t>* channel : {&table.red, &table.green, &table.blue})
        for (uint32_t v : *channel)
            top = std::max(top, v);
    return top;
}

} // namespace

TuneStatus VireoTune::InitFromVideo(Lutrix& display) {
    tuning::Table table;
    const int64_t rc =
        DeviceSupport::GetLUT(display.GetMonitorHandle(), table.red, table.green, table.blue, table.entries);
    if (rc != 0)
        return Fail(TuneStatus::Code::LUTReadFailed,
                    QStringLiteral("The display's video LUT cannot be read (error %1).").arg(rc));
    // The LUT comes without a scale, so one is derived from the larger of the last index and the
    // highest level. With 1024 entries and a highest level of 700, the last index 1023 wins and
    // the scale is 1023: a dimmed display keeps its true full scale. An entry count of 0 is raised
    // to index 0 here and then refused by validate().
    table.scale = tuning::FullScaleFor(
        std::max<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(table.entries - 1, 0)), Largest(table)));
    if (const QString why = table.validate(); !why.isEmpty())
        return Fail(TuneStatus::Code::LUTReadFailed,
                    QStringLiteral("The display's video LUT cannot be used: %1.").arg(why));
    Init(*this, table);
    return {};
}

TuneStatus VireoTune::InitFromProfile(Lutrix& display) {
    tuning::Table table;
    int64_t entrySize = 0;
    const int64_t rc = GetVCGT(display.GetMonitorHandle(), QStringLiteral("QV00"), table.red, table.green, table.blue,
                               entrySize, table.entries);
    // This one code is reported as an unreadable profile; any other failure means that the table
    // in it could not be decoded.
    if (rc == kICCFailure)
        return Fail(TuneStatus::Code::ProfileUnreadable,
                    QStringLiteral("The video-card gamma of the display's profile cannot be read."));
    if (rc != kICCSuccess)
        return Fail(
            TuneStatus::Code::TableUndecodable,
            QStringLiteral("The video-card gamma of the display's profile cannot be decoded (error %1).").arg(rc));
    // The entry size sets the floor of the scale. A two-byte table with a top of 30000 would get
    // 32767 from its levels alone and look almost full; with the floor it gets 65535, and its top
    // stays at about 46 percent.
    table.scale = tuning::FullScaleFor(std::max<uint64_t>(entrySize == 1 ? 255u : 65535u, Largest(table)));
    if (const QString why = table.validate(); !why.isEmpty())
        return Fail(TuneStatus::Code::TableUndecodable,
                    QStringLiteral("The video-card gamma of the display's profile cannot be used: %1.").arg(why));
    Init(*this, table);
    return {};
}

TuneStatus VireoTune::AdjustLUT(Lutrix& display, const std::vector<double>& adjustments) const {
    if (!IsInitialised())
        return Fail(TuneStatus::Code::NotInitialised, QStringLiteral("The tuning has no video LUT to start from."));
    // Checked before the neutral test, so a short list, a value that is not finite or a negative
    // multiplier loads nothing.
    const std::optional<tuning::Adjustments> values = tuning::Adjustments::FromList(adjustments);
    if (!values || !values->validate())
        return Fail(TuneStatus::Code::BadArguments, QStringLiteral("The tuning values are not usable."));
    // This path goes round the curves, the top check and the mean check in Load, so a calibration
    // those checks would refuse can still be put back.
    if (values->IsNeutral()) {
        if (const int64_t rc = LoadAsCalibrated(display.GetMonitorHandle(), mSourceTable); rc != 0)
            return Fail(TuneStatus::Code::LUTLoadFailed,
                        QStringLiteral("The display did not take its calibrated video LUT (error %1).").arg(rc));
        return {};
    }

    // Copies the points out of the splines, so the adjustments work on this local array and the
    // next call starts from the same values.
    tuning::Curves stored{};
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < tuning::kPoints && i < mLutSpline[ch]->GetNumberOfPoints(); ++i)
            stored[ch][i] = mLutSpline[ch]->GetPoint(i).y;
    // Example with scale 255 and brightness 0.5: a top point of 255 becomes 127.5, Build rounds it
    // to 128 and Load sends 128 / 255, about 0.502.
    const tuning::Curves working = tuning::Apply(stored, *values);
    const tuning::Table table = tuning::Build(working, mEntryCount, mTableScale);
    // Must come before Load, so that a refused tuning leaves the display as it is. Example: with
    // all tops at 255 and a red gain of 0.1, red ends at 26, below an eighth of 255, and is
    // refused.
    if (!tuning::PassesTopCheck(working, table))
        return Fail(TuneStatus::Code::TopRefused,
                    QStringLiteral("This tuning would leave one colour channel almost dark; it was not applied."));
    const int64_t rc = Load(display.GetMonitorHandle(), table);
    if (rc != 0)
        return Fail(TuneStatus::Code::LUTLoadFailed,
                    QStringLiteral("The display did not take the tuned video LUT (error %1).").arg(rc));
    return {};
}

// ---- The record in the display profile -----------------------------------------------------------------------

bool VireoTune::Active(Lutrix& display) {
    const OpenProfile profile(display.GetMonitorHandle());
    if (!profile)
        return false;
    // Parsed although the values are not used: a record that is not well formed must count as
    // refused here, as it does in TuneValuesLoad.
    const Record record = ReadRecord(profile.handle, true);
    if (record.state == Record::State::Refused)
        LogRefused(record);
    return record.state == Record::State::Ok && BackupDecodes(profile.handle);
}

QString VireoTune::GetXML(Lutrix& display) {
    const OpenProfile profile(display.GetMonitorHandle());
    if (!profile)
        return QString();
    // Read without parsing, so a text that is not well-formed XML is still returned, even where
    // Active says false.
    const Record record = ReadRecord(profile.handle, false);
    return record.state == Record::State::Ok ? QString::fromUtf8(record.text) : QString();
}

bool VireoTune::TuneValuesLoad(Lutrix& display, std::vector<int64_t>& sliderValues,
                               std::vector<double>& adjustments) const {
    // Done before anything is written, so the indexed writes below stay in range. Entries beyond
    // the named ones are left alone.
    if (sliderValues.size() < static_cast<size_t>(mSliderName.size()) ||
        adjustments.size() < static_cast<size_t>(mAdjustmentName.size()))
        return false;
    // Declared outside the block so that the values outlive the profile, which is closed as soon
    // as the record is read.
    Record record;
    {
        const OpenProfile profile(display.GetMonitorHandle());
        if (!profile)
            return false;
        record = ReadRecord(profile.handle, true);
    }
    if (record.state != Record::State::Ok) {
        if (record.state == Record::State::Refused)
            LogRefused(record);
        return false;
    }
    // A missing element, or one whose text is not a number, gives its default.
    for (qsizetype i = 0; i < mSliderName.size(); ++i) {
        const double fallback = i == 0 ? 100.0 : 50.0;
        // Fractions are cut towards zero: "62.9" gives 62. The size limit in the assignment comes
        // before the cast because converting a double that int64_t cannot hold is undefined;
        // "1e20" therefore gives the fallback.
        const double value = Decimal(record.values.value(mSliderName[i])).value_or(fallback);
        // Far beyond any slider, but a value a 64-bit integer holds.
        sliderValues[static_cast<size_t>(i)] =
            std::abs(value) < 1e15 ? static_cast<int64_t>(std::trunc(value)) : static_cast<int64_t>(fallback);
    }
    for (qsizetype i = 0; i < mAdjustmentName.size(); ++i) {
        // Index 1 is the additive gamma offset, neutral at 0. Any finite number is taken over,
        // even a negative multiplier; AdjustLUT is what refuses that.
        const double fallback = i == 1 ? 0.0 : 1.0;
        adjustments[static_cast<size_t>(i)] = Decimal(record.values.value(mAdjustmentName[i])).value_or(fallback);
    }
    return true;
}

TuneStatus VireoTune::TuneValuesSave(Lutrix& display, const std::vector<int64_t>& sliderValues,
                                     const std::vector<double>& adjustments) const {
    // The two size tests have to come first: all_of walks the first five adjustments and relies on
    // them being there. Values past the named ones are neither checked nor stored.
    if (sliderValues.size() < static_cast<size_t>(mSliderName.size()) ||
        adjustments.size() < static_cast<size_t>(mAdjustmentName.size()) ||
        !std::all_of(adjustments.begin(), adjustments.begin() + mAdjustmentName.size(),
                     [](double v) { return std::isfinite(v); }))
        return Fail(TuneStatus::Code::BadArguments, QStringLiteral("The tuning values are not usable."));

    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("VireoTune"));
    document.appendChild(root);
    const auto add = [&](const QString& name, const QString& text) {
        QDomElement element = document.createElement(name);
        root.appendChild(element);
        element.appendChild(document.createTextNode(text));
    };
    for (qsizetype i = 0; i < mSliderName.size(); ++i)
        add(mSliderName[i], QString::number(sliderValues[static_cast<size_t>(i)]));
    // Seventeen significant digits read back to the same double.
    for (qsizetype i = 0; i < mAdjustmentName.size(); ++i)
        add(mAdjustmentName[i], QString::number(adjustments[static_cast<size_t>(i)], 'g', 17));
    QByteArray text = document.toByteArray();
    // The NUL belongs to the stored tag and is counted in its size; ReadRecord cuts the document
    // at it.
    text.append('\0');
    STRUCTs::CMTextType header;
    // ReadRecord compares the first four stored bytes with "text" and skips eight, so the
    // signature's byte order and the zero field have to match what it expects.
    header.typeSignature = SwapOSTypeBigToHost(Sig("text"));
    header.reserved = 0;
    const QByteArray tag = header.ByteImage(STRUCTs::CMTextType::ByteOrder::LittleEndian) + text;

    // Opened after the record is complete, so bad arguments return without the profile being
    // touched.
    const OpenProfile profile(display.GetMonitorHandle());
    if (!profile)
        return NoProfile();
    if (ICC_SetTagData(profile.handle, Sig("QV01"), static_cast<uint32_t>(tag.size()),
                       std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(tag.constData()),
                                                static_cast<size_t>(tag.size()))) != kICCSuccess ||
        ICC_UpdateProfile(profile.handle) != kICCSuccess)
        return NotSaved();
    return {};
}

TuneStatus VireoTune::UpdateMonitorProfileVCGT(Lutrix& display) const {
    const uint32_t id = display.GetMonitorHandle();
    // Worked out in a block of its own, so this handle is closed before GetVCGT and the update
    // calls, which take the display id instead of a handle.
    bool needsBackup = false;
    {
        const OpenProfile profile(id);
        if (!profile)
            return NoProfile();
        // An existing QV00 is left alone: after the first saved tuning vcgt holds tuned values,
        // and copying it again would lose the calibration. A profile without TCPt gets no backup
        // here.
        needsBackup = ICC_TagExists(profile.handle, Sig("TCPt")) && !ICC_TagExists(profile.handle, Sig("QV00"));
    }
    // The untuned gamma of one of this system's profiles goes into QV00 before vcgt is replaced (reading the
    // backup makes it).
    if (needsBackup) {
        // The decoded table is thrown away; the call is made for its effect on the profile. If it
        // fails, vcgt must not be replaced, since the untuned gamma would exist nowhere else in
        // the profile.
        std::vector<uint32_t> r, g, b;
        int64_t size = 0, entries = 0;
        if (GetVCGT(id, QStringLiteral("QV00"), r, g, b, size, entries) != kICCSuccess)
            return Fail(TuneStatus::Code::TableUndecodable,
                        QStringLiteral("The untuned video-card gamma of the display's profile cannot be kept."));
    }
    // The loaded table as the display holds it, as fractions of full output: entries truncated to the table's own
    // levels would store a table up to one level darker than the one shown, and the next tuning (a gamma change
    // included) would lift its white again.
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(id);
    std::array<std::vector<float>, 3> loaded;
    for (std::vector<float>& channel : loaded)
        channel.assign(capacity, 0.0f);
    uint32_t count = 0;
    const int32_t rc = capacity < 2 ? display::kErrorFailure
                                    : display::DisplayServices::GetTransferByTable(
                                          id, capacity, loaded[0].data(), loaded[1].data(), loaded[2].data(), count);
    if (rc != display::kSuccess)
        return Fail(TuneStatus::Code::LUTReadFailed,
                    QStringLiteral("The display's video LUT cannot be read (error %1).").arg(rc));
    // The loops below read count entries from buffers of capacity entries, so a larger count would
    // run past their end.
    if (count < 2 || count > capacity)
        return Fail(TuneStatus::Code::LUTReadFailed, QStringLiteral("The display's video LUT cannot be used."));
    // A level as the nearest of 0..top (not a number counts as 0).
    const auto level = [](double v, double top) {
        // Example for top 255: 0.5 gives 127.5 and is stored as 128, where truncation would give
        // 127. An infinite value is also taken as 0, not as full output. The clamp keeps results
        // within the one-byte and two-byte ranges.
        return std::lround((std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0) * top);
    };
    int64_t code = 0;
    if (count == 256) {
        std::array<std::vector<uint32_t>, 3> levels;
        for (size_t ch = 0; ch < 3; ++ch)
            for (uint32_t i = 0; i < count; ++i)
                levels[ch].push_back(static_cast<uint32_t>(level(loaded[ch][i], 255.0)));
        code = UpdateVCGT(id, levels[0], levels[1], levels[2], 256);
    } else {
        // Any other size is stored as the profile writer stores a calibration: 1024 two-byte entries, resampled.
        constexpr size_t kStored = 1024;
        std::array<std::vector<uint16_t>, 3> entries;
        for (size_t ch = 0; ch < 3; ++ch) {
            // Takes just the count entries the display returned; the rest of the buffer is zero
            // filling and would pull the end of the resampled curve down.
            std::vector<double> unit(loaded[ch].begin(), loaded[ch].begin() + count);
            if (unit.size() != kStored)
                unit = colormgmt::Resample(unit, kStored);
            for (double v : unit)
                entries[ch].push_back(static_cast<uint16_t>(level(v, 65535.0)));
        }
        code = UpdateVCGT16Entries(id, entries[0], entries[1], entries[2]);
    }
    // The profile opened above; a failure now is the write's.
    if (code != kICCSuccess)
        return NotSaved();
    return {};
}

TuneStatus VireoTune::Remove(Lutrix& display) {
    {
        const OpenProfile profile(display.GetMonitorHandle());
        if (!profile)
            return NoProfile();
        const ProfileHandle& handle = profile.handle;
        // Parsed, so that a damaged record stops the removal before any tag is changed. An absent
        // record does not stop it: the backup, if there is one, is still put back.
        const Record record = ReadRecord(handle, true);
        if (record.state == Record::State::Refused) {
            LogRefused(record);
            return Fail(TuneStatus::Code::RecordUndecodable,
                        QStringLiteral("The tuning record of the display's profile cannot be read; the profile was "
                                       "left as it was."));
        }
        std::optional<QByteArray> backup;
        if (!BackupDecodes(handle, &backup))
            return Fail(TuneStatus::Code::TableUndecodable,
                        QStringLiteral("The untuned video-card gamma of the display's profile cannot be decoded; the "
                                       "profile was left as it was."));
        // One save: the untuned gamma back into vcgt, the record gone.
        bool changed = false;
        const uint32_t vcgt = Sig("vcgt");
        // Compares raw bytes, so a vcgt already equal to the backup is not written again. A vcgt
        // that is missing or cannot be read gives nothing, differs from the backup and is
        // therefore replaced.
        if (backup && WholeTag(handle, vcgt, ICCProfile::kMaxProfileBytes) != backup) {
            if (ICC_SetTagData(handle, vcgt, static_cast<uint32_t>(backup->size()),
                               std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(backup->constData()),
                                                        static_cast<size_t>(backup->size()))) != kICCSuccess)
                return NotSaved();
            changed = true;
        }
        if (record.state == Record::State::Ok) {
            // QV00 stays in the profile, so a later InitFromProfile still finds the untuned gamma.
            if (ICC_DeleteTag(handle, Sig("QV01")) != kICCSuccess)
                return NotSaved();
            changed = true;
        }
        // Both changes go out in this single save, and with nothing changed the profile is not
        // saved at all.
        if (changed && ICC_UpdateProfile(handle) != kICCSuccess)
            return NotSaved();
    }
    // Runs after the block has closed the profile, and also when nothing was changed. A failure
    // here does not undo the removal: the profile is already saved, and the display alone may
    // still show the tuning.
    if (const int64_t rc = display.LoadLUTFromProfile(); rc != 0)
        return Fail(TuneStatus::Code::LUTLoadFailed,
                    QStringLiteral("The tuning was removed, but the display's video LUT could not be reloaded from "
                                   "its profile (error %1).")
                        .arg(rc));
    return {};
}
