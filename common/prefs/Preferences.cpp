#include "common/prefs/Preferences.h"

#include "common/prefs/PreferencesUtils.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/files/XmlFront.h"
#include "platform/framework/MessageBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// What went wrong in words and what the store does instead, then the failure's code line.
QString FailureText(const QString& where, qint64 errorCode, int stage, const QString* name, const QString& words) {
    QStringList lines{where, QStringLiteral("err=") + QString::number(errorCode), QStringLiteral("what="),
                      QStringLiteral("where=") + QString::number(stage)};
    if (name)
        lines << QStringLiteral("name=") + *name;
    return PreferencesUtils::FailureMessage(words, lines);
}

void ReportFailure(const QString& where, qint64 errorCode, int stage, const QString* name) {
    framework::ShowMessageBox(FailureText(where, errorCode, stage, name, {}));
}

// Why the files layer refused path, without the path it starts with.
QString Reason(const QString& error, const QString& path) {
    const QString prefix = path + QStringLiteral(": ");
    return error.startsWith(prefix) ? error.mid(prefix.size()) : error;
}

const QString kInMemory = QStringLiteral("The program goes on with the settings it holds in memory");
const QString kUntilQuit = QStringLiteral("settings changed now last until the program quits");

bool IsXmlWhitespace(const QString& text) {
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    return true;
}

// An element name the file can carry: a letter or "_" first, then letters, digits, marks, ".", "-", "_" or ":".
bool IsElementName(const QString& key) {
    if (key.isEmpty() || !(key.front().isLetter() || key.front() == u'_'))
        return false;
    for (QChar c : key)
        if (!(c.isLetterOrNumber() || c.isMark() || c == u'.' || c == u'-' || c == u'_' || c == u':'))
            return false;
    return true;
}

// The text without the characters that an XML 1.0 document cannot hold (most control characters, unpaired
// surrogates, U+FFFE and U+FFFF); they would make the whole file unreadable.
QString WithoutForbiddenCharacters(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean += c;
            clean += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed =
            (u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r') && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF;
        if (allowed)
            clean += c;
    }
    return clean;
}

// Writes text as element content. Carriage returns go out as character references, because a reader turns raw
// ones into line feeds.
void WriteContent(QXmlStreamWriter& writer, const QString& text) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'\r')
            continue;
        if (i > start)
            writer.writeCharacters(text.mid(start, i - start));
        writer.writeEntityReference(QStringLiteral("#xD"));
        start = i + 1;
    }
    if (start < text.size())
        writer.writeCharacters(text.mid(start));
}

// The value's leading decimal number: optional blanks, sign, digits with an optional "." fraction and an optional
// exponent. integral tells that it had neither fraction nor exponent; text holds the number's characters.
struct LeadingNumber {
    std::string text;
    bool integral = true;
};

LeadingNumber ScanLeadingNumber(const QString& value) {
    LeadingNumber number;
    qsizetype i = 0;
    const qsizetype n = value.size();
    auto digitAt = [&](qsizetype k) { return k < n && value.at(k) >= u'0' && value.at(k) <= u'9'; };
    while (i < n && (value.at(i) == u' ' || value.at(i) == u'\t'))
        ++i;
    std::string text;
    if (i < n && (value.at(i) == u'-' || value.at(i) == u'+')) {
        if (value.at(i) == u'-')
            text += '-';
        ++i;
    }
    bool anyDigit = false;
    while (digitAt(i)) {
        text += static_cast<char>(value.at(i++).unicode());
        anyDigit = true;
    }
    if (i < n && value.at(i) == u'.' && (anyDigit || digitAt(i + 1))) {
        text += '.';
        ++i;
        while (digitAt(i)) {
            text += static_cast<char>(value.at(i++).unicode());
            anyDigit = true;
        }
        number.integral = false;
    }
    if (!anyDigit)
        return {};
    if (i < n && (value.at(i) == u'e' || value.at(i) == u'E')) {
        qsizetype k = i + 1;
        std::string exponent = "e";
        if (k < n && (value.at(k) == u'-' || value.at(k) == u'+'))
            exponent += static_cast<char>(value.at(k++).unicode());
        if (digitAt(k)) {
            while (digitAt(k))
                exponent += static_cast<char>(value.at(k++).unicode());
            text += exponent;
            number.integral = false;
        }
    }
    number.text = std::move(text);
    return number;
}

