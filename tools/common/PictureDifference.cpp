/*
 * Adds up the absolute channel differences of two pictures, pixel by pixel. Pictures of different
 * size are not compared: the counts stay 0, and Within still answers false because sameSize is
 * false.
 */
#include "tools/common/PictureDifference.h"

#include <algorithm>
#include <cstdlib>

PictureDifference ComparePictures(const QImage& a, const QImage& b, bool withAlpha) {
    PictureDifference difference;
    difference.sameSize = a.size() == b.size();
    if (!difference.sameSize)
        return difference;
    const int channels = withAlpha ? 4 : 3;
    difference.samples = long(channels) * a.width() * a.height();
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Alpha comes last, so a count of three channels leaves it out.
            const int d[4] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))};
            for (int k = 0; k < channels; ++k) {
                difference.total += d[k];
                difference.worst = std::max(difference.worst, d[k]);
            }
        }
    return difference;
}
