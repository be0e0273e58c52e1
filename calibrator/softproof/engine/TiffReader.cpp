#include "calibrator/softproof/engine/TiffReader.h"

#include "calibrator/softproof/engine/BandWorkers.h"
#include "calibrator/softproof/engine/PictureDecoders.h"
#include "calibrator/texts/BrindleStrings.h"
#include "platform/files/CappedRead.h"
#include "platform/modules/ModuleLoader.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace softproof::TiffReader {

namespace {

QString Damaged(const QString& path, const QString& why) {
    return QStringLiteral("The TIFF file \"%1\" can't be read: %2").arg(path, why);
}

// The file opened by the TIFF module; nullptr with *unopenable set when it is no regular file that opens (a FIFO or a
// device would stall libtiff's reads), or with *why when the module is missing. *descriptor, when asked for, is the
// descriptor the opened file reads (valid while it lives). name names the file in libtiff's messages.
std::unique_ptr<decoders::TiffFile> Open(const QString& path, QString* why, bool* unopenable, int* descriptor = nullptr,
                                         const QString& name = {}) {
    const int fd = files::OpenRegularFile(path);
    *unopenable = fd < 0;
    if (fd < 0)
        return nullptr;
    const auto* tiff = modules::Load<decoders::TiffDecoder>(why);
    if (!tiff) {
        ::close(fd);
        return nullptr;
    }
    if (descriptor)
        *descriptor = fd;
    return tiff->open(fd, name.isEmpty() ? path : name);
}

// The most the helpers of a read may hold in decoded rows of their own, and the most threads a read takes.
constexpr int64_t kHelperChunkBytes = 256 * 1024 * 1024;
constexpr int kMaxReadThreads = 8;
// Below this many pixels a read is too short to be worth sharing.
constexpr int64_t kSharedReadPixels = 1'000'000;

// The opened files that read the rows of a band at once, one a thread: the reader's own, and more of the same file
// (the same inode, reopened through its descriptor, so a file put in its place meanwhile is not read) while the
// memory picture takes rows from several threads. A file-backed picture, whose window is for one thread, and a small
// image are read by the reader's file alone.
class SharedRead {
public:
    SharedRead(std::unique_ptr<decoders::TiffFile> file, int descriptor, const QString& path, LargePicture& picture) {
        files_.push_back(std::move(file));
        const int64_t width = picture.Width();
        const int64_t height = picture.Height();
        if (picture.IsFileBacked() || width * height < kSharedReadPixels)
            return;
        const int64_t chunk = std::max<int64_t>(1, files_.front()->ChunkBytes());
        const int threads = static_cast<int>(std::min<int64_t>(
            {std::max(1u, std::thread::hardware_concurrency()), kMaxReadThreads, 1 + kHelperChunkBytes / chunk}));
        if (threads < 2)
            return;
        // One round on every thread: each thread but the caller's opens a helper's file (reading the file's
        // directory and its tables of strips or tiles), and then every thread touches the new picture's pages in a
        // run of rows of its own, so that the system clears its pages on all of them at once rather than one thread
        // clearing the page that the others wait on when they fill columns of the same rows. A file that fails to
        // open is left out.
        const QString again = QStringLiteral("/proc/self/fd/%1").arg(descriptor);
        std::vector<std::unique_ptr<decoders::TiffFile>> more(size_t(threads - 1));
        const int64_t chunkRows = Main().ChunkRows();
        const int64_t chunkColumns = Main().ChunkColumns();
        const int64_t touchRows = (height + threads - 1) / threads;
        RunBands(threads, 1, threads, [&](int64_t first, int64_t count) {
            static const int64_t page = sysconf(_SC_PAGESIZE);
            for (int64_t k = first; k < first + count; ++k) {
                if (k > 0) {
                    QString why, reason;
                    bool unopenable = false;
                    std::unique_ptr<decoders::TiffFile> helper = Open(again, &why, &unopenable, nullptr, path);
                    // libtiff refuses a reopened file whose directory can no longer be read (cut or saved over
                    // since the reader's own opening): such a helper is left out, the reader's file reads its rows.
                    if (helper && helper->Opened() && helper->BeginRows(width, height, &reason) &&
                        helper->ChunkRows() == chunkRows && helper->ChunkColumns() == chunkColumns)
                        more[size_t(k - 1)] = std::move(helper);
                }
                for (int64_t y = k * touchRows; y < std::min(height, (k + 1) * touchRows); ++y) {
                    uint8_t* row = picture.MutableRow(y);
                    for (int64_t at = 0; at < picture.RowBytes(); at += page)
                        row[at] = 0;
                }
            }
        });
        for (std::unique_ptr<decoders::TiffFile>& helper : more)
            if (helper)
                files_.push_back(std::move(helper));
    }

    decoders::TiffFile& Main() { return *files_.front(); }

