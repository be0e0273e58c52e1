// The help folder's lists and search: the input's first line is a search text, the rest a file of the help folder,
// read as the contents, as the index and as a page the full-text search looks through and then marks.
#include "fuzz/FuzzWorld.h"

#include "common/help/HelpContents.h"

#include <QDir>
#include <QStringDecoder>
#include <QTextDocument>

#include <algorithm>

namespace {

void CheckTopics(const QList<HelpTopic>& topics, int depth) {
    fuzzworld::Require(depth <= kHelpListDepth, "no row lies deeper than the list's nesting cap");
    for (const HelpTopic& topic : topics) {
        fuzzworld::Require(!topic.title.isEmpty(), "every row has a title");
        CheckTopics(topic.children, depth + 1);
    }
}

} // namespace

// The search and its marks take time in proportion to the places found (a page of one letter has a million of them
// per megabyte, about 6 s under the sanitizers): larger inputs find nothing new and would only slow the fuzzer down.
constexpr size_t kMaxInput = 256 * 1024;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput)
        return 0;
    const QByteArray bytes = fuzzworld::Bytes(data, size);
    const qsizetype newline = bytes.indexOf('\n');
    const QString searchText =
        QString::fromUtf8(newline < 0 ? QByteArray() : bytes.left(std::min<qsizetype>(newline, 200)));
    const QByteArray file = newline < 0 ? bytes : bytes.mid(newline + 1);

    const QString list = fuzzworld::ScratchFile(QStringLiteral("uhtoc.xml"), file);
    CheckTopics(ReadHelpContents(list), 0);
    const QList<HelpTopic> index = ReadHelpIndex(list);
    CheckTopics(index, 0);
    for (qsizetype i = 1; i < index.size(); ++i)
        fuzzworld::Require(index[i - 1].title.compare(index[i].title, Qt::CaseInsensitive) <= 0,
                           "the index is sorted by title");

    const QDir folder(fuzzworld::ScratchFolder() + QStringLiteral("/help"));
    fuzzworld::ScratchFile(QStringLiteral("help/page.htm"), file);
    const QList<HelpSearchHit> found = SearchHelpFolder(folder, searchText);
    fuzzworld::Require(found.size() <= 1, "the search finds only the pages of the folder");
    // The page as the viewer shows it: marking the hits changes only their colours, never the text shown.
    QStringDecoder decoder = QStringDecoder::decoderForHtml(file);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Utf8);
    QTextDocument shown;
    shown.setHtml(decoder.decode(file));
    const QString before = shown.toPlainText();
    const int marked = MarkSearchHits(shown, searchText);
    fuzzworld::Require(shown.toPlainText() == before, "marking the hits keeps the page's text");
    fuzzworld::Require(marked >= 0, "the marks are counted");
    if (!found.isEmpty())
        fuzzworld::Require(found[0].hits > 0 && !found[0].title.isEmpty(), "a page found has hits and a title");
    return 0;
}
