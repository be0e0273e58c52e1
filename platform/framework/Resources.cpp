#include "platform/framework/Resources.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QtGlobal>

#include <memory>

namespace framework {

namespace {

// The program's icon with its sizes known from the shipped file names and each picture read when it is first
// drawn, so that a start reads only the sizes its windows ask for. Each size is held as an icon of that one
// picture, and every request goes to the size the toolkit's own icon would pick from all of them (the smallest
// that covers the asked area, else the largest), so the pixels, scaling and generated modes are the toolkit's.
class ShippedIconEngine final : public QIconEngine {
public:
    // The sizes (square, ascending) and their files; only existing files are given.
    struct Shared {
        QList<int> sizes;
        QHash<int, QString> files;
        QHash<int, QIcon> read; // the sizes read so far
    };

    explicit ShippedIconEngine(std::shared_ptr<Shared> shared) : mShared(std::move(shared)) {}

    QIconEngine* clone() const override { return new ShippedIconEngine(mShared); }

    bool isNull() override { return mShared->sizes.isEmpty(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off)
            return sizes;
        for (const int n : mShared->sizes)
            sizes.append(QSize(n, n));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (mShared->sizes.isEmpty())
            return {};
        const int n = Pick(size);
        QSize actual(n, n);
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QIcon* one = Read(size);
        return one ? one->pixmap(size, 1.0, mode, state) : QPixmap();
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qGuiApp->devicePixelRatio();
        if (const QIcon* one = Read(rect.size() * ratio))
            one->paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    static int Area(const QSize& size) { return size.width() * size.height(); }

    int Pick(const QSize& size) const {
        for (const int n : mShared->sizes) {
            if (n * n >= Area(size))
                return n;
        }
        return mShared->sizes.last();
    }

    // The picture of the size picked for the asked one, read on first use. A file that does not read leaves the
    // sizes, as a toolkit icon holds only the pictures that read, and the pick is made again; null when none reads.
    const QIcon* Read(const QSize& size) {
        while (!mShared->sizes.isEmpty()) {
            const int picked = Pick(size);
            auto found = mShared->read.find(picked);
            if (found == mShared->read.end()) {
                const QImage image = ReadPng(mShared->files.value(picked));
                if (image.isNull()) {
                    mShared->sizes.removeOne(picked);
                    continue;
                }
                QIcon one;
                one.addPixmap(QPixmap::fromImage(image));
                found = mShared->read.insert(picked, one);
            }
            return &*found;
        }
        return nullptr;
    }

    std::shared_ptr<Shared> mShared;
};

} // namespace

QString ResourcesFolder() {
    const QString fromEnvironment = qEnvironmentVariable("TAMSIN_RESOURCES");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;

    // The running executable, read from the kernel so that this works before (and without) a QCoreApplication.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!executable.isEmpty()) {
        const QString installed =
            QDir::cleanPath(QFileInfo(executable).absolutePath() + QStringLiteral("/../share/tamsinquell"));
        if (QFileInfo(installed).isDir())
            return installed;
    }
    return QStringLiteral(TAMSIN_SOURCE_RESOURCES);
}

QImage ReadPng(const QString& path) {
    if (!QFileInfo::exists(path))
        return {};
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon ProgramIcon() {
    static const int kSizes[] = {16, 32, 48, 64, 128, 256};
    auto shared = std::make_shared<ShippedIconEngine::Shared>();
    const QDir resources(ResourcesFolder());
    for (const int size : kSizes) {
        const QString path = resources.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/tamsinquell.png").arg(size));
        if (QFileInfo(path).isFile()) {
            shared->sizes.append(size);
            shared->files.insert(size, path);
        }
    }
    if (shared->sizes.isEmpty())
        return {};
    return QIcon(new ShippedIconEngine(std::move(shared)));
}

} // namespace framework
