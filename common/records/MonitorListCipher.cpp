#include "common/records/MonitorListCipher.h"

#include <QtGlobal>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace MonitorListCipher {

namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

bool Run(bool encrypt, const QByteArray& key, const unsigned char* iv, const QByteArray& in, QByteArray& out,
         QString* error) {
    auto fail = [error](const char* what) {
        if (error)
            *error = QString::fromLatin1(what);
        return false;
    };
    if (!KeyIsUsable(key))
        return fail("the monitor-list key is not 16 bytes");
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return fail("the cipher could not be set up");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cfb128(), nullptr, keyBytes, iv, encrypt ? 1 : 0) != 1)
        return fail("the cipher refused the key");
    out.resize(in.size() + kIvSize);
    int written = 0;
    if (!in.isEmpty() && EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                                          reinterpret_cast<const unsigned char*>(in.constData()), int(in.size())) != 1)
        return fail("the cipher failed");
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last) != 1)
        return fail("the cipher failed");
    out.resize(written + last);
    return true;
}

} // namespace

QByteArray DefaultKey() { return QByteArrayLiteral("Tq7!spectrum#Cvn"); }

QByteArray Key() {
    const QByteArray value = qgetenv(kKeyVariable);
    return value.isEmpty() ? DefaultKey() : value;
}

bool KeyIsUsable(const QByteArray& key) { return key.size() == kKeySize; }

bool Decrypt(const QByteArray& file, const QByteArray& key, QByteArray& plain, QString* error) {
    plain.clear();
    if (!KeyIsUsable(key)) {
        if (error)
            *error = QStringLiteral("the monitor-list key is not 16 bytes");
        return false;
    }
    if (file.size() <= kIvSize)
        return true;
    const auto* iv = reinterpret_cast<const unsigned char*>(file.constData());
    return Run(false, key, iv, file.mid(kIvSize), plain, error);
}

QByteArray Encrypt(const QByteArray& plain, const QByteArray& key, QString* error) {
    unsigned char iv[kIvSize];
    if (RAND_bytes(iv, kIvSize) != 1) {
        if (error)
            *error = QStringLiteral("no random initialisation vector could be made");
        return {};
    }
    QByteArray body;
    if (!Run(true, key, iv, plain, body, error))
        return {};
    return QByteArray(reinterpret_cast<const char*>(iv), kIvSize) + body;
}

} // namespace MonitorListCipher
