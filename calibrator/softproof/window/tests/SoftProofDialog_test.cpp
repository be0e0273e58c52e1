/*
 * Runs real soft-proof windows against simulated displays and checks what a user would see: texts,
 * geometry, selection, the picture on show and the alerts. The fixture replaces the window's ways
 * out, namely the screens query, the display profile lookup and the alert box, with functions that
 * read or fill its own members, so a test sets a member and then builds a window. Input goes in as
 * Qt events or as direct calls of the window's handlers. Work that the window defers, such as
 * alerts, drop reports and the proofing transform, is awaited by running events. Hooks that a test
 * installs for itself are put back at its end, because they outlive the window.
 */
#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/softproof/window/SoftProofDialog.h"

#include "ImageFixtures.h"
#include "ReadPermission.h"
#include "TestProfiles.h"
#include "calibrator/core/Utils.h"
#include "calibrator/core/tests/SimulatedDisplays.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/SoftProofJobs.h"
#include "calibrator/softproof/canvas/MagnifierCanvas.h"
#include "calibrator/softproof/canvas/SoftProofCanvas.h"
#include "calibrator/softproof/engine/LargePicture.h"
#include "calibrator/softproof/settings/SoftProofSettingsDialog.h"
#include "calibrator/softproof/window/DropRectangle.h"
#include "calibrator/softproof/window/SoftProofDrops.h"
#include "calibrator/softproof/window/SoftProofListbox.h"
#include "calibrator/softproof/window/SoftProofWindowRegistration.h"
#include "calibrator/softproof/window/ToggleLabel.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/ui/ShiftKeyTimer.h"
#include "common/controls/BetterLookingButton.h"
#include "common/controls/ZellToolButton.h"
#include "common/dialogs/AlertDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/testsupport/FifoWatch.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace softproof {
namespace {

using Screen = SoftProofDialog::Screen;

// A soft-proof window in simulation mode with two displays, a private home and its own preference store; the
// screens, the display profile under the window and every alert are the test's.
class SoftProofWindowTest : public SimulatedDisplays {
protected:
    // The base class comes first because the preference store and the profile file below live in
    // the home it prepares. Every Set call returns the hook that was there before, which is kept
    // for TearDown.
    void SetUp() override {
        SimulatedDisplays::SetUp();
        Globals::gNewPrefs = std::make_shared<XmlPreferences>(
            QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), QStringLiteral("Preferences.xml"));
        // Records the text and presses OK at once, so a modal alert neither blocks the test nor
        // needs a user. The order of mAlerts is the order in which the boxes opened.
        mAlertHook = AlertDialog::SetShowHook([this](AlertDialog& alert) {
            mAlerts << alert.AlertText()->text();
            alert.OKButton_Action();
        });
        // Both this and the profile lookup read the members when they are called, not now. A test
        // can therefore change mScreens or mDisplayProfilePath up to the moment it builds its
        // window.
        mScreensHook = SoftProofDialog::SetScreensQuery([this] { return mScreens; });
        mLookupHook = SoftProofDialog::SetProfileLookup(
            [this](int64_t, int64_t, int64_t, int64_t) { return mDisplayProfilePath; });
        mDisplayProfilePath = mHome.Path(QStringLiteral("display.icc"));
        ASSERT_TRUE(softprooftest::WriteFile(mDisplayProfilePath, softprooftest::AdobeLikeProfile()));
    }
    // The hooks capture this fixture, so they have to be gone before it is. The globals are
    // released here because several tests put a display of their own into gGamma; the base class,
    // set up first, goes last.
    void TearDown() override {
        SoftProofDialog::SetProfileLookup(mLookupHook);
        SoftProofDialog::SetScreensQuery(mScreensHook);
        AlertDialog::SetShowHook(mAlertHook);
        Globals::gNewPrefs.reset();
        Globals::gGamma.reset();
        SimulatedDisplays::TearDown();
    }