    // Rows [first, first + count) into the picture, shared among the files in whole chunks; false (with the failing
    // file's message in *message) when a row cannot be read.
    bool ReadRows(int64_t first, int64_t count, LargePicture& picture, QString* message) {
        const auto row = [&picture](int64_t y) { return picture.MutableRow(y); };
        const int64_t width = picture.Width();
        struct Piece {
            int64_t first, count, left, columns;
        };
        const int n = static_cast<int>(files_.size());
        std::vector<Piece> pieces;
        const int64_t tile = Main().ChunkColumns();
        if (n == 1) {
            pieces.push_back({first, count, 0, width});
        } else if (tile < width) {
            // Tiles: each file reads the same columns in every band, so a row of tiles that two bands share is
            // decoded once.
            const int64_t tiles = (width + tile - 1) / tile;
            for (int i = 0; i < n; ++i) {
                const int64_t left = tiles * i / n * tile;
                pieces.push_back({first, count, left, std::min(width, tiles * (i + 1) / n * tile) - left});
            }
        } else {
            // Strips: piece i starts at the edge of the strip that holds row first + count * i / n.
            int64_t from = first;
            for (int i = 1; i <= n; ++i) {
                const int64_t at = first + count * i / n;
                const int64_t to = i == n ? first + count : std::max(from, Main().ChunkEdge(at));
                pieces.push_back({from, to - from, 0, width});
                from = to;
            }
        }
        std::atomic<int> failed{-1};
        RunBands(n, 1, n, [&](int64_t firstPiece, int64_t pieceCount) {
            for (int64_t i = firstPiece; i < firstPiece + pieceCount; ++i) {
                const Piece& piece = pieces[size_t(i)];
                if (piece.count > 0 && piece.columns > 0 && failed.load() < 0 &&
                    !files_[size_t(i)]->ReadRows(piece.first, piece.count, piece.left, piece.columns, row))
                    failed.store(static_cast<int>(i));
            }
        });
        if (failed.load() >= 0)
            *message = files_[size_t(failed.load())]->Message();
        return failed.load() < 0;
    }

private:
    std::vector<std::unique_ptr<decoders::TiffFile>> files_;
};

} // namespace

bool GetTIFFInfo(const QString& path, ImageInfo* info, QString* error) {
    *info = ImageInfo{};
    if (path.isEmpty())
        return false;
    QString why;
    bool unopenable = false;
    const std::unique_ptr<decoders::TiffFile> file = Open(path, &why, &unopenable);
    decoders::TiffHeader header;
    if (unopenable)
        return false;
    if (!file || !file->Header(&header)) {
        if (error)
            *error = Damaged(path, file ? file->Message() : why);
        return false;
    }
    info->width = header.width;
    info->height = header.height;
    info->cmyk = header.cmyk;
    info->bits = header.bits;
    info->floatingPoint = header.floatingPoint;
    info->unwritten = header.unwritten;
    return true;
}

QString UnreadSamples(const ImageInfo& info) {
    if (info.floatingPoint)
        return QStringLiteral("%1-bit floating-point").arg(info.bits);
    if (info.bits > 8 && info.bits != 16)
        return QStringLiteral("%1-bit").arg(info.bits);
    return {};
}

ReadResult OpenTIFF(const QString& path, const ReadOptions& options) {
    ReadResult result;
    QString why;
    bool unopenable = true;
    int descriptor = -1;
    std::unique_ptr<decoders::TiffFile> file = path.isEmpty() ? nullptr : Open(path, &why, &unopenable, &descriptor);
    if (unopenable) {
        result.error = BrindleStrings::kErrUnableToOpen();
        return result;
    }
    if (!file) {
        // A missing decoder module is said in an alert; a damaged file is refused quietly.
        result.error = Damaged(path, why);
        result.alert = true;
        return result;
    }
    decoders::TiffHeader header;
    if (!file->Header(&header)) {
        result.error = Damaged(path, file->Message());
        return result;
    }
    // The intake refuses these already; a file changed since it was listed meets the same rule here.
    ImageInfo info;
    info.bits = header.bits;
    info.floatingPoint = header.floatingPoint;
    if (!UnreadSamples(info).isEmpty()) {
        result.error = BrindleStrings::kErrTIFFBitDepth();
        result.alert = true;
        return result;
    }
    if (header.unwritten) {
        result.error = Damaged(path, QStringLiteral("its picture data was not all written."));
        result.alert = true;
        return result;
    }
    const int bits = header.bits;
    const int64_t width = header.width;
    const int64_t height = header.height;
    QString refused;
    if (!options.limits.Allows(width, height, &refused) ||
        !FileHoldsPicture(path, width, height, file->MinimumCodedBytes(width, height, bits), &refused)) {
        result.error = Damaged(path, refused);
        result.alert = true;
        return result;
    }
    QString reason;
    if (!file->BeginRows(width, height, &reason)) {
        result.error = BrindleStrings::kErrReadingTIFFBands() + QLatin1Char('\n') + reason;
        result.alert = true;
        return result;
    }
    std::unique_ptr<LargePicture> picture =
        AllocateTarget(width, height, options, BrindleStrings::kErrAllocatingTIFF(), file->Profile(), &result);
    if (!picture)
        return result;

    SharedRead shared(std::move(file), descriptor, path, *picture);
    QString message;
    ProgressPacer pacer(height, options);
    const int64_t band = pacer.BandHeight();
    const int64_t bands = pacer.Bands();
    // Rows [first, first + count), written top down.
    auto readRows = [&](int64_t first, int64_t count) { return shared.ReadRows(first, count, *picture, &message); };
    bool read = true;
    int64_t done = 0;
    for (int64_t j = 0; read && j < bands; ++j) {
        // Without a bar to advance, the rows after the first band are read at once: the threads that share them
        // meet once instead of at every band.
        if (j == 1) {
            pacer.Decide();
            if (!pacer.Shown())
                break;
        }
        read = readRows(done, band);
        done += band;
        if (j >= 1)
            pacer.Advance();
    }
    // The rows after the last full band read; the whole image when it has fewer than ten rows.
    if (read && done < height)
        read = readRows(done, height - done);
    result.progressShown = pacer.Shown();
    pacer.Finish();
    if (!read) {
        result.error = Damaged(path, message.isEmpty() ? QStringLiteral("the image data is damaged.") : message);
        return result;
    }
    result.picture = std::move(picture);
    return result;
}

} // namespace softproof::TiffReader
