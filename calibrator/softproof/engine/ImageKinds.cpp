#include "calibrator/softproof/engine/ImageKinds.h"

#include "calibrator/softproof/engine/CoreImageReader.h"
#include "calibrator/softproof/engine/JpegReader.h"
#include "calibrator/softproof/engine/PictureDecoders.h"
#include "calibrator/softproof/engine/PngReader.h"
#include "calibrator/softproof/engine/TiffReader.h"
#include "calibrator/texts/BrindleStrings.h"
#include "platform/files/FileStamp.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace softproof {

namespace {

bool EndsWithAny(const QString& name, const QStringList& extensions) {
    for (const QString& extension : extensions)
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return true;
    return false;
}

// How the engine reads each picture format: the header query, the reader, and the intake's look at the header.
struct Reader {
    ImageKind kind;
    bool (*header)(const QString& path, ImageInfo* info, QString* error);
    ReadResult (*read)(const QString& path, const ReadOptions& options);
    // The intake's look at the header: marks the intake refused for what it shows (a CMYK image, samples the reader
    // does not read); nullptr where the intake reads no header.
    void (*refuse)(const QString& path, Intake* intake);
    // The decoder's module; nullptr when the decoder is built in.
    const char* module;
};

ReadResult ReadJpeg(const QString& path, const ReadOptions& options) {
    ImageInfo info;
    JpegReader::GetJPEGInfo(path, &info);
    return JpegReader::OpenJPEG(path, info.colorType, options);
}

// A JPEG whose header cannot be read counts as no CMYK image.
void RefuseJpeg(const QString& path, Intake* intake) {
    ImageInfo info;
    JpegReader::GetJPEGInfo(path, &info);
    intake->cmyk = info.colorType > 2;
}

// A TIFF whose header cannot be read is refused by none of these.
void RefuseTiff(const QString& path, Intake* intake) {
    ImageInfo info;
    TiffReader::GetTIFFInfo(path, &info);
    intake->cmyk = info.cmyk;
    if (!intake->cmyk)
        if (const QString samples = TiffReader::UnreadSamples(info); !samples.isEmpty())
            intake->unreadForm = samples + QStringLiteral(" TIFF");
    intake->unwritten = !intake->cmyk && intake->unreadForm.isEmpty() && info.unwritten;
}

// In the rows' order of ImageFormats::kFormats.
constexpr std::array<Reader, ImageFormats::kFormats.size()> kReaders{{
    {ImageKind::Jpeg, JpegReader::GetJPEGInfo, ReadJpeg, RefuseJpeg, nullptr},
    {ImageKind::Tiff, TiffReader::GetTIFFInfo, TiffReader::OpenTIFF, RefuseTiff, decoders::TiffDecoder::kModule},
    {ImageKind::Png, PngReader::GetPNGInfo, PngReader::OpenPNG, nullptr, nullptr},
    {ImageKind::Heic, CoreImageReader::GetCoreImageInfo, CoreImageReader::OpenCoreImage, nullptr,
     decoders::HeifDecoder::kModule},
    {ImageKind::Raw, CoreImageReader::GetCoreImageInfo, CoreImageReader::OpenCoreImage, nullptr,
     decoders::RawDecoder::kModule},
}};

constexpr bool EachFormatHasItsReader() {
    for (std::size_t row = 0; row < kReaders.size(); ++row)
        if (kReaders[row].kind != ImageFormats::kFormats[row].kind)
            return false;
    return true;
}
static_assert(EachFormatHasItsReader(), "one reader for each format, in the formats' order");

// The reader of the file's kind; nullptr for a file of no known kind.
const Reader* ReaderOf(ImageKind kind) {
    return kind == ImageKind::None ? nullptr : &kReaders[ImageFormats::RowOf(kind)];
}

QStringList Extensions(const char* entries) {
    return QString::fromLatin1(entries).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Whether path leads (through links) to a regular file: a FIFO or a device under an image's name is no picture, and
// reading it would stall or never end.
bool IsRegularFile(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// Whether the file may be opened for reading by this process (its permissions as they apply to it). Opened without
// blocking, so a file swapped for a FIFO since its test cannot stall the intake.
bool MayBeRead(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno != EACCES && errno != EPERM;
    ::close(fd);
    return true;
}

} // namespace

ImageKind KindOfFile(const QString& path) {
    static const std::vector<std::pair<ImageKind, QStringList>> kinds = [] {
        std::vector<std::pair<ImageKind, QStringList>> list;
        for (const ImageFormats::Format& format : ImageFormats::kFormats)
            list.emplace_back(format.kind, Extensions(format.extensions));
        return list;
    }();
    const QString name = QFileInfo(path).fileName();
    for (const auto& [kind, extensions] : kinds)
        if (EndsWithAny(name, extensions))
            return kind;
    return ImageKind::None;
}

Intake UseThisFile(const QString& path) {
    Intake intake;
    intake.kind = KindOfFile(path);
    if (intake.kind != ImageKind::None && !IsRegularFile(path)) {
        intake.notAFile = true;
        return intake;
    }
    const Reader* reader = ReaderOf(intake.kind);
    if (!reader)
        return intake;
    if (!MayBeRead(path)) {
        intake.unreadable = true;
        return intake;
    }
    if (reader->refuse)
        reader->refuse(path, &intake);
    intake.taken = !intake.cmyk && intake.unreadForm.isEmpty() && !intake.unwritten;
    return intake;
}

bool GetImageInfo(const QString& path, ImageInfo* info, QString* error) {
    *info = ImageInfo{};
    const Reader* reader = ReaderOf(KindOfFile(path));
    if (!reader || !reader->header(path, info, error))
        return false;
    // A header is outside input: a side below one pixel is no image, whatever the decoder let through.
    if (info->width < 1 || info->height < 1) {
        *info = ImageInfo{};
        if (error)
            *error = BrindleStrings::kErrUnableToOpen();
        return false;
    }
    return true;
}

namespace {

ReadResult ReadByKind(const QString& path, const ReadOptions& options) {
    if (const Reader* reader = ReaderOf(KindOfFile(path)))
        return reader->read(path, options);
    ReadResult result;
    result.error = BrindleStrings::kErrUnableToOpen();
    return result;
}

} // namespace

ReadResult ReadImage(const QString& path, const ReadOptions& options) {
    const auto before = files::StampOf(options.backingPath, false);
    const auto pictureBefore = files::StampOf(path);
    ReadResult result = ReadByKind(path, options);
    // A file written, truncated or replaced while it was read may have given rows of two pictures: it is refused as
    // one that cannot be opened, whatever the reader made of it, and the user is told.
    if (pictureBefore && files::StampOf(path) != pictureBefore) {
        result.picture.reset();
        result.error = BrindleStrings::kErrUnableToOpen();
        result.alert = true;
        result.profileNote.clear();
    }
    // A failed read leaves no scratch file it made or filled: it may be as large as the picture claimed.
    if (!result.Ok()) {
        const auto after = files::StampOf(options.backingPath, false);
        if (after && after != before)
            ::unlink(QFile::encodeName(options.backingPath).constData());
    }
    return result;
}

bool HideInOpenDialog(int64_t kind, const QString& name, bool isDirectory) {
    if (kind != 0 && kind != 1)
        return false;
    if (isDirectory)
        return false;
    if (kind == 0)
        return !EndsWithAny(name, {QStringLiteral(".icc"), QStringLiteral(".icm")});
    static const QStringList shown = [] {
        QStringList list;
        for (const ImageFormats::Format& format : ImageFormats::kFormats) {
            const QStringList left = Extensions(format.notInOpenDialog);
            for (const QString& extension : Extensions(format.extensions))
                if (!left.contains(extension, Qt::CaseInsensitive))
                    list.append(extension);
        }
        return list;
    }();
    return !EndsWithAny(name, shown);
}

const char* DecoderModule(ImageKind kind) {
    const Reader* reader = ReaderOf(kind);
    return reader ? reader->module : nullptr;
}

} // namespace softproof
