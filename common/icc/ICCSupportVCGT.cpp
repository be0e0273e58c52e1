// The video-card gamma tag vcgt and its backup QV00: reading, writing and restoring.
#include "common/icc/ICCSupport.h"

#include "platform/colormgmt/ColorManagement.h"
#include "platform/framework/MessageBox.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace ICCSupport {
namespace {

// The gamma type written into every table tag built here.
constexpr uint32_t kGammaTypeTable = 0;
// The formula form is handed back as a table of this many two-byte entries.
constexpr int64_t kFormulaEntries = 256;

// GetTagSig returns a 64-bit integer, but its value fits 32 bits, so the cast loses nothing.
uint32_t Sig(const char* name) { return static_cast<uint32_t>(GetTagSig(QString::fromLatin1(name))); }

// The whole tag, nothing when it is absent or cannot be read (code set to the failing operation's).
std::optional<QByteArray> ReadWholeTag(const ProfileHandle& profile, uint32_t signature, int64_t& code) {
    // The size is asked for first and then exactly that many bytes are read. An empty tag already
    // fails at the size step, so a returned array holds at least one byte.
    uint32_t size = 0;
    code = ICC_GetTagSize(profile, signature, size);
    if (code != kICCSuccess)
        return std::nullopt;
    QByteArray tag(static_cast<qsizetype>(size), '\0');
    code = ICC_GetTagData(profile, signature, size,
                          std::span<uint8_t>(reinterpret_cast<uint8_t*>(tag.data()), static_cast<size_t>(size)));
    if (code != kICCSuccess)
        return std::nullopt;
    return tag;
}

// Replaces a tag of that signature or adds one, in the open copy only; ICC_UpdateProfile has to
// follow for the change to reach the file.
int64_t WriteTag(const ProfileHandle& profile, uint32_t signature, const QByteArray& bytes) {
    return ICC_SetTagData(profile, signature, static_cast<uint32_t>(bytes.size()),
                          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                   static_cast<size_t>(bytes.size())));
}

// The tag decoded by the one reader of vcgt tags; a tag it refuses (short, cut, of another type or an unknown form)
// gives a code and no tables.
int64_t DecodeTag(const ProfileHandle& profile, uint32_t signature, QByteArray& tag,
                  colormgmt::VideoCardGamma& decoded) {
    int64_t code = kICCSuccess;
    std::optional<QByteArray> read = ReadWholeTag(profile, signature, code);
    if (!read)
        return code;
    // The raw bytes are handed out beside the decoded values because callers still need the header
    // fields, such as the channel count, and read them from these bytes.
    tag = std::move(*read);
    switch (colormgmt::DecodeVcgt(tag, decoded)) {
    case colormgmt::VcgtStatus::Ok:
        return kICCSuccess;
    case colormgmt::VcgtStatus::UnsupportedForm:
        return kVCGTUnsupportedForm;
    // Every other refusal shares this code, so it does not tell a cut tag from one of another
    // type.
    default:
        return kVCGTTooShort;
    }
}

// Decoded values 0..1 as raw entries 0..top.
void ToEntries(const std::vector<double>& values, double top, std::vector<uint32_t>& entries) {
    // The table takes the length of the decoded values, whatever size the caller gave it. Rounding
    // to the nearest integer brings a raw entry back from its fraction, where cutting off could
    // land one below: 128 / 255 times 255 gives 128 even if the product falls just short of it.
    entries.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        entries[i] = static_cast<uint32_t>(std::lround(std::clamp(values[i], 0.0, 1.0) * top));
}

