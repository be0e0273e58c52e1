#include "calibrator/softproof/engine/ImageList.h"

#include "ImageFixtures.h"
#include "ReadPermission.h"
#include "calibrator/softproof/engine/ImageKinds.h"
#include "calibrator/texts/BrindleStrings.h"
#include "platform/testsupport/FifoWatch.h"
#include "platform/testsupport/Waits.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace softproof {
namespace {

// A list whose window hooks record what they were asked to do and answer its prompts.
struct ListProbe {
    std::vector<int> reads;
    int releases = 0;
    QStringList alerts;
    std::vector<OpenPrompt> prompts;
    QStringList answer; // what the next prompt chooses
    int windowRefreshes = 0;
    std::vector<bool> waitCursorAtRelease; // whether the wait cursor was up at each release of the picture
    ImageList list{Hooks()};

    ImageList::Hooks Hooks() {
        ImageList::Hooks hooks;
        hooks.readRow = [this](int row) { reads.push_back(row); };
        hooks.releasePicture = [this] {
            ++releases;
            const QCursor* cursor = QGuiApplication::overrideCursor();
            waitCursorAtRelease.push_back(cursor && cursor->shape() == Qt::WaitCursor);
        };
        hooks.alert = [this](const QString& message) { alerts.append(message); };
        hooks.prompt = [this](const OpenPrompt& prompt) {
            prompts.push_back(prompt);
            return answer;
        };
        hooks.refreshWindow = [this] { ++windowRefreshes; };
        return hooks;
    }

    QStringList Names() const {
        QStringList names;
        for (const auto& record : list.AllRecords())
            names.append(QFileInfo(record->imageFileFolderItem).fileName());
        return names;
    }
};

class ImageListTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return mDir.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        ASSERT_TRUE(fixtures::WriteFile(Path(name), bytes));
    }
    void Rgb(const QString& name) const { Write(name, fixtures::MakeJpeg(8, 8, 3)); }
    void Cmyk(const QString& name) const { Write(name, fixtures::MakeJpeg(8, 8, 4)); }

    QTemporaryDir mDir;
};

TEST_F(ImageListTest, FolderIntakeKeepsOrderDescendsInPlaceAndSkipsSilently) {
    Rgb("a/1.jpg");
    Write("a/2.png", fixtures::MakePng(4, 4, fixtures::PngForm::Rgb));
    Rgb("a/3/x.jpg");
    Write("a/3/y.tif", fixtures::MakeTiff(4, 4, 3, 8));
    Write("a/4.txt", "not an image");
    Write("a/5.jpg", "garbage that is no image at all"); // taken: its read reports it later
    QDir().mkpath(Path("a/6.jpg"));                      // a folder named like an image is never an entry
    Rgb("a/7.jpg");

    struct Case {
        bool subfolders;
        QStringList names;
    } cases[] = {
        {false, {"1.jpg", "2.png", "5.jpg", "7.jpg"}},
        {true, {"1.jpg", "2.png", "x.jpg", "y.tif", "5.jpg", "7.jpg"}},
    };
    for (const Case& c : cases) {
        ListProbe probe;
        probe.list.fIncludeSubfolders = c.subfolders;
        probe.list.AddFolderItem(Path("a"));
        EXPECT_EQ(probe.Names(), c.names) << c.subfolders;
        EXPECT_EQ(probe.list.SkippedCmyk(), 0);
    }

    ListProbe probe;
    probe.list.AddFolderItem(Path("a/1.jpg"));
    probe.list.AddFolderItem(Path("a/1.jpg"));
    probe.list.AddFolderItem(Path("missing.jpg"));
    probe.list.AddFolderItem({});
    EXPECT_EQ(probe.Names(), QStringList({"1.jpg", "1.jpg"}));
}

TEST_F(ImageListTest, DescentEndsOnSymlinkLoopsAndAtTheDepthBound) {
    Rgb("top/1.jpg");
    ASSERT_TRUE(QFile::link(Path("top"), Path("top/loop")));
    QString deep = QStringLiteral("top/deep");
    for (int level = 1; level <= ImageList::kMaxFolderDepth + 2; ++level) {
        Rgb(deep + QStringLiteral("/%1.jpg").arg(level + 1));
        deep += QStringLiteral("/d");
    }
    ListProbe probe;
    probe.list.AddFolderItem(Path("top"));
    // top holds 1.jpg; top/deep is level 1 and holds 2.jpg; levels up to the bound are read, deeper ones are not.
    QStringList expected{"1.jpg"};
    for (int level = 1; level <= ImageList::kMaxFolderDepth; ++level)
        expected.prepend(QString::number(level + 1) + QStringLiteral(".jpg"));
    std::sort(expected.begin(), expected.end());
    QStringList names = probe.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
}

