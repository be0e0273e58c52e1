// The HEIC decoder module: libheif with its codecs, loaded when the first HEIC file is opened.
#include "calibrator/softproof/engine/PictureDecoders.h"
#include "platform/modules/ModuleLoader.h"

#include <libheif/heif.h>

#include <algorithm>

namespace softproof::decoders {

namespace {

// These deleters give each object back to the libheif function for its kind, so an early return
// releases what was made.
struct HeifContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct HeifImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};

// The primary image of a HEIC file held in memory.
class HeicImage final : public WholeImage {
public:
    // Parses the container and takes the primary image's handle; pixels are decoded in Decode.
    // data_ is set first because the context reads those bytes in place, so they must stay
    // unchanged as long as the context lives.
    bool Open(const QByteArray& data, int64_t maxSide, QString* why) {
        data_ = data;
        context_.reset(heif_context_alloc());
        if (!context_) {
            *why = QStringLiteral("out of memory.");
            return false;
        }
        // The library takes an int, so the limit is capped in 64 bits before the cast: a maxSide
        // of 5000000000 is passed as 1073741824.
        heif_context_set_maximum_image_size_limit(context_.get(),
                                                  static_cast<int>(std::min<int64_t>(maxSide, 1 << 30)));
        heif_error status = heif_context_read_from_memory_without_copy(context_.get(), data_.constData(),
                                                                       static_cast<size_t>(data_.size()), nullptr);
        // The handle is asked for only after a good read, so one check below serves both calls and
        // reports the message of the one that failed.
        heif_image_handle* handle = nullptr;
        if (status.code == heif_error_Ok)
            status = heif_context_get_primary_image_handle(context_.get(), &handle);
        if (status.code != heif_error_Ok) {
            *why = QString::fromUtf8(status.message);
            return false;
        }
        handle_.reset(handle);
        return true;
    }

    int64_t Width() const override { return heif_image_handle_get_width(handle_.get()); }
    int64_t Height() const override { return heif_image_handle_get_height(handle_.get()); }

    QByteArray Profile() const override {
        QByteArray profile;
        if (const size_t size = heif_image_handle_get_raw_color_profile_size(handle_.get()); size > 0) {
            profile.resize(static_cast<qsizetype>(size));
            if (heif_image_handle_get_raw_color_profile(handle_.get(), profile.data()).code != heif_error_Ok)
                profile.clear();
        }
        return profile;
    }

    // The rows handed out point into image_ and are not copied, so they last only until the next
    // Decode or the end of this object.
    bool Decode(RgbImage* rows, QString* why) override {
        heif_image* decoded = nullptr;
        const heif_error status =
            heif_decode_image(handle_.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr);
        // Owned before the status is looked at, so an image returned beside an error is released
        // too.
        image_.reset(decoded);
        if (status.code != heif_error_Ok || !image_) {
            *why = QString::fromUtf8(status.message);
            return false;
        }
        int stride = 0;
        const uint8_t* plane = heif_image_get_plane_readonly(image_.get(), heif_channel_interleaved, &stride);
        const int64_t width = Width();
        const int64_t height = Height();
        // A row may be padded but not shorter than its pixels: at width 100 a stride of 300 or 304
        // passes and 299 is refused. The size must also match what Width and Height report.
        if (!plane || heif_image_get_width(image_.get(), heif_channel_interleaved) != width ||
            heif_image_get_height(image_.get(), heif_channel_interleaved) != height || stride < width * 3) {
            *why = QStringLiteral("the decoded image has an unexpected layout.");
            return false;
        }
        *rows = RgbImage{plane, width, height, stride};
        return true;
    }

private:
    // Members are destroyed from the last to the first: image, handle, context and then these
    // bytes, so the context does not outlive what it reads.
    QByteArray data_; // read by the context in place
    std::unique_ptr<heif_context, HeifContextDeleter> context_;
    std::unique_ptr<heif_image_handle, HeifHandleDeleter> handle_;
    std::unique_ptr<heif_image, HeifImageDeleter> image_;
};

std::unique_ptr<WholeImage> OpenHeic(const QByteArray& data, int64_t maxSide, QString* why) {
    auto image = std::make_unique<HeicImage>();
    if (!image->Open(data, maxSide, why))
        return nullptr;
    return image;
}

const HeifDecoder kDecoder{&OpenHeic};

} // namespace

} // namespace softproof::decoders

TAMSIN_MODULE_ENTRY(softproof::decoders::HeifDecoder, softproof::decoders::kDecoder)
