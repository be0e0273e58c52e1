/*
 * Tests three questions asked about image files: whether intake takes a file, which kind its name
 * gives, and whether the open dialog hides it. The tests are tables, each row one file name with
 * its expected answers. UseThisFile gets real files on disk, since for JPEG and TIFF the content
 * decides as well; KindOfFile and HideInOpenDialog get bare names that no test creates on disk.
 */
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
        // Empty for the rows that leave it out; only refusals over the sample format fill it, so a
        // CMYK refusal expects it empty.
        const char* unreadForm = "";
    };
    // Kind comes from the extension even when the content is junk: the broken JPEG and TIFF are
    // taken, with CMYK false. Bit depth alone does not decide either, as 16-bit integer samples
    // are taken and 16-bit floating-point ones refused. The PNG, HEIC and RAW rows hold no image
    // at all and are still taken.
    const Case cases[] = {
        {"photo.JPG", fixtures::MakeJpeg(8, 8, 3), ImageKind::Jpeg, false, true},
        {"photo.jpe", fixtures::MakeJpeg(8, 8, 1), ImageKind::Jpeg, false, true},
        {"press.jpg", fixtures::MakeJpeg(8, 8, 4), ImageKind::Jpeg, true, false},
        {"press2.jpeg", fixtures::MakeJpeg(8, 8, 4, {}, true), ImageKind::Jpeg, true, false},
        {"broken.jpg", "not a jpeg", ImageKind::Jpeg, false, true},
        {"scan.tif", fixtures::MakeTiff(8, 8, 3, 8), ImageKind::Tiff, false, true},
        {"scan.TIFF", fixtures::MakeTiff(8, 8, 4, 8), ImageKind::Tiff, true, false},
        {"scan16.tif", fixtures::MakeTiff(8, 8, 3, 16), ImageKind::Tiff, false, true},
        {"gray4.tif", fixtures::MakeTiff(8, 8, 1, 4), ImageKind::Tiff, false, true},
        // Samples the reader refuses are refused here, before the file is listed.
        {"scan12.tif", fixtures::MakeTiff(8, 8, 3, 12), ImageKind::Tiff, false, false, "12-bit TIFF"},
        {"scan32.tif", fixtures::MakeTiff(8, 8, 3, 32), ImageKind::Tiff, false, false, "32-bit TIFF"},
        {"float32.tif", fixtures::MakeFloatTiff(8, 8, 32), ImageKind::Tiff, false, false, "32-bit floating-point TIFF"},
        {"half.tif", fixtures::MakeFloatTiff(8, 8, 16), ImageKind::Tiff, false, false, "16-bit floating-point TIFF"},
        {"broken.tif", "not a tiff", ImageKind::Tiff, false, true},
        {"a.png", "anything", ImageKind::Png, false, true},
        {"a.heic", "anything", ImageKind::Heic, false, true},
        {"IMG_0001.CR3", "anything", ImageKind::Raw, false, true},
        {"b.nef", "anything", ImageKind::Raw, false, true},
        {"image.gif", "GIF89a", ImageKind::None, false, false},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        // Fatal, because the checks below mean nothing for a file that was not written.
        ASSERT_TRUE(fixtures::WriteFile(path, c.bytes));
        const Intake intake = UseThisFile(path);
        EXPECT_EQ(intake.kind, c.kind) << c.name;
        EXPECT_EQ(intake.cmyk, c.cmyk) << c.name;
        EXPECT_EQ(intake.taken, c.taken) << c.name;
        EXPECT_EQ(intake.unreadForm, QString::fromLatin1(c.unreadForm)) << c.name;
        // No fixture is a Lab image, so the flag has to stay off for each, refused ones included.
        EXPECT_FALSE(intake.lab) << c.name;
    }
}

// Every extension of every kind, in either letter case: the kind it names and whether the images' open dialog
// shows such a file (it leaves ".jpe" out).
TEST(ImageKindsTest, EachExtensionNamesItsKindAndTheImageDialogShowsItsFiles) {
    struct Case {
        const char* name;
        ImageKind kind;
        bool shown;
    };
    const Case cases[] = {
        {"a.jpe", ImageKind::Jpeg, false},
        {"a.jpeg", ImageKind::Jpeg, true},
        {"a.jpg", ImageKind::Jpeg, true},
        {"a.tif", ImageKind::Tiff, true},
        {"a.tiff", ImageKind::Tiff, true},
        {"a.png", ImageKind::Png, true},
        {"a.heic", ImageKind::Heic, true},
        {"a.cr2", ImageKind::Raw, true},
        {"a.cr3", ImageKind::Raw, true},
        {"a.dng", ImageKind::Raw, true},
        {"a.nef", ImageKind::Raw, true},
        {"a.arw", ImageKind::Raw, true},
        // The last extension decides; a folder's name on the way does not.
        {"a.tar.jpg", ImageKind::Jpeg, true},
        {".png", ImageKind::Png, true},
        {"a.jpg.txt", ImageKind::None, false},
        {"jpg", ImageKind::None, false},
        {"a.jp", ImageKind::None, false},
        {"a.gif", ImageKind::None, false},
        {"a.icc", ImageKind::None, false},
        {"a.heif", ImageKind::None, false},
    };
    for (const Case& c : cases) {
        // Upper-casing changes the whole name, so a.tar.jpg becomes A.TAR.JPG; the dotless name
        // jpg must give no kind in either form.
        for (const QString& name : {QString::fromLatin1(c.name), QString::fromLatin1(c.name).toUpper()}) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(KindOfFile(QStringLiteral("/photos/") + name), c.kind);
            EXPECT_EQ(HideInOpenDialog(1, name, false), !c.shown);
        }
    }
    EXPECT_EQ(KindOfFile(QStringLiteral("/photos/a.jpg/notes")), ImageKind::None);
}

TEST(ImageKindsTest, OpenDialogFilterShowsTheItemsOfItsKind) {
    struct Case {
        int64_t kind;
        const char* name;
        bool directory;
        bool hidden;
    };
    // Kind 0 lets profiles through, 1 images, and 2 a text file as well. Directories are shown
    // whatever their name, or the user could not enter them: folder.txt shows under 1 where
    // notes.txt is hidden.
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