TEST_F(ImageListTest, CmykImagesAreReportedOncePerBatch) {
    Cmyk("b/c1.jpg");
    Write("b/c2.jpg", fixtures::MakeJpeg(8, 8, 4, {}, true)); // YCCK
    Write("b/c3.tif", fixtures::MakeTiff(4, 4, 4, 8));
    Rgb("b/r1.jpg");
    Rgb("b/r2.jpg");
    Cmyk("one/c.jpg");
    Rgb("one/r.jpg");
    const QString format = BrindleStrings::kWarningFormatNotSupported().replace('#', QStringLiteral("CMYK"));

    ListProbe probe;
    ASSERT_TRUE(probe.list.AddPromptItems({Path("b")}));
    EXPECT_EQ(probe.Names(), QStringList({"r1.jpg", "r2.jpg"}));
    ASSERT_EQ(probe.alerts.size(), 1);
    EXPECT_EQ(probe.alerts[0],
              BrindleStrings::kWarningNImagesSkipped().replace('#', QStringLiteral("3")) + ' ' + format);

    // A drop reports 400 ms later with a window refresh, and only once however often the report is asked for.
    probe.alerts.clear();
    ASSERT_TRUE(probe.list.DoDragAndDrop({Path("one/c.jpg"), QString(), Path("one/r.jpg")}));
    EXPECT_TRUE(probe.alerts.isEmpty());
    EXPECT_TRUE(probe.list.DropRefreshPending());
    EXPECT_EQ(probe.list.SelectedRow(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !probe.list.DropRefreshPending(); }, 60000));
    probe.list.WarnAllSkippedFiles();
    EXPECT_EQ(probe.alerts, QStringList{BrindleStrings::kWarningOneImageSkipped() + ' ' + format});
    EXPECT_EQ(probe.windowRefreshes, 1);

    // A batch that starts before a drop's report gives that report first instead of losing it.
    probe.alerts.clear();
    ASSERT_TRUE(probe.list.DoDragAndDrop({Path("one/c.jpg")}));
    probe.answer = {Path("one/r.jpg")};
    ASSERT_TRUE(probe.list.DoPromptAddListFiles());
    EXPECT_EQ(probe.alerts, QStringList{BrindleStrings::kWarningOneImageSkipped() + ' ' + format});
    EXPECT_FALSE(probe.list.DropRefreshPending());

    // A drop of items without files does nothing beyond the reset.
    const int releases = probe.releases;
    ASSERT_TRUE(probe.list.DoDragAndDrop({QString()}));
    EXPECT_FALSE(probe.list.DropRefreshPending());
    EXPECT_EQ(probe.releases, releases);

    // The default content skips CMYK images without an alert; a cancelled prompt shows none either.
    probe.alerts.clear();
    probe.list.DoLoadFromDefaultPath(Path("one"));
    ASSERT_TRUE(probe.list.AddPromptItems({}));
    EXPECT_TRUE(probe.alerts.isEmpty());
    EXPECT_TRUE(ImageList::UnsupportedImagesText(-1, "CMYK").isEmpty());
}

