#include "platform/framework/Resources.h"

#include <QFile>
#include <QImage>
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

} // namespace
