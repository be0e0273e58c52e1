/*
 * Forwards each cipher call to the function table of the cipher module, which is asked of
 * modules::Load on every call. When no table can be had, the call ends with nullopt and the
 * loader's words. Otherwise the module's answer goes back unchanged, and key and vector sizes are
 * left for the module to check.
 */
#include "platform/cipher/Cipher.h"

#include "platform/cipher/CipherModule.h"
#include "platform/modules/ModuleLoader.h"

namespace cipher {

namespace {

const module::Ciphers* Ciphers(QString* why) {
    QString words;
    const auto* ciphers = modules::Load<module::Ciphers>(&words);
    // A caller's *why is written only on failure, so a successful load leaves it as it was.
    if (!ciphers && why)
        *why = words;
    return ciphers;
}

} // namespace

std::optional<QByteArray> BlowfishCbc(Direction direction, const QByteArray& key, const QByteArray& iv,
                                      const QByteArray& input, QString* why) {
    const auto* ciphers = Ciphers(why);
    if (!ciphers)
        return std::nullopt;
    return ciphers->blowfishCbc(direction == Direction::Encrypt, key, iv, input, why);
}

std::optional<QByteArray> Aes128Cfb(Direction direction, const QByteArray& key, const QByteArray& iv,
                                    const QByteArray& input, QString* why) {
    const auto* ciphers = Ciphers(why);
    if (!ciphers)
        return std::nullopt;
    return ciphers->aes128Cfb(direction == Direction::Encrypt, key, iv, input, why);
}

std::optional<QByteArray> RandomBytes(int count, QString* why) {
    const auto* ciphers = Ciphers(why);
    if (!ciphers)
        return std::nullopt;
    return ciphers->randomBytes(count, why);
}

} // namespace cipher