    // Drags the local files over a drop target and drops them there, as the desktop does; whether it took the drop.
    static bool DropOn(QWidget* target, const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // A target that refuses the enter event gets no drop from a desktop either, so the drop is
        // not sent and the answer is false.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    // Writing under a name already used replaces the file, which some tests do on purpose: with
    // components 1 the new file is gray and can be told from the colour one. The check is an
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    QString WriteImage(const QString& name, int width = 64, int height = 48, int components = 3) {
        const QString path = mHome.Path(name);
        EXPECT_TRUE(fixtures::WriteFile(path, fixtures::MakeJpeg(width, height, components)));
        return path;
    }
    // Every pixel of a picture, row after row ("" for none). A picture read again may well be allocated where the
    // one before it was freed: what it holds tells it apart, its address does not.
    static QByteArray Pixels(const LargePicture* picture) {
        // With no picture the loop condition fails at once and the result stays empty, so a
        // comparison with a former picture's bytes fails instead of crashing.
        QByteArray pixels;
        for (int64_t y = 0; picture && y < picture->Height(); ++y)
            pixels.append(reinterpret_cast<const char*>(picture->Row(y)), picture->RowBytes());
        return pixels;
    }
    // A profile in the user's profile folder.
    QString InstallProfile(const QString& name, const QByteArray& bytes) {
        const QString path = colormgmt::EnsureUserProfileFolder() + QLatin1Char('/') + name;
        EXPECT_TRUE(softprooftest::WriteFile(path, bytes));
        return path;
    }
    // A picture in the content folder and a printer profile to proof with, the window's proofing options all on.
    void ProofAPicture(const std::function<void(SoftProofDialog&)>& then) {
        InstallProfile(QStringLiteral("a-printer.icc"), Printer(QStringLiteral("ProofTest Printer")));
        const QString folder = mHome.Path(QStringLiteral("content"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(fixtures::WriteFile(folder + QStringLiteral("/a.jpg"), fixtures::MakeJpeg(200, 150, 3)));
        Globals::gNewPrefs->SetValue(QStringLiteral("defaultSPContentPath"), folder, true);
        SoftProofDialog window(Globals::gGamma.get());
        window.DoInitialLoad();
        window.show();
        // The name filter leaves the profiles whose description matches, so whatever else is
        // installed on the machine running the test cannot change the popup's rows.
        window.NameFilterField()->setText(QStringLiteral("ProofTest"));
        window.ProfilesPopup()->setCurrentIndex(window.ProfilesPopup()->findText("ProofTest Printer"));
        ASSERT_NE(window.SoftProofProfile(), nullptr);
        // A click toggles, so a box that is already ticked is left alone; clicking every box would
        // switch off those that the window opens with ticked, such as the paper colour.
        for (QCheckBox* box : {window.PreviewBox(), window.SimulatePaperColorBox(), window.GamutWarningBox()})
            if (!box->isChecked())
                box->click();
        ASSERT_EQ(ChoosePreviewRendering(window.SimulatePaperColor(), true), PreviewRendering::Proofing);
        ASSERT_TRUE(window.Proofing().gamutCheck);
        // Runs while the window is still alive. If one of the assertions above fails, the helper
        // returns early and this call never happens, so a caller must not rely on its function
        // having run.
        then(window);
    }

    // The printer class is what counts here: the window enables the intent, black point and paper
    // controls for it and disables them for a DisplayClass profile, whose recipe keeps its default
    // class.
    static QByteArray Printer(const QString& description) {
        softprooftest::ProfileRecipe recipe;
        recipe.deviceClass = IccSignature("prtr");
        recipe.description = description;
        recipe.rx = 0.55, recipe.ry = 0.32, recipe.gx = 0.33, recipe.gy = 0.52, recipe.bx = 0.17, recipe.by = 0.12;
        return softprooftest::MakeProfile(recipe);
    }
    static QByteArray DisplayClass(const QString& description) {
        softprooftest::ProfileRecipe recipe;
        recipe.description = description;
        return softprooftest::MakeProfile(recipe);
    }
    // Events run until the deferred alerts have been shown.
    static void Settle() {
        // Several rounds, because an event handled in one round may post another that is delivered
        // in the next.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // One screen of 1440x900 with 1440x875 available. A height of 875 lies between the bounds 800
    // and 1000, so a window built with this default keeps the form's own layout, and the tests
    // that compare form geometry depend on that.
    std::vector<Screen> mScreens{{0, 0, 1440, 900, 1440, 875}};
    QString mDisplayProfilePath;
    QStringList mAlerts;
    AlertDialog::ShowHook mAlertHook;
    SoftProofDialog::ScreensQuery mScreensHook;
    DisplayUnderWindow::ProfileLookup mLookupHook;
};

// The stored values are chosen to show how they are read: a green of 300 is limited to 255, and
// the content path "e-mpty" stands for no default content, so the window's path comes out empty.
// The window is built but never shown, and DoInitialLoad runs only at the end, which separates
// what opening does from what loading does.
TEST_F(SoftProofWindowTest, OpeningLeavesTheStateAndControlsOfAFreshWindow) {
    Globals::gNewPrefs->SetValue(QStringLiteral("SoftProofWorkingSpaceName"), QStringLiteral("sRGB"), true);
    Globals::gNewPrefs->SetValue(QStringLiteral("GamutWarningColorRed"), int64_t{10});
    Globals::gNewPrefs->SetValue(QStringLiteral("GamutWarningColorGreen"), int64_t{300});
    Globals::gNewPrefs->SetValue(QStringLiteral("GamutWarningColorBlue"), int64_t{90});
    Globals::gNewPrefs->SetValue(QStringLiteral("defaultSPContentPath"), QStringLiteral("e-mpty"), true);
    Globals::gNewPrefs->SetValue(QStringLiteral("SoftProofIncludeSubfolders"), false);
    SoftProofDialog window(Globals::gGamma.get());

    EXPECT_EQ(window.windowTitle(), "SoftProof");
    EXPECT_EQ(window.size(), QSize(1238, 750));
    EXPECT_TRUE(window.Tools().fAllowShiftTimers);
    EXPECT_FALSE(window.ShiftTimer()->Enabled());
    EXPECT_TRUE(window.IsMagnifierTool());
    EXPECT_FALSE(window.isHandTool());
    EXPECT_TRUE(window.IsMagnifyLarge());
    EXPECT_TRUE(window.MagnifierButton()->fIsSelected);
    EXPECT_FALSE(window.HandButton()->fIsSelected);
    EXPECT_EQ(window.SampleSizeIndex(), 2);
    EXPECT_EQ(window.SampleSizePopup()->currentIndex(), 2);
    EXPECT_EQ(window.IntentPopup()->currentIndex(), 0);
    EXPECT_EQ(window.ProofingIntentPopup()->currentIndex(), 2);
    EXPECT_EQ(window.fDefaultWorkingSpaceName, "sRGB");
    EXPECT_TRUE(window.fDefaultContentPath.isEmpty());
    EXPECT_FALSE(window.fIncludeSubfolders);
    EXPECT_EQ(window.fGamutWarningColor, QColor(10, 255, 90));
    EXPECT_EQ(window.SourceButton()->text(), "Add Images...");
    EXPECT_EQ(window.AdvancedSettingsButton()->text(), "Advanced Settings...");
    EXPECT_EQ(window.ScaleFactorLabel()->text(), "57.5%");
    EXPECT_EQ(window.ProgressBar1()->y(), window.ImageName()->y());
    EXPECT_EQ(window.ProgressLabel()->y(), window.ImageName()->y());
    EXPECT_EQ(window.ProgressBar1()->value(), 50);
    const QRect canvas = window.OurSoftProofCanvas()->geometry();
    // The rectangle has the canvas's size but is parked at y 957, below the window's 750, so it is
    // out of sight although it is not hidden.
    EXPECT_EQ(window.EmptyRect()->geometry(), QRect(canvas.x(), 957, canvas.width(), canvas.height()));
    EXPECT_FALSE(window.WorkingSpacePopup()->currentText().isEmpty());
    for (QCheckBox* box : {window.BlackPointBox(), window.SimulatePaperColorBox(), window.SimulateBlackInkBox(),
                           window.WorkingSpaceConversionBox(), window.WarnConversionBox(), window.WarnAssignBox()})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(window.PreviewBox()->isChecked());
    EXPECT_FALSE(window.GamutWarningBox()->isChecked());

    // What the user sees of the window before an image is chosen.
    QStringList shown;
    // The window itself has not been shown, so isVisible would be false for every child; isHidden
    // tells whether the child was hidden explicitly. The rectangle test then removes the controls
    // parked outside the 1238x750 window.
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden() && QRect(0, 0, 1238, 750).contains(child->geometry()))
            shown << child->objectName();
    // findChildren returns the children in the order of the parent's child list; sorting makes the
    // comparison independent of it.
    shown.sort();
    EXPECT_EQ(shown, QStringList({"AdvancedSettingsButton", "ClearButton", "CloseButton", "FileListBox", "FullName",
                                  "HandButton", "IconCanvas", "MagnifierButton", "PromptText", "ResetCropButton",
                                  "SourceButton"}));

    // The initial load: the timer runs, and without default content the alert says so.
    window.DoInitialLoad();
    EXPECT_TRUE(window.ShiftTimer()->Enabled());
    EXPECT_EQ(mAlerts, QStringList{BrindleStrings::kErrNoDefaultSoftProofContent()});
}

// Nothing is stored under the soft-proof keys here, so the values come from the window's own
// defaults: the Adobe RGB working space, subfolders included and a middle gray as the warning
// colour.
TEST_F(SoftProofWindowTest, AnEmptyStoreGivesTheSoftProofDefaultsInMemory) {
    SoftProofDialog window(Globals::gGamma.get());
    EXPECT_EQ(window.fDefaultWorkingSpaceName, "Adobe RGB");
    EXPECT_TRUE(window.fIncludeSubfolders);
    EXPECT_EQ(window.fGamutWarningColor, QColor(127, 127, 127));
}

// A leftover file of 4096 bytes is put at the scratch path first. Building the window is enough to
// remove it; no picture has to be loaded. The window keeps the same path for its own use.
TEST_F(SoftProofWindowTest, OpeningDeletesTheScratchFileLeftByAnEarlierWindow) {
    const QString scratch = SoftProofScratchPath(Utils::GetApplicationNameForPrefsFolder());
    ASSERT_TRUE(fixtures::WriteFile(scratch, QByteArray(4096, 'x')));
    SoftProofDialog window(Globals::gGamma.get());
    EXPECT_EQ(window.fOriginalImageVMFile, scratch);
    EXPECT_FALSE(QFileInfo::exists(scratch));
}

// The default content is a folder here, and all three of its pictures are listed. The list widget
// and the window's own list each hold a selected row, and the test requires them to agree. The
// label under the list gives the count while the pointer is not over a row.
TEST_F(SoftProofWindowTest, DefaultContentFillsTheListAndShowsItsFirstImage) {
    const QString folder = mHome.Path(QStringLiteral("content"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        ASSERT_TRUE(
            fixtures::WriteFile(folder + QLatin1Char('/') + QLatin1String(name), fixtures::MakeJpeg(40, 30, 3)));
    Globals::gNewPrefs->SetValue(QStringLiteral("defaultSPContentPath"), folder, true);
    SoftProofDialog window(Globals::gGamma.get());
    window.DoInitialLoad();
    EXPECT_TRUE(mAlerts.isEmpty());
    EXPECT_EQ(window.FileListBox()->RowCount(), 3);
    EXPECT_EQ(window.FileListBox()->ListIndex(), window.List().SelectedRow());
    ASSERT_NE(window.PictureToDrawMBS(), nullptr);
    EXPECT_FALSE(window.ImageName()->isHidden());
    // The label goes on after the file name, so only its beginning is compared.
    EXPECT_TRUE(window.ImageName()->text().startsWith(QFileInfo(window.Selection().ShownFile()).fileName()));
    EXPECT_FALSE(window.OurSoftProofCanvas()->isHidden());
    EXPECT_FALSE(window.FullScreenB()->isHidden());
    EXPECT_TRUE(window.EmptyRect()->isHidden());
    EXPECT_EQ(window.FullName()->text(), "3 Images");
}

TEST_F(SoftProofWindowTest, TheProgramsOwnDefaultContentIsTheShippedSamplePicture) {
    // A first start: no preference file yet, then the program's order of its folders and its preference store.
    ASSERT_TRUE(QFile::remove(Globals::gNewPrefs->FileItem().absoluteFilePath()));
    App::FoldersInit();
    Globals::LoadPreferencesMonitor();
    const QString sample = App::fAppFolder->filePath(QStringLiteral("Test Image/MatrixLarge.jpg"));
    SoftProofDialog window(Globals::gGamma.get());
    // QFileInfo compares the files and not the spelling of the paths, so a different but
    // equivalent path still passes.
    EXPECT_EQ(QFileInfo(window.fDefaultContentPath), QFileInfo(sample));
    window.DoInitialLoad();
    EXPECT_TRUE(mAlerts.isEmpty()) << mAlerts.join(QLatin1Char('\n')).toStdString();
    // The window's list indents a file name by two spaces; the expected text has to contain them.
    EXPECT_EQ(window.List().Rows(), QStringList{"  MatrixLarge.jpg"});
    EXPECT_EQ(window.FileListBox()->RowCount(), 1);
    EXPECT_NE(window.PictureToDrawMBS(), nullptr);
    // TearDown releases gNewPrefs and gGamma but not this one, so it is let go here and does not
    // reach the next test.
    Globals::gHxu_Prefs.reset();
}

// One row of the layout table: the name goes into the failure message, the screens into the
// fixture's query, and the layout is the expected result.
struct LayoutCase {
    const char* name;
    std::vector<Screen> screens;
    SoftProofDialog::Layout layout;
};

TEST_F(SoftProofWindowTest, TheLayoutFollowsTheLeastAvailableScreenSize) {
    using L = SoftProofDialog::Layout;
    // The rows stand on both sides of every bound: heights 799 and 800, 999 and 1000, and widths
    // 1399 and 1400. The available height counts, not the full one: a screen 900 high with 799
    // available gives the smaller layout. With two screens the lesser values decide, so 1366x743
    // beside 2560x1415 is small, and 1280x1000 beside 1920x1055 fails on its width.
    const LayoutCase cases[] = {
        {"1920x1080", {{0, 0, 1920, 1080, 1920, 1055}}, L::Larger},
        {"1440x900", {{0, 0, 1440, 900, 1440, 875}}, L::Form},
        {"1366x768", {{0, 0, 1366, 768, 1366, 743}}, L::Smaller},
        {"height 799", {{0, 0, 2000, 900, 2000, 799}}, L::Smaller},
        {"height 800", {{0, 0, 2000, 900, 2000, 800}}, L::Form},
        {"height 999", {{0, 0, 2000, 1100, 2000, 999}}, L::Form},
        {"1000 high, 1399 wide", {{0, 0, 1399, 1100, 1399, 1000}}, L::Form},
        {"1000 high, 1400 wide", {{0, 0, 1400, 1100, 1400, 1000}}, L::Larger},
        {"1440x875 and 2560x1415", {{0, 0, 1440, 900, 1440, 875}, {1440, 0, 2560, 1440, 2560, 1415}}, L::Form},
        {"1920x1055 and 1280x1000", {{0, 0, 1920, 1080, 1920, 1055}, {1920, 0, 1280, 1024, 1280, 1000}}, L::Form},
        {"one small screen beside a large one",
         {{0, 0, 2560, 1440, 2560, 1415}, {2560, 0, 1366, 768, 1366, 743}},
         L::Smaller},
        {"1680x1025", {{0, 0, 1680, 1050, 1680, 1025}}, L::Larger},
        {"no screen", {}, L::Form},
    };
    for (const LayoutCase& c : cases) {
        mScreens = c.screens;
        // The layout is chosen while the window is built, so every case needs a new window after
        // the screens have been set.
        SoftProofDialog window(Globals::gGamma.get());
        EXPECT_EQ(window.AppliedLayout(), c.layout) << c.name;
    }
}

// The expected numbers are the form's geometry plus 173 across and 130 down. The prompt gains
// width alone, 1115 + 173 = 1288; the list gains height alone, 500 + 130 = 630; the controls under
// the canvas move by both, while those under the list move down only.
TEST_F(SoftProofWindowTest, TheLargerLayoutGrowsWindowAndPreview) {
    mScreens = {{0, 0, 1920, 1080, 1920, 1055}};
    SoftProofDialog window(Globals::gGamma.get());
    ASSERT_EQ(window.AppliedLayout(), SoftProofDialog::Layout::Larger);
    EXPECT_EQ(window.size(), QSize(1411, 880));
    EXPECT_EQ(window.OurSoftProofCanvas()->geometry(), QRect(551, 131, 840, 630));
    EXPECT_EQ(window.PromptText()->width(), 1288);
    EXPECT_EQ(window.ImageName()->width(), 840);
    EXPECT_EQ(window.FileListBox()->geometry(), QRect(23, 131, 380, 630));
    EXPECT_EQ(window.FullName()->y(), 770);
    EXPECT_EQ(window.AdvancedSettingsButton()->pos(), QPoint(110, 838));
    EXPECT_EQ(window.SourceButtonFiles()->y(), 940);
    EXPECT_EQ(window.SourceButtonFolder()->y(), 940);
    // These positions cover each control of the block that moves with the canvas, so one forgotten
    // in that group shows up here by name.
    const std::pair<QWidget*, QPoint> block[] = {
        {window.ProfilesLabel(), {567, 774}},    {window.ProfilesPopup(), {807, 774}},
        {window.PreviewBox(), {1171, 775}},      {window.PreviewLabel(), {1192, 775}},
        {window.IntentLabel(), {567, 801}},      {window.IntentPopup(), {807, 801}},
        {window.GamutWarningBox(), {1171, 802}}, {window.GamutWarningLabel(), {1192, 803}},
        {window.TypeFilterLabel(), {562, 838}},  {window.TypeFilterPopup(), {671, 838}},
        {window.BlackPointBox(), {871, 837}},    {window.BlackPointLabel(), {892, 837}},
        {window.CloseButton(), {1256, 838}},
    };
    for (const auto& [control, at] : block)
        EXPECT_EQ(control->pos(), at) << control->objectName().toStdString();
    // QRect's bottom is the last row inside the rectangle, hence the 1. The button ends at 838 +
    // 20 = 858, which is 22 above the window's lower edge at 880.
    EXPECT_EQ(window.CloseButton()->geometry().bottom() + 1, 858);
    // The tool column and the list's top row stay; the canvas's shape is what the view set-up starts from.
    EXPECT_EQ(window.MagnifierButton()->pos(), QPoint(463, 131));
    EXPECT_EQ(window.ClearButton()->pos(), QPoint(319, 101));
    // The saved shape must be the grown one. If the window did not take note of the canvas's new
    // size, the view would still be laid out for 667x500.
    EXPECT_EQ(window.Shape().savedWidth, 840);
    EXPECT_EQ(window.Shape().savedHeight, 630);
}

// The window loses 58 in height and keeps its width of 1238. The canvas becomes 442 high and 589
// wide and moves 81 to the right, from 551 to 632; the image name follows its left edge while its
// own right edge stays at 1218.
TEST_F(SoftProofWindowTest, TheSmallerLayoutLowersTheWindowAndMakesThePreview4To3) {
    mScreens = {{0, 0, 1366, 768, 1366, 743}};
    SoftProofDialog window(Globals::gGamma.get());
    ASSERT_EQ(window.AppliedLayout(), SoftProofDialog::Layout::Smaller);
    EXPECT_EQ(window.size(), QSize(1238, 692));
    EXPECT_EQ(window.OurSoftProofCanvas()->geometry(), QRect(632, 131, 589, 442));
    EXPECT_EQ(window.ImageName()->geometry().left(), 632);
    EXPECT_EQ(window.ImageName()->geometry().right() + 1, 1218);
    // The tool column moves by the canvas's full shift, the magnifier from 463 to 544, but the
    // clear button by 5 less, from 319 to 395, because it goes with the list.
    const std::pair<QWidget*, int> lefts[] = {
        {window.MagnifierButton(), 544}, {window.HandButton(), 544},       {window.FullScreenB(), 544},
        {window.ResetCropButton(), 508}, {window.ScaleFactorLabel(), 508}, {window.ScalingLabel(), 490},
        {window.PresetsLabel(), 496},    {window.PresetPopup(), 506},      {window.ClearButton(), 395},
    };
    for (const auto& [control, left] : lefts)
        EXPECT_EQ(control->x(), left) << control->objectName().toStdString();
    EXPECT_EQ(window.FileListBox()->size(), QSize(456, 442));
    EXPECT_EQ(window.FullName()->y(), 582);
    EXPECT_EQ(window.AdvancedSettingsButton()->pos(), QPoint(148, 650));
    // The block under the canvas moves up by 58 and keeps its horizontal positions, so only the
    // tops are compared.
    const std::pair<QWidget*, int> tops[] = {
        {window.ProfilesLabel(), 586},   {window.ProfilesPopup(), 586},     {window.PreviewBox(), 587},
        {window.PreviewLabel(), 587},    {window.IntentLabel(), 613},       {window.IntentPopup(), 613},
        {window.GamutWarningBox(), 614}, {window.GamutWarningLabel(), 615}, {window.BlackPointBox(), 649},
        {window.BlackPointLabel(), 649}, {window.TypeFilterLabel(), 650},   {window.TypeFilterPopup(), 650},
        {window.CloseButton(), 650},
    };
    for (const auto& [control, top] : tops)
        EXPECT_EQ(control->y(), top) << control->objectName().toStdString();
    EXPECT_EQ(window.CloseButton()->geometry().bottom() + 1, 670);
    // The prompt and the parked controls stay.
    EXPECT_EQ(window.PromptText()->geometry(), QRect(104, 15, 1115, 76));
    EXPECT_EQ(window.SourceButtonFolder()->pos(), QPoint(23, 810));
}

// Covers the ways a window can end: its Close button, close() and destruction. The button must
// empty the list, stop the key timer, release the picture and remove the scratch file; the saved
// view is required to be gone after close().
TEST_F(SoftProofWindowTest, ClosingDeletesTheScratchFileAndTheSavedView) {
    const QString image = WriteImage(QStringLiteral("big.jpg"), 300, 200);
    auto window = std::make_unique<SoftProofDialog>(Globals::gGamma.get());
    // A picture too large for the memory budget lives in the scratch file.
    window->Selection().fReadOptions.memoryBudget = 0;
    window->EmptyRect_DropObject({image});
    ASSERT_NE(window->PictureToDrawMBS(), nullptr);
    ASSERT_TRUE(window->PictureToDrawMBS()->IsFileBacked());
    // The path is copied because it is checked once more after the window has been destroyed.
    const QString scratch = window->fOriginalImageVMFile;
    ASSERT_TRUE(QFileInfo::exists(scratch));
    ASSERT_TRUE(window->View().DoSaveImageCrop(window->fImageCropFile));

    window->show();
    QTest::mouseClick(window->CloseButton(), Qt::LeftButton);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(window->FileListBox()->RowCount(), 0);
    EXPECT_TRUE(window->ImageName()->text().isEmpty());
    EXPECT_FALSE(window->ShiftTimer()->Enabled());
    EXPECT_EQ(window->PictureToDrawMBS(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(scratch));
    window->close();
    EXPECT_FALSE(QFileInfo::exists(window->fImageCropFile));
    window.reset();
    EXPECT_FALSE(QFileInfo::exists(scratch));
}

TEST_F(SoftProofWindowTest, TheWindowOnTheSecondDisplayUsesThatDisplaysProfile) {
    // The real display lookup over the two simulated displays, each with its own profile.
    SoftProofDialog::SetProfileLookup({});
    SoftProofDialog::SetScreensQuery({});
    const QString mainProfile = mHome.Path(QStringLiteral("main.icc"));
    const QString sideProfile = mHome.Path(QStringLiteral("side.icc"));
    ASSERT_TRUE(softprooftest::WriteFile(mainProfile, DisplayClass(QStringLiteral("Main Panel"))));
    ASSERT_TRUE(softprooftest::WriteFile(sideProfile, DisplayClass(QStringLiteral("Side Panel"))));
    ASSERT_TRUE(colormgmt::AssignProfile(kFirst, mainProfile));
    ASSERT_TRUE(colormgmt::AssignProfile(kSecond, sideProfile));
    const auto side = display::DisplayServices::Find(kSecond);
    ASSERT_TRUE(side.has_value());
    // The window opens on the display of the Lutrix it is given, so this puts it on the second one
    // before it is built.
    Globals::gGamma = std::make_shared<Lutrix>(*side);

    SoftProofDialog window(Globals::gGamma.get());
    EXPECT_TRUE(side->bounds.contains(window.geometry()));
    ASSERT_NE(window.DisplayProfile(), nullptr);
    EXPECT_EQ(window.DisplayProfile()->Description(), "Side Panel");
    EXPECT_EQ(window.Display().MyScreen(), 1);
    // A new display profile makes the ordinary transform out of date. The "d" key then adds the
    // profile's description to the title, which gives the later move something visible to update.
    EXPECT_TRUE(window.Transforms().fTransformNormalDirty);
    window.Event_KeyDown(QStringLiteral("d"));
    EXPECT_EQ(window.windowTitle(), "SoftProof (Side Panel)");

    // A finished move back onto the main display takes the main display's profile.
    window.Transforms().fTransformNormalDirty = false;
    window.move(200, 150);
    // Calls the end of the move directly and does not wait for the timer, so the new profile and
    // title are there as soon as it returns. No timer may be left pending afterwards.
    window.DoWindowsWindowMovedMouseUp();
    EXPECT_EQ(window.DisplayProfile()->Description(), "Main Panel");
    EXPECT_TRUE(window.Transforms().fTransformNormalDirty);
    EXPECT_EQ(window.windowTitle(), "SoftProof (Main Panel)");
    EXPECT_EQ(window.fWindowMovedTimer, nullptr);
}

// The first move creates the timer and further moves keep it. While the mouse button is down the
// timer's action keeps it armed; with the button up the action runs the check and the window lets
// the timer go, so the next move starts a new one. The button's state comes from a local variable
// through a hook.
TEST_F(SoftProofWindowTest, MovesWaitForTheMouseButtonAndRunOneScreenCheck) {
    bool buttonDown = true;
    const auto previous = WindowMovedTimer::SetMouseButtonQuery([&] { return buttonDown; });
    SoftProofDialog window(Globals::gGamma.get());
    window.Event_Moved();
    // A QPointer becomes null when the timer is deleted. A plain pointer could compare equal to a
    // new timer that was allocated at the same address.
    QPointer<WindowMovedTimer> timer = window.fWindowMovedTimer;
    ASSERT_NE(timer, nullptr);
    window.Event_Moved();
    window.Event_Moved();
    EXPECT_EQ(window.fWindowMovedTimer, timer);
    timer->Action(); // still dragging: armed again
    EXPECT_EQ(window.fWindowMovedTimer, timer);
    buttonDown = false;
    timer->Action();
    EXPECT_EQ(window.fWindowMovedTimer, nullptr);
    window.Event_Moved();
    EXPECT_NE(window.fWindowMovedTimer, nullptr);
    EXPECT_NE(window.fWindowMovedTimer, timer);
    WindowMovedTimer::SetMouseButtonQuery(previous);
}

TEST_F(SoftProofWindowTest, ADisplayWithoutProfileGivesSRGBAndOneAlertAfterTheEventLoopRuns) {
    // The lookup now returns an empty path, which the window takes as a display without a profile;
    // it falls back to sRGB and still has a profile to render with.
    mDisplayProfilePath.clear();
    SoftProofDialog window(Globals::gGamma.get());
    ASSERT_NE(window.DisplayProfile(), nullptr);
    EXPECT_TRUE(window.Display().UsingFallbackProfile());
    EXPECT_TRUE(mAlerts.isEmpty()) << "no alert inside the opening";
    // The alert was only posted while the window was being built. It opens once events run, so it
    // does not come up in the middle of the construction.
    Settle();
    EXPECT_EQ(mAlerts, QStringList{DisplayUnderWindow::NoDisplayProfileMessage()});
    window.Event_KeyDown(QStringLiteral("d"));
    EXPECT_EQ(window.windowTitle(), "SoftProof (? No display profile found ?)");
    // A second screen check finds the same missing profile. The message has been given already, so
    // neither the check nor another posting run may show it again.
    window.DoMovedEvent();
    window.AlertsPosted();
    Settle();
    EXPECT_EQ(mAlerts.size(), 1);
    // What a paint posts is shown once, after the paint.
    window.PostAlert(QStringLiteral("Unexpected error (SoftProof) clipping into a large Picture!"));
    // The same text is posted twice before events run, and the count goes from 1 to 2, not 3:
    // equal messages that are waiting together give one box.
    window.PostAlert(QStringLiteral("Unexpected error (SoftProof) clipping into a large Picture!"));
    EXPECT_EQ(mAlerts.size(), 1);
    Settle();
    EXPECT_EQ(mAlerts.size(), 2);
}

// Goes the whole way of the command: the registered factory builds the window for the display it
// is handed, the initial load runs, and the command shows the window modally. The checks have to
// run while it is open, so they are queued before the command is called.
TEST_F(SoftProofWindowTest, TheSoftProofCommandOpensThisWindowModallyOnTheCurrentDisplay) {
    Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t{2});
    const auto side = display::DisplayServices::Find(kSecond);
    ASSERT_TRUE(side.has_value());
    Globals::gGamma = std::make_shared<Lutrix>(*side);
    SoftProofDialog::SetProfileLookup({});
    SoftProofDialog::SetScreensQuery({});
    const QString sideProfile = mHome.Path(QStringLiteral("side.icc"));
    ASSERT_TRUE(softprooftest::WriteFile(sideProfile, DisplayClass(QStringLiteral("Side Panel"))));
    ASSERT_TRUE(colormgmt::AssignProfile(kSecond, sideProfile));
    RegisterSoftProofWindow();
    bool shown = false;
    // Goes with this frame: should no events run before it ends, the call never comes in a later test.
    const QObject answering;
    // Runs inside the modal event loop, since DoViewSoftProof does not return before the window
    // closes. The click on Close at its end is what lets the command return.
    QTimer::singleShot(0, &answering, [&] {
        auto* window = qobject_cast<SoftProofDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        shown = true;
        EXPECT_EQ(App::fSoftProofDialog, window);
        // Placed on the side display before it was shown, and rendering for that display.
        EXPECT_EQ(window->Display().MyScreen(), 1);
        ASSERT_NE(window->DisplayProfile(), nullptr);
        EXPECT_EQ(window->DisplayProfile()->Description(), "Side Panel");
        EXPECT_TRUE(window->ShiftTimer()->Enabled()) << "the initial load has run";
        QTest::mouseClick(window->CloseButton(), Qt::LeftButton);
    });
    App::DoViewSoftProof(true, Globals::gGamma.get());
    // The factory is global, so it is taken out again and a later test starts without one.
    App::SetSoftProofWindowFactory({});
    EXPECT_TRUE(shown);
    // The application's pointer to the window must be null once the command is over. The message
    // about missing default content must have come exactly once, so the load did not run twice.
    EXPECT_TRUE(App::fSoftProofDialog.isNull());
    EXPECT_EQ(mAlerts.count(BrindleStrings::kErrNoDefaultSoftProofContent()), 1);
}

// The keys on the built window.

TEST_F(SoftProofWindowTest, KeysToggleTheTitleIgnoreOthersAndEscapeCloses) {
    SoftProofDialog window(Globals::gGamma.get());
    QTest::keyClick(&window, Qt::Key_D);
    EXPECT_EQ(window.windowTitle(), "SoftProof (" + window.DisplayProfile()->Description() + ")");
    // The list ignores keys that are not its own navigation, and Qt passes an ignored key on to
    // the parent. This is how a shortcut reaches the window while the list has the focus; Shift
    // makes no difference to it.
    QTest::keyClick(window.FileListBox(), Qt::Key_D, Qt::ShiftModifier); // "D" as "d", through the list
    EXPECT_EQ(window.windowTitle(), "SoftProof");
    // These keys have no meaning for the window. False tells the caller that the key was not used,
    // and the title must not have changed.
    for (const char* key : {"a", "x", "1", " "})
        EXPECT_FALSE(window.Event_KeyDown(QString::fromLatin1(key))) << key;
    EXPECT_EQ(window.windowTitle(), "SoftProof");
    // Escape closes the window as its Close button does.
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// The keys are sent to the window and not to the list, so the window has to move the selection
// itself. The window's list, the widget and the file on show must follow together, and a step past
// either end changes nothing.
TEST_F(SoftProofWindowTest, ArrowKeysMoveTheSelectionUpAndDownTheList) {
    SoftProofDialog window(Globals::gGamma.get());
    window.EmptyRect_DropObject({WriteImage(QStringLiteral("1.jpg")), WriteImage(QStringLiteral("2.jpg")),
                                 WriteImage(QStringLiteral("3.jpg"))});
    ASSERT_EQ(window.List().SelectedRow(), 2); // a drop selects its last image
    const QString last = window.Selection().ShownFile();
    QTest::keyClick(&window, Qt::Key_Up);
    EXPECT_EQ(window.List().SelectedRow(), 1);
    EXPECT_EQ(window.FileListBox()->ListIndex(), 1);
    EXPECT_NE(window.Selection().ShownFile(), last);
    QTest::keyClick(&window, Qt::Key_Up);
    QTest::keyClick(&window, Qt::Key_Up); // at the top: stays
    EXPECT_EQ(window.List().SelectedRow(), 0);
    EXPECT_TRUE(window.Selection().ShownFile().endsWith("1.jpg"));
    QTest::keyClick(&window, Qt::Key_Down);
    QTest::keyClick(&window, Qt::Key_Down);
    QTest::keyClick(&window, Qt::Key_Down); // at the bottom: stays
    EXPECT_EQ(window.List().SelectedRow(), 2);
    EXPECT_EQ(window.Selection().ShownFile(), last);
}

// The runner is replaced by a counter, so no full-screen window opens. Without an image the key
// does nothing; with one, the key and the button each run it once, which gives 2.
TEST_F(SoftProofWindowTest, FullScreenNeedsAnImage) {
    int runs = 0;
    const auto previous = SoftProofDialog::SetFullScreenRunner([&](SoftProofDialog&) { ++runs; });
    SoftProofDialog window(Globals::gGamma.get());
    QTest::keyClick(&window, Qt::Key_F);
    EXPECT_EQ(runs, 0);
    window.EmptyRect_DropObject({WriteImage(QStringLiteral("one.jpg"))});
    QTest::keyClick(&window, Qt::Key_F);
    QTest::mouseClick(window.FullScreenB(), Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    SoftProofDialog::SetFullScreenRunner(previous);
}

TEST_F(SoftProofWindowTest, ResetKeyButtonAndFirstPresetGoBackToTheBestFit) {
    SoftProofDialog window(Globals::gGamma.get());
    window.EmptyRect_DropObject({WriteImage(QStringLiteral("fit.jpg"), 400, 300)});
    ViewCrop& view = window.View();
    // Writes a zoomed view straight into the window's crop, 100x75 at (10, 20) with a scale of 4,
    // so that each of the three ways back starts from the same state.
    auto zoomIn = [&] { view.fSX = 10, view.fSY = 20, view.fSW = 100, view.fSH = 75, view.fSZoomScale = 4.0; };
    zoomIn();
    // Best fit means that the current rectangle equals the saved one and that the zoom scale is 1.
    // The saved rectangle comes from setting up the image, here 300 high for a 400x300 picture.
    auto bestFit = [&] {
        return std::make_tuple(view.fSX, view.fSY, view.fSW, view.fSH) ==
                   std::make_tuple(view.fSavedSX, view.fSavedSY, view.fSavedSW, view.fSavedSH) &&
               view.fSZoomScale == 1.0;
    };
    ASSERT_EQ(view.fSavedSH, 300);
    QTest::keyClick(&window, Qt::Key_R);
    EXPECT_TRUE(bestFit());
    zoomIn();
    QTest::mouseClick(window.ResetCropButton(), Qt::LeftButton);
    EXPECT_TRUE(bestFit());
    zoomIn();
    // Another preset must leave the view alone, which the unchanged width of 100 shows. Going to
    // it first also makes the return to row 0 a change of index; choosing the current row again
    // would raise no signal.
    window.PresetPopup()->setCurrentIndex(2); // "2:1" leaves the view
    EXPECT_EQ(view.fSW, 100);
    window.PresetPopup()->setCurrentIndex(0);
    EXPECT_TRUE(bestFit());
}

// A shown window with an image of that size, its preview painted once (the canvas learns its scale there).
void ShowWithImage(SoftProofDialog& window, const QString& image) {
    window.EmptyRect_DropObject({image});
    window.show();
    // A failed assertion in a helper ends the helper and not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.OurSoftProofCanvas()->repaint();
    ASSERT_GT(window.OurSoftProofCanvas()->ScaleFactorX(), 0);
}

TEST_F(SoftProofWindowTest, KeysPanAndZoomThePreview) {
    SoftProofDialog window(Globals::gGamma.get());
    // The picture is far larger than the preview, so there is enough of it to zoom into in several
    // steps.
    ShowWithImage(window, WriteImage(QStringLiteral("pan.jpg"), 1600, 1200));
    const ViewCrop& view = window.View();
    // Each key of a pair zooms one step (a step out needs room around the view).
    for (Qt::Key in : {Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Plus, Qt::Key_Equal}) {
        const int64_t before = view.fSW;
        QTest::keyClick(&window, in);
        EXPECT_LT(view.fSW, before);
    }
    // Four steps in and two out leave the view two steps in. Some picture then lies beyond the
    // view on its sides, and the panning below has room to move.
    for (Qt::Key out : {Qt::Key_Minus, Qt::Key_Underscore}) {
        const int64_t before = view.fSW;
        QTest::keyClick(&window, out);
        EXPECT_GT(view.fSW, before);
    }
    EXPECT_GT(view.fSZoomScale, 1.0);
    struct Move {
        Qt::Key key;
        int dx, dy;
    };
    for (const Move& m :
         {Move{Qt::Key_J, 1, 0}, Move{Qt::Key_L, -1, 0}, Move{Qt::Key_I, 0, 1}, Move{Qt::Key_K, 0, -1}}) {
        const int64_t fromX = view.fSX, fromY = view.fSY;
        QTest::keyClick(&window, m.key);
        // For an axis that the key does not move, both the greater and the less comparison must be
        // false, which together mean the value is unchanged.
        EXPECT_EQ(view.fSX > fromX, m.dx > 0) << char(m.key);
        EXPECT_EQ(view.fSX < fromX, m.dx < 0) << char(m.key);
        EXPECT_EQ(view.fSY > fromY, m.dy > 0) << char(m.key);
        EXPECT_EQ(view.fSY < fromY, m.dy < 0) << char(m.key);
    }
    QTest::keyClick(&window, Qt::Key_R);
    EXPECT_EQ(view.fSW, view.fSavedSW);
    EXPECT_EQ(view.fSZoomScale, 1.0);
}

TEST_F(SoftProofWindowTest, TheWheelZoomsByWholeNotchesOverThePreviewOnly) {
    SoftProofDialog window(Globals::gGamma.get());
    ShowWithImage(window, WriteImage(QStringLiteral("wheel.jpg"), 1600, 1200));
    const ViewCrop& view = window.View();
    // The window's wheel events, in its coordinates: a turn over the canvas reaches the window so, as the canvas
    // leaves the wheel alone.
    auto turn = [&](QPoint at, QPoint delta) {
        // Qt gives wheel turns in eighths of a degree, and a usual notch is 15 degrees, so 120 is
        // one notch and 360 is three.
        QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        // Cleared before sending, so that an accepted event afterwards means the window took it.
        wheel.setAccepted(false);
        QCoreApplication::sendEvent(&window, &wheel);
        return wheel.isAccepted();
    };
    const QRect c = window.OurSoftProofCanvas()->geometry();
    const int64_t fit = view.fSW;
    EXPECT_TRUE(turn(c.center(), {0, 360})); // three notches away from the user: three steps in
    const int64_t threeSteps = view.fSW;
    // A step narrows the view by 20 picture pixels, so three notches take 60 off the fitted width
    // and one notch back returns 20.
    EXPECT_EQ(fit - threeSteps, 3 * 20);
    EXPECT_TRUE(turn(c.center(), {0, -120})); // one towards the user: one step out
    EXPECT_EQ(view.fSW, threeSteps + 20);
    // The window keeps the half notch and adds the next one to it: 60 + 60 = 120 makes one step.
    // Devices that send small turns therefore zoom at the same rate as a notched wheel.
    EXPECT_FALSE(turn(c.center(), {0, 60})); // half a notch: nothing yet
    EXPECT_EQ(view.fSW, threeSteps + 20);
    EXPECT_TRUE(turn(c.center(), {0, 60})); // the other half: one step
    EXPECT_EQ(view.fSW, threeSteps);
    EXPECT_FALSE(turn(c.center(), {120, 0})); // a horizontal scroll is not taken
    // Outside the preview the wheel is not the window's; the canvas's edges count as inside.
    EXPECT_FALSE(turn(window.FileListBox()->geometry().center(), {0, 120}));
    EXPECT_EQ(view.fSW, threeSteps);
    // Left plus width is one pixel beyond the canvas's last column and still counts as inside,
    // while the next pixel does not. The last call, with a horizontal turn only, is refused over
    // the canvas as well.
    EXPECT_TRUE(window.Event_MouseWheel(c.left() + c.width(), c.top() + c.height(), 0, 1));
    EXPECT_FALSE(window.Event_MouseWheel(c.left() + c.width() + 1, c.top(), 0, 1));
    EXPECT_FALSE(window.Event_MouseWheel(c.left(), c.top(), 3, 0));
}

// Tools.

TEST_F(SoftProofWindowTest, ToolButtonsAndTheKeyTimerSwitchTools) {
    // The timer asks this struct for the keys through the hook, so a test sets the fields and
    // calls the timer's action. No real key is pressed and no interval has to pass.
    ShiftKeyTimer::KeyState keys;
    const auto previous = ShiftKeyTimer::SetKeyStateQuery([&] { return keys; });
    SoftProofDialog window(Globals::gGamma.get());
    window.DoInitialLoad();
    // The initial load has reported that there is no default content; that alert is not this
    // test's subject.
    mAlerts.clear();
    ASSERT_TRUE(window.ShiftTimer()->Enabled());

    QTest::mouseClick(window.HandButton(), Qt::LeftButton);
    EXPECT_TRUE(window.isHandTool());
    EXPECT_FALSE(window.IsMagnifierTool());
    EXPECT_TRUE(window.HandButton()->fIsSelected);
    EXPECT_FALSE(window.MagnifierButton()->fIsSelected);
    // The cursor tells the tools apart too: a stock open hand here, and a picture of its own,
    // Qt::BitmapCursor, for the magnifier.
    EXPECT_EQ(window.cursor().shape(), Qt::OpenHandCursor);
    EXPECT_FALSE(window.ShiftTimer()->Enabled()) << "the hand tool needs no key polling";

    QTest::mouseClick(window.MagnifierButton(), Qt::LeftButton);
    EXPECT_TRUE(window.IsMagnifierTool());
    EXPECT_TRUE(window.MagnifierButton()->fIsSelected);
    EXPECT_FALSE(window.HandButton()->fIsSelected);
    EXPECT_TRUE(window.IsMagnifyLarge());
    EXPECT_EQ(window.cursor().shape(), Qt::BitmapCursor);
    EXPECT_TRUE(window.ShiftTimer()->Enabled());
    // Pressing the chosen tool again keeps it chosen.
    QTest::mouseClick(window.MagnifierButton(), Qt::LeftButton);
    EXPECT_TRUE(window.MagnifierButton()->fIsSelected);

    // Shift held: the magnifier reduces; released: it enlarges again.
    keys.shift = true;
    window.ShiftTimer()->Action();
    EXPECT_TRUE(window.IsMagnifySmall());
    keys.shift = false;
    window.ShiftTimer()->Action();
    EXPECT_TRUE(window.IsMagnifyLarge());

    // The space bar outside the canvas lends no hand.
    keys.space = true;
    window.ShiftTimer()->Action();
    EXPECT_FALSE(window.isHandTool());
    keys.space = false;
    window.ShiftTimer()->Action();

    // Over the canvas the space bar (or Control) lends the hand until both are released.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // The window learns from the canvas's enter event that the pointer is over the preview. The
    // event is sent by hand because the real pointer may be anywhere.
    QCoreApplication::sendEvent(window.OurSoftProofCanvas(), &enter);
    keys.command = true;
    window.ShiftTimer()->Action();
    EXPECT_TRUE(window.isHandTool());
    EXPECT_FALSE(window.IsMagnifierTool());
    keys.shift = true; // Shift means nothing while the hand is borrowed
    window.ShiftTimer()->Action();
    EXPECT_TRUE(window.IsMagnifyLarge());
    keys.command = false;
    // Control is released while Shift is still down. The tool that comes back enlarges all the
    // same, so the Shift state from the time of the borrowed hand has no effect in this action.
    window.ShiftTimer()->Action();
    EXPECT_TRUE(window.IsMagnifierTool());
    EXPECT_TRUE(window.IsMagnifyLarge()) << "released after a borrowed hand: enlarging although Shift is down";
    keys.shift = false;
    window.ShiftTimer()->Action();

    // With the hand tool chosen the keys change nothing: the timer is off.
    QTest::mouseClick(window.HandButton(), Qt::LeftButton);
    keys.shift = true;
    EXPECT_FALSE(window.ShiftTimer()->Enabled());
    EXPECT_TRUE(window.isHandTool());
    ShiftKeyTimer::SetKeyStateQuery(previous);
}

// The image list.

TEST_F(SoftProofWindowTest, TheListShowsStripesHoverDetailsAndTheImageCount) {
    SoftProofDialog window(Globals::gGamma.get());
    EXPECT_EQ(SoftProofListbox::RowColour(0), QColor(255, 255, 255));
    EXPECT_EQ(SoftProofListbox::RowColour(1), QColor(243, 246, 250));
    EXPECT_EQ(SoftProofListbox::RowColour(2), QColor(255, 255, 255));
    EXPECT_EQ(window.FileListBox()->headerItem()->text(0), "Name:");

    // With an empty list no row lies under the point, and there is no count to fall back on, so
    // the line stays empty.
    window.FileListBox_MouseMove(5, 5);
    EXPECT_TRUE(window.FullName()->text().isEmpty());
    const QString one = WriteImage(QStringLiteral("one.jpg"), 64, 48);
    window.EmptyRect_DropObject({one});
    EXPECT_EQ(window.FullName()->text(), "1 Image");
    const QString tiff = mHome.Path(QStringLiteral("t.tif"));
    // One component of 8 bits gives 1024 * 768 = 786,432 bytes. That is written as .8 MB, with one
    // decimal place and no leading zero.
    ASSERT_TRUE(fixtures::WriteFile(tiff, fixtures::MakeTiff(1024, 768, 1, 8))); // 786,432 bytes of pixels
    window.EmptyRect_DropObject({tiff});
    EXPECT_EQ(window.FullName()->text(), "2 Images");

    window.FileListBox_MouseEnter();
    // visualItemRect answers in viewport coordinates, the ones the hover handler takes.
    const QRect row1 = window.FileListBox()->visualItemRect(window.FileListBox()->topLevelItem(1));
    window.FileListBox_MouseMove(row1.center().x(), row1.center().y());
    EXPECT_EQ(window.FullName()->text().toStdString(),
              (QFileInfo(tiff).absoluteFilePath() + " (1024x768 pixels, .8 MB)").toStdString());
    // The line grows to 55 pixels to hold a long path and goes back to 20 for the count, so both
    // the text and the height have to be restored when the pointer leaves the rows.
    EXPECT_EQ(window.FullName()->height(), 55);
    window.FileListBox_MouseMove(5, row1.bottom() + 200); // below the last row
    EXPECT_EQ(window.FullName()->text(), "2 Images");
    EXPECT_EQ(window.FullName()->height(), 20);
    window.FileListBox_MouseMove(row1.center().x(), row1.center().y());
    // Leaving the list while a row's details are shown must bring the count back and end the
    // tracking, since no further move over the list will do it.
    window.FileListBox_MouseExit();
    EXPECT_EQ(window.FullName()->text(), "2 Images");
    EXPECT_FALSE(window.List().IsMouseTrackingList());
}

TEST_F(SoftProofWindowTest, DropsTakeFoldersAndImagesOnly) {
    SoftProofDialog window(Globals::gGamma.get());
    window.show();
    const QString folder = mHome.Path(QStringLiteral("dropped"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(fixtures::WriteFile(folder + "/in.png", fixtures::MakePng(20, 10, fixtures::PngForm::Rgb)));
    const QString png = mHome.Path(QStringLiteral("loose.png"));
    ASSERT_TRUE(fixtures::WriteFile(png, fixtures::MakePng(20, 10, fixtures::PngForm::Rgb)));
    const QString text = mHome.Path(QStringLiteral("notes.txt"));
    ASSERT_TRUE(fixtures::WriteFile(text, "text"));

    // A text file alone is refused as soon as the drag enters, so the user sees it before letting
    // go. The event goes to the viewport, which is where a scroll area receives its drags.
    QMimeData rejected;
    rejected.setUrls({QUrl::fromLocalFile(text)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &rejected, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.FileListBox()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    QMimeData both;
    // The folder yields its one picture and the loose file another, while the text file is left
    // out, so the list has two rows. The last one, row 1, is selected and shown.
    both.setUrls({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(png), QUrl::fromLocalFile(text)});
    QDragEnterEvent accepted(QPoint(5, 5), Qt::CopyAction, &both, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.FileListBox()->viewport(), &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &both, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.FileListBox()->viewport(), &drop);
    EXPECT_EQ(window.FileListBox()->RowCount(), 2);
    EXPECT_EQ(window.List().SelectedRow(), 1);
    ASSERT_NE(window.PictureToDrawMBS(), nullptr);

    // The canvas's drops and the empty-list rectangle go the same way.
    QMimeData more;
    more.setUrls({QUrl::fromLocalFile(WriteImage(QStringLiteral("more.jpg")))});
    // The canvas hands its drops to this method. The third row shows that they end up in the same
    // list.
    window.DoDragAndDrop(more);
    EXPECT_EQ(window.FileListBox()->RowCount(), 3);
}

// FIFOs and a link to a device named as pictures, dropped themselves on any of the three drop targets, dropped with a
// good picture or held through a link in a dropped folder, are neither listed nor opened: the drop's report says they
// were skipped, and a drop of nothing else leaves the picture on show with its controls.
TEST_F(SoftProofWindowTest, DroppedFifosAndDevicesAreSkippedAndTheWindowStaysAsItWas) {
    const QString folder = mHome.Path(QStringLiteral("holds-link"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString good = WriteImage(QStringLiteral("holds-link/good.jpg"));
    // The watched pipe lies outside the dropped folder and is reached through a link inside it, so
    // skipping pipes by the kind of the folder's own entry would not be enough.
    testsupport::FifoWatch linkedPipe(mHome.Path(QStringLiteral("elsewhere.tif")));
    ASSERT_TRUE(QFile::link(mHome.Path(QStringLiteral("elsewhere.tif")), folder + QStringLiteral("/pipe.tif")));
    testsupport::FifoWatch jpegPipe(mHome.Path(QStringLiteral("x.jpg")));
    testsupport::FifoWatch pngPipe(mHome.Path(QStringLiteral("pipe.png")));
    ASSERT_TRUE(linkedPipe.IsValid() && jpegPipe.IsValid() && pngPipe.IsValid());
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), mHome.Path(QStringLiteral("y.png"))));

    SoftProofDialog window(Globals::gGamma.get());
    window.show();
    mAlerts.clear();
    window.EmptyRect_DropObject({folder});
    // The report comes after the drop has ended, so events must run until it is there. The limit
    // of 60 seconds only bounds a failing run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mAlerts.isEmpty(); }, 60000));
    EXPECT_EQ(mAlerts, QStringList{ImageList::NotAFileText(1)});
    ASSERT_EQ(window.FileListBox()->RowCount(), 1);
    ASSERT_NE(window.PictureToDrawMBS(), nullptr);
    const LargePicture* shown = window.PictureToDrawMBS();
    // These belong to a window with a picture on show. They are checked after every refused drop,
    // because a drop that cleared the view first and refused afterwards would hide them.
    QWidget* const controls[] = {window.ProfilesPopup(),   window.IntentPopup(),        window.PreviewBox(),
                                 window.GamutWarningBox(), window.OurSoftProofCanvas(), window.ImageName()};
    // Each dropped alone on one of the three drop targets, as the desktop drops it.
    const struct {
        QString name;
        QWidget* target;
    } drops[] = {{QStringLiteral("x.jpg"), window.FileListBox()->viewport()},
                 {QStringLiteral("y.png"), window.EmptyRect()},
                 {QStringLiteral("pipe.png"), window.OurSoftProofCanvas()}};
    for (const auto& [name, target] : drops) {
        SCOPED_TRACE(name.toStdString());
        mAlerts.clear();
        // The target accepts the drop since the name has a picture's extension; the refusal comes
        // later, from the list's intake. The accepted drop and the alert are therefore both
        // expected.
        EXPECT_TRUE(DropOn(target, {mHome.Path(name)}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !mAlerts.isEmpty(); }, 60000));
        EXPECT_EQ(mAlerts, QStringList{ImageList::NotAFileText(1)});
        EXPECT_EQ(window.FileListBox()->RowCount(), 1);
        EXPECT_EQ(window.List().SelectedRow(), 0);
        EXPECT_EQ(window.PictureToDrawMBS(), shown);
        EXPECT_EQ(window.Selection().ShownFile(), good);
        for (QWidget* control : controls)
            EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
    }
    // When the variable TAMSIN_GRAB_DIR is set, the window's picture is saved into that folder for
    // someone to look at. The test's result does not depend on it.
    if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty())
        window.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/softproof-after-refused-drop.png"));
    // Dropped with a good picture: the picture is listed and shown, and the report names what was skipped.
    mAlerts.clear();
    const QString next = WriteImage(QStringLiteral("next.jpg"));
    EXPECT_TRUE(DropOn(window.FileListBox()->viewport(),
                       {mHome.Path(QStringLiteral("x.jpg")), next, mHome.Path(QStringLiteral("y.png"))}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mAlerts.isEmpty(); }, 60000));
    // One report counts both skipped items, x.jpg and y.png, although the good picture stood
    // between them in the drop.
    EXPECT_EQ(mAlerts, QStringList{ImageList::NotAFileText(2)});
    EXPECT_EQ(window.FileListBox()->RowCount(), 2);
    EXPECT_EQ(window.Selection().ShownFile(), next);
    // The watches tell whether anything opened the pipes. Opening a pipe that has no writer could
    // block the window, so a refusal has to be decided without opening the file.
    EXPECT_FALSE(linkedPipe.Opened());
    EXPECT_FALSE(jpegPipe.Opened());
    EXPECT_FALSE(pngPipe.Opened());
}

// A TIFF of samples the reader does not read (12 bits, 32-bit floating point) is refused when dropped, as a CMYK
// image is: reported once the drop has ended and never listed, so the list, its selection and the picture on show
// stay as they were, and a later drop does not list it either.
TEST_F(SoftProofWindowTest, TiffsOfUnreadSamplesAreRefusedWhenDropped) {
    const QString deep = mHome.Path(QStringLiteral("deep.tif"));
    const QString floating = mHome.Path(QStringLiteral("float.tif"));
    ASSERT_TRUE(fixtures::WriteFile(deep, fixtures::MakeTiff(40, 30, 3, 12)));
    ASSERT_TRUE(fixtures::WriteFile(floating, fixtures::MakeFloatTiff(40, 30, 32)));
    const QString good = WriteImage(QStringLiteral("good.jpg"));
    SoftProofDialog window(Globals::gGamma.get());
    window.show();
    window.EmptyRect_DropObject({good});
    ASSERT_NE(window.PictureToDrawMBS(), nullptr);
    const LargePicture* shown = window.PictureToDrawMBS();
    // Each kind of refused picture gets an alert of its own, in the order the files were dropped.
    // This list is compared as a whole, so a merged or missing message fails.
    const QStringList refused{ImageList::UnsupportedImagesText(1, QStringLiteral("12-bit TIFF")),
                              ImageList::UnsupportedImagesText(1, QStringLiteral("32-bit floating-point TIFF"))};
    mAlerts.clear();
    EXPECT_TRUE(DropOn(window.FileListBox()->viewport(), {deep, floating}));
    // Waits for two alerts, since stopping at the first could compare the list before the second
    // had come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mAlerts.size() >= 2; }, 60000));
    EXPECT_EQ(mAlerts, refused);
    EXPECT_EQ(window.FileListBox()->RowCount(), 1);
    EXPECT_EQ(window.List().SelectedRow(), 0);
    EXPECT_EQ(window.PictureToDrawMBS(), shown);
    EXPECT_EQ(window.Selection().ShownFile(), good);
    EXPECT_FALSE(window.OurSoftProofCanvas()->isHidden());

    mAlerts.clear();
    const QString next = WriteImage(QStringLiteral("next.jpg"));
    // The good picture stands between the two refused ones. It must be listed, selected and shown
    // even though the last item of the drop was refused, and both refusals must be reported again.
    EXPECT_TRUE(DropOn(window.OurSoftProofCanvas(), {deep, next, floating}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mAlerts.size() >= 2; }, 60000));
    EXPECT_EQ(mAlerts, refused);
    ASSERT_EQ(window.FileListBox()->RowCount(), 2);
    EXPECT_EQ(window.List().Rows(), QStringList({"  good.jpg", "  next.jpg"}));
    EXPECT_EQ(window.Selection().ShownFile(), next);
}

// A drop of what holds no picture is said as the other refusals are, once the drop has ended, and leaves the list,
// its selection and the picture on show as they were: a link that leads nowhere, an empty folder, a file whose
// permissions forbid reading it and a TIFF not all written (both refused at intake, so a later drop does not list
// them either).
TEST_F(SoftProofWindowTest, DropsOfLinksLeadingNowhereEmptyFoldersAndUnreadableFilesAreSaid) {
    const QString good = WriteImage(QStringLiteral("good.jpg"));
    const QString dangling = mHome.Path(QStringLiteral("dangling.jpg"));
    ASSERT_TRUE(QFile::link(mHome.Path(QStringLiteral("never-there.jpg")), dangling));
    const QString danglingFolder = mHome.Path(QStringLiteral("old-pictures"));
    ASSERT_TRUE(QFile::link(mHome.Path(QStringLiteral("never-there")), danglingFolder));
    const QString empty = mHome.Path(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString locked = WriteImage(QStringLiteral("locked.jpg"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    // Stays in force to the end of the test. The assertion that follows makes sure the file really
    // cannot be read, for otherwise the unreadable case would prove nothing.
    const softprooftest::ReadPermissionHeld held;
    ASSERT_FALSE(QFile(locked).open(QIODevice::ReadOnly)) << "the fixture's file can be read";
    const QString unwritten = mHome.Path(QStringLiteral("cut short.tif"));
    ASSERT_TRUE(fixtures::WriteFile(unwritten, fixtures::Unwritten(fixtures::MakeTiff(40, 30, 3, 8))));

    SoftProofDialog window(Globals::gGamma.get());
    window.show();
    window.EmptyRect_DropObject({good});
    ASSERT_NE(window.PictureToDrawMBS(), nullptr);
    const LargePicture* shown = window.PictureToDrawMBS();
    // Each case names its items, the target they fall on and the alerts expected. The link without
    // a picture's extension is accepted by the target because a link that leads nowhere is taken
    // whatever its name.
    const struct {
        const char* what;
        QStringList items;
        QWidget* target;
        QStringList alerts;
    } drops[] = {
        {"a link under a picture's name",
         {dangling},
         window.FileListBox()->viewport(),
         {ImageList::LeadsNowhereText(1)}},
        {"a link of another name", {danglingFolder}, window.OurSoftProofCanvas(), {ImageList::LeadsNowhereText(1)}},
        {"an empty folder", {empty}, window.EmptyRect(), {ImageList::EmptyFoldersText(1)}},
        {"an unreadable file", {locked}, window.FileListBox()->viewport(), {ImageList::NotReadableText(1)}},
        {"a TIFF not all written", {unwritten}, window.EmptyRect(), {ImageList::NotAllWrittenText(1)}},
        {"all of them",
         {locked, empty, unwritten, dangling},
         window.OurSoftProofCanvas(),
         {ImageList::NotReadableText(1), ImageList::NotAllWrittenText(1), ImageList::LeadsNowhereText(1),
          ImageList::EmptyFoldersText(1)}},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.what);
        mAlerts.clear();
        EXPECT_TRUE(DropOn(drop.target, drop.items));
        // Waits for as many alerts as the case expects and then compares them in order. In the
        // last case the order is not that of the drop: the empty folder is dropped second but
        // reported last.
        ASSERT_TRUE(QTest::qWaitFor([&] { return mAlerts.size() >= drop.alerts.size(); }, 60000));
        EXPECT_EQ(mAlerts, drop.alerts);
        // The window is kept from case to case, so every refused drop has to leave it ready for
        // the next one with the same single row.
        EXPECT_EQ(window.List().Rows(), QStringList{"  good.jpg"});
        EXPECT_EQ(window.List().SelectedRow(), 0);
        EXPECT_EQ(window.PictureToDrawMBS(), shown);
        EXPECT_FALSE(window.OurSoftProofCanvas()->isHidden());
    }
    if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty())
        window.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/softproof-after-unreadable-drop.png"));
}

// A TIFF one pixel tall or wide is shown: the preview keeps at least one pixel across it and the scaling figure is
// the one at which its long side fits the preview.
TEST_F(SoftProofWindowTest, APictureOnePixelAcrossIsShownAtTheScaleOfItsLongSide) {
    // One case for each direction, as the short side that must not shrink to nothing is the height
    // in one and the width in the other.
    const struct { int width, height; } cases[] = {{30000, 1}, {1, 30000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        const QString path = mHome.Path(QStringLiteral("line-%1x%2.tif").arg(c.width).arg(c.height));
        ASSERT_TRUE(fixtures::WriteFile(path, fixtures::MakeTiff(c.width, c.height, 3, 8)));
        SoftProofDialog window(Globals::gGamma.get());
        window.show();
        window.EmptyRect_DropObject({path});
        ASSERT_NE(window.PictureToDrawMBS(), nullptr);
        SoftProofCanvas* canvas = window.OurSoftProofCanvas();
        ASSERT_FALSE(canvas->isHidden());
        const QSize size = canvas->size();
        // At the scale of the long side the short one would come out far below a pixel, for
        // example 600 / 30000 = 0.02. It has to be held at 1 or nothing would be drawn.
        EXPECT_EQ(c.width == 1 ? size.width() : size.height(), 1);
        const QImage drawn = canvas->grab().toImage();
        ASSERT_EQ(drawn.size(), size);
        // The picture's middle gray, neither the empty canvas nor the black of a failed cut.
        const QColor middle = drawn.pixelColor(size.width() / 2, size.height() / 2);
        EXPECT_GT(middle.lightness(), 60);
        EXPECT_LT(middle.lightness(), 200);
        const double longSide = c.width == 1 ? size.height() : size.width();
        // The figure comes from the long side. Taken from the short side, which is held at 1
        // pixel, it would claim a scale of 1 to 1.
        EXPECT_EQ(window.ScaleFactorLabel()->text(), ViewTools::ScaleFactorText(longSide / 30000.0));
        if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty())
            window.grab().save(QString::fromLocal8Bit(grabs) +
                               QStringLiteral("/softproof-line-%1x%2.png").arg(c.width).arg(c.height));
    }
}

// A listed TIFF cut while the window reads it (events run while the read shows its bar): the window says it cannot
// open the picture, in its alert, and after it nothing is shown under the picture's name; the picture still whole is
// read and shown again.
TEST_F(SoftProofWindowTest, APictureCutWhileTheWindowReadsItIsRefusedInWords) {
    const QString cut = mHome.Path(QStringLiteral("cut.tif"));
    ASSERT_TRUE(fixtures::WriteFile(cut, fixtures::MakeTiff(300, 200, 3, 8)));
    const QString kept = WriteImage(QStringLiteral("kept.jpg"), 80, 20);
    SoftProofDialog window(Globals::gGamma.get());
    window.show();
    window.EmptyRect_DropObject({cut, kept});
    ASSERT_EQ(window.Selection().ShownFile(), kept);
    double now = 0;
    window.Selection().fReadOptions.ticks = [&] { return now += 100; }; // every read shows its bar
    QImage shown;
    bool barUnderTheBox = true;
    // Replaces the fixture's hook for the rest of this test in order to look at the window at the
    // moment the box opens. TearDown installs the hook saved before the fixture's own, so this one
    // needs no restoring.
    AlertDialog::SetShowHook([&](AlertDialog& alert) {
        mAlerts << alert.AlertText()->text();
        // Read while the alert is open. After the call has returned it would be too late, as the
        // bar is hidden by then in either case.
        barUnderTheBox = window.ProgressBar1()->isVisible();
        // The window as it stands under the box, with the box where it opens, over the window.
        shown = window.grab().toImage();
        QPainter painter(&shown);
        painter.drawPixmap((window.width() - alert.width()) / 2, (window.height() - alert.height()) / 3, alert.grab());
        alert.OKButton_Action();
    });
    mAlerts.clear();
    bool changed = false;
    // Queued before the row is chosen, so it fires when the read lets events run and cuts the file
    // to half its size under the reader.
    QTimer::singleShot(0, &window, [&] { changed = QFile::resize(cut, QFileInfo(cut).size() / 2); });
    window.FileListBox()->SetListIndex(0);
    // No other events run between the choice and this line, so a true value proves that the file
    // was cut during the read and not after it.
    EXPECT_TRUE(changed);
    EXPECT_EQ(mAlerts, QStringList{BrindleStrings::kErrUnableToOpen()});
    EXPECT_FALSE(barUnderTheBox) << "the box opens over a window that still says it is loading";
    EXPECT_EQ(window.PictureToDrawMBS(), nullptr);
    EXPECT_EQ(window.Selection().ShownFile(), QString());
    EXPECT_TRUE(window.ImageName()->isHidden() || window.ImageName()->text().isEmpty());
    EXPECT_TRUE(window.ProgressBar1()->isHidden());
    if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty()) {
        shown.save(QString::fromLocal8Bit(grabs) + QStringLiteral("/softproof-picture-cut-while-read.png"));
        window.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/softproof-after-picture-cut.png"));
    }
    // The row of the cut picture is still in the list, so the whole one is still row 1.
    window.FileListBox()->SetListIndex(1);
    EXPECT_EQ(window.Selection().ShownFile(), kept);
    EXPECT_NE(window.PictureToDrawMBS(), nullptr);
}

// A listed picture deleted from disk: its selection gives the error, and after it the list and the preview agree:
// the row has left the list and nothing is shown under its name.
TEST_F(SoftProofWindowTest, APictureDeletedFromDiskLeavesTheListWhenSelected) {
    const QString gone = WriteImage(QStringLiteral("gone.jpg"), 40, 30);
    const QString kept = WriteImage(QStringLiteral("kept.jpg"), 80, 20);
    SoftProofDialog window(Globals::gGamma.get());
    window.show();
    window.EmptyRect_DropObject({gone, kept});
    ASSERT_EQ(window.Selection().ShownFile(), kept);
    ASSERT_TRUE(QFile::remove(gone));
    mAlerts.clear();
    // Choosing the row starts a read of the missing file at once; there is no wait, since the
    // alert opens before the call returns.
    window.FileListBox()->SetListIndex(0);
    EXPECT_EQ(mAlerts, QStringList{BrindleStrings::kErrUnableToOpen()});
    EXPECT_EQ(window.List().Rows(), QStringList{"  kept.jpg"});
    EXPECT_EQ(window.FileListBox()->RowCount(), 1);
    // The removed row was the selected one. No neighbour is selected in its place, so nothing is
    // loaded that the user did not choose.
    EXPECT_EQ(window.List().SelectedRow(), -1);
    EXPECT_EQ(window.FileListBox()->ListIndex(), -1);
    EXPECT_EQ(window.PictureToDrawMBS(), nullptr);
    EXPECT_TRUE(window.ImageName()->isHidden() || window.ImageName()->text().isEmpty());
    EXPECT_TRUE(window.OurSoftProofCanvas()->isHidden());
    EXPECT_EQ(window.ListLabel()->text(), "1 Image");
    if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty())
        window.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/softproof-after-deleted-picture.png"));
    // The picture still there is read and shown again.
    window.FileListBox()->SetListIndex(0);
    // With the first row gone, the remaining picture has moved up to row 0.
    EXPECT_EQ(window.Selection().ShownFile(), kept);
    EXPECT_NE(window.PictureToDrawMBS(), nullptr);
}

TEST_F(SoftProofWindowTest, SelectingARowShowsItsImageOnce) {
    SoftProofDialog window(Globals::gGamma.get());
    window.EmptyRect_DropObject(
        {WriteImage(QStringLiteral("a.jpg"), 40, 30), WriteImage(QStringLiteral("b.jpg"), 80, 20)});
    // The bytes are copied now because the picture may be released and its memory used again
    // before the comparison.
    const QByteArray shownB = Pixels(window.PictureToDrawMBS());
    ASSERT_NE(window.PictureToDrawMBS(), nullptr);
    EXPECT_EQ(window.PictureToDrawMBS()->Width(), 80);
    // The file now holds gray pixels: a read would show them.
    WriteImage(QStringLiteral("b.jpg"), 80, 20, 1);
    window.FileListBox()->SetListIndex(1); // the row on show: nothing read again
    EXPECT_EQ(Pixels(window.PictureToDrawMBS()), shownB);
    // Another row does cause a read. The widths 40 and 80 tell which of the two pictures is on
    // show.
    window.FileListBox()->SetListIndex(0);
    ASSERT_NE(window.PictureToDrawMBS(), nullptr);
    EXPECT_EQ(window.PictureToDrawMBS()->Width(), 40);
    EXPECT_EQ(window.ImageName()->text(), window.Selection().ImageLabel());
    window.FileListBox()->SetListIndex(-1); // clicking below the rows: the image stays
    EXPECT_NE(window.PictureToDrawMBS(), nullptr);

    // Clearing is different from having no selection: it releases the picture and hides its name,
    // and the information line becomes empty instead of saying that there are 0 images.
    QTest::mouseClick(window.ClearButton(), Qt::LeftButton);
    EXPECT_EQ(window.FileListBox()->RowCount(), 0);
    EXPECT_EQ(window.PictureToDrawMBS(), nullptr);
    EXPECT_TRUE(window.FullName()->text().isEmpty());
    EXPECT_TRUE(window.ImageName()->isHidden());
}

// The window's drop-refresh timer gives a drop's skipped-images warning 400 ms after the drop; the loupe control
// stays empty, also while the pointer moves over the preview.
TEST_F(SoftProofWindowTest, ADropIsReportedByTheRefreshTimerAndTheLoupeStaysEmpty) {
    SoftProofDialog window(Globals::gGamma.get());
    window.show();
    const QString cmyk = mHome.Path(QStringLiteral("c.jpg"));
    // Four components make a CMYK JPEG, a kind the list does not take. It is dropped with a good
    // picture, so the drop succeeds and still has something to report.
    ASSERT_TRUE(fixtures::WriteFile(cmyk, fixtures::MakeJpeg(8, 8, 4, {}, false)));
    mAlerts.clear();
    window.EmptyRect_DropObject({WriteImage(QStringLiteral("a.jpg"), 200, 150), cmyk});
    ASSERT_NE(window.DragAndDropRefreshTimer(), nullptr);
    EXPECT_TRUE(window.DragAndDropRefreshTimer()->isActive());
    EXPECT_EQ(window.DragAndDropRefreshTimer()->interval(), 400);
    // Nothing is said inside the drop itself; the timer, running for 400 ms, shows the warning
    // afterwards and must then have stopped.
    EXPECT_TRUE(mAlerts.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mAlerts.isEmpty(); }, 60000));
    EXPECT_EQ(mAlerts, QStringList{ImageList::UnsupportedImagesText(1, QStringLiteral("CMYK"))});
    EXPECT_FALSE(window.DragAndDropRefreshTimer()->isActive());

    MagnifierCanvas* loupe = window.CursorCanvas();
    ASSERT_NE(loupe, nullptr);
    EXPECT_EQ(loupe->size(), QSize(32, 32));
    EXPECT_EQ(loupe->Owner(), nullptr);
    SoftProofCanvas* preview = window.OurSoftProofCanvas();
    // The loupe has no owner to draw from, and moving the pointer over the preview must not give
    // it anything to show. The two grabs, with the loupe raised over the preview and without it,
    // then have to be equal.
    QTest::mouseMove(preview, preview->rect().center());
    loupe->move(preview->geometry().topLeft() + QPoint(10, 10));
    loupe->show();
    loupe->raise();
    const QImage with = window.grab().toImage();
    loupe->hide();
    const QImage without = window.grab().toImage();
    EXPECT_EQ(with, without) << "the window's own drawing shows through the loupe";
}

TEST_F(SoftProofWindowTest, WhileAReadLetsEventsRunTheWindowRefusesWhatWouldReleaseThePicture) {
    SoftProofDialog window(Globals::gGamma.get());
    const QString first = WriteImage(QStringLiteral("first.jpg"), 200, 100);
    const QString second = WriteImage(QStringLiteral("second.jpg"), 50, 50);
    window.EmptyRect_DropObject({first, second});
    window.show();
    int settingsRuns = 0;
    // Every reading of the clock far later: the read shows its bar and lets events run.
    double now = 0;
    // The clock jumps by 100 at every reading, so the read looks slow even for a small picture.
    // That is what makes it show the bar and process events.
    window.Selection().fReadOptions.ticks = [&] { return now += 100; };
    bool tried = false;
    // Fires inside the read started below, while the list is busy, and tries in turn what could
    // replace or release the picture being read: Close, Clear, the settings, a drop, another row
    // and close(). Each one has to be refused.
    QTimer::singleShot(0, &window, [&] {
        tried = true;
        EXPECT_TRUE(window.List().IsBusy());
        QTest::mouseClick(window.CloseButton(), Qt::LeftButton);
        QTest::mouseClick(window.ClearButton(), Qt::LeftButton);
        // A settings dialog that opened anyway is counted and closed; the look goes with the window.
        QTimer::singleShot(0, &window, [&] {
            if (auto* dialog = qobject_cast<SoftProofSettingsDialog*>(QApplication::activeModalWidget())) {
                ++settingsRuns;
                dialog->PB_Cancel1_Action();
            }
        });
        QTest::mouseClick(window.AdvancedSettingsButton(), Qt::LeftButton);
        window.EmptyRect_DropObject({second});
        window.FileListBox()->SetListIndex(1);
        window.close();
    });
    window.FileListBox()->SetListIndex(0);
    // Without this check a read that let no events run would pass, with nothing having been tried.
    EXPECT_TRUE(tried);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(settingsRuns, 0);
    EXPECT_EQ(window.FileListBox()->RowCount(), 2);
    EXPECT_EQ(window.List().SelectedRow(), 0);
    // The attempt to choose row 1 had changed the widget's selection. The window must have set it
    // back, or the list would mark one picture while another is shown.
    EXPECT_EQ(window.FileListBox()->ListIndex(), 0);
    ASSERT_NE(window.PictureToDrawMBS(), nullptr);
    EXPECT_EQ(window.PictureToDrawMBS()->Width(), 200);
    EXPECT_TRUE(window.ProgressBar1()->isHidden());
}

TEST_F(SoftProofWindowTest, TheSettingsDialogChangesTheWorkingSpaceAndTheImageIsReadAgainWithItsView) {
    // Two working spaces: the delivered Adobe RGB file, and the library's sRGB for the missing sRGB file.
    const QString spaces = mHome.Path(QStringLiteral("spaces"));
    ASSERT_TRUE(QDir().mkpath(spaces));
    ASSERT_TRUE(softprooftest::WriteFile(spaces + "/Adobe RGB (1998).icc", softprooftest::AdobeLikeProfile()));
    // The folder matters while the window is being built and fills its working spaces; it is reset
    // straight afterwards so that no other test sees it.
    App::fWorkingSpacesFolder = QDir(spaces);
    SoftProofDialog window(Globals::gGamma.get());
    App::fWorkingSpacesFolder.reset();
    ASSERT_EQ(window.WorkingSpacePopup()->count(), 2);
    ASSERT_EQ(window.WorkingSpacePopup()->currentIndex(), 0);
    window.EmptyRect_DropObject({WriteImage(QStringLiteral("shown.jpg"), 120, 90)});
    const QByteArray before = Pixels(window.PictureToDrawMBS());
    ASSERT_FALSE(before.isEmpty());
    // The file now holds gray pixels of the same size: only a read again shows them.
    WriteImage(QStringLiteral("shown.jpg"), 120, 90, 1);
    // A view that differs from the best fit, so that keeping it across the second read can be told
    // from setting it up afresh.
    window.View().fSX = 7, window.View().fSW = 30, window.View().fSH = 20, window.View().fSZoomScale = 4.0;

    // The real dialog, answered as a user would: first cancelled, then the other working space and OK.
    auto answer = [&](bool ok) {
        // Queued before the click, because the click opens the dialog modally and does not return
        // until it closes. The function runs inside the dialog's own event loop.
        QTimer::singleShot(0, &window, [&window, ok] {
            auto* dialog = qobject_cast<SoftProofSettingsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->WorkingSpacePopup()->count(), 2);
            dialog->WorkingSpacePopup()->setCurrentIndex(1);
            if (ok)
                dialog->PB_OK1_Action();
            else
                dialog->PB_Cancel1_Action();
            (void)window;
        });
        QTest::mouseClick(window.AdvancedSettingsButton(), Qt::LeftButton);
    };
    // Cancel has to discard the choice made in the dialog: the popup's row stays at 0 and the
    // bytes are the old ones, although the file on disk has changed by now.
    answer(false);
    EXPECT_EQ(window.WorkingSpacePopup()->currentIndex(), 0);
    EXPECT_EQ(Pixels(window.PictureToDrawMBS()), before);

    answer(true);
    EXPECT_EQ(window.WorkingSpacePopup()->currentIndex(), 1);
    // The choice takes effect in three places, namely the popup, the working space used for
    // rendering and the stored preference, and they must name the same space.
    EXPECT_EQ(window.WorkingSpace(), window.WorkingSpaceList().RGBWorkingSpace().get());
    EXPECT_EQ(Globals::gNewPrefs->GetValue(QStringLiteral("SoftProofWorkingSpaceName")),
              window.WorkingSpacePopup()->itemText(1));
    const QByteArray after = Pixels(window.PictureToDrawMBS());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    // A gray pixel has equal red, green and blue, so the first three bytes show that the new file
    // was read and not the old pixels converted.
    EXPECT_TRUE(after[0] == after[1] && after[1] == after[2]) << "the gray file was read again";
    EXPECT_EQ(std::make_tuple(window.View().fSX, window.View().fSW, window.View().fSZoomScale),
              std::make_tuple(int64_t{7}, int64_t{30}, 4.0));
    // The view is carried across the read in this file, which must be gone once the view has been
    // restored.
    EXPECT_FALSE(QFileInfo::exists(window.fImageCropFile));
}

// The settings dialog's changes of the default content refill the open window's list from it; the images added
// meanwhile go. Settings that leave the default content alone, and Cancel, keep the list.
TEST_F(SoftProofWindowTest, ChangedDefaultContentRefillsTheList) {
    const QString folder = mHome.Path(QStringLiteral("content"));
    ASSERT_TRUE(QDir().mkpath(folder + "/inner"));
    for (const char* name : {"a.jpg", "inner/b.jpg"})
        ASSERT_TRUE(
            fixtures::WriteFile(folder + QLatin1Char('/') + QLatin1String(name), fixtures::MakeJpeg(40, 30, 3)));
    const QString single = WriteImage(QStringLiteral("single.jpg"));
    Globals::gNewPrefs->SetValue(QStringLiteral("defaultSPContentPath"), folder, true);
    Globals::gNewPrefs->SetValue(QStringLiteral("SoftProofIncludeSubfolders"), true);
    SoftProofDialog window(Globals::gGamma.get());
    window.DoInitialLoad();
    ASSERT_EQ(window.FileListBox()->RowCount(), 2);
    QStringList chosen;
    // Answers the dialog's file prompt with whatever the variable holds at that moment. The
    // captured reference lets a later step set the choice just before it opens the dialog.
    const PromptAnswer previous = SoftProofDialog::SetPromptAnswer([&](const OpenPrompt&) { return chosen; });

    // Opens the real settings dialog, applies the edit inside it and ends it with OK or Cancel.
    // The answer is queued first, as the click returns only after the dialog has closed.
    const auto settings = [&](const std::function<void(SoftProofSettingsDialog&)>& edit, bool ok) {
        // Goes with this frame: should no events run before it ends, the call never comes in a later test.
        const QObject answering;
        QTimer::singleShot(0, &answering, [&] {
            auto* dialog = qobject_cast<SoftProofSettingsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            edit(*dialog);
            ok ? dialog->PB_OK1_Action() : dialog->PB_Cancel1_Action();
        });
        QTest::mouseClick(window.AdvancedSettingsButton(), Qt::LeftButton);
    };
    const auto subfolders = [](SoftProofSettingsDialog& d) { d.IncludeSubfoldersLabel_MouseDown(); };
    const auto location = [&](SoftProofSettingsDialog& d) { d.Set1Button_Action(); };
    // The dropped picture is not part of the default content. It brings the list from 2 rows to 3,
    // and its presence later shows whether the list was refilled.
    window.EmptyRect_DropObject({WriteImage(QStringLiteral("dropped.jpg"))});
    ASSERT_EQ(window.FileListBox()->RowCount(), 3);

    settings(subfolders, false); // cancelled
    EXPECT_EQ(window.FileListBox()->RowCount(), 3);
    settings([](SoftProofSettingsDialog&) {}, true); // nothing changed
    EXPECT_EQ(window.FileListBox()->RowCount(), 3);
    // The refill replaces the whole list: the subfolder's picture and the dropped one both go, and
    // a.jpg alone is left.
    settings(subfolders, true); // the folder without its subfolder, and the dropped image gone
    EXPECT_EQ(window.FileListBox()->RowCount(), 1);
    EXPECT_FALSE(window.fIncludeSubfolders);
    chosen = {single};
    settings(location, true); // another location: its one image
    EXPECT_EQ(window.fDefaultContentPath, single);
    ASSERT_EQ(window.FileListBox()->RowCount(), 1);
    EXPECT_EQ(window.List().ListRecords().front()->imageFileFolderItem, single);
    // An empty path offers nothing to refill from, so the path changes and the list does not.
    settings([](SoftProofSettingsDialog& d) { d.ClearButton_Action(); }, true); // none: the list stays
    EXPECT_TRUE(window.fDefaultContentPath.isEmpty());
    EXPECT_EQ(window.FileListBox()->RowCount(), 1);
    SoftProofDialog::SetPromptAnswer(previous);
}

// The output profile and the proofing controls.

TEST_F(SoftProofWindowTest, ChoosingProfilesSetsThePrinterGroupAndTheProofingTransform) {
    InstallProfile(QStringLiteral("a-printer.icc"), Printer(QStringLiteral("ProofTest Printer")));
    InstallProfile(QStringLiteral("b-display.icc"), DisplayClass(QStringLiteral("ProofTest Display")));
    SoftProofDialog window(Globals::gGamma.get());
    window.NameFilterField()->setText(QStringLiteral("ProofTest"));
    ASSERT_EQ(window.ProfilesPopup()->count(), 2);
    // These controls have a meaning for a printer profile alone and must switch together, so the
    // helper below is false as soon as one of them differs.
    const QList<QWidget*> printerGroup{window.IntentLabel(),
                                       window.IntentPopup(),
                                       window.BlackPointLabel(),
                                       window.BlackPointBox(),
                                       window.SimulatePaperColorLabel(),
                                       window.SimulatePaperColorBox(),
                                       window.SimulateBlackInkLabel(),
                                       window.SimulateBlackInkBox()};
    auto groupEnabled = [&](bool enabled) {
        for (QWidget* w : printerGroup)
            if (w->isEnabled() != enabled)
                return false;
        return true;
    };
    window.ProfilesPopup()->setCurrentIndex(window.ProfilesPopup()->findText("ProofTest Printer"));
    ASSERT_NE(window.SoftProofProfile(), nullptr);
    EXPECT_EQ(window.SoftProofProfile()->Description(), "ProofTest Printer");
    EXPECT_TRUE(groupEnabled(true));
    // Cleared so that the next check can tell that the change of profile marked the proofing
    // transform.
    window.Transforms().fTransformSoftproofDirty = false;
    window.ProfilesPopup()->setCurrentIndex(window.ProfilesPopup()->findText("ProofTest Display"));
    EXPECT_TRUE(groupEnabled(false));
    EXPECT_TRUE(window.Transforms().fTransformSoftproofDirty);
    EXPECT_EQ(window.Profiles().LastSelectedProfileName(), "ProofTest Display");

    // A refill keeps the user's choice.
    window.TypeFilterPopup()->setCurrentIndex(1);
    EXPECT_EQ(window.ProfilesPopup()->currentText(), "ProofTest Display");
    // Nothing passes: one disabled row, and no proofing.
    window.TypeFilterPopup()->setCurrentIndex(3);
    EXPECT_EQ(window.ProfilesPopup()->count(), 1);
    EXPECT_EQ(window.ProfilesPopup()->currentText(), "No Profiles");
    EXPECT_FALSE(window.ProfilesPopup()->isEnabled());
    EXPECT_FALSE(window.PreviewBox()->isEnabled());
    EXPECT_EQ(window.SoftProofProfile(), nullptr);
    window.TypeFilterPopup()->setCurrentIndex(0);
    EXPECT_TRUE(window.ProfilesPopup()->isEnabled());
    EXPECT_TRUE(window.PreviewBox()->isEnabled());
    EXPECT_TRUE(mAlerts.isEmpty());
}

// The proofing transform is built off the UI thread: the preview is painted again once it is ready, with the
// pixels a transform built on the spot gives.
TEST_F(SoftProofWindowTest, TheProofingPreviewIsPaintedOnceItsTransformIsBuilt) {
    ProofAPicture([this](SoftProofDialog& window) {
        window.OurSoftProofCanvas()->repaint(); // starts the build and returns
        // The paint returned without waiting for the build. The counter reaches 1 while events
        // run, which is when the finished transform arrives.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.Transforms().SoftproofBuilds() == 1; }, 60000));

        const PreviewPicture& crop = window.OurSoftProofCanvas()->RetainedCrop();
        ASSERT_FALSE(crop.IsEmpty());
        // The reference picture is made from the canvas's own crop with a fresh set of transforms,
        // on this thread and with the same profiles and options. Any difference in the pixels
        // therefore comes from building in the background or from a repaint that did not happen.
        PreviewPicture expected = PreviewPicture::Make(crop.width, crop.height);
        ColourTransforms now;
        RgbRows from = crop.Rows(), to = expected.Rows();
        ASSERT_EQ(now.DoMakePictureUsingProofingTransform(from, to, window.WorkingSpace(), window.DisplayProfile(),
                                                          window.SoftProofProfile(), window.Proofing()),
                  ColourTransforms::Outcome::Rendered);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window.OurSoftProofCanvas()->PictureToDraw().pixels == expected.pixels; }, 20000));
        // Still one build after the second paint: the finished transform is used and not built
        // again.
        EXPECT_EQ(window.Transforms().SoftproofBuilds(), 1);
        EXPECT_TRUE(mAlerts.isEmpty());
    });
}

