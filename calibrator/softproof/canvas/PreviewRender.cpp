/*
 * Cuts a crop out of a large picture at screen size, converts its colours and wraps the result for
 * the painter. CutView checks the crop, makes a picture and has BoxScale fill it, with the
 * destination rows shared out in bands over threads. Render then converts that picture through the
 * view's transforms, and BlitImage presents the converted pixels as a QImage without copying them.
 * PreviewPicture owns the pixels on the way, while the RgbRows and the image only point into it,
 * so the picture must stay alive and unresized while they are in use.
 */
#include "calibrator/softproof/canvas/PreviewRender.h"

#include "calibrator/softproof/canvas/SoftProofView.h"
#include "calibrator/softproof/engine/BandWorkers.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace softproof {

namespace {

// The largest side a preview picture may have (RgbRows takes no more).
constexpr int64_t kMaxSide = int64_t(1) << 20;

// The source span [first, end) of each of n destination cells over a source of length, as a box partition when
// shrinking and one source pixel a cell when enlarging.
struct Span {
    int64_t first, end;
};
std::vector<Span> Spans(int64_t length, int64_t n) {
    std::vector<Span> spans(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        // Neighbouring cells share their boundary, so shrinking neither skips nor repeats a source
        // pixel: 10 pixels in 4 cells give [0, 2), [2, 5), [5, 7) and [7, 10).
        int64_t first = i * length / n;
        int64_t end = (i + 1) * length / n;
        // When enlarging, the division can give an empty cell, which would make the mean divide by
        // zero. Widening it to one pixel repeats the source: 3 pixels in 5 cells read pixels 0, 0,
        // 1, 1, 2.
        if (end <= first)
            end = first + 1;
        spans[static_cast<size_t>(i)] = {first, std::min(end, length)};
    }
    return spans;
}

// Destination rows [rowFirst, rowEnd) of the box scale. The source rows of each destination row are read in place,
// under one lock for a file-backed picture.
bool ScaleRows(const LargePicture& picture, int64_t x, int64_t y, int64_t w, const std::vector<Span>& columns,
               const std::vector<Span>& rows, int64_t rowFirst, int64_t rowEnd, RgbRows& destination) {
    const size_t width = static_cast<size_t>(destination.width);
    // Three running totals for each destination pixel, allocated once for the band and used again
    // for each of its rows.
    std::vector<uint64_t> sums(width * 3);
    const auto add = [&](int64_t, const uint8_t* line) {
        for (size_t i = 0; i < width; ++i) {
            // Column spans count from the crop's left edge, so line must start at source column x,
            // not at column 0 of the picture.
            const Span c = columns[i];
            uint64_t red = 0, green = 0, blue = 0;
            for (const uint8_t* p = line + c.first * 3; p < line + c.end * 3; p += 3) {
                red += p[0];
                green += p[1];
                blue += p[2];
            }
            sums[i * 3] += red;
            sums[i * 3 + 1] += green;
            sums[i * 3 + 2] += blue;
        }
    };
    for (int64_t j = rowFirst; j < rowEnd; ++j) {
        const Span rowSpan = rows[static_cast<size_t>(j)];
        // The totals belong to one destination row; left over, they would brighten the next one.
        std::fill(sums.begin(), sums.end(), 0);
        if (!picture.VisitRows(x, w, y + rowSpan.first, rowSpan.end - rowSpan.first, add))
            return false;
        uint8_t* out = destination.data + j * destination.stride;
        const uint64_t rowCount = static_cast<uint64_t>(rowSpan.end - rowSpan.first);
        for (size_t i = 0; i < width; ++i) {
            // The block's pixel count, at least 1 because no span is empty. Adding n / 2 below
            // rounds to the nearest value: a sum of 10 over 4 pixels gives 12 / 4 = 3 instead of
            // 2.
            const uint64_t n = rowCount * static_cast<uint64_t>(columns[i].end - columns[i].first);
            for (size_t c = 0; c < 3; ++c)
                out[i * 3 + c] = static_cast<uint8_t>((sums[i * 3 + c] + n / 2) / n);
        }
    }
    return true;
}

} // namespace

PreviewPicture PreviewPicture::Make(int64_t width, int64_t height) {
    PreviewPicture picture;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return picture;
    // The side limit is checked first, so the product is at most 3 x 2^40 and fits in 64 bits.
    picture.pixels.assign(static_cast<size_t>(width * height * 3), 0);
    picture.width = width;
    picture.height = height;
    return picture;
}

bool PreviewPicture::Measures(int64_t w, int64_t h) const {
    // The limits are tested before the product is formed, which keeps w * h * 3 from overflowing.
    // An empty picture does not even measure 0 x 0.
    return width == w && height == h && w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
           pixels.size() >= static_cast<size_t>(w * h * 3);
}

RgbRows PreviewPicture::Rows() {
    RgbRows rows;
    // An empty or inconsistent picture gives default RgbRows instead of a pointer to too small a
    // buffer.
    if (!Measures(width, height))
        return rows;
    rows.data = pixels.data();
    rows.width = width;
    rows.height = height;
    rows.stride = width * 3;
    return rows;
}

