/*
 * Turns targets and tone curves into XML documents and back, and also takes a target out of an ICC
 * display profile. A read runs from the capped file bytes through ParseDocument, which builds a
 * small tree of elements, to a reader that checks the root, fills a local copy and tests it with
 * TargetFits or CurvesFit. The caller's target, curves and modes are assigned only after the last
 * check, so a failed read leaves them as they were. Writers and readers share the channel and
 * source names, which must stay in step with the stored format.
 */
#include "plugins/lutrix/TargetFile.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/files/XmlFront.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/LutrixErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <lcms2.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

namespace lutrix {
namespace {

constexpr int kFormatVersion = 1;
const QString kTargetRoot = QStringLiteral("TamsinTarget");
const QString kCurveRoot = QStringLiteral("TamsinCurve");
// The formats nest three levels (root, Curve, Red); anything deeper is not one of our documents.
constexpr int kMaxDepth = 3;
// Counts the elements of the whole document, root included. The largest document written here, a
// chosen target with curves, has 15.
constexpr int kMaxElements = 200;
// The position is the channel's index in ToneCurves, for writing as well as for reading.
const char* const kChannelNames[3] = {"Red", "Green", "Blue"};

// One element of a parsed document.
struct Element {
    QString name;
    QXmlStreamAttributes attributes;
    // Only the character data directly inside this element, including the white space between its
    // children; the children keep their own.
    QString text;
    std::vector<Element> children;

    // The only child of that name; nothing when it is missing or given twice.
    const Element* Child(const QString& childName, bool& duplicated) const {
        // The flag is set but never cleared here, so a caller can pass one flag through a row of
        // lookups and test it once at the end. After a duplicate, the later lookups with that flag
        // give null too. The pointer returned points into children and lasts only as long as that
        // vector is unchanged.
        const Element* found = nullptr;
        for (const Element& child : children) {
            if (child.name != childName)
                continue;
            if (found != nullptr)
                duplicated = true;
            found = &child;
        }
        return duplicated ? nullptr : found;
    }
};

// Parses a whole document into elements. A DTD or entities are refused by the XML front before anything is built,
// with their own code; the nesting is held to this format's far smaller depth below.
int64_t ParseDocument(const QByteArray& bytes, Element& root) {
    QXmlStreamReader::Error refused = QXmlStreamReader::NoError;
    if (!files::CheckXml(bytes, nullptr, std::numeric_limits<int>::max(), &refused))
        return refused == QXmlStreamReader::CustomError ? kErrorTargetFileDoctype : kErrorTargetFileFormat;
    QXmlStreamReader reader(bytes);
    std::vector<Element> stack;
    bool haveRoot = false;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The depth is tested before the push: with root, Curve and Red on the stack, a fourth
            // level is refused. An element that starts after the root has closed is refused as
            // well.
            if (haveRoot || static_cast<int>(stack.size()) >= kMaxDepth || ++elements > kMaxElements)
                return kErrorTargetFileFormat;
            stack.push_back(Element{reader.name().toString(), reader.attributes(), {}, {}});
            break;
        case QXmlStreamReader::Characters:
            // Text is appended because the reader can deliver one element's text in several
            // pieces, for example around a comment or a CDATA section.
            if (!stack.empty())
                stack.back().text += reader.text();
            break;
        case QXmlStreamReader::EndElement: {
            // The stack cannot be empty here: the reader reports an end only for a start it has
            // reported, and each start was pushed.
            Element done = std::move(stack.back());
            stack.pop_back();
            if (stack.empty()) {
                root = std::move(done);
                haveRoot = true;
            } else {
                stack.back().children.push_back(std::move(done));
            }
            break;
        }
        default:
            break;
        }
    }
    // An error also ends the loop, so a truncated document gets here and is told from a complete
    // one only by this test.
    if (reader.hasError() || !haveRoot)
        return kErrorTargetFileFormat;
    return kSuccess;
}

