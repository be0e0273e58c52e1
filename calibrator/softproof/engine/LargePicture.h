#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace softproof {

// Limits on a picture whose size comes from an image header, which is outside input. The soft-proof settings may
// change them; the defaults refuse what no photograph needs.
struct PictureLimits {
    int64_t maxPixels = 400'000'000;
    int64_t maxSide = 100'000;

    // True when width x height is a size these limits take (both sides at least 1). Otherwise false, and *error
    // (when given) says why in words for the user.
    bool Allows(int64_t width, int64_t height, QString* error = nullptr) const;
};

// a x b without overflow: false (and *product untouched) when either is negative or the product exceeds int64.
bool CheckedMultiply(int64_t a, int64_t b, int64_t* product);

// The soft-proof window's scratch file "SoftProof VM": in the user's cache folder ($XDG_CACHE_HOME, default
// ~/.cache) under the program's own folder programFolder, never in the preferences folder. The folder is created
// when missing; the file itself is not.
QString SoftProofScratchPath(const QString& programFolder);

// The RGB raster every image reader fills: three bytes a pixel (red, green, blue), rows top to bottom, 8 bits a
// channel, zero-filled when created. It lives in memory, or in a backing file of which one mapping window (100 MiB
// unless told otherwise) is mapped at a time; while rows are written in turn (SetRow, MutableRow) the window lets go
// of the pages written every few MiB, so they stay in the page cache and not in the program's resident memory. It
// carries the embedded ICC profile of the image it holds.
//
// Row() and MutableRow() give a pointer that stays valid until the next call on the same picture (a file-backed
// picture may move its window); they are for one thread, but for MutableRow() of a memory picture, whose rows stay
// where they are and which several threads may call at once for rows or columns of their own. ReadPixels() copies and
// VisitRows() lends rows in place; both may be called from several threads at once (while nothing writes the picture).
// The backing file is the caller's: the picture neither deletes nor renames it.
class LargePicture {
public:
    static constexpr int64_t kBytesPerPixel = 3;
    static constexpr int64_t kWindowBytes = 104'857'600;

    ~LargePicture();
    LargePicture(const LargePicture&) = delete;
    LargePicture& operator=(const LargePicture&) = delete;

    // A memory picture; nullptr with *error when the limits refuse the size or the memory cannot be had.
    static std::unique_ptr<LargePicture> CreateInMemory(int64_t width, int64_t height, const PictureLimits& limits,
                                                        QString* error = nullptr);
    // A file-backed picture in the file at path (created, or emptied when it exists). Refused with *error when the
    // limits refuse the size, the file cannot be made, or its volume has not the room for it.
    static std::unique_ptr<LargePicture> CreateFileBacked(int64_t width, int64_t height, const QString& path,
                                                          const PictureLimits& limits, QString* error = nullptr,
                                                          int64_t windowBytes = kWindowBytes);
    // A memory picture when memory allows it, else a file-backed one at backingPath. An empty backingPath means
    // memory only: what does not fit in memory is refused. memoryBudget, when not negative, is the most a memory
    // picture may take in place of what the system has available.
    static std::unique_ptr<LargePicture> Allocate(int64_t width, int64_t height, const QString& backingPath,
                                                  const PictureLimits& limits, QString* error = nullptr,
                                                  int64_t memoryBudget = -1);
    // Whether a memory picture of that many bytes fits the memory the program may take now.
    static bool MemoryAllows(int64_t bytes);

    int64_t Width() const { return width_; }
    int64_t Height() const { return height_; }
    int64_t RowBytes() const { return width_ * kBytesPerPixel; }
    bool IsFileBacked() const { return fd_ >= 0; }
    const QString& BackingPath() const { return path_; }

    // Stores row y from RowBytes() bytes of RGB; false (nothing stored) when y is outside the picture.
    bool SetRow(int64_t y, const uint8_t* rgb);
    // Copies count pixels of row y from column x into dst (count x 3 bytes); false when the span is outside.
    bool ReadPixels(int64_t x, int64_t y, int64_t count, uint8_t* dst) const;
    // Calls visit(y, pixels) for each row y of [first, first + rows), pixels pointing at column x of it in place
    // (count pixels, valid during the call). A memory picture takes no lock; a file-backed one takes its lock once
    // for all the rows. False (the visits so far made) when the span is outside or a row cannot be mapped.
    bool VisitRows(int64_t x, int64_t count, int64_t first, int64_t rows,
                   const std::function<void(int64_t y, const uint8_t* pixels)>& visit) const;
    // Row y (RowBytes() bytes), or nullptr when y is outside the picture or its window cannot be mapped.
    const uint8_t* Row(int64_t y) const;
    uint8_t* MutableRow(int64_t y);

    // The embedded ICC profile of the image, empty when it has none.
    const QByteArray& EmbeddedProfile() const { return profile_; }
    void SetEmbeddedProfile(QByteArray profile) { profile_ = std::move(profile); }

private:
    LargePicture(int64_t width, int64_t height) : width_(width), height_(height) {}
    uint8_t* RowLocked(int64_t y) const;
    // Lets go of the window's written pages before writtenEnd, once they add up to the release step.
    void ReleaseWrittenLocked(const uint8_t* writtenEnd);

    int64_t width_ = 0;
    int64_t height_ = 0;
    QByteArray profile_;
    // Memory form.
    uint8_t* memory_ = nullptr;
    // File-backed form: the file and the mapped window of rows [windowFirst_, windowFirst_ + windowRows_).
    int fd_ = -1;
    QString path_;
    int64_t windowRowsMax_ = 0;
    mutable uint8_t* map_ = nullptr;
    mutable int64_t mapLength_ = 0;
    mutable int64_t mapSkip_ = 0;
    mutable int64_t mapReleased_ = 0; // bytes from map_ on already let go of
    mutable int64_t windowFirst_ = -1;
    mutable int64_t windowRows_ = 0;
    mutable std::mutex mutex_;
};

} // namespace softproof
