#include "calibrator/softproof/engine/ImageList.h"

#include "ImageFixtures.h"
#include "calibrator/texts/BrindleStrings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace softproof {
namespace {

// A list whose window hooks record what they were asked to do.
struct ListProbe {
    std::vector<int> reads;
    int releases = 0;
    QStringList alerts;
    ImageList list{ImageList::Hooks{[this](int row) { reads.push_back(row); }, [this] { ++releases; },
                                    [this](const QString& message) { alerts.append(message); }}};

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

    // A drop reports later, from the window's timer, and only once however often the timer fires.
    probe.alerts.clear();
    ASSERT_TRUE(probe.list.DoDragAndDrop({Path("one/c.jpg"), Path("one/r.jpg")}));
    EXPECT_TRUE(probe.alerts.isEmpty());
    probe.list.WarnAllSkippedFiles();
    probe.list.WarnAllSkippedFiles();
    EXPECT_EQ(probe.alerts, QStringList{BrindleStrings::kWarningOneImageSkipped() + ' ' + format});

    // The default content skips CMYK images without an alert; a cancelled prompt shows none either.
    probe.alerts.clear();
    probe.list.DoLoadFromDefaultPath(Path("one"));
    ASSERT_TRUE(probe.list.AddPromptItems({}));
    EXPECT_TRUE(probe.alerts.isEmpty());
    EXPECT_TRUE(ImageList::UnsupportedImagesText(-1, "CMYK").isEmpty());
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
                                                         !list->DeSelect() && !list->DoDragAndDrop({Path("q/0.jpg")}) &&
                                                         !list->AddPromptItems({Path("q/0.jpg")}) &&
                                                         !list->SelectRow(1) &&
                                                         !list->DoLoadFromDefaultPath(Path("q")) && !list->CanClose();
                                            releasesDuringRead = probe.releases - before;
                                        },
                                        [&] { ++probe.releases; }, [](const QString&) {}});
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