// What is no regular file under a picture's name (a FIFO, a link to a device) is not listed and never opened, and
// neither is a TIFF of samples the reader does not read; a batch that takes no file leaves the list, the selection
// and the picture shown as they were, and says why it skipped what it was given: once per batch for each reason.
TEST_F(ImageListTest, ABatchThatTakesNoFileLeavesTheListAsItWas) {
    Rgb("shown.jpg");
    Cmyk("press.jpg");
    Write("deep.tif", fixtures::MakeTiff(8, 8, 3, 12));
    Write("deep2.tif", fixtures::MakeTiff(8, 8, 1, 12));
    Write("float.tif", fixtures::MakeFloatTiff(8, 8, 32));
    testsupport::FifoWatch pipe(Path("x.jpg"));
    ASSERT_TRUE(pipe.IsValid());
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path("y.png")));
    EXPECT_FALSE(UseThisFile(Path("x.jpg")).taken);
    EXPECT_FALSE(UseThisFile(Path("y.png")).taken);

    ListProbe probe;
    ASSERT_TRUE(probe.list.AddPromptItems({Path("shown.jpg")}));
    ASSERT_EQ(probe.list.SelectedRow(), 0);
    const std::vector<int> reads = probe.reads;
    const int releases = probe.releases;
    const struct {
        const char* what;
        QStringList items;
        QStringList alerts;
    } batches[] = {
        {"a FIFO", {Path("x.jpg")}, {ImageList::NotAFileText(1)}},
        {"a link to a device", {Path("y.png")}, {ImageList::NotAFileText(1)}},
        {"both", {Path("x.jpg"), Path("y.png")}, {ImageList::NotAFileText(2)}},
        {"a CMYK image", {Path("press.jpg")}, {ImageList::UnsupportedImagesText(1, QStringLiteral("CMYK"))}},
        {"a 12-bit TIFF", {Path("deep.tif")}, {ImageList::UnsupportedImagesText(1, QStringLiteral("12-bit TIFF"))}},
        {"a floating-point TIFF",
         {Path("float.tif")},
         {ImageList::UnsupportedImagesText(1, QStringLiteral("32-bit floating-point TIFF"))}},
        {"TIFFs of two forms, a FIFO and a CMYK image",
         {Path("deep.tif"), Path("float.tif"), Path("x.jpg"), Path("deep2.tif"), Path("press.jpg")},
         {ImageList::UnsupportedImagesText(1, QStringLiteral("CMYK")),
          ImageList::UnsupportedImagesText(2, QStringLiteral("12-bit TIFF")),
          ImageList::UnsupportedImagesText(1, QStringLiteral("32-bit floating-point TIFF")),
          ImageList::NotAFileText(1)}},
    };
    for (const auto& batch : batches) {
        SCOPED_TRACE(batch.what);
        probe.alerts.clear();
        ASSERT_TRUE(probe.list.AddPromptItems(batch.items));
        EXPECT_EQ(probe.Names(), QStringList{"shown.jpg"});
        EXPECT_EQ(probe.list.Rows(), QStringList{"  shown.jpg"});
        EXPECT_EQ(probe.list.SelectedRow(), 0);
        EXPECT_EQ(probe.reads, reads);
        EXPECT_EQ(probe.releases, releases) << "the picture shown was released";
        EXPECT_EQ(probe.alerts, batch.alerts);
    }
    EXPECT_EQ(ImageList::NotAFileText(2), BrindleStrings::kWarningNImagesSkipped().replace('#', QStringLiteral("2")) +
                                              ' ' + BrindleStrings::kWarningNotARegularFile());
    EXPECT_FALSE(pipe.Opened());
}

