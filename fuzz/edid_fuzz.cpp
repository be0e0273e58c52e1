// Display identification blocks: the display layer's reader and the records' field reader, on the same bytes.
#include "fuzz/FuzzWorld.h"

#include "common/records/AppEDID.h"
#include "platform/display/Edid.h"
#include "platform/framework/RuntimeException.h"

#include <QVariantMap>

namespace {

// Names from a display end up in menus, records and file names: no control character may survive the reader.
bool HasNoControls(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzworld::Bytes(data, size);
    const display::Edid::Identity identity = display::Edid::Parse(bytes);
    fuzzworld::Require(HasNoControls(identity.productName), "Edid::Parse gives a name without control characters");
    display::Edid::UuidFromBytes(bytes);
    try {
        const QVariantMap fields = App::ParseWindowsEDID(bytes);
        fuzzworld::Require(HasNoControls(fields.value(QStringLiteral("MonitorName")).toString()),
                           "ParseWindowsEDID gives a monitor name without control characters");
        fuzzworld::Require(HasNoControls(fields.value(QStringLiteral("MonitorSerial")).toString()),
                           "ParseWindowsEDID gives a monitor serial without control characters");
        App::GetManufacturerName(0, fields.value(QStringLiteral("Manufacturer")).toString());
    } catch (const framework::OutOfBoundsException&) {
        // A block too short for the base block's fields.
    }
    return 0;
}