// Leaves value untouched on failure. The finite test is needed because the conversion itself
// accepts texts such as "inf" and "nan".
bool ParseDouble(QStringView text, double& value) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Takes whole numbers only: "2.5" fails, and so does the empty text that a missing attribute
// gives, so callers need no separate test for presence.
bool ParseInteger(QStringView text, int64_t& value) {
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    value = v;
    return true;
}

bool DoubleAttribute(const Element& e, const char* name, double& value) {
    const QLatin1String key(name);
    return e.attributes.hasAttribute(key) && ParseDouble(e.attributes.value(key), value);
}

bool ParseCurvePoints(const Element* e, std::vector<double>& points) {
    if (e == nullptr)
        return false;
    // Any run of white space separates two points, line breaks included, so the layout of the text
    // does not matter; the number of points must match exactly.
    const QStringList parts = e->text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.size() != kCurvePoints)
        return false;
    std::vector<double> values(kCurvePoints);
    for (int i = 0; i < kCurvePoints; ++i)
        if (!ParseDouble(parts[i], values[i]))
            return false;
    points = std::move(values);
    return true;
}

bool ParseCurves(const Element& parent, ToneCurves& curves) {
    // Collected aside so that a missing, doubled or malformed channel leaves the caller's curves
    // whole.
    ToneCurves read;
    for (int c = 0; c < 3; ++c) {
        bool duplicated = false;
        if (!ParseCurvePoints(parent.Child(QLatin1String(kChannelNames[c]), duplicated), read[c]))
            return false;
    }
    curves = std::move(read);
    return true;
}

// The root must be ours and of version 1.
int64_t CheckRoot(const Element& root, const QString& rootName) {
    if (root.name != rootName)
        return kErrorTargetFileFormat;
    int64_t version = 0;
    // A version that is missing, not a number or below 1 is a format error. A higher one, such as
    // 2, gets the version code, so the caller can tell a newer document from a broken one.
    if (!ParseInteger(root.attributes.value(QLatin1String("version")), version) || version < 1)
        return kErrorTargetFileFormat;
    return version == kFormatVersion ? kSuccess : kErrorTargetFileVersion;
}

// The codes are 0 none, 1 user and 2 file. ParseLuminance compares against these same words, so
// changing one makes documents already stored unreadable.
const char* SourceName(int source) {
    switch (source) {
    case 1:
        return "user";
    case 2:
        return "file";
    default:
        return "none";
    }
}

// Fills user and file before the source is checked, so they can be changed even when it returns
// false; callers pass the fields of a scratch target.
bool ParseLuminance(const Element* e, double& user, double& file, int& source) {
    if (e == nullptr || !DoubleAttribute(*e, "user", user) || !DoubleAttribute(*e, "file", file))
        return false;
    const QStringView last = e->attributes.value(QLatin1String("last"));
    // Stays -1 for a word that is none of the three, or when the attribute is missing, and the
    // element is then refused.
    int named = -1;
    for (int s = 0; s < 3; ++s)
        if (last == QLatin1String(SourceName(s)))
            named = s;
    if (named < 0)
        return false;
    // A source whose value does not count falls back as the setters would have left it.
    if (named == 1 && !IsLuminance(user))
        named = IsLuminance(file) ? 2 : 0;
    else if (named == 2 && !IsLuminance(file))
        named = IsLuminance(user) ? 1 : 0;
    else if (named == 0 && (IsLuminance(user) || IsLuminance(file)))
        named = IsLuminance(file) ? 2 : 1;
    // With last "user", user -1 and file 120 the source ends as 2; with last "none", user 80 and
    // file -1 it ends as 1. When neither value counts it is 0.
    source = named;
    return true;
}