// While the proofing transform is being built (held here until the window has been used), the window answers
// input: the build runs on a thread of its own.
TEST_F(SoftProofWindowTest, TheWindowAnswersInputWhileTheProofingTransformIsBuilt) {
    // Guards the two flags and the thread id, which the building thread and the test's thread both
    // use.
    std::mutex mutex;
    std::condition_variable changed;
    bool building = false, released = false;
    std::thread::id builder;
    // Runs on the thread that builds the transform. It reports that the build has begun and then
    // holds it until the test releases it, or for 10 seconds at most, so a failing test does not
    // wait for ever.
    const ColourTransforms::BuildHook previous = ColourTransforms::SetBuildHook([&] {
        std::unique_lock lock(mutex);
        builder = std::this_thread::get_id();
        building = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return released; });
    });
    // Can be called more than once, as setting the flag again changes nothing.
    const auto release = [&] {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    };
    ProofAPicture([&](SoftProofDialog& window) {
        window.OurSoftProofCanvas()->repaint(); // starts the build and returns
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                std::lock_guard lock(mutex);
                return building;
            },
            20000));
        // The id was stored before the flag and under the same mutex, so it is complete once the
        // wait above has seen the flag.
        EXPECT_NE(builder, std::this_thread::get_id());
        ASSERT_TRUE(window.MagnifierButton()->fIsSelected);
        // The click is handled while the build is being held. Were the build running on this
        // thread, the wait for it would have kept this line from being reached until the time
        // limit.
        QTest::mouseClick(window.HandButton(), Qt::LeftButton);
        EXPECT_TRUE(window.HandButton()->fIsSelected);
        EXPECT_FALSE(window.MagnifierButton()->fIsSelected);
        // Still 0 after the click, which shows that the window answered during the build and not
        // after it.
        EXPECT_EQ(window.Transforms().SoftproofBuilds(), 0);
        release();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.Transforms().SoftproofBuilds() == 1; }, 60000));
    });
    // A failed assertion in the function above leaves it before its own release, and this one then
    // frees a builder that still waits. The hook goes back only after that.
    release();
    ColourTransforms::SetBuildHook(previous);
    EXPECT_TRUE(mAlerts.isEmpty());
}

