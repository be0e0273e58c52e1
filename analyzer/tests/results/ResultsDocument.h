#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

#include <optional>

// The results document of an analysis run: the root "Ravel" with the header elements "Version" and "DisplayName",
// then one element per finished test, appended on the main thread. A results file opened again is outside input:
// it is read capped, and a DTD, entity references or too deep a nesting refuse it.
namespace ResultsDocument {

// The layout this program writes; the report reads any other "Version", or none, as the older layout 1.
constexpr int kVersion = 2;
// No results file comes near this; a larger one is not one.
constexpr qint64 kMaxFileBytes = 16 << 20;

// A new document: the XML declaration, root "Ravel", "Version" "2" and "DisplayName" with the display name.
QDomDocument New(const QString& displayName);

// The results document in the file, or none with *error saying why: unreadable, too large, not well-formed
// (truncated files included), holding a DTD or entities, or not a results document.
std::optional<QDomDocument> Read(const QString& path, QString* error = nullptr, qint64 cap = kMaxFileBytes);
std::optional<QDomDocument> FromBytes(const QByteArray& bytes, QString* error = nullptr);

// The layout of a document: 2 for a "Version" whose number is 2, else 1.
int Layout(const QDomDocument& document);

// True when the document holds a finished test's element (any beside the header elements).
bool HasTestResults(const QDomDocument& document);

} // namespace ResultsDocument
