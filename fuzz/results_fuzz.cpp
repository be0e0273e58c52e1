// Saved analysis results: the input is a results file the user opens for the report, read as the report reads it
// (capped, no DTD or entities) and filled into the report's pages by every element reader.
#include "fuzz/FuzzWorld.h"

#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/report/fill/ReportFill.h"
#include "platform/richtext/FormattedText.h"

#include <QFile>

#include <array>

namespace {

// The report filling into pages of its own, kept from one input to the next as the report window keeps its own.
struct Report {
    std::array<FormattedText, ReportFill::kPages> pages;
    FormattedText ft;
    std::unique_ptr<ReportFill> fill;

    Report() {
        ReportFill::Window window;
        for (size_t i = 0; i < pages.size(); ++i)
            window.pages[i] = &pages[i];
        window.ft = &ft;
        fill = std::make_unique<ReportFill>(window);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Report report;
    const QByteArray bytes = fuzzworld::Bytes(data, size);
    const QString path = fuzzworld::ScratchFile(QStringLiteral("results.xml"), bytes);
    QString error, unread;
    const std::optional<QDomDocument> document =
        ResultsDocument::Read(path, &error, ResultsDocument::kMaxFileBytes, &unread);
    fuzzworld::Require(document.has_value() == error.isEmpty(), "a file is read or refused with the reason");
    if (document)
        report.fill->FillAll(*document, ReportFill::Flags::All());
    QFile file(path);
    fuzzworld::Require(file.open(QIODevice::ReadOnly) && file.readAll() == bytes, "the results file is never written");
    return 0;
}
