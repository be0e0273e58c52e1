#include "calibrator/state/IntroLog.h"

#include "platform/files/CappedRead.h"
#include "platform/framework/RuntimeException.h"

#include <QDir>
#include <QMutex>

#include <cctype>

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

namespace {

constexpr int kBlock = 8; // Blowfish block and IV size

QMutex gKeyMutex;
std::optional<QString> gKey; // set by SetLogKey; otherwise the environment's

// Blowfish lives in OpenSSL's legacy provider; a library context of our own keeps it out of everyone else's way.
struct CipherContext {
    OSSL_LIB_CTX* library = nullptr;
    OSSL_PROVIDER* base = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    EVP_CIPHER* cipher = nullptr;
    CipherContext() {
        library = OSSL_LIB_CTX_new();
        if (!library)
            return;
        base = OSSL_PROVIDER_load(library, "default");
        legacy = OSSL_PROVIDER_load(library, "legacy");
        if (legacy)
            cipher = EVP_CIPHER_fetch(library, "BF-CBC", nullptr);
    }
    ~CipherContext() {
        EVP_CIPHER_free(cipher);
        if (legacy)
            OSSL_PROVIDER_unload(legacy);
        if (base)
            OSSL_PROVIDER_unload(base);
        OSSL_LIB_CTX_free(library);
    }
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
};

const EVP_CIPHER* Blowfish() {
    static CipherContext context;
    return context.cipher;
}

// Blowfish-CBC with PKCS padding under the key's 16 bytes; encrypt or decrypt one buffer.
std::optional<QByteArray> Run(bool encrypt, const QByteArray& key, const unsigned char* iv, const QByteArray& input) {
    const EVP_CIPHER* cipher = Blowfish();
    if (!cipher)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || !EVP_CipherInit_ex2(ctx.get(), cipher, nullptr, nullptr, encrypt ? 1 : 0, nullptr) ||
        !EVP_CIPHER_CTX_set_key_length(ctx.get(), static_cast<int>(key.size())) ||
        !EVP_CipherInit_ex2(ctx.get(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()), iv,
                            encrypt ? 1 : 0, nullptr))
        return std::nullopt;
    QByteArray output(input.size() + kBlock, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    if (!EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                          reinterpret_cast<const unsigned char*>(input.constData()), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(output.data()) + written, &last))
        return std::nullopt;
    output.truncate(written + last);
    return output;
}

} // namespace

QString IntroLog::LogKey() {
    QMutexLocker lock(&gKeyMutex);
    if (gKey)
        return *gKey;
    return qEnvironmentVariable("TAMSIN_LOG_KEY");
}

void IntroLog::SetLogKey(const QString& key) {
    QMutexLocker lock(&gKeyMutex);
    gKey = key;
}

bool IntroLog::IsValidKey(const QString& key) {
    if (key.size() != 16)
        return false;
    for (const QChar c : key)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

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
    const QFileInfo info(FilePath->absoluteFilePath());
    if (info.exists())
        return info.isFile() && info.isWritable();
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && folder.isWritable();
}

void IntroLog::AddEntry(std::shared_ptr<QObject> item, const QString& information) {
    auto entry = std::make_shared<IntroLogEntry>(std::move(item), information);
    if (SaveType == 1 || SaveType == 2) {
        Entries.append(std::move(entry));
        return;
    }
    if (SaveType != 0 || !myStream || !FileIsWritable())
        return;
    try {
        const QByteArray record = EncryptString(entry->ToFormattedString(LogFormat));
        if (record.isEmpty())
            return;
        if (!myStream->seek(myStream->size()))
            return;
        myStream->write(record);
        myStream->flush();
    } catch (...) {
        // A lost entry must not stop the program that logs.
    }
}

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

QByteArray IntroLog::EncryptString(const QString& text) const {
    const QString key = LogKey();
    if (!IsValidKey(key))
        return {};
    unsigned char iv[kBlock];
    if (RAND_bytes(iv, kBlock) != 1)
        return {};
    const std::optional<QByteArray> cipher = Run(true, key.toLatin1(), iv, text.toUtf8());
    if (!cipher)
        return {};
    // The record's cipher bytes are the random IV followed by the cipher text.
    const QByteArray bytes = QByteArray(reinterpret_cast<const char*>(iv), kBlock) + *cipher;
    return QString::number(bytes.size()).rightJustified(4, QLatin1Char('0')).toLatin1() + bytes;
}

std::optional<QString> IntroLog::DecryptString(const QByteArray& cipher, const QString& key) {
    if (!IsValidKey(key) || cipher.size() < 2 * kBlock || cipher.size() % kBlock != 0)
        return std::nullopt;
    const std::optional<QByteArray> plain =
        Run(false, key.toLatin1(), reinterpret_cast<const unsigned char*>(cipher.constData()), cipher.mid(kBlock));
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
        if (!found)
            return std::nullopt;
    }
    return texts;
}
