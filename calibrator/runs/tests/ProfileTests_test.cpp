/*
 * Checks which display profiles count as tuneable, how missing sample profiles are offered and
 * copied, and when the soft proof window opens. For the first question one profile is written
 * through SaveProfileToDisk from simulated readings, and copies of it are then changed in a single
 * point, so that each refusal has one cause. Hooks answer the modal windows in place of a user.
 * They are global and refer to locals of the test, so each test that sets them clears them at its
 * end.
 */
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/AppSoftProof.h"
#include "calibrator/runs/tests/RunsFixture.h"

#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/runs/windows/SoftProofJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "common/dialogs/OKCancelDialog.h"

#include "common/prefs/XmlPreferences.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/simulation/SensorPlacement.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/probex/Probex.h"
#include <QLabel>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lcms2.h>

#include <functional>

namespace {

// Packs four characters into a tag signature, the first one in the highest byte: "vcgt" gives
// 0x76636774. The casts to uint8_t keep a char above 127 from being sign-extended over the other
// bytes.
cmsTagSignature Sig(const char s[5]) {
    return cmsTagSignature((uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
                           (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3])));
}

void SetCopyright(cmsHPROFILE profile, const char* text) {
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(profile, cmsSigCopyrightTag, mlu);
    cmsMLUfree(mlu);
}

class ProfileTests : public RunsFixture {
protected:
    // The profile this system writes for the display, in the user's profile folder.
    QString WriteOwnProfile() {
        // The readings a run hands over, taken from the simulated panel.
        simulation::SensorPlacement::Set(DisplayId(), 0.5, 0.5);
        // Shows a patch and measures it. It uses EXPECT because the ASSERT macros need a function
        // that returns nothing.
        auto read = [](int r, int g, int b) {
            XYZColor xyz;
            Globals::gSensor->SetColor(r, g, b);
            EXPECT_EQ(Globals::gSensor->ReadXYZ(50, xyz, 0, 0), 0);
            return xyz;
        };
        Lutrix& gamma = *Globals::gGamma;
        // C++ leaves the order of these three calls open. That does no harm, since each one sets
        // its own patch right before it reads.
        gamma.SetPhosphors(read(255, 0, 0), read(0, 255, 0), read(0, 0, 255));
        gamma.SetUncorrectedWhite(read(255, 255, 255));
        gamma.SetUncorrectedBlack(read(0, 0, 0));
        gamma.SetCorrectedWhite(read(255, 255, 255));
        gamma.SetCorrectedBlack(read(0, 0, 0));
        simulation::SensorPlacement::Clear();
        // 0 means saved. The name given here becomes the file name, which the path below relies
        // on.
        EXPECT_EQ(SaveProfileToDisk(Globals::gGamma, QStringLiteral("Tuned"), 0, false), 0);
        const QString path = colormgmt::ProfileFolder(colormgmt::Domain::User) + QStringLiteral("/Tuned.icc");
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        return path;
    }
    // A copy of the profile changed by the edit.
    QString Variant(const QString& source, const QString& name, const std::function<void(cmsHPROFILE)>& edit) {
        // The source is opened for reading only and the result is saved under another name, so
        // every variant starts from the same unchanged profile. The name must therefore differ
        // from that of the source.
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(source).constData(), "r");
        EXPECT_NE(profile, nullptr);
        // EXPECT_NE reports the failure but goes on, so the null handle has to be caught here
        // before it is used.
        if (!profile)
            return {};
        // Read every tag before the edit, so the saved copy keeps them.
        for (cmsInt32Number i = 0; i < cmsGetTagCount(profile); ++i)
            cmsReadTag(profile, cmsGetTagSignature(profile, cmsUInt32Number(i)));
        edit(profile);
        const QString path = colormgmt::ProfileFolder(colormgmt::Domain::User) + QLatin1Char('/') + name;
        EXPECT_TRUE(cmsSaveProfileToFile(profile, QFile::encodeName(path).constData()));
        cmsCloseProfile(profile);
        return path;
    }
    // The check takes a display object, not a path, so the profile has to be assigned to the
    // display first. The assignment stays in place until the next one.
    bool TuneableWith(const QString& path) {
        EXPECT_TRUE(colormgmt::AssignProfile(DisplayId(), path)) << path.toStdString();
        return App::IsVireoTuneableProfile(Globals::gGamma.get());
    }
};

