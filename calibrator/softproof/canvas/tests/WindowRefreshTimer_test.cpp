#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/softproof/canvas/WindowRefreshTimer.h"

#include "calibrator/runs/AppServices.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "common/dialogs/AlertDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/testsupport/PrivateHome.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace softproof;

namespace {

// A window that counts its paints and its skipped-files warnings.
class CountingWindow : public QDialog, public WindowRefreshTimer::SkippedFilesWindow {
public:
    int warnings = 0;
    int paints = 0;
    void WarnAllSkippedFiles() override { ++warnings; }

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// The full-screen window and page as the overlay timer sees them: it records what it is told.
class FakeFullScreen : public WindowRefreshTimer::FullScreenOwner {
public:
    QWidget window;
    int refreshes = 0;
    bool updating = false;
    std::vector<double> frames; // the transparency of every frame drawn
    std::vector<int> overlays;  // ShowCalibratedOverlay: 1 short, 0 long
    struct Placing {
        QString text;
        bool fit;
        bool operator==(const Placing&) const = default;
    };
    std::vector<Placing> placings;

    std::vector<int> onTop; // SetOnTop: 1 on top, 0 not
    QWidget* OverlayWindow() override { return &window; }
    void SetOnTop(bool top) override { onTop.push_back(top ? 1 : 0); }
    const Lutrix* OverlayDisplay() const override { return nullptr; }
    void RefreshOverlayCanvas() override { ++refreshes; }
    void SetUpdatingOverlay(bool on) override { updating = on; }
    void ShowCalibratedOverlay(bool shortText) override { overlays.push_back(shortText ? 1 : 0); }
    void PlaceOverlay(const QString& text, double, bool fit) override { placings.push_back({text, fit}); }
    void SetOverlayTransparency(double transparency) override { frames.push_back(transparency); }
};

// Runs the sequence's ticks by hand until the timer stops; the interval before each tick is recorded.
std::vector<int> RunSequence(WindowRefreshTimer& timer) {
    std::vector<int> intervals;
    while (timer.isActive() && intervals.size() < 100) {
        intervals.push_back(timer.interval());
        timer.Event_Action();
    }
    return intervals;
}

} // namespace

TEST(OverlayTimer, PlaysTheSequencesOfTheFullScreenView) {
    struct Case {
        const char* what;
        bool initialDelay;
        double seconds;
        int64_t slices;
        int period;
        size_t frames;
    } cases[] = {
        {"long at 25 slices", true, 0.5, 25, 20, 26},
        {"long at 12 slices", true, 0.5, 12, 41, 13},
        {"short at 25 slices", false, 0.3, 25, 12, 26},
        {"short at 12 slices", false, 0.3, 12, 25, 13},
    };
    for (const Case& c : cases) {
        FakeFullScreen owner;
        WindowRefreshTimer timer(&owner);
        EXPECT_EQ(timer.interval(), 150);
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(timer.Action(), 0);
        // A sequence started before the first tick takes its place.
        timer.StartOverlaySequence(QStringLiteral("Calibrated"), c.initialDelay, c.seconds, c.slices);
        EXPECT_TRUE(timer.IsUpdating());
        EXPECT_TRUE(owner.updating);
        EXPECT_EQ(timer.Period(), c.period) << c.what;
        const std::vector<int> intervals = RunSequence(timer);
        ASSERT_EQ(owner.frames.size(), c.frames) << c.what;
        EXPECT_EQ(owner.frames.front(), 0) << "the first frame is opaque";
        EXPECT_NEAR(owner.frames.back(), 100, 1e-9) << "the last frame is (all but) invisible";
        for (size_t i = 1; i < owner.frames.size(); ++i)
            EXPECT_NEAR(owner.frames[i] - owner.frames[i - 1], 100.0 / double(c.slices), 1e-9);
        // Held 60 periods after the first frame with the initial delay; one period apart otherwise.
        ASSERT_GE(intervals.size(), 3u);
        EXPECT_EQ(intervals[0], c.period);
        EXPECT_EQ(intervals[1], c.initialDelay ? c.period * 60 : c.period) << c.what;
        EXPECT_EQ(intervals[2], c.period);
        EXPECT_EQ(owner.refreshes, int(c.frames)) << "every frame repaints the canvas";
        EXPECT_FALSE(timer.IsUpdating());
        EXPECT_FALSE(owner.updating);
        EXPECT_EQ(timer.Transparency(), 0);
        // The long text is fitted itself; a short one is centred at the size fitted to the long text.
        const std::vector<FakeFullScreen::Placing> placed =
            c.initialDelay
                ? std::vector<FakeFullScreen::Placing>{{QStringLiteral("Calibrated"), true}}
                : std::vector<FakeFullScreen::Placing>{{Tolva3_10_Strings::IDS_Looking_At_Calibrated_View(), true},
                                                       {QStringLiteral("Calibrated"), false}};
        EXPECT_EQ(owner.placings, placed) << c.what;
    }
    EXPECT_EQ(WindowRefreshTimer::SlicesFor(1.0), 25);
    EXPECT_EQ(WindowRefreshTimer::SlicesFor(1.5), 12);
    EXPECT_EQ(WindowRefreshTimer::SlicesFor(2.0), 12);
}

TEST(OverlayTimer, KillAnimationStopsOnlyARunningSequence) {
    FakeFullScreen owner;
    WindowRefreshTimer timer(&owner);
    timer.KillAnimation();
    EXPECT_TRUE(timer.isActive()) << "no sequence runs: the first tick stays due";
    timer.StartOverlaySequence(QStringLiteral("Uncalibrated"), false, 0.3, 25);
    timer.Event_Action();
    timer.Event_Action();
    timer.KillAnimation();
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(timer.IsUpdating());
    EXPECT_TRUE(owner.updating);
    EXPECT_EQ(timer.Transparency(), 8);
    // A new sequence restarts from opaque.
    timer.StartOverlaySequence(QStringLiteral("Calibrated"), false, 0.3, 25);
    timer.Event_Action();
    EXPECT_EQ(owner.frames.back(), 0);
}

// The first tick shows the instructions until the user ticks their box, then starts the long overlay.
TEST(OverlayTimer, TheFirstTickShowsTheInstructionsUntilTheyAreTurnedOff) {
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    Globals::gNewPrefs = std::make_shared<XmlPreferences>(QStringLiteral("Corvane"), QStringLiteral("TamsinQuell"),
                                                          QStringLiteral("Preferences.xml"));
    QStringList shown;
    bool tick = false;
    const AlertDialog::ShowHook previous = AlertDialog::SetShowHook([&](AlertDialog& alert) {
        shown << alert.AlertText()->text();
        if (alert.DontShowBox())
            alert.DontShowBox()->setChecked(tick);
        alert.OKButton_Action();
    });
    struct Step {
        bool tickTheBox;
        bool instructions;
        const char* stored;
    } steps[] = {{false, true, "False"}, {true, true, "True"}, {false, false, "True"}};
    for (const Step& s : steps) {
        tick = s.tickTheBox;
        shown.clear();
        FakeFullScreen owner;
        WindowRefreshTimer timer(&owner);
        timer.Event_Action();
        EXPECT_EQ(owner.refreshes, 1);
        EXPECT_EQ(shown.size(), s.instructions ? 1 : 0);
        if (s.instructions) {
            EXPECT_EQ(shown.front(), Tolva3_10_WizardStringsCHANGED::kIDS_SoftProof_Fullscreen_Instructions().replace(
                                         QLatin1Char('\r'), QLatin1Char('\n')));
        }
        EXPECT_EQ(owner.overlays, s.instructions ? std::vector<int>{0} : std::vector<int>{});
        // The instructions show above the window, which goes on top again after them.
        EXPECT_EQ(owner.onTop, s.instructions ? std::vector<int>({0, 1}) : std::vector<int>{});
        EXPECT_EQ(Globals::gNewPrefs->GetValue(WindowRefreshTimer::kDontShowKey), QString::fromLatin1(s.stored));
    }
    AlertDialog::SetShowHook(previous);
    Globals::gNewPrefs.reset();
}

// A drop refresh: one tick after its period, giving the soft-proof window's warnings (whichever window owns the
// timer) and repainting the owner; then off again.
TEST(DropRefreshTimer, WarnsAndRepaintsOnceAfterItsPeriod) {
    CountingWindow softProof;
    QWidget canvasPage;
    struct Case {
        bool softProofHeld;
        bool ownedBySoftProof;
        int warnings;
    } cases[] = {{true, true, 1}, {true, false, 1}, {false, true, 1}, {false, false, 0}};
    softProof.resize(50, 50);
    softProof.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&softProof));
    for (const Case& c : cases) {
        App::fSoftProofDialog = c.softProofHeld ? &softProof : nullptr;
        softProof.warnings = 0;
        QWidget* owner = c.ownedBySoftProof ? static_cast<QWidget*>(&softProof) : &canvasPage;
        WindowRefreshTimer timer(owner, 40);
        EXPECT_FALSE(timer.isActive());
        EXPECT_EQ(timer.interval(), 40);
        EXPECT_EQ(timer.Window(), owner);
        timer.StartSingle();
        EXPECT_TRUE(timer.isActive());
        EXPECT_TRUE(timer.isSingleShot());
        EXPECT_EQ(softProof.warnings, 0) << "not before its period";
        const int paints = softProof.paints;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !timer.isActive(); }, 60000));
        EXPECT_EQ(softProof.warnings, c.warnings);
        if (c.ownedBySoftProof) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return softProof.paints > paints; }, 60000));
        }
        // One tick only: the timer is not started again by its tick.
        QCoreApplication::processEvents();
        EXPECT_FALSE(timer.isActive());
        EXPECT_EQ(softProof.warnings, c.warnings);
    }
    App::fSoftProofDialog = nullptr;
}
