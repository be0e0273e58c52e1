/*
 * Drives an ImageSelection and the ImageList attached to it through real image files in a
 * temporary folder, with the window replaced by recording callbacks. Selecting a row makes the
 * list call the selection's hooks, which read the file and update the picture, the embedded
 * profile, the colour transforms and the label that the tests then compare. The progress bar and
 * the timer callback double as probes: they let a test act between the header step and the pixel
 * read, or in the middle of the read. The probes run synchronously inside SelectRow, so they must
 * be installed before the selection under test and removed before the next one.
 */
#include "calibrator/softproof/engine/ImageSelection.h"

#include "ImageFixtures.h"
#include "TestProfiles.h"
#include "calibrator/texts/BrindleStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace softproof {
namespace {

// The window's progress bar: counts, and runs a probe at its first show (events run there during a real read).
struct ProbeProgress : ReadProgress {
    int shows = 0, hides = 0;
    std::function<void()> onShow;
    // Runs inside the selection's read, so whatever onShow does meets a half-read picture. The
    // count goes up first, so a probe already sees its own show included.
    void Show(int64_t) override {
        ++shows;
        if (onShow)
            onShow();
    }
    void Increment() override {}
    void Hide() override { ++hides; }
};

// Wires one selection to one list and keeps everything the selection asks of its window in plain
// members. A test compares those members after each step, and clears them when earlier steps must
// not count.
class ImageSelectionTest : public ::testing::Test {
protected:
    // The list is attached here because its own construction already needs the selection's hooks,
    // so neither object can be given the other in its initializer. The sRGB working space is what
    // embedded profiles are compared with when a conversion is decided.
    ImageSelectionTest() {
        canvas.width = canvas.savedWidth = 600;
        canvas.height = canvas.savedHeight = 400;
        canvas.fRatio = 1.5;
        selection.Attach(list);
        selection.fRGBWorkingSpace = LcmsProfile::CreateSRGBProfile();
    }
    // Uses EXPECT, not ASSERT, because a fatal assertion can only stand in a function returning
    // void. A failed write is therefore reported, but the path is still returned and the test goes
    // on.
    QString Write(const QString& name, const QByteArray& bytes) const {
        const QString path = mDir.filePath(name);
        EXPECT_TRUE(fixtures::WriteFile(path, bytes));
        return path;
    }
    // Lists only these files, in this order, and selects none.
    void List(const QStringList& paths) {
        // Dropping files can select and read one of them, so the selection is cleared and the
        // update counter zeroed afterwards; a test then counts only its own selections. A failed
        // ASSERT leaves this helper only, not the calling test.
        ASSERT_TRUE(list.DoClear());
        ASSERT_TRUE(list.DoDragAndDrop(paths));
        ASSERT_TRUE(list.DeSelect());
        previewUpdates = 0;
        ASSERT_EQ(list.ListRecords().size(), static_cast<size_t>(paths.size()));
    }
    // Every reading of the clock a long time later: each read shows its bar.
    void SlowClock() {
        // The clock advances by 100 on every reading, so elapsed time depends on how often it is
        // read and not on the machine. That makes the bar, and with it the onShow probe, appear
        // even for small images.
        selection.fReadOptions.ticks = [this] { return now += 100; };
    }

