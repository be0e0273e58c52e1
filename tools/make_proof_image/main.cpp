// make_proof_image: draws the program's default soft-proof picture, a test image of colour patches and ramps, and
// the 25 standard images of the before/after page.
//
//   make_proof_image <output .jpg>
//   make_proof_image --set <resources folder>          writes Data/Proof/<name>.jpg for the standard images
//   make_proof_image --check-set <resources folder>    compares the committed standard images with fresh ones
//
// The standard images carry the working-space profile Support/Resources/Defs/"Adobe RGB (1998).icc" of the
// resources folder (quality 90). The check encodes each fresh picture as the tool writes it and compares the decoded
// pixels with the committed file's within a small tolerance, since JPEG codecs may round a little differently.
//
// Writes a 3000 x 2000 sRGB-tagged JPEG (quality 85). From top to bottom: a smooth neutral ramp and 21 neutral
// steps; ramps of the saturated primaries and secondaries, black to full colour to white (most of them lie outside
// a printer's gamut, so the gamut warning has something to show); a hue sweep fading from full saturation to white;
// and rows of pastel, skin-like and dark patches. Every pixel is computed from its position alone, so the output
// is the same on every run.
#include "StandardSet.h"
#include "tools/common/PictureDifference.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kWidth = 3000;
constexpr int kHeight = 2000;
constexpr int kQuality = 85;

// The bands' rows: [first, end).
constexpr int kRampEnd = 150;
constexpr int kStepsEnd = 300;
constexpr int kColourRampRows = 100; // six colour ramps below the steps
constexpr int kColourRampsEnd = kStepsEnd + 6 * kColourRampRows;
constexpr int kSweepEnd = 1300;

struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0; // 0..1
};

int Fail(const QString& text) {
    std::fprintf(stderr, "make_proof_image: %s\n", qPrintable(text));
    return 1;
}

QRgb ToPixel(const Rgb& c) {
    const auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return qRgb(byte(c.r), byte(c.g), byte(c.b));
}

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Full-value colour of a hue in degrees (0 red, 120 green, 240 blue).
Rgb Hue(double degrees) {
    const double h = std::fmod(degrees, 360.0) / 60.0;
    const double x = 1.0 - std::fabs(std::fmod(h, 2.0) - 1.0);
    switch (static_cast<int>(h)) {
    case 0:
        return {1, x, 0};
    case 1:
        return {x, 1, 0};
    case 2:
        return {0, 1, x};
    case 3:
        return {0, x, 1};
    case 4:
        return {x, 0, 1};
    default:
        return {1, 0, x};
    }
}

// The patch rows: pastels, skin tones from light to deep, and dark colours near black.
constexpr int kPatchColumns = 10;
const Rgb kPatches[][kPatchColumns] = {
    {{0.98, 0.80, 0.80},
     {0.98, 0.90, 0.75},
     {0.98, 0.97, 0.78},
     {0.82, 0.95, 0.78},
     {0.76, 0.93, 0.90},
     {0.78, 0.88, 0.98},
     {0.84, 0.80, 0.97},
     {0.95, 0.80, 0.95},
     {0.93, 0.88, 0.84},
     {0.88, 0.90, 0.93}},
    {{0.98, 0.87, 0.80},
     {0.95, 0.80, 0.70},
     {0.92, 0.74, 0.62},
     {0.87, 0.68, 0.55},
     {0.80, 0.60, 0.47},
     {0.72, 0.52, 0.40},
     {0.62, 0.44, 0.33},
     {0.52, 0.36, 0.27},
     {0.42, 0.29, 0.22},
     {0.32, 0.22, 0.17}},
    {{0.10, 0.02, 0.02},
     {0.02, 0.08, 0.02},
     {0.02, 0.02, 0.10},
     {0.08, 0.06, 0.02},
     {0.06, 0.02, 0.08},
     {0.02, 0.07, 0.08},
     {0.04, 0.04, 0.04},
     {0.08, 0.08, 0.08},
     {0.12, 0.12, 0.12},
     {0.16, 0.16, 0.16}},
};
constexpr int kPatchRows = static_cast<int>(std::size(kPatches));

