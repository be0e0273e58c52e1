#pragma once

#include "calibrator/state/IntroLogEntry.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// The diagnostic log. SaveType 0: each entry is enciphered (Blowfish under the log key) and appended to the file
// as one record, the cipher text's byte length in at least four decimal digits followed by the cipher bytes.
// SaveType 1: entries are kept and CreateLog writes them as plain text to the file (created afresh). SaveType 2:
// entries are kept in memory only. Any other value: entries are dropped.
class IntroLog {
public:
    // The log key, a setting: $TAMSIN_LOG_KEY unless SetLogKey sets one. There is no built-in key: without a valid
    // key (16 ASCII decimal digits) nothing is enciphered and mode 0 writes nothing.
    static QString LogKey();
    static void SetLogKey(const QString& key);
    static bool IsValidKey(const QString& key);

    IntroLog(int64_t SaveType, QString LogFormat, std::optional<QFileInfo> FilePath);
    ~IntroLog();
    IntroLog(const IntroLog&) = delete;
    IntroLog& operator=(const IntroLog&) = delete;

    // Makes an entry for the object and keeps or writes it by SaveType. Throws framework::NilObjectException
    // without an object; other failures lose the entry silently.
    void AddEntry(std::shared_ptr<QObject> Item, const QString& Information);
    // Writes ToString at the file's current position (mode 1; needs an open file).
    void CreateLog();
    // The texts of the kept entries, separated by two line ends.
    QString ToString() const;
    // One record: the length prefix and the cipher bytes; empty when enciphering fails (no key, no cipher), so a
    // failed record never reaches the file in the clear or without its length. *why says why the cipher failed
    // (its module missing, say); it stays as it was without a valid key. A mode-0 log says it once as a warning.
    QByteArray EncryptString(const QString& text, QString* why = nullptr) const;
    // The text of one record's cipher bytes (without the length prefix) under key; nullopt when it does not decipher.
    static std::optional<QString> DecryptString(const QByteArray& cipher, const QString& key);
    // The texts of every record of a mode-0 log file; nullopt when the file is no regular file of at most
    // kMaxReadBytes, cannot be read, or a record is damaged.
    static std::optional<QStringList> ReadRecords(const QString& path, const QString& key);
    static constexpr qint64 kMaxReadBytes = 64 * 1024 * 1024;

    QList<std::shared_ptr<IntroLogEntry>> Entries;
    std::optional<QFileInfo> FilePath;
    QString LogFormat;
    std::unique_ptr<QFile> myStream;
    int64_t SaveType = 2;

private:
    bool FileIsWritable() const;
    bool myCipherFailureSaid = false;
};
