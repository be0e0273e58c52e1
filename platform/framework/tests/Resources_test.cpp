#include "platform/framework/Resources.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

TEST(ResourcesTest, EnvironmentFirstThenTheSourceTreeFromTheBuildTree) {
    const QByteArray saved = qgetenv("TAMSIN_RESOURCES");
    qputenv("TAMSIN_RESOURCES", "/opt/elsewhere/resources");
    EXPECT_EQ(framework::ResourcesFolder(), QStringLiteral("/opt/elsewhere/resources"));
    // The test runs from the build tree, which has no share/tamsinquell beside it.
    qunsetenv("TAMSIN_RESOURCES");
    EXPECT_EQ(framework::ResourcesFolder(), QStringLiteral(TAMSIN_SOURCE_RESOURCES));
    if (!saved.isNull())
        qputenv("TAMSIN_RESOURCES", saved);
}

// Whether the process maps one of the toolkit's image format plug-ins.
bool MapsImageFormatPlugin() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// A PNG reads back as written; a missing file and one in another format under a .png name give a null image, and
// none of them makes the reader load a format plug-in (checked when nothing earlier in this run loaded one).
TEST(ResourcesTest, ReadPngReadsPngsOnlyWithoutFormatPlugins) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage written(5, 3, QImage::Format_ARGB32);
    written.fill(QColor(10, 200, 30, 128));
    written.setPixelColor(4, 2, QColor(250, 1, 2));
    const QString png = dir.filePath(QStringLiteral("a.png"));
    ASSERT_TRUE(written.save(png, "PNG"));
    const QString bmp = dir.filePath(QStringLiteral("b.png"));
    ASSERT_TRUE(written.save(bmp, "BMP"));
    const bool pluginsBefore = MapsImageFormatPlugin();

    const QImage read = framework::ReadPng(png);
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.convertToFormat(QImage::Format_ARGB32), written);
    EXPECT_TRUE(framework::ReadPng(bmp).isNull());
    EXPECT_TRUE(framework::ReadPng(dir.filePath(QStringLiteral("missing"))).isNull());
    EXPECT_TRUE(framework::ReadPng(dir.filePath(QStringLiteral("missing.png"))).isNull());
    if (!pluginsBefore) {
        EXPECT_FALSE(MapsImageFormatPlugin());
    }
}

// The program's icon from a data folder with a picture per size (each its own colour, a corner marked so that
// scaling shows) and one file that is no PNG: it lists the sizes that are there without reading them, reads a
// size when it is first drawn (a file removed before then is no longer drawn), and draws every asked size and mode
// as the toolkit's own icon of the pictures that read does, without loading a format plug-in.
TEST(ResourcesTest, ProgramIconReadsEachSizeWhenFirstDrawn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto file = [&dir](int n) {
        return dir.filePath(QStringLiteral("icons/hicolor/%1x%1/apps/tamsinquell.png").arg(n));
    };
    QIcon reference;
    for (const int n : {16, 32, 48, 128, 256}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file(n)).path()));
        if (n == 32) {
            QFile broken(file(n));
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0);
            continue;
        }
        QImage picture(n, n, QImage::Format_ARGB32);
        picture.fill(QColor(n, 255 - n, 90, 200));
        picture.setPixelColor(0, 0, Qt::white);
        ASSERT_TRUE(picture.save(file(n), "PNG"));
        reference.addPixmap(QPixmap::fromImage(picture));
    }
    const QByteArray saved = qgetenv("TAMSIN_RESOURCES");
    qputenv("TAMSIN_RESOURCES", dir.path().toUtf8());
    const bool pluginsBefore = MapsImageFormatPlugin();

    const QIcon icon = framework::ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {128, 128}, {256, 256}}));
    EXPECT_TRUE(icon.availableSizes(QIcon::Disabled).isEmpty());
    ASSERT_TRUE(QFile::remove(file(256)));
    reference = QIcon();
    for (const int n : {16, 48, 128})
        reference.addPixmap(QPixmap::fromImage(framework::ReadPng(file(n))));

    struct Case {
        int asked;
        QIcon::Mode mode;
    };
    const Case cases[] = {{16, QIcon::Normal},   {10, QIcon::Normal},  {20, QIcon::Normal}, {32, QIcon::Normal},
                          {64, QIcon::Normal},   {300, QIcon::Normal}, {0, QIcon::Normal},  {48, QIcon::Disabled},
                          {40, QIcon::Selected}, {128, QIcon::Active}};
    for (const Case& c : cases) {
        const QSize asked(c.asked, c.asked);
        const QPixmap drawn = icon.pixmap(asked, c.mode);
        EXPECT_EQ(drawn.toImage(), reference.pixmap(asked, c.mode).toImage()) << c.asked << " mode " << c.mode;
        EXPECT_EQ(icon.actualSize(asked, c.mode), reference.actualSize(asked, c.mode)) << c.asked;
    }
    EXPECT_EQ(icon.pixmap(300).size(), QSize(128, 128)) << "the removed largest size is not drawn";
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {48, 48}, {128, 128}})) << "the sizes that read";

    QImage painted(70, 50, QImage::Format_ARGB32_Premultiplied), expected = painted;
    for (auto [image, source] :
         {std::pair{&painted, &icon}, std::pair{&expected, static_cast<const QIcon*>(&reference)}}) {
        image->fill(Qt::black);
        QPainter painter(image);
        source->paint(&painter, QRect(3, 2, 60, 40));
    }
    EXPECT_EQ(painted, expected);
    if (!pluginsBefore) {
        EXPECT_FALSE(MapsImageFormatPlugin());
    }

    // A folder with none of the sizes gives no icon.
    QTemporaryDir empty;
    qputenv("TAMSIN_RESOURCES", empty.path().toUtf8());
    EXPECT_TRUE(framework::ProgramIcon().isNull());
    if (saved.isNull())
        qunsetenv("TAMSIN_RESOURCES");
    else
        qputenv("TAMSIN_RESOURCES", saved);
}

} // namespace
