/*
 * Extracts identity fields from a display's raw EDID and converts vendor codes and byte strings to
 * and from the forms used elsewhere. Parse checks length and header once, and its fixed offsets
 * rely on that check. DescriptorText bounds its own reads, so it also copes with shorter data. No
 * state is carried from one call to the next.
 */
#include "platform/display/Edid.h"

#include <QCryptographicHash>

namespace display::Edid {

namespace {

constexpr int kBaseBlockSize = 128;
constexpr int kFirstDescriptor = 54;
constexpr int kDescriptorSize = 18;
constexpr int kDescriptorCount = 4;
constexpr unsigned char kMonitorNameTag = 0xFC;
constexpr unsigned char kSerialTextTag = 0xFF;

// char may be signed, so without the cast a byte such as 0xFF would widen to a huge value and
// spoil the shifts.
unsigned Byte(const QByteArray& data, int index) { return static_cast<unsigned char>(data[index]); }

bool HasHeader(const QByteArray& edid) {
    // The length is passed because the pattern starts with a zero byte, where a C string would
    // end.
    static const QByteArray header("\x00\xFF\xFF\xFF\xFF\xFF\xFF\x00", 8);
    return edid.size() >= kBaseBlockSize && edid.startsWith(header);
}

} // namespace

Identity Parse(const QByteArray& edid) {
    Identity identity;
    if (!HasHeader(edid))
        return identity;
    identity.valid = true;
    identity.vendorNumber = (Byte(edid, 8) << 8) | Byte(edid, 9);
    identity.productNumber = Byte(edid, 10) | (Byte(edid, 11) << 8);
    identity.serialNumber =
        Byte(edid, 12) | (Byte(edid, 13) << 8) | (Byte(edid, 14) << 16) | (static_cast<uint32_t>(Byte(edid, 15)) << 24);
    for (int d = 0; d < kDescriptorCount; ++d) {
        // Gives 54, 72, 90 and 108; the last descriptor ends at byte 125, within the 128 bytes
        // HasHeader requires.
        const int at = kFirstDescriptor + d * kDescriptorSize;
        // A display descriptor starts with two zero bytes (a timing descriptor has a pixel clock there).
        if (Byte(edid, at) != 0 || Byte(edid, at + 1) != 0)
            continue;
        // The first non-blank text wins; a blank one leaves the field open for a later descriptor.
        if (Byte(edid, at + 3) == kMonitorNameTag && identity.productName.isEmpty())
            identity.productName = DescriptorText(edid, at).trimmed();
        else if (Byte(edid, at + 3) == kSerialTextTag && identity.serialText.isEmpty())
            identity.serialText = DescriptorText(edid, at).trimmed();
    }
    return identity;
}

QString DescriptorText(const QByteArray& edid, int offset) {
    QString text;
    for (int i = offset + 5; i < offset + kDescriptorSize && i >= 0 && i < edid.size(); ++i) {
        const unsigned byte = Byte(edid, i);
        if (byte == 0 || byte == '\n')
            break;
        // Control characters (C0, DEL, C1) are left out: names go on into records, file names and windows.
        if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0))
            continue;
        text += QChar(static_cast<char16_t>(byte));
    }
    return text;
}

uint32_t PackVendor(const QString& pnp) {
    if (pnp.size() != 3)
        return 0;
    uint32_t packed = 0;
    for (QChar c : pnp) {
        const char letter = c.toUpper().toLatin1();
        if (letter < 'A' || letter > 'Z')
            return 0;
        // "CVN" gives 3, 22 and 14, packed as 3 * 1024 + 22 * 32 + 14 = 3790 (0x0ECE).
        packed = (packed << 5) | static_cast<uint32_t>(letter - 'A' + 1);
    }
    return packed;
}

QString UnpackVendor(uint32_t packed) {
    QString pnp;
    for (int shift = 10; shift >= 0; shift -= 5) {
        // Five bits hold 0 to 31 but letters use 1 to 26, so a vendor number of 0 gives "".
        const uint32_t letter = (packed >> shift) & 0x1F;
        if (letter < 1 || letter > 26)
            return QString();
        pnp += QChar(static_cast<char16_t>('A' + letter - 1));
    }
    return pnp;
}

QString UuidFromBytes(const QByteArray& bytes) {
    const QString hex = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()).toUpper();
    return hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' + hex.mid(20, 12);
}

} // namespace display::Edid