// Texts go into the file as element content; characters XML cannot carry (most control characters, lone
// surrogates, U+FFFE/U+FFFF) are left out so that the document stays readable.
QString XmlSafe(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const char16_t u = ch.unicode();
        // A valid pair is copied as one, stepping over its low half. A surrogate that reaches the
        // test below is therefore alone and falls in the gap between its two ranges.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += ch;
            out += text[++i];
            continue;
        }
        const bool allowed =
            u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u < 0xFFFE);
        if (allowed)
            out += ch;
    }
    return out;
}

// 17 significant digits bring a double back exactly, so a target read again equals the one
// written.
QString Number(double v) { return QString::number(v, 'g', 17); }

QString Points(const std::vector<double>& points) {
    QStringList parts;
    for (double v : points)
        parts << Number(v);
    return parts.join(QLatin1Char(' '));
}

void WriteText(QXmlStreamWriter& w, const char* name, const QString& text) {
    w.writeStartElement(QLatin1String(name));
    // Carriage returns would be read back as line feeds: keep them as character references.
    const QString safe = XmlSafe(text);
    qsizetype from = 0;
    // Runs one step past the end so that the piece after the last carriage return is written too.
    // "a", a carriage return and "b" come out as a&#13;b.
    for (qsizetype i = 0; i <= safe.size(); ++i) {
        if (i == safe.size() || safe[i] == QLatin1Char('\r')) {
            w.writeCharacters(safe.mid(from, i - from));
            if (i < safe.size())
                w.writeEntityReference(QStringLiteral("#13"));
            from = i + 1;
        }
    }
    w.writeEndElement();
}

void WriteCurves(QXmlStreamWriter& w, const ToneCurves& curves) {
    for (int c = 0; c < 3; ++c)
        w.writeTextElement(QLatin1String(kChannelNames[c]), Points(curves[c]));
}

// True only when all three channels have the full number of points; a partly filled set counts as
// no curves.
bool HasCurves(const ToneCurves& curves) {
    for (const auto& curve : curves)
        if (curve.size() != static_cast<size_t>(kCurvePoints))
            return false;
    return true;
}

// Reads a file that must be a regular file of at most kMaxTargetFileBytes.
int64_t ReadTargetBytes(const QString& path, QByteArray& bytes) {
    if (path.isEmpty())
        return kErrorTargetFileOpen;
    int number = 0;
    std::optional<QByteArray> read = files::ReadCapped(path, kMaxTargetFileBytes, nullptr, &number);
    // EFBIG from the capped read marks a file over the limit; every other failure, whatever its
    // cause, is reported as one that cannot be opened.
    if (!read)
        return number == EFBIG ? kErrorTargetFileTooLarge : kErrorTargetFileOpen;
    bytes = std::move(*read);
    return kSuccess;
}

bool LooksLikeIccProfile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(128);
    // An ICC header is 128 bytes long and carries the signature "acsp" at offset 36. The decision
    // rests on the content, so the file's suffix plays no part.
    return head.size() == 128 && head.mid(36, 4) == "acsp";
}

void SwallowLcmsMessage(cmsContext, cmsUInt32Number, const char*) {}

// Why an ICC profile that carries no target of ours is refused.
int64_t ClassifyForeignProfile(const QString& path) {
    struct ContextDeleter {
        void operator()(cmsContext c) const { cmsDeleteContext(c); }
    };
    struct ProfileCloser {
        void operator()(void* p) const { cmsCloseProfile(p); }
    };
    // Declared before the profile so that it is destroyed after it: the profile must be closed
    // while its context still exists.
    std::unique_ptr<std::remove_pointer_t<cmsContext>, ContextDeleter> context(cmsCreateContext(nullptr, nullptr));
    if (!context)
        return kErrorTargetFileFormat;
    // Set on this context only, so messages about a malformed file are dropped here without
    // changing the handler of other Little CMS users.
    cmsSetLogErrorHandlerTHR(context.get(), SwallowLcmsMessage);
    std::unique_ptr<void, ProfileCloser> profile(
        cmsOpenProfileFromFileTHR(context.get(), QFile::encodeName(path).constData(), "r"));
    if (!profile)
        return kErrorTargetFileFormat;
    // The encoded version holds the major number in its top byte, so this refuses everything
    // before 2.0. Age is tested before class: an old printer profile is reported as too old, not
    // as the wrong class.
    if (cmsGetEncodedICCversion(profile.get()) < 0x02000000)
        return kErrorProfileTooOld;
    if (cmsGetDeviceClass(profile.get()) != cmsSigDisplayClass)
        return kErrorNotDisplayProfile;
    return kErrorForeignProfile;
}

