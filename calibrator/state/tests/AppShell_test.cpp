/*
 * Checks the program-wide services of App: feature gates by program mode, system checks, the
 * ambient level text, the folders and icon, alerts and the navigation palette, together with the
 * centring arithmetic of Utils. App keeps its state in static members, so tests set the members or
 * preferences they depend on and then call the function. Tests that need preferences or the
 * display objects use the AppShell fixture and load or start these first; the AppChecks tests do
 * without it. Alerts are answered through a show hook instead of a user.
 */
#include "calibrator/state/App.h"
#include "calibrator/state/AppGates.h"
#include "calibrator/state/AppSiblingUtility.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/NetbookControls.h"
#include "common/dialogs/WindowPlacement.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/Resources.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

class AppShell : public SimulatedProgram {};

// Mode 2 opens all gates but Quell's; mode 1 opens Quell, one-click calibration and room light
// switching; the other values tried, negative ones included, close them all. The preference
// changes between queries without a reload, so a gate that remembered its first answer would fail
// from the second case on.
TEST_F(AppShell, GatesFollowTheProgramModeAtEveryQuery) {
    struct Case {
        int64_t mode;
        bool vantor, quell, softProof, topLevel, oneClick, roomLight;
    };
    const Case cases[] = {
        {2, true, false, true, true, true, true},       {1, false, true, false, false, true, true},
        {0, false, false, false, false, false, false},  {3, false, false, false, false, false, false},
        {-1, false, false, false, false, false, false},
    };
    Globals::LoadPreferences();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), c.mode);
        EXPECT_EQ(App::IsRunningAsVantor(), c.vantor);
        EXPECT_EQ(App::IsRunningAsQuell(), c.quell);
        EXPECT_EQ(App::IsSoftProofAllowed(), c.softProof);
        EXPECT_EQ(App::IsTopLevelFeatures(), c.topLevel);
        EXPECT_EQ(App::IsOneClickCalibrationAllowed(), c.oneClick);
        EXPECT_EQ(App::IsRoomLightSwitchingAllowed(), c.roomLight);
    }
    EXPECT_EQ(App::kCompanyName(), QStringLiteral("Corvane"));
}

// Both checks need the newer system and an untranslated process, and the processor then decides
// between them. A translated process counts as neither, although it reports no ARM processor and
// would otherwise look like native Intel.
TEST(AppChecks, SystemChecksTellTheThreeSituationsApart) {
    struct Case {
        const char* what;
        bool bigSur, arm;
        int translated;
        bool intel, m1;
    };
    const Case cases[] = {
        {"older system on Intel", false, false, 0, false, false}, {"native Intel", true, false, 0, true, false},
        {"translated on ARM", true, false, 1, false, false},      {"native ARM", true, true, 0, false, true},
        {"older system on ARM", false, true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(App::IsBigSurOrLaterOnIntel(c.bigSur, c.arm, c.translated), c.intel);
        EXPECT_EQ(App::IsBigSurOrLaterOnM1(c.bigSur, c.arm, c.translated), c.m1);
    }
    // Called without arguments, both answer no on the system the tests run on.
    EXPECT_FALSE(App::IsBigSurOrLaterOnIntel());
    EXPECT_FALSE(App::IsBigSurOrLaterOnM1());
}

// Two decimals, and no zero before the point below 1: 0.25 gives ".25". A small negative value
// that rounds to zero loses its sign, so -0.001 gives ".00" and not "-.00". NaN and both
// infinities also give ".00", so the text stays a number.
TEST(AppChecks, AmbientLevelPattern) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, const char*> cases[] = {
        {12.5, "12.50"}, {250, "250.00"},     {-3.2, "-3.20"},       {0, ".00"},   {0.25, ".25"},
        {-0.001, ".00"}, {1e6, "1000000.00"}, {std::nan(""), ".00"}, {inf, ".00"}, {-inf, ".00"},
    };
    for (const auto& [level, text] : cases)
        EXPECT_EQ(App::FormatAmbientLevel(level), QLatin1String(text)) << level;
}