// Reads a table tag's entries of entrySize bytes; one table for all channels when channels is 1. The tag must be
// the table form the caller names.
int64_t ReadTables(const ProfileHandle& profile, const QString& tagName, std::vector<uint32_t>& red,
                   std::vector<uint32_t>& green, std::vector<uint32_t>& blue, int64_t channels, int64_t entrySize,
                   int64_t entryCount) {
    // An entry count is a 16-bit field in the tag, so a count above 0xFFFF can match no tag and is
    // refused before anything is read.
    if ((channels != 1 && channels != 3) || (entrySize != 1 && entrySize != 2) || entryCount < 0 || entryCount > 0xFFFF)
        return kVCGTUnsupportedForm;
    QByteArray tag;
    colormgmt::VideoCardGamma decoded;
    if (const int64_t code = DecodeTag(profile, Sig(tagName.toLatin1().constData()), tag, decoded); code != kICCSuccess)
        return code;
    const STRUCTs::CMVideoCardGammaHeader header = STRUCTs::CMVideoCardGammaHeader::FromBytes(tag);
    // The caller's description must agree with the tag in all three values. A formula tag is
    // refused here too: its decoded entry size is 0, and only 1 and 2 get this far. The output
    // tables are first written after this check, so a refusal leaves them unchanged.
    if (decoded.entrySize != entrySize || header.channels != channels || header.entryCount != entryCount)
        return kVCGTUnsupportedForm;
    const double top = entrySize == 1 ? 255.0 : 65535.0;
    ToEntries(decoded.red, top, red);
    ToEntries(decoded.green, top, green);
    ToEntries(decoded.blue, top, blue);
    return kICCSuccess;
}

// The formula form (gamma, minimum, maximum per channel), sampled as two-byte entries.
void SampleFormula(const colormgmt::VideoCardGamma& decoded, std::vector<uint32_t>& red, std::vector<uint32_t>& green,
                   std::vector<uint32_t>& blue, int64_t& entrySize, int64_t& entryCount) {
    // A formula has no entries of its own, so its curves are brought to 256 points and scaled to
    // 0..65535. Entry size 2 is reported to match that scale, although the tag itself holds no
    // table.
    ToEntries(colormgmt::Resample(decoded.red, kFormulaEntries), 65535.0, red);
    ToEntries(colormgmt::Resample(decoded.green, kFormulaEntries), 65535.0, green);
    ToEntries(colormgmt::Resample(decoded.blue, kFormulaEntries), 65535.0, blue);
    entrySize = 2;
    entryCount = kFormulaEntries;
}

// Steps 3 to 9 of reading, on the open profile; the caller sets the identity state on a non-zero result.
int64_t ReadOpenProfile(const ProfileHandle& profile, const QString& tagName, std::vector<uint32_t>& red,
                        std::vector<uint32_t>& green, std::vector<uint32_t>& blue, int64_t& entrySize,
                        int64_t& entryCount) {
    // Works in three stages: make the backup if it is asked for and missing, choose the tag to
    // read, then decode it by its form. The profile must come from ICC_OpenMonitorProfile, because
    // the save after making the backup needs the remembered display and file.
    const uint32_t qv00 = Sig("QV00");
    const uint32_t vcgt = Sig("vcgt");
    const bool backup = tagName == QLatin1String("QV00");
    int64_t code = kICCSuccess;
    // The first time the backup of one of this system's profiles is asked for, it is made from vcgt.
    if (backup && !ICC_TagExists(profile, qv00) && ICC_TagExists(profile, Sig("TCPt"))) {
        const std::optional<QByteArray> current = ReadWholeTag(profile, vcgt, code);
        if (!current)
            return code;
        // The bytes are copied without being decoded, so the backup is an exact copy of vcgt even
        // when its form cannot be read here.
        if ((code = WriteTag(profile, qv00, *current)) != kICCSuccess)
            return code;
        // Asking for the backup can therefore write the file and assign the profile again. The
        // result is not used: QV00 is already in the open copy, so reading goes on from there
        // whether or not the save succeeded.
        ICC_UpdateProfile(profile);
    }
    // A request for QV00 falls back to vcgt when the profile has neither QV00 nor the TCPt tag
    // that lets the backup be made. The name is kept as well as the signature because the table
    // readers take a name.
    const QString chosen = backup && !ICC_TagExists(profile, qv00) ? QStringLiteral("vcgt") : tagName;
    const uint32_t signature = Sig(chosen.toLatin1().constData());

    QByteArray tag;
    colormgmt::VideoCardGamma decoded;
    if ((code = DecodeTag(profile, signature, tag, decoded)) != kICCSuccess)
        return code;
    // Entry size 0 in the decoded result marks the formula form. It must be handled before the
    // header is read, since the channel, count and size fields belong to the table form.
    if (decoded.entrySize == 0) {
        SampleFormula(decoded, red, green, blue, entrySize, entryCount);
        return kICCSuccess;
    }
    const STRUCTs::CMVideoCardGammaHeader header = STRUCTs::CMVideoCardGammaHeader::FromBytes(tag);
    // Any size other than 1 goes to the two-byte reader, which itself refuses everything but 2.
    // Both readers decode the tag again from the profile, so the decoding above only serves to
    // choose the form.
    if (header.entrySize == 1)
        code = GetVCGT8(profile, chosen, red, green, blue, header.channels, header.entrySize, header.entryCount);
    else
        code = GetVCGT16(profile, chosen, red, green, blue, header.channels, header.entrySize, header.entryCount);
    // Size and count are set together with the tables, on success only.
    if (code == kICCSuccess) {
        entrySize = header.entrySize;
        entryCount = header.entryCount;
    }
    return code;
}