// One option and the transforms it must mark: normal for the ordinary preview, softproof for the
// proofing one. An option that only changes what is drawn marks neither.
struct DirtyCase {
    const char* name;
    std::function<void(SoftProofDialog&)> act;
    bool normal, softproof;
};

TEST_F(SoftProofWindowTest, EachOptionMarksTheTransformsItEntersAndRedraws) {
    InstallProfile(QStringLiteral("printer.icc"), Printer(QStringLiteral("ProofTest Printer")));
    SoftProofDialog window(Globals::gGamma.get());
    window.NameFilterField()->setText(QStringLiteral("ProofTest"));
    // The rendering intent enters both transforms; the proofing intent, the black point and the
    // gamut warning enter the proofing one alone. Switching the preview or the paper colour picks
    // between results and needs no new transform.
    const DirtyCase cases[] = {
        {"rendering intent", [](SoftProofDialog& w) { w.IntentPopup()->setCurrentIndex(2); }, true, true},
        {"proofing intent", [](SoftProofDialog& w) { w.ProofingIntentPopup()->setCurrentIndex(0); }, false, true},
        {"black point", [](SoftProofDialog& w) { w.BlackPointBox()->click(); }, false, true},
        {"gamut warning", [](SoftProofDialog& w) { w.GamutWarningBox()->click(); }, false, true},
        {"gamut warning label", [](SoftProofDialog& w) { QTest::mouseClick(w.GamutWarningLabel(), Qt::LeftButton); },
         false, true},
        {"preview", [](SoftProofDialog& w) { w.PreviewBox()->click(); }, false, false},
        {"paper colour", [](SoftProofDialog& w) { w.SimulatePaperColorBox()->click(); }, false, false},
        {"working space", [](SoftProofDialog& w) { w.WorkingSpacePopup()->setCurrentIndex(0); }, false, false},
        {"sample size", [](SoftProofDialog& w) { w.SampleSizePopup()->setCurrentIndex(6); }, false, false},
    };
    for (const DirtyCase& c : cases) {
        // Both flags are cleared before every action, so a mark left by one case cannot be taken
        // for the work of the next.
        window.Transforms().fTransformNormalDirty = window.Transforms().fTransformSoftproofDirty = false;
        c.act(window);
        EXPECT_EQ(window.Transforms().fTransformNormalDirty, c.normal) << c.name;
        EXPECT_EQ(window.Transforms().fTransformSoftproofDirty, c.softproof) << c.name;
    }
    // The window is shared by all cases, so the two gamut cases add up: the box is ticked by the
    // first and unticked by the click on its label.
    EXPECT_FALSE(window.GamutWarningBox()->isChecked()) << "ticked by the box, cleared by its label";
    EXPECT_EQ(window.SampleSizeIndex(), 6);
    EXPECT_EQ(window.Proofing().intentRow, 2);
}

