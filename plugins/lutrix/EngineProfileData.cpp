#include "plugins/lutrix/EngineProfileData.h"

#include "platform/colormgmt/ColorManagement.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

// Layout of the tag (every number big-endian, doubles as IEEE 754 binary64):
//   0  4  type signature "TCPt"
//   4  4  reserved, 0
//   8  2  format version (kFormatVersion)
//  10  2  reserved, 0
//  12  4  payload length: the number of bytes from offset 16 to the end of the tag
//  16     payload, in this order:
//         text sensor serial, text monitor name, u32 raw time stamp,
//         3 curves correction, 3 curves channel response,
//         readings: 14 colours (uncorrected black, gray, white, true white, red, green, blue; corrected black,
//           gray, white, red, green, blue; ambient), u16 flags (which readings were handed over), 3 x i64 white-point
//           scale, 5 ramps (red, green, blue, gray, corrected gray), i32 ramp time, i32 corrected ramp time,
//         target: f64 gamma, i64 kelvin, colour white, f64 user white, user black, file white, file black,
//           u8 white source, u8 black source, 3 curves, text name, path, curve name, curve path, u8 changed,
//           u8 white set by colour,
//         from format 2 on: i64 luminance mode, i64 gray balanced, i64 ambient light.
// A text is a u32 byte count and that many bytes of UTF-8; a curve is a u32 count and that many f64; a ramp is a
// u32 count and that many colours; a colour is X, Y, Z as f64.

namespace {

constexpr char kSignature[4] = {'T', 'C', 'P', 't'};
constexpr uint16_t kFormatVersion = 2;
constexpr uint16_t kFirstFormatVersion = 1; // without the calibration modes
constexpr int64_t kMaxMode = 15;
constexpr int kHeaderBytes = 16;
constexpr qsizetype kMaxTagBytes = 1024 * 1024;
constexpr uint32_t kMaxTextBytes = 4096;
constexpr uint32_t kMaxCurvePoints = 4096;
constexpr uint32_t kMaxRampRecords = 1024;
constexpr qint64 kMaxProfileFileBytes = 16 * 1024 * 1024;

enum ReadingFlag : uint16_t {
    kHasUncorrected = 1,
    kHasPhosphors = 2,
    kHasCorrected = 4,
    kHasCorrectedPhosphors = 8,
    kGrayRampThroughWhitePointLUT = 16,
    kHasUncorrectedBlack = 32,
    kHasUncorrectedGray = 64,
    kHasUncorrectedWhite = 128,
    kHasUncorrectedWhiteTrue = 256,
    kHasCorrectedBlack = 512,
    kHasCorrectedGray = 1024,
    kAllFlags = 2047,
};

struct FlagField {
    bool LutrixReadings::*field;
    uint16_t bit;
};
constexpr FlagField kReadingFlags[] = {
    {&LutrixReadings::hasUncorrected, kHasUncorrected},
    {&LutrixReadings::hasPhosphors, kHasPhosphors},
    {&LutrixReadings::hasCorrected, kHasCorrected},
    {&LutrixReadings::hasCorrectedPhosphors, kHasCorrectedPhosphors},
    {&LutrixReadings::grayRampThroughWhitePointLUT, kGrayRampThroughWhitePointLUT},
    {&LutrixReadings::hasUncorrectedBlack, kHasUncorrectedBlack},
    {&LutrixReadings::hasUncorrectedGray, kHasUncorrectedGray},
    {&LutrixReadings::hasUncorrectedWhite, kHasUncorrectedWhite},
    {&LutrixReadings::hasUncorrectedWhiteTrue, kHasUncorrectedWhiteTrue},
    {&LutrixReadings::hasCorrectedBlack, kHasCorrectedBlack},
    {&LutrixReadings::hasCorrectedGray, kHasCorrectedGray},
};

class Writer {
public:
    void U8(uint8_t v) { mBytes.append(static_cast<char>(v)); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v >> 8));
        U8(static_cast<uint8_t>(v));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v >> 16));
        U16(static_cast<uint16_t>(v));
    }
    void U64(uint64_t v) {
        U32(static_cast<uint32_t>(v >> 32));
        U32(static_cast<uint32_t>(v));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
    void F64(double v) { U64(std::bit_cast<uint64_t>(v)); }
    void Colour(const XYZColor& c) {
        F64(c.X);
        F64(c.Y);
        F64(c.Z);
    }
    // Texts and lists longer than the reader accepts are cut to its limits, so that every tag written reads back.
    void Text(const QString& text) {
        QByteArray utf8 = text.toUtf8();
        if (utf8.size() > static_cast<qsizetype>(kMaxTextBytes)) {
            // Cut on a character boundary.
            qsizetype end = kMaxTextBytes;
            while (end > 0 && (static_cast<uint8_t>(utf8[end]) & 0xC0) == 0x80)
                --end;
            utf8.truncate(end);
        }
        U32(static_cast<uint32_t>(utf8.size()));
        mBytes.append(utf8);
    }
    void Curve(const std::vector<double>& curve) {
        const size_t n = std::min<size_t>(curve.size(), kMaxCurvePoints);
        U32(static_cast<uint32_t>(n));
        for (size_t i = 0; i < n; ++i)
            F64(curve[i]);
    }
    void Ramp(const std::vector<XYZColor>& ramp) {
        const size_t n = std::min<size_t>(ramp.size(), kMaxRampRecords);
        U32(static_cast<uint32_t>(n));
        for (size_t i = 0; i < n; ++i)
            Colour(ramp[i]);
    }
    QByteArray& Bytes() { return mBytes; }

private:
    QByteArray mBytes;
};

