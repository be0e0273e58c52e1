/*
 * Writes the diagnostic log and reads it back. AddEntry makes an IntroLogEntry and, depending on
 * SaveType, keeps it for ToString and CreateLog, enciphers and appends it at once, or drops it.
 * EncryptString lays out a record that ReadRecords and DecryptString take apart again, so the
 * three must agree on the layout. One key serves all logs of the process and is fetched for each
 * record, so a changed key counts from the next entry on.
 */
#include "calibrator/state/IntroLog.h"

#include "platform/cipher/Cipher.h"
#include "platform/files/CappedRead.h"
#include "platform/framework/RuntimeException.h"

#include <QDir>
#include <QMutex>

#include <cctype>

namespace {

constexpr int kBlock = cipher::kBlowfishBlock; // Blowfish block and IV size

// Guards gKey; LogKey and SetLogKey hold it until they return.
QMutex gKeyMutex;
std::optional<QString> gKey; // set by SetLogKey; otherwise the environment's

} // namespace

QString IntroLog::LogKey() {
    QMutexLocker lock(&gKeyMutex);
    // Any key that was set hides the environment's, even one that IsValidKey turns down.
    if (gKey)
        return *gKey;
    return qEnvironmentVariable("TAMSIN_LOG_KEY");
}

void IntroLog::SetLogKey(const QString& key) {
    QMutexLocker lock(&gKeyMutex);
    gKey = key;
}