    QTemporaryDir mDir;
    QStringList alerts;
    std::vector<std::pair<bool, bool>> visibility; // (visible, redraw) asked of the preview
    int previewUpdates = 0;
    ProbeProgress progress;
    double now = 0;
    // The selection is constructed with these three objects, so they are declared before it and
    // outlive it. Tests change them directly, and a second selection can be built on the same
    // ones.
    ViewCrop crop;
    CanvasShape canvas;
    ColourTransforms transforms;
    bool shiftTimer = true;
    std::vector<bool> shiftTimerSets;
    // Called whenever the selection switches the shift timer off. An empty function means nothing
    // happens, which is the normal state between cases.
    std::function<void()> afterHeader;
    // Members are built in order of declaration and destroyed in reverse. The selection must come
    // after the state its callbacks use and before the list, whose initializer calls ListHooks on
    // it; the list is thus destroyed first.
    ImageSelection selection{crop, canvas, transforms,
                             ImageSelection::Window{[this](const QString& m) { alerts.append(m); },
                                                    [this](bool v, bool r) { visibility.emplace_back(v, r); },
                                                    [this] { ++previewUpdates; }, &progress,
                                                    [this] { return shiftTimer; },
                                                    [this](bool on) {
                                                        // The new state is stored and recorded before the
                                                        // probe runs, so a probe sees the timer already off.
                                                        shiftTimer = on;
                                                        shiftTimerSets.push_back(on);
                                                        // Off between the header step and the read.
                                                        if (!on && afterHeader)
                                                            afterHeader();
                                                    }}};
    ImageList list{selection.ListHooks()};
};

// Untagged files follow tagged ones in the list, so a profile left over from the previous read
// would show up as a wrong result in the next row. JPEG, TIFF and PNG are mixed so that each
// format's reader has to clear what another one set.
TEST_F(ImageSelectionTest, EachReadTakesOnlyItsOwnEmbeddedProfile) {
    const QByteArray adobe = softprooftest::AdobeLikeProfile();
    struct Case {
        const char* name;
        QByteArray bytes;
        bool profile;
        bool conversion;
    };
    const Case cases[] = {
        {"tagged.jpg", fixtures::MakeJpeg(30, 20, 3, adobe), true, true},
        {"plain.jpg", fixtures::MakeJpeg(30, 20, 3), false, false},
        {"tagged.tif", fixtures::MakeTiff(30, 20, 3, 8, adobe), true, true},
        {"plain.png", fixtures::MakePng(30, 20, fixtures::PngForm::Rgb), false, false},
        {"tagged.png", fixtures::MakePng(30, 20, fixtures::PngForm::Rgb, 8, adobe), true, true},
        {"plain.tif", fixtures::MakeTiff(30, 20, 3, 8), false, false},
        // Embedded in the working space itself: nothing to convert.
        {"srgb.jpg", fixtures::MakeJpeg(30, 20, 3, fixtures::SrgbProfile()), true, false},
        {"garbled.jpg", fixtures::MakeJpeg(30, 20, 3, QByteArray(600, 'x')), false, false},
    };
    QStringList paths;
    for (const Case& c : cases)
        paths.append(Write(c.name, c.bytes));
    List(paths);
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        const Case& c = cases[row];
        // Both flags are cleared before each selection, so finding them set proves that this read
        // marked the transforms stale. That is required even for rows without a conversion,
        // because the previous image may have had one.
        transforms.fTransformNormalDirty = transforms.fTransformSoftproofDirty = false;
        ASSERT_TRUE(list.SelectRow(row)) << c.name;
        ASSERT_NE(selection.Picture(), nullptr) << c.name;
        EXPECT_EQ(selection.ShownFile(), paths[row]) << c.name;
        EXPECT_EQ(!selection.EmbeddedProfile().isEmpty(), c.profile) << c.name;
        EXPECT_EQ(!selection.Picture()->EmbeddedProfile().isEmpty(), c.profile) << c.name;
        EXPECT_EQ(transforms.HasConversion(), c.conversion) << c.name;
        EXPECT_TRUE(transforms.fTransformNormalDirty && transforms.fTransformSoftproofDirty) << c.name;
        EXPECT_EQ(selection.ImageLabel(),
                  QString(c.name) + ", " + ImageSelection::DimensionText(30, 20, QFileInfo(paths[row]).size()));
    }
    // The garbled file is the last row, so the note still belongs to it at this point. Its profile
    // counts as absent and the picture is shown all the same.
    EXPECT_FALSE(selection.ProfileNote().isEmpty()); // the garbled profile was ignored with a note
    // Row 0 carries a profile that needed a conversion in the loop above. Selecting it again with
    // the option off must leave no conversion, so the option is taken into account at each read.
    selection.fConvertToWorkingSpace = false;
    ASSERT_TRUE(list.SelectRow(0));
    EXPECT_FALSE(transforms.HasConversion());
    EXPECT_TRUE(alerts.isEmpty());
    // One update per selection: eight rows in the loop and the repeated row 0 make 9.
    EXPECT_EQ(previewUpdates, static_cast<int>(std::size(cases)) + 1);
}

