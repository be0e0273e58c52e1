/*
 * Holds an RGB raster either in one zeroed heap block or in a scratch file seen through a movable
 * mapping. The factories first put the size through PictureLimits, which is what makes the later
 * width x height x 3 products free of overflow, then Allocate picks memory or file by the memory
 * available. For the file form, row access goes through RowLocked, which moves the window when the
 * row lies outside it; the mutex guards that window state. Writers also hand finished pages back
 * as they go, which keeps resident memory small. The destructor releases whichever form was made
 * but leaves the file on disk.
 */
#include "calibrator/softproof/engine/LargePicture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace softproof {

namespace {

// Room left on the volume beyond the scratch file, so that filling it never leaves the disk full.
constexpr int64_t kFreeSpaceReserve = 256LL * 1024 * 1024;
// A file-backed picture being written lets go of its written pages in steps of this many bytes: they stay in the
// page cache for the file, out of the program's resident memory.
constexpr int64_t kReleaseBytes = 8LL * 1024 * 1024;

// Reads the kernel's estimate, which is in KiB: a line with "16000000 kB" gives 16000000 x 1024 =
// 16384000000 bytes. Failing that, it counts free physical pages, a lower figure since reclaimable
// cache is left out. 0 means unknown, and MemoryAllows then refuses any picture that has pixels.
int64_t AvailableMemoryBytes() {
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = meminfo.readAll().split('\n');
        for (const QByteArray& line : lines) {
            if (line.startsWith("MemAvailable:")) {
                bool ok = false;
                const int64_t kib = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
                if (ok && kib > 0 && kib < INT64_MAX / 1024)
                    return kib * 1024;
            }
        }
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    int64_t bytes = 0;
    if (pages > 0 && pageSize > 0 && CheckedMultiply(pages, pageSize, &bytes))
        return bytes;
    return 0;
}

} // namespace

// The builtin stores a wrapped value even when it overflows, so it writes to a local and *product
// is set only on success.
bool CheckedMultiply(int64_t a, int64_t b, int64_t* product) {
    int64_t result = 0;
    if (a < 0 || b < 0 || __builtin_mul_overflow(a, b, &result))
        return false;
    *product = result;
    return true;
}

bool PictureLimits::Allows(int64_t width, int64_t height, QString* error) const {
    auto refuse = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (width < 1 || height < 1)
        return refuse(QStringLiteral("The image has no pixels (%1 x %2).").arg(width).arg(height));
    if (width > maxSide || height > maxSide)
        return refuse(QStringLiteral("The image is too large: %1 x %2 pixels, more than %3 pixels a side.")
                          .arg(width)
                          .arg(height)
                          .arg(maxSide));
    int64_t pixels = 0;
    int64_t bytes = 0;
    // With the default limits 100000 x 4000 is exactly 400 million pixels and passes, while 100000
    // x 4001 is refused. The byte count is computed only to prove that it fits in int64; the
    // factories multiply again without a check.
    if (!CheckedMultiply(width, height, &pixels) || pixels > maxPixels ||
        !CheckedMultiply(pixels, LargePicture::kBytesPerPixel, &bytes))
        return refuse(QStringLiteral("The image is too large: %1 x %2 pixels, more than %3 megapixels.")
                          .arg(width)
                          .arg(height)
                          .arg(maxPixels / 1'000'000));
    return true;
}

QString SoftProofScratchPath(const QString& programFolder) {
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative value is passed over, since it would make the folder depend on the working
    // directory.
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString folder = cache + QLatin1Char('/') + programFolder;
    QDir().mkpath(folder);
    return folder + QStringLiteral("/SoftProof VM");
}

// Members of the form not in use keep their null or -1 defaults, so each release is skipped or
// does nothing. The unmapping needs the full mapLength_, which includes the bytes before the
// window's first row.
LargePicture::~LargePicture() {
    if (map_)
        munmap(map_, static_cast<size_t>(mapLength_));
    if (fd_ >= 0)
        close(fd_);
    std::free(memory_);
}

