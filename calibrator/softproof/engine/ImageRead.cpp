/*
 * Serves a picture read at its edges: it turns away files too small for their claimed size,
 * allocates the target picture, vets the embedded profile and paces the progress bar.
 * AllocateTarget passes the profile through CheckedEmbeddedProfile, so a bad profile costs only a
 * note while a refused allocation ends the read with an alert. ProgressPacer keeps its own state
 * and times the read from its construction, so it has to be created just before the first row is
 * read.
 */
#include "calibrator/softproof/engine/ImageRead.h"

#include <QFileInfo>

#include <lcms2.h>

#include <chrono>
#include <cmath>

namespace softproof {

ProgressPacer::ProgressPacer(int64_t height, const ReadOptions& options)
    : progress_(options.mode == 1 ? nullptr : options.progress), ticks_(options.ticks) {
    // Integer division can give more than ten bands: 1234 rows make 10 bands of 123 with 4 left
    // over, 19 rows make 19 bands of 1. Under 10 rows the band height is 0, which also turns the
    // pacing off.
    band_ = height / 10;
    bands_ = band_ != 0 ? height / band_ : 0;
    remainder_ = band_ != 0 ? height % band_ : 0;
    start_ = Now();
}

ProgressPacer::~ProgressPacer() { Finish(); }

double ProgressPacer::Now() const {
    if (ticks_)
        return ticks_();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count() * 60.0;
}

// Scales the time of the first band up to the whole read. With 1234 rows, 5 ticks for the first
// band give 5 * 10 + 4 / 123 * 5, rounded to 50, and the bar appears; 4 ticks round to 40 and it
// does not.
void ProgressPacer::Decide() {
    if (!progress_ || estimated_ || band_ == 0)
        return;
    estimated_ = true;
    const double elapsed = Now() - start_;
    const double estimate = std::round(elapsed * static_cast<double>(bands_) +
                                       (static_cast<double>(remainder_) / static_cast<double>(band_)) * elapsed);
    if (estimate > 40.0) {
        shown_ = true;
        progress_->Show(bands_);
        progress_->Increment();
    }
}

void ProgressPacer::Advance() {
    if (shown_ && !hidden_)
        progress_->Increment();
}

void ProgressPacer::Step(int64_t row) {
    if (!progress_ || band_ == 0 || row % band_ != 0)
        return;
    // Row 0 is a band point too, but too little has been read by then to estimate from.
    if (!estimated_ && row >= 1)
        Decide();
    Advance();
}

void ProgressPacer::Finish() {
    // The hidden flag makes a second call harmless, so a reader may finish early and the
    // destructor still hides the bar just once.
    if (shown_ && !hidden_) {
        hidden_ = true;
        progress_->Hide();
    }
}

QByteArray CheckedEmbeddedProfile(const QByteArray& bytes, QString* note) {
    if (bytes.isEmpty())
        return {};
    auto ignore = [note](const QString& why) {
        if (note)
            *note = QStringLiteral("The image's embedded colour profile was ignored: %1").arg(why);
        return QByteArray();
    };
    // The size the header declares must be what is there.
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    // The size is stored high byte first: 00 00 02 0C is 2 * 256 + 12 = 524. Fewer than 4 bytes
    // count as 0, so nothing is read past the end.
    const int64_t declared = bytes.size() >= 4 ? (int64_t{data[0]} << 24 | data[1] << 16 | data[2] << 8 | data[3]) : 0;
    if (bytes.size() < 132 || declared != bytes.size())
        return ignore(QStringLiteral("it is damaged."));
    // A context of its own with a silent error handler: a damaged profile is a note, never a message or an exit.
    cmsContext context = cmsCreateContext(nullptr, nullptr);
    cmsSetLogErrorHandlerTHR(context, [](cmsContext, cmsUInt32Number, const char*) {});
    cmsHPROFILE profile =
        cmsOpenProfileFromMemTHR(context, bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
    // Doubles as the verdict: still empty at the end means the profile is accepted.
    QString why;
    if (!profile) {
        why = QStringLiteral("it is damaged.");
    } else {
        // The picture is RGB (gray images are expanded): only an RGB or gray profile describes it, and only one
        // from which Little CMS can build a conversion is of use.
        // The colour space as the header's integer: a value outside Little CMS's enumeration is never held in it.
        const uint32_t space = uint32_t{data[16]} << 24 | uint32_t{data[17]} << 16 | uint32_t{data[18]} << 8 | data[19];
        if (space != uint32_t{cmsSigRgbData} && space != uint32_t{cmsSigGrayData}) {
            why = QStringLiteral("it is not an RGB or gray profile.");
        } else {
            cmsHPROFILE srgb = cmsCreate_sRGBProfileTHR(context);
            // Built only as a trial and deleted at once; the input format must match the profile's
            // channel count or the creation fails.
            cmsHTRANSFORM transform =
                cmsCreateTransformTHR(context, profile, space == uint32_t{cmsSigRgbData} ? TYPE_RGB_8 : TYPE_GRAY_8,
                                      srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
            if (!transform)
                why = QStringLiteral("it is damaged.");
            else
                cmsDeleteTransform(transform);
            cmsCloseProfile(srgb);
        }
        cmsCloseProfile(profile);
    }
    cmsDeleteContext(context);
    return why.isEmpty() ? bytes : ignore(why);
}

std::unique_ptr<LargePicture> AllocateTarget(int64_t width, int64_t height, const ReadOptions& options,
                                             const QString& kindError, const QByteArray& profile, ReadResult* result) {
    QString why;
    auto picture = LargePicture::Allocate(width, height, options.mode == 1 ? QString() : options.backingPath,
                                          options.limits, &why, options.memoryBudget);
    if (!picture) {
        result->error = kindError + QLatin1Char('\n') + why;
        result->alert = true;
        return nullptr;
    }
    picture->SetEmbeddedProfile(CheckedEmbeddedProfile(profile, &result->profileNote));
    return picture;
}

QString ScratchFileError() { return QStringLiteral("the picture's scratch file can't be written."); }

bool FileHoldsPicture(const QString& path, int64_t width, int64_t height, int64_t minimumBytes, QString* why) {
    // Width and height serve only the message. A missing file has size 0 and so fails any positive
    // minimum.
    if (QFileInfo(path).size() >= minimumBytes)
        return true;
    if (why)
        *why = QStringLiteral("the file is too small to hold the %1 x %2 pixels its header claims.")
                   .arg(width)
                   .arg(height);
    return false;
}

} // namespace softproof
