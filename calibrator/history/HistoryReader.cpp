/*
 * Turns the bytes of a history file into records in one streaming pass. ReadFile fetches the bytes
 * under the size cap and hands them to ReadBytes, which has the XML checked first, then walks the
 * elements by depth and gives the child texts of each depth-2 element to MakeRecord. MakeRecord
 * lets FixOldXYZStr repair old colour texts before ReadXYZ splits them, because the split expects
 * ";" between the numbers. A fault is reported in Result::error beside the records gathered before
 * it.
 */
#include "calibrator/history/HistoryReader.h"

#include "calibrator/history/DisplayHistory.h"
#include "platform/files/CappedRead.h"
#include "platform/files/XmlFront.h"
#include "platform/framework/CheckedNumber.h"

#include <QLocale>
#include <QStringList>
#include <QXmlStreamReader>

#include <cerrno>
#include <cmath>
#include <optional>

namespace HistoryReader {

namespace {

constexpr int kVersionChild = 0;
constexpr int kWhiteChild = 20;
// The last child needed is Blue at 23, so 24 children are enough; later ones are not looked at.
constexpr int kNeededChildren = 24;

// Turns one record's child texts into a record; false when a needed text is missing or cannot be repaired.
bool MakeRecord(const QString& dateTime, const QStringList& children, Record& record) {
    if (children.size() < kNeededChildren)
        return false;
    const QString versionText = children.at(kVersionChild).trimmed();
    if (versionText.isEmpty())
        return false;
    const double version = ReadNumber(versionText);
    record.dateTime = dateTime;
    // A version no file format ever had reads as 0, the oldest form.
    constexpr int64_t kLargestVersion = 999'999'999;
    record.version = framework::CheckedInteger(version, -kLargestVersion, kLargestVersion).value_or(0);
    XYZColor* values[] = {&record.white, &record.red, &record.green, &record.blue};
    for (int i = 0; i < 4; ++i) {
        QString text = children.at(kWhiteChild + i).trimmed();
        if (text.isEmpty() || !FixOldXYZStr(record.version, text))
            return false;
        *values[i] = ReadXYZ(text);
    }
    return true;
}

} // namespace

bool FixOldXYZStr(int64_t version, QString& text) {
    if (version >= 3)
        return true;
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() > 3) {
        // Six fields such as "95,047,100,000,108,883" become "95,047;100,000;108,883"; fields
        // after the sixth are dropped. Three fields such as "95.047,100.0,108.883" take the other
        // branch.
        if (fields.size() < 6)
            return false;
        text = fields[0] + QLatin1Char(',') + fields[1] + QLatin1Char(';') + fields[2] + QLatin1Char(',') + fields[3] +
               QLatin1Char(';') + fields[4] + QLatin1Char(',') + fields[5];
    } else {
        text.replace(QLatin1Char(','), QLatin1Char(';'));
    }
    return true;
}

double ReadNumber(const QString& text) {
    QString number = text.trimmed();
    // A text with both marks, such as "1,234.5", becomes "1.234.5", which does not parse and so
    // gives 0.
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

XYZColor ReadXYZ(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(';'));
    const auto part = [&parts](int i) { return i < parts.size() ? ReadNumber(parts.at(i)) : 0.0; };
    return XYZColor{part(0), part(1), part(2)};
}

Result ReadBytes(const QByteArray& bytes) {
    Result result;
    result.read = true;
    // A DTD, an entity reference or too deep a nesting refuses the whole file; any other fault is met by the
    // reader below, which keeps the records before it.
    QString refused;
    QXmlStreamReader::Error code = QXmlStreamReader::NoError;
    if (!files::CheckXml(bytes, &refused, files::kMaxXmlDepth, &code) && code == QXmlStreamReader::CustomError) {
        result.error = refused;
        return result;
    }
    QXmlStreamReader reader(bytes);
    // Depth 1 is the root, 2 a record, 3 one of its children. Element names are not compared, so
    // only depth and position decide what a text is.
    int depth = 0;
    bool rootSeen = false;
    QString dateTime, run, childText;
    QStringList children;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 1) {
                rootSeen = true;
                result.displayName = reader.attributes().value(QLatin1String("DisplayName")).toString();
            } else if (depth == 2) {
                dateTime = reader.attributes().value(QLatin1String("DateTime")).toString();
                run = reader.attributes().value(QLatin1String("Run")).toString();
                children.clear();
            } else if (depth == 3) {
                childText.clear();
            }
            break;
        case QXmlStreamReader::Characters:
            // The parser may deliver one text in several pieces, so they are joined; text nested
            // deeper than the child is left out.
            if (depth == 3)
                childText += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 3) {
                // An empty child is appended too, otherwise the indexes of the children after it
                // would shift.
                children.append(childText);
            } else if (depth == 2) {
                Record record;
                if (MakeRecord(dateTime, children, record)) {
                    record.run = run;
                    result.records.push_back(std::move(record));
                } else
                    ++result.skipped;
            }
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        result.error = QStringLiteral("line %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
        // Input that ends before any element, such as an empty file, gets a plain reason instead
        // of a line number and parser text.
        if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && !rootSeen)
            result.error = QStringLiteral("the file holds no history");
    } else if (!rootSeen) {
        result.error = QStringLiteral("the file holds no history");
    }
    return result;
}

Result ReadFile(const QString& path) {
    QString error;
    int number = 0;
    const std::optional<QByteArray> bytes =
        files::ReadCapped(path, DisplayHistory::kMaxHistoryFileSize, &error, &number);
    if (bytes)
        return ReadBytes(*bytes);
    Result result;
    result.error = number == EFBIG
                       ? QStringLiteral("the file is larger than %1 MB").arg(DisplayHistory::kMaxHistoryFileSize >> 20)
                       : error;
    return result;
}

} // namespace HistoryReader
