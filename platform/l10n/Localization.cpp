/*
 * Turns a key and an English default into the text for a language, read from a file such as
 * de.txt. Lookup reduces the language to a bare code, builds the path and takes the texts from a
 * cache that is checked against the file's stamp, so an edited file shows up without a restart.
 * One process-wide State, guarded by its mutex, holds the chosen language, the folder and the
 * cache. The mutex is not recursive: functions ending in Locked expect the caller to hold it,
 * while CurrentLanguage takes it itself and must be called before it is locked. An unusable code,
 * file or line ends in the English default.
 */
#include "platform/l10n/Localization.h"

#include "platform/files/CappedRead.h"
#include "platform/files/FileStamp.h"
#include "platform/framework/Resources.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>

#include <optional>

namespace l10n {

namespace {

// A translation file larger than this is not read at all.
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;

// The texts as they were when the file carried this stamp; another stamp on disk makes the entry
// stale.
struct CachedFile {
    files::FileStamp stamp;
    QHash<QString, QString> texts;
};

struct State {
    QMutex mutex;
    QString language;           // set with SetCurrentLanguage, normalised
    QString translationsFolder; // set with SetTranslationsFolder
    // Keyed by full path, so a change of folder needs no clearing: the new folder's files have
    // other keys.
    QHash<QString, CachedFile> files;
};

State& GetState() {
    static State state;
    return state;
}

// "de", "de_DE", "de-DE.UTF-8", "DE" -> "de"; "C" and "POSIX" -> "en"; anything that is not a plain language code
// -> empty (it never becomes part of a file name).
QString NormaliseLanguage(const QString& code) {
    QString part = code.trimmed();
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part.at(i);
        if (c == u'_' || c == u'-' || c == u'.' || c == u'@') {
            part.truncate(i);
            break;
        }
    }
    // Compared before the case is lowered: "C.UTF-8" has become "C" here and gives "en", while a
    // lower-case "c" goes on and is refused as too short.
    if (part == u"C" || part == u"POSIX")
        return QStringLiteral("en");
    part = part.toLower();
    if (part.size() < 2 || part.size() > 3)
        return {};
    for (const QChar c : part) {
        if (c < u'a' || c > u'z')
            return {};
    }
    return part;
}

// Decodes the escapes \r \n \t \\ of a text; false when the text holds any other backslash sequence.
bool Unescape(const QString& raw, QString& text) {
    text.clear();
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != u'\\') {
            text.append(c);
            continue;
        }
        // A lone backslash at the end has nothing to decode, so the text is refused; the output
        // then holds only the part decoded so far.
        if (++i == raw.size())
            return false;
        switch (raw.at(i).unicode()) {
        case u'r':
            text.append(u'\r');
            break;
        case u'n':
            text.append(u'\n');
            break;
        case u't':
            text.append(u'\t');
            break;
        case u'\\':
            text.append(u'\\');
            break;
        default:
            return false;
        }
    }
    return true;
}

// Reads key, tab and text from each line. A line that cannot be used is dropped on its own, so one
// mistake costs one text and not the file; when a key stands twice, the later line wins.
QHash<QString, QString> Parse(const QByteArray& bytes) {
    QHash<QString, QString> texts;
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue; // no key
        // A fresh decoder per line keeps an error from spreading to the next one, and Stateless
        // makes a character cut off at the line's end an error too.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder(line);
        if (decoder.hasError())
            continue; // not UTF-8
        // Searched again because the first search counted bytes: a key "Ä" has its tab at 2 there
        // and at 1 in the decoded text.
        const qsizetype keyEnd = decoded.indexOf(u'\t');
        QString text;
        if (!Unescape(decoded.mid(keyEnd + 1), text))
            continue;
        texts.insert(decoded.left(keyEnd), text);
    }
    return texts;
}

QString FolderLocked(const State& state) {
    if (!state.translationsFolder.isEmpty())
        return state.translationsFolder;
    return framework::ResourcesFolder() + QStringLiteral("/l10n");
}

// The translations of one file, read again whenever the file on disk has changed; null when there is none.
const QHash<QString, QString>* TextsLocked(State& state, const QString& path) {
    // Taken before the file is read: if the file changes in between, the kept stamp no longer fits
    // and the next lookup reads again.
    const std::optional<files::FileStamp> stamp = files::StampOf(path);
    if (!stamp) {
        state.files.remove(path);
        return nullptr;
    }
    auto found = state.files.find(path);
    if (found != state.files.end() && found->stamp == *stamp)
        return &found->texts;

    CachedFile entry;
    entry.stamp = *stamp;
    // A file that cannot be read or is too large leaves the texts empty. The entry is kept all the
    // same, so the file is not tried again until its stamp changes.
    if (const std::optional<QByteArray> bytes = files::ReadCapped(path, kMaxFileSize))
        entry.texts = Parse(*bytes);
    // The pointer leads into the cache and holds only while the mutex is held and no entry is
    // added or removed.
    return &state.files.insert(path, std::move(entry))->texts;
}

} // namespace

QString Lookup(const QString& key, const QString& englishDefault, const QString& language) {
    const QString code = NormaliseLanguage(language.isEmpty() ? CurrentLanguage() : language);
    if (code.isEmpty() || code == u"en")
        return englishDefault;

    State& state = GetState();
    QMutexLocker lock(&state.mutex);
    const QHash<QString, QString>* texts =
        TextsLocked(state, FolderLocked(state) + u'/' + code + QStringLiteral(".txt"));
    if (!texts)
        return englishDefault;
    // The text is copied out before the lock goes, as another thread may replace the cache entry
    // afterwards.
    const auto found = texts->constFind(key);
    return found == texts->constEnd() ? englishDefault : *found;
}

QString CurrentLanguage() {
    {
        State& state = GetState();
        QMutexLocker lock(&state.mutex);
        if (!state.language.isEmpty())
            return state.language;
    }
    const QString fromEnvironment = qEnvironmentVariable("TAMSIN_LANGUAGE");
    if (!fromEnvironment.isEmpty()) {
        // A variable that is set but unusable gives English and does not fall through to the
        // system's language.
        const QString code = NormaliseLanguage(fromEnvironment);
        return code.isEmpty() ? QStringLiteral("en") : code;
    }
    const QString code = NormaliseLanguage(QLocale::system().name());
    return code.isEmpty() ? QStringLiteral("en") : code;
}

void SetCurrentLanguage(const QString& language) {
    State& state = GetState();
    QMutexLocker lock(&state.mutex);
    if (language.isEmpty()) {
        state.language.clear();
    } else {
        // An unusable code such as "x1" is stored as "en"; stored empty, it would mean that no
        // language is set.
        const QString code = NormaliseLanguage(language);
        state.language = code.isEmpty() ? QStringLiteral("en") : code;
    }
}

void SetTranslationsFolder(const QString& folder) {
    State& state = GetState();
    QMutexLocker lock(&state.mutex);
    state.translationsFolder = folder;
}

QString TranslationsFolder() {
    State& state = GetState();
    QMutexLocker lock(&state.mutex);
    return FolderLocked(state);
}

} // namespace l10n
