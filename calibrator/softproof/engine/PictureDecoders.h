#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// The calls of the picture decoders that live in modules of their own (libheif, LibRaw, libtiff; see
// platform/modules/ModuleLoader.h): only the decoding itself. Checks against the picture limits, the picture's
// allocation, progress and the error texts stay with the readers that use them.
namespace softproof::decoders {

// Decoded RGB rows of 8 bits a sample: height rows of width x 3 bytes, stride bytes apart.
struct RgbImage {
    const uint8_t* data = nullptr;
    int64_t width = 0;
    int64_t height = 0;
    int64_t stride = 0;
};

// An opened HEIC or RAW file: its size from the header, then its pixels once decoded.
class WholeImage {
public:
    virtual ~WholeImage() = default;
    virtual int64_t Width() const = 0;
    virtual int64_t Height() const = 0;
    // The embedded ICC profile (HEIC), empty when there is none.
    virtual QByteArray Profile() const = 0;
    // Decodes the image; the rows stay valid while this object lives. False with *why in words for the user.
    virtual bool Decode(RgbImage* image, QString* why) = 0;
};

// libheif: the primary image of the HEIC file held in data (kept by the image), no side above maxSide.
struct HeifDecoder {
    static constexpr const char* kModule = "heif";
    static constexpr int kVersion = 1;
    std::unique_ptr<WholeImage> (*open)(const QByteArray& data, int64_t maxSide, QString* why);
};

// LibRaw: the RAW file at path with its default development into sRGB; headerOnly settles the final size for a
// header query (such an image is not decoded).
struct RawDecoder {
    static constexpr const char* kModule = "raw";
    static constexpr int kVersion = 1;
    std::unique_ptr<WholeImage> (*open)(const QString& path, bool headerOnly, QString* why);
};

// The header facts of a TIFF's first image.
struct TiffHeader {
    int64_t width = 0;
    int64_t height = 0;
    int bits = 1;
    // The samples are IEEE floating-point numbers.
    bool floatingPoint = false;
    // The photometric interpretation is separated inks (CMYK), whatever the count of samples.
    bool cmyk = false;
    // A strip or tile was never written: its offset or its byte count is 0 (the file's header lies at offset 0, and
    // libtiff would read the header's bytes as its pixels).
    bool unwritten = false;
};

// An opened TIFF file (its first image), read row by row.
class TiffFile {
public:
    virtual ~TiffFile() = default;
    // Whether libtiff opened it.
    virtual bool Opened() const = 0;
    // The first error libtiff reported for this file; empty when none.
    virtual QString Message() const = 0;
    // The header facts; false when the size tags are missing.
    virtual bool Header(TiffHeader* header) = 0;
    // The fewest bytes the coded data of a width x height image can take at bits a sample; 0 when unbounded.
    virtual int64_t MinimumCodedBytes(int64_t width, int64_t height, int bits) = 0;
    // The embedded ICC profile, empty when there is none.
    virtual QByteArray Profile() = 0;
    // Prepares the rows of the width x height image; false with libtiff's reason when they cannot be read.
    virtual bool BeginRows(int64_t width, int64_t height, QString* reason) = 0;
    // The rows and columns decoded at once (a strip or a tile, also through the RGBA interface, where a strip or row
    // of tiles too large for its piece of rows leaves any rows a chunk), and the most bytes held for them, once
    // BeginRows has been called: a caller that shares an image among several opened files gives each whole chunks.
    virtual int64_t ChunkRows() const = 0;
    // The first row (top down) of the chunk that holds row y: a chunk's edge, wherever the stored rows start.
    virtual int64_t ChunkEdge(int64_t y) const = 0;
    virtual int64_t ChunkColumns() const = 0;
    virtual int64_t ChunkBytes() const = 0;
    // The columns [left, left + columns) of the rows [first, first + count), top down, each written as 3 RGB bytes a
    // pixel from column left on of the row that row(y) gives (the whole row, valid until the next call; nullptr
    // refuses the row); false when a row cannot be decoded or is refused, or when left is not at a chunk's edge.
    // Separate files may read at once on separate threads, into separate rows or separate columns.
    virtual bool ReadRows(int64_t first, int64_t count, int64_t left, int64_t columns,
                          const std::function<uint8_t*(int64_t y)>& row) = 0;
};

// libtiff: the file open for reading on descriptor fd (which the file closes, also when libtiff refuses it); name
// names it in libtiff's messages.
struct TiffDecoder {
    static constexpr const char* kModule = "tiff";
    static constexpr int kVersion = 7;
    std::unique_ptr<TiffFile> (*open)(int fd, const QString& name);
};

} // namespace softproof::decoders