// Each case first shows a good image and then selects a bad one, because leftovers of the good one
// are what a failed read could wrongly keep. Afterwards row 0 is selected again to show that the
// failure does not block later reads.
TEST_F(ImageSelectionTest, AFailedSelectionAfterAGoodOneLeavesASoundState) {
    const QByteArray jpeg = fixtures::MakeJpeg(300, 200, 3, softprooftest::AdobeLikeProfile());
    const QByteArray tiff = fixtures::MakeTiff(300, 200, 3, 8);
    const auto cut = [](const QString& path) { ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2)); };
    const auto savedOver = [](const QString& path) {
        ASSERT_TRUE(fixtures::WriteFile(path, fixtures::MakeJpeg(8, 8, 3)));
    };
    struct Case {
        const char* name;
        QByteArray bytes; // empty: the file is removed after listing
        // Whether the failure is announced with the unable-to-open text. A JPEG cut to three
        // quarters before it is listed fails without an alert, while files altered during the
        // selection do raise one.
        bool alert;
        bool listed; // the row stays in the list
        // A change of the file after its header step, or while its pixels are read.
        std::function<void(const QString&path)> afterHeader = nullptr, duringRead = nullptr;
    };
    // After the failure the list and the preview agree: nothing is shown under the name of the selected row, and a
    // row whose file is gone leaves the list. A file changed after its header was read is refused in words, whether
    // its read then fails or gives a picture of another file.
    const Case cases[] = {
        {"gone.jpg", {}, true, false},
        {"header.jpg", QByteArray("\xFF\xD8\xFF\xE0garbage", 12), true, true},
        {"failing.jpg", jpeg.left(jpeg.size() * 3 / 4), false, true},
        {"unknown.jpg", QByteArray("not an image"), true, true},
        {"cut while read.tif", tiff, true, true, nullptr, cut},
        {"saved over while read.jpg", jpeg, true, true, nullptr, savedOver},
        {"cut after its header.tif", tiff, true, true, cut},
        {"saved over after its header.jpg", jpeg, true, true, savedOver},
    };
    // Without the slow clock a quick read might never show its bar, and the changes hung on onShow
    // would not take place.
    SlowClock();
    for (const Case& c : cases) {
        const QString good = Write("good.jpg", jpeg);
        const QString bad = Write(c.name, c.bytes.isEmpty() ? jpeg : c.bytes);
        List({good, bad});
        // The file must exist while it is listed and vanish only afterwards; otherwise the list
        // would not hold two rows to begin with.
        if (c.bytes.isEmpty())
            QFile::remove(bad);
        ASSERT_TRUE(list.SelectRow(0));
        ASSERT_NE(selection.Picture(), nullptr);
        // Selecting the good row has used the same callbacks, so its records are dropped here and
        // the checks below count the bad selection alone.
        alerts.clear();
        visibility.clear();
        progress.shows = progress.hides = 0;

        // Installed only after the good row has been read, since that read switches the timer off
        // too and would have set off the change too early.
        if (c.afterHeader)
            afterHeader = [&] { c.afterHeader(bad); };
        if (c.duringRead)
            progress.onShow = [&] { c.duringRead(bad); };
        list.SelectRow(1);
        // Both probes refer to this pass's case and path by reference. They are removed before the
        // good row is read again below, so the file is not changed a second time and no reference
        // outlives its pass.
        afterHeader = progress.onShow = nullptr;
        EXPECT_EQ(alerts.size(), c.alert ? 1 : 0) << c.name;
        if (c.alert) {
            EXPECT_EQ(alerts.value(0), BrindleStrings::kErrUnableToOpen()) << c.name;
        }
        EXPECT_EQ(selection.Picture(), nullptr) << c.name;
        EXPECT_EQ(selection.ShownFile(), QString()) << c.name;
        EXPECT_TRUE(selection.EmbeddedProfile().isEmpty()) << c.name;
        EXPECT_EQ(selection.Kind(), ImageKind::None) << c.name;
        // Only a file that no longer exists costs its row. One that exists but cannot be read
        // stays listed, so the counts are 2 or 1, and the label changes between plural and
        // singular with them.
        EXPECT_EQ(list.Rows().size(), c.listed ? 2 : 1) << c.name;
        EXPECT_EQ(list.AllRecords().size(), c.listed ? 2u : 1u) << c.name;
        EXPECT_EQ(list.ListLabel(), c.listed ? "2 Images" : "1 Image") << c.name;
        if (!c.listed) {
            EXPECT_EQ(list.SelectedRow(), -1) << c.name;
        }
        // A read that showed its bar hid it again and gave the preview back.
        EXPECT_EQ(progress.hides, progress.shows) << c.name;
        // Exactly two requests are expected: hide the preview before the read and show it after. A
        // missing second one would leave the window without its preview after a failure.
        if (progress.shows > 0) {
            ASSERT_EQ(visibility.size(), 2u) << c.name;
            EXPECT_FALSE(visibility.front().first) << c.name;
            EXPECT_TRUE(visibility.back().first) << c.name;
        }
        EXPECT_FALSE(selection.IsRefreshingUI()) << c.name;
        EXPECT_FALSE(selection.IsBlackingOutPreviews()) << c.name;
        EXPECT_FALSE(list.IsBusy()) << c.name;
        // The next good selection reads again.
        list.SelectRow(0);
        EXPECT_EQ(selection.ShownFile(), good) << c.name;
    }
    // The failing pixel read did show its bar.
    EXPECT_GE(progress.shows, 1);
}

