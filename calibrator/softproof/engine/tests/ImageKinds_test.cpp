#include "calibrator/softproof/engine/ImageKinds.h"

#include "ImageFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace softproof {
namespace {

TEST(ImageKindsTest, IntakeTakesKnownKindsAndRefusesCmyk) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        ImageKind kind;
        bool cmyk;
        bool taken;
    };
    const Case cases[] = {
        {"photo.JPG", fixtures::MakeJpeg(8, 8, 3), ImageKind::Jpeg, false, true},
        {"photo.jpe", fixtures::MakeJpeg(8, 8, 1), ImageKind::Jpeg, false, true},
        {"press.jpg", fixtures::MakeJpeg(8, 8, 4), ImageKind::Jpeg, true, false},
        {"press2.jpeg", fixtures::MakeJpeg(8, 8, 4, {}, true), ImageKind::Jpeg, true, false},
        {"broken.jpg", "not a jpeg", ImageKind::Jpeg, false, true},
        {"scan.tif", fixtures::MakeTiff(8, 8, 3, 8), ImageKind::Tiff, false, true},
        {"scan.TIFF", fixtures::MakeTiff(8, 8, 4, 8), ImageKind::Tiff, true, false},
        {"a.png", "anything", ImageKind::Png, false, true},
        {"a.heic", "anything", ImageKind::Heic, false, true},
        {"IMG_0001.CR3", "anything", ImageKind::Raw, false, true},
        {"b.nef", "anything", ImageKind::Raw, false, true},
        {"image.gif", "GIF89a", ImageKind::None, false, false},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(fixtures::WriteFile(path, c.bytes));
        const Intake intake = UseThisFile(path);
        EXPECT_EQ(intake.kind, c.kind) << c.name;
        EXPECT_EQ(intake.cmyk, c.cmyk) << c.name;
        EXPECT_EQ(intake.taken, c.taken) << c.name;
        EXPECT_FALSE(intake.lab) << c.name;
    }
}

TEST(ImageKindsTest, OpenDialogFilterShowsTheItemsOfItsKind) {
    struct Case {
        int64_t kind;
        const char* name;
        bool directory;
        bool hidden;
    };
    const Case cases[] = {
        {0, "display.ICC", false, false}, {0, "printer.icm", false, false},  {0, "photo.jpg", false, true},
        {0, "Profiles", true, false},     {1, "IMG_0001.CR3", false, false}, {1, "x.TIFF", false, false},
        {1, "notes.txt", false, true},    {1, "scan.jpe", false, true},      {1, "folder.txt", true, false},
        {2, "notes.txt", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HideInOpenDialog(c.kind, c.name, c.directory), c.hidden) << c.kind << " " << c.name;
}

} // namespace
} // namespace softproof