// Reads from a byte range; once a read fails (past the end, a bad value) every later read fails too.
class Reader {
public:
    Reader(const char* data, qsizetype size) : mData(data), mSize(size) {}
    bool Ok() const { return mOk; }
    bool AtEnd() const { return mPos == mSize; }

    uint8_t U8() {
        if (!Need(1))
            return 0;
        return static_cast<uint8_t>(mData[mPos++]);
    }
    uint16_t U16() {
        const uint16_t hi = U8();
        return static_cast<uint16_t>((hi << 8) | U8());
    }
    uint32_t U32() {
        const uint32_t hi = U16();
        return (hi << 16) | U16();
    }
    uint64_t U64() {
        const uint64_t hi = U32();
        return (hi << 32) | U32();
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    int64_t I64() { return static_cast<int64_t>(U64()); }
    double F64() {
        const double v = std::bit_cast<double>(U64());
        if (!std::isfinite(v))
            mOk = false;
        return mOk ? v : 0.0;
    }
    XYZColor Colour() {
        XYZColor c;
        c.X = F64();
        c.Y = F64();
        c.Z = F64();
        return c;
    }
    QString Text() {
        const uint32_t n = U32();
        if (n > kMaxTextBytes || !Need(n))
            return Fail<QString>();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(QByteArrayView(mData + mPos, n));
        if (decoder.hasError())
            return Fail<QString>();
        mPos += n;
        return text;
    }
    std::vector<double> Curve() {
        const uint32_t n = U32();
        if (n > kMaxCurvePoints || !Need(qsizetype{8} * n))
            return Fail<std::vector<double>>();
        std::vector<double> curve(n);
        for (double& v : curve)
            v = F64();
        return curve;
    }
    std::vector<XYZColor> Ramp() {
        const uint32_t n = U32();
        if (n > kMaxRampRecords || !Need(qsizetype{24} * n))
            return Fail<std::vector<XYZColor>>();
        std::vector<XYZColor> ramp(n);
        for (XYZColor& c : ramp)
            c = Colour();
        return ramp;
    }
    void Require(bool condition) { mOk = mOk && condition; }

private:
    bool Need(qsizetype n) {
        mOk = mOk && n >= 0 && n <= mSize - mPos;
        return mOk;
    }
    template <typename T> T Fail() {
        mOk = false;
        return T{};
    }

    const char* mData;
    qsizetype mSize;
    qsizetype mPos = 0;
    bool mOk = true;
};

bool InUnitRange(const std::vector<double>& curve) {
    return std::all_of(curve.begin(), curve.end(), [](double v) { return v >= 0.0 && v <= 1.0; });
}

} // namespace

QByteArray EncodeEngineProfileData(const EngineProfileData& data) {
    Writer w;
    w.Text(data.sensorSerial);
    w.Text(data.monitorName);
    w.U32(data.rawTimeStamp);
    for (const std::vector<double>& curve : data.correction)
        w.Curve(curve);
    for (const std::vector<double>& curve : data.channelResponse)
        w.Curve(curve);

    const LutrixReadings& r = data.readings;
    for (const XYZColor& c :
         {r.uncorrectedBlack, r.uncorrectedGray, r.uncorrectedWhite, r.uncorrectedWhiteTrue, r.uncorrectedRed,
          r.uncorrectedGreen, r.uncorrectedBlue, r.correctedBlack, r.correctedGray, r.correctedWhite, r.correctedRed,
          r.correctedGreen, r.correctedBlue, r.ambient})
        w.Colour(c);
    uint16_t flags = 0;
    for (const FlagField& f : kReadingFlags)
        flags = static_cast<uint16_t>(flags | (r.*f.field ? f.bit : 0));
    w.U16(flags);
    for (int64_t level : r.whitePointScale)
        w.I64(level);
    for (const std::vector<XYZColor>* ramp : {&r.rampRed, &r.rampGreen, &r.rampBlue, &r.rampGray, &r.rampCorrectedGray})
        w.Ramp(*ramp);
    w.I32(r.rampTime);
    w.I32(r.rampCorrectedTime);

    const LutrixTarget& t = data.target;
    w.F64(t.gamma);
    w.I64(t.kelvin);
    w.Colour(t.white);
    w.F64(t.userWhite);
    w.F64(t.userBlack);
    w.F64(t.fileWhite);
    w.F64(t.fileBlack);
    w.U8(static_cast<uint8_t>(t.whiteSource));
    w.U8(static_cast<uint8_t>(t.blackSource));
    for (const std::vector<double>& curve : t.curves)
        w.Curve(curve);
    w.Text(t.name);
    w.Text(t.path);
    w.Text(t.curveName);
    w.Text(t.curvePath);
    w.U8(t.changed ? 1 : 0);
    w.U8(t.whiteSetByColour ? 1 : 0);
    w.I64(data.luminanceMode);
    w.I64(data.grayBalanced);
    w.I64(data.ambientLight);

    const QByteArray payload = w.Bytes();
    Writer tag;
    tag.Bytes().append(kSignature, 4);
    tag.U32(0);
    tag.U16(kFormatVersion);
    tag.U16(0);
    tag.U32(static_cast<uint32_t>(payload.size()));
    tag.Bytes().append(payload);
    return tag.Bytes();
}