// A file-backed picture's scratch file lives as long as the picture: while it is shown, not after it is released,
// replaced by a picture in memory, or dropped with the selection.
TEST_F(ImageSelectionTest, AFileBackedPictureTakesItsScratchFileWithIt) {
    const QString scratch = mDir.filePath(QStringLiteral("SoftProof VM"));
    // Two files of different formats, so that one picture can be replaced by another while both
    // use the same scratch path.
    const QStringList paths{Write("a.jpg", fixtures::MakeJpeg(30, 20, 3)),
                            Write("b.png", fixtures::MakePng(30, 20, fixtures::PngForm::Rgb))};
    List(paths);
    // The options are set before the row is selected because the read that follows uses them. A
    // budget of 0 sends the picture to the scratch file, while -1 keeps this one in memory.
    // Deselecting first makes sure that choosing the same row again causes a new read.
    const auto show = [&](int row, int64_t budget) {
        selection.fReadOptions.backingPath = scratch;
        selection.fReadOptions.memoryBudget = budget;
        ASSERT_TRUE(list.DeSelect());
        ASSERT_TRUE(list.SelectRow(row));
        ASSERT_NE(selection.Picture(), nullptr);
        EXPECT_EQ(selection.Picture()->IsFileBacked(), budget == 0);
    };
    show(0, 0);
    EXPECT_TRUE(QFileInfo::exists(scratch));
    ASSERT_TRUE(selection.ReleasePicture());
    EXPECT_FALSE(QFileInfo::exists(scratch));

    show(1, 0);
    EXPECT_TRUE(QFileInfo::exists(scratch));
    show(0, -1);
    EXPECT_FALSE(QFileInfo::exists(scratch)) << "replaced by a picture in memory";

    {
        // The second selection has empty window callbacks and shares the crop, canvas and
        // transforms of the fixture. Its list is declared after it and so is destroyed first. No
        // row is selected here: dropping the file already shows it.
        ImageSelection other{crop, canvas, transforms, ImageSelection::Window{}};
        ImageList otherList{other.ListHooks()};
        other.Attach(otherList);
        other.fReadOptions.backingPath = scratch;
        other.fReadOptions.memoryBudget = 0;
        ASSERT_TRUE(otherList.DoDragAndDrop({paths[1]}));
        ASSERT_NE(other.Picture(), nullptr);
        EXPECT_TRUE(QFileInfo::exists(scratch));
    }
    // Leaving the block destroyed the selection without a call to ReleasePicture, so destruction
    // alone has to remove the scratch file.
    EXPECT_FALSE(QFileInfo::exists(scratch));
}

// The timer must be put back to its earlier state, not simply switched on. With the timer off
// beforehand the expected requests are {false, false}; with it on they are {false, true}.
TEST_F(ImageSelectionTest, TheShiftTimerIsOffDuringTheReadAndAsBeforeAfterIt) {
    const QByteArray jpeg = fixtures::MakeJpeg(300, 200, 3);
    struct Case {
        const char* name;
        QByteArray bytes; // empty: the file is removed after listing
        bool enabledBefore;
        std::vector<bool> sets; // what the refresh asked of the timer
    };
    const Case cases[] = {
        {"good.jpg", jpeg, true, {false, true}},
        {"good2.jpg", jpeg, false, {false, false}},
        {"failing.jpg", jpeg.left(jpeg.size() * 3 / 4), true, {false, true}},
        {"header.jpg", QByteArray("\xFF\xD8\xFF\xE0garbage", 12), true, {}}, // stops before the read
        {"gone.jpg", {}, true, {}},
    };
    SlowClock();
    for (const Case& c : cases) {
        const QString path = Write(c.name, c.bytes.isEmpty() ? jpeg : c.bytes);
        List({path});
        if (c.bytes.isEmpty())
            QFile::remove(path);
        // Set after listing, because listing may read an image and switch the timer itself. The
        // record is cleared for the same reason.
        shiftTimer = c.enabledBefore;
        shiftTimerSets.clear();
        // Starts as true so that a bar that never shows makes the check below fail instead of
        // passing unnoticed.
        bool onDuringRead = true;
        progress.onShow = [&] { onDuringRead = shiftTimer; };
        list.SelectRow(0);
        EXPECT_EQ(shiftTimerSets, c.sets) << c.name;
        EXPECT_EQ(shiftTimer, c.enabledBefore) << c.name;
        // An empty list of requests means the refresh stopped before it touched the timer. The
        // probe then never ran, and there is nothing to say about the state during a read.
        if (!c.sets.empty()) {
            EXPECT_FALSE(onDuringRead) << c.name;
        }
        progress.onShow = nullptr;
    }
}

