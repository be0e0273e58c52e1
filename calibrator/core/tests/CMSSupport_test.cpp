/*
 * Checks where profile folders are found and which profile a display reports, against simulated
 * displays and a user folder that lies under the test's own home. The fixture passes its reporter
 * into each folder query and collects every failure as one joined line, so a test can count and
 * compare reports. The profile test saves a real sRGB profile, assigns it to a display and reads
 * it back through the display object.
 */
#include "calibrator/core/CMSSupport.h"
#include "calibrator/core/CMSSupportMac.h"

#include "calibrator/core/tests/SimulatedDisplays.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDir>

#include <gtest/gtest.h>

#include <lcms2.h>

namespace {

class ProfileFolders : public SimulatedDisplays {
protected:
    void SetUp() override {
        EnsureApplication();
        SimulatedDisplays::SetUp();
    }
    // Records each failure told as "message|code|where|name".
    const CMSSupport::ErrorReport mReport = [this](const QString& message, int64_t code, const QString& where,
                                                   const QString& name) {
        mErrors << QStringList{message, QString::number(code), where, name}.join('|');
    };
    // The reporter above is built before this list, but it holds only the this pointer and touches
    // the list when a query reports a failure, after construction is over.
    QStringList mErrors;
};

TEST_F(ProfileFolders, TheUsersProfileFolder) {
    const QString expected = colormgmt::ProfileFolder(colormgmt::Domain::User);
    // Stops the test before mkpath below could create a folder outside the test's home.
    ASSERT_TRUE(expected.startsWith(mHome.Root()));

    // Missing: reported once, the failure value, nothing created, the message untouched.
    QFileInfo folder;
    QString message = QStringLiteral("as it was");
    EXPECT_EQ(CMSSupport::GetColorDirectory(folder, message, true, mReport), CMSSupport::kNoColorDirectory);
    // The failure value is 2^32 - 1 held in 64 bits, so it is positive: a caller testing for a
    // negative result would miss it. The report carries -1 instead.
    EXPECT_EQ(CMSSupport::kNoColorDirectory, 4294967295LL);
    EXPECT_EQ(message, "as it was");
    // The path is filled in even on failure, so the caller can tell which folder was missing.
    EXPECT_EQ(QDir::cleanPath(folder.absoluteFilePath()), QDir::cleanPath(expected));
    EXPECT_FALSE(QFileInfo::exists(expected));
    ASSERT_EQ(mErrors.size(), 1);
    EXPECT_EQ(mErrors[0], "Couldn't locate the ColorSync profiles folder|-1|CMSSupportMac|GetColorDirectory_Mac");

    // Present.
    ASSERT_TRUE(QDir().mkpath(expected));
    // Emptied so that the path checked next must come from the second call.
    folder = QFileInfo();
    EXPECT_EQ(CMSSupport::GetColorDirectory(folder, message, true, mReport), 0);
    EXPECT_EQ(QDir::cleanPath(folder.absoluteFilePath()), QDir::cleanPath(expected));
    EXPECT_TRUE(folder.isDir());
    // Still the one report from the missing folder; success adds none.
    EXPECT_EQ(mErrors.size(), 1);
    EXPECT_EQ(message, "as it was");
}

TEST_F(ProfileFolders, TheLocalProfileFolder) {
    const QString expected = colormgmt::ProfileFolder(colormgmt::Domain::Local);
    QFileInfo folder;
    QString message;
    const int64_t result = CMSSupport::GetColorDirectory(folder, message, false, mReport);
    EXPECT_EQ(QDir::cleanPath(folder.absoluteFilePath()), QDir::cleanPath(expected));
    // Whether this folder exists depends on the machine, so the result is tied to its presence
    // instead of to a fixed value.
    EXPECT_EQ(result == 0, QFileInfo(expected).isDir());
    EXPECT_EQ(mErrors.size(), result == 0 ? 0 : 1);
}

TEST_F(ProfileFolders, NoParentGivesNoFolder) {
    EXPECT_TRUE(CMSSupportMac::GetCSProfileFolderFromParent_Mac(QFileInfo()).filePath().isEmpty());
    EXPECT_EQ(CMSSupportMac::GetCSProfileFolderFromParent_Mac(QFileInfo("/a/b")).filePath(), "/a/b/icc");
}

TEST_F(ProfileFolders, TheDisplaysProfileAsTheDisplayObjectGivesIt) {
    const auto active = display::DisplayServices::Find(kFirst);
    ASSERT_TRUE(active.has_value());
    const Lutrix gamma(*active);
    // Filled beforehand to show that a display without a profile clears all three strings.
    QString name = "x", extension = "y", path = "z";
    CMSSupport::GetProfileName(&gamma, name, extension);
    CMSSupport::GetProfilePath(&gamma, path);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(extension.isEmpty());
    EXPECT_TRUE(path.isEmpty());

    const QString folder = colormgmt::EnsureUserProfileFolder();
    ASSERT_FALSE(folder.isEmpty());
    const QString file = folder + QStringLiteral("/Vireo 24 – März.icc");
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    ASSERT_TRUE(cmsSaveProfileToFile(profile, QFile::encodeName(file).constData()));
    cmsCloseProfile(profile);
    ASSERT_TRUE(colormgmt::AssignProfile(kFirst, file));

    // The display object was made before the profile was assigned, so the profile is looked up at
    // the call and not remembered from construction.
    CMSSupport::GetProfileName(&gamma, name, extension);
    CMSSupport::GetProfilePath(&gamma, path);
    EXPECT_EQ(name, QStringLiteral("Vireo 24 – März"));
    EXPECT_EQ(extension, ".icc");
    // Canonical paths resolve symbolic links, so two spellings of one file compare equal.
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(), QFileInfo(file).canonicalFilePath());

    EXPECT_THROW(CMSSupport::GetProfileName(nullptr, name, extension), framework::NilObjectException);
    EXPECT_THROW(CMSSupport::GetProfilePath(nullptr, path), framework::NilObjectException);
}

} // namespace
