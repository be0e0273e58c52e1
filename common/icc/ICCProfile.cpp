/*
 * Turns the bytes of an ICC colour profile into an editable list of tags and back into bytes.
 * FromFile reads a file under a size cap and hands it to FromBytes, which checks the header and
 * the tag table before it builds a profile. Entries hold their data through shared pointers, so
 * tags that shared one block in the input still share it, and Serialise writes such a block once.
 * Edits go through SetTag and RemoveTag and change only the entry list; size, offsets and profile
 * ID are worked out again in Serialise.
 */
#include "common/icc/ICCProfile.h"

#include "platform/files/CappedRead.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

namespace {

constexpr qsizetype kTagCountBytes = 4;
constexpr qsizetype kTagEntryBytes = 12;
constexpr qsizetype kSignatureOffset = 36; // "acsp"
constexpr qsizetype kFlagsOffset = 44;
constexpr qsizetype kIntentOffset = 64;
constexpr qsizetype kProfileIdOffset = 84;
constexpr qsizetype kProfileIdBytes = 16;

// Reads a big-endian number: bytes 00 00 01 02 give 258. Going through unsigned char keeps bytes
// above 0x7F from being sign-extended. The caller must make sure that four bytes exist at the
// offset.
uint32_t ReadU32(const QByteArray& bytes, qsizetype offset) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + offset;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void WriteU32(QByteArray& bytes, qsizetype offset, uint32_t value) {
    bytes[offset] = static_cast<char>(value >> 24);
    bytes[offset + 1] = static_cast<char>(value >> 16);
    bytes[offset + 2] = static_cast<char>(value >> 8);
    bytes[offset + 3] = static_cast<char>(value);
}

// Rounds up to a multiple of four: 130 becomes 132, and 132 stays as it is.
qsizetype AlignedTo4(qsizetype value) { return (value + 3) & ~qsizetype{3}; }

bool IsZero(const char* p, qsizetype count) {
    return std::all_of(p, p + count, [](char c) { return c == 0; });
}

} // namespace

// Returns null on the first failed check, with the reason in result if the caller passed one. The
// order of the checks matters, since each read relies on the sizes tested before it.
std::unique_ptr<ICCProfile> ICCProfile::FromBytes(const QByteArray& bytes, ParseResult* result) {
    ParseResult dummy = ParseResult::Ok;
    ParseResult& why = result != nullptr ? *result : dummy;
    const qsizetype available = bytes.size();
    if (available > kMaxProfileBytes) {
        why = ParseResult::TooLarge;
        return nullptr;
    }
    if (available < kHeaderBytes + kTagCountBytes) {
        why = ParseResult::TooSmall;
        return nullptr;
    }
    // Everything below stays inside the size the header declares, which must lie inside the bytes given; bytes
    // after it belong to no tag.
    const qsizetype declared = static_cast<qsizetype>(ReadU32(bytes, 0));
    // A size field larger than the input means that data is missing, while one too small for a
    // header and tag count is reported as BadSize below.
    if (declared > available) {
        why = ParseResult::Truncated;
        return nullptr;
    }
    if (declared < kHeaderBytes + kTagCountBytes) {
        why = ParseResult::BadSize;
        return nullptr;
    }
    if (std::memcmp(bytes.constData() + kSignatureOffset, "acsp", 4) != 0) {
        why = ParseResult::NotAProfile;
        return nullptr;
    }
    const uint32_t count = ReadU32(bytes, kHeaderBytes);
    const qsizetype tableEnd = kHeaderBytes + kTagCountBytes + qsizetype{kTagEntryBytes} * count;
    // Limiting the count here also bounds the reserve and the pairwise search for duplicates that
    // follow.
    if (count > static_cast<uint32_t>(kMaxTagCount) || tableEnd > declared) {
        why = ParseResult::BadTagTable;
        return nullptr;
    }

    struct Raw {
        uint32_t signature;
        qsizetype offset;
        qsizetype size;
    };
    std::vector<Raw> raws;
    raws.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const qsizetype at = kHeaderBytes + kTagCountBytes + qsizetype{kTagEntryBytes} * i;
        const Raw raw{ReadU32(bytes, at), static_cast<qsizetype>(ReadU32(bytes, at + 4)),
                      static_cast<qsizetype>(ReadU32(bytes, at + 8))};
        // Testing the size first keeps the subtraction from going negative. With 1000 bytes
        // declared and a tag of 100, offset 900 is the last one accepted. Data may not start
        // inside the header or the tag table.
        if (raw.offset < tableEnd || raw.size > declared || raw.offset > declared - raw.size) {
            why = ParseResult::TagOutOfRange;
            return nullptr;
        }
        if (std::any_of(raws.begin(), raws.end(), [&raw](const Raw& r) { return r.signature == raw.signature; })) {
            why = ParseResult::DuplicateTag;
            return nullptr;
        }
        raws.push_back(raw);
    }

    // Tags may share their data (the same offset and size); any other overlap is a damaged table.
    std::map<std::pair<qsizetype, qsizetype>, std::shared_ptr<const QByteArray>> blocks;
    // Equal ranges collapse into one key here, and the map sorts them by offset and then size, so
    // the next loop need only compare neighbours.
    for (const Raw& raw : raws)
        blocks.emplace(std::make_pair(raw.offset, raw.size), nullptr);
    qsizetype previousEnd = 0;
    for (auto& [range, data] : blocks) {
        // Touching ranges pass. Offset 200 with size 10 followed by offset 200 with size 12 fails,
        // because 200 lies before the previous end of 210.
        if (range.first < previousEnd) {
            why = ParseResult::OverlappingTags;
            return nullptr;
        }
        previousEnd = range.first + range.second;
        data = std::make_shared<const QByteArray>(bytes.mid(range.first, range.second));
    }

    std::unique_ptr<ICCProfile> profile(new ICCProfile());
    profile->mHeader = bytes.left(kHeaderBytes);
    // Entries keep the order of the tag table, not that of the data, and those with the same range
    // receive the same pointer.
    for (const Raw& raw : raws)
        profile->mEntries.push_back(Entry{raw.signature, blocks.at(std::make_pair(raw.offset, raw.size))});
    why = ParseResult::Ok;
    return profile;
}

