/*
 * Checks the file types the program registers and the filtering built on them. Accessors hand out
 * the registered type objects, whose names, joined by semicolons, form a filter string. FileType
 * uses such a string to accept or refuse a file and to build the name filters of a file dialog.
 * The registry is shared state, so the fixture empties and refills it before each test.
 */
#include "calibrator/core/FileTypes.h"

#include "calibrator/core/FileType.h"
#include "calibrator/core/FileTypeCSV.h"
#include "calibrator/core/FileTypeCurve.h"
#include "calibrator/core/FileTypeFolder.h"
#include "calibrator/core/FileTypeImages.h"
#include "calibrator/core/FileTypeTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class FileTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops what an earlier test registered, so that Initialize starts from the same empty
        // registry each time.
        FileType::ClearRegistry();
        FileTypes::Initialize();
        ASSERT_TRUE(mDir.isValid());
    }
    // A file of that name in the temporary folder.
    QFileInfo File(const QString& name) {
        const QString path = mDir.filePath(name);
        // The file is created empty, so its content can give no hint of its type.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFileInfo(path);
    }
    QTemporaryDir mDir;
};

TEST_F(FileTypesTest, TheThirteenTypes) {
    struct Case {
        std::function<const FileType*()> accessor;
        QString name, extensions, macType, macCreator;
    };
    // The rows hold the accessor functions, not their results, so that each can be called twice
    // and the two pointers compared.
    const Case cases[] = {
        {FileTypeTarget::TargetFile, "Target File", ".tgt", "trgt", "Vorz"},
        {FileTypeTarget::ICCProfile, "ICC Profile", ".icc", "prof", "sync"},
        {FileTypeTarget::ICMProfile, "ICM Profile", ".icm", "", ""},
        {FileTypeTarget::AllFiles, "All Files", "", "????", ""},
        {FileTypeCurve::CurveFile, "Curve File", ".crv", "curv", "Vorz"},
        {FileTypeCSV::CurveFile, "CSV File", ".csv", "TEXT", "Vorz"},
        {FileTypeImages::ImageJpeg, "image/jpeg", ".jpe;.jpeg;.jpg", "JPEG", "????"},
        {FileTypeImages::ImageTiff, "image/tiff", ".tif;.tiff", "TIFF", "????"},
        {FileTypeImages::ImageAll, "image/All", ".tif;.tiff;.jpe;.jpeg;.jpg", "????", "????"},
        {FileTypeImages::ImagePNG, "image/png", ".png", "PNG", ""},
        {FileTypeImages::ImageHEIC, "image/heic", ".heic", "HEIC", ""},
        {FileTypeImages::ImageRAW, "image/raw", ".CR2;.CR3;.DNG;.NEF;.ARW", "RAW", ""},
        {FileTypeFolder::SpecialFolder, "special/folder", "", "fold", "MACS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const FileType* type = c.accessor();
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type, c.accessor()) << "every call gives the same object";
        EXPECT_EQ(type->Name, c.name);
        EXPECT_EQ(type->Extensions, c.extensions);
        EXPECT_EQ(type->MacType, c.macType);
        EXPECT_EQ(type->MacCreator, c.macCreator);
        // Empty for the image types too; their MIME-like text is the Name.
        EXPECT_TRUE(type->MimeType.isEmpty());
        EXPECT_TRUE(type->Imported);
        EXPECT_EQ(type->ConformsTo, ", public.data");
        EXPECT_NE(FileType::Registered(c.name), nullptr);
    }
    EXPECT_EQ(FileTypeTarget::All(), "Target File;ICC Profile;ICM Profile;All Files");
    EXPECT_EQ(FileTypeCurve::All(), "Curve File");
}