// What the user gives that holds no picture is said as every other refusal is, once per batch for each reason: a
// link that leads nowhere (given itself, whatever its name, or under a picture's name in a given folder), a file
// its permissions forbid reading (refused at intake, never listed, so a later batch does not list it either), a TIFF
// not all written (refused at intake too), and a given folder that gave nothing to list and nothing refused. A folder
// whose pictures were refused is said for them.
TEST_F(ImageListTest, LinksLeadingNowhereUnreadableFilesAndEmptyFoldersAreSaid) {
    Rgb("shown.jpg");
    Write("cut short.tif", fixtures::Unwritten(fixtures::MakeTiff(8, 8, 3, 8)));
    ASSERT_TRUE(QFile::link(Path("never-there.jpg"), Path("dangling.jpg")));
    ASSERT_TRUE(QFile::link(Path("never-there"), Path("dangling")));
    ASSERT_TRUE(QDir().mkpath(Path("empty")));
    ASSERT_TRUE(QDir().mkpath(Path("nothing")));
    Write("texts/notes.txt", "no picture");
    Cmyk("press/c.jpg");
    Rgb("holds/good.jpg");
    ASSERT_TRUE(QFile::link(Path("gone.png"), Path("holds/gone.png")));
    ASSERT_TRUE(QFile::link(Path("gone.txt"), Path("holds/gone.txt"))); // no picture's name: passed over
    Rgb("locked.jpg");
    Write("locked.tif", fixtures::MakeTiff(8, 8, 3, 8));
    for (const char* name : {"locked.jpg", "locked.tif"})
        ASSERT_TRUE(QFile::setPermissions(Path(name), QFileDevice::Permissions()));
    // Held to the permission bits, as a user without the power to pass over them is.
    const softprooftest::ReadPermissionHeld held;
    ASSERT_FALSE(QFile(Path("locked.jpg")).open(QIODevice::ReadOnly)) << "the fixture's file can be read";
    EXPECT_TRUE(UseThisFile(Path("locked.jpg")).unreadable);
    EXPECT_FALSE(UseThisFile(Path("locked.jpg")).taken);

    ListProbe probe;
    ASSERT_TRUE(probe.list.AddPromptItems({Path("shown.jpg")}));
    const std::vector<int> reads = probe.reads;
    const struct {
        const char* what;
        QStringList items;
        QStringList alerts;
        QStringList names; // listed after the batch
    } batches[] = {
        {"a link under a picture's name", {Path("dangling.jpg")}, {ImageList::LeadsNowhereText(1)}, {"shown.jpg"}},
        {"a link of another name", {Path("dangling")}, {ImageList::LeadsNowhereText(1)}, {"shown.jpg"}},
        {"a file that may not be read", {Path("locked.jpg")}, {ImageList::NotReadableText(1)}, {"shown.jpg"}},
        {"a TIFF not all written", {Path("cut short.tif")}, {ImageList::NotAllWrittenText(1)}, {"shown.jpg"}},
        {"an empty folder", {Path("empty")}, {ImageList::EmptyFoldersText(1)}, {"shown.jpg"}},
        {"a folder of no pictures", {Path("texts")}, {ImageList::EmptyFoldersText(1)}, {"shown.jpg"}},
        {"two empty folders", {Path("empty"), Path("nothing")}, {ImageList::EmptyFoldersText(2)}, {"shown.jpg"}},
        {"a folder of refused pictures",
         {Path("press")},
         {ImageList::UnsupportedImagesText(1, QStringLiteral("CMYK"))},
         {"shown.jpg"}},
        {"all of them with a picture",
         {Path("locked.tif"), Path("empty"), Path("holds"), Path("dangling"), Path("locked.jpg"),
          Path("cut short.tif")},
         {ImageList::NotReadableText(2), ImageList::NotAllWrittenText(1), ImageList::LeadsNowhereText(2),
          ImageList::EmptyFoldersText(1)},
         {"shown.jpg", "good.jpg"}},
        {"the unreadable ones again",
         {Path("locked.jpg"), Path("locked.tif")},
         {ImageList::NotReadableText(2)},
         {"shown.jpg", "good.jpg"}},
    };
    for (const auto& batch : batches) {
        SCOPED_TRACE(batch.what);
        probe.alerts.clear();
        ASSERT_TRUE(probe.list.AddPromptItems(batch.items));
        EXPECT_EQ(probe.alerts, batch.alerts);
        EXPECT_EQ(probe.Names(), batch.names);
    }
    // A drop says the same once the drop has ended.
    probe.alerts.clear();
    ASSERT_TRUE(probe.list.DoDragAndDrop({Path("dangling.jpg"), Path("empty"), Path("locked.jpg")}));
    EXPECT_TRUE(probe.alerts.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !probe.list.DropRefreshPending(); }, 60000));
    EXPECT_EQ(probe.alerts, QStringList({ImageList::NotReadableText(1), ImageList::LeadsNowhereText(1),
                                         ImageList::EmptyFoldersText(1)}));
    EXPECT_EQ(probe.Names(), QStringList({"shown.jpg", "good.jpg"}));
    EXPECT_EQ(ImageList::EmptyFoldersText(2),
              BrindleStrings::kWarningNFoldersEmpty().replace('#', QStringLiteral("2")));
    EXPECT_EQ(ImageList::NotReadableText(1),
              BrindleStrings::kWarningOneImageSkipped() + ' ' + BrindleStrings::kWarningNotReadable());
    EXPECT_EQ(ImageList::NotAllWrittenText(1),
              BrindleStrings::kWarningOneImageSkipped() + ' ' + BrindleStrings::kWarningNotAllWritten());
    EXPECT_TRUE(ImageList::EmptyFoldersText(-1).isEmpty());
}