QString Figure(double value) { return QString::number(value, 'g', 6); }

} // namespace

// Gives the first problem found, in the order white point, white luminance, black luminance, black
// against white. A luminance of exactly -1 means unset and passes. Each black is compared with
// each white, so a user black of 5 beside a file white of 4 is refused even when the target uses
// neither pair together.
QString TargetRangeProblem(const LutrixTarget& target) {
    if (const QString white = WhitePointProblem(target.kelvin, target.white); !white.isEmpty())
        return white;
    const QString range = QStringLiteral("%1 cd/m\u00B2 lies outside %2-%3 cd/m\u00B2");
    for (const double white : {target.userWhite, target.fileWhite})
        if (white != -1.0 && !WhiteLuminanceFits(white))
            return QStringLiteral("the white luminance of ") +
                   range.arg(Figure(white), Figure(kMinTargetLuminance), Figure(kMaxTargetLuminance));
    for (const double black : {target.userBlack, target.fileBlack})
        if (black != -1.0 && !BlackLuminanceFits(black))
            return QStringLiteral("the black luminance of ") +
                   range.arg(Figure(black), Figure(0.0), Figure(kMaxTargetLuminance));
    // Black lies below white, both as the target uses them and as the values stored beside them.
    for (const double black : {target.userBlack, target.fileBlack})
        for (const double white : {target.userWhite, target.fileWhite})
            if (IsLuminance(black) && IsLuminance(white) && black >= white)
                return QStringLiteral("the black luminance of %1 cd/m\u00B2 is not below the white luminance of %2 "
                                      "cd/m\u00B2")
                    .arg(Figure(black), Figure(white));
    return QString();
}

bool TargetFits(const LutrixTarget& target, int64_t luminanceMode) {
    const double g = target.gamma;
    // Two codes stand beside the range: 0 and -1 pass although both lie below its lower end.
    const bool gammaFits = g == 0.0 || g == -1.0 || (g >= kMinTargetGamma && g <= kMaxTargetGamma);
    const bool rangesFit = TargetRangeProblem(target).isEmpty();
    const bool sourcesFit =
        target.whiteSource >= 0 && target.whiteSource <= 2 && target.blackSource >= 0 && target.blackSource <= 2;
    // Curves count only with gamma -1, and only when complete. A target with gamma -1 and no full
    // set of curves still fits.
    const bool curvesFit = g != -1.0 || !HasCurves(target.curves) || CurvesFit(target.curves);
    return gammaFits && rangesFit && sourcesFit && curvesFit &&
           (luminanceMode == lutrix::LuminanceMode::Visual || luminanceMode == lutrix::LuminanceMode::Measured);
}

// Each channel must be finite and must not fall: 0, 0.5, 0.5 passes and 0, 0.5, 0.4 does not. The
// length is not tested, so empty curves pass; ParseCurvePoints holds the length for curves that
// are read.
bool CurvesFit(const ToneCurves& curves) {
    for (const std::vector<double>& curve : curves) {
        for (size_t i = 0; i < curve.size(); ++i) {
            if (!std::isfinite(curve[i]) || (i > 0 && curve[i] < curve[i - 1]))
                return false;
        }
    }
    return true;
}

// Zero counts, as a black luminance may be zero; the -1 that marks an unset value does not, nor
// does NaN.
bool IsLuminance(double value) { return std::isfinite(value) && value >= 0.0; }