// Only the ASCII digits pass, not those of other scripts, so toLatin1 later turns the 16
// characters into exactly 16 key bytes.
bool IntroLog::IsValidKey(const QString& key) {
    if (key.size() != 16)
        return false;
    for (const QChar c : key)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A file is opened for modes 0 and 1 only. Otherwise, or when opening fails, myStream stays null,
// which AddEntry and CreateLog take as having nowhere to write.
IntroLog::IntroLog(int64_t saveType, QString logFormat, std::optional<QFileInfo> filePath)
    : FilePath(std::move(filePath)), LogFormat(std::move(logFormat)), SaveType(saveType) {
    if (!FilePath || (SaveType != 0 && SaveType != 1) || !FileIsWritable())
        return;
    auto file = std::make_unique<QFile>(FilePath->absoluteFilePath());
    // Mode 0 keeps what the file holds and appends; mode 1 starts a new file.
    const QIODevice::OpenMode mode = SaveType == 0 ? QIODevice::ReadWrite : QIODevice::ReadWrite | QIODevice::Truncate;
    if (file->open(mode))
        myStream = std::move(file);
}

IntroLog::~IntroLog() {
    if (myStream)
        myStream->close();
}

bool IntroLog::FileIsWritable() const {
    if (!FilePath)
        return false;
    // A new QFileInfo is made because the one in FilePath may hold cached answers from an earlier
    // check.
    const QFileInfo info(FilePath->absoluteFilePath());
    if (info.exists())
        return info.isFile() && info.isWritable();
    // A file that does not exist yet counts as writable when its folder exists and can be written
    // to; no folder is created here.
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && folder.isWritable();
}

// The entry is made before SaveType is looked at, so a null object throws and the snapshot takes
// its time even in a mode that drops the entry.
void IntroLog::AddEntry(std::shared_ptr<QObject> item, const QString& information) {
    auto entry = std::make_shared<IntroLogEntry>(std::move(item), information);
    if (SaveType == 1 || SaveType == 2) {
        Entries.append(std::move(entry));
        return;
    }
    // The file is checked again for each entry, as its permissions may have changed since it was
    // opened.
    if (SaveType != 0 || !myStream || !FileIsWritable())
        return;
    try {
        QString why;
        const QByteArray record = EncryptString(entry->ToFormattedString(LogFormat), &why);
        if (record.isEmpty()) {
            // Without its cipher the log stays unwritten, and says why once.
            if (!why.isEmpty() && !myCipherFailureSaid) {
                myCipherFailureSaid = true;
                qWarning("The diagnostic log is not written: %s", qPrintable(why));
            }
            return;
        }
        // A file opened for reading and writing starts at position 0, so without this seek the
        // first new record would overwrite the old ones.
        if (!myStream->seek(myStream->size()))
            return;
        myStream->write(record);
        myStream->flush();
    } catch (...) {
        // A lost entry must not stop the program that logs.
    }
}

// The text goes in at the current position and the entries are kept, so a second call writes all
// of them again after the first text.
void IntroLog::CreateLog() {
    if (!FilePath || !FileIsWritable() || !myStream)
        return;
    try {
        myStream->write(ToString().toUtf8());
    } catch (...) {
    }
}

QString IntroLog::ToString() const {
    QStringList texts;
    for (const auto& entry : Entries)
        texts.append(entry->ToFormattedString(LogFormat));
    return texts.join(QStringLiteral("\n\n"));
}

QByteArray IntroLog::EncryptString(const QString& text, QString* why) const {
    const QString key = LogKey();
    if (!IsValidKey(key))
        return {};
    // Each record gets its own random IV, so equal entries do not give equal cipher bytes.
    const std::optional<QByteArray> iv = cipher::RandomBytes(kBlock, why);
    if (!iv)
        return {};
    const std::optional<QByteArray> bytes =
        cipher::BlowfishCbc(cipher::Direction::Encrypt, key.toLatin1(), *iv, text.toUtf8(), why);
    if (!bytes)
        return {};
    // The record's cipher bytes are the random IV followed by the cipher text.
    const QByteArray record = *iv + *bytes;
    // The length counts the IV too: 8 IV bytes and 24 cipher bytes give "0032" followed by 32
    // bytes. Padding never shortens a number, so 12000 is written with five digits.
    return QString::number(record.size()).rightJustified(4, QLatin1Char('0')).toLatin1() + record;
}

std::optional<QString> IntroLog::DecryptString(const QByteArray& bytes, const QString& key) {
    // The smallest record is the IV and one block, 16 bytes, and CBC works in whole blocks, so any
    // other remainder rules the length out before deciphering.
    if (!IsValidKey(key) || bytes.size() < 2 * kBlock || bytes.size() % kBlock != 0)
        return std::nullopt;
    const std::optional<QByteArray> plain =
        cipher::BlowfishCbc(cipher::Direction::Decrypt, key.toLatin1(), bytes.left(kBlock), bytes.mid(kBlock));
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

std::optional<QStringList> IntroLog::ReadRecords(const QString& path, const QString& key) {
    const std::optional<QByteArray> bytes = files::ReadCapped(path, kMaxReadBytes);
    if (!bytes)
        return std::nullopt;
    const QByteArray& data = *bytes;
    QStringList texts;
    qsizetype at = 0;
    while (at < data.size()) {
        qsizetype digits = 0;
        while (at + digits < data.size() && std::isdigit(static_cast<unsigned char>(data[at + digits])))
            ++digits;
        // Lengths above 9999 carry more than four digits, and cipher bytes may look like digits: take the shortest
        // prefix of at least four digits whose length fits and deciphers.
        bool found = false;
        // With the prefix "12000" the loop first tries 1200 and goes on to 12000 only if those
        // 1200 bytes do not decipher. Nine digits are enough, since the read limit, 67108864, has
        // eight.
        for (qsizetype k = 4; k <= digits && k <= 9 && !found; ++k) {
            const qsizetype length = data.mid(at, k).toLongLong();
            if (length <= 0 || at + k + length > data.size())
                continue;
            if (const auto text = DecryptString(data.mid(at + k, length), key)) {
                texts.append(*text);
                at += k + length;
                found = true;
            }
        }
        // Where the next record starts is known only from this one's length, so a record that
        // cannot be read ends the whole reading.
        if (!found)
            return std::nullopt;
    }
    return texts;
}