// Opens the display's profile, writes tag bytes into it and saves it; closes it on every path.
int64_t WriteAndSave(uint32_t displayId, const QByteArray& vcgtTag) {
    ProfileHandle profile;
    int64_t code = ICC_OpenMonitorProfile(displayId, profile);
    if (code != kICCSuccess)
        return code;
    const uint32_t vcgt = Sig("vcgt");
    // With the old tag gone, the new one is added at the end of the tag table. Its result needs no
    // check: the handle is open, and a missing vcgt is no error.
    ICC_DeleteTag(profile, vcgt);
    code = WriteTag(profile, vcgt, vcgtTag);
    // If the tag could not be set, the profile is not saved; the deletion above happened only in
    // memory and goes away with the handle.
    if (code == kICCSuccess)
        code = ICC_UpdateProfile(profile);
    ICC_CloseProfile(profile);
    return code;
}

// Longer tables pass; only the first count elements are needed.
bool HasEntries(const std::vector<uint32_t>& red, const std::vector<uint32_t>& green, const std::vector<uint32_t>& blue,
                int64_t count) {
    const size_t n = static_cast<size_t>(count);
    return red.size() >= n && green.size() >= n && blue.size() >= n;
}

// Lets the record fillers read past a short table and get level 0 instead of going out of bounds.
uint32_t At(const std::vector<uint32_t>& table, size_t i) { return i < table.size() ? table[i] : 0; }

} // namespace

// 0x1234 becomes 0x3412, and 0xAB1234 also becomes 0x3412 because the higher bits are masked off.
// For values up to 0xFFFF a second call restores the first, so one function serves both
// directions.
uint32_t SwapInt16BigToHost(uint32_t value) {
    if constexpr (std::endian::native == std::endian::little)
        return ((value & 0xFFu) << 8) | ((value & 0xFF00u) >> 8);
    else
        return value;
}

uint32_t SwapInt16HostToBig(uint32_t value) { return SwapInt16BigToHost(value); }

void SetDefaultLUTData(std::vector<uint32_t>& red, std::vector<uint32_t>& green, std::vector<uint32_t>& blue,
                       int64_t& entrySize, int64_t& entryCount) {
    entrySize = 1;
    entryCount = 256;
    // Existing contents are overwritten and longer tables are cut to 256, so this also clears what
    // an earlier read left behind.
    for (std::vector<uint32_t>* table : {&red, &green, &blue}) {
        table->resize(256);
        for (uint32_t i = 0; i < 256; ++i)
            (*table)[i] = i;
    }
}

int64_t GetVCGT8(const ProfileHandle& profile, const QString& tagName, std::vector<uint32_t>& red,
                 std::vector<uint32_t>& green, std::vector<uint32_t>& blue, int64_t channels, int64_t entrySize,
                 int64_t entryCount) {
    return entrySize == 1 ? ReadTables(profile, tagName, red, green, blue, channels, entrySize, entryCount)
                          : kVCGTUnsupportedForm;
}

int64_t GetVCGT16(const ProfileHandle& profile, const QString& tagName, std::vector<uint32_t>& red,
                  std::vector<uint32_t>& green, std::vector<uint32_t>& blue, int64_t channels, int64_t entrySize,
                  int64_t entryCount) {
    return entrySize == 2 ? ReadTables(profile, tagName, red, green, blue, channels, entrySize, entryCount)
                          : kVCGTUnsupportedForm;
}

