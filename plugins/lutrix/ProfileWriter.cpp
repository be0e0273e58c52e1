/*
 * Turns a display's measurements, target and calibration table into the bytes of an ICC display
 * profile. BuildDisplayProfile drives the work: it picks usable readings, derives colorants
 * adapted to D50 and tone curves, writes them as tags through Little CMS, adds the calibration
 * table and the engine's own data block, and serializes the result in memory. Missing or unusable
 * readings end the build before a profile is created, while a failed tag write is remembered and
 * reported once at the end. The name and tag helpers outside the anonymous namespace work without
 * any profile handle.
 */
#include "plugins/lutrix/ProfileWriter.h"

#include "plugins/lutrix/Colorimetry.h"
#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/Matrix3.h"
#include "plugins/lutrix/RampLevel.h"
#include "plugins/lutrix/ShownTable.h"

#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lutrix {
namespace {

constexpr cmsTagSignature kVcgtSignature = static_cast<cmsTagSignature>(0x76636774);   // "vcgt"
constexpr cmsTagSignature kEngineSignature = static_cast<cmsTagSignature>(0x54435074); // "TCPt"
constexpr cmsTagSignature kQV02Signature = static_cast<cmsTagSignature>(0x51563032);   // "QV02"
// CurveThrough fills tables of this length and ToneCurves passes the same number to lcms, so both
// must keep using this constant.
constexpr int kTrcEntries = 1024;
constexpr size_t kStoredCorrectionPoints = 256;
constexpr const char* kCopyright = "Copyright Corvane";

// Closes the profile on each return path of BuildDisplayProfile; unique_ptr does not call a
// deleter for a null handle.
struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;
struct CurveFreer {
    void operator()(cmsToneCurve* curve) const { cmsFreeToneCurve(curve); }
};
using CurveHandle = std::unique_ptr<cmsToneCurve, CurveFreer>;

// ---- 3 x 3 matrices, row-major.
bool Usable(const XYZColor& c) {
    // Y has to be above zero because the white's Y is a divisor later on; a reading of zero
    // luminance thus counts as not measured.
    return std::isfinite(c.X) && std::isfinite(c.Y) && std::isfinite(c.Z) && c.Y > 0.0 && c.X >= 0.0 && c.Z >= 0.0;
}

// The matrix that takes colours seen under white to the PCS white D50.
Mat3 ChromaticAdaptation(const Vec3& white, bool xyzScaling) {
    const cmsCIEXYZ* d50 = cmsD50_XYZ();
    const Vec3 target{d50->X, d50->Y, d50->Z};
    return xyzScaling ? lutrix::colorimetry::XYZScaling(white, target)
                      : lutrix::colorimetry::BradfordAdaptation(white, target);
}

// ---- What the profile describes: the display as measured through its calibration.
struct Colorimetry {
    XYZColor red, green, blue, white; // absolute, Y in cd/m2
    double black = 0.0;               // Y of the black the gray ramps are measured against
};

// Primaries and white are chosen separately, corrected readings before uncorrected ones. The
// primaries are taken as a set of three: one unusable corrected primary sends all three to the
// uncorrected set. Without a usable set there is no result, whereas a missing white can be made up
// from the primaries.
std::optional<Colorimetry> MeasuredColorimetry(const LutrixReadings& r) {
    Colorimetry c;
    if (Usable(r.correctedRed) && Usable(r.correctedGreen) && Usable(r.correctedBlue)) {
        c.red = r.correctedRed;
        c.green = r.correctedGreen;
        c.blue = r.correctedBlue;
    } else if (Usable(r.uncorrectedRed) && Usable(r.uncorrectedGreen) && Usable(r.uncorrectedBlue)) {
        c.red = r.uncorrectedRed;
        c.green = r.uncorrectedGreen;
        c.blue = r.uncorrectedBlue;
    } else {
        return std::nullopt;
    }
    // Black comes from the same set as the white, and stays null when the white is only a sum of
    // primaries.
    const XYZColor* black = nullptr;
    if (Usable(r.correctedWhite)) {
        c.white = r.correctedWhite;
        black = &r.correctedBlack;
    } else if (Usable(r.uncorrectedWhite)) {
        c.white = r.uncorrectedWhite;
        black = &r.uncorrectedBlack;
    } else {
        // The sum assumes that the channels add up. With this white, the channel scales in
        // BuildDisplayProfile come out as 1, apart from rounding.
        c.white =
            XYZColor{c.red.X + c.green.X + c.blue.X, c.red.Y + c.green.Y + c.blue.Y, c.red.Z + c.green.Z + c.blue.Z};
    }
    // A black that is zero, not finite or as bright as the white is ignored, which leaves c.black
    // at 0.
    if (black != nullptr && std::isfinite(black->Y) && black->Y > 0.0 && black->Y < c.white.Y)
        c.black = black->Y;
    return c;
}

// ---- Tone curves.

// A tone curve through points (x, y), x and y in 0..1 with y(0) = 0 and y(1) = 1 implied: the local exponent
// log y / log x of the points is interpolated over x, which follows display responses closely between sparse
// points. Empty when no point lies inside the unit square.
std::vector<uint16_t> CurveThrough(const std::vector<std::pair<double, double>>& points) {
    std::vector<std::pair<double, double>> exponents;
    // Points on the edges of the unit square are dropped, since log x is 0 at x = 1 and the
    // logarithm of 0 is infinite. A point (0.5, 0.25) gives the exponent log 0.25 / log 0.5 = 2.
    // The clamp keeps a noisy point near a corner from producing an extreme exponent.
    for (const auto& [x, y] : points)
        if (std::isfinite(x) && std::isfinite(y) && x > 0.0 && x < 1.0 && y > 0.0 && y < 1.0)
            exponents.emplace_back(x, std::clamp(std::log(y) / std::log(x), 0.1, 10.0));
    if (exponents.empty())
        return {};
    // The binary search below needs the points in rising order of x.
    std::sort(exponents.begin(), exponents.end());
    std::vector<uint16_t> table(kTrcEntries);
    double previous = 0.0;
    for (int k = 0; k < kTrcEntries; ++k) {
        const double x = static_cast<double>(k) / (kTrcEntries - 1);
        double exponent = exponents.front().second;
        // Beyond the outermost points the exponent of the nearest one is held, not extrapolated.
        if (x >= exponents.back().first) {
            exponent = exponents.back().second;
        } else if (x > exponents.front().first) {
            // The -1.0 sorts below every stored exponent (at least 0.1), so a point exactly at x
            // becomes upper and lower lies strictly left of x. That keeps the divisor below above
            // zero even when several points share one x. The two enclosing tests make sure that
            // upper is neither begin nor end. With exponents 2.0 at 0.25 and 2.4 at 0.5, x = 0.3
            // gives t = 0.2 and the exponent 2.08.
            const auto upper = std::upper_bound(exponents.begin(), exponents.end(), std::make_pair(x, -1.0));
            const auto lower = upper - 1;
            const double t = (x - lower->first) / (upper->first - lower->first);
            exponent = lower->second + (upper->second - lower->second) * t;
        }
        // Interpolated exponents can make the curve dip between points; the running maximum keeps
        // the table from ever falling. The last entry has x = 1 and so comes out as 1 whatever the
        // exponent.
        const double y = std::max(previous, x <= 0.0 ? 0.0 : std::clamp(std::pow(x, exponent), 0.0, 1.0));
        previous = y;
        table[k] = static_cast<uint16_t>(std::lround(y * 65535.0));
    }
    return table;
}

// A gray ramp in the sample-block layout (record i shows the level of the ramp rule, the last record level 255),
// as points relative to black and to the ramp's own top.
std::vector<std::pair<double, double>> RampPoints(const std::vector<XYZColor>& ramp, double black) {
    std::vector<std::pair<double, double>> points;
    const size_t count = ramp.size();
    // One record leaves no ramp to scale, and there are only 256 levels to show.
    if (count < 2 || count > 256)
        return points;
    // The last record serves as the white of the ramp, so the ramp scales to its own top and not
    // to the separately measured white.
    const double top = ramp.back().Y - black;
    if (!std::isfinite(top) || top <= 0.0)
        return points;
    for (size_t i = 0; i < count; ++i) {
        const double level = double(lutrix::RampLevel(int64_t(i), int64_t(count) - 1));
        // The top record lands on (1, 1), and readings at or below black get y of zero or less;
        // CurveThrough drops both kinds.
        points.emplace_back(level / 255.0, (ramp[i].Y - black) / top);
    }
    return points;
}

// The target curve of a channel (kCurvePoints values at evenly spaced inputs) as points relative to its ends.
std::vector<std::pair<double, double>> TargetCurvePoints(const std::vector<double>& curve) {
    std::vector<std::pair<double, double>> points;
    if (curve.size() < 2)
        return points;
    const double low = curve.front();
    const double span = curve.back() - low;
    // A flat or falling curve has no usable scale. Otherwise the low end is taken off first:
    // values 0.1, 0.3, 0.9 become the points (0, 0), (0.5, 0.25) and (1, 1).
    if (!std::isfinite(span) || span <= 0.0)
        return points;
    for (size_t i = 0; i < curve.size(); ++i)
        points.emplace_back(static_cast<double>(i) / static_cast<double>(curve.size() - 1), (curve[i] - low) / span);
    return points;
}

// The tone response per channel: the gray ramp measured through the correction; lacking one, the target
// (gamma, tone curves, or for "the display's own response" its uncorrected gray ramp); 2.2 as the last resort.
std::array<CurveHandle, 3> ToneCurves(const Lutrix& display, const Colorimetry& colorimetry) {
    const LutrixReadings& r = display.Readings();
    const LutrixTarget& t = display.Target();
    std::array<std::vector<uint16_t>, 3> tables;
    double gamma = 2.2;

    // An empty table means that no usable point was found. It lets the choice move on to the
    // target, and in the end to a plain gamma curve.
    const std::vector<uint16_t> calibrated = CurveThrough(RampPoints(r.rampCorrectedGray, colorimetry.black));
    if (!calibrated.empty()) {
        tables = {calibrated, calibrated, calibrated};
    } else if (t.gamma == -1.0) {
        // The channels are handled one by one here, so a channel without usable points falls back
        // to gamma 2.2 while the others keep their curves.
        for (int c = 0; c < 3; ++c)
            tables[c] = CurveThrough(TargetCurvePoints(t.curves[c]));
    } else if (t.gamma == 0.0) {
        // This ramp was measured without correction, so it is set against the uncorrected black;
        // colorimetry.black may stem from the corrected readings.
        const double black =
            std::isfinite(r.uncorrectedBlack.Y) && r.uncorrectedBlack.Y > 0.0 ? r.uncorrectedBlack.Y : 0.0;
        const std::vector<uint16_t> own = CurveThrough(RampPoints(r.rampGray, black));
        tables = {own, own, own};
    } else if (std::isfinite(t.gamma) && t.gamma > 0.1 && t.gamma < 10.0) {
        gamma = t.gamma;
    }

    std::array<CurveHandle, 3> curves;
    for (int c = 0; c < 3; ++c) {
        // If lcms cannot build a curve, the handle stays null; BuildDisplayProfile tests for that
        // before it writes the tag.
        if (!tables[c].empty())
            curves[c].reset(cmsBuildTabulatedToneCurve16(nullptr, kTrcEntries, tables[c].data()));
        else
            curves[c].reset(cmsBuildGamma(nullptr, gamma));
    }
    return curves;
}

// ---- Tags.

bool WriteText(cmsHPROFILE profile, cmsTagSignature signature, const QString& text) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    if (mlu == nullptr)
        return false;
    const std::wstring wide = text.toStdWString();
    const bool ok = cmsMLUsetWide(mlu, "en", "US", wide.c_str()) && cmsWriteTag(profile, signature, mlu);
    // cmsWriteTag stores its own copy, so the text object is freed here whether or not the write
    // succeeded.
    cmsMLUfree(mlu);
    return ok;
}

