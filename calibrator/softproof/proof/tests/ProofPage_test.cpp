/*
 * Drives the proof page through its public steps (click, load, open, full screen) and compares the
 * pictures it keeps with those the fixture's LittleCms makes from the same pixels. The page holds
 * two pairs of pictures, standard and custom, each with the image as read and its matched
 * rendering; fWhichImage tells which pair is shown. Many tests check that a failure in one pair
 * leaves the other alone. NormalBuilds() counts display transforms, which shows when a transform
 * was reused and when it was made anew.
 */
#include "ProofFixture.h"

#include "ImageFixtures.h"
#include "calibrator/softproof/engine/tests/TestProfiles.h"
#include "calibrator/softproof/proof/ProofFrameLine.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/FifoWatch.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <cstring>

namespace softproof::prooftest {
namespace {

// The PNG with the size in its header replaced (the header's checksum made to fit).
QByteArray WithPngSize(QByteArray png, uint32_t width, uint32_t height) {
    // PNG stores numbers with the high byte first: 60000 is 0xEA60, written as 00 00 EA 60. The
    // width starts at byte 16, after the 8-byte signature and the header chunk's 4-byte length and
    // 4-byte type; the height follows at 20.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
    // byte 12 on, so it is stored at 12 + 17 = 29. Without a fitting checksum a reader could
    // refuse the file for that reason, and the size would never be put to the test.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.constData()) + 12, 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

// The standard image a load brought: its width tells (40 + index).
int64_t LoadedIndex(const WizardProofer& page) { return page.fPrintPreviewPictureMBS.width() - 40; }

using ProofPage = ProofFixture;

// fImageGrid is 0 on the overview, 1 to 4 on a quadrant's overview and 999 on a single image. From
// a quadrant's overview the expected index is 4 * grid + quadrant: grid 3, quadrant 2 gives 14;
// grid 1, quadrant 4 gives 8. From a single image a click leads to the overview whichever quadrant
// it hits, as the third and last steps show with 4 and 1.
TEST_F(ProofPage, QuadrantClicksWalkTheStandardSet) {
    struct Step {
        int64_t quadrant;
        int64_t index, grid; // afterwards
    };
    // From the overview into the quadrant overview, into its image, and back to the overview.
    const Step walk[] = {{3, 3, 3}, {2, 14, 999}, {4, 0, 0}, {1, 1, 1}, {4, 8, 999}, {1, 0, 0}};
    for (const Step& step : walk) {
        mPage->DoMouseClickInQuadrant(mDisplay, step.quadrant);
        EXPECT_EQ(mPage->fImageIndex, step.index) << "quadrant " << step.quadrant;
        EXPECT_EQ(mPage->fImageGrid, step.grid);
        EXPECT_EQ(LoadedIndex(*mPage), step.index);
    }
    EXPECT_EQ(QFileInfo(mPage->fMatrixFiles[14]->fileName()).fileName(), QStringLiteral("AdobeChurch(q3i2).jpg"));

    // SetImageIndex leaves the grid: standing on quadrant 2's overview, quadrant 1 then opens image 9.
    mPage->DoMouseClickInQuadrant(mDisplay, 2);
    mPage->SetImageIndex(0);
    EXPECT_EQ(mPage->fImageGrid, 2);
    mPage->DoMouseClickInQuadrant(mDisplay, 1);
    EXPECT_EQ(LoadedIndex(*mPage), 9);

    // While the custom image is shown a click loads nothing and moves nothing.
    mPage->fWhichImage = 1;
    mPage->DoMouseClickInQuadrant(mDisplay, 3);
    EXPECT_EQ(mPage->fImageIndex, 9);
    EXPECT_EQ(mPage->fImageGrid, 999);
    EXPECT_EQ(mBeeps, 0);

    // Indices outside the set load the overview.
    for (const int64_t index : {int64_t(-1), int64_t(25)}) {
        // The set has 25 images, 0 to 24, so -1 and 25 are the nearest indices outside either end.
        // The load counts as a success, since the overview takes the place of the image asked for.
        EXPECT_TRUE(mPage->DoLoadImage(mDisplay, 0, index, std::nullopt));
        EXPECT_EQ(LoadedIndex(*mPage), 0);
    }
}

TEST_F(ProofPage, AMissingStandardImageBeepsAndTheRestStayUsable) {
    QFile::remove(mFolder + QStringLiteral("/Proof/GrayRamp.jpg"));
    // SetUp built the list while the file was still there, so it is built again. The result is
    // false for an incomplete set, yet the images that were found can still be loaded.
    EXPECT_FALSE(mPage->DoBuildMatrixArray());
    mPage->DoSetProofImage(mDisplay);
    ASSERT_EQ(LoadedIndex(*mPage), 0);
    // QImage shares its pixels until one side writes, so this copy keeps the old picture even if
    // the page replaces or changes its own.
    const QImage before = mPage->fMatchedPictureMBS;
    EXPECT_FALSE(mPage->DoLoadImage(mDisplay, 0, 24, std::nullopt));
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(LoadedIndex(*mPage), 0) << "both pairs stay as they were";
    EXPECT_EQ(mPage->fMatchedPictureMBS, before);
    mPage->SetImageIndex(23);
    mPage->DoSetProofImage(mDisplay);
    EXPECT_EQ(LoadedIndex(*mPage), 23);

    // No proof folder at all: the set cannot be built, and the pictures of the folder before are no longer shown.
    App::fProofFolder.reset();
    EXPECT_FALSE(mPage->DoBuildMatrixArray());
    EXPECT_FALSE(mPage->DoLoadImage(mDisplay, 0, 0, std::nullopt));
    // One beep for each of the two failed loads; the two builds that returned false added none.
    EXPECT_EQ(mBeeps, 2);
}

TEST_F(ProofPage, TheWorkingSpaceIsFoundByNameWithoutRegardToCase) {
    struct Case {
        QStringList files;
        bool found;
    };
    // All files hold the same valid profile bytes, so only the name can decide: Lab.icc and
    // Other.icc are not taken although their contents would do. The first case puts the right name
    // among others, the second changes the case of name and extension.
    const Case cases[] = {
        {{"Adobe RGB (1998).icc", "LStar-RGB.icc", "Lab.icc", "Other.icc"}, true},
        {{"adobe rgb (1998).ICC"}, true},
        {{"Lab.icc"}, false},
        {{"Other.icc"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        // c is a reference into the array, so the pointer difference is the case's index and each
        // case gets a folder of its own, defs0 to defs4. A copy in the loop would break this.
        const QString folder = mHome.Path(QStringLiteral("defs%1").arg(&c - cases));
        QDir().mkpath(folder);
        for (const QString& name : c.files)
            fixtures::WriteFile(folder + QLatin1Char('/') + name, mWorking);
        App::fWorkingSpacesFolder = QDir(folder);
        // A new page for each case, so a working space found earlier cannot answer for this
        // folder.
        WizardProofer page{PageContext{&DisplaySession::Program()}};
        EXPECT_EQ(page.DoInitWorkingSpaces(), c.found) << c.files.join(QLatin1Char(',')).toStdString();
    }
    App::fWorkingSpacesFolder.reset();
    WizardProofer page{PageContext{&DisplaySession::Program()}};
    EXPECT_FALSE(page.DoInitWorkingSpaces());
}

// The matched picture is Little CMS's own result for the same pixels and profiles, byte for byte.
TEST_F(ProofPage, TheMatchedPictureIsLittleCmsOwnResult) {
    const QByteArray wide = softprooftest::WideProfile();
    // A profile that shares the working space's description but not its bytes has to be converted
    // from like any other. A comparison by name would skip the conversion and fail the last case.
    softprooftest::ProfileRecipe sameName;
    sameName.description = QStringLiteral("Wide Working"); // the working space's name, other bytes
    sameName.rx = 0.60;
    const QByteArray impostor = softprooftest::MakeProfile(sameName);
    struct Case {
        const char* what;
        QByteArray embedded;   // in the file
        QByteArray conversion; // what the image converts from ("" none)
    };
    const Case cases[] = {
        {"untagged", {}, {}},
        {"tagged with the working space's bytes", mWorking, {}},
        {"tagged with a wide space", wide, wide},
        {"tagged with another profile of the working space's name", impostor, impostor},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same path, so a picture or profile remembered by file name
        // would show up as a mismatch.
        const QString path =
            WriteFile(QStringLiteral("custom.png"), fixtures::MakePng(61, 37, fixtures::PngForm::Rgb, 8, c.embedded));
        ASSERT_TRUE(mPage->DoOpenImage(QFileInfo(path))) << c.what;
        // PictureToDrawMBS chooses the pair by this field; 1 stands for the custom image.
        mPage->fWhichImage = 1;
        const QImage expected = LittleCms(mPage->fUserPictureMBS, c.conversion, mWorking, mDisplayProfile);
        const QImage* matched = mPage->PictureToDrawMBS(true);
        ASSERT_TRUE(matched) << c.what;
        ASSERT_EQ(matched->size(), expected.size());
        // Compares the pixel bytes alone: a row of 61 pixels has 183 bytes but takes 184 in the
        // image, and the padding byte has no defined value.
        for (int y = 0; y < expected.height(); ++y)
            ASSERT_EQ(0, std::memcmp(matched->constScanLine(y), expected.constScanLine(y),
                                     static_cast<size_t>(expected.width() * 3)))
                << c.what << ", row " << y;
        EXPECT_EQ(mPage->Matcher().HasConversion(), !c.conversion.isEmpty()) << c.what;
        // The uncalibrated view is the picture as read, handed out as the page's own object and
        // not as a copy.
        EXPECT_EQ(mPage->PictureToDrawMBS(false), &mPage->fUserPictureMBS);
    }
    // One display transform served all four images.
    EXPECT_EQ(mPage->Matcher().NormalBuilds(), 1);
    EXPECT_TRUE(mAlerts.isEmpty()) << mAlerts.join(QLatin1Char('\n')).toStdString();
}

// The count of builds goes 1, 1, 2. AssignDisplayProfile writes to a new path each time, so the
// second load proves that a changed path alone does not cause a rebuild, and the third that
// changed bytes do.
TEST_F(ProofPage, TheDisplayTransformFollowsTheProfileBytes) {
    mPage->DoSetProofImage(mDisplay);
    EXPECT_EQ(mPage->Matcher().NormalBuilds(), 1);
    // The same profile written again elsewhere: same bytes, the transform is kept.
    AssignDisplayProfile(mDisplayProfile);
    mPage->DoSetProofImage(mDisplay);
    EXPECT_EQ(mPage->Matcher().NormalBuilds(), 1);

    // A recalibrated display: its new profile renders the next load.
    softprooftest::ProfileRecipe recalibrated;
    recalibrated.gamma = 2.4;
    recalibrated.bx = 0.16;
    // Also stores the new bytes in mDisplayProfile, which the reference below is rendered with.
    AssignDisplayProfile(softprooftest::MakeProfile(recalibrated));
    mPage->DoSetProofImage(mDisplay);
    EXPECT_EQ(mPage->Matcher().NormalBuilds(), 2);
    EXPECT_EQ(mPage->fMatchedPictureMBS, LittleCms(mPage->fPrintPreviewPictureMBS, {}, mWorking, mDisplayProfile));
    EXPECT_EQ(mPage->fDisplayProfileColorSpace, QColorSpace::fromIccProfile(mDisplayProfile));
}

// Each display renders through its own profile, whichever display the page was set up for before.
TEST_F(ProofPage, APageSetUpForAnotherDisplayRendersThroughThatDisplaysProfile) {
    // The second panel is a copy of the first with its own name, serial number and uuid, so the
    // two can be told apart, and it sits directly to the right, from x = 1920 on.
    simulation::World world = simulation::World::BuiltIn();
    simulation::Panel second = world.panels.front();
    second.name = QStringLiteral("Panel 2");
    second.serialNumber += 1;
    second.uuid = QStringLiteral("panel-2");
    second.bounds = QRect(1920, 0, 1920, 1080);
    world.panels.push_back(second);
    simulation::World::SetCurrent(world);
    // The backend and the tracker were set up for the world of one display, so both are renewed
    // after the world is replaced.
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    Globals::gGammaTracker->Initialize(0);
    ASSERT_EQ(Globals::gGammaTracker->GetCount(), 2);
    const std::shared_ptr<Lutrix> first = Globals::gGammaTracker->GetGammaObject(0),
                                  other = Globals::gGammaTracker->GetGammaObject(1);
    // Kept aside because each AssignDisplayProfile below overwrites mDisplayProfile.
    const QByteArray firstProfile = mDisplayProfile;
    softprooftest::ProfileRecipe recipe;
    recipe.gamma = 2.6;
    recipe.gx = 0.26;
    const QByteArray otherProfile = softprooftest::MakeProfile(recipe);
    // AssignDisplayProfile works on mDisplay, so the member is switched before each call.
    // Afterwards it stays on the second display, and the checks take display and profile from
    // their own tables.
    mDisplay = first;
    AssignDisplayProfile(firstProfile);
    mDisplay = other;
    AssignDisplayProfile(otherProfile);
    const std::pair<std::shared_ptr<Lutrix>, QByteArray> displays[] = {
        {first, firstProfile}, {other, otherProfile}, {first, firstProfile}};
    for (const auto& [display, profile] : displays) {
        mPage->DoSetProofImage(display);
        EXPECT_EQ(mPage->fMatchedPictureMBS, LittleCms(mPage->fPrintPreviewPictureMBS, {}, mWorking, profile));
        EXPECT_EQ(mPage->fDisplayProfileColorSpace, QColorSpace::fromIccProfile(profile));
    }
    // First, other, first again: coming back to the first display costs a third build, so its
    // earlier transform was not kept.
    EXPECT_EQ(mPage->Matcher().NormalBuilds(), 3);

    // A press on the canvas renders for the display that holds the canvas's window; outside every display, for
    // the current one.
    const std::pair<QPoint, QByteArray> windows[] = {
        {{2000, 10}, otherProfile}, {{10, 10}, firstProfile}, {{-5000, -5000}, firstProfile}};
    for (const auto& [corner, profile] : windows) {
        // The canvas lies at (100, 50) in the page, so a page at (2000, 10) puts it at (2100, 60)
        // on the second panel, and one at (10, 10) puts it at (110, 60) on the first.
        mPage->move(corner);
        mPage->fImageGrid = 999; // a single image shown: the press goes back to the overview
        mCanvas->Event_MouseDown(5, 5);
        EXPECT_EQ(mPage->fMatchedPictureMBS, LittleCms(mPage->fPrintPreviewPictureMBS, {}, mWorking, profile))
            << corner.x();
    }
}

TEST_F(ProofPage, ADisplayWithoutAUsableProfileRendersThroughSRGBReportedOnce) {
    const QByteArray srgb = softprooftest::SRGBProfile();
    struct Case {
        const char* what;
        QByteArray profile;
    };
    const Case cases[] = {
        {"no profile", {}},
        {"a profile that does not open", QByteArray(300, 'x')},
    };
    for (const Case& c : cases) {
        // Starts each case without an assignment, so nothing from the case before can serve as the
        // profile.
        AssignDisplayProfile({});
        if (!c.profile.isEmpty()) {
            // Assignment refuses a file that is no profile: the display is pointed at a valid one, then spoiled.
            AssignDisplayProfile(softprooftest::SRGBProfile());
            // Asks the display for its file and overwrites it in place: the assignment stays valid
            // while the contents no longer open as a profile.
            QString path;
            mDisplay->GetProfilePath(path);
            fixtures::WriteFile(path, c.profile);
        }
        mPage->DoSetProofImage(mDisplay);
        ASSERT_FALSE(mPage->fMatchedPictureMBS.isNull()) << c.what;
        EXPECT_EQ(mPage->fMatchedPictureMBS, LittleCms(mPage->fPrintPreviewPictureMBS, {}, mWorking, srgb)) << c.what;
    }
    // Both cases fall back to sRGB on the same page, yet there is one alert and one note in total:
    // the second fallback is silent.
    EXPECT_EQ(mAlerts.size(), 1) << mAlerts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(mPage->Notes().size(), 1);
}

TEST_F(ProofPage, EmbeddedProfilesThatAreNotRGBOrDoNotOpenAreIgnored) {
    struct Case {
        const char* what;
        QByteArray file;
        const char* name;
    };
    // Two different reasons to ignore a profile: the gray one opens but is not RGB, and the
    // damaged one does not open at all. Either way the image itself still loads.
    const Case cases[] = {
        {"a gray JPEG with a gray profile",
         fixtures::MakeJpeg(33, 21, 1,
                            [] {
                                cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
                                cmsHPROFILE gray = cmsCreateGrayProfile(cmsD50_xyY(), curve);
                                // The profile holds a copy of the curve, so the curve can be freed
                                // before the profile is saved.
                                cmsFreeToneCurve(curve);
                                cmsUInt32Number size = 0;
                                // With no buffer this call only reports the size needed; the
                                // second call fills an array of that size.
                                cmsSaveProfileToMem(gray, nullptr, &size);
                                QByteArray bytes(static_cast<qsizetype>(size), '\0');
                                cmsSaveProfileToMem(gray, bytes.data(), &size);
                                cmsCloseProfile(gray);
                                return bytes;
                            }()),
         "gray.jpg"},
        {"a JPEG whose profile is damaged", fixtures::MakeJpeg(33, 21, 3, QByteArray(400, 'q')), "damaged.jpg"},
    };
    for (const Case& c : cases) {
        mPage->fWhichImage = 1;
        ASSERT_TRUE(mPage->DoOpenImage(QFileInfo(WriteFile(QLatin1String(c.name), c.file)))) << c.what;
        EXPECT_FALSE(mPage->Matcher().HasConversion()) << c.what;
        EXPECT_TRUE(mPage->fEmbeddedProfile.isEmpty()) << c.what;
        EXPECT_EQ(mPage->fUserMatchedPictureMBS, LittleCms(mPage->fUserPictureMBS, {}, mWorking, mDisplayProfile))
            << c.what << ": rendered as untagged";
    }
    EXPECT_EQ(mPage->Notes().size(), 2) << "each ignored profile is logged";
}

TEST_F(ProofPage, BadFilesBeepOrAlertAndKeepTheOtherPair) {
    // Both pairs are filled before the bad files come, so the loop can check that the standard
    // picture and the last good custom file survive each failure.
    mPage->DoSetProofImage(mDisplay);
    const QImage standard = mPage->fMatchedPictureMBS;
    const QString good = WriteFile(QStringLiteral("good.png"), fixtures::MakePng(50, 40, fixtures::PngForm::Rgb));
    ASSERT_TRUE(mPage->DoOpenImage(QFileInfo(good)));
    // Headers claiming 60000 x 60000 pixels, and no pixels at all: refused before anything is allocated.
    const QByteArray hostile = WithPngSize(fixtures::MakePng(8, 8, fixtures::PngForm::Rgb), 60000, 60000);
    const QByteArray zero = WithPngSize(fixtures::MakePng(8, 8, fixtures::PngForm::Rgb), 0, 8);
    const QByteArray jpeg = fixtures::MakeJpeg(64, 48, 3);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool alert; // the unknown kind's alert
    };
    const Case cases[] = {
        {"truncated.jpg", jpeg.left(jpeg.size() / 3), false},
        {"corrupt.jpg", QByteArray("\xFF\xD8\xFF\xE0 not a picture at all"), false},
        {"hostile.png", hostile, false},
        {"zero.png", zero, false},
        {"notes.txt", QByteArray("a text"), true},
        {"missing.tif", {}, false},
    };
    for (const Case& c : cases) {
        // Empty bytes mean that no file is written, and the path leads to nothing.
        const QString path =
            c.bytes.isEmpty() ? mFolder + QStringLiteral("/missing.tif") : WriteFile(QLatin1String(c.name), c.bytes);
        // Beeps run on through the whole test, so each case counts from here; the alerts are
        // emptied instead. A file of unknown kind gets one beep as well as its alert.
        const int beeps = mBeeps;
        mAlerts.clear();
        EXPECT_FALSE(mPage->DoOpenImage(QFileInfo(path))) << c.name;
        EXPECT_EQ(mBeeps, beeps + 1) << c.name;
        EXPECT_EQ(mAlerts.contains(QStringLiteral("Error: unknown image type.")), c.alert) << c.name;
        EXPECT_EQ(mPage->fMatchedPictureMBS, standard) << c.name << ": the standard pair is untouched";
        EXPECT_EQ(mPage->fUserImageFile->absoluteFilePath(), QFileInfo(good).absoluteFilePath()) << c.name;
    }
    // A FIFO named as a picture, chosen itself or through a link, is refused unopened: the page goes on at once.
    for (const char* name : {"pipe.jpg", "pipe.png", "pipe.tif"}) {
        const QString fifo = mFolder + QLatin1Char('/') + QLatin1String(name);
        // Opening a FIFO for reading normally waits until a writer comes, so a page that opened it
        // could hang. The watch stays in scope around both attempts because it is asked afterwards
        // whether anyone opened the FIFO.
        testsupport::FifoWatch watch(fifo);
        ASSERT_TRUE(watch.IsValid()) << name;
        // The prefix leaves the extension at the end, so the link is named as a picture too.
        const QString link = mFolder + QStringLiteral("/link-") + QLatin1String(name);
        ASSERT_TRUE(QFile::link(fifo, link));
        for (const QString& path : {fifo, link}) {
            const int beeps = mBeeps;
            EXPECT_FALSE(mPage->DoOpenImage(QFileInfo(path))) << path.toStdString();
            EXPECT_EQ(mBeeps, beeps + 1) << path.toStdString();
            EXPECT_EQ(mPage->fMatchedPictureMBS, standard) << path.toStdString();
        }
        EXPECT_FALSE(watch.Opened()) << name << " was opened";
    }
    // A failed read leaves no custom image to show, though the file chosen last is kept.
    EXPECT_FALSE(mPage->HasCustomImage());
}

TEST_F(ProofPage, FullScreenBeepsWithoutACalibratedPictureAndElseRunsTheWindow) {
    int runs = 0;
    // Stands in for the window: it counts the call and returns true, as if a window had run. The
    // runner is shared by all pages and this one refers to the local runs, so the previous one has
    // to be put back before the test ends.
    const auto previous = WizardProofer::SetFullScreenRunner([&runs](WizardProofer&) { return ++runs, true; });
    // SetUp prepares the folders but loads no image, so there is no matched picture yet.
    mPage->DoFullScreen();
    EXPECT_EQ(mBeeps, 1) << "nothing loaded";
    EXPECT_EQ(runs, 0);
    mPage->DoSetProofImage(mDisplay);
    mPage->DoFullScreen();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(mBeeps, 1);
    // With an empty runner the picture is there but nothing can show it, which ends in a beep like
    // the missing picture did.
    WizardProofer::SetFullScreenRunner({});
    mPage->DoFullScreen();
    EXPECT_EQ(mBeeps, 2) << "no full-screen window can be made";
    WizardProofer::SetFullScreenRunner(previous);
    // The cached pictures belong to a full-screen window; with none open, both views give null.
    EXPECT_EQ(mPage->PictureToDrawFullscreenCachedMBS(true), nullptr);
    EXPECT_EQ(mPage->PictureToDrawFullscreenCachedMBS(false), nullptr);
}

} // namespace
} // namespace softproof::prooftest
