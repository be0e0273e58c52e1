#include "platform/files/XmlFront.h"

#include <QDomDocument>

namespace files {

bool CheckXml(const QByteArray& text, QString* error, int maxDepth, QXmlStreamReader::Error* code) {
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            reader.raiseError(QStringLiteral("document type declarations are not accepted"));
            break;
        case QXmlStreamReader::EntityReference:
            reader.raiseError(QStringLiteral("entity references are not accepted"));
            break;
        case QXmlStreamReader::StartElement:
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
    if (code)
        *code = QXmlStreamReader::NotWellFormedError;
    return false;
}

} // namespace files