TEST_F(ImageListTest, PromptsAddTheirChoiceUnderTheWaitCursorAndSelectTheLastRow) {
    Rgb("s/1.jpg");
    Rgb("s/2.jpg");
    Rgb("s/f/3.jpg");
    Cmyk("s/f/c.jpg");
    struct Case {
        const char* name;
        bool (ImageList::*prompt)();
        OpenPrompt expected;
        QStringList answer;
        QStringList names; // listed afterwards
        int alerts;
    } cases[] = {
        {"content",
         &ImageList::DoPromptAddListContent,
         OpenPrompt::AddListContent(),
         {Path("s/2.jpg"), Path("s/f"), Path("s/1.jpg")},
         {"2.jpg", "3.jpg", "1.jpg"},
         1},
        {"files",
         &ImageList::DoPromptAddListFiles,
         OpenPrompt::AddListFiles(),
         {Path("s/1.jpg"), Path("s/gone.jpg"), Path("s/2.jpg")},
         {"1.jpg", "2.jpg"},
         1}, // the chosen file gone since is said
        {"folder", &ImageList::DoPromptAddListFolder, OpenPrompt::AddListFolder(), {Path("s/f")}, {"3.jpg"}, 1},
    };
    for (const Case& c : cases) {
        ListProbe probe;
        probe.answer = c.answer;
        ASSERT_TRUE((probe.list.*c.prompt)()) << c.name;
        ASSERT_EQ(probe.prompts.size(), 1u) << c.name;
        const OpenPrompt& asked = probe.prompts[0];
        EXPECT_EQ(asked.choose, c.expected.choose) << c.name;
        EXPECT_EQ(asked.multiple, c.expected.multiple) << c.name;
        EXPECT_EQ(asked.title, c.expected.title) << c.name;
        EXPECT_EQ(asked.acceptLabel, c.expected.acceptLabel) << c.name;
        EXPECT_EQ(asked.prompt, c.expected.prompt) << c.name;
        EXPECT_FALSE(asked.showHidden) << c.name;
        EXPECT_EQ(probe.Names(), c.names) << c.name;
        EXPECT_EQ(probe.reads, std::vector<int>{static_cast<int>(c.names.size()) - 1}) << c.name;
        EXPECT_EQ(probe.alerts.size(), c.alerts) << c.name;
        // The deselection comes before the wait cursor, the rebuild's under it; afterwards it is gone.
        EXPECT_EQ(probe.waitCursorAtRelease, std::vector<bool>({false, true})) << c.name;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.name;
        EXPECT_EQ(probe.list.FullName().text, probe.list.GetNumImagesText()) << c.name;
        EXPECT_FALSE(probe.list.FullName().fileMode) << c.name;
    }
    EXPECT_EQ(OpenPrompt::AddListContent().title, BrindleStrings::kSelectFoldersOrImageFiles());
    EXPECT_EQ(OpenPrompt::AddListFolder().acceptLabel, BrindleStrings::kChoose());

    // Cancelling, or a chosen folder that is gone, keeps the image shown and the list as it was.
    for (const QStringList& answer : {QStringList(), QStringList{Path("s/nowhere")}}) {
        ListProbe probe;
        probe.answer = {Path("s/1.jpg")};
        ASSERT_TRUE(probe.list.DoPromptAddListFiles());
        probe.answer = answer;
        const int releases = probe.releases;
        ASSERT_TRUE(probe.list.DoPromptAddListFolder());
        EXPECT_EQ(probe.releases, releases);
        EXPECT_EQ(probe.list.SelectedRow(), 0);
        EXPECT_EQ(probe.Names(), QStringList{"1.jpg"});
        EXPECT_TRUE(probe.alerts.isEmpty());
    }
}

