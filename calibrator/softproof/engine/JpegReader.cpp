/*
 * Decodes a JPEG through libjpeg into an RGB picture, or reads just its size and colour type. A
 * Decoder ties one file to one libjpeg object; the reading steps run in Guarded, where a fatal
 * libjpeg error lands by longjmp and becomes a false return with its text in Message(). A full
 * read goes header, output colour space, size checks, start, target picture, rows, finish, and
 * libjpeg needs its own calls in that order. A file that ends early causes no jump: it sets a flag
 * that is looked at after the rows.
 */
#include "calibrator/softproof/engine/JpegReader.h"

#include "calibrator/softproof/engine/PixelRows.h"
#include "calibrator/texts/BrindleStrings.h"
#include "platform/files/CappedRead.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace softproof::JpegReader {

namespace {

// The most libjpeg may allocate for its own work (coefficient buffers of progressive files included).
constexpr long kDecoderMemory = 1L << 30;

struct ErrorManager {
    // Must stay the first member: the callbacks cast the jpeg_error_mgr pointer they get to
    // ErrorManager, which holds only while both share one address.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

// libjpeg relies on error_exit not returning. The text is formatted before the jump, while cinfo
// still holds the error's code and parameters.
void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
    // Warnings are corrupt-data notes; a file that ends early is damaged, the others are tolerated.
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    // At a premature end libjpeg's stdio source supplies an end marker and decoding runs on to a
    // normal finish, so this flag is what tells a cut-off file from a whole one.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        err->truncated = true;
    if (level < 0)
        cinfo->err->num_warnings++;
}

// One decoder on one file; every libjpeg call goes through Guarded, so an error comes back here as false.
class Decoder {
public:
    explicit Decoder(const QString& path) {
        // The error manager has to be in place before jpeg_create_decompress, which keeps that
        // pointer while it clears the struct; the memory limit comes after, because the create
        // call makes cinfo_.mem.
        cinfo_.err = jpeg_std_error(&err_.mgr);
        err_.mgr.error_exit = ErrorExit;
        err_.mgr.emit_message = EmitMessage;
        err_.message[0] = 0;
        err_.truncated = false;
        jpeg_create_decompress(&cinfo_);
        cinfo_.mem->max_memory_to_use = kDecoderMemory;
        // Only a regular file: a FIFO or a device in its place would stall the open or the reads.
        if (const int fd = files::OpenRegularFile(path); fd >= 0 && !(file_ = ::fdopen(fd, "rb")))
            ::close(fd);
        if (file_)
            jpeg_stdio_src(&cinfo_, file_);
    }
    ~Decoder() {
        jpeg_destroy_decompress(&cinfo_);
        if (file_)
            std::fclose(file_);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool Opened() const { return file_ != nullptr; }
    jpeg_decompress_struct* Info() { return &cinfo_; }
    bool Truncated() const { return err_.truncated; }
    QString Message() const { return QString::fromLocal8Bit(err_.message); }

    // Runs step; a libjpeg error inside it returns here as false. The step holds no objects with destructors
    // alive across a libjpeg call, so the jump skips nothing that must be destroyed.
    template <class Step> bool Guarded(Step&& step) {
        // setjmp sits in the function that calls step because the jump is valid only while this
        // frame is alive. It gives 0 on the way in and 1 when ErrorExit jumps back.
        if (setjmp(err_.jump))
            return false;
        step();
        return true;
    }

private:
    jpeg_decompress_struct cinfo_{};
    ErrorManager err_{};
    FILE* file_ = nullptr;
};

// OpenJPEG switches on these same numbers, so the two must change together.
int64_t ColorTypeOf(J_COLOR_SPACE space) {
    switch (space) {
    case JCS_GRAYSCALE:
        return 0;
    case JCS_RGB:
        return 1;
    case JCS_YCbCr:
        return 2;
    case JCS_CMYK:
        return 3;
    case JCS_YCCK:
        return 4;
    default:
        return -1;
    }
}

QString Damaged(const QString& path, const QString& why) {
    return QStringLiteral("The JPEG file \"%1\" can't be read: %2").arg(path, why);
}

} // namespace

bool GetJPEGInfo(const QString& path, ImageInfo* info, QString* error) {
    *info = ImageInfo{};
    if (path.isEmpty())
        return false;
    Decoder decoder(path);
    if (!decoder.Opened())
        return false;
    jpeg_decompress_struct* cinfo = decoder.Info();
    if (!decoder.Guarded([cinfo] { jpeg_read_header(cinfo, TRUE); })) {
        if (error)
            *error = Damaged(path, decoder.Message());
        return false;
    }
    info->width = cinfo->image_width;
    info->height = cinfo->image_height;
    info->colorType = ColorTypeOf(cinfo->jpeg_color_space);
    return true;
}

ReadResult OpenJPEG(const QString& path, int64_t colorType, const ReadOptions& options) {
    ReadResult result;
    Decoder decoder(path);
    if (path.isEmpty() || !decoder.Opened()) {
        result.error = BrindleStrings::kErrUnableToOpen();
        return result;
    }
    jpeg_decompress_struct* cinfo = decoder.Info();
    JOCTET* icc = nullptr;
    unsigned int iccLength = 0;
    // The APP2 markers, which carry the ICC profile in pieces, are kept only if asked for before
    // the header is parsed. jpeg_read_icc_profile joins the pieces in a malloc'd buffer that the
    // caller frees.
    const bool headerRead = decoder.Guarded([&] {
        jpeg_save_markers(cinfo, JPEG_APP0 + 2, 0xFFFF);
        jpeg_read_header(cinfo, TRUE);
        if (!jpeg_read_icc_profile(cinfo, &icc, &iccLength))
            icc = nullptr;
    });
    if (!headerRead) {
        result.error = Damaged(path, decoder.Message());
        return result;
    }
    const QByteArray profile =
        icc ? QByteArray(reinterpret_cast<const char*>(icc), static_cast<qsizetype>(iccLength)) : QByteArray();
    std::free(icc);

    // The output space can be chosen only between jpeg_read_header and jpeg_start_decompress.
    // YCbCr is turned into RGB by libjpeg itself; gray, CMYK and YCCK come out as they are and are
    // converted row by row below.
    switch (colorType) {
    case 0:
        cinfo->out_color_space = JCS_GRAYSCALE;
        break;
    case 1:
    case 2:
        cinfo->out_color_space = JCS_RGB;
        break;
    case 3:
        cinfo->out_color_space = JCS_CMYK;
        break;
    case 4:
        cinfo->out_color_space = JCS_YCCK;
        break;
    default:
        break;
    }
    const int64_t width = cinfo->image_width;
    const int64_t height = cinfo->image_height;
    QString refused;
    // Every 8 x 8 block of every component takes at least one bit of Huffman code (its DC difference).
    int64_t blocks = 0;
    // An 800 x 600 image with three unsubsampled components has 3 x 100 x 75 = 22500 blocks, so
    // its file must hold at least 22500 / 8 = 2812 bytes.
    for (int c = 0; c < cinfo->num_components; ++c)
        blocks += int64_t{cinfo->comp_info[c].width_in_blocks} * cinfo->comp_info[c].height_in_blocks;
    // Checked before jpeg_start_decompress, which for a progressive file allocates and reads the
    // coefficients of the whole image. Arithmetic coding can spend less than a bit on a block, so
    // the bound is not applied to it.
    if (!options.limits.Allows(width, height, &refused) ||
        (!cinfo->arith_code && !FileHoldsPicture(path, width, height, blocks / 8, &refused))) {
        result.error = Damaged(path, refused);
        result.alert = true;
        return result;
    }
    if (!decoder.Guarded([cinfo] { jpeg_start_decompress(cinfo); })) {
        result.error = Damaged(path, decoder.Message());
        return result;
    }
    const int64_t components = cinfo->output_components;
    const bool converted = colorType == 0 || colorType == 3 || colorType == 4;
    const bool stored = colorType >= 0 && colorType <= 4;
    // Guards the row buffers: RGB rows are decoded straight into picture rows of width x 3 bytes,
    // so a fourth component would write past them. The caller's colour type comes from an earlier
    // opening of the file.
    if ((colorType == 0 && components != 1) || ((colorType == 1 || colorType == 2) && components != 3) ||
        ((colorType == 3 || colorType == 4) && components != 4)) {
        result.error = Damaged(path, QStringLiteral("its colour type has changed since it was listed."));
        return result;
    }
    std::unique_ptr<LargePicture> picture =
        AllocateTarget(width, height, options, BrindleStrings::kErrOpeningJPEG(), profile, &result);
    if (!picture)
        return result;

    // Both buffers live outside the guarded step, so a jump out of it cannot skip their
    // destructors.
    std::vector<uint8_t> decoded(static_cast<size_t>(width * std::max<int64_t>(components, 1)));
    std::vector<uint8_t> rgb(converted ? static_cast<size_t>(width * 3) : 0);
    ProgressPacer pacer(height, options);
    bool rowsFailed = false;
    const bool read = decoder.Guarded([&] {
        for (int64_t i = 0; i < height; ++i) {
            // RGB rows go straight into the picture; the others through the decoder's row and a conversion.
            uint8_t* direct = stored && !converted ? picture->MutableRow(i) : nullptr;
            JSAMPROW row = direct ? direct : decoded.data();
            // A missing row is no libjpeg error, so it gets its own flag; the plain return leaves
            // Guarded with true.
            if (stored && !converted && !direct) {
                rowsFailed = true;
                return;
            }
            if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
                continue;
            if (colorType == 0)
                ExpandGrayPixelsToRGBPixels(decoded.data(), rgb.data(), width);
            else if (colorType == 3)
                ConvertCMYKPixelsToRGBPixels(decoded.data(), rgb.data(), width);
            else if (colorType == 4)
                ConvertYCCKPixelsToRGBPixels(decoded.data(), rgb.data(), width);
            if (converted && !picture->SetRow(i, rgb.data())) {
                rowsFailed = true;
                return;
            }
            pacer.Step(i);
        }
        // Valid only once all rows are read. It reads on to the end marker, so the early-end flag
        // can still be set here and is tested afterwards.
        jpeg_finish_decompress(cinfo);
    });
    result.progressShown = pacer.Shown();
    pacer.Finish();
    // Message() is filled only by a jump, so its text is used only when read is false. On any of
    // these failures the partly filled picture is dropped and result.picture stays empty.
    if (!read || decoder.Truncated() || rowsFailed) {
        result.error = Damaged(path, !read        ? decoder.Message()
                                     : rowsFailed ? ScratchFileError()
                                                  : QStringLiteral("the file ends before the image does."));
        return result;
    }
    result.picture = std::move(picture);
    return result;
}

} // namespace softproof::JpegReader
