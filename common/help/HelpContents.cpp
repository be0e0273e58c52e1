#include "common/help/HelpContents.h"

#include "common/help/HelpPageView.h"
#include "platform/files/CappedRead.h"
#include "platform/files/XmlFront.h"
#include "platform/framework/RuntimeException.h"

#include <QDomDocument>
#include <QDomElement>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringMatcher>
#include <QTextCursor>

#include <algorithm>
#include <optional>

namespace {

std::optional<QDomElement> ReadList(const QString& path, const QString& rootName, QString* error) {
    QString why;
    const std::optional<QByteArray> text = files::ReadCapped(path, kHelpListFileCap, &why);
    QDomDocument doc;
    if (text && !files::ParseXml(*text, doc, &why, kHelpListDepth))
        why = QFileInfo(path).fileName() + QStringLiteral(": ") + why;
    else if (text && doc.documentElement().tagName() != rootName)
        why = QFileInfo(path).fileName() + QStringLiteral(": no <") + rootName + QStringLiteral("> element");
    else if (text)
        return doc.documentElement();
    if (error)
        *error = why;
    return std::nullopt;
}

HelpTopic TopicOf(const QDomElement& element) {
    HelpTopic topic;
    topic.title = element.attribute(QStringLiteral("title")).simplified();
    topic.file = element.attribute(QStringLiteral("file")).trimmed();
    return topic;
}

QList<HelpTopic> ContentsOf(const QDomElement& parent) {
    QList<HelpTopic> topics;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const bool chapter = e.tagName() == QLatin1String("chapter");
        if (!chapter && e.tagName() != QLatin1String("page"))
            continue;
        HelpTopic topic = TopicOf(e);
        if (topic.title.isEmpty())
            continue;
        topic.chapter = chapter;
        if (chapter)
            topic.children = ContentsOf(e);
        topics << topic;
    }
    return topics;
}

// The words of a search text as they stand in a page's HTML text: "&", "<" and ">" written as references.
QStringList EscapedWords(const QString& searchText) {
    QStringList words;
    for (const QString& word : searchText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString escaped = word;
        escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"));
        if (!words.contains(escaped, Qt::CaseInsensitive))
            words << escaped;
    }
    return words;
}

bool IsNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('/') || c == QLatin1Char('!') || c == QLatin1Char('?');
}

// Calls text(begin, end) for every run of page text: what lies outside tags and comments and outside the
// elements whose content is no page text (title, style, script).
template <typename TextRun> void ForEachTextRun(QStringView html, TextRun text) {
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype lt = i;
        while ((lt = html.indexOf(QLatin1Char('<'), lt)) >= 0 && (lt + 1 >= n || !IsNameStart(html[lt + 1])))
            ++lt;
        if (lt < 0)
            lt = n;
        if (lt > i)
            text(i, lt);
        if (lt >= n)
            return;
        if (html.mid(lt).startsWith(QLatin1String("<!--"))) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), lt + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        const qsizetype gt = html.indexOf(QLatin1Char('>'), lt);
        if (gt < 0)
            return;
        qsizetype nameEnd = lt + 1;
        while (nameEnd < gt && html[nameEnd].isLetterOrNumber())
            ++nameEnd;
        const QStringView name = html.mid(lt + 1, nameEnd - lt - 1);
        i = gt + 1;
        for (const QLatin1String skipped : {QLatin1String("title"), QLatin1String("style"), QLatin1String("script")}) {
            if (name.compare(skipped, Qt::CaseInsensitive) != 0 || html[gt - 1] == QLatin1Char('/'))
                continue;
            const qsizetype close = html.indexOf(QLatin1String("</") + skipped, i, Qt::CaseInsensitive);
            i = close < 0 ? n : close;
        }
    }
}

// Where the page text holds one of the words, in order and without overlaps. A place that spans a tag, lies
// outside the page text, or cuts a character reference ("&amp;") in two is none.
struct Hit {
    qsizetype begin;
    qsizetype end;
    int word;
};

using Span = std::pair<qsizetype, qsizetype>; // [first, second)

