#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// An editable in-memory copy of an ICC profile: its 128-byte header and its tags, each kept as the raw bytes of the
// tag's data. Tags that are not touched are written back byte for byte. A profile is only accepted when its size
// field, tag table and every tag's data lie inside the bytes given, so no tag access can reach past them.
//
// The object also remembers where it came from (the display whose profile it is, and the file it was read from),
// so that saving an edited display profile addresses the right display and file whatever else was opened since.
class ICCProfile {
public:
    // Why a byte block was not accepted as a profile.
    enum class ParseResult {
        Ok,
        Unreadable,      // the file cannot be read
        TooSmall,        // shorter than the header and the tag count
        TooLarge,        // larger than kMaxProfileBytes
        Truncated,       // the header's size field claims more bytes than there are
        BadSize,         // the header's size field is smaller than the header and the tag count
        NotAProfile,     // no profile file signature in the header
        BadTagTable,     // the tag table does not fit into the profile, or holds more than kMaxTagCount entries
        TagOutOfRange,   // a tag's data reaches into the header or tag table, or past the profile's size
        OverlappingTags, // two tags share part of their data without sharing all of it
        DuplicateTag,    // a signature appears twice in the tag table
    };

    static constexpr qsizetype kHeaderBytes = 128;
    static constexpr qsizetype kMaxProfileBytes = 64 * 1024 * 1024;
    static constexpr qsizetype kMaxTagBytes = 16 * 1024 * 1024;
    static constexpr int kMaxTagCount = 1024;

    // The profile held in bytes; nothing (and the reason in result) when they are not an acceptable profile.
    static std::unique_ptr<ICCProfile> FromBytes(const QByteArray& bytes, ParseResult* result = nullptr);
    // The same for a file; nothing when it cannot be read or is larger than kMaxProfileBytes.
    static std::unique_ptr<ICCProfile> FromFile(const QString& path, ParseResult* result = nullptr);

    bool HasTag(uint32_t signature) const;
    // The tag's data (type signature included), nothing when the profile has no such tag.
    const QByteArray* Tag(uint32_t signature) const;
    // Replaces the tag of that signature, or adds it at the end of the tag table. False (profile unchanged) when the
    // data is larger than kMaxTagBytes or the table is full.
    bool SetTag(uint32_t signature, const QByteArray& data);
    // Removes the tag; false when there was none.
    bool RemoveTag(uint32_t signature);
    // The signatures in tag-table order.
    std::vector<uint32_t> Signatures() const;

    // The whole profile as ICC bytes: the header with its size field updated (and its profile ID computed again when
    // the profile had one), the tag table, each tag's data at a 4-byte boundary. Tags that shared their data in the
    // bytes read still share it. Nothing when the result would be larger than kMaxProfileBytes.
    std::optional<QByteArray> Serialise() const;

    // Where the profile came from: the display id (0 for none) and the profile file ("" for none).
    void Remember(uint32_t displayId, const QString& profileFile);
    uint32_t RememberedDisplayID() const { return mRememberedDisplayID; }
    QString RememberedProfileFile() const { return mRememberedProfileFile; }

private:
    struct Entry {
        uint32_t signature = 0;
        std::shared_ptr<const QByteArray> data; // shared by entries that pointed at the same data
    };

    ICCProfile() = default;
    Entry* Find(uint32_t signature);
    const Entry* Find(uint32_t signature) const;

    QByteArray mHeader;
    std::vector<Entry> mEntries;
    uint32_t mRememberedDisplayID = 0;
    QString mRememberedProfileFile;
};
