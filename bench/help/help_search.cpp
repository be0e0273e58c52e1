// The full-text search of the help viewer against reading the same pages once: the aim is a search that takes no
// more than twice the time of the reading. The pages are the shipped help set when it is there (or the folder
// given as the first argument), else a generated set. Prints the figures and whether the aim is met.
#include "common/help/HelpContents.h"
#include "common/help/HelpPageView.h"
#include "platform/files/CappedRead.h"
#include "platform/framework/Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A help set of pages of the shipped pages' size and shape.
void Generate(const QDir& folder, int pages) {
    const QString paragraph = QStringLiteral(
        "<p>The display is measured with the sensor at a <b>gamma</b> of 2.2 and a white point of 6500 K. "
        "Choose the settings on the next page &amp; press <i>Next</i> to go on; the profile is saved as "
        "&lt;name&gt;.icc."
        "</p>\n");
    for (int i = 0; i < pages; ++i) {
        QFile file(folder.filePath(QStringLiteral("Page%1.htm").arg(i, 3, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly))
            return;
        QString html = QStringLiteral("<html><head><title>Page %1</title><style>p { margin: 4px; }</style></head><body>"
                                      "<h1>Topic %1</h1>\n")
                           .arg(i);
        for (int p = 0; p < 12; ++p)
            html += paragraph;
        html += QStringLiteral("<p>Topic number %1 ends here.</p></body></html>\n").arg(i);
        file.write(html.toUtf8());
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir generated;
    QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                         : QDir(framework::ResourcesFolder()).filePath(QStringLiteral("Support/Help Files/ENU")));
    QString source = QStringLiteral("shipped");
    const QStringList filters = {QStringLiteral("*.htm"), QStringLiteral("*.html")};
    if (argc > 1)
        source = QStringLiteral("given");
    if (folder.entryList(filters, QDir::Files).isEmpty()) {
        folder = QDir(generated.path());
        Generate(folder, 200);
        source = QStringLiteral("generated");
    }
    const QStringList names = folder.entryList(filters, QDir::Files, QDir::Name);
    qint64 bytes = 0;
    for (const QString& name : names)
        bytes += QFileInfo(folder.filePath(name)).size();

    const QStringList searches = {QStringLiteral("gamma"), QStringLiteral("display profile"),
                                  QStringLiteral("white point sensor"), QStringLiteral("nothingatall")};
    constexpr int kRounds = 41;
    std::vector<double> reads;
    std::vector<double> finds;
    int found = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Reading the files once, as the search reads them: the same folder listing, the same capped reader.
        QElapsedTimer timer;
        timer.start();
        qint64 read = 0;
        for (const QString& name : folder.entryList(filters, QDir::Files, QDir::Name))
            if (const auto content = files::ReadCapped(folder.filePath(name), HelpPageView::kFileCap))
                read += content->size();
        reads.push_back(double(timer.nsecsElapsed()) / 1000.0);
        if (read != bytes)
            std::fprintf(stderr, "read %lld of %lld bytes\n", static_cast<long long>(read),
                         static_cast<long long>(bytes));
        const QString& words = searches[round % searches.size()];
        timer.restart();
        found = int(SearchHelpFolder(folder, words).size());
        finds.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    const double read = Median(reads);
    const double find = Median(finds);
    std::printf("help set: %s, %s\n", qPrintable(source), qPrintable(folder.absolutePath()));
    std::printf("pages: %lld, bytes: %lld\n", static_cast<long long>(names.size()), static_cast<long long>(bytes));
    std::printf("reading the pages once: %.0f us (median of %d)\n", read, kRounds);
    std::printf("full-text search: %.0f us (median of %d, %lld queries; last found %d pages)\n", find, kRounds,
                static_cast<long long>(searches.size()), found);
    std::printf("search / read: %.2f (aim: at most 2.00) %s\n", find / read, find <= 2 * read ? "met" : "NOT met");
    return 0;
}