TEST_F(AppShell, AmbientLevelReachesTheUtilityOnlyForAmbientAdjustment) {
    StartGlobals();
    Globals::gGamma->SetAmbientLight(XYZColor{1, 12.5, 1});
    // The middle value of the colour, 12.5, is the level. Mode 1 comes last on purpose: the level
    // must still be there after modes 0 and 2 have written ".00", so those modes hide it in the
    // file without clearing it.
    const std::pair<int64_t, const char*> cases[] = {{0, ".00"}, {2, ".00"}, {1, "12.50"}};
    for (const auto& [mode, text] : cases) {
        Globals::gGamma->mAmbientLight = mode;
        App::DoUpdateUtilityInfoFile();
        EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("AmbientLevel")), QLatin1String(text)) << mode;
    }
}

// FoldersInit has to run before the static folder pointers are read. The folders are compared as
// paths, without asking whether they exist; just the sample picture must really be there.
TEST(AppChecks, FoldersBesideTheProgram) {
    App::FoldersInit();
    const QDir app = *App::fAppFolder;
    EXPECT_EQ(App::fHelpFolder->path(), app.filePath(QStringLiteral("Support/Help Files")));
    EXPECT_EQ(App::fWorkingSpacesFolder->path(), app.filePath(QStringLiteral("Support/Resources/Defs")));
    EXPECT_EQ(App::fProofFolder->path(), app.filePath(QStringLiteral("Data/Proof")));
    EXPECT_EQ(App::fSampleProfilesFolder->path(), app.filePath(QStringLiteral("Sample Profiles")));
    // The shipped tree holds the soft-proof sample picture.
    const QString sample = app.filePath(QStringLiteral("Test Image/MatrixLarge.jpg"));
    EXPECT_TRUE(QFileInfo(sample).isFile());
    EXPECT_EQ(App::fSoftProofFolderItem->filePath(), sample);
    EXPECT_EQ(App::resourcesFolder(), App::resourcesFolder());
    EXPECT_EQ(App::resourcesFolder().path(), app.path());
}

// The temporary folder is empty, so Data/Proof does not exist in it either: the fallback is a path
// and is given without a check that it is there.
TEST(AppChecks, WithoutTheSamplePictureTheSoftProofContentIsTheProofFolder) {
    QTemporaryDir bare;
    ASSERT_TRUE(bare.isValid());
    const QByteArray before = qgetenv("TAMSIN_RESOURCES");
    qputenv("TAMSIN_RESOURCES", bare.path().toUtf8());
    App::FoldersInit();
    EXPECT_EQ(App::fSoftProofFolderItem->filePath(), QDir(bare.path()).filePath(QStringLiteral("Data/Proof")));
    if (before.isEmpty())
        qunsetenv("TAMSIN_RESOURCES");
    else
        qputenv("TAMSIN_RESOURCES", before);
    // The folders are static and were worked out from the temporary folder, which goes away with
    // this test. They are worked out again once the variable is back, or later tests would get
    // paths into it.
    App::FoldersInit();
    EXPECT_EQ(App::fSoftProofFolderItem->fileName(), QStringLiteral("MatrixLarge.jpg"));
}

// The program's icon comes from the shipped files in all its sizes, and alerts, prompts and the soft-proof window
// get it at 64 x 64 even before the application has a window icon.
TEST(AppChecks, TheProgramIconIsShippedInAllItsSizes) {
    const QIcon icon = framework::ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int n : {16, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(n, n))) << n;
    EXPECT_TRUE(
        QFileInfo(
            QDir(framework::ResourcesFolder()).filePath(QStringLiteral("icons/hicolor/scalable/apps/tamsinquell.svg")))
            .isFile());
    const QImage shown = App::GetVireoIcon();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(64, 64));
    // The middle pixel must not be fully transparent; the right size alone would also fit a blank
    // image.
    EXPECT_GT(qAlpha(shown.pixel(32, 32)), 0) << "the icon is drawn, not an empty square";
}