bool WriteRaw(cmsHPROFILE profile, cmsTagSignature signature, const QByteArray& bytes) {
    // lcms stores these bytes as they are, so they must already begin with the four-character type
    // signature and four zero bytes, as VcgtTableTag and TextTypeTag lay them out.
    return cmsWriteRawTag(profile, signature, bytes.constData(), static_cast<cmsUInt32Number>(bytes.size())) != 0;
}

// The EDID manufacturer code as its three letters, "" when it holds none.
QString VendorLetters(uint32_t vendorNumber) {
    QString letters;
    // The code packs three letters of 5 bits each, the first one highest, with 1 standing for A.
    // 0x0443 splits into 1, 2, 3 and gives "ABC".
    for (int shift : {10, 5, 0}) {
        const uint32_t letter = (vendorNumber >> shift) & 0x1F;
        if (letter < 1 || letter > 26)
            return {};
        letters.append(QChar(static_cast<char16_t>(u'A' + letter - 1)));
    }
    // The three letters fill 15 bits; a number with higher bits set is not such a code, even if
    // its low bits look like letters.
    return vendorNumber > 0x7FFF ? QString() : letters;
}

// The table the display shows with its calibration: the one this object loaded last, else the correction it
// computed; empty when it has neither.
// The calibration the profile carries: once a correction has been computed, the table the display shows now (the
// runs restore the correction directly before a save, and refine it without telling this object); else the last
// table this object loaded, else the computed correction.
VideoLUT CalibrationTable(const Lutrix& display) {
    const auto& computed = display.Calibration().correction;
    // The red channel alone tells whether a correction was computed. An empty shown table falls
    // through to the stored ones below.
    if (!computed[0].empty()) {
        if (VideoLUT shown = ShownTable(display.GetMonitorHandle()); !shown.IsEmpty())
            return shown;
    }
    VideoLUT lut = display.LastLoadedLUT();
    // The computed correction may be empty too; the caller takes an empty result as "not
    // calibrated".
    if (lut.IsEmpty()) {
        const auto& correction = display.Calibration().correction;
        lut.red = correction[0];
        lut.green = correction[1];
        lut.blue = correction[2];
    }
    return lut;
}

