#pragma once

#include <QDomDocument>
#include <QString>

#include <optional>

// The results document of an analysis run and its file in the results folder.
namespace ResultsFile {

// A new results document: root "Ravel" with the header elements "Version" ("2") and "DisplayName".
QDomDocument NewDocument(const QString& displayName);

// Writes the document as UTF-8 XML into the results folder under the display name made into a file name (with
// ".xml"; "Results" when nothing of the name is left). An earlier result of the same name is kept: the new file
// gets the first free " (2)", " (3)"... after the name. Each file is written whole or not at all. The path
// written, or none with *error saying why.
std::optional<QString> Save(const QDomDocument& document, const QString& displayName, QString* error = nullptr);

} // namespace ResultsFile
