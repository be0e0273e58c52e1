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

// What ParseXmlPrefix read of a text.
struct XmlPrefix {
    bool complete = false; // the whole text was read
    QString stop;          // when not complete: why and where the reading stopped
    int depth = 0;         // when not complete: the elements open where it stopped, the root counted
};

// The document built from the well-formed beginning of text, for outside documents that are shown with what they
// hold: reading stops at the first fault (a truncated or malformed text) or after maxElements elements, and a
// leaf element open at a fault is left out, since its text may be cut. Refused outright, with doc cleared and
// *error saying why: a DTD, an entity reference, a nesting deeper than maxDepth, or no root element read. Inside
// the root the nodes are those ParseXml builds (blank text left out).
bool ParseXmlPrefix(const QByteArray& text, QDomDocument& doc, XmlPrefix& read, qint64 maxElements,
                    QString* error = nullptr, int maxDepth = kMaxXmlDepth);

} // namespace files
