#pragma once

#include <QString>

#include <optional>

// What a PDF file says, read back with the poppler tools: its text (pdftotext) and a field of its information
// (pdfinfo, "Title", "Page size"). No value when the tool is not installed; an empty text when it fails.
namespace testsupport {

std::optional<QString> PdfText(const QString& path);
std::optional<QString> PdfInfoField(const QString& path, const QString& field);

} // namespace testsupport