Rgb Colour(int x, int y) {
    const double across = static_cast<double>(x) / (kWidth - 1);
    if (y < kRampEnd)
        return {across, across, across};
    if (y < kStepsEnd) {
        const double step = std::min(20, x * 21 / kWidth) / 20.0;
        return {step, step, step};
    }
    if (y < kColourRampsEnd) {
        static const Rgb kFull[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
        const Rgb& full = kFull[(y - kStepsEnd) / kColourRampRows];
        return across < 0.5 ? Mix({0, 0, 0}, full, across * 2.0) : Mix(full, {1, 1, 1}, across * 2.0 - 1.0);
    }
    if (y < kSweepEnd) {
        const double down = static_cast<double>(y - kColourRampsEnd) / (kSweepEnd - kColourRampsEnd - 1);
        return Mix(Hue(across * 360.0), {1, 1, 1}, down);
    }
    // Patches with a mid-grey gap around each.
    constexpr int kGap = 20;
    const int cellWidth = kWidth / kPatchColumns;
    const int cellHeight = (kHeight - kSweepEnd) / kPatchRows;
    const int column = x / cellWidth, row = std::min(kPatchRows - 1, (y - kSweepEnd) / cellHeight);
    const int inX = x % cellWidth, inY = (y - kSweepEnd) - row * cellHeight;
    if (inX < kGap || inX >= cellWidth - kGap || inY < kGap || inY >= cellHeight - kGap)
        return {0.5, 0.5, 0.5};
    return kPatches[row][column];
}

QImage Picture() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = ToPixel(Colour(x, y));
    }
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return image;
}

constexpr int kSetQuality = 90;
constexpr long kSetAverageTolerance = 1;
constexpr int kSetWorstTolerance = 48;

QByteArray Encoded(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(kSetQuality);
    writer.setOptimizedWrite(true);
    return writer.write(image) ? bytes : QByteArray();
}

int StandardImages(const QDir& resources, bool check) {
    QFile profileFile(resources.filePath(QStringLiteral("Support/Resources/Defs/Adobe RGB (1998).icc")));
    if (!profileFile.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read the working-space profile %1").arg(profileFile.fileName()));
    const QColorSpace workingSpace = QColorSpace::fromIccProfile(profileFile.readAll());
    if (!workingSpace.isValid())
        return Fail(QStringLiteral("the working-space profile does not open"));
    const QDir folder(resources.filePath(QStringLiteral("Data/Proof")));
    if (!check && !QDir().mkpath(folder.path()))
        return Fail(QStringLiteral("cannot make %1").arg(folder.path()));
    int failures = 0;
    for (int i = 0; i < StandardSet::kCount; ++i) {
        QImage image = StandardSet::Draw(i);
        image.setColorSpace(workingSpace);
        const QByteArray bytes = Encoded(image);
        const QString path = folder.filePath(StandardSet::Names()[i]);
        if (bytes.isEmpty()) {
            failures += Fail(QStringLiteral("cannot encode %1").arg(path));
            continue;
        }
        if (!check) {
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
                failures += Fail(QStringLiteral("cannot write %1").arg(path));
            continue;
        }
        const QImage committed(path);
        const PictureDifference difference =
            ComparePictures(QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32),
                            committed.convertToFormat(QImage::Format_RGB32), false);
        if (committed.isNull() || !difference.Within(kSetAverageTolerance, kSetWorstTolerance))
            failures += Fail(QStringLiteral("%1 differs from what the tool draws (average %2, worst %3): run it again")
                                 .arg(path)
                                 .arg(difference.Average(), 0, 'f', 2)
                                 .arg(difference.worst));
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The standard images are painted (a GUI application); the default picture is computed pixel by pixel.
    const bool set = argc == 3 && (std::strcmp(argv[1], "--set") == 0 || std::strcmp(argv[1], "--check-set") == 0);
    std::unique_ptr<QCoreApplication> app =
        set ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (set)
        return StandardImages(QDir(args[2]), args[1] == QLatin1String("--check-set"));
    if (args.size() != 2)
        return Fail(QStringLiteral("usage: make_proof_image <output .jpg>"));
    QImageWriter writer(args[1], "JPEG");
    writer.setQuality(kQuality);
    writer.setOptimizedWrite(true);
    if (!writer.write(Picture()))
        return Fail(QStringLiteral("cannot write %1: %2").arg(args[1], writer.errorString()));
    return 0;
}