std::vector<double> ResampledUnit(const std::vector<double>& table, size_t count) {
    std::vector<double> out = colormgmt::Resample(table, count);
    // The limits matter to VcgtTableTag, which scales these values and casts them to 16 bits. A
    // value that is not finite becomes 0, because clamp would pass NaN through.
    for (double& v : out)
        v = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
    return out;
}

} // namespace

bool IsValidProfileName(const QString& name) {
    // The length is counted in UTF-8 bytes, not characters, so accented letters use up more of the
    // limit. A leading dot would make the file hidden on Unix systems.
    if (name.trimmed().isEmpty() || name.startsWith(QLatin1Char('.')) || name.toUtf8().size() > kMaxProfileNameBytes)
        return false;
    // Separators and ".." could make the name point to another folder. The test for ".." is broad:
    // a name such as "a..b" is refused as well.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral("..")))
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control ||
               c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
    });
}

QString ProfileNameWithoutExtension(const QString& name) {
    // Both extensions are four characters long, and just one is taken off: "a.icc.icc" becomes
    // "a.icc".
    if (name.endsWith(QStringLiteral(".icc"), Qt::CaseInsensitive) ||
        name.endsWith(QStringLiteral(".icm"), Qt::CaseInsensitive))
        return name.left(name.size() - 4);
    return name;
}

