#include "common/records/RecordFileName.h"

namespace RecordFileName {

namespace {
const QString kSuffix = QStringLiteral("_Information.xml");

// The longest prefix of text whose UTF-8 form has at most maxBytes bytes.
QString CutToBytes(const QString& text, int maxBytes) {
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char32_t code = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                  : text.at(i).unicode();
        const int length = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (bytes + length > maxBytes)
            break;
        bytes += length;
        i += code >= 0x10000 ? 2 : 1;
    }
    return text.left(i);
}
} // namespace

void ValidateFileName(QString& name) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    name.removeIf([](QChar c) { return forbidden.contains(c); });
}

QString Clean(const QString& name, int maxBytes) {
    QString cleaned = name;
    ValidateFileName(cleaned);
    // Control characters, and halves of characters that have lost their other half.
    QString kept;
    kept.reserve(cleaned.size());
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        const QChar c = cleaned.at(i);
        if (c.isHighSurrogate() && i + 1 < cleaned.size() && cleaned.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += cleaned.at(++i);
        } else if (!c.isSurrogate() && c.category() != QChar::Other_Control) {
            kept += c;
        }
    }
    cleaned = kept;
    while (cleaned.contains(QStringLiteral("..")))
        cleaned.replace(QStringLiteral(".."), QString());
    return CutToBytes(cleaned, maxBytes);
}

QString For(const QString& computerName, const QString& displayName) {
    return Clean(computerName, kMaxComputerNameBytes) + QLatin1Char('_') + Clean(displayName, kMaxDisplayNameBytes) +
           kSuffix;
}

QString ForOwner(const QString& computerName, const QString& displayName, const QString& uuid) {
    return Clean(computerName, kMaxComputerNameBytes) + QLatin1Char('_') + Clean(displayName, kMaxDisplayNameBytes) +
           QLatin1Char('-') + Clean(uuid, kMaxOwnerBytes) + kSuffix;
}

} // namespace RecordFileName