bool LargePicture::MemoryAllows(int64_t bytes) {
    // Half of what the system reports available: the rest is left for the transforms, the canvases and others.
    return bytes >= 0 && bytes <= AvailableMemoryBytes() / 2;
}

std::unique_ptr<LargePicture> LargePicture::CreateInMemory(int64_t width, int64_t height, const PictureLimits& limits,
                                                           QString* error) {
    if (!limits.Allows(width, height, error))
        return nullptr;
    const int64_t bytes = width * height * kBytesPerPixel; // checked by Allows
    // calloc, so that rows never written read as black; the destructor pairs it with free.
    void* memory = std::calloc(static_cast<size_t>(bytes), 1);
    if (!memory) {
        if (error)
            *error = QStringLiteral("Not enough memory for an image of %1 x %2 pixels.").arg(width).arg(height);
        return nullptr;
    }
    // A picture is written from end to end once it is read: in huge pages it takes one fault (and one clearing) each
    // 2 MiB instead of each 4 KiB page, which would otherwise cost more than decoding the image.
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    // The start is rounded up and the end down to 2 MiB, so the advice stays inside the block: one
    // from 3 MiB to 9 MiB is advised from 4 MiB to 8 MiB. A small picture may hold no whole huge
    // page, and then nothing is advised. It is a hint, so its result is not looked at.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(memory) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + static_cast<uintptr_t>(bytes)) & ~(kHugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    std::unique_ptr<LargePicture> picture(new LargePicture(width, height));
    picture->memory_ = static_cast<uint8_t*>(memory);
    return picture;
}

