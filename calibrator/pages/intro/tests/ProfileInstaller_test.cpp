#include "calibrator/pages/intro/INF_SoftProofStart.h"
#include "calibrator/pages/intro/ProfileInstaller.h"
#include "calibrator/pages/tests/PagesFixture.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/wizard/AppDialog.h"
#include "common/controls/HelpPushButton.h"
#include "platform/colormgmt/ColorManagement.h"

#include <QDir>
#include <QFile>

#include <lcms2.h>

namespace {

// Writes a profile made by Little CMS (an sRGB or a gray one) and answers its bytes.
QByteArray SaveProfile(const QString& path, bool gray) {
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = gray ? cmsCreateGrayProfile(cmsD50_xyY(), curve) : cmsCreate_sRGBProfile();
    cmsFreeToneCurve(curve);
    EXPECT_TRUE(cmsSaveProfileToFile(profile, QFile::encodeName(path).constData()));
    cmsCloseProfile(profile);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ProfileInstallation : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(mHome.Path("picked/other")));
        mValid = mHome.Path("picked/Printer.icc");
        mValidBytes = SaveProfile(mValid, false);
        mInvalid = mHome.Path("picked/Notes.icc");
        QFile text(mInvalid);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a profile, only a name that looks like one");
        mOtherSameName = mHome.Path("picked/other/Printer.icc");
        mOtherBytes = SaveProfile(mOtherSameName, true);
        ProfileInstaller::SetChooseHook([this] { return mChosen; });
    }
    void TearDown() override {
        ProfileInstaller::SetChooseHook({});
        PagesFixture::TearDown();
    }
    // Picks the files on the page's install button and answers the alert's text ("" when none was shown).
    QString Install(const QStringList& files) {
        mChosen = files;
        mAlerts.clear();
        PageAt<INF_SoftProofStart>(Enums::eWS::INF_SoftProofStart)->InstallProfilesButton->click();
        return mAlerts.isEmpty() ? QString() : mAlerts.join('|');
    }

    QStringList mChosen;
    QString mValid, mInvalid, mOtherSameName;
    QByteArray mValidBytes, mOtherBytes;
};

TEST_F(ProfileInstallation, OnlyProfilesAreInstalledAndNoneIsEverReplaced) {
    Open();
    const QDir folder(colormgmt::ProfileFolder(colormgmt::Domain::User));
    // The user's profile folder does not exist yet: the first installation makes it.
    ASSERT_FALSE(folder.exists());

    EXPECT_EQ(Install({mValid, mInvalid}),
              BrindleStrings::kInstalledNofMProfiles().replace('#', "1").replace('@', "2"));
    EXPECT_EQ(Bytes(folder.filePath("Printer.icc")), mValidBytes);
    EXPECT_FALSE(folder.exists("Notes.icc"));

    EXPECT_EQ(Install({mInvalid}), BrindleStrings::kUnableToInstallAnyProfiles());
    // The same profile again is there already; nothing is added.
    EXPECT_EQ(Install({mValid}), BrindleStrings::kInstalled1Profile());
    // Another profile of the same name is kept beside it under a numbered name.
    EXPECT_EQ(Install({mOtherSameName, mHome.Path("picked/gone.icc")}),
              BrindleStrings::kInstalledNofMProfiles().replace('#', "1").replace('@', "2"));
    EXPECT_EQ(Bytes(folder.filePath("Printer.icc")), mValidBytes);
    EXPECT_EQ(Bytes(folder.filePath("Printer 2.icc")), mOtherBytes);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList({"Printer 2.icc", "Printer.icc"}));

    EXPECT_EQ(Install({mValid, mOtherSameName}), BrindleStrings::kInstalledNProfiles().replace('#', "2"));
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden).size(), 2);
    // A cancelled choice says nothing.
    EXPECT_EQ(Install({}), QString());
}

} // namespace