// Does not fall back to the other value: source 1 with user -1 gives -1 even when file is 120.
// Moving the source over is the work of SourceAfterSet and ParseLuminance.
double EffectiveLuminance(double user, double file, int source) {
    if (source == 1 && IsLuminance(user))
        return user;
    if (source == 2 && IsLuminance(file))
        return file;
    return -1.0;
}

// The setter is 1 or 2, so 3 - setter is the other one. Setting a value that counts makes its
// setter the source. Clearing one that is not in use changes nothing; clearing the one in use, say
// source 1 with other at 120, moves to 2, or to 0 when the other does not count either.
int SourceAfterSet(int source, int setter, double value, double other) {
    if (IsLuminance(value))
        return setter;
    if (source != setter)
        return source;
    return IsLuminance(other) ? 3 - setter : 0;
}

namespace {
// With modes null the elements GrayBalance and RoomLight are left out, which is the only
// difference between a target document and a chosen one.
QByteArray WriteDocument(const LutrixTarget& target, int64_t luminanceMode, const DisplayModes* modes) {
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(kTargetRoot);
    w.writeAttribute(QStringLiteral("version"), QString::number(kFormatVersion));
    WriteText(w, "Name", target.name);
    w.writeTextElement(QStringLiteral("Gamma"), Number(target.gamma));
    WriteText(w, "CurveName", target.curveName);
    WriteText(w, "CurvePath", target.curvePath);
    // The element is written only with all its points, because a reader refuses a Curve of any
    // other length; without it the target reads back with empty curves.
    if (target.gamma == -1.0 && HasCurves(target.curves)) {
        w.writeStartElement(QStringLiteral("Curve"));
        WriteCurves(w, target.curves);
        w.writeEndElement();
    }
    // The attributes must follow at once: the stream writer attaches them to the element it opened
    // last.
    w.writeEmptyElement(QStringLiteral("WhitePoint"));
    w.writeAttribute(QStringLiteral("kelvin"), QString::number(target.kelvin));
    w.writeAttribute(QStringLiteral("X"), Number(target.white.X));
    w.writeAttribute(QStringLiteral("Y"), Number(target.white.Y));
    w.writeAttribute(QStringLiteral("Z"), Number(target.white.Z));
    const struct {
        const char* name;
        double user, file;
        int source;
    } luminances[2] = {{"WhiteLuminance", target.userWhite, target.fileWhite, target.whiteSource},
                       {"BlackLuminance", target.userBlack, target.fileBlack, target.blackSource}};
    for (const auto& l : luminances) {
        w.writeEmptyElement(QLatin1String(l.name));
        w.writeAttribute(QStringLiteral("user"), Number(l.user));
        w.writeAttribute(QStringLiteral("file"), Number(l.file));
        w.writeAttribute(QStringLiteral("last"), QLatin1String(SourceName(l.source)));
    }
    w.writeTextElement(QStringLiteral("LuminanceMode"), QString::number(luminanceMode));
    if (modes) {
        w.writeTextElement(QStringLiteral("GrayBalance"), QString::number(modes->grayBalanced));
        w.writeTextElement(QStringLiteral("RoomLight"), QString::number(modes->ambientLight));
    }
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}
} // namespace

QByteArray WriteTargetDocument(const LutrixTarget& target, int64_t luminanceMode) {
    return WriteDocument(target, luminanceMode, nullptr);
}

QByteArray WriteChosenTargetDocument(const LutrixTarget& target, const DisplayModes& modes) {
    return WriteDocument(target, modes.luminance, &modes);
}

