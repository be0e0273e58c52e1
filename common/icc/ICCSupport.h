#pragma once

#include "common/icc/ICCProfile.h"
#include "common/icc/ICCStructs.h"

#include "plugins/lutrix/XYZColor.h"

#include <QByteArray>
#include <QDomNode>
#include <QFileInfo>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class Lutrix;

// Access to single tags of ICC profiles: a display's profile or a profile file is opened as an editable in-memory
// copy (the handle), its tags are tested, read, written and removed in memory, and an edited display profile is
// saved back over its file and assigned to the display again. On top of it: the uncorrected-primaries tag QV02 and
// the video-card gamma tag vcgt with its backup tag QV00.
namespace ICCSupport {

// An open profile; empty = no profile. It remembers the display and the file it was opened for.
using ProfileHandle = std::unique_ptr<ICCProfile>;

// Result codes of the profile operations.
constexpr int64_t kICCSuccess = 0;
constexpr int64_t kICCFailure = -1;
// ICC_CloseProfile on an empty handle: the unsigned 32-bit value with all bits set.
constexpr int64_t kICCCloseEmptyHandle = 0xFFFFFFFFLL;

// ---- Tag access (nothing is written to disk by these) ----------------------------------------------------------

// Opens the profile assigned to the display. 0 with the handle set (remembering the display and its file), or -1
// with the handle left as it was: no assigned profile, its file is gone, or it is not an acceptable profile.
int64_t ICC_OpenMonitorProfile(uint32_t displayId, ProfileHandle& handle);
// Opens a profile file for reading. 0 with the handle set (remembering the file, no display), or -1.
int64_t ICC_OpenProfile(const QFileInfo& file, ProfileHandle& handle);
// Releases the profile and empties the handle. 0, or kICCCloseEmptyHandle when the handle was empty.
int64_t ICC_CloseProfile(ProfileHandle& handle);
// False for an empty handle or an absent tag.
bool ICC_TagExists(const ProfileHandle& handle, uint32_t signature);
// The tag's length in bytes: 0 with size written when the tag has data; -1 with size 0 written for an empty tag;
// -1 with size untouched for an absent tag or an empty handle.
int64_t ICC_GetTagSize(const ProfileHandle& handle, uint32_t signature, uint32_t& size);
// Copies the first n bytes of the tag into buffer. -1 with buffer untouched when the tag is absent, holds fewer
// than n bytes, or buffer is smaller than n.
int64_t ICC_GetTagData(const ProfileHandle& handle, uint32_t signature, const uint32_t& n, std::span<uint8_t> buffer);
// Sets the tag to the first n bytes of data (replacing a tag of that signature, else adding it). -1 when data holds
// fewer than n bytes, the tag would be too large, or the handle is empty.
int64_t ICC_SetTagData(const ProfileHandle& handle, uint32_t signature, uint32_t n, std::span<const uint8_t> data);
// Removes the tag; an absent tag is no error. -1 only for an empty handle.
int64_t ICC_DeleteTag(const ProfileHandle& handle, uint32_t signature);

// The signature of a tag name: its first four characters, the first in the most significant byte, missing ones 0.
int64_t GetTagSig(const QString& name);
// The signature with its four bytes in host order (reversed on a little-endian host) and back; both are the same
// operation.
uint32_t SwapOSTypeBigToHost(uint32_t signature);
uint32_t SwapOSTypeHostToBig(uint32_t signature);

// ---- Saving an edited display profile --------------------------------------------------------------------------

// Writes the profile of a handle from ICC_OpenMonitorProfile over the file it was opened from and assigns that file
// to the display again. The new bytes are complete on disk before they replace the old file. 0 when the file holds
// the edited profile and the display uses it; -1 otherwise, with the old profile in place and still assigned.
int64_t ICC_UpdateProfile(const ProfileHandle& handle);

// ---- Uncorrected-primaries tag QV02 ----------------------------------------------------------------------------

// QV02_Read status codes (unsigned 32-bit values).
constexpr int64_t kQV02Ok = 0;
constexpr int64_t kQV02NotWellFormed = 1;
constexpr int64_t kQV02MissingElement = 2;
constexpr int64_t kQV02ConversionFailed = 3;
// The text declares a DTD or entities, nests too deep, holds too many elements, or the tag is too large.
constexpr int64_t kQV02Refused = 4;
// The file cannot be opened as a profile, has no QV02 tag, or the tag is empty or cannot be read.
constexpr int64_t kQV02NoTag = 0xFFFFFFFFLL;
// The largest QV02 tag that is read.
constexpr uint32_t kQV02MaxTagBytes = 64 * 1024;

// The whole QV02 tag for the display: "text", four zero bytes, the XML document of its uncorrected red, green, blue
// and white, and a NUL.
QByteArray QV02_Write1(const Lutrix& display);
// Reads the four colours from a profile file's QV02 tag; each is written only once converted. Status code above.
int64_t QV02_Read(const QFileInfo& file, XYZColor& red, XYZColor& green, XYZColor& blue, XYZColor& white);
// "X;Y;Z" with four decimals each and "." as the decimal mark.
QString XYZ2Str(const XYZColor& color);
// The colour of that text form; a missing or non-numeric field gives 0.
XYZColor Str2XYZ(const QString& text);
// Stores each text node under the name of its parent element, children first, in document order.
void ParseXmlToDict(QHash<QString, QString>& dict, const QDomNode& node);

// ---- Video-card gamma tag: reading -----------------------------------------------------------------------------

// GetVCGT result codes besides 0 and the codes of the tag access.
constexpr int64_t kVCGTUnsupportedForm = 112233; // entry size, channel count or gamma type not readable
constexpr int64_t kVCGTTooShort = 332211;        // no whole vcgt: shorter than its header or tables, or of another type

// Reads the display profile's video-card gamma tables ("vcgt", or "QV00" for the backup, which it first makes from
// vcgt in a profile written by this system). Raw entries (0..255 or 0..65535), the entry size and count; on every
// failure the identity state (256 one-byte entries 0..255).
int64_t GetVCGT(uint32_t displayId, const QString& tagName, std::vector<uint32_t>& red, std::vector<uint32_t>& green,
                std::vector<uint32_t>& blue, int64_t& entrySize, int64_t& entryCount);
// The table readers for one- and two-byte entries, on the open profile; tables already sized to entryCount.
// channels is 1 (one table for all three) or 3. A tag of another form than the one named is kVCGTUnsupportedForm.
// Every reader decodes the tag with colormgmt::DecodeVcgt and returns its refusals as codes, showing nothing.
int64_t GetVCGT8(const ProfileHandle& profile, const QString& tagName, std::vector<uint32_t>& red,
                 std::vector<uint32_t>& green, std::vector<uint32_t>& blue, int64_t channels, int64_t entrySize,
                 int64_t entryCount);
int64_t GetVCGT16(const ProfileHandle& profile, const QString& tagName, std::vector<uint32_t>& red,
                  std::vector<uint32_t>& green, std::vector<uint32_t>& blue, int64_t channels, int64_t entrySize,
                  int64_t entryCount);
// The identity state.
void SetDefaultLUTData(std::vector<uint32_t>& red, std::vector<uint32_t>& green, std::vector<uint32_t>& blue,
                       int64_t& entrySize, int64_t& entryCount);
// Swaps the two low bytes on a little-endian host (higher bits dropped); unchanged on a big-endian host.
uint32_t SwapInt16BigToHost(uint32_t value);
uint32_t SwapInt16HostToBig(uint32_t value);

// ---- Video-card gamma tag: writing and restoring the backup ----------------------------------------------------

// UpdateVCGT result code for a table size other than 256 and 1024, or tables shorter than the table size.
constexpr int64_t kVCGTRefusedTableSize = 1;

// Writes three tables of levels 0..tabSize - 1 as the display profile's vcgt (256: one-byte entries, 1024: two-byte
// entries) and saves the profile. 0, kVCGTRefusedTableSize (profile untouched), or the failing operation's code.
int64_t UpdateVCGT(uint32_t displayId, const std::vector<uint32_t>& red, const std::vector<uint32_t>& green,
                   const std::vector<uint32_t>& blue, int64_t tabSize);
int64_t UpdateVCGT8(uint32_t displayId, const std::vector<uint32_t>& red, const std::vector<uint32_t>& green,
                    const std::vector<uint32_t>& blue, int64_t tabSize);
int64_t UpdateVCGT16(uint32_t displayId, const std::vector<uint32_t>& red, const std::vector<uint32_t>& green,
                     const std::vector<uint32_t>& blue, int64_t tabSize);
// Writes three tables of 1024 two-byte entries (0..65535, stored as they are) as the display profile's vcgt and
// saves the profile. 0, kVCGTRefusedTableSize for tables of another size (profile untouched), or the failing
// operation's code.
int64_t UpdateVCGT16Entries(uint32_t displayId, const std::vector<uint16_t>& red, const std::vector<uint16_t>& green,
                            const std::vector<uint16_t>& blue);
// Fill every field of the record from the tables. The one-byte form stores levels unchanged (above 255 taken as
// 255); the two-byte form scales level / (tabSize - 1) to 0..65535, so the top level gives full output. Missing
// elements count as 0.
void VCGTFromArrays(STRUCTs::CMVideoCardGammaType& record, const std::vector<uint32_t>& red,
                    const std::vector<uint32_t>& green, const std::vector<uint32_t>& blue, int64_t tabSize);
void VCGTFromArrays16(STRUCTs::CMVideoCardGammaType16& record, const std::vector<uint32_t>& red,
                      const std::vector<uint32_t>& green, const std::vector<uint32_t>& blue, int64_t tabSize);
// Copies the backup QV00 back into vcgt and saves the profile. 0 also when the profile has no QV00 (nothing saved).
int64_t RestoreVCGT(uint32_t displayId);

} // namespace ICCSupport