// The probe acts like a user who clicks while the progress bar handles events. Everything that
// could drop or replace the picture has to answer false and change nothing, as the buffer is still
// being filled.
TEST_F(ImageSelectionTest, NothingReleasesThePictureWhileItIsRead) {
    const QString first = Write("first.jpg", fixtures::MakeJpeg(300, 200, 3, softprooftest::AdobeLikeProfile()));
    const QString second = Write("second.png", fixtures::MakePng(300, 200, fixtures::PngForm::Rgb));
    List({first, second});
    SlowClock();
    int probes = 0;
    progress.onShow = [&] {
        ++probes;
        EXPECT_TRUE(selection.IsReading());
        EXPECT_TRUE(selection.IsRefreshingUI());
        EXPECT_FALSE(list.SelectRow(1));
        EXPECT_FALSE(list.DeSelect());
        EXPECT_FALSE(list.DoClear());
        EXPECT_FALSE(list.DoDragAndDrop({second}));
        EXPECT_FALSE(list.CanClose());
        EXPECT_FALSE(selection.ReleasePicture());
        EXPECT_FALSE(selection.RefreshUIFromSelection(true));
    };
    ASSERT_TRUE(list.SelectRow(0));
    // Exactly one show proves both that the refusals were really tried and that none of the
    // refused calls started a nested read with a bar of its own.
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(selection.ShownFile(), first);
    EXPECT_EQ(list.SelectedRow(), 0);
    ASSERT_NE(selection.Picture(), nullptr);
    EXPECT_EQ(selection.Picture()->Width(), 300);
    EXPECT_TRUE(list.CanClose());
    EXPECT_FALSE(selection.IsRefreshingUI());
    // Afterwards the list's operations release the picture again.
    progress.onShow = nullptr;
    ASSERT_TRUE(list.DeSelect());
    EXPECT_EQ(selection.Picture(), nullptr);
    EXPECT_FALSE(selection.ImageControlsVisible());
}

TEST_F(ImageSelectionTest, RefreshWithoutSelectionRereadsTheLastRowAndRestoresItsView) {
    const QString a = Write("a.jpg", fixtures::MakeJpeg(300, 200, 3));
    const QString b = Write("b.jpg", fixtures::MakeJpeg(400, 100, 3));
    List({a, b});
    // Listing left no row selected and this selection has not yet read one the test chose, so
    // there is nothing to refresh and the call answers false.
    EXPECT_FALSE(selection.RefreshUIFromSelection(false)); // no row, none read before
    ASSERT_TRUE(list.SelectRow(1));
    EXPECT_EQ(crop.fImageWidth, 400);
    // The working space changed: the view is saved, the image read again and the view restored within it.
    selection.fCropFile = mDir.filePath("imagecrop.dat");
    // The saved view lies inside the 400 x 100 image: 150 + 200 = 350 across and 40 + 50 = 90
    // down. It can therefore be restored without being clamped.
    crop.fSX = 150;
    crop.fSY = 40;
    crop.fSW = 200;
    crop.fSH = 50;
    ASSERT_TRUE(crop.DoSaveImageCrop(selection.fCropFile));
    ASSERT_TRUE(selection.RefreshUIFromSelection(true));
    EXPECT_EQ(crop.fSX, 150);
    EXPECT_EQ(crop.fSW, 200);
    // The crop file is used up by the restore. If it stayed, the next image read could be given
    // this image's view.
    EXPECT_FALSE(QFileInfo::exists(selection.fCropFile));
    EXPECT_EQ(selection.ShownFile(), b);
    EXPECT_TRUE(selection.ImageControlsVisible());
    EXPECT_TRUE(selection.FullscreenButtonVisible());
}

// Sizes are in millions of bytes, not in units of 1024 x 1024: 12,345,678 bytes give 12.3. The
// zero before the point is dropped, so 300,000 bytes give .3 and an empty file .0, and large
// values get no thousands separator.
TEST(ImageSelectionText, DimensionTextHasOneDecimalAndNoLeadingZero) {
    const std::pair<int64_t, const char*> cases[] = {
        {300'000, "6000 x 4000 pixels, .3 MB"},
        {12'345'678, "6000 x 4000 pixels, 12.3 MB"},
        {1'000'000'000, "6000 x 4000 pixels, 1000.0 MB"},
        {0, "6000 x 4000 pixels, .0 MB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ImageSelection::DimensionText(6000, 4000, bytes), QString::fromLatin1(text)) << bytes;
}

} // namespace
} // namespace softproof