double ToDouble(const LeadingNumber& number) {
    if (number.text.empty())
        return 0.0;
    double result = 0.0;
    const char* first = number.text.data();
    const char* last = first + number.text.size();
    const auto [end, error] = std::from_chars(first, last, result);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too large or too small to hold: the nearest value that can be held.
        const bool negative = number.text.front() == '-';
        const auto e = number.text.find('e');
        const bool tiny = e != std::string::npos && number.text.find('-', e) != std::string::npos;
        if (tiny)
            return negative ? -0.0 : 0.0;
        return negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
    }
    return error == std::errc() ? result : 0.0;
}

int64_t ToInteger(const LeadingNumber& number) {
    if (number.text.empty())
        return 0;
    if (number.integral) {
        int64_t result = 0;
        const char* first = number.text.data();
        const auto [end, error] = std::from_chars(first, first + number.text.size(), result);
        (void)end;
        if (error == std::errc::result_out_of_range)
            return number.text.front() == '-' ? std::numeric_limits<int64_t>::min()
                                              : std::numeric_limits<int64_t>::max();
        return error == std::errc() ? result : 0;
    }
    const double value = std::trunc(ToDouble(number));
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

} // namespace

Preferences::Preferences(const QString& company, const QString& applicationFolder, const QString& fileName,
                         const QString& writerName)
    : Preferences(DeferOpen{}, company, applicationFolder, fileName, writerName) {
    Open();
}

Preferences::Preferences(DeferOpen, const QString& company, const QString& applicationFolder, const QString& fileName,
                         const QString& writerName)
    : mApplicationName(applicationFolder), mCompanyName(company), mFileName(fileName),
      mWriterName(writerName.isEmpty() ? QCoreApplication::applicationName() : writerName) {}

Preferences::~Preferences() {
    // Settings still waiting for the lock are written now: nothing set is lost when the program quits.
    WriteWaitingSettings();
}

void Preferences::WriteWaitingSettings() { WriteWhatWaits(true); }

void Preferences::Open() {
    SetDefaultValues();
    mWriteDue = true;
    WriteWhatWaits();
}

QFileInfo Preferences::FileItem() const {
    return PreferencesUtils::GetFolderItemForPreferencesFile(mCompanyName, mApplicationName, mFileName);
}

QString Preferences::GetValue(const QString& key) {
    ReadFile();
    return mDB.value(key);
}

bool Preferences::GetValueBoolean(const QString& key) {
    ReadFile();
    return mDB.value(key).toLower() == QStringLiteral("true");
}

int64_t Preferences::GetValueInteger(const QString& key) {
    ReadFile();
    return ToInteger(ScanLeadingNumber(mDB.value(key)));
}

double Preferences::GetValueDouble(const QString& key) {
    ReadFile();
    return ToDouble(ScanLeadingNumber(mDB.value(key)));
}

double Preferences::NumericValue(const QString& text) { return ToDouble(ScanLeadingNumber(text)); }

void Preferences::SetDefaultValues() {}

void Preferences::Persist(const QList<std::pair<QString, QString>>& values) {
    for (const auto& [key, value] : values)
        mPending.insert(key, value);
    mWriteDue = true;
    WriteWhatWaits();
}

bool Preferences::WriteWhatWaits(bool lastChance) {
    if (!mWriteDue)
        return true;
    if (lastChance && mWrite.Waiting()) {
        mWrite.Finish();
        return true;
    }
    // Another process sharing the store writes in turn: what it wrote is merged before the values that wait are laid
    // over it. A lock kept through one whole wait is not waited for again until it is seen free (files::StoreLock).
    if (mWrite.Run(FileItem().filePath()))
        return true;
    // What the other process wrote reads back meanwhile.
    ReadFile();
    return false;
}

void Preferences::WriteMerged() {
    ReadFile();
    // Laid over once more: a subclass's reading steps may have set some of the same keys in memory.
    for (auto it = mPending.cbegin(); it != mPending.cend(); ++it)
        mDB.insert(it.key(), it.value());
    QMap<QString, QString> written;
    std::swap(written, mPending);
    mWriteDue = false;
    mWriteFailed = false;
    WriteFile();
    // Settings a store that cannot be written did not take live on in memory, over what the file holds, and go
    // with the next write.
    if (mWriteFailed)
        mPending.insert(written);
}