std::unique_ptr<ICCProfile> ICCProfile::FromFile(const QString& path, ParseResult* result) {
    ParseResult dummy = ParseResult::Ok;
    ParseResult& why = result != nullptr ? *result : dummy;
    int number = 0;
    const std::optional<QByteArray> bytes = files::ReadCapped(path, kMaxProfileBytes, nullptr, &number);
    if (!bytes) {
        // Only the error number tells an oversized file from one that could not be read.
        why = number == EFBIG ? ParseResult::TooLarge : ParseResult::Unreadable;
        return nullptr;
    }
    return FromBytes(*bytes, &why);
}

// The pointer goes into mEntries, so adding or removing a tag can invalidate it.
ICCProfile::Entry* ICCProfile::Find(uint32_t signature) {
    const auto it = std::find_if(mEntries.begin(), mEntries.end(),
                                 [signature](const Entry& e) { return e.signature == signature; });
    return it == mEntries.end() ? nullptr : &*it;
}

const ICCProfile::Entry* ICCProfile::Find(uint32_t signature) const {
    const auto it = std::find_if(mEntries.begin(), mEntries.end(),
                                 [signature](const Entry& e) { return e.signature == signature; });
    return it == mEntries.end() ? nullptr : &*it;
}

bool ICCProfile::HasTag(uint32_t signature) const { return Find(signature) != nullptr; }

// Null means that the tag is absent; a tag with no data gives a pointer to an empty array. The
// pointer lasts only while something still holds that block, so replacing or removing the tag may
// end it.
const QByteArray* ICCProfile::Tag(uint32_t signature) const {
    const Entry* entry = Find(signature);
    return entry == nullptr ? nullptr : entry->data.get();
}

// Returns false, with the profile unchanged, if the data is too large or a new tag would exceed
// the tag limit. Replacing an existing tag works even when the table is full.
bool ICCProfile::SetTag(uint32_t signature, const QByteArray& data) {
    if (data.size() > kMaxTagBytes)
        return false;
    if (Entry* entry = Find(signature)) {
        // A new block is made rather than the old one changed, so other tags that shared the old
        // data keep it.
        entry->data = std::make_shared<const QByteArray>(data);
        return true;
    }
    if (mEntries.size() >= static_cast<size_t>(kMaxTagCount))
        return false;
    mEntries.push_back(Entry{signature, std::make_shared<const QByteArray>(data)});
    return true;
}

