// The camera RAW decoder module: LibRaw, loaded when the first RAW file is opened.
#include "calibrator/softproof/engine/PictureDecoders.h"
#include "platform/modules/ModuleLoader.h"

#include <QFile>

#include <libraw.h>

namespace softproof::decoders {

namespace {

// One file goes through one LibRaw object: Open reads the size, Decode unpacks and develops. An
// object opened with headerOnly serves for the size, not for Decode.
class RawImage final : public WholeImage {
public:
    // Opens the file and takes the size after its rotation. A header query lets LibRaw settle the final size; a
    // read must not, since unpacking has to follow the open directly.
    bool Open(const QString& path, bool headerOnly, QString* why) {
        const int status = raw_->open_file(QFile::encodeName(path).constData());
        if (status != LIBRAW_SUCCESS) {
            *why = QString::fromUtf8(libraw_strerror(status));
            return false;
        }
        if (headerOnly)
            raw_->adjust_sizes_info_only();
        const libraw_image_sizes_t& sizes = raw_->imgdata.sizes;
        // The bit of value 4 in flip marks a quarter turn, which swaps the sides: 6000 x 4000 with
        // flip 6 becomes 4000 x 6000, while flip 3, a half turn, keeps the size.
        const bool turned = (sizes.flip & 4) != 0;
        width_ = turned ? sizes.iheight : sizes.iwidth;
        height_ = turned ? sizes.iwidth : sizes.iheight;
        return true;
    }

    int64_t Width() const override { return width_; }
    int64_t Height() const override { return height_; }
    QByteArray Profile() const override { return {}; }

    bool Decode(RgbImage* rows, QString* why) override {
        // Set before dcraw_process, which develops by these parameters; the layout check below
        // accepts 8-bit samples only.
        raw_->imgdata.params.output_bps = 8;
        int status = raw_->unpack();
        if (status == LIBRAW_SUCCESS)
            status = raw_->dcraw_process();
        // dcraw_make_mem_image writes its own error into status, so the pointer and the status are
        // both tested afterwards.
        image_.reset(status == LIBRAW_SUCCESS ? raw_->dcraw_make_mem_image(&status) : nullptr);
        if (!image_ || status != LIBRAW_SUCCESS) {
            *why = QString::fromUtf8(libraw_strerror(status));
            return false;
        }
        const int64_t width = image_->width;
        const int64_t height = image_->height;
        // The rows are handed on as packed, without padding, so the data must hold width x height
        // x 3 bytes: 72000000 for 4000 x 6000.
        if (image_->type != LIBRAW_IMAGE_BITMAP || image_->colors != 3 || image_->bits != 8 ||
            static_cast<int64_t>(image_->data_size) < width * height * 3) {
            *why = QStringLiteral("the developed image has an unexpected layout.");
            return false;
        }
        *rows = RgbImage{image_->data, width, height, width * 3};
        return true;
    }

private:
    // LibRaw allocates the image, so it goes back through LibRaw's own call and not through
    // delete.
    struct ImageDeleter {
        void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
    };
    std::unique_ptr<LibRaw> raw_ = std::make_unique<LibRaw>(0);
    // Decode's rows point into this image, so it is held until the next Decode or the end of the
    // object.
    std::unique_ptr<libraw_processed_image_t, ImageDeleter> image_;
    int64_t width_ = 0;
    int64_t height_ = 0;
};

std::unique_ptr<WholeImage> OpenRaw(const QString& path, bool headerOnly, QString* why) {
    auto image = std::make_unique<RawImage>();
    if (!image->Open(path, headerOnly, why))
        return nullptr;
    return image;
}

const RawDecoder kDecoder{&OpenRaw};

} // namespace

} // namespace softproof::decoders

TAMSIN_MODULE_ENTRY(softproof::decoders::RawDecoder, softproof::decoders::kDecoder)
