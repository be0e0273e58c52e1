// The cipher module: the programs' ciphers and random bytes through OpenSSL's libcrypto, loaded by the first call.
#include "platform/cipher/CipherModule.h"
#include "platform/cipher/Cipher.h"
#include "platform/modules/ModuleLoader.h"

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>

namespace cipher::module {

namespace {

// Blowfish lives in OpenSSL's legacy provider; a library context of our own keeps it out of everyone else's way.
struct BlowfishContext {
    OSSL_LIB_CTX* library = nullptr;
    OSSL_PROVIDER* base = nullptr;
    OSSL_PROVIDER* legacy = nullptr;
    EVP_CIPHER* cipher = nullptr;
    BlowfishContext() {
        library = OSSL_LIB_CTX_new();
        // Every handle is still null here, so Blowfish() answers null and the caller reports the
        // cipher as unavailable.
        if (!library)
            return;
        // Loading any provider by name stops OpenSSL from adding the default one by itself, so it
        // is loaded explicitly. Only the legacy provider decides whether the fetch is tried.
        base = OSSL_PROVIDER_load(library, "default");
        legacy = OSSL_PROVIDER_load(library, "legacy");
        if (legacy)
            cipher = EVP_CIPHER_fetch(library, "BF-CBC", nullptr);
    }
    // Released in reverse order of creation: the cipher before the provider it came from, and the
    // providers before their library context. The two free calls accept null, so a half-built
    // context is released properly too.
    ~BlowfishContext() {
        EVP_CIPHER_free(cipher);
        if (legacy)
            OSSL_PROVIDER_unload(legacy);
        if (base)
            OSSL_PROVIDER_unload(base);
        OSSL_LIB_CTX_free(library);
    }
    // A copy would release the same handles a second time.
    BlowfishContext(const BlowfishContext&) = delete;
    BlowfishContext& operator=(const BlowfishContext&) = delete;
};

// The context is built once, by the first call, and concurrent first calls wait for it. A failed
// set-up is kept as well, so later calls get null without another try. The static owns the cipher;
// callers must not free it.
const EVP_CIPHER* Blowfish() {
    static BlowfishContext context;
    return context.cipher;
}

std::optional<QByteArray> Fail(QString* why, const QString& words) {
    if (why)
        *why = words;
    return std::nullopt;
}

// One buffer through cipher under key and iv, whose sizes the caller has checked; variableKey sets the key's
// length first (for ciphers whose key length is not fixed).
std::optional<QByteArray> Run(const EVP_CIPHER* cipher, bool variableKey, bool encrypt, const QByteArray& key,
                              const QByteArray& iv, const QByteArray& input, QString* why) {
    // OpenSSL takes lengths as int. The margin of 32 bytes keeps both the input length and the
    // output with its added block within that range.
    if (input.size() > std::numeric_limits<int>::max() - 2 * kAesBlock)
        return Fail(why, QStringLiteral("the text is too long for the cipher"));
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Set up in two steps: this one fixes only the cipher and direction, because the key length
    // must be set before the key is read. With Blowfish's default of 16 bytes, a 4-byte key would
    // be read past its end.
    if (!context || EVP_CipherInit_ex2(context.get(), cipher, nullptr, nullptr, encrypt ? 1 : 0, nullptr) != 1)
        return Fail(why, QStringLiteral("the cipher could not be set up"));
    if ((variableKey && EVP_CIPHER_CTX_set_key_length(context.get(), static_cast<int>(key.size())) != 1) ||
        EVP_CipherInit_ex2(context.get(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(iv.constData()), encrypt ? 1 : 0, nullptr) != 1)
        return Fail(why, QStringLiteral("the cipher refused the key"));
    // Padding can add up to one block: 8 bytes of Blowfish input become 16. Cipher feedback
    // reports a block size of 1, so its buffer has one spare byte that is cut off below.
    QByteArray output(input.size() + EVP_CIPHER_get_block_size(cipher), Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    // Empty input skips only this step. The final call still runs and gives Blowfish its full
    // block of padding when enciphering.
    if (!input.isEmpty() &&
        EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         static_cast<int>(input.size())) != 1)
        return Fail(why, QStringLiteral("the cipher failed"));
    int last = 0;
    // For Blowfish decryption, an incomplete block or wrong padding shows up here. Cipher feedback
    // has no padding to check, so another key yields different bytes rather than a failure.
    if (EVP_CipherFinal_ex(context.get(), out + written, &last) != 1)
        return Fail(why, encrypt ? QStringLiteral("the cipher failed")
                                 : QStringLiteral("the cipher text does not decipher under this key"));
    // Enciphering 25 bytes with Blowfish allocates 33, writes 24 in the update and 8 at the end,
    // and keeps 32.
    output.truncate(written + last);
    return output;
}

std::optional<QByteArray> BlowfishCbc(bool encrypt, const QByteArray& key, const QByteArray& iv,
                                      const QByteArray& input, QString* why) {
    if (key.size() < kBlowfishMinKey || key.size() > kBlowfishMaxKey)
        return Fail(why,
                    QStringLiteral("the Blowfish key is not %1 to %2 bytes").arg(kBlowfishMinKey).arg(kBlowfishMaxKey));
    // OpenSSL gets the vector as a bare pointer without a length, so its size has to be settled
    // before Run.
    if (iv.size() != kBlowfishBlock)
        return Fail(why, QStringLiteral("the initialisation vector is not %1 bytes").arg(kBlowfishBlock));
    const EVP_CIPHER* cipher = Blowfish();
    if (!cipher)
        return Fail(why, QStringLiteral("the Blowfish cipher is not available (OpenSSL's legacy provider is missing)"));
    return Run(cipher, true, encrypt, key, iv, input, why);
}

std::optional<QByteArray> Aes128Cfb(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& input,
                                    QString* why) {
    if (key.size() != kAesBlock)
        return Fail(why, QStringLiteral("the AES-128 key is not %1 bytes").arg(kAesBlock));
    if (iv.size() != kAesBlock)
        return Fail(why, QStringLiteral("the initialisation vector is not %1 bytes").arg(kAesBlock));
    // The AES key length is fixed, so Run need not set it, and the cipher does not depend on
    // BlowfishContext.
    return Run(EVP_aes_128_cfb128(), false, encrypt, key, iv, input, why);
}

std::optional<QByteArray> RandomBytes(int count, QString* why) {
    if (count < 0)
        return Fail(why, QStringLiteral("a negative number of random bytes was asked for"));
    QByteArray bytes(count, Qt::Uninitialized);
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        return Fail(why, QStringLiteral("no random bytes could be had"));
    return bytes;
}

// The order must follow the members of Ciphers. The first two have the same type, so swapping them
// would still compile.
const Ciphers kCiphers{&BlowfishCbc, &Aes128Cfb, &RandomBytes};

} // namespace

} // namespace cipher::module

TAMSIN_MODULE_ENTRY(cipher::module::Ciphers, cipher::module::kCiphers)