int64_t GetVCGT(uint32_t displayId, const QString& tagName, std::vector<uint32_t>& red, std::vector<uint32_t>& green,
                std::vector<uint32_t>& blue, int64_t& entrySize, int64_t& entryCount) {
    // Set before the profile is opened, so the early return below already leaves the identity
    // state in the caller's tables.
    SetDefaultLUTData(red, green, blue, entrySize, entryCount);
    ProfileHandle profile;
    int64_t code = ICC_OpenMonitorProfile(displayId, profile);
    if (code != kICCSuccess)
        return code;
    code = ReadOpenProfile(profile, tagName, red, green, blue, entrySize, entryCount);
    ICC_CloseProfile(profile);
    // Whatever could not be read gives the identity state, never a partly filled table.
    if (code != kICCSuccess)
        SetDefaultLUTData(red, green, blue, entrySize, entryCount);
    return code;
}

void VCGTFromArrays(STRUCTs::CMVideoCardGammaType& record, const std::vector<uint32_t>& red,
                    const std::vector<uint32_t>& green, const std::vector<uint32_t>& blue, int64_t tabSize) {
    // The message does not stop the filling: the record always gets 256 entries per channel, taken
    // from the first 256 elements of each table.
    if (tabSize != 256)
        framework::ShowMessageBox(QStringLiteral("ICCSupport.VCGTFromArrays - only tabSize = 256 supported "));
    record.typeSignature = static_cast<uint32_t>(GetTagSig(QStringLiteral("vcgt")));
    record.reserved = 0;
    record.gamma.gammaType = kGammaTypeTable;
    record.gamma.table.channels = 3;
    record.gamma.table.entryCount = 256;
    record.gamma.table.entrySize = 1;
    for (size_t i = 0; i < 256; ++i) {
        // The three channels follow one another, with red at 0..255, green at 256..511 and blue at
        // 512..767. The limit comes before the cast because the cast alone would wrap: level 256
        // would become 0 instead of 255.
        record.gamma.table.data[i] = static_cast<uint8_t>(std::min<uint32_t>(At(red, i), 255));
        record.gamma.table.data[256 + i] = static_cast<uint8_t>(std::min<uint32_t>(At(green, i), 255));
        record.gamma.table.data[512 + i] = static_cast<uint8_t>(std::min<uint32_t>(At(blue, i), 255));
    }
}

void VCGTFromArrays16(STRUCTs::CMVideoCardGammaType16& record, const std::vector<uint32_t>& red,
                      const std::vector<uint32_t>& green, const std::vector<uint32_t>& blue, int64_t tabSize) {
    if (tabSize != 1024)
        framework::ShowMessageBox(QStringLiteral("ICCSupport.VCGTFromArrays - only tabSize = 1024 supported "));
    record.typeSignature = static_cast<uint32_t>(GetTagSig(QStringLiteral("vcgt")));
    record.reserved = 0;
    record.gamma.gammaType = kGammaTypeTable;
    record.gamma.table.channels = 3;
    record.gamma.table.entryCount = 1024;
    record.gamma.table.entrySize = 2;
    // Level tabSize - 1 is full output: entry = round(level * 65535 / (tabSize - 1)), in exact integer arithmetic.
    const uint64_t top = tabSize > 1 ? static_cast<uint64_t>(tabSize - 1) : 1;
    auto scaled = [top](uint32_t level) {
        // A level above the top counts as the top, which also keeps the result within 16 bits.
        const uint64_t clamped = std::min<uint64_t>(level, top);
        // Adding top, which is half of the divisor 2 * top, rounds to nearest. With tabSize 1024,
        // level 512 gives (512 * 131070 + 1023) / 2046 = 32800, and level 1023 gives 65535.
        return static_cast<uint16_t>((clamped * 65535u * 2u + top) / (2u * top));
    };
    for (size_t i = 0; i < 1024; ++i) {
        // Spreads the source over 1024 entries by repeating elements. With tabSize 1024, j equals
        // i; with 256, entries 0 to 3 take element 0 and entry 1023 takes element 255.
        const size_t j =
            tabSize > 0 ? static_cast<size_t>(static_cast<double>(i * static_cast<uint64_t>(tabSize)) / 1024.0) : 0;
        record.gamma.table.data[i] = scaled(At(red, j));
        record.gamma.table.data[1024 + i] = scaled(At(green, j));
        record.gamma.table.data[2048 + i] = scaled(At(blue, j));
    }
}