void Preferences::SetValues(const QList<std::pair<QString, QString>>& values) { Persist(values); }

void Preferences::SetValues(const QList<std::pair<PrefKeys::Key, QString>>& values) {
    QList<std::pair<QString, QString>> named;
    named.reserve(values.size());
    for (const auto& [key, value] : values)
        named.append({key.Name(), value});
    SetValues(named);
}

void Preferences::SetValue(const QString& key, bool value) {
    Persist({{key, value ? QStringLiteral("True") : QStringLiteral("False")}});
}

void Preferences::SetValue(const QString& key, int64_t value) { Persist({{key, QString::number(value)}}); }

void Preferences::SetValue(const QString& key, double value) {
    // Shortest text that reads back as the same double, always with "." whatever the locale.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    Persist({{key, error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QStringLiteral("0")}});
}

void Preferences::SetValue(const QString& key, const QString& value, bool persist) {
    if (!persist) {
        mDB.insert(key, value);
        return;
    }
    Persist({{key, value}});
}

void Preferences::ReadFile() {
    MergeFile();
    // What waits to be written is newer than the file.
    for (auto it = mPending.cbegin(); it != mPending.cend(); ++it)
        mDB.insert(it.key(), it.value());
}

void Preferences::ReportOnce(QString* shown, const QString& text) {
    if (*shown == text)
        return;
    *shown = text;
    framework::ShowMessageBox(text);
}

void Preferences::MergeFile() {
    const QFileInfo file = FileItem();
    if (!file.exists()) { // also a link to nothing
        mShownReadFailure.clear();
        return;
    }

    const int stage = 4;
    int errorCode = 0;
    QString error;
    const std::optional<QByteArray> bytes = files::ReadCapped(file.filePath(), kMaxFileSize, &error, &errorCode);
    // Every value is read from the file afresh, but a file unchanged since it was last parsed gives the same pairs.
    if (!bytes || mParsedBytes.isEmpty() || *bytes != mParsedBytes) {
        QMap<QString, QString> values;
        if (!bytes || !ReadFields(*bytes, values, errorCode)) {
            mParsedBytes.clear();
            mParsedValues.clear();
            mKeepFileBeforeWrite = true;
            const QString name = file.fileName();
            const bool regular = file.isFile();
            const QString why =
                bytes ? QStringLiteral("holds no settings document that can be read") : Reason(error, file.filePath());
            const QString instead =
                regular ? QStringLiteral("%1 (its defaults where it has none); before it saves them it keeps a copy "
                                         "of that file as \"%2.bad\".")
                              .arg(kInMemory, name)
                        : QStringLiteral("%1 (its defaults where it has none) and leaves that file as it is: %2.")
                              .arg(kInMemory, kUntilQuit);
            ReportOnce(&mShownReadFailure,
                       FailureText(QStringLiteral("Preferences.ReadPrefs"), errorCode, stage, &name,
                                   QStringLiteral("The settings file \"%1\" could not be read: it %2. %3")
                                       .arg(file.filePath(), why, instead)));
            return;
        }
        mParsedBytes = *bytes;
        mParsedValues = std::move(values);
    }
    mShownReadFailure.clear();
    mKeepFileBeforeWrite = false;
    // The file is merged over the values: keys it does not mention keep theirs.
    for (auto it = mParsedValues.cbegin(); it != mParsedValues.cend(); ++it)
        mDB.insert(it.key(), it.value());
}

bool Preferences::ReadFields(const QByteArray& bytes, QMap<QString, QString>& into, int& errorCode) {
    QXmlStreamReader::Error refused = QXmlStreamReader::NoError;
    if (!files::CheckXml(bytes, nullptr, files::kMaxXmlDepth, &refused)) {
        errorCode = static_cast<int>(refused);
        return false;
    }
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    // Each run of text (up to the next tag, comment or processing instruction) lands under the name of the element
    // that holds it, at any depth; whitespace-only runs are not kept; the last run for a name wins.
    QStringList openElements;
    QString text;
    auto endText = [&] {
        if (!openElements.isEmpty() && !text.isEmpty() && !IsXmlWhitespace(text))
            into.insert(openElements.last(), text);
        text.clear();
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
            text += reader.text();
            break;
        case QXmlStreamReader::StartElement:
            endText();
            openElements.append(reader.qualifiedName().toString());
            break;
        case QXmlStreamReader::EndElement:
            endText();
            if (!openElements.isEmpty())
                openElements.removeLast();
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            endText();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        errorCode = static_cast<int>(reader.error());
        return false;
    }
    return true;
}

