/*
 * Creates, loads and classifies the XML results document. Read only adds the capped file access;
 * FromBytes does the parsing, the check of the root and the description of a cut. A returned
 * document may therefore be just the front part of a file, which a caller learns from unread
 * alone, not from error.
 */
#include "analyzer/measurements/results/ResultsDocument.h"

#include "analyzer/measurements/ResultText.h"
#include "platform/files/CappedRead.h"
#include "platform/files/XmlFront.h"
#include "platform/l10n/Localization.h"

#include <cmath>

namespace ResultsDocument {

namespace {

const QString kRoot = QStringLiteral("Ravel");

QString Text(const char* key, const char* english) {
    return l10n::Lookup(QStringLiteral("ResultsDocument.") + QLatin1String(key), QString::fromUtf8(english));
}

// Lets each refusal be a single return statement; error may be null when the caller does not want
// the reason.
std::optional<QDomDocument> Fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return std::nullopt;
}

} // namespace

QDomDocument New(const QString& displayName) {
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(kRoot);
    document.appendChild(root);
    ResultText::AddTextElement(document, root, QStringLiteral("Version"), QString::number(kVersion));
    ResultText::AddTextElement(document, root, QStringLiteral("DisplayName"), displayName);
    return document;
}

std::optional<QDomDocument> Read(const QString& path, QString* error, qint64 cap, QString* unread,
                                 QString* cutElement) {
    QString why;
    const std::optional<QByteArray> bytes = files::ReadCapped(path, cap, &why);
    if (!bytes)
        return Fail(error, Text("kUnreadable", "The results file cannot be read: ") + why);
    return FromBytes(*bytes, error, unread, cutElement);
}

// On a refusal unread and cutElement keep their old values, and on success error does, so the
// caller must look at the returned optional first.
std::optional<QDomDocument> FromBytes(const QByteArray& bytes, QString* error, QString* unread, QString* cutElement) {
    QDomDocument document;
    QString why;
    files::XmlPrefix read;
    if (!files::ParseXmlPrefix(bytes, document, read, Caps::kElements, &why))
        return Fail(error, Text("kNotXml", "The file is not a readable results file (") + why + u')');
    if (document.documentElement().tagName() != kRoot)
        return Fail(error, Text("kForeign", "The file is not an analysis results file."));
    if (unread)
        *unread = read.complete ? QString()
                                : Text("kCut", "The results file could not be read to its end (") + read.stop +
                                      Text("kCutShown", "); what it holds before that is shown.");
    // A depth above 1 means an element below the root was still open at the stop. Elements are
    // appended in file order, so it lies in the root's last child.
    if (cutElement)
        *cutElement =
            !read.complete && read.depth > 1 ? document.documentElement().lastChildElement().tagName() : QString();
    return document;
}

// " 2.7 " is trimmed and truncated to 2, giving layout 2. "3", "abc" and a missing element, whose
// text is empty, all give 1.
int Layout(const QDomDocument& document) {
    bool number = false;
    const double version =
        document.documentElement().firstChildElement(QStringLiteral("Version")).text().trimmed().toDouble(&number);
    return number && std::trunc(version) == kVersion ? kVersion : 1;
}

// Only tag names count: an empty test element, or one cut short by a partial read, is enough for
// true.
bool HasTestResults(const QDomDocument& document) {
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.tagName() != QLatin1String("Version") && e.tagName() != QLatin1String("DisplayName"))
            return true;
    return false;
}

} // namespace ResultsDocument
