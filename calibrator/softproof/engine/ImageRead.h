#pragma once

#include "calibrator/softproof/engine/LargePicture.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace softproof {

// The soft-proof window's side of a long read: the readers hide the preview and show a bar of max steps when the
// first band predicts a read longer than 40 ticks, advance it band by band and hide it when the read ends, also
// when it fails.
class ReadProgress {
public:
    virtual ~ReadProgress() = default;
    virtual void Show(int64_t max) = 0;
    virtual void Increment() = 0;
    virtual void Hide() = 0;
};

// How a read is made. Mode 1 reads into a memory picture only and never shows progress (the proof-view pages);
// any other mode may back the picture by backingPath and shows progress through progress (the soft-proof window).
// Before reading into backingPath again the caller releases the picture that lives there.
struct ReadOptions {
    int64_t mode = 0;
    QString backingPath;
    PictureLimits limits;
    ReadProgress* progress = nullptr;
    // The most a memory picture may take; negative: what the system has available.
    int64_t memoryBudget = -1;
    // Time in ticks of 1/60 s; the steady clock when empty.
    std::function<double()> ticks;
};

// What a read gives: the picture (null when the read failed) with the embedded profile it carries, the error of a
// failed read in words for the user, whether the soft-proof window shows that error in an alert (the allocation and
// bit-depth errors) or refuses the file quietly, a note on an embedded profile that was ignored, and whether this
// read showed the progress bar.
struct ReadResult {
    std::unique_ptr<LargePicture> picture;
    QString error;
    bool alert = false;
    QString profileNote;
    bool progressShown = false;

    bool Ok() const { return picture != nullptr; }
};

// The size and colour facts of an image header.
struct ImageInfo {
    int64_t width = 0;
    int64_t height = 0;
    // JPEG: -1 unknown, 0 gray, 1 RGB, 2 YCbCr, 3 CMYK, 4 YCCK. Other kinds: -1.
    int64_t colorType = -1;
    // TIFF: the photometric interpretation says separated inks (CMYK), whatever the count of samples.
    bool cmyk = false;
    // TIFF: bits a sample, and whether the samples are floating-point numbers. Other kinds: 0 and false.
    int64_t bits = 0;
    bool floatingPoint = false;
    // TIFF: a strip or tile of the image was never written (its place or length in the file left 0, as a writer cut
    // short leaves them). Other kinds: false.
    bool unwritten = false;
};

// A 16-bit sample as an 8-bit one: the nearest of the 256 levels (65535 / 255 = 257 exactly). Every reader takes
// deeper samples to the picture's 8 bits through this one rule.
constexpr uint8_t EightBitSample(uint16_t sample) { return static_cast<uint8_t>((sample + 128u) / 257u); }

// Paces the progress of a read of height rows: band height B = height div 10, N bands, R rows left over. Step(i)
// after row i (or band start i) is stored; the first band point after row 0 estimates the whole read and shows the
// bar when the estimate exceeds 40 ticks.
class ProgressPacer {
public:
    ProgressPacer(int64_t height, const ReadOptions& options);
    ~ProgressPacer();

    int64_t BandHeight() const { return band_; }
    int64_t Bands() const { return bands_; }
    int64_t Remainder() const { return remainder_; }
    // The row-wise step (JPEG, PNG): at every band point i.
    void Step(int64_t row);
    // The band-wise decision (TIFF): once, at the start of band 1.
    void Decide();
    // One step of the bar when it is shown.
    void Advance();
    // Hides the bar when this read showed it; also done by the destructor, so a failed read hides it too.
    void Finish();
    bool Shown() const { return shown_; }

private:
    double Now() const;

    ReadProgress* progress_ = nullptr;
    std::function<double()> ticks_;
    int64_t band_ = 0;
    int64_t bands_ = 0;
    int64_t remainder_ = 0;
    double start_ = 0;
    bool estimated_ = false;
    bool shown_ = false;
    bool hidden_ = false;
};

// The embedded profile bytes when Little CMS opens them as a profile; otherwise empty, with *note saying that the
// image's profile was ignored (when there were bytes).
QByteArray CheckedEmbeddedProfile(const QByteArray& bytes, QString* note);

// Allocates the target of a read by its mode (memory only for mode 1) and gives it the embedded profile when Little
// CMS opens it (else a note in result). On refusal result's error holds the kind's allocation text and the reason.
std::unique_ptr<LargePicture> AllocateTarget(int64_t width, int64_t height, const ReadOptions& options,
                                             const QString& kindError, const QByteArray& profile, ReadResult* result);

// The error of a picture row that cannot be stored (its scratch file cannot be mapped).
QString ScratchFileError();

// Whether the compressed picture file at path is large enough to hold a picture of width x height whose coded data
// needs at least minimumBytes; otherwise *why says so. Checked before anything is allocated, so that a few bytes
// claiming a huge picture are refused at once instead of being decoded into gigabytes.
bool FileHoldsPicture(const QString& path, int64_t width, int64_t height, int64_t minimumBytes, QString* why);
// Deflate expands its input at most about 1032 times.
constexpr int64_t kMaxDeflateRatio = 1032;

} // namespace softproof