// First the unchanged profile, which must pass, then a foreign one and the variants. Without the
// first check, the refusals would prove nothing about the detail that was changed.
TEST_F(ProfileTests, TuneableOnlyWithVcgtMakerDisplayClassAndTCPt) {
    const QString own = WriteOwnProfile();
    EXPECT_TRUE(TuneableWith(own));

    const QString foreign = mHome.Path(QStringLiteral("foreign.icc"));
    WriteForeignProfile(foreign);
    EXPECT_FALSE(TuneableWith(foreign));

    struct Case {
        const char* what;
        std::function<void(cmsHPROFILE)> edit;
        bool tuneable;
    };
    // Writing nullptr removes a tag. Every row spoils one thing the check needs, except the one
    // that only changes the case of the maker's name, which must still be accepted.
    const Case cases[] = {
        {"without TCPt", [](cmsHPROFILE p) { cmsWriteTag(p, Sig("TCPt"), nullptr); }, false},
        {"without vcgt", [](cmsHPROFILE p) { cmsWriteTag(p, Sig("vcgt"), nullptr); }, false},
        {"without cprt", [](cmsHPROFILE p) { cmsWriteTag(p, cmsSigCopyrightTag, nullptr); }, false},
        {"cprt without the maker", [](cmsHPROFILE p) { SetCopyright(p, "Copyright someone else"); }, false},
        {"maker in other case", [](cmsHPROFILE p) { SetCopyright(p, "(c) CORVANE labs"); }, true},
        {"printer class", [](cmsHPROFILE p) { cmsSetDeviceClass(p, cmsSigOutputClass); }, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each variant gets a number of its own, so none overwrites the file the display is still
        // assigned to.
        const QString path = Variant(own, QStringLiteral("variant%1.icc").arg(i++), c.edit);
        EXPECT_EQ(TuneableWith(path), c.tuneable) << c.what;
    }

    // No display object, or a display without a profile.
    EXPECT_FALSE(App::IsVireoTuneableProfile(nullptr));
    colormgmt::ClearAssignment(DisplayId());
    EXPECT_FALSE(App::IsVireoTuneableProfile(Globals::gGamma.get()));
    // A profile file that is not one.
    const QString broken = colormgmt::ProfileFolder(colormgmt::Domain::User) + QStringLiteral("/Broken.icc");
    // The copy is assigned while it is still a valid profile and ruined only afterwards, so the
    // refusal has to come from reading the file at the time of the check.
    ASSERT_TRUE(QFile::copy(own, broken));
    ASSERT_TRUE(colormgmt::AssignProfile(DisplayId(), broken));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("garbage");
    // Closing writes out the buffered bytes, so the check below finds the ruined file.
    file.close();
    EXPECT_FALSE(App::IsVireoTuneableProfile(Globals::gGamma.get()));
}

TEST_F(ProfileTests, SampleProfilesMissingFromTheUserFolderAreOfferedAndCopied) {
    QDir samples(mHome.Path(QStringLiteral("Sample Profiles")));
    // A folder whose name looks like a profile; it must not be counted. mkpath creates the samples
    // folder along with it.
    ASSERT_TRUE(samples.mkpath(QStringLiteral("D.icc")));
    // Three names have a profile extension, in either case, and notes.txt has none. C.icc will
    // already be in the user's folder, which leaves A.ICC and B.icm as the 2 missing ones.
    for (const char* name : {"A.ICC", "B.icm", "C.icc", "notes.txt"}) {
        QFile f(samples.absoluteFilePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
    }
    App::fSampleProfilesFolder = samples;
    const QDir user(colormgmt::EnsureUserProfileFolder());
    {
        QFile existing(user.absoluteFilePath(QStringLiteral("C.icc")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        // Content that differs from the sample's, so that overwriting the user's own file would
        // show at the end.
        existing.write("mine");
    }
    QStringList boxes;
    int64_t answer = 2;
    OKCancelDialog::SetShowHook([&](OKCancelDialog& box) {
        boxes.append(box.m_Message->text());
        // Cancels only a box that offers Cancel, and only while the answer is 2. A plain message
        // is confirmed with OK.
        if (box.m_Cancel->isVisibleTo(&box) && answer == 2)
            box.m_Cancel_Action();
        else
            box.m_OK_Action();
    });
    App::DoTestAndInstallDefaultSoftProofProfiles(Globals::gGamma.get()); // cancelled
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("There are 2 sample profiles"))) << boxes[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(user.absoluteFilePath(QStringLiteral("A.ICC"))));

    answer = 1;
    App::DoTestAndInstallDefaultSoftProofProfiles(Globals::gGamma.get());
    // One box from the cancelled call, then the question and the closing message of this one.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_TRUE(boxes[2].startsWith(QStringLiteral("2 sample profiles were installed."))) << boxes[2].toStdString();
    EXPECT_TRUE(QFileInfo(user.absoluteFilePath(QStringLiteral("A.ICC"))).isFile());
    EXPECT_TRUE(QFileInfo(user.absoluteFilePath(QStringLiteral("B.icm"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(user.absoluteFilePath(QStringLiteral("notes.txt"))));
    QFile kept(user.absoluteFilePath(QStringLiteral("C.icc")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));

    App::DoTestAndInstallDefaultSoftProofProfiles(Globals::gGamma.get()); // nothing missing any more: no question
    EXPECT_EQ(boxes.size(), 3);
    // The hook holds references to boxes and answer, so it must be gone before they are.
    OKCancelDialog::SetShowHook({});
    App::fSampleProfilesFolder.reset();
}

} // namespace

namespace {

// Mode 2 opens the window whether or not the wizard is on its start page, but only from that page
// does the wizard step back. Mode 1 does neither, even on the start page.
TEST_F(ProfileTests, SoftProofWindowIsHeldWhileOpenAndTheWizardStepsBackFromItsPage) {
    struct Case {
        int64_t programMode;
        bool onStartPage;
        bool shown, back;
    };
    const Case cases[] = {{2, true, true, true}, {2, false, true, false}, {1, true, false, false}};
    for (const Case& c : cases) {
        Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), c.programMode);
        bool shown = false, back = false, heldWhileShown = false;
        App::SetSoftProofShowHook([&](QDialog& window) {
            shown = true;
            // Compared inside the hook, since the pointer is expected to be null again once the
            // call returns.
            heldWhileShown = App::fSoftProofDialog == &window;
        });
        // The first function tells whether the wizard is on its start page, the second makes it
        // step back.
        App::SetWizardAccess({[&] { return c.onStartPage; }, [&] { back = true; }});
        App::DoViewSoftProof(true, Globals::gGamma.get());
        EXPECT_EQ(shown, c.shown) << c.programMode;
        EXPECT_EQ(heldWhileShown, c.shown) << c.programMode;
        EXPECT_EQ(back, c.back) << c.programMode;
        EXPECT_TRUE(App::fSoftProofDialog.isNull());
    }
    App::SetSoftProofShowHook({});
    App::SetWizardAccess({});
}

} // namespace
