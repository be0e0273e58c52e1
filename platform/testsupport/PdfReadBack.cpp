/*
 * Runs a poppler tool for each question and hands back what it printed, so callers can tell a
 * missing tool (no value) from a failed one (an empty text).
 */
#include "platform/testsupport/PdfReadBack.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace testsupport {
namespace {

std::optional<QString> Run(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    // A tool that does not start also lands here, as does one that needs more than 30 seconds.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

std::optional<QString> PdfText(const QString& path) {
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

std::optional<QString> PdfInfoField(const QString& path, const QString& field) {
    const std::optional<QString> info = Run(QStringLiteral("pdfinfo"), {path});
    if (!info)
        return std::nullopt;
    // The colon keeps "Page" from matching "Page size:"; for "Title:   Report" the cut starts at 5
    // + 1 = 6 and trimming leaves "Report".
    for (const QString& line : info->split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return QString();
}

} // namespace testsupport
