// make_rating_marks: draws the marks of the monitor-rating chart, a whole mark for each full point of a score and
// a half mark for a remaining half point.
//
//   make_rating_marks <output folder>          writes TamsinWhole.jpg and TamsinHalf.jpg
//   make_rating_marks --check <folder>         compares the pictures in the folder with fresh ones
//
// Each mark is a five-pointed star of 28 x 28 pixels on the chart's grey plot area: the whole mark filled amber,
// the half mark with only its left half filled and the right half in outline. JPEG coding is not bit-exact from
// one library build to the next, so the check compares pixels within a tolerance.
#include "tools/common/PictureDifference.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int kSize = 28;
const QColor kBackground(0xC0, 0xC0, 0xC0); // the rating chart's plot area
const QColor kFill(0xF2, 0xA9, 0x00);
const QColor kOutline(0x6B, 0x4A, 0x00);
constexpr int kQuality = 100;
constexpr long kAverageTolerance = 6; // per channel, after JPEG coding
constexpr int kWorstTolerance = 96;

QPainterPath Star() {
    QPainterPath path;
    const double cx = kSize / 2.0, cy = kSize / 2.0 + 1.0, outer = kSize / 2.0 - 1.5, inner = outer * 0.45;
    for (int k = 0; k < 10; ++k) {
        const double r = k % 2 == 0 ? outer : inner;
        const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        const QPointF p(cx + r * std::cos(a), cy + r * std::sin(a));
        if (k == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QImage Mark(bool whole) {
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath star = Star();
    if (whole) {
        painter.fillPath(star, kFill);
    } else {
        painter.save();
        painter.setClipRect(QRectF(0, 0, kSize / 2.0, kSize));
        painter.fillPath(star, kFill);
        painter.restore();
    }
    painter.setPen(QPen(kOutline, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(star);
    return image;
}

struct Picture {
    const char* name;
    bool whole;
};
constexpr Picture kPictures[] = {{"TamsinWhole.jpg", true}, {"TamsinHalf.jpg", false}};

int Fail(const QString& text) {
    std::fprintf(stderr, "make_rating_marks: %s\n", qPrintable(text));
    return 1;
}

// JPEG coding smears the star's sharp edges a little, especially in colour: the average difference stays small and
// no pixel strays far.
bool Close(const QImage& a, const QImage& b) {
    const PictureDifference difference = ComparePictures(a, b, false);
    const bool close = difference.Within(kAverageTolerance, kWorstTolerance);
    if (!close && difference.sameSize)
        std::fprintf(stderr, "make_rating_marks: average difference %.2f, worst %d\n", difference.Average(),
                     difference.worst);
    return close;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool check = args.size() == 3 && args[1] == QLatin1String("--check");
    if (args.size() != 2 && !check)
        return Fail(QStringLiteral("usage: make_rating_marks [--check] <folder>"));
    const QDir folder(args.last());
    if (!check && !QDir().mkpath(folder.path()))
        return Fail(QStringLiteral("cannot make %1").arg(folder.path()));
    for (const Picture& picture : kPictures) {
        const QString path = folder.filePath(QLatin1String(picture.name));
        const QImage made = Mark(picture.whole);
        if (check) {
            const QImage committed(path);
            if (committed.isNull())
                return Fail(QStringLiteral("cannot read %1").arg(path));
            if (!Close(made, committed.convertToFormat(QImage::Format_RGB32)))
                return Fail(QStringLiteral("%1 differs from what the tool draws: run it again").arg(path));
        } else if (!made.save(path, "JPG", kQuality)) {
            return Fail(QStringLiteral("cannot write %1").arg(path));
        }
    }
    return 0;
}
