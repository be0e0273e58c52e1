#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

class QDomDocument;

namespace files {

// Deeper documents are refused: no file, profile or reply of this system nests anywhere near this.
constexpr int kMaxXmlDepth = 64;

// True when text is a well-formed XML document without a DTD or entity references and with elements nested at most
// maxDepth deep. The text is streamed; no tree is built. On failure *error says why and where, and *code holds the
// stream reader's error (CustomError for a DTD, an entity reference or too deep a nesting).
bool CheckXml(const QByteArray& text, QString* error = nullptr, int maxDepth = kMaxXmlDepth,
              QXmlStreamReader::Error* code = nullptr);

// CheckXml, then the document built from text (without namespace processing). On failure doc is left cleared.
bool ParseXml(const QByteArray& text, QDomDocument& doc, QString* error = nullptr, int maxDepth = kMaxXmlDepth,
              QXmlStreamReader::Error* code = nullptr);

} // namespace files