TEST_F(FileTypesTest, TheFirstDefinedTypeOfAnExtensionWins) {
    struct Case {
        QString file, type;
    };
    // The extension .jpg belongs to both image/jpeg and image/All, and the earlier definition
    // answers, so image/All is never the result here. Case is ignored in both directions: cr2
    // matches .CR2 and JPEG matches .jpeg. These files need not exist, as the name decides. "All
    // Files" has no extensions and does not catch notes.txt, which gives an empty name.
    const Case cases[] = {
        {"photo.jpg", "image/jpeg"},
        {"photo.JPEG", "image/jpeg"},
        {"scan.tiff", "image/tiff"},
        {"scan.tif", "image/tiff"},
        {"target.tgt", "Target File"},
        {"display.icc", "ICC Profile"},
        {"display.icm", "ICM Profile"},
        {"gamma.crv", "Curve File"},
        {"data.csv", "CSV File"},
        {"shot.cr2", "image/raw"},
        {"shot.NEF", "image/raw"},
        {"picture.heic", "image/heic"},
        {"picture.png", "image/png"},
        {"notes.txt", ""},
        {"noextension", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        EXPECT_EQ(FileType::TypeOfFile(QFileInfo(c.file)), c.type);
    }
    // A folder is recognised by being one on disk, so this needs the real temporary folder.
    EXPECT_EQ(FileType::TypeOfFile(QFileInfo(mDir.path())), "special/folder");
}

TEST_F(FileTypesTest, FiltersAndDropTargets) {
    const QFileInfo unknown = File("readme.xyz");
    const QFileInfo target = File("a.tgt");
    const QFileInfo photo = File("b.jpg");
    const QFileInfo raw = File("c.DNG");
    const QFileInfo folder(mDir.path());

    // The target dialog offers every file through "All Files".
    EXPECT_TRUE(FileType::FilterAccepts(FileTypeTarget::All(), target));
    // Accepted through "All Files" alone, since no type lists .xyz.
    EXPECT_TRUE(FileType::FilterAccepts(FileTypeTarget::All(), unknown));
    EXPECT_FALSE(FileType::FilterAccepts(FileTypeCurve::All(), target));
    EXPECT_EQ(FileType::DialogNameFilters(FileTypeTarget::All()),
              QStringList({"Target File (*.tgt)", "ICC Profile (*.icc)", "ICM Profile (*.icm)", "All Files (*)"}));
    EXPECT_EQ(FileType::DialogNameFilters(FileTypeCurve::All()), QStringList({"Curve File (*.crv)"}));

    // The soft-proof window takes folders and the five image types; the proof views the images alone.
    const QString images = *FileTypeImages::ImageJpeg() + *FileTypeImages::ImageTiff();
    const QString proofView =
        images + *FileTypeImages::ImagePNG() + *FileTypeImages::ImageHEIC() + *FileTypeImages::ImageRAW();
    const QString softProof = *FileTypeFolder::SpecialFolder() + *FileTypeImages::ImageJpeg() +
                              *FileTypeImages::ImageTiff() + *FileTypeImages::ImagePNG() +
                              *FileTypeImages::ImageHEIC() + *FileTypeImages::ImageRAW();
    EXPECT_EQ(proofView, "image/jpeg;image/tiff;image/png;image/heic;image/raw");
    // The folder type at the front of softProof yields no dialog entry; the list starts with
    // image/jpeg.
    EXPECT_EQ(FileType::DialogNameFilters(softProof + *FileTypeImages::ImageAll()),
              QStringList({"image/jpeg (*.jpe *.jpeg *.jpg)", "image/tiff (*.tif *.tiff)", "image/png (*.png)",
                           "image/heic (*.heic)", "image/raw (*.CR2 *.CR3 *.DNG *.NEF *.ARW)",
                           "image/All (*.tif *.tiff *.jpe *.jpeg *.jpg)"}));
    // Only the list that names special/folder accepts a folder; image types do not let one
    // through.
    EXPECT_TRUE(FileType::FilterAccepts(softProof, folder));
    EXPECT_FALSE(FileType::FilterAccepts(proofView, folder));
    for (const QFileInfo& file : {photo, raw}) {
        EXPECT_TRUE(FileType::FilterAccepts(softProof, file));
        EXPECT_TRUE(FileType::FilterAccepts(proofView, file));
    }
    // Neither list contains "All Files", so a file of another type is refused, whether its
    // extension is registered or not.
    EXPECT_FALSE(FileType::FilterAccepts(proofView, target));
    EXPECT_FALSE(FileType::FilterAccepts(softProof, unknown));
}

} // namespace