TEST_F(SoftProofWindowTest, LabelsToggleTheirBoxes) {
    SoftProofDialog window(Globals::gGamma.get());
    const std::pair<ToggleLabel*, QCheckBox*> pairs[] = {
        {window.BlackPointLabel(), window.BlackPointBox()},
        {window.SimulatePaperColorLabel(), window.SimulatePaperColorBox()},
        {window.SimulateBlackInkLabel(), window.SimulateBlackInkBox()},
        {window.PreviewLabel(), window.PreviewBox()},
        {window.GamutWarningLabel(), window.GamutWarningBox()},
        {window.WorkingSpaceConversionLabel(), window.WorkingSpaceConversionBox()},
        {window.WarnConversionLabel(), window.WarnConversionBox()},
        {window.WarnAssignLabel(), window.WarnAssignBox()},
    };
    // MouseDown is called directly, without the label's own test of whether it is enabled, and has
    // to answer true since each label has a box. The point makes no difference to it.
    for (const auto& [label, box] : pairs) {
        const bool before = box->isChecked();
        EXPECT_TRUE(label->MouseDown(1, 1)) << label->objectName().toStdString();
        EXPECT_NE(box->isChecked(), before) << label->objectName().toStdString();
    }
}

TEST_F(SoftProofWindowTest, AProfileThatDoesNotOpenTurnsProofingOffAndThePopupSaysSo) {
    const QString printer = InstallProfile(QStringLiteral("a-printer.icc"), Printer(QStringLiteral("ProofTest Good")));
    const QString broken = InstallProfile(QStringLiteral("b-broken.icc"), Printer(QStringLiteral("ProofTest Broken")));
    SoftProofDialog window(Globals::gGamma.get());
    window.NameFilterField()->setText(QStringLiteral("ProofTest"));
    window.EmptyRect_DropObject({WriteImage(QStringLiteral("p.jpg"))});
    // The preview is switched on before the profile is chosen, so the damaged profile meets a
    // window that is really proofing.
    window.PreviewBox()->setChecked(true);
    window.ProfilesPopup()->setCurrentIndex(0);
    ASSERT_NE(window.SoftProofProfile(), nullptr);
    ASSERT_TRUE(window.PreviewOn());

    // The file is damaged after the list was made.
    ASSERT_TRUE(softprooftest::WriteFile(broken, QByteArray(200, '\x07')));
    // The popup was filled while the file was good, so the damage is found only when the profile
    // is opened. Proofing ends, and the popup's row and tooltip give the reason, because the alert
    // alone is gone once it is closed.
    window.ProfilesPopup()->setCurrentIndex(1);
    EXPECT_EQ(mAlerts, QStringList{BrindleStrings::kErrCantOpenProfile()});
    EXPECT_EQ(window.SoftProofProfile(), nullptr) << "the preview renders without proofing";
    EXPECT_TRUE(window.ProfilesPopup()->currentText().startsWith("ProofTest Broken"));
    EXPECT_TRUE(window.ProfilesPopup()->currentText().contains(BrindleStrings::kErrCantOpenProfile()));
    EXPECT_EQ(window.ProfilesPopup()->toolTip(), BrindleStrings::kErrCantOpenProfile());

    // Another profile that opens takes the mark away.
    window.ProfilesPopup()->setCurrentIndex(0);
    EXPECT_NE(window.SoftProofProfile(), nullptr);
    EXPECT_EQ(window.ProfilesPopup()->itemText(1), "ProofTest Broken");

    // A profile that has gone keeps the one in use.
    mAlerts.clear();
    ASSERT_TRUE(QFile::remove(printer));
    // Goes to the damaged profile first, so that choosing row 0 is a change. Its alert is cleared,
    // which leaves just the one for the missing file.
    window.ProfilesPopup()->setCurrentIndex(1);
    mAlerts.clear();
    window.ProfilesPopup()->setCurrentIndex(0);
    EXPECT_EQ(mAlerts, QStringList{BrindleStrings::kErrCantFindProfile()});
}

