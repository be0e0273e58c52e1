#pragma once

#include <QImage>

// How far a picture a tool draws lies from the committed one, channel by channel.
struct PictureDifference {
    bool sameSize = false;
    long total = 0;   // sum of the absolute channel differences
    long samples = 0; // channels compared: pixels times channels
    int worst = 0;    // largest single channel difference

    double Average() const { return samples > 0 ? double(total) / double(samples) : 0.0; }
    // Within an average and a worst difference per channel.
    bool Within(long averageTolerance, int worstTolerance) const {
        return sameSize && total <= averageTolerance * samples && worst <= worstTolerance;
    }
};

// Red, green and blue of every pixel, and alpha too when withAlpha.
PictureDifference ComparePictures(const QImage& a, const QImage& b, bool withAlpha);