TEST_F(ImageListTest, HoverShowsTheRowsFileFromAHeaderReadOnce) {
    Write("h/a.jpg", fixtures::MakeJpeg(40, 30, 3));
    Write("h/b.png", fixtures::MakePng(7, 5, fixtures::PngForm::Rgb));
    Write("h/bad.jpg", "no header here");
    Write("h/x.tif", QByteArray(1'250'000, 'x'));
    ListProbe probe;
    probe.answer = {Path("h/a.jpg"), Path("h/b.png"), Path("h/bad.jpg"), Path("h/x.tif")};
    ASSERT_TRUE(probe.list.DoPromptAddListFiles());
    const QString pixels = ' ' + BrindleStrings::kPixels() + ", ";
    struct Case {
        int row;
        QString text;
        bool fileMode;
    } cases[] = {
        {0, QFileInfo(Path("h/a.jpg")).absoluteFilePath() + " (40x30" + pixels + ".0 MB)", true},
        {1, QFileInfo(Path("h/b.png")).absoluteFilePath() + " (7x5" + pixels + ".0 MB)", true},
        {2, QFileInfo(Path("h/bad.jpg")).absoluteFilePath() + " (.0 MB)", true},
        {3, QFileInfo(Path("h/x.tif")).absoluteFilePath() + " (1.3 MB)", true},
        {4, "4 " + BrindleStrings::kImages(), false},
        {-1, "4 " + BrindleStrings::kImages(), false},
    };
    probe.list.ListMouseEnter();
    for (const Case& c : cases) {
        probe.list.ListMouseMove(c.row);
        EXPECT_EQ(probe.list.FullName().text, c.text) << c.row;
        EXPECT_EQ(probe.list.FullName().fileMode, c.fileMode) << c.row;
    }

    // The header facts are read again once the file changes, also when it is rewritten at the same length and its
    // time of change is put back.
    const QString a = Path("h/a.jpg");
    const QDateTime stamp = QFileInfo(a).lastModified();
    // The same file with its frame header saying 41 pixels wide.
    QByteArray other = fixtures::MakeJpeg(40, 30, 3);
    const qsizetype frame = other.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GE(frame, 0);
    ASSERT_EQ(other[frame + 8], 40);
    other[frame + 8] = 41;
    probe.list.ListMouseMove(0);
    ASSERT_TRUE(testsupport::AwaitTheNextFileTimeTick(a));
    ASSERT_TRUE(fixtures::WriteFile(a, other));
    QFile file(a);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    ASSERT_EQ(QFileInfo(a).lastModified(), stamp);
    probe.list.ListMouseMove(0);
    EXPECT_TRUE(probe.list.FullName().text.contains("(41x30")) << probe.list.FullName().text.toStdString();

    // A row whose file has gone keeps the line; leaving the list gives the count back.
    QFile::remove(Path("h/b.png"));
    probe.list.ListMouseMove(1);
    EXPECT_TRUE(probe.list.FullName().text.contains("(41x30"));
    EXPECT_EQ(probe.list.LastMouseListIndex(), 0);
    probe.list.DoClearMouseListTracking();
    EXPECT_FALSE(probe.list.IsMouseTrackingList());
    EXPECT_EQ(probe.list.LastMouseListIndex(), -1);
    EXPECT_EQ(probe.list.FullName().text, "4 " + BrindleStrings::kImages());
    EXPECT_FALSE(probe.list.FullName().fileMode);
}

TEST_F(ImageListTest, RowsAndCountTexts) {
    Rgb("p/one.jpg");
    Rgb("p/two.jpg");
    ListProbe probe;
    probe.list.DoFilterFileList(); // an empty full list changes nothing
    EXPECT_TRUE(probe.list.ListLabel().isEmpty());
    EXPECT_EQ(probe.releases, 0);
    EXPECT_TRUE(probe.list.GetNumImagesText().isEmpty());

    probe.list.AddPromptItems({Path("p/one.jpg")});
    EXPECT_EQ(probe.list.ListLabel(), "1 " + BrindleStrings::kImage());
    probe.list.AddPromptItems({Path("p/two.jpg")});
    EXPECT_EQ(probe.list.Rows(), QStringList({"  one.jpg", "  two.jpg"}));
    EXPECT_EQ(probe.list.ListLabel(), "2 " + BrindleStrings::kImages());
    EXPECT_EQ(probe.list.GetNumImagesText(), probe.list.ListLabel());
    ASSERT_EQ(probe.list.ListRecords().size(), 2u);
    EXPECT_NE(probe.list.ListRecords()[0], probe.list.AllRecords()[0]);
    EXPECT_EQ(probe.list.ListRecords()[1]->imageFileFolderItem, probe.list.AllRecords()[1]->imageFileFolderItem);
}

