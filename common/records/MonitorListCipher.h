#pragma once

#include <QByteArray>
#include <QString>

// The encryption of the monitor-list file: 16 bytes of initialisation vector, then the list's XML text encrypted
// with AES-128 in cipher-feedback mode (128-bit feedback). The key is a setting shared by the programs and the
// tool that makes the file (tools/make_monitor_list): the environment variable TAMSIN_MONITORLIST_KEY when set and
// not empty, else the built-in default below. It must be exactly 16 bytes (UTF-8).
namespace MonitorListCipher {

constexpr int kIvSize = 16;
constexpr int kKeySize = 16;
constexpr const char* kKeyVariable = "TAMSIN_MONITORLIST_KEY";

// The built-in default key of this system's own lists.
QByteArray DefaultKey();
// The key setting's bytes (see above); check KeyIsUsable before use.
QByteArray Key();
bool KeyIsUsable(const QByteArray& key);

// The file's payload decrypted with key. False (error set) when the key is not 16 bytes or the cipher fails; a
// file shorter than the initialisation vector decrypts to nothing.
bool Decrypt(const QByteArray& file, const QByteArray& key, QByteArray& plain, QString* error = nullptr);
// The file bytes for plain: a fresh random initialisation vector, then the encrypted text. Empty (error set) when
// the key is not 16 bytes or the cipher fails.
QByteArray Encrypt(const QByteArray& plain, const QByteArray& key, QString* error = nullptr);

} // namespace MonitorListCipher