namespace {
// The target of a parsed target document (its root checked here).
int64_t ReadTargetRoot(const Element& root, LutrixTarget& target, int64_t& luminanceMode, QString* problem) {
    if (const int64_t code = CheckRoot(root, kTargetRoot); code != kSuccess)
        return code;

    // Starts from the caller's target, so fields the document does not carry keep their values.
    LutrixTarget read = target;
    bool duplicated = false;
    const Element* name = root.Child(QStringLiteral("Name"), duplicated);
    const Element* gamma = root.Child(QStringLiteral("Gamma"), duplicated);
    const Element* curveName = root.Child(QStringLiteral("CurveName"), duplicated);
    const Element* curvePath = root.Child(QStringLiteral("CurvePath"), duplicated);
    const Element* curve = root.Child(QStringLiteral("Curve"), duplicated);
    const Element* white = root.Child(QStringLiteral("WhitePoint"), duplicated);
    const Element* whiteLum = root.Child(QStringLiteral("WhiteLuminance"), duplicated);
    const Element* blackLum = root.Child(QStringLiteral("BlackLuminance"), duplicated);
    const Element* mode = root.Child(QStringLiteral("LuminanceMode"), duplicated);
    // Curve may be absent. The two luminance elements are required as well, but ParseLuminance
    // refuses their null below.
    if (duplicated || name == nullptr || gamma == nullptr || curveName == nullptr || curvePath == nullptr ||
        white == nullptr || mode == nullptr)
        return kErrorTargetFileFormat;

    read.name = name->text;
    read.curveName = curveName->text;
    read.curvePath = curvePath->text;
    if (!ParseDouble(gamma->text, read.gamma))
        return kErrorTargetFileFormat;
    // Cleared first so that the caller's old curves do not survive in a target that brings none. A
    // Curve beside any other gamma than -1 is ignored unparsed.
    read.curves = {};
    if (read.gamma == -1.0 && curve != nullptr && !ParseCurves(*curve, read.curves))
        return kErrorTargetFileFormat;
    if (!ParseInteger(white->attributes.value(QLatin1String("kelvin")), read.kelvin) ||
        !DoubleAttribute(*white, "X", read.white.X) || !DoubleAttribute(*white, "Y", read.white.Y) ||
        !DoubleAttribute(*white, "Z", read.white.Z))
        return kErrorTargetFileFormat;
    if (!ParseLuminance(whiteLum, read.userWhite, read.fileWhite, read.whiteSource) ||
        !ParseLuminance(blackLum, read.userBlack, read.fileBlack, read.blackSource))
        return kErrorTargetFileFormat;
    int64_t readMode = 0;
    // The problem text can be empty although the read fails, for instance when the mode or the
    // gamma is what does not fit; it covers only the white point and the luminances.
    if (!ParseInteger(mode->text, readMode) || !TargetFits(read, readMode)) {
        if (problem)
            *problem = TargetRangeProblem(read);
        return kErrorTargetFileFormat;
    }

    target = std::move(read);
    luminanceMode = readMode;
    return kSuccess;
}
} // namespace

// Elements with other names are ignored, so a chosen target's document can be read here too,
// without its two extra modes.
int64_t ReadTargetDocument(const QByteArray& bytes, LutrixTarget& target, int64_t& luminanceMode) {
    Element root;
    if (const int64_t code = ParseDocument(bytes, root); code != kSuccess)
        return code;
    return ReadTargetRoot(root, target, luminanceMode, nullptr);
}

int64_t ReadChosenTargetDocument(const QByteArray& bytes, LutrixTarget& target, DisplayModes& modes, QString* problem) {
    Element root;
    if (const int64_t code = ParseDocument(bytes, root); code != kSuccess)
        return code;
    // A second copy is needed because ReadTargetRoot assigns its target before the two modes below
    // are checked; a bad RoomLight would otherwise leave the caller with a new target and old
    // modes.
    LutrixTarget read = target;
    DisplayModes readModes;
    if (const int64_t code = ReadTargetRoot(root, read, readModes.luminance, problem); code != kSuccess)
        return code;
    bool duplicated = false;
    const Element* gray = root.Child(QStringLiteral("GrayBalance"), duplicated);
    const Element* room = root.Child(QStringLiteral("RoomLight"), duplicated);
    if (duplicated || gray == nullptr || room == nullptr || !ParseInteger(gray->text, readModes.grayBalanced) ||
        !ParseInteger(room->text, readModes.ambientLight) || readModes.grayBalanced < 0 || readModes.grayBalanced > 2 ||
        readModes.ambientLight < 0 || readModes.ambientLight > 2)
        return kErrorTargetFileFormat;
    target = std::move(read);
    modes = readModes;
    return kSuccess;
}

