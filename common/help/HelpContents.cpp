#include "common/help/HelpContents.h"

#include "common/help/HelpPageView.h"
#include "platform/files/CappedRead.h"
#include "platform/files/XmlFront.h"
#include "platform/framework/RuntimeException.h"

#include <QDomDocument>
#include <QDomElement>
#include <QHash>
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

// The words of a search text, each once (letter case ignored).
QStringList SearchWords(const QString& searchText) {
    QStringList words;
    for (const QString& word : searchText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!words.contains(word, Qt::CaseInsensitive))
            words << word;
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

// Where the page text holds one of the words, in order and without overlaps.
struct Hit {
    qsizetype begin;
    qsizetype end;
    int word;
};

using Span = std::pair<qsizetype, qsizetype>; // [first, second)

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

// The names of the Latin-1 characters from U+00A0 on, in order.
constexpr const char* kLatin1References =
    "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg plusmn sup2 sup3 acute "
    "micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde Auml Aring AElig "
    "Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde Ouml times Oslash "
    "Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde auml aring aelig ccedil egrave eacute "
    "ecirc "
    "euml igrave iacute icirc iuml eth ntilde ograve oacute ocirc otilde ouml divide oslash ugrave uacute ucirc uuml "
    "yacute thorn yuml";

// The named character references the help pages may hold: the markup's own, Latin-1's and a few of punctuation.
const QHash<QString, char16_t>& NamedReferences() {
    static const QHash<QString, char16_t> names = [] {
        QHash<QString, char16_t> table{{QStringLiteral("amp"), u'&'},        {QStringLiteral("lt"), u'<'},
                                       {QStringLiteral("gt"), u'>'},         {QStringLiteral("quot"), u'"'},
                                       {QStringLiteral("apos"), u'\''},      {QStringLiteral("ndash"), u'\u2013'},
                                       {QStringLiteral("mdash"), u'\u2014'}, {QStringLiteral("lsquo"), u'\u2018'},
                                       {QStringLiteral("rsquo"), u'\u2019'}, {QStringLiteral("ldquo"), u'\u201C'},
                                       {QStringLiteral("rdquo"), u'\u201D'}, {QStringLiteral("hellip"), u'\u2026'},
                                       {QStringLiteral("bull"), u'\u2022'},  {QStringLiteral("trade"), u'\u2122'},
                                       {QStringLiteral("euro"), u'\u20AC'},  {QStringLiteral("minus"), u'\u2212'}};
        const QStringList latin1 = QString::fromLatin1(kLatin1References).split(QLatin1Char(' '));
        for (qsizetype i = 0; i < latin1.size(); ++i)
            table.insert(latin1[i], static_cast<char16_t>(0xA0 + i));
        return table;
    }();
    return names;
}

// Appends a run of page text as the page shows it: its character references decoded (by name, "&#38;" or "&#x26;");
// one of no known character stays as written, as the view keeps it.
void AppendDecoded(QStringView run, QString& shown) {
    qsizetype i = 0;
    for (qsizetype amp = run.indexOf(QLatin1Char('&')); amp >= 0; amp = run.indexOf(QLatin1Char('&'), i)) {
        shown.append(run.mid(i, amp - i));
        qsizetype semi = amp + 1;
        while (semi < run.size() && semi - amp <= 10 && (run[semi].isLetterOrNumber() || run[semi] == QLatin1Char('#')))
            ++semi;
        std::optional<char32_t> character;
        if (semi < run.size() && run[semi] == QLatin1Char(';') && semi > amp + 1) {
            const QStringView name = run.mid(amp + 1, semi - amp - 1);
            if (name.startsWith(QLatin1Char('#'))) {
                const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
                bool ok = false;
                const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
                if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
                    character = static_cast<char32_t>(code);
            } else if (const auto found = NamedReferences().constFind(name.toString());
                       found != NamedReferences().constEnd()) {
                character = *found;
            }
        }
        if (!character) {
            shown.append(QLatin1Char('&'));
            i = amp + 1;
            continue;
        }
        // A no-break space shows as a space.
        const char32_t c[] = {*character == 0xA0 ? U' ' : *character};
        shown.append(QString::fromUcs4(c, 1));
        i = semi + 1;
    }
    shown.append(run.mid(i));
}

// The text of the page as the view shows it: its text runs, references decoded, each apart from the next by a line
// break, so that no word is found across a tag or inside markup.
QString ShownText(QStringView html) {
    QString shown;
    shown.reserve(html.size());
    ForEachTextRun(html, [&](qsizetype begin, qsizetype end) {
        AppendDecoded(html.mid(begin, end - begin), shown);
        shown.append(QLatin1Char('\n'));
    });
    return shown;
}

// Nothing when a word is missing from the page (a search wants pages holding every word).
QList<Hit> HitsIn(const QString& html, const QList<Word>& words) {
    QList<Hit> hits;
    if (words.isEmpty())
        return hits;
    // Most pages lack a word anywhere: a page without references shows no character its HTML text lacks, so it is
    // passed over before its text is told from its markup.
    if (!html.contains(QLatin1Char('&')))
        for (const Word& word : words)
            if (!html.contains(word.text, Qt::CaseInsensitive))
                return {};
    // Compared in lower case; where lowering changes the length (a few letters outside Latin scripts), letter case is
    // ignored by the comparison instead.
    const QString shown = ShownText(html);
    const QString lower = Lowered(shown);
    const bool same = lower.size() == shown.size();
    const QStringView text = same ? QStringView(lower) : QStringView(shown);
    const auto find = [&](const Word& word, qsizetype from) {
        return same ? word.lowered.indexIn(text, from) : text.indexOf(word.text, from, Qt::CaseInsensitive);
    };
    for (int w = 0; w < words.size(); ++w) {
        const Word& word = words[w];
        const qsizetype length = same ? word.lowered.pattern().size() : word.text.size();
        const qsizetype found = hits.size();
        for (qsizetype at = find(word, 0); at >= 0; at = find(word, at + 1))
            hits.append({at, at + length, w});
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
    QString title;
    AppendDecoded(QStringView(html).mid(start + 1, close - start - 1), title);
    title = title.simplified();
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
    const QList<Word> words = Finders(SearchWords(searchText));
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
    const QStringList words = SearchWords(searchText);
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