// Table lengths are checked in UpdateVCGT and not here, so a direct call with short tables writes
// 0 for the missing levels.
int64_t UpdateVCGT8(uint32_t displayId, const std::vector<uint32_t>& red, const std::vector<uint32_t>& green,
                    const std::vector<uint32_t>& blue, int64_t tabSize) {
    STRUCTs::CMVideoCardGammaType record;
    VCGTFromArrays(record, red, green, blue, tabSize);
    return WriteAndSave(displayId, record.ByteImage());
}

int64_t UpdateVCGT16(uint32_t displayId, const std::vector<uint32_t>& red, const std::vector<uint32_t>& green,
                     const std::vector<uint32_t>& blue, int64_t tabSize) {
    STRUCTs::CMVideoCardGammaType16 record;
    VCGTFromArrays16(record, red, green, blue, tabSize);
    return WriteAndSave(displayId, record.ByteImage());
}

int64_t UpdateVCGT16Entries(uint32_t displayId, const std::vector<uint16_t>& red, const std::vector<uint16_t>& green,
                            const std::vector<uint16_t>& blue) {
    constexpr size_t kEntries = 1024;
    // The sizes must match exactly because std::copy below takes whole vectors: a longer red table
    // would run into the green part of the record, and a longer blue one past its end.
    if (red.size() != kEntries || green.size() != kEntries || blue.size() != kEntries)
        return kVCGTRefusedTableSize;
    STRUCTs::CMVideoCardGammaType16 record;
    record.typeSignature = static_cast<uint32_t>(GetTagSig(QStringLiteral("vcgt")));
    record.reserved = 0;
    record.gamma.gammaType = kGammaTypeTable;
    record.gamma.table.channels = 3;
    record.gamma.table.entryCount = kEntries;
    record.gamma.table.entrySize = 2;
    // The values stay in host order here; ByteImage writes them big-endian.
    std::copy(red.begin(), red.end(), record.gamma.table.data.begin());
    std::copy(green.begin(), green.end(), record.gamma.table.data.begin() + kEntries);
    std::copy(blue.begin(), blue.end(), record.gamma.table.data.begin() + 2 * kEntries);
    return WriteAndSave(displayId, record.ByteImage());
}

int64_t UpdateVCGT(uint32_t displayId, const std::vector<uint32_t>& red, const std::vector<uint32_t>& green,
                   const std::vector<uint32_t>& blue, int64_t tabSize) {
    // Both checks come before the profile is opened, so a refused call changes nothing in memory
    // or on disk.
    if (tabSize != 256 && tabSize != 1024) {
        framework::ShowMessageBox(QStringLiteral("UpdateVCGT: tabSize = ") + QString::number(tabSize));
        return kVCGTRefusedTableSize;
    }
    if (!HasEntries(red, green, blue, tabSize))
        return kVCGTRefusedTableSize;
    return tabSize == 256 ? UpdateVCGT8(displayId, red, green, blue, tabSize)
                          : UpdateVCGT16(displayId, red, green, blue, tabSize);
}

int64_t RestoreVCGT(uint32_t displayId) {
    ProfileHandle profile;
    int64_t code = ICC_OpenMonitorProfile(displayId, profile);
    if (code != kICCSuccess)
        return code;
    // From here code is 0 from the successful open, and it stays so when there is no backup.
    const uint32_t qv00 = Sig("QV00");
    if (ICC_TagExists(profile, qv00)) {
        const std::optional<QByteArray> backup = ReadWholeTag(profile, qv00, code);
        // Unlike WriteAndSave, this sets vcgt without deleting it first, so an existing tag is
        // replaced where it stands in the table. QV00 stays in the profile and can be restored
        // again. If the backup is empty or cannot be read, code holds that failure and nothing is
        // saved.
        if (backup && (code = WriteTag(profile, Sig("vcgt"), *backup)) == kICCSuccess)
            code = ICC_UpdateProfile(profile);
    }
    ICC_CloseProfile(profile);
    return code;
}

} // namespace ICCSupport
