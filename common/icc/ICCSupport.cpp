/*
 * Opens profiles into handles, edits their tags in memory and saves a display's profile back to
 * its file. The handle carries everything between the calls: opening stores the display and path
 * in it, the tag functions change only its copy, and ICC_UpdateProfile reads all of that to write
 * the file and assign it again. An edit that is not followed by ICC_UpdateProfile is lost when the
 * handle is closed.
 */
#include "common/icc/ICCSupport.h"

#include "platform/colormgmt/ColorManagement.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "plugins/scrinet/Scrinet.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <optional>

namespace ICCSupport {
namespace {} // namespace

int64_t ICC_OpenMonitorProfile(uint32_t displayId, ProfileHandle& handle) {
    const QString path = colormgmt::AssignedProfilePath(displayId);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return kICCFailure;
    // Opened into a local first, so a failure leaves the caller's handle as it was; the move at
    // the end releases a profile it held before.
    ProfileHandle opened = ICCProfile::FromFile(path);
    if (!opened)
        return kICCFailure;
    opened->Remember(displayId, QFileInfo(path).absoluteFilePath());
    handle = std::move(opened);
    return kICCSuccess;
}

int64_t ICC_OpenProfile(const QFileInfo& file, ProfileHandle& handle) {
    if (file.filePath().isEmpty() || !file.isFile())
        return kICCFailure;
    ProfileHandle opened = ICCProfile::FromFile(file.absoluteFilePath());
    if (!opened)
        return kICCFailure;
    // Display 0 makes ICC_UpdateProfile refuse this handle, so a profile opened by file is never
    // saved over.
    opened->Remember(0, file.absoluteFilePath());
    handle = std::move(opened);
    return kICCSuccess;
}

int64_t ICC_CloseProfile(ProfileHandle& handle) {
    if (!handle)
        return kICCCloseEmptyHandle;
    handle.reset();
    return kICCSuccess;
}

bool ICC_TagExists(const ProfileHandle& handle, uint32_t signature) { return handle && handle->HasTag(signature); }

int64_t ICC_GetTagSize(const ProfileHandle& handle, uint32_t signature, uint32_t& size) {
    const QByteArray* tag = handle ? handle->Tag(signature) : nullptr;
    if (tag == nullptr)
        return kICCFailure;
    size = static_cast<uint32_t>(tag->size());
    // An empty tag fails although it exists, so callers that go on after success have at least one
    // byte to read.
    return size > 0 ? kICCSuccess : kICCFailure;
}

int64_t ICC_GetTagData(const ProfileHandle& handle, uint32_t signature, const uint32_t& n, std::span<uint8_t> buffer) {
    const QByteArray* tag = handle ? handle->Tag(signature) : nullptr;
    // Both limits are checked before the copy: n may be smaller than the tag, which gives its
    // beginning, but never larger than the tag or the buffer.
    if (tag == nullptr || n > static_cast<uint64_t>(tag->size()) || n > buffer.size())
        return kICCFailure;
    // With n 0 the buffer may have no storage, and memcpy must not be given a null pointer.
    if (n > 0)
        std::memcpy(buffer.data(), tag->constData(), n);
    return kICCSuccess;
}

int64_t ICC_SetTagData(const ProfileHandle& handle, uint32_t signature, uint32_t n, std::span<const uint8_t> data) {
    if (!handle || n > data.size() || n > static_cast<uint64_t>(ICCProfile::kMaxTagBytes))
        return kICCFailure;
    // The constructor copies the n bytes, so the caller's data need not outlive the call.
    const QByteArray block(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(n));
    return handle->SetTag(signature, block) ? kICCSuccess : kICCFailure;
}

int64_t ICC_DeleteTag(const ProfileHandle& handle, uint32_t signature) {
    if (!handle)
        return kICCFailure;
    handle->RemoveTag(signature);
    return kICCSuccess;
}

int64_t GetTagSig(const QString& name) {
    const QByteArray bytes = name.toLatin1();
    uint32_t signature = 0;
    for (int i = 0; i < 4; ++i) {
        // The name ends at its first NUL, as a C string would.
        const uint8_t c = i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0;
        if (c == 0)
            break;
        // Character i lands 24 - 8 * i bits up: "vcgt" gives 0x76636774, and a short name such as
        // "ab" gives 0x61620000.
        signature |= uint32_t{c} << (24 - 8 * i);
    }
    return signature;
}

uint32_t SwapOSTypeBigToHost(uint32_t signature) {
    if constexpr (std::endian::native == std::endian::little)
        return qbswap(signature);
    else
        return signature;
}

uint32_t SwapOSTypeHostToBig(uint32_t signature) { return SwapOSTypeBigToHost(signature); }

int64_t ICC_UpdateProfile(const ProfileHandle& handle) {
    // Only a display's profile is saved, and only over the regular file it was read from (a link is followed to
    // the file it names, which is replaced in its own folder).
    if (!handle || handle->RememberedDisplayID() == 0 || handle->RememberedProfileFile().isEmpty())
        return kICCFailure;
    const QFileInfo remembered(handle->RememberedProfileFile());
    const QString path = remembered.canonicalFilePath();
    if (path.isEmpty() || !QFileInfo(path).isFile() || !QFileInfo(path).isWritable())
        return kICCFailure;
    // Built before the file is touched, so a profile that grew too large fails with nothing
    // written.
    const std::optional<QByteArray> edited = handle->Serialise();
    if (!edited)
        return kICCFailure;
    // The old bytes must come from the disk, and before the write: the handle already holds the
    // edited tags and cannot supply them.
    const std::optional<QByteArray> previous = files::ReadCapped(path, ICCProfile::kMaxProfileBytes);
    if (!previous)
        return kICCFailure;

    if (!files::WriteAtomic(path, *edited))
        return kICCFailure; // the old file is untouched
    if (Scrinet::SetProfile(handle->RememberedDisplayID(), QDir::toNativeSeparators(path)))
        return kICCSuccess;
    // The display did not take the edited profile: the old bytes go back to the file its assignment names (a
    // refused assignment leaves the assignment as it was).
    files::WriteAtomic(path, *previous);
    return kICCFailure;
}

} // namespace ICCSupport