std::unique_ptr<LargePicture> LargePicture::CreateFileBacked(int64_t width, int64_t height, const QString& path,
                                                             const PictureLimits& limits, QString* error,
                                                             int64_t windowBytes) {
    if (!limits.Allows(width, height, error))
        return nullptr;
    auto refuse = [error, &path](const QString& why) -> std::unique_ptr<LargePicture> {
        if (error)
            *error = QStringLiteral("Can't make the scratch file \"%1\": %2").arg(path, why);
        return nullptr;
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("no location was given."));
    const int64_t bytes = width * height * kBytesPerPixel; // checked by Allows
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes the open fail when the path's last part is a symbolic link, so O_TRUNC
    // cannot empty the file such a link points to. Mode 0600 gives a newly created file to its
    // owner alone.
    const int fd = open(native.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    // From here the picture owns the descriptor, so each refusal below closes it through the
    // destructor. The file itself stays on disk.
    std::unique_ptr<LargePicture> picture(new LargePicture(width, height));
    picture->fd_ = fd;
    picture->path_ = path;
    struct statvfs volume {};
    int64_t room = 0;
    if (fstatvfs(fd, &volume) != 0 ||
        !CheckedMultiply(static_cast<int64_t>(volume.f_bavail), static_cast<int64_t>(volume.f_frsize), &room))
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    // A 10000 x 10000 picture takes 300000000 bytes, and with the reserve of 268435456 the volume
    // must have 568435456 free. The room is measured after the open has emptied an older scratch
    // file.
    if (room < bytes + kFreeSpaceReserve)
        return refuse(QStringLiteral("the disk has %1 MB free, the image needs %2 MB.")
                          .arg(room / 1'000'000)
                          .arg((bytes + kFreeSpaceReserve) / 1'000'000));
    // The blocks are reserved up front, so that a disk filling up later cannot fault a write through the mapping;
    // where the file system cannot reserve, the file is only extended. Either way it reads as zeros.
    if (fallocate(fd, 0, 0, static_cast<off_t>(bytes)) != 0) {
        if (errno != EOPNOTSUPP && errno != ENOSYS)
            return refuse(QString::fromLocal8Bit(std::strerror(errno)));
        if (ftruncate(fd, static_cast<off_t>(bytes)) != 0)
            return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    }
    // A picture 10000 pixels wide has rows of 30000 bytes, so the default window holds 104857600 /
    // 30000 = 3495 rows. At least one row is mapped even when a single row is larger than the
    // window.
    picture->windowRowsMax_ = std::max<int64_t>(1, std::max<int64_t>(windowBytes, 1) / picture->RowBytes());
    return picture;
}

std::unique_ptr<LargePicture> LargePicture::Allocate(int64_t width, int64_t height, const QString& backingPath,
                                                     const PictureLimits& limits, QString* error,
                                                     int64_t memoryBudget) {
    if (!limits.Allows(width, height, error))
        return nullptr;
    const int64_t bytes = width * height * kBytesPerPixel; // checked by Allows
    // A budget of 0 forces the file form, since a picture the limits allow has at least 3 bytes; a
    // negative budget leaves the choice to MemoryAllows.
    if (memoryBudget >= 0 ? bytes <= memoryBudget : MemoryAllows(bytes)) {
        QString memoryError;
        // The allocation can fail even after the estimate allowed it, and the file is then tried.
        // The text is kept apart so that *error stays untouched if the file works out.
        if (auto picture = CreateInMemory(width, height, limits, &memoryError))
            return picture;
        if (backingPath.isEmpty()) {
            if (error)
                *error = memoryError;
            return nullptr;
        }
    } else if (backingPath.isEmpty()) {
        if (error)
            *error = QStringLiteral("Not enough memory for an image of %1 x %2 pixels.").arg(width).arg(height);
        return nullptr;
    }
    return CreateFileBacked(width, height, backingPath, limits, error);
}

// Finds row y, moving the window if needed. For a file-backed picture the caller must hold mutex_,
// and the pointer is good only until the window moves. It is const because readers move the window
// too, hence the mutable mapping fields.
uint8_t* LargePicture::RowLocked(int64_t y) const {
    if (y < 0 || y >= height_)
        return nullptr;
    if (memory_)
        return memory_ + y * RowBytes();
    if (fd_ < 0)
        return nullptr;
    if (windowFirst_ < 0 || y < windowFirst_ || y >= windowFirst_ + windowRows_) {
        // The old window goes first, so no more than one is mapped at a time. Setting windowFirst_
        // to -1 records that there is none: if the mmap below fails, the next call tries again
        // instead of using a stale address.
        if (map_) {
            munmap(map_, static_cast<size_t>(mapLength_));
            map_ = nullptr;
            windowFirst_ = -1;
        }
        // Windows start at multiples of windowRowsMax_, so rows read in turn cause one remapping
        // per window. With 3495 rows of 30000 bytes and a height of 5000, row 4000 maps rows 3495
        // to 4999.
        const int64_t first = y - y % windowRowsMax_;
        const int64_t rows = std::min(windowRowsMax_, height_ - first);
        const int64_t start = first * RowBytes();
        const int64_t page = sysconf(_SC_PAGESIZE);
        // mmap takes only offsets that are multiples of the page size, so the mapping begins a
        // little early and mapSkip_ remembers by how much. Row 3495 of 30000 bytes starts at
        // 104850000; with 4096-byte pages that is 592 bytes into its page.
        const int64_t skip = start % page;
        const int64_t length = skip + rows * RowBytes();
        // MAP_SHARED is what carries written rows to the file, so they survive when the window
        // moves or its pages are let go.
        void* mapped = mmap(nullptr, static_cast<size_t>(length), PROT_READ | PROT_WRITE, MAP_SHARED, fd_,
                            static_cast<off_t>(start - skip));
        if (mapped == MAP_FAILED)
            return nullptr;
        map_ = static_cast<uint8_t*>(mapped);
        mapReleased_ = 0;
        mapLength_ = length;
        mapSkip_ = skip;
        windowFirst_ = first;
        windowRows_ = rows;
    }
    return map_ + mapSkip_ + (y - windowFirst_) * RowBytes();
}

void LargePicture::ReleaseWrittenLocked(const uint8_t* writtenEnd) {
    if (!map_ || writtenEnd < map_ || writtenEnd > map_ + mapLength_)
        return;
    static const int64_t page = sysconf(_SC_PAGESIZE);
    // Rounded down to a whole page, because the last page may hold the start of a row still to be
    // written. With rows of 30000 bytes, 4096-byte pages and no skip, the first release comes
    // after 280 rows: 8400000 bytes round down to 8396800, past the step of 8388608. Rows written
    // backwards make the difference negative and release nothing.
    const int64_t end = (writtenEnd - map_) / page * page;
    if (end - mapReleased_ < kReleaseBytes)
        return;
    uint8_t* from = map_ + mapReleased_;
    // The dirty pages go to the page cache (and on to the file); the mapping stays and maps them in again if read.
    msync(from, static_cast<size_t>(end - mapReleased_), MS_ASYNC);
    madvise(from, static_cast<size_t>(end - mapReleased_), MADV_DONTNEED);
    mapReleased_ = end;
}

bool LargePicture::SetRow(int64_t y, const uint8_t* rgb) {
    std::lock_guard lock(mutex_);
    uint8_t* row = RowLocked(y);
    if (!row)
        return false;
    std::memcpy(row, rgb, static_cast<size_t>(RowBytes()));
    // The row is complete here, so its end is passed; MutableRow passes the row's start, because
    // its caller has yet to fill it.
    if (fd_ >= 0)
        ReleaseWrittenLocked(row + RowBytes());
    return true;
}

bool LargePicture::ReadPixels(int64_t x, int64_t y, int64_t count, uint8_t* dst) const {
    // Compared as count > width_ - x because x + count could overflow. An empty span at x equal to
    // the width is accepted.
    if (x < 0 || count < 0 || x > width_ || count > width_ - x)
        return false;
    // Held through the copy, so that another reader cannot move the window away from under it.
    std::lock_guard lock(mutex_);
    const uint8_t* row = RowLocked(y);
    if (!row)
        return false;
    std::memcpy(dst, row + x * kBytesPerPixel, static_cast<size_t>(count * kBytesPerPixel));
    return true;
}

bool LargePicture::VisitRows(int64_t x, int64_t count, int64_t first, int64_t rows,
                             const std::function<void(int64_t, const uint8_t*)>& visit) const {
    if (x < 0 || count < 0 || x > width_ || count > width_ - x || first < 0 || rows < 0 || first > height_ - rows)
        return false;
    if (memory_) {
        for (int64_t y = first; y < first + rows; ++y)
            visit(y, memory_ + y * RowBytes() + x * kBytesPerPixel);
        return true;
    }
    // The lock is held while visit runs, and std::mutex is not recursive: a visit that calls
    // ReadPixels, Row or another locking method of the same file-backed picture would deadlock.
    std::lock_guard lock(mutex_);
    for (int64_t y = first; y < first + rows; ++y) {
        const uint8_t* row = RowLocked(y);
        if (!row)
            return false;
        visit(y, row + x * kBytesPerPixel);
    }
    return true;
}

const uint8_t* LargePicture::Row(int64_t y) const {
    // Covers only the lookup; once this returns, nothing keeps another call from moving the window
    // the pointer refers to.
    std::lock_guard lock(mutex_);
    return RowLocked(y);
}

uint8_t* LargePicture::MutableRow(int64_t y) {
    // A memory picture's rows never move: threads that fill rows of their own take no lock.
    if (memory_)
        return y < 0 || y >= height_ ? nullptr : memory_ + y * RowBytes();
    std::lock_guard lock(mutex_);
    uint8_t* row = RowLocked(y);
    // A writer asks for its rows in turn: the rows above this one are written.
    if (row && fd_ >= 0)
        ReleaseWrittenLocked(row);
    return row;
}

} // namespace softproof
