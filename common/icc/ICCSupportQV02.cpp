// The uncorrected-primaries tag QV02: a text tag whose text is the XML document
// <Uncorrected><R>X;Y;Z</R><G>..</G><B>..</B><W>..</W></Uncorrected>.
#include "common/icc/ICCSupport.h"

#include "platform/files/XmlFront.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDomDocument>
#include <QLocale>
#include <QXmlStreamReader>

#include <cmath>

namespace ICCSupport {
namespace {

// The tag's document is four values below one root; nothing in it nests deeper than this.
constexpr int kMaxDepth = 16;

// The number at the start of a field ("." as the decimal mark, optional sign and exponent); 0 when there is none.
double LeadingNumber(QStringView field) {
    qsizetype i = 0;
    while (i < field.size() && field[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < field.size() && (field[i] == u'+' || field[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < field.size() && field[i] >= u'0' && field[i] <= u'9')
        ++i, ++digits;
    if (i < field.size() && field[i] == u'.') {
        ++i;
        while (i < field.size() && field[i] >= u'0' && field[i] <= u'9')
            ++i, ++digits;
    }
    // A sign or a point alone is no number, so "-" and "." give 0.
    if (digits == 0)
        return 0.0;
    // The exponent counts only when at least one digit follows it: "2e-1" is read whole as 0.2,
    // while for "2e" and "2e-" the end stays before the e and the value is 2.
    qsizetype end = i;
    if (i < field.size() && (field[i] == u'e' || field[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < field.size() && (field[j] == u'+' || field[j] == u'-'))
            ++j;
        const qsizetype exponentStart = j;
        while (j < field.size() && field[j] >= u'0' && field[j] <= u'9')
            ++j;
        if (j > exponentStart)
            end = j;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(field.mid(start, end - start), &ok);
    // A number too large for a double gives 0, so no infinity reaches a colour.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString FourDecimals(double value) { return QLocale::c().toString(value, 'f', 4); }

} // namespace

// Digits past the fourth decimal are rounded away: an X of 0.41239 is stored as 0.4124 and comes
// back as that from Str2XYZ.
QString XYZ2Str(const XYZColor& color) {
    QString text =
        FourDecimals(color.X) + QLatin1Char(';') + FourDecimals(color.Y) + QLatin1Char(';') + FourDecimals(color.Z);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

XYZColor Str2XYZ(const QString& text) {
    // Fields past the third are ignored, and "0.5;0.25" gives X 0.5, Y 0.25 and Z 0.
    const QList<QStringView> fields = QStringView(text).split(u';');
    XYZColor color;
    color.X = fields.size() > 0 ? LeadingNumber(fields[0]) : 0.0;
    color.Y = fields.size() > 1 ? LeadingNumber(fields[1]) : 0.0;
    color.Z = fields.size() > 2 ? LeadingNumber(fields[2]) : 0.0;
    return color;
}

// The key is the bare element name without its path, so equal names at different depths share one
// entry and the last text in the document wins. An element without a text node gets no entry. The
// recursion goes as deep as the document, which QV02_Read limits through kMaxDepth when it parses.
void ParseXmlToDict(QHash<QString, QString>& dict, const QDomNode& node) {
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.hasChildNodes())
            ParseXmlToDict(dict, child);
        if (child.isText())
            dict.insert(node.nodeName(), child.nodeValue());
    }
}

QByteArray QV02_Write1(const Lutrix& display) {
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Uncorrected"));
    document.appendChild(root);
    // The order of the colours must match the order of names below, since the two arrays are
    // paired by index.
    XYZColor colors[4];
    display.GetUncorrectedRed(colors[0]);
    display.GetUncorrectedGreen(colors[1]);
    display.GetUncorrectedBlue(colors[2]);
    display.GetUncorrectedWhite(colors[3]);
    const char* names[4] = {"R", "G", "B", "W"};
    for (int i = 0; i < 4; ++i) {
        QDomElement element = document.createElement(QString::fromLatin1(names[i]));
        root.appendChild(element);
        element.appendChild(document.createTextNode(XYZ2Str(colors[i])));
    }
    QByteArray text = document.toByteArray();
    // QV02_Read takes the text up to this NUL.
    text.append('\0');

    STRUCTs::CMTextType header;
    // The signature is reversed here on a little-endian host and reversed again by the
    // LittleEndian image below, so there the tag starts with the letters "text" in reading order.
    header.typeSignature = SwapOSTypeBigToHost(static_cast<uint32_t>(GetTagSig(QStringLiteral("text"))));
    header.reserved = 0;
    return header.ByteImage(STRUCTs::CMTextType::ByteOrder::LittleEndian) + text;
}

// One status is carried through nested checks, so every path meets at the closing of the handle.
// The colours are written only in the innermost branch: with any status other than kQV02Ok all
// four keep the values the caller had in them.
int64_t QV02_Read(const QFileInfo& file, XYZColor& red, XYZColor& green, XYZColor& blue, XYZColor& white) {
    ProfileHandle handle;
    int64_t status = kQV02Ok;
    const uint32_t signature = static_cast<uint32_t>(GetTagSig(QStringLiteral("QV02")));
    uint32_t size = 0;
    if (ICC_OpenProfile(file, handle) != kICCSuccess || ICC_GetTagSize(handle, signature, size) != kICCSuccess) {
        // An empty tag ends up here too, because ICC_GetTagSize fails for size 0.
        status = kQV02NoTag;
    } else if (size > kQV02MaxTagBytes) {
        // Checked before the buffer is allocated; a tag of exactly 65536 bytes is still read.
        status = kQV02Refused;
    } else {
        QByteArray tag(static_cast<qsizetype>(size), '\0');
        if (ICC_GetTagData(handle, signature, size,
                           std::span<uint8_t>(reinterpret_cast<uint8_t*>(tag.data()), static_cast<size_t>(size))) !=
                kICCSuccess ||
            size < 8) {
            status = kQV02NoTag;
        } else {
            // The text follows the 8-byte header and ends at its NUL.
            QByteArray text = tag.mid(8);
            const qsizetype nul = text.indexOf('\0');
            // Without a NUL the text runs to the end of the tag.
            if (nul >= 0)
                text.truncate(nul);
            QDomDocument document;
            QXmlStreamReader::Error refused = QXmlStreamReader::NoError;
            if (!files::ParseXml(text, document, nullptr, kMaxDepth, &refused)) {
                // A DTD, entities or deep nesting are refused; anything else is text that is not well-formed.
                status = refused == QXmlStreamReader::CustomError ? kQV02Refused : kQV02NotWellFormed;
            } else {
                QHash<QString, QString> dict;
                ParseXmlToDict(dict, document.documentElement());
                const QString keys[4] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B"),
                                         QStringLiteral("W")};
                XYZColor* targets[4] = {&red, &green, &blue, &white};
                bool complete = true;
                // All four names are looked up before the first colour is written, so a document
                // without W does not leave three new colours beside an old white.
                for (const QString& key : keys)
                    complete = complete && dict.contains(key);
                if (!complete) {
                    status = kQV02MissingElement;
                } else {
                    // Str2XYZ has no failure result: a field that is not a number becomes 0 and
                    // the status stays kQV02Ok.
                    for (int i = 0; i < 4; ++i)
                        *targets[i] = Str2XYZ(dict.value(keys[i]));
                }
            }
        }
    }
    // The handle is still empty when the file could not be opened.
    if (handle)
        ICC_CloseProfile(handle);
    return status;
}

} // namespace ICCSupport