QByteArray WriteCurveDocument(const ToneCurves& curves) {
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(kCurveRoot);
    w.writeAttribute(QStringLiteral("version"), QString::number(kFormatVersion));
    WriteCurves(w, curves);
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

int64_t ReadCurveDocument(const QByteArray& bytes, ToneCurves& curves) {
    Element root;
    if (const int64_t code = ParseDocument(bytes, root); code != kSuccess)
        return code;
    if (const int64_t code = CheckRoot(root, kCurveRoot); code != kSuccess)
        return code;
    ToneCurves read;
    // ParseCurves ensures three channels of the full length, CurvesFit that none of them falls.
    if (!ParseCurves(root, read) || !CurvesFit(read))
        return kErrorTargetFileFormat;
    curves = std::move(read);
    return kSuccess;
}

int64_t ReadTargetFile(const QString& path, LutrixTarget& target, int64_t& luminanceMode) {
    // Tested before the look at the header, which opens the path itself; a folder or a missing
    // file ends here.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return kErrorTargetFileOpen;
    if (LooksLikeIccProfile(path)) {
        const std::optional<EngineProfileData> data = ReadEngineProfileData(path);
        if (!data)
            return ClassifyForeignProfile(path);
        const LutrixTarget& stored = data->target;
        // A profile brings no luminance mode, so it is derived: a file white of 120 with source 2
        // gives 1, while source 0 makes the effective white -1 and gives 0.
        const int64_t mode = EffectiveLuminance(stored.userWhite, stored.fileWhite, stored.whiteSource) > 0.0 ? 1 : 0;
        // Values stored in a profile pass the same bounds as those of a document before they are
        // taken.
        if (!TargetFits(stored, mode))
            return kErrorTargetFileFormat;
        // Replaces the whole target, whereas a document keeps the caller's values for what it does
        // not hold.
        target = stored;
        luminanceMode = mode;
        return kSuccess;
    }
    QByteArray bytes;
    if (const int64_t code = ReadTargetBytes(path, bytes); code != kSuccess)
        return code;
    return ReadTargetDocument(bytes, target, luminanceMode);
}

// Takes curve documents only; an ICC profile is not recognised here and fails as malformed XML.
int64_t ReadCurveFile(const QString& path, ToneCurves& curves) {
    QByteArray bytes;
    if (const int64_t code = ReadTargetBytes(path, bytes); code != kSuccess)
        return code;
    return ReadCurveDocument(bytes, curves);
}

int64_t WriteFileWhole(const QString& path, const QByteArray& bytes) {
    // A path that does not exist yet passes; only an empty one or a folder is refused before the
    // write.
    if (path.isEmpty() || QFileInfo(path).isDir())
        return kErrorTargetFileWrite;
    return files::WriteAtomic(path, bytes) ? kSuccess : kErrorTargetFileWrite;
}

QString FileNameWithoutSuffix(const QString& path, std::initializer_list<const char*> suffixes) {
    QString name = QFileInfo(path).fileName();
    // Only suffixes of four characters, dot included, can match, as the last four of the name are
    // compared. One at most is removed: "a.icc.icc" becomes "a.icc", and a name that is just
    // ".icc" becomes empty.
    for (const char* suffix : suffixes)
        if (name.size() >= 4 && name.right(4).compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0) {
            name.chop(4);
            break;
        }
    return name;
}

} // namespace lutrix
