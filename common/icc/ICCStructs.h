#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

// Records that mirror the byte layout of two profile tag types. Fields hold host-order values; ByteImage gives the
// tag's bytes, every multi-byte field big-endian unless stated otherwise.
namespace STRUCTs {

// The 8-byte header of a text tag: the type signature and four reserved bytes.
struct CMTextType {
    uint32_t typeSignature = 0;
    uint32_t reserved = 0;

    enum class ByteOrder { LittleEndian, BigEndian };
    // The two fields in the given byte order.
    QByteArray ByteImage(ByteOrder order) const;
    // Reverses the four bytes of each field in place.
    void Swap();
};

// The 18-byte header of a video-card gamma tag.
struct CMVideoCardGammaHeader {
    static constexpr qsizetype kBytes = 18;

    uint32_t typeSignature = 0;
    uint32_t reserved = 0;
    uint32_t gammaType = 0;
    uint16_t channels = 0;
    uint16_t entryCount = 0;
    uint16_t entrySize = 0;

    // The header read from the first kBytes bytes of a tag (the caller checks that there are that many); fields are
    // taken as big-endian.
    static CMVideoCardGammaHeader FromBytes(const QByteArray& tag);
};

// Table form with three channels of 256 one-byte entries.
struct CMVideoCardGammaTable {
    uint16_t channels = 0;
    uint16_t entryCount = 0;
    uint16_t entrySize = 0;
    std::array<uint8_t, 768> data{};
};

struct CMVideoCardGamma {
    uint32_t gammaType = 0;
    CMVideoCardGammaTable table;
};

// The whole one-byte tag.
struct CMVideoCardGammaType {
    static constexpr qsizetype kBytes = 786;

    uint32_t typeSignature = 0;
    uint32_t reserved = 0;
    CMVideoCardGamma gamma;

    QByteArray ByteImage() const;
};

// Table form with three channels of 1024 two-byte entries.
struct CMVideoCardGammaTable16 {
    uint16_t channels = 0;
    uint16_t entryCount = 0;
    uint16_t entrySize = 0;
    std::array<uint16_t, 3072> data{};
};

struct CMVideoCardGamma16 {
    uint32_t gammaType = 0;
    CMVideoCardGammaTable16 table;
};

// The whole two-byte tag.
struct CMVideoCardGammaType16 {
    static constexpr qsizetype kBytes = 6162;

    uint32_t typeSignature = 0;
    uint32_t reserved = 0;
    CMVideoCardGamma16 gamma;

    QByteArray ByteImage() const;
};

} // namespace STRUCTs
