/*
 * Decodes the EDID base block into named fields and turns three-letter manufacturer codes into
 * names. ParseWindowsEDID checks the size once, reads fixed offsets and then walks the four
 * descriptors for name and serial texts. It returns the manufacturer code undecorated;
 * GetManufacturerName is the separate step that looks a code up in a table built once and shared
 * by later calls. The check for generic names works on text alone and uses neither.
 */
#include "common/records/AppEDID.h"

#include "platform/display/Edid.h"
#include "platform/framework/RuntimeException.h"
#include "platform/l10n/Localization.h"

#include <QHash>

namespace App {

namespace {

// The last descriptor starts at 108 and is 18 bytes long, so it ends at index 125.
constexpr int kLastByteRead = 125;
constexpr int kDescriptorOffsets[] = {54, 72, 90, 108};

// The cast matters where char is signed: without it a byte such as 0xFF would turn into a huge
// unsigned value and spoil the shifts and comparisons. The caller must have checked the index
// against the block's size.
unsigned Byte(const QByteArray& block, int i) { return static_cast<unsigned char>(block.at(i)); }

// Several codes may lead to one name. The keys are in upper case, so a lookup has to raise its
// code to upper case first.
const QHash<QString, QString>& ManufacturerTable() {
    static const QHash<QString, QString> table = [] {
        const std::pair<const char*, const char*> entries[] = {
            {"AAC", "Acer"},      {"ACR", "Acer"},         {"CMO", "Acer"},     {"AIC", "AG Neovo"},
            {"AOC", "AOC"},       {"APP", "Apple"},        {"AST", "AST"},      {"ACI", "ASUS"},
            {"AUS", "ASUS"},      {"AUO", "AUO"},          {"MAX", "Belinea"},  {"BNQ", "BenQ"},
            {"CPT", "Chunghwa"},  {"CPL", "Compal"},       {"CPQ", "Compaq"},   {"CTX", "CTX"},
            {"DWE", "Daewoo"},    {"DEC", "DEC"},          {"DEL", "Dell"},     {"DPC", "Delta"},
            {"EIZ", "Eizo"},      {"ENC", "Eizo"},         {"ELS", "ELSA"},     {"EPI", "Envision"},
            {"FUJ", "Fujitsu"},   {"FUS", "Fujitsu"},      {"ICL", "Fujitsu"},  {"_YV", "Fujitsu"},
            {"FCM", "Funai"},     {"FPD", "Gateway"},      {"GWY", "Gateway"},  {"HSG", "HannsG"},
            {"HSP", "Hannspree"}, {"HSL", "Hansol"},       {"HTC", "Hitachi"},  {"HWP", "HP"},
            {"SEC", "HP"},        {"HEI", "Hyundai"},      {"HIT", "Hyundai"},  {"IBM", "IBM"},
            {"IVM", "Iiyama"},    {"IOC", "Innocn"},       {"IOD", "Iodata"},   {"KDS", "KDS"},
            {"LAC", "LaCie"},     {"LEN", "Lenovo"},       {"GSM", "LG"},       {"LGD", "LG"},
            {"LGE", "LG"},        {"LPL", "LG"},           {"MGC", "MAG"},      {"MEL", "Mitsubishi"},
            {"MSI", "MSI"},       {"NAN", "Nanao"},        {"NEC", "NEC"},      {"NOK", "Nokia"},
            {"NVD", "Nvidia"},    {"NVT", "Nvidia"},       {"OPT", "Optoma"},   {"PBH", "Packard Bell"},
            {"MEI", "Panasonic"}, {"MS_", "Panasonic"},    {"PHL", "Philips"},  {"QUA", "Quato"},
            {"REL", "Relisys"},   {"SAM", "Samsung"},      {"SMC", "Samtron"},  {"STN", "Samtron"},
            {"SAN", "Sanyo"},     {"SGI", "SGI"},          {"SRC", "Shamrock"}, {"SHP", "Sharp"},
            {"SBI", "Smarttech"}, {"SNY", "Sony"},         {"SUN", "Sun"},      {"TAT", "Tatung"},
            {"TOS", "Toshiba"},   {"TSB", "Toshiba"},      {"UNK", "Unknown"},  {"VSC", "ViewSonic"},
            {"WAC", "Wacom"},     {"WHS", "Westinghouse"}, {"ZCM", "Zenith"},
        };
        QHash<QString, QString> made;
        for (const auto& [code, name] : entries)
            made.insert(QString::fromLatin1(code), QString::fromLatin1(name));
        return made;
    }();
    return table;
}

} // namespace

QVariantMap ParseWindowsEDID(const QByteArray& block) {
    // This one check covers the fixed offsets read below, so it must stay ahead of them. A longer
    // block is accepted and its further bytes are ignored.
    if (block.size() <= kLastByteRead)
        throw framework::OutOfBoundsException(
            QStringLiteral("App.ParseWindowsEDID: the block has only %1 bytes").arg(block.size()));
    QVariantMap fields;
    // The manufacturer code is stored high byte first, unlike the product code and serial number.
    // Bytes 0x55 and 0xCB give 0x55CB, whose 5-bit groups are 21, 14 and 11, which makes "UNK".
    const unsigned packed = (Byte(block, 8) << 8) | Byte(block, 9);
    QString manufacturer;
    // Groups outside 1 to 26 are kept too: 0 becomes "@" and 31 becomes "_", so the text has three
    // characters whatever the block holds.
    for (const int shift : {10, 5, 0})
        manufacturer += QChar(static_cast<char16_t>(((packed >> shift) & 0x1F) + 64));
    fields.insert(QStringLiteral("Manufacturer"), manufacturer);
    // Low byte first: bytes 0x34 and 0x12 give 52 + 256 * 18 = 4660.
    fields.insert(QStringLiteral("ProductCode"), static_cast<uint32_t>(Byte(block, 10) + 256 * Byte(block, 11)));
    fields.insert(QStringLiteral("SerialNumber"),
                  static_cast<uint32_t>(Byte(block, 12) | (Byte(block, 13) << 8) | (Byte(block, 14) << 16) |
                                        (static_cast<uint32_t>(Byte(block, 15)) << 24)));
    fields.insert(QStringLiteral("Manufacture Week"), static_cast<qint64>(Byte(block, 16)));
    fields.insert(QStringLiteral("Manufacture Year"), static_cast<qint64>(Byte(block, 17)) + 1990);
    fields.insert(QStringLiteral("Input Type"),
                  (Byte(block, 20) & 0x80) != 0 ? QStringLiteral("Digital") : QStringLiteral("Analog"));
    // A stored 120 means (120 + 100) / 100.0 = 2.2. The floating-point divisor keeps the fraction;
    // a byte can express 1.0 to 3.55.
    fields.insert(QStringLiteral("Gamma"), (Byte(block, 23) + 100) / 100.0);

    QString name, serial;
    for (const int offset : kDescriptorOffsets) {
        // Three leading zero bytes mark a descriptor that carries text or other data; a detailed
        // timing starts with a non-zero pixel clock and is skipped.
        if (Byte(block, offset) != 0 || Byte(block, offset + 1) != 0 || Byte(block, offset + 2) != 0)
            continue;
        // Tag 252 marks a name and 255 a serial number. Texts with the same tag are joined in
        // block order, so a name spread over two descriptors comes out whole; trimming waits until
        // the joining is done.
        const unsigned tag = Byte(block, offset + 3);
        if (tag == 252)
            name += display::Edid::DescriptorText(block, offset);
        else if (tag == 255)
            serial += display::Edid::DescriptorText(block, offset);
    }
    fields.insert(QStringLiteral("MonitorName"),
                  name.isEmpty() ? l10n::Lookup(QStringLiteral("DeviceSupportMac.kBuiltInDisplayEnglish"),
                                                QStringLiteral("Built-in Display"))
                                 : name.trimmed());
    fields.insert(QStringLiteral("MonitorSerial"), serial.trimmed());
    return fields;
}

QVariantMap GetWindowsMonitorInfoFromRegistry() { return {}; }

QString GetManufacturerName(int64_t packedCode, const QString& codeText) {
    QString code;
    // A number other than 0 wins and the text is then ignored, even if the number yields no
    // letters.
    if (packedCode != 0) {
        const auto packed = static_cast<uint32_t>(packedCode & 0xFFFF);
        for (const int shift : {10, 5, 0}) {
            const uint32_t group = (packed >> shift) & 0x1F;
            // Only groups that stand for A to Z add a letter, so the code can be shorter than
            // three characters. 0x55CB gives "UNK", which the table turns into "Unknown".
            if (group >= 1 && group <= 26)
                code += QChar(static_cast<char16_t>('A' + group - 1));
        }
    } else {
        code = codeText;
    }
    // Upper case serves the lookup only: an unlisted "xyz" comes back as "xyz", not "XYZ".
    const auto found = ManufacturerTable().constFind(code.toUpper());
    return found != ManufacturerTable().constEnd() ? found.value() : code;
}

bool DisplayNameHasGenericPNP(const QString& name) {
    const QString generic[] = {
        l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GenPnPEnglish"), QStringLiteral("Generic PnP")),
        l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_GenPnPMonitor"), QStringLiteral("Generic PnP Monitor")),
        l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_PnPMonitor"), QStringLiteral("Plug and Play Monitor")),
        l10n::Lookup(QStringLiteral("Tolva3_10_Strings.IDS_DefMonitor"), QStringLiteral("Default Monitor")),
    };
    for (const QString& text : generic) {
        // Every string contains the empty one, so an empty localized text must be skipped or it
        // would make each name count as generic. A match anywhere is enough: "My generic pnp
        // screen" counts.
        if (!text.isEmpty() && name.contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace App
