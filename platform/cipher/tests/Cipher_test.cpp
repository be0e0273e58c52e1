#include "platform/cipher/Cipher.h"

#include "platform/modules/tests/WithoutModules.h"

#include <gtest/gtest.h>

namespace {

using cipher::Direction;

const QByteArray kLogKey = "0123456789012345";
const QByteArray kListKey = "Tq7!spectrum#Cvn";
const QByteArray kIv8 = QByteArray::fromHex("0001020304050607");
const QByteArray kIv16 = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

enum class Kind { Blowfish, Aes };

std::optional<QByteArray> Apply(Kind kind, Direction direction, const QByteArray& key, const QByteArray& iv,
                                const QByteArray& input, QString* why = nullptr) {
    return kind == Kind::Blowfish ? cipher::BlowfishCbc(direction, key, iv, input, why)
                                  : cipher::Aes128Cfb(direction, key, iv, input, why);
}

// Known cipher texts of both ciphers, the same as the programs' log and monitor-list files have always held: each
// enciphers to its bytes and back.
TEST(Ciphers, KnownCipherTextsBothWays) {
    struct Case {
        Kind kind;
        QByteArray key, iv, plain;
        const char* cipherHex;
    };
    const Case cases[] = {
        // Blowfish pads to whole blocks: the empty text is one block of padding, a full block gains another.
        {Kind::Blowfish, kLogKey, kIv8, "", "466c3d83ac52f31a"},
        {Kind::Blowfish, kLogKey, kIv8, "a", "009b0010c57ecae4"},
        {Kind::Blowfish, kLogKey, kIv8, "12345678", "84f6b570295e9151b274d265329a93f2"},
        {Kind::Blowfish, kLogKey, kIv8, "the quick brown fox jumps",
         "3cdcc5245a8c08657917d7566f3318dc7f16a58083219c478c1ef8333c17cb82"},
        // Cipher feedback keeps the length, the empty text included.
        {Kind::Aes, kListKey, kIv16, "", ""},
        {Kind::Aes, kListKey, kIv16, "a", "6f"},
        {Kind::Aes, kListKey, kIv16, "12345678", "3f285b02c59a991b"},
        {Kind::Aes, kListKey, kIv16, "the quick brown fox jumps", "7a720d1681d9c740f9b2ead7f67fd3cb36170ebf7a2b740b75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cipherHex);
        QString why;
        const std::optional<QByteArray> enciphered = Apply(c.kind, Direction::Encrypt, c.key, c.iv, c.plain, &why);
        ASSERT_TRUE(enciphered.has_value()) << why.toStdString();
        EXPECT_EQ(enciphered->toHex(), QByteArray(c.cipherHex));
        const std::optional<QByteArray> deciphered =
            Apply(c.kind, Direction::Decrypt, c.key, c.iv, QByteArray::fromHex(c.cipherHex), &why);
        ASSERT_TRUE(deciphered.has_value()) << why.toStdString();
        EXPECT_EQ(*deciphered, c.plain);
    }
}

// Keys and initialisation vectors of the wrong size are refused before the cipher reads them, and Blowfish text
// that does not decipher (no whole blocks, wrong padding) is refused: each says why.
TEST(Ciphers, WrongSizesAndDamagedTextAreRefused) {
    const QByteArray block = QByteArray::fromHex("84f6b570295e9151b274d265329a93f2");
    struct Case {
        const char* name;
        Kind kind;
        Direction direction;
        QByteArray key, iv, input;
        const char* said;
    };
    const Case cases[] = {
        {"Blowfish key too short", Kind::Blowfish, Direction::Encrypt, "abc", kIv8, "x", "key"},
        {"Blowfish key too long", Kind::Blowfish, Direction::Encrypt, QByteArray(57, 'k'), kIv8, "x", "key"},
        {"Blowfish iv too short", Kind::Blowfish, Direction::Encrypt, kLogKey, kIv8.left(7), "x", "vector"},
        {"Blowfish iv of AES", Kind::Blowfish, Direction::Decrypt, kLogKey, kIv16, block, "vector"},
        {"Blowfish nothing to decipher", Kind::Blowfish, Direction::Decrypt, kLogKey, kIv8, "", "decipher"},
        {"Blowfish part of a block", Kind::Blowfish, Direction::Decrypt, kLogKey, kIv8, block.left(12), "decipher"},
        {"Blowfish another key", Kind::Blowfish, Direction::Decrypt, "5432109876543210", kIv8, block, "decipher"},
        {"AES key of 15 bytes", Kind::Aes, Direction::Encrypt, kListKey.left(15), kIv16, "x", "key"},
        {"AES key of 17 bytes", Kind::Aes, Direction::Decrypt, kListKey + "!", kIv16, "x", "key"},
        {"AES iv of Blowfish", Kind::Aes, Direction::Encrypt, kListKey, kIv8, "x", "vector"},
        {"AES no iv", Kind::Aes, Direction::Decrypt, kListKey, {}, "x", "vector"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        EXPECT_FALSE(Apply(c.kind, c.direction, c.key, c.iv, c.input, &why).has_value());
        EXPECT_TRUE(why.contains(QLatin1String(c.said))) << why.toStdString();
    }
    // Blowfish takes any key from 4 to 56 bytes.
    for (const int size : {cipher::kBlowfishMinKey, cipher::kBlowfishMaxKey}) {
        const QByteArray key(size, 'k');
        const auto enciphered = cipher::BlowfishCbc(Direction::Encrypt, key, kIv8, "text");
        ASSERT_TRUE(enciphered.has_value()) << size;
        EXPECT_EQ(cipher::BlowfishCbc(Direction::Decrypt, key, kIv8, *enciphered), QByteArray("text")) << size;
    }
}

TEST(Ciphers, RandomBytes) {
    const auto a = cipher::RandomBytes(16);
    const auto b = cipher::RandomBytes(16);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 16);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(cipher::RandomBytes(0), QByteArray());
    QString why;
    EXPECT_FALSE(cipher::RandomBytes(-1, &why).has_value());
    EXPECT_FALSE(why.isEmpty());
}

// Without the module every call fails and says which module is missing; once it is there again, the calls work.
TEST(Ciphers, AMissingModuleIsSaidByEveryCall) {
    {
        const modules::WithoutModules without;
        QString why[3];
        EXPECT_FALSE(cipher::BlowfishCbc(Direction::Encrypt, kLogKey, kIv8, "x", &why[0]).has_value());
        EXPECT_FALSE(cipher::Aes128Cfb(Direction::Decrypt, kListKey, kIv16, "x", &why[1]).has_value());
        EXPECT_FALSE(cipher::RandomBytes(8, &why[2]).has_value());
        for (const QString& words : why) {
            EXPECT_TRUE(words.contains(QLatin1String("libtamsinquell-cipher.so"))) << words.toStdString();
            EXPECT_TRUE(words.contains(without.Folder())) << words.toStdString();
        }
    }
    EXPECT_TRUE(cipher::RandomBytes(8).has_value());
}

} // namespace