TEST(AppChecks, CentringOnTheMainScreen) {
    struct Case {
        int sx, sy, sw, sh, ww, wh;
        bool vertically;
        int left, top;
    };
    // Left is half the free width. Top is half the free height with the flag and a quarter without
    // it: 1080 - 300 = 780 gives 390 or 195. The screen's origin is added after halving, and odd
    // remainders are cut: (1000 - 301) / 2 = 349, plus 100 = 449. A window larger than the screen
    // gets negative positions and is not pushed back inside.
    const Case cases[] = {
        {0, 0, 1920, 1080, 400, 300, false, 760, 195},
        {0, 0, 1920, 1080, 400, 300, true, 760, 390},
        {100, 50, 1000, 800, 301, 201, true, 449, 349},
        {0, 0, 800, 600, 1000, 1000, false, -100, -100},
    };
    for (const Case& c : cases) {
        int left = 0, top = 0;
        Utils::CenterOnScreen(c.sx, c.sy, c.sw, c.sh, c.ww, c.wh, c.vertically, left, top);
        EXPECT_EQ(left, c.left) << c.ww << "x" << c.wh;
        EXPECT_EQ(top, c.top) << c.ww << "x" << c.wh;
    }
}

TEST_F(AppShell, AlertsAnswerCancelledAndKeepTheBoxState) {
    struct Case {
        const char* what;
        bool box, cancel, tick;
        bool cancelled, dsa;
    };
    const Case cases[] = {
        {"OK", false, false, false, false, false},
        {"Cancel", false, true, false, true, false},
        {"box ticked, OK", true, false, true, false, true},
        {"box left, Cancel", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both flags start as true, the opposite of what an alert with a box must show while open,
        // so the check proves that the alert clears fDSA before the dialog appears.
        App::fDSA = true;
        bool dsaWhileOpen = true;
        AlertDialog::SetShowHook([&](AlertDialog& dialog) {
            dsaWhileOpen = App::fDSA;
            if (c.tick)
                dialog.DontShowBox()->setChecked(true);
            if (c.cancel)
                dialog.CancelButton_Action();
            else
                dialog.OKButton_Action();
        });
        const bool cancelled =
            c.box ? App::DoScreenCenteredAlert(QStringLiteral("m"), Globals::gGamma.get(), true, true, false)
                  : App::DoAlert(QStringLiteral("m"), false, true, true);
        // The hook refers to locals of this pass and must not outlive it.
        AlertDialog::SetShowHook({});
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(App::fUserCancel, c.cancelled);
        if (c.box) {
            EXPECT_FALSE(dsaWhileOpen);
            EXPECT_EQ(App::fDSA, c.dsa);
        }
    }
}

TEST_F(AppShell, NavigationPaletteIsMadeOnceAndOnlyWhenSwitchedOn) {
    Globals::LoadPreferences();
    Globals::gNewPrefs->SetValue(QStringLiteral("netbook_controls"), false);
    App::ShowNetBookWindow();
    EXPECT_FALSE(App::mNetbookWind);

    Globals::gNewPrefs->SetValue(QStringLiteral("netbook_controls"), true);
    App::ShowNetBookWindow();
    // A guarded pointer: it turns null when the window is destroyed, which the last check relies
    // on. The second call to show must leave this same window in place.
    QPointer<NetbookControls> first = App::mNetbookWind;
    ASSERT_TRUE(first);
    App::ShowNetBookWindow();
    EXPECT_EQ(App::mNetbookWind, first);
    EXPECT_TRUE(first->isVisible());

    App::HideNetbookWindow();
    EXPECT_FALSE(App::mNetbookWind);
    Globals::gNewPrefs->SetValue(QStringLiteral("netbook_controls"), false);
    App::ShowNetBookWindow();
    EXPECT_FALSE(App::mNetbookWind);
    // Hiding clears the member at once but leaves the window to deferred deletion, which normally
    // waits for an event loop. None runs here, so the pending deletions are carried out by hand
    // before the pointer is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "the hidden palette is dropped";
}

} // namespace