TEST_F(SoftProofWindowTest, PreviewBoxEnablesTheGamutPairAndFollowsTheProfileClass) {
    InstallProfile(QStringLiteral("display.icc"), DisplayClass(QStringLiteral("ProofTest Display")));
    SoftProofDialog window(Globals::gGamma.get());
    window.NameFilterField()->setText(QStringLiteral("ProofTest"));
    // Both controls are put into the state opposite to the expected one, so the click has to
    // change them and cannot pass by leaving them alone.
    window.GamutWarningBox()->setEnabled(false);
    window.IntentPopup()->setEnabled(true);
    window.PreviewBox()->click();
    EXPECT_TRUE(window.GamutWarningBox()->isEnabled());
    EXPECT_TRUE(window.GamutWarningLabel()->isEnabled());
    // The only matching profile is of the display class, so switching the preview on disables the
    // printer controls while it enables the gamut pair.
    EXPECT_FALSE(window.IntentPopup()->isEnabled());
    EXPECT_FALSE(window.BlackPointBox()->isEnabled());
    // Switching the preview off again does not disable the gamut pair.
    window.PreviewBox()->click();
    EXPECT_TRUE(window.GamutWarningBox()->isEnabled());
}

// The form.

TEST_F(SoftProofWindowTest, TheFormsTextsFontsAndFocusOrder) {
    SoftProofDialog window(Globals::gGamma.get());
    // The three labels' colours differ by one step in a single channel, which cannot be seen, so
    // they are compared exactly.
    EXPECT_EQ(window.ImageName()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(window.PromptText()->palette().color(QPalette::WindowText), QColor(255, 254, 254));
    EXPECT_EQ(window.FullName()->palette().color(QPalette::WindowText), QColor(254, 255, 254));
    EXPECT_EQ(window.PromptText()->font().pointSize(), 14);
    EXPECT_EQ(window.SourceButton()->font().pointSize(), 13);
    EXPECT_EQ(window.FileListBox()->font().pointSize(), 12);
    EXPECT_EQ(window.MagnifierButton()->toolTip(), BrindleStrings::kToolTipMagnifier());
    EXPECT_EQ(window.ClearButton()->toolTip(), BrindleStrings::kToolTipClear());
    EXPECT_TRUE(window.PromptText()->text().startsWith("Use the softproofing controls"));
    EXPECT_EQ(window.TypeFilterPopup()->itemText(3), "Tablet Only");
    EXPECT_EQ(window.PresetPopup()->itemText(0), "Full");
    EXPECT_EQ(window.SampleSizePopup()->itemText(6), "13x13");
    // An automatic default button would be pressed by Enter and close the window. The tool buttons
    // and the canvas take no focus, so the keys keep going to the window and the list.
    EXPECT_FALSE(window.CloseButton()->autoDefault());
    EXPECT_EQ(window.MagnifierButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window.OurSoftProofCanvas()->focusPolicy(), Qt::NoFocus);
    // The window has a customised frame without a close button in its title bar.
    EXPECT_TRUE(window.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);

    const QList<QWidget*> order{window.FileListBox(),
                                window.ResetCropButton(),
                                window.ClearButton(),
                                window.ProfilesPopup(),
                                window.IntentPopup(),
                                window.BlackPointBox(),
                                window.SourceButton(),
                                window.PreviewBox(),
                                window.TypeFilterPopup(),
                                window.GamutWarningBox(),
                                window.AdvancedSettingsButton(),
                                window.PresetPopup(),
                                window.CloseButton(),
                                window.FullScreenB(),
                                window.HelpButton()};
    // Walks Qt's focus chain from the list on and keeps the controls named above, since the chain
    // also holds widgets that are not part of the expected order. It ends when the walk is back at
    // the start or all have been found, so a control missing from the chain gives a shorter list
    // and not an endless loop.
    QList<QWidget*> chain{order.front()};
    for (QWidget* w = order.front()->nextInFocusChain(); w != order.front() && chain.size() < order.size();
         w = w->nextInFocusChain())
        if (order.contains(w))
            chain.append(w);
    EXPECT_EQ(chain, order);
}

} // namespace
} // namespace softproof
