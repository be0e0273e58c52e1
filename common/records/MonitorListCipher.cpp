#include "common/records/MonitorListCipher.h"

#include "platform/cipher/Cipher.h"

#include <QtGlobal>

namespace MonitorListCipher {

QByteArray DefaultKey() { return QByteArrayLiteral("Tq7!spectrum#Cvn"); }

QByteArray Key() {
    const QByteArray value = qgetenv(kKeyVariable);
    return value.isEmpty() ? DefaultKey() : value;
}

bool KeyIsUsable(const QByteArray& key) { return key.size() == kKeySize; }

namespace {

bool KeyRefused(const QByteArray& key, QString* error) {
    if (KeyIsUsable(key))
        return false;
    if (error)
        *error = QStringLiteral("the monitor-list key is not 16 bytes");
    return true;
}

} // namespace

bool Decrypt(const QByteArray& file, const QByteArray& key, QByteArray& plain, QString* error) {
    plain.clear();
    if (KeyRefused(key, error))
        return false;
    if (file.size() <= kIvSize)
        return true;
    const std::optional<QByteArray> text =
        cipher::Aes128Cfb(cipher::Direction::Decrypt, key, file.left(kIvSize), file.mid(kIvSize), error);
    if (!text)
        return false;
    plain = *text;
    return true;
}

QByteArray Encrypt(const QByteArray& plain, const QByteArray& key, QString* error) {
    if (KeyRefused(key, error))
        return {};
    const std::optional<QByteArray> iv = cipher::RandomBytes(kIvSize, error);
    if (!iv)
        return {};
    const std::optional<QByteArray> body = cipher::Aes128Cfb(cipher::Direction::Encrypt, key, *iv, plain, error);
    if (!body)
        return {};
    return *iv + *body;
}

} // namespace MonitorListCipher