// The span of the sorted, disjoint spans that starts last at or before at, or none.
const Span* SpanBefore(const QList<Span>& spans, qsizetype at) {
    const auto after =
        std::upper_bound(spans.begin(), spans.end(), at, [](qsizetype a, const Span& s) { return a < s.first; });
    return after == spans.begin() ? nullptr : &*(after - 1);
}

// The text in lower case: ASCII letters by a plain step (the pages are mostly ASCII), anything else through Qt.
QString Lowered(const QString& text) {
    QString lower(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(lower.data());
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i];
        if (c >= 0x80)
            return text.toLower();
        out[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    return lower;
}

// A search word and its finder in lowered text, made once for all the pages searched.
struct Word {
    QString text;
    QStringMatcher lowered;
};

QList<Word> Finders(const QStringList& words) {
    QList<Word> finders;
    for (const QString& word : words)
        finders.append({word, QStringMatcher(Lowered(word), Qt::CaseSensitive)});
    return finders;
}

// Nothing when a word is missing from the page (a search wants pages holding every word).
QList<Hit> HitsIn(const QString& html, const QList<Word>& words) {
    QList<Hit> hits;
    if (words.isEmpty())
        return hits;
    // Compared in lower case, in a copy whose places are those of the page; where lowering changes the length
    // (a few letters outside Latin scripts), letter case is ignored by the comparison instead.
    const QString lower = Lowered(html);
    const bool same = lower.size() == html.size();
    const QStringView text = same ? QStringView(lower) : QStringView(html);
    const auto find = [&](const Word& word, qsizetype from) {
        return same ? word.lowered.indexIn(text, from) : text.indexOf(word.text, from, Qt::CaseInsensitive);
    };
    // Most pages lack a word anywhere: they are passed over before their text is told from their markup.
    for (const Word& word : words)
        if (find(word, 0) < 0)
            return {};
    QList<Span> runs;
    ForEachTextRun(text, [&](qsizetype begin, qsizetype end) { runs.append({begin, end}); });
    // The character references, from "&" to ";": a place strictly inside one cuts it.
    QList<Span> references;
    for (qsizetype amp = text.indexOf(QLatin1Char('&')); amp >= 0; amp = text.indexOf(QLatin1Char('&'), amp + 1)) {
        qsizetype semi = amp + 1;
        while (semi < text.size() && (text[semi].isLetterOrNumber() || text[semi] == QLatin1Char('#')))
            ++semi;
        if (semi > amp + 1 && semi < text.size() && text[semi] == QLatin1Char(';')) {
            references.append({amp, semi + 1});
            amp = semi;
        }
    }
    const auto cuts = [&](qsizetype at) {
        const Span* r = SpanBefore(references, at);
        return r && r->first < at && at < r->second;
    };
    for (int w = 0; w < words.size(); ++w) {
        const Word& word = words[w];
        const qsizetype length = same ? word.lowered.pattern().size() : word.text.size();
        const qsizetype found = hits.size();
        for (qsizetype at = find(word, 0); at >= 0; at = find(word, at + 1)) {
            const qsizetype stop = at + length;
            const Span* run = SpanBefore(runs, at);
            if (run && stop <= run->second && !cuts(at) && !cuts(stop))
                hits.append({at, stop, w});
        }
        if (hits.size() == found)
            return {};
    }
    std::sort(hits.begin(), hits.end(),
              [](const Hit& a, const Hit& b) { return a.begin != b.begin ? a.begin < b.begin : a.end > b.end; });
    qsizetype kept = 0;
    for (const Hit& hit : std::as_const(hits))
        if (kept == 0 || hit.begin >= hits[kept - 1].end)
            hits[kept++] = hit;
    hits.resize(kept);
    return hits;
}

QString Decoded(const QByteArray& bytes) {
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Utf8);
    return decoder.decode(bytes);
}