QString ProfileFileName(const QString& name) {
    // A name that the stripping leaves unchanged has no extension yet: "Desk" becomes "Desk.icc",
    // while "Desk.ICM" stays as it is.
    return ProfileNameWithoutExtension(name) == name ? name + QStringLiteral(".icc") : name;
}

// The tag is an 18-byte head followed by the whole red table, then green, then blue. 256 entries
// of 1 byte make 18 + 768 = 786 bytes, and 1024 entries of 2 bytes make 18 + 6144 = 6162. The
// entry count must fit 16 bits, and entrySize must be 1 or 2: any value but 1 writes two bytes per
// entry.
QByteArray VcgtTableTag(const VideoLUT& lut, int entries, int entrySize) {
    // The explicit length is needed because the literal contains zero bytes, at which a plain C
    // string would end.
    QByteArray tag("vcgt\0\0\0\0", 8);
    // ICC data is big-endian, so the high byte goes first on any machine.
    auto put16 = [&tag](uint16_t v) {
        tag.append(static_cast<char>(v >> 8));
        tag.append(static_cast<char>(v & 0xFF));
    };
    put16(0); // gammaType 0 (32 bits): table form
    put16(0);
    put16(3);
    put16(static_cast<uint16_t>(entries));
    put16(static_cast<uint16_t>(entrySize));
    const double top = entrySize == 1 ? 255.0 : 65535.0;
    for (const std::vector<double>* channel : {&lut.red, &lut.green, &lut.blue}) {
        const std::vector<double> table = ResampledUnit(*channel, static_cast<size_t>(entries));
        for (double v : table) {
            const auto value = static_cast<uint16_t>(std::lround(v * top));
            if (entrySize == 1)
                tag.append(static_cast<char>(value));
            else
                put16(value);
        }
    }
    return tag;
}