bool ICCProfile::RemoveTag(uint32_t signature) {
    const auto it = std::find_if(mEntries.begin(), mEntries.end(),
                                 [signature](const Entry& e) { return e.signature == signature; });
    if (it == mEntries.end())
        return false;
    mEntries.erase(it);
    return true;
}

std::vector<uint32_t> ICCProfile::Signatures() const {
    std::vector<uint32_t> signatures;
    for (const Entry& entry : mEntries)
        signatures.push_back(entry.signature);
    return signatures;
}

// Works in two passes: first each block gets an offset, then the table and data are written into a
// buffer of the final size. Returns nullopt if the result would exceed kMaxProfileBytes.
std::optional<QByteArray> ICCProfile::Serialise() const {
    const qsizetype tableEnd = kHeaderBytes + kTagCountBytes + kTagEntryBytes * static_cast<qsizetype>(mEntries.size());
    // Lay the data out first: one place per distinct data block.
    std::map<const QByteArray*, qsizetype> placed;
    std::vector<const QByteArray*> order;
    qsizetype end = tableEnd;
    for (const Entry& entry : mEntries) {
        // Blocks are compared by address, not content, so equal data set separately for two tags
        // is stored twice.
        if (placed.count(entry.data.get()) != 0)
            continue;
        end = AlignedTo4(end);
        placed[entry.data.get()] = end;
        order.push_back(entry.data.get());
        end += entry.data->size();
        if (end > kMaxProfileBytes)
            return std::nullopt;
    }
    // The padding after the last block counts towards the size written to the header.
    end = AlignedTo4(end);
    if (end > kMaxProfileBytes)
        return std::nullopt;

    QByteArray bytes(end, '\0');
    std::memcpy(bytes.data(), mHeader.constData(), kHeaderBytes);
    // The stored header still carries the size from parsing, which edits may have made wrong.
    WriteU32(bytes, 0, static_cast<uint32_t>(end));
    WriteU32(bytes, kHeaderBytes, static_cast<uint32_t>(mEntries.size()));
    qsizetype at = kHeaderBytes + kTagCountBytes;
    for (const Entry& entry : mEntries) {
        WriteU32(bytes, at, entry.signature);
        WriteU32(bytes, at + 4, static_cast<uint32_t>(placed[entry.data.get()]));
        WriteU32(bytes, at + 8, static_cast<uint32_t>(entry.data->size()));
        at += kTagEntryBytes;
    }
    for (const QByteArray* data : order) {
        if (!data->isEmpty())
            std::memcpy(bytes.data() + placed[data], data->constData(), static_cast<size_t>(data->size()));
    }

    // A profile ID is the MD5 digest of the profile with its flags, rendering intent and ID fields zeroed; an edited
    // profile that had one gets the digest of its new bytes.
    if (!IsZero(mHeader.constData() + kProfileIdOffset, kProfileIdBytes)) {
        // The fields are zeroed in a copy because the returned bytes must keep their real flags
        // and intent. This has to come after the size, table and data are written, since the
        // digest covers them.
        QByteArray forDigest = bytes;
        std::memset(forDigest.data() + kFlagsOffset, 0, 4);
        std::memset(forDigest.data() + kIntentOffset, 0, 4);
        std::memset(forDigest.data() + kProfileIdOffset, 0, kProfileIdBytes);
        std::memset(bytes.data() + kProfileIdOffset, 0, kProfileIdBytes);
        const QByteArray digest = QCryptographicHash::hash(forDigest, QCryptographicHash::Md5);
        std::memcpy(bytes.data() + kProfileIdOffset, digest.constData(), kProfileIdBytes);
    }
    return bytes;
}

void ICCProfile::Remember(uint32_t displayId, const QString& profileFile) {
    mRememberedDisplayID = displayId;
    mRememberedProfileFile = profileFile;
}
