#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The programs' symmetric ciphers and random bytes. They live in the cipher module (see
// platform/modules/ModuleLoader.h), loaded by the first call, so that the cipher library is mapped only by a
// program that enciphers something. Every call answers its bytes, or nullopt with *why (when given) saying in
// words what went wrong: a key or initialisation vector of the wrong size, a cipher text that does not decipher,
// or a cipher module that cannot be had.
namespace cipher {

enum class Direction { Encrypt, Decrypt };

constexpr int kBlowfishBlock = 8; // also the size of its initialisation vector
constexpr int kBlowfishMinKey = 4;
constexpr int kBlowfishMaxKey = 56;
constexpr int kAesBlock = 16; // AES-128's key and initialisation vector

// Blowfish in cipher-block chaining with PKCS#7 padding; a key of kBlowfishMinKey to kBlowfishMaxKey bytes and an
// initialisation vector of kBlowfishBlock bytes. Decryption fails when the padding is wrong.
std::optional<QByteArray> BlowfishCbc(Direction direction, const QByteArray& key, const QByteArray& iv,
                                      const QByteArray& input, QString* why = nullptr);
// AES-128 in cipher-feedback mode with 128-bit feedback (no padding: output as long as input); a key and an
// initialisation vector of kAesBlock bytes.
std::optional<QByteArray> Aes128Cfb(Direction direction, const QByteArray& key, const QByteArray& iv,
                                    const QByteArray& input, QString* why = nullptr);
// count bytes of the cipher library's cryptographically strong random generator (count >= 0).
std::optional<QByteArray> RandomBytes(int count, QString* why = nullptr);

} // namespace cipher