QByteArray TextTypeTag(const QString& text) {
    QByteArray tag("text\0\0\0\0", 8);
    QByteArray utf8 = text.toUtf8();
    // The text type ends at its first zero byte, so anything after one inside the text would be
    // out of a reader's sight; it is cut off before the terminator is added.
    const qsizetype nul = utf8.indexOf('\0');
    if (nul >= 0)
        utf8.truncate(nul);
    tag.append(utf8);
    tag.append('\0');
    return tag;
}

QString DisplayNameWithPosition(const Lutrix& display) {
    const int index = display::DisplayServices::IndexOf(display.GetMonitorHandle());
    if (index < 0)
        return QStringLiteral("UNKNOWN-X");
    QString name;
    display.GetMonitorName(name);
    // Positions count from 1 in the name, so the display at index 0 gets the suffix "-1".
    return name + QLatin1Char('-') + QString::number(index + 1);
}

BuiltProfile BuildDisplayProfile(const Lutrix& display, const ProfileSettings& settings) {
    const std::optional<Colorimetry> measured = MeasuredColorimetry(display.Readings());
    if (!measured)
        return {kErrorNoMeasurements, {}, {}};
    const Colorimetry& c = *measured;

    // Device RGB to XYZ relative to the white (Y 1): the primaries scaled so that together they make the white.
    const Mat3 primaries{Vec3{c.red.X, c.green.X, c.blue.X}, Vec3{c.red.Y, c.green.Y, c.blue.Y},
                         Vec3{c.red.Z, c.green.Z, c.blue.Z}};
    // The primaries stand in the columns. The inverse is missing when they do not span the colour
    // space, for example when two of them have the same chromaticity.
    const std::optional<Mat3> inverse = Inverse(primaries);
    if (!inverse)
        return {kErrorNoMeasurements, {}, {}};
    const Vec3 white = ToVec(c.white);
    const Vec3 scale = Multiply(*inverse, white);
    // The scales say how much of each measured primary the white holds. Zero or less means that
    // the white lies on or outside the triangle of the primaries, so no real mixture of them makes
    // it.
    if (std::any_of(scale.begin(), scale.end(), [](double s) { return !std::isfinite(s) || s <= 0.0; }))
        return {kErrorNoMeasurements, {}, {}};
    Mat3 device{};
    // Dividing by the white's Y makes the matrix relative: a red of Y 20 with scale 1.05 under a
    // white of Y 100 gets 0.21 in the Y row. The three columns then add up to relativeWhite.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            device[i][j] = primaries[i][j] * scale[j] / white[1];
    const Vec3 relativeWhite{white[0] / white[1], 1.0, white[2] / white[1]};
    const Mat3 adaptation = ChromaticAdaptation(relativeWhite, settings.xyzScaling);
    // The adaptation acts after the device matrix, so full RGB lands on D50, the white of the
    // profile connection space.
    const Mat3 colorants = Product(adaptation, device);

    ProfileHandle handle(cmsCreateProfilePlaceholder(nullptr));
    cmsHPROFILE profile = handle.get();
    if (profile == nullptr)
        return {kErrorProfileBuild, {}, {}};
    // The version has to be set before the tags are written, because lcms picks the storage type
    // of some tags by it, such as the description text.
    cmsSetProfileVersion(profile, settings.version4 ? 4.3 : 2.4);
    cmsSetDeviceClass(profile, cmsSigDisplayClass);
    cmsSetColorSpace(profile, cmsSigRgbData);
    cmsSetPCS(profile, cmsSigXYZData);
    cmsSetHeaderRenderingIntent(profile, INTENT_PERCEPTUAL);

    // After the first failure the && chains skip the remaining writes, and the result is checked
    // once, before saving.
    bool ok = true;
    const cmsTagSignature colorantTags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    for (int j = 0; j < 3; ++j) {
        cmsCIEXYZ colorant{colorants[0][j], colorants[1][j], colorants[2][j]};
        ok = ok && cmsWriteTag(profile, colorantTags[j], &colorant);
    }
    const std::array<CurveHandle, 3> curves = ToneCurves(display, c);
    const cmsTagSignature trcTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    for (int j = 0; j < 3; ++j)
        ok = ok && curves[j] != nullptr && cmsWriteTag(profile, trcTags[j], curves[j].get());

    // Version 4 keeps the PCS white in wtpt and the display's own white in chad; version 2 readers take the
    // display's white from wtpt.
    cmsCIEXYZ mediaWhite =
        settings.version4 ? *cmsD50_XYZ() : cmsCIEXYZ{relativeWhite[0], relativeWhite[1], relativeWhite[2]};
    ok = ok && cmsWriteTag(profile, cmsSigMediaWhitePointTag, &mediaWhite);
    // lcms expects this matrix as nine doubles, row by row. It is the same adaptation that went
    // into the colorants, so a reader can undo it to get back to the display's own white.
    double chad[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            chad[3 * i + j] = adaptation[i][j];
    ok = ok && cmsWriteTag(profile, cmsSigChromaticAdaptationTag, chad);
    // Unlike the colorants this is the absolute white, with Y in cd/m2.
    cmsCIEXYZ luminance{c.white.X, c.white.Y, c.white.Z};
    ok = ok && cmsWriteTag(profile, cmsSigLuminanceTag, &luminance);

    ok = ok && WriteText(profile, cmsSigProfileDescriptionTag, settings.description);
    ok = ok && WriteText(profile, cmsSigCopyrightTag, QString::fromLatin1(kCopyright));
    // A display that is no longer active has no vendor number to read; the manufacturer tag is
    // then left out, which is no failure.
    const std::optional<display::ActiveDisplay> active = display::DisplayServices::Find(display.GetMonitorHandle());
    const QString vendor = active ? VendorLetters(active->vendorNumber) : QString();
    if (!vendor.isEmpty())
        ok = ok && WriteText(profile, cmsSigDeviceMfgDescTag, vendor);
    QString model;
    display.GetMonitorName(model);
    if (!model.isEmpty())
        ok = ok && WriteText(profile, cmsSigDeviceModelDescTag, model);

    // The calibration table at the size the display's own table suggests.
    VideoLUT lut = CalibrationTable(display);
    const bool calibrated = !lut.IsEmpty();
    if (!calibrated)
        lut = VideoLUT::Identity(256);
    // A gamma table of exactly 256 entries gets one byte per entry; any other capacity gets 1024
    // entries of 16 bits.
    const bool byteTable = display::DisplayServices::GammaTableCapacity(display.GetMonitorHandle()) == 256;
    ok = ok && WriteRaw(profile, kVcgtSignature, VcgtTableTag(lut, byteTable ? 256 : 1024, byteTable ? 1 : 2));

    EngineProfileData data;
    data.sensorSerial = settings.sensorSerial;
    data.monitorName = DisplayNameWithPosition(display);
    data.rawTimeStamp = display.Calibration().rawTimeStamp;
    if (calibrated) {
        // The engine's copy has a fixed number of points, independent of the size chosen for the
        // vcgt tag, and keeps them as doubles in 0..1.
        data.correction = {ResampledUnit(lut.red, kStoredCorrectionPoints),
                           ResampledUnit(lut.green, kStoredCorrectionPoints),
                           ResampledUnit(lut.blue, kStoredCorrectionPoints)};
    }
    data.channelResponse = display.Calibration().channelResponse;
    data.readings = display.Readings();
    data.target = display.Target();
    data.hasModes = true;
    data.luminanceMode = display.mLuminanceMode;
    data.grayBalanced = display.mGrayBalanced;
    data.ambientLight = display.mAmbientLight;
    ok = ok && WriteRaw(profile, kEngineSignature, EncodeEngineProfileData(data));
    if (settings.qv02)
        ok = ok && WriteRaw(profile, kQV02Signature, TextTypeTag(*settings.qv02));
    // The profile ID is a checksum over the profile's contents, so it must come after the last
    // tag; a tag written later would no longer match it.
    if (settings.version4)
        ok = ok && cmsMD5computeID(profile);
    if (!ok)
        return {kErrorProfileBuild, {}, {}};

    // The first call, without a buffer, only reports the size needed; the second fills a buffer of
    // that size.
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile, nullptr, &size) || size == 0)
        return {kErrorProfileBuild, {}, {}};
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
        return {kErrorProfileBuild, {}, {}};
    bytes.truncate(static_cast<qsizetype>(size));
    return {kSuccess, bytes, data};
}

} // namespace lutrix
