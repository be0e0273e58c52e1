#pragma once

#include "analyzer/measurements/PatchFile.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>

#include <optional>

// The results document of an analysis run: the root "Ravel" with the header elements "Version" and "DisplayName",
// then one element per finished test, appended on the main thread. A results file opened again is outside input:
// it is read capped, and a DTD, entity references or too deep a nesting refuse it.
namespace ResultsDocument {

// The layout this program writes; the report reads a "Version" of another integer part, or none, as the older
// layout 1.
constexpr int kVersion = 2;
// No results file comes near this; a larger one is not one.
constexpr qint64 kMaxFileBytes = 16 << 20;

// The most entries of each kind a results document holds: what the tests write, with room where the user makes
// the list (gamma presets, on-screen settings, patch files). The report reads no more than these.
namespace Caps {
constexpr int kToneSets = 16;
constexpr int kToneLevels = 9; // the tone test's grey levels
constexpr int kContrastSteps = 5;
constexpr int kOSDSettings = 64;
constexpr int kUniformityLevels = 4;
constexpr int kUniformityCells = 9; // the 3 x 3 grid
constexpr int kAccuracySamples = accuracy::kMaxPatches;
// Every element of a full document of the caps above (each entry with its fields), with room to spare; a document
// is read no further than this.
constexpr qint64 kElements = 2 * (16 + kToneSets * (2 + kToneLevels) + kContrastSteps * 3 + kOSDSettings * 4 +
                                  kUniformityLevels * (2 + kUniformityCells) + 4 + kAccuracySamples * 6);
} // namespace Caps

// A new document: the XML declaration, root "Ravel", "Version" "2" and "DisplayName" with the display name.
QDomDocument New(const QString& displayName);

// The results document in the file, or none with *error saying why: unreadable, too large, holding a DTD or
// entities, nesting too deep, not XML up to its root, or not a results document. A file that is cut short or
// malformed further on, or holds more than Caps::kElements elements, gives what it holds before the fault, and
// *unread says what could not be read (empty when the file was read whole); *cutElement then names the root's
// child the reading stopped inside (its last one, empty when it stopped between them).
std::optional<QDomDocument> Read(const QString& path, QString* error = nullptr, qint64 cap = kMaxFileBytes,
                                 QString* unread = nullptr, QString* cutElement = nullptr);
std::optional<QDomDocument> FromBytes(const QByteArray& bytes, QString* error = nullptr, QString* unread = nullptr,
                                      QString* cutElement = nullptr);

// The layout of a document: 2 for a "Version" whose number has the integer part 2 ("2", "2.7"), else 1.
int Layout(const QDomDocument& document);

// True when the document holds a finished test's element (any beside the header elements).
bool HasTestResults(const QDomDocument& document);

} // namespace ResultsDocument