TEST_F(ImageListTest, SelectionMovesAndReadsOnlyNewRows) {
    for (const char* name : {"s/0.jpg", "s/1.jpg", "s/2.jpg"})
        Rgb(name);
    ListProbe probe;
    ASSERT_TRUE(probe.list.DoLoadFromDefaultPath(Path("s")));
    EXPECT_EQ(probe.list.SelectedRow(), 0);
    probe.list.SelectNextItem();
    probe.list.SelectNextItem();
    probe.list.SelectNextItem(); // on the last row: stays
    EXPECT_EQ(probe.list.SelectedRow(), 2);
    EXPECT_EQ(probe.reads, std::vector<int>({0, 1, 2}));

    probe.list.SelectRow(0);
    probe.list.SelectPreviousItem(); // from row 0: no selection, the image stays
    EXPECT_FALSE(probe.list.HasSelection());
    probe.list.SelectPreviousItem();
    probe.list.SelectNextItem();
    EXPECT_FALSE(probe.list.HasSelection());
    probe.list.SelectRow(0); // the row last read is not read again
    EXPECT_EQ(probe.reads.back(), 0);
    EXPECT_EQ(probe.reads.size(), 4u);
    EXPECT_FALSE(probe.list.SelectRow(3));

    probe.list.DeSelect(); // the same row is read again after a deselection
    probe.list.SelectRow(0);
    EXPECT_EQ(probe.reads.size(), 5u);

    ASSERT_TRUE(probe.list.DoClear());
    EXPECT_FALSE(probe.list.HasSelection());
    EXPECT_TRUE(probe.list.Rows().isEmpty());
    EXPECT_TRUE(probe.list.ListRecords().empty());
    EXPECT_TRUE(probe.list.ListLabel().isEmpty());
    probe.list.SelectNextItem();
    EXPECT_EQ(probe.list.LastIndex(), -1);
}

TEST_F(ImageListTest, BusyReadRefusesWhatWouldReleaseThePicture) {
    Rgb("q/0.jpg");
    Rgb("q/1.jpg");
    ListProbe probe;
    int releasesDuringRead = -1;
    bool refusedAll = false;
    ImageList* list = nullptr;
    ImageList busyList(ImageList::Hooks{[&](int) {
                                            // The read lets events run: every handler that would drop or replace the
                                            // picture is refused.
                                            ImageList::BusyScope busy(*list);
                                            const int before = probe.releases;
                                            refusedAll = !list->DoClear() && !list->DoClearFileListDisplay() &&
                                                         !list->DoPromptAddListContent() && !list->DeSelect() &&
                                                         !list->DoDragAndDrop({Path("q/0.jpg")}) &&
                                                         !list->AddPromptItems({Path("q/0.jpg")}) &&
                                                         !list->SelectRow(1) &&
                                                         !list->DoLoadFromDefaultPath(Path("q")) && !list->CanClose();
                                            releasesDuringRead = probe.releases - before;
                                        },
                                        [&] { ++probe.releases; },
                                        [](const QString&) {},
                                        {},
                                        {}});
    list = &busyList;
    ASSERT_TRUE(busyList.AddPromptItems({Path("q")}));
    EXPECT_TRUE(refusedAll);
    EXPECT_EQ(releasesDuringRead, 0);
    EXPECT_EQ(busyList.Rows().size(), 2);
    EXPECT_EQ(busyList.SelectedRow(), 1);
    EXPECT_TRUE(busyList.CanClose());
    EXPECT_TRUE(busyList.DoClear());
}

TEST_F(ImageListTest, InitialLoadAlertsWhenThereIsNoDefaultContent) {
    Rgb("d/0.jpg");
    for (const QString& path : {QString(), Path("nowhere")}) {
        ListProbe probe;
        probe.list.DoInitialLoad(path);
        EXPECT_EQ(probe.alerts, QStringList{BrindleStrings::kErrNoDefaultSoftProofContent()});
    }
    ListProbe probe;
    probe.list.DoInitialLoad(Path("d/0.jpg"));
    EXPECT_TRUE(probe.alerts.isEmpty());
    EXPECT_EQ(probe.reads, std::vector<int>{0});
}

} // namespace
} // namespace softproof
