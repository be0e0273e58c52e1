#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Reading the identity fields of a display's EDID base block.
namespace display::Edid {

struct Identity {
    bool valid = false;         // the block has the EDID header and at least 128 bytes
    uint32_t vendorNumber = 0;  // bytes 8-9, byte 8 high (three 5-bit letters)
    uint32_t productNumber = 0; // bytes 10-11, little endian
    uint32_t serialNumber = 0;  // bytes 12-15, little endian
    QString productName;        // text of the monitor-name descriptor (tag 0xFC), trimmed; empty when none
    QString serialText;         // text of the serial-number descriptor (tag 0xFF), trimmed; empty when none
};

Identity Parse(const QByteArray& edid);

// The text of the 18-byte display descriptor at offset: its bytes 5 to 17, ending before the first 0 or line feed,
// each byte the Latin-1 character of its code, control characters left out. Every reader of descriptor texts uses
// it. Bytes beyond the data are not read.
QString DescriptorText(const QByteArray& edid, int offset);

// Packs a three-letter PNP manufacturer code ("CVN") as EDID bytes 8-9 do; 0 when the code is not three letters.
uint32_t PackVendor(const QString& pnp);

// The three-letter PNP manufacturer code of a packed vendor number; "" when a letter is out of range.
QString UnpackVendor(uint32_t packed);

// A stable identifier for the given bytes: their MD5 digest formatted as 8-4-4-4-12 upper-case hex digits.
QString UuidFromBytes(const QByteArray& bytes);

} // namespace display::Edid
