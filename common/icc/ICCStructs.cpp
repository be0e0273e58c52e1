/*
 * Turns the text and video-card gamma records into tag bytes and reads a gamma tag's header back
 * from them. Shifts build the output one byte at a time, so it is the same on every host and holds
 * no struct padding. The records are written just as they were filled: counts, sizes and types are
 * not compared here with the data that follows.
 */
#include "common/icc/ICCStructs.h"

#include <QtEndian>

namespace STRUCTs {
namespace {

// The casts keep the low eight bits of each shifted value, so 0x76636774 appends 76 63 67 74.
void AppendBig32(QByteArray& bytes, uint32_t value) {
    bytes.append(static_cast<char>(value >> 24));
    bytes.append(static_cast<char>(value >> 16));
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value));
}

void AppendBig16(QByteArray& bytes, uint16_t value) {
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value));
}

void AppendLittle32(QByteArray& bytes, uint32_t value) {
    bytes.append(static_cast<char>(value));
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value >> 16));
    bytes.append(static_cast<char>(value >> 24));
}

} // namespace

// A signature whose bytes were already reversed needs LittleEndian to come out in reading order:
// 0x74786574 gives 74 65 78 74, the letters "text".
QByteArray CMTextType::ByteImage(ByteOrder order) const {
    QByteArray bytes;
    bytes.reserve(8);
    if (order == ByteOrder::LittleEndian) {
        AppendLittle32(bytes, typeSignature);
        AppendLittle32(bytes, reserved);
    } else {
        AppendBig32(bytes, typeSignature);
        AppendBig32(bytes, reserved);
    }
    return bytes;
}

void CMTextType::Swap() {
    typeSignature = qbswap(typeSignature);
    reserved = qbswap(reserved);
}

CMVideoCardGammaHeader CMVideoCardGammaHeader::FromBytes(const QByteArray& tag) {
    CMVideoCardGammaHeader header;
    // A short tag gives the all-zero header instead of a read past its end.
    if (tag.size() < kBytes)
        return header;
    const auto* p = reinterpret_cast<const uchar*>(tag.constData());
    header.typeSignature = qFromBigEndian<uint32_t>(p);
    header.reserved = qFromBigEndian<uint32_t>(p + 4);
    header.gammaType = qFromBigEndian<uint32_t>(p + 8);
    header.channels = qFromBigEndian<uint16_t>(p + 12);
    header.entryCount = qFromBigEndian<uint16_t>(p + 14);
    header.entrySize = qFromBigEndian<uint16_t>(p + 16);
    return header;
}

QByteArray CMVideoCardGammaType::ByteImage() const {
    QByteArray bytes;
    // 18 header bytes and 3 * 256 one-byte entries make 786.
    bytes.reserve(kBytes);
    AppendBig32(bytes, typeSignature);
    AppendBig32(bytes, reserved);
    AppendBig32(bytes, gamma.gammaType);
    AppendBig16(bytes, gamma.table.channels);
    AppendBig16(bytes, gamma.table.entryCount);
    AppendBig16(bytes, gamma.table.entrySize);
    for (uint8_t value : gamma.table.data)
        bytes.append(static_cast<char>(value));
    return bytes;
}

QByteArray CMVideoCardGammaType16::ByteImage() const {
    QByteArray bytes;
    // 18 header bytes and 3072 two-byte entries make 6162.
    bytes.reserve(kBytes);
    AppendBig32(bytes, typeSignature);
    AppendBig32(bytes, reserved);
    AppendBig32(bytes, gamma.gammaType);
    AppendBig16(bytes, gamma.table.channels);
    AppendBig16(bytes, gamma.table.entryCount);
    AppendBig16(bytes, gamma.table.entrySize);
    for (uint16_t value : gamma.table.data)
        AppendBig16(bytes, value);
    return bytes;
}

} // namespace STRUCTs
