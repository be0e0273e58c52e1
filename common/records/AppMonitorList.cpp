/*
 * Answers display-identification calls, nearly all with fixed results that ignore their input. The
 * exception searches an EDID block for the display's name.
 */
#include "common/records/AppMonitorList.h"

#include "platform/display/Edid.h"

namespace App {

QString GetMonitorDeviceID(uint32_t) { return QString(); }

QString XCleanDisplayName(const QString&) { return QString(); }

QString XCleanManufacturer(const QString&) { return QString(); }

QString XExtractManufacturer(QString&) { return QString(); }

int64_t XGetMonitorVIDPID(uint32_t, QString& text1, QString& text2, QString& text3, QString& text4, QString& text5,
                          QString& text6, bool& flag1, bool& flag2) {
    for (QString* text : {&text1, &text2, &text3, &text4, &text5, &text6})
        text->clear();
    flag1 = false;
    flag2 = false;
    return 1;
}

QString XGetNameFromDesc(cmsHPROFILE, bool) { return QString(); }

QString XHex4(int64_t) { return QString(); }

QString XParseMonitorNameFromEDID(const QByteArray& block) {
    for (const int offset : {54, 72, 90, 108}) {
        // The offsets rise, so the first descriptor that does not fit ends the search: a 100-byte
        // block has room for those at 54 and 72 only.
        if (block.size() < offset + 18)
            break;
        // Where char is signed, an uncast 0xFC would be negative and never match.
        const auto byte = [&](int i) { return static_cast<unsigned char>(block[offset + i]); };
        if (byte(0) != 0 || byte(1) != 0 || byte(2) != 0 || byte(3) != 0xFC)
            continue;
        return display::Edid::DescriptorText(block, offset).trimmed();
    }
    return QString();
}

QString XRemoveString(const QString&, const QString&) { return QString(); }

} // namespace App
