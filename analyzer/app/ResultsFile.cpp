#include "analyzer/app/ResultsFile.h"

#include "analyzer/app/globals.h"
#include "analyzer/tests/results/ResultsDocument.h"
#include "common/records/RecordFileName.h"
#include "platform/files/AtomicWrite.h"
#include "platform/framework/RuntimeException.h"

#include <QDir>

#include <cerrno>

namespace ResultsFile {

namespace {

// Enough numbered names for any real use; past them the folder is treated as unusable.
constexpr int kMaxNumberedNames = 1000;

} // namespace

QDomDocument NewDocument(const QString& displayName) { return ResultsDocument::New(displayName); }

std::optional<QString> Save(const QDomDocument& document, const QString& displayName, QString* error) {
    QDir folder;
    try {
        folder = globals::GetFolderItemForRavelReports(globals::kCompanyName(),
                                                       globals::GetApplicationNameForRavelPrefsFolder());
    } catch (const framework::IOException& e) {
        if (error)
            *error = e.Message();
        return std::nullopt;
    }
    // The name comes from the display: separators, "..", control characters and its length are taken care of.
    QString base = RecordFileName::Clean(displayName, RecordFileName::kMaxDisplayNameBytes).trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Results");
    const QByteArray bytes = document.toByteArray(2);
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        const QString path = folder.filePath(name + QStringLiteral(".xml"));
        int errorNumber = 0;
        if (files::WriteNew(path, bytes, error, &errorNumber))
            return path;
        if (errorNumber != EEXIST)
            return std::nullopt;
    }
    if (error)
        *error = QStringLiteral("No free file name for the results in ") + folder.path();
    return std::nullopt;
}

} // namespace ResultsFile