QString TitleOf(const QString& html, const QString& fallback) {
    const qsizetype open = html.indexOf(QLatin1String("<title"), 0, Qt::CaseInsensitive);
    const qsizetype start = open < 0 ? -1 : html.indexOf(QLatin1Char('>'), open);
    const qsizetype close = start < 0 ? -1 : html.indexOf(QLatin1String("</title"), start, Qt::CaseInsensitive);
    if (close < 0)
        return fallback;
    QString title = html.mid(start + 1, close - start - 1).simplified();
    // The references a title holds in practice; others stay as written.
    static const std::pair<QLatin1String, QLatin1String> kReferences[] = {
        {QLatin1String("&lt;"), QLatin1String("<")},    {QLatin1String("&gt;"), QLatin1String(">")},
        {QLatin1String("&quot;"), QLatin1String("\"")}, {QLatin1String("&#39;"), QLatin1String("'")},
        {QLatin1String("&nbsp;"), QLatin1String(" ")},  {QLatin1String("&amp;"), QLatin1String("&")},
    };
    for (const auto& [reference, character] : kReferences)
        title.replace(reference, character, Qt::CaseInsensitive);
    return title.isEmpty() ? fallback : title;
}

} // namespace

QList<HelpTopic> ReadHelpContents(const QString& path, QString* error) {
    const std::optional<QDomElement> root = ReadList(path, QStringLiteral("toc"), error);
    return root ? ContentsOf(*root) : QList<HelpTopic>();
}

QList<HelpTopic> ReadHelpIndex(const QString& path, QString* error) {
    const std::optional<QDomElement> root = ReadList(path, QStringLiteral("index"), error);
    QList<HelpTopic> entries;
    if (!root)
        return entries;
    for (QDomElement e = root->firstChildElement(QStringLiteral("entry")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("entry"))) {
        HelpTopic entry = TopicOf(e);
        if (!entry.title.isEmpty())
            entries << entry;
    }
    std::stable_sort(entries.begin(), entries.end(), [](const HelpTopic& a, const HelpTopic& b) {
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

QList<HelpSearchHit> SearchHelpFolder(const QDir& folder, const QString& searchText) {
    QList<HelpSearchHit> found;
    const QList<Word> words = Finders(EscapedWords(searchText));
    if (words.isEmpty())
        return found;
    const QFileInfoList entries =
        folder.entryInfoList({QStringLiteral("*.htm"), QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // An entry of the folder is inside it; one behind a link only when the link leads inside.
        const QString path =
            entry.isSymLink() ? HelpPageView::InsideFolder(entry.filePath(), folder) : entry.filePath();
        if (path.isEmpty() || HelpItemKindOf(name) != HelpItemKind::Html)
            continue;
        const std::optional<QByteArray> bytes = files::ReadCapped(path, HelpPageView::kFileCap);
        if (!bytes)
            continue;
        const QString html = Decoded(*bytes);
        const QList<Hit> hits = HitsIn(html, words);
        QList<bool> seen(words.size(), false);
        for (const Hit& hit : hits)
            seen[hit.word] = true;
        if (hits.isEmpty() || seen.contains(false))
            continue;
        found.append({entry, TitleOf(html, name), int(hits.size())});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const HelpSearchHit& a, const HelpSearchHit& b) { return a.hits > b.hits; });
    return found;
}

int MarkSearchHits(QTextDocument& document, const QString& searchText) {
    QStringList words;
    for (const QString& word : searchText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!words.contains(word, Qt::CaseInsensitive))
            words << word;
    QList<Span> hits;
    for (const QString& word : std::as_const(words))
        for (QTextCursor found = document.find(word); !found.isNull(); found = document.find(word, found))
            hits.append({found.selectionStart(), found.selectionEnd()});
    std::sort(hits.begin(), hits.end(), [](const Span& a, const Span& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    QTextCharFormat marked;
    marked.setBackground(QColor(0xff, 0xe4, 0x5c));
    marked.setForeground(QColor(0x00, 0x00, 0x00));
    QTextCursor cursor(&document);
    qsizetype end = -1;
    int count = 0;
    for (const Span& hit : std::as_const(hits)) {
        if (hit.first < end)
            continue;
        cursor.setPosition(int(hit.first));
        cursor.setPosition(int(hit.second), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(marked);
        end = hit.second;
        ++count;
    }
    return count;
}
