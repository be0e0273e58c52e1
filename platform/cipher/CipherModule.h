#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The interface of the cipher module (libtamsinquell-cipher.so): the calls of platform/cipher/Cipher.h with the
// same meaning, encrypt true for encryption. Only Cipher.cpp and the module itself use it.
namespace cipher::module {

struct Ciphers {
    static constexpr const char* kModule = "cipher";
    static constexpr int kVersion = 1;
    std::optional<QByteArray> (*blowfishCbc)(bool encrypt, const QByteArray& key, const QByteArray& iv,
                                             const QByteArray& input, QString* why);
    std::optional<QByteArray> (*aes128Cfb)(bool encrypt, const QByteArray& key, const QByteArray& iv,
                                           const QByteArray& input, QString* why);
    std::optional<QByteArray> (*randomBytes)(int count, QString* why);
};

} // namespace cipher::module