std::optional<EngineProfileData> DecodeEngineProfileData(const QByteArray& rawTag) {
    if (rawTag.size() < kHeaderBytes || rawTag.size() > kMaxTagBytes ||
        std::memcmp(rawTag.constData(), kSignature, 4) != 0)
        return std::nullopt;
    Reader header(rawTag.constData() + 4, kHeaderBytes - 4);
    const uint32_t reserved = header.U32();
    const uint16_t version = header.U16();
    const uint16_t reserved2 = header.U16();
    const uint32_t length = header.U32();
    if (!header.Ok() || reserved != 0 || version < kFirstFormatVersion || version > kFormatVersion || reserved2 != 0 ||
        length != static_cast<uint64_t>(rawTag.size() - kHeaderBytes))
        return std::nullopt;

    Reader r(rawTag.constData() + kHeaderBytes, rawTag.size() - kHeaderBytes);
    EngineProfileData data;
    data.version = version;
    data.sensorSerial = r.Text();
    data.monitorName = r.Text();
    data.rawTimeStamp = r.U32();
    for (std::vector<double>& curve : data.correction) {
        curve = r.Curve();
        r.Require(InUnitRange(curve));
    }
    for (std::vector<double>& curve : data.channelResponse)
        curve = r.Curve();

    LutrixReadings& rd = data.readings;
    for (XYZColor* c :
         {&rd.uncorrectedBlack, &rd.uncorrectedGray, &rd.uncorrectedWhite, &rd.uncorrectedWhiteTrue, &rd.uncorrectedRed,
          &rd.uncorrectedGreen, &rd.uncorrectedBlue, &rd.correctedBlack, &rd.correctedGray, &rd.correctedWhite,
          &rd.correctedRed, &rd.correctedGreen, &rd.correctedBlue, &rd.ambient})
        *c = r.Colour();
    const uint16_t flags = r.U16();
    r.Require((flags & ~kAllFlags) == 0);
    for (const FlagField& f : kReadingFlags)
        rd.*f.field = (flags & f.bit) != 0;
    for (int64_t& level : rd.whitePointScale)
        level = r.I64();
    for (std::vector<XYZColor>* ramp : {&rd.rampRed, &rd.rampGreen, &rd.rampBlue, &rd.rampGray, &rd.rampCorrectedGray})
        *ramp = r.Ramp();
    rd.rampTime = r.I32();
    rd.rampCorrectedTime = r.I32();

    LutrixTarget& t = data.target;
    t.gamma = r.F64();
    t.kelvin = r.I64();
    t.white = r.Colour();
    t.userWhite = r.F64();
    t.userBlack = r.F64();
    t.fileWhite = r.F64();
    t.fileBlack = r.F64();
    t.whiteSource = r.U8();
    t.blackSource = r.U8();
    r.Require(t.whiteSource <= 2 && t.blackSource <= 2);
    for (std::vector<double>& curve : t.curves)
        curve = r.Curve();
    t.name = r.Text();
    t.path = r.Text();
    t.curveName = r.Text();
    t.curvePath = r.Text();
    const uint8_t changed = r.U8();
    const uint8_t whiteSetByColour = r.U8();
    r.Require(changed <= 1 && whiteSetByColour <= 1);
    t.changed = changed == 1;
    t.whiteSetByColour = whiteSetByColour == 1;
    if (version >= 2) {
        for (int64_t* mode : {&data.luminanceMode, &data.grayBalanced, &data.ambientLight}) {
            *mode = r.I64();
            r.Require(*mode >= 0 && *mode <= kMaxMode);
        }
        data.hasModes = true;
    }

    if (!r.Ok() || !r.AtEnd())
        return std::nullopt;
    return data;
}

std::optional<EngineProfileData> ReadEngineProfileData(const QString& profilePath) {
    if (profilePath.isEmpty())
        return std::nullopt;
    const QFileInfo info(profilePath);
    if (!info.isFile() || info.size() > kMaxProfileFileBytes)
        return std::nullopt;
    const std::optional<QByteArray> tag = colormgmt::ReadRawTagFromFile(profilePath, kSignature);
    if (!tag)
        return std::nullopt;
    return DecodeEngineProfileData(*tag);
}
