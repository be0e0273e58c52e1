#pragma once

#include "calibrator/softproof/engine/ColourTransforms.h"
#include "calibrator/softproof/engine/LargePicture.h"
#include "calibrator/softproof/engine/RgbRows.h"
#include "calibrator/softproof/engine/ViewCrop.h"

#include <QImage>

#include <cstdint>
#include <vector>

namespace softproof {

class SoftProofView;

// A screen-size picture of packed 8-bit RGB (rows of width x 3 bytes, no gaps): the form the canvases keep their
// crops in and hand to the painter.
struct PreviewPicture {
    std::vector<uint8_t> pixels;
    int64_t width = 0;
    int64_t height = 0;

    // A black picture of that size; empty when the size is not positive or too large for one buffer.
    static PreviewPicture Make(int64_t width, int64_t height);
    bool IsEmpty() const { return pixels.empty(); }
    // True when the picture measures width x height and its buffer holds all of those pixels.
    bool Measures(int64_t w, int64_t h) const;
    RgbRows Rows();
    RgbRows Rows() const; // for reading only
};

// Box-resamples the crop (x, y, w, h) of the picture to the whole of destination: each destination pixel is the
// mean of the block of source pixels it covers (one pixel when enlarging). Rows are shared out over threads. False
// when the crop does not lie inside the picture, the destination is not 8-bit or a row could not be read.
bool BoxScale(const LargePicture& picture, int64_t x, int64_t y, int64_t w, int64_t h, RgbRows& destination,
              int threads);

// Cuts the view rectangle (fSX, fSY, fSW, fSH) out of the picture and box-scales it to a new picture of w x h into
// out (left as it was on failure). Says what failed: the rectangle does not lie in the picture, the picture of that
// size cannot be made, or the picture's rows cannot be read.
enum class CutFailure { None, Clip, Picture, Scale };
CutFailure CutView(const LargePicture& picture, const ViewCrop& view, int64_t w, int64_t h, PreviewPicture& out);

// One thread per core, but none for less than 64 Ki destination pixels.
int ScaleThreads(int64_t pixels);

// Which engine rendering the preview uses, by the paper-colour box and the output profile in effect (the chosen
// profile while the preview box is ticked, else none).
enum class PreviewRendering {
    Display,      // the display transform, no output profile
    DisplayProof, // the display transform with the output profile in its chain
    Proofing,     // the proofing transform simulating the output profile
};
PreviewRendering ChoosePreviewRendering(bool simulatePaperColor, bool hasProof);

// Puts base into out (made base's size; out may be base itself) through the view's transforms: the chosen rendering
// with proof as the output profile (nullptr for none).
ColourTransforms::Outcome Render(SoftProofView& view, const PreviewPicture& base, PreviewPicture& out,
                                 PreviewRendering rendering, const LcmsProfile* proof);

// The picture as an image of deviceWidth x deviceHeight pixels at that scale factor, sharing its pixels (valid
// while the picture is unchanged); a null image when the picture does not measure that size.
QImage BlitImage(const PreviewPicture& picture, int64_t deviceWidth, int64_t deviceHeight, double scaleFactor);

} // namespace softproof