// The cast only reuses the other overload, which changes no member; the pointer it returns is
// writable all the same, so callers must not write through it.
RgbRows PreviewPicture::Rows() const { return const_cast<PreviewPicture*>(this)->Rows(); }

int ScaleThreads(int64_t pixels) {
    constexpr int64_t kPixelsPerThread = 1 << 16;
    // hardware_concurrency() may return 0 when the count is unknown; at least 1 keeps the clamp's
    // bounds in order. On 8 cores, 1920 x 1080 pixels ask for 31 threads and get 8, while 300 x
    // 200 ask for 0 and get 1.
    const int64_t cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::clamp<int64_t>(pixels / kPixelsPerThread, 1, cores));
}

namespace {

bool Inside(const LargePicture& picture, int64_t x, int64_t y, int64_t w, int64_t h) {
    // Comparing x with Width() - w avoids the sum x + w, which could overflow for a huge x.
    return x >= 0 && y >= 0 && w > 0 && h > 0 && x <= picture.Width() - w && y <= picture.Height() - h;
}

} // namespace

bool BoxScale(const LargePicture& picture, int64_t x, int64_t y, int64_t w, int64_t h, RgbRows& destination,
              int threads) {
    if (!destination.Validate() || destination.bytesPerSample != 1 || !Inside(picture, x, y, w, h))
        return false;
    const std::vector<Span> columns = Spans(w, destination.width);
    const std::vector<Span> rows = Spans(h, destination.height);
    // More threads than destination rows would have nothing to do.
    threads = static_cast<int>(std::clamp<int64_t>(threads, 1, destination.height));
    std::atomic<bool> ok = true;
    RunBands(destination.height, BandRows(destination.height, threads), threads, [&](int64_t first, int64_t count) {
        // Once a band has failed, bands that start later are skipped. The destination may then be
        // partly written, which is why CutView scales into a picture of its own and moves it to
        // out only on success.
        if (ok.load(std::memory_order_relaxed) &&
            !ScaleRows(picture, x, y, w, columns, rows, first, first + count, destination))
            ok = false;
    });
    return ok;
}

CutFailure CutView(const LargePicture& picture, const ViewCrop& view, int64_t w, int64_t h, PreviewPicture& out) {
    if (!Inside(picture, view.fSX, view.fSY, view.fSW, view.fSH))
        return CutFailure::Clip;
    PreviewPicture screen = PreviewPicture::Make(w, h);
    if (screen.IsEmpty())
        return CutFailure::Picture;
    RgbRows rows = screen.Rows();
    if (!BoxScale(picture, view.fSX, view.fSY, view.fSW, view.fSH, rows, ScaleThreads(w * h)))
        return CutFailure::Scale;
    out = std::move(screen);
    return CutFailure::None;
}

PreviewRendering ChoosePreviewRendering(bool simulatePaperColor, bool hasProof) {
    // Without an output profile there is nothing to simulate, so the paper-colour choice has no
    // effect.
    if (!hasProof)
        return PreviewRendering::Display;
    return simulatePaperColor ? PreviewRendering::Proofing : PreviewRendering::DisplayProof;
}

ColourTransforms::Outcome Render(SoftProofView& view, const PreviewPicture& base, PreviewPicture& out,
                                 PreviewRendering rendering, const LcmsProfile* proof) {
    // A picture that already has the right size keeps its buffer from paint to paint. When out is
    // base, the conversion runs in place.
    if (&out != &base && !out.Measures(base.width, base.height))
        out = PreviewPicture::Make(base.width, base.height);
    const RgbRows source = base.Rows();
    RgbRows destination = out.Rows();
    ColourTransforms& transforms = view.Transforms();
    const ProofingSettings settings = view.Proofing();
    switch (rendering) {
    case PreviewRendering::Proofing:
        return transforms.DoMakePictureUsingProofingTransform(source, destination, view.WorkingSpace(),
                                                              view.DisplayProfile(), proof, settings);
    case PreviewRendering::DisplayProof:
        return transforms.DoMakePictureUsingDisplayProfile(source, destination, view.WorkingSpace(),
                                                           view.DisplayProfile(), proof, settings);
    case PreviewRendering::Display:
        break;
    }
    return transforms.DoMakePictureUsingDisplayProfile(source, destination, view.WorkingSpace(), view.DisplayProfile(),
                                                       nullptr, settings);
}

QImage BlitImage(const PreviewPicture& picture, int64_t deviceWidth, int64_t deviceHeight, double scaleFactor) {
    if (!picture.Measures(deviceWidth, deviceHeight))
        return {};
    // The row length is given because QImage otherwise expects rows padded to 4 bytes: 5 pixels
    // take 15 bytes here, not 16.
    QImage image(picture.pixels.data(), static_cast<int>(deviceWidth), static_cast<int>(deviceHeight),
                 static_cast<qsizetype>(deviceWidth * 3), QImage::Format_RGB888);
    // With the ratio set, the painter measures the image in points: 800 device pixels at a factor
    // of 2 cover 400 points.
    image.setDevicePixelRatio(scaleFactor > 0 ? scaleFactor : 1.0);
    return image;
}

} // namespace softproof