QByteArray Preferences::WriteFields() {
    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(QStringLiteral("Preferences"));
    writer.writeAttribute(QStringLiteral("App"), WithoutForbiddenCharacters(mWriterName));
    int stage = 1;
    for (auto it = mDB.cbegin(); it != mDB.cend(); ++it) {
        // A key that is no element name would make the whole file unreadable; it lives in memory only.
        if (!IsElementName(it.key()))
            continue;
        writer.writeStartElement(it.key());
        WriteContent(writer, WithoutForbiddenCharacters(it.value()));
        writer.writeEndElement();
        stage = static_cast<int>(mDB.size()) + 1;
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    if (writer.hasError())
        ReportFailure(QStringLiteral("Preferences.WriteFields"), 1, stage, nullptr);
    return document;
}

bool Preferences::KeepUnreadableFile(const QString& path, int& errorCode, QString* error) {
    // A copy kept at an earlier start stays, under its dated name, unless it holds the same bytes.
    return files::KeepCopy(path, path + QStringLiteral(".bad"), error, &errorCode);
}

void Preferences::WriteFile() {
    const QByteArray document = WriteFields();
    const QFileInfo file = FileItem();
    const QString path = file.filePath();
    int stage = 4;
    int errorCode = 0;
    const bool exists = file.exists() || file.isSymLink();
    const bool keepOld = mKeepFileBeforeWrite && exists;
    QString error;
    if (keepOld && !KeepUnreadableFile(path, errorCode, &error)) {
        // Replacing the file now would lose what it holds.
        mWriteFailed = true;
        ReportOnce(
            &mShownWriteFailure,
            FailureText(QStringLiteral("Preferences.WritePrefs"), errorCode, stage, &mFileName,
                        QStringLiteral("The settings file \"%1\" is not replaced: %2. %3 and leaves that file "
                                       "as it is: %4.")
                            .arg(path,
                                 file.isFile()
                                     ? QStringLiteral("no copy of it could be kept (%1)").arg(Reason(error, path))
                                     : QStringLiteral("it is not a regular file"),
                                 kInMemory, kUntilQuit)));
        return;
    }
    mKeepFileBeforeWrite = false;

    // A regular file that already holds this document is left as it is: rewriting it (and waiting for the disk)
    // would change nothing.
    if (exists && file.isFile() && !file.isSymLink()) {
        const std::optional<QByteArray> current = files::ReadCapped(path, kMaxFileSize);
        if (current && *current == document)
            return;
    }
    stage = exists ? 10 : 9;
    // A file the user made read-only is a store that cannot be written, as one in a read-only folder is: it stays.
    switch (files::WriteStore(path, document, &error, &errorCode)) {
    case files::StoreWrite::Written:
        break;
    case files::StoreWrite::ReadOnly:
        mWriteFailed = true;
        ReportOnce(&mShownWriteFailure,
                   FailureText(QStringLiteral("Preferences.WritePrefs"), errorCode, stage, &mFileName,
                               QStringLiteral("The settings file \"%1\" is read-only, so it is not replaced. %2 and "
                                              "leaves that file as it is: %3.")
                                   .arg(path, kInMemory, kUntilQuit)));
        return;
    case files::StoreWrite::StillReadOnly:
        mWriteFailed = true;
        return;
    case files::StoreWrite::Failed:
        mWriteFailed = true;
        ReportOnce(&mShownWriteFailure,
                   FailureText(QStringLiteral("Preferences.WritePrefs"), errorCode, stage, &mFileName,
                               QStringLiteral("The settings file \"%1\" could not be written: it %2. %3; %4 unless a "
                                              "later save succeeds.")
                                   .arg(path, Reason(error, path), kInMemory, kUntilQuit)));
        return;
    }
    mShownWriteFailure.clear();
}

void Preferences::DeleteFile() {
    const QFileInfo file = FileItem();
    if (file.exists() || file.isSymLink())
        QFile::remove(file.filePath());
}
