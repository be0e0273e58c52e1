/*
 * Checks XML text with a stream reader and builds DOM trees from it, refusing document type
 * declarations, entity references and too deep a nesting. ParseXml runs CheckXml over the whole
 * text before it lets the DOM parser see it. ParseXmlPrefix makes a single pass instead and builds
 * the tree by hand as tokens arrive, so that what came before a fault can be kept.
 */
#include "platform/files/XmlFront.h"

#include <QDomDocument>

#include <vector>

namespace files {

bool CheckXml(const QByteArray& text, QString* error, int maxDepth, QXmlStreamReader::Error* code) {
    QXmlStreamReader reader(text);
    // A prefix that was never declared is then no error, in line with the DOM parse in ParseXml,
    // which has namespaces off too.
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // raiseError puts the reader in its error state, which makes atEnd true: the loop ends
            // and the failure is reported below with the reader's position.
            reader.raiseError(QStringLiteral("document type declarations are not accepted"));
            break;
        case QXmlStreamReader::EntityReference:
            reader.raiseError(QStringLiteral("entity references are not accepted"));
            break;
        case QXmlStreamReader::StartElement:
            // The root counts as 1, so with maxDepth 64 the 64th nested element passes and the
            // 65th is refused.
            if (++depth > maxDepth)
                reader.raiseError(QStringLiteral("elements nest deeper than %1 levels").arg(maxDepth));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (!reader.hasError())
        return true;
    if (error)
        *error = QStringLiteral("line %1, column %2: %3")
                     .arg(reader.lineNumber())
                     .arg(reader.columnNumber())
                     .arg(reader.errorString());
    if (code)
        *code = reader.error();
    return false;
}

bool ParseXml(const QByteArray& text, QDomDocument& doc, QString* error, int maxDepth, QXmlStreamReader::Error* code) {
    doc.clear();
    // The limits are enforced on the stream first, so a text that breaks them never becomes a
    // tree.
    if (!CheckXml(text, error, maxDepth, code))
        return false;
    QString message;
    int line = 0;
    int column = 0;
    if (doc.setContent(text, false, &message, &line, &column))
        return true;
    doc.clear();
    if (error)
        *error = QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message);
    // The DOM parser gives no stream reader code, so its refusals are all reported under this one.
    if (code)
        *code = QXmlStreamReader::NotWellFormedError;
    return false;
}

bool ParseXmlPrefix(const QByteArray& text, QDomDocument& doc, XmlPrefix& read, qint64 maxElements, QString* error,
                    int maxDepth) {
    doc.clear();
    read = XmlPrefix{};
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    const auto where = [&reader] {
        return QStringLiteral("line %1, column %2: ").arg(reader.lineNumber()).arg(reader.columnNumber());
    };
    // Drops whatever was built so far; the position comes from the reader, so this must run while
    // it still stands at the fault.
    const auto refuse = [&](const QString& why) {
        doc.clear();
        if (error)
            *error = where() + why;
        return false;
    };
    // The chain of elements not yet closed, root first. A QDomElement is a handle to a shared
    // node, so appending through open.back() changes the tree in doc.
    std::vector<QDomElement> open;
    qint64 elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return refuse(QStringLiteral("document type declarations are not accepted"));
        case QXmlStreamReader::EntityReference:
            return refuse(QStringLiteral("entity references are not accepted"));
        case QXmlStreamReader::StartElement: {
            // Tested before the push, which gives the same limit as CheckXml: with 64 open and
            // maxDepth 64, the next start tag is refused.
            if (int(open.size()) >= maxDepth)
                return refuse(QStringLiteral("elements nest deeper than %1 levels").arg(maxDepth));
            // Reaching the limit counts as success with complete left false. With maxElements 3,
            // the fourth start tag stops the reading, and the three elements before it stay, even
            // those still open.
            if (elements == maxElements) {
                read.stop = where() + QStringLiteral("more than %1 elements").arg(maxElements);
                read.depth = int(open.size());
                return true;
            }
            ++elements;
            QDomElement element = doc.createElement(reader.name().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            if (open.empty())
                doc.appendChild(element);
            else
                open.back().appendChild(element);
            open.push_back(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            // The reader reports an end tag only when it matches an open start tag, so the stack
            // is not empty here.
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Outside the root there is no element to attach to, so text, comments and processing
            // instructions there are passed over.
            if (!open.empty() && !reader.isWhitespace())
                open.back().appendChild(reader.isCDATA() ? QDomNode(doc.createCDATASection(reader.text().toString()))
                                                         : QDomNode(doc.createTextNode(reader.text().toString())));
            break;
        case QXmlStreamReader::Comment:
            if (!open.empty())
                open.back().appendChild(doc.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (!open.empty())
                open.back().appendChild(doc.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                                        reader.processingInstructionData().toString()));
            break;
        default:
            break;
        }
    }
    if (!reader.hasError()) {
        read.complete = true;
        return true;
    }
    // A fault before the root's start tag was read leaves nothing to show.
    if (doc.documentElement().isNull())
        return refuse(reader.errorString());
    read.stop = where() + reader.errorString();
    // Taken before the cut leaf is removed, so that leaf is counted. For "<a><b>1</b><c>12" the
    // depth is 2; c is then removed, and a stays with b.
    read.depth = int(open.size());
    // A leaf open at the fault may hold a cut value; an element of whole children, and the root, stay.
    if (open.size() > 1 && open.back().firstChildElement().isNull())
        open[open.size() - 2].removeChild(open.back());
    return true;
}

} // namespace files
