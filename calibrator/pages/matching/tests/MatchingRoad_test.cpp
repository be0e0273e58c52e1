// The display-matching road end to end on the real main window, on three unlike panels of a new user who takes the
// track from the shortcuts: the choice of displays, the maximum-brightness measurement of each, the common luminance,
// the saved common target and the calibration of each display in turn, ending on the before/after page's tuning
// view; each display then read as it shows itself (its table through the panel, without the instrument's noise)
// against the common target, and the displays' whites and grays against one another. A run cancelled on the way
// leaves every display with the table it had before.
#include "bench/CalibrationCheck.h"
#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/intro/INF_Introduction.h"
#include "calibrator/pages/matching/CAL_MeasureBrightness.h"
#include "calibrator/pages/matching/TGT_Consona.h"
#include "calibrator/pages/matching/TGT_ConsonaSettings.h"
#include "calibrator/pages/matching/UsableMaximum.h"
#include "calibrator/pages/overview/CAL_BeforeAfter.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/CAL_SaveTarget.h"
#include "calibrator/pages/run/ProfileSaveControl.h"
#include "calibrator/pages/run/TargetSaveControl.h"
#include "calibrator/pages/target/TGT_AmbientMeasurement.h"
#include "calibrator/pages/tests/PagesRoad.h"
#include "calibrator/pages/tests/PagesWorld.h"
#include "calibrator/runs/windows/SoftProofJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/AlertDialog.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

namespace ws = Enums::eWS;

class MatchingRoad : public PagesRoad {
protected:
    // Three unlike panels side by side without instrument noise: the built-in panel, a dimmer panel described by
    // its measured channels with light lost when they add up, and a brighter panel whose primaries drift with the
    // drive. All three have 10-bit stages: the measured panel's own 8-bit stage cannot show a 6500 K white closer
    // than 0.36 CIEDE2000.
    static simulation::World DeskPanels() {
        simulation::World world = PagesWorld::Quiet();
        const simulation::World departing = simulation::World::FromFile(
            QStringLiteral(TAMSIN_SOURCE_RESOURCES) + QStringLiteral("/simulation/departing-panels.json"));
        world.panels = {world.panels.front(), departing.panels.at(0), departing.panels.at(1)};
        world.panels[1].outputBits = 10;
        world.panels[1].gammaTableSize = 1024;
        world.panels[2].whiteLuminance = 310.0;
        return world;
    }
    // A wide-gamut desk panel, a laptop's built-in panel of an 8-bit stage with a level per code in its table and
    // no controls, whose depth the system does not report, and the built-in desk panel, matched in that order; the
    // instrument reads them with its noise when asked.
    static simulation::World DesksAndALaptop(bool noise = false, bool reversed = false) {
        const simulation::World wide = simulation::World::FromJson(R"({"panels": [{
            "name": "Wide-1", "productName": "Corvane CW27", "productCode": 10021, "serialNumber": 20250101,
            "uuid": "5c0e7a31-2d4b-4f6a-9e18-c7a2d40b6f21",
            "red": {"x": 0.680, "y": 0.312}, "green": {"x": 0.205, "y": 0.715}, "blue": {"x": 0.150, "y": 0.055},
            "white": {"x": 0.3120, "y": 0.3340}, "whiteLuminance": 320, "black": {"x": 0.270, "y": 0.270},
            "blackLuminance": 0.20, "channelInteraction": 0.03}]})",
                                                                   QStringLiteral("wide"));
        const simulation::World laptop = simulation::World::FromJson(R"({"panels": [{
            "name": "Laptop-2", "productName": "Corvane CL14", "productCode": 10022, "serialNumber": 20250102,
            "uuid": "5c0e7a31-2d4b-4f6a-9e18-c7a2d40b6f22", "builtIn": true, "gammaTableSize": 256, "outputBits": 8,
            "red": {"x": 0.600, "y": 0.345}, "green": {"x": 0.325, "y": 0.575}, "blue": {"x": 0.155, "y": 0.105},
            "white": {"x": 0.2950, "y": 0.3050}, "whiteLuminance": 280, "black": {"x": 0.255, "y": 0.245},
            "blackLuminance": 0.35}]})",
                                                                     QStringLiteral("laptop"));
        simulation::World world = PagesWorld::Quiet();
        world.panels = {wide.panels.front(), laptop.panels.front(), world.panels.front()};
        world.panels[1].controls = {};
        world.panels[1].presets.clear();
        if (reversed)
            std::reverse(world.panels.begin(), world.panels.end());
        if (noise) {
            const simulation::Instrument instrument = simulation::World::BuiltIn().instrument;
            world.instrument.relativeNoise = instrument.relativeNoise;
            world.instrument.absoluteNoise = instrument.absoluteNoise;
        }
        return world;
    }
    // The world's three panels side by side, as a new user has them: never calibrated, of no display type, without
    // gray balance.
    void StartThreePanels(simulation::World world) {
        SimulatedProgram::ReleaseProgramGlobals();
        for (size_t i = 0; i < 3; ++i)
            world.panels[i].bounds = QRect(1920 * int(i), 0, 1920, 1080);
        PagesWorld::Use(world);
        StartGlobals();
        for (int64_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(DisplayInfo::GetValue(Display(i).get(), QStringLiteral("FirstCal"), QString()),
                      QStringLiteral("1"));
            EXPECT_EQ(Display(i)->GetMonitorType(), lutrix::MonitorType::None);
            EXPECT_EQ(Display(i)->mGrayBalanced, lutrix::Number(lutrix::GrayBalance::Off));
        }
    }
    static std::shared_ptr<Lutrix> Display(int64_t index) { return Globals::gGammaTracker->GetGammaObject(index); }
    // The program's main window over the world's three panels, the measuring windows played as the user plays them.
    void OpenOnThreePanels(const simulation::World& world) {
        qunsetenv("XDG_DATA_HOME");
        StartThreePanels(world);
        SetMode(2);
        Pages::RegisterAll();
        App::FoldersInit();
        PlayMeasuringWindows();
        UserAdjustsBrightness();
        OpenMainWindow();
    }
    // From the introduction to the matching track's choice page through the main window's shortcuts, the way a new
    // user takes to it: the introduction's Next would lead to the display-information pages first.
    void ToTheChoice() {
        if (Current() == ws::INF_SoftProofWorkflow)
            Next();
        ASSERT_EQ(Current(), ws::INF_Introduction);
        HelpPopupMenu* shortcuts = mWindow->ShortcutsCombo();
        ASSERT_TRUE(shortcuts->isVisible() && shortcuts->isEnabled());
        const int row = shortcuts->findText(Tolva3_10_Strings::IDS_Shortcut_CalibrationConsona());
        ASSERT_GT(row, 0);
        // The row picked in the open popup.
        shortcuts->setCurrentIndex(row);
        QCoreApplication::processEvents();
        ASSERT_EQ(Current(), ws::TGT_Consona);
    }
    // The road over the world's displays, matched in their order, as a new user walks it; whiteOff, whitesApart and
    // luminancesApart: the most a display's white may differ from the target (CIEDE2000), two displays' whites from
    // each other and their luminances (%). Every gray at 10, 20 and 50 % stays within 1 CIEDE2000 of the target and
    // of the other displays' grays.
    void PlayTheRoad(const simulation::World& world, double whiteOff, double whitesApart, double luminancesApart) {
        OpenOnThreePanels(world);
        TrailTheStageBar();

        const std::vector<std::vector<float>> before = Tables();
        ToTheChoice();
        if (HasFatalFailure())
            return;

        // The choice: every display ticked.
        auto* choice = qobject_cast<TGT_Consona*>(Sheet()->CurrentPage());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(choice->Selected[size_t(i)]->isChecked() && choice->Selected[size_t(i)]->isVisibleTo(choice));
        Next();

        // Each display's maximum white, measured in turn with the display current; its modes stay as they were, and
        // it shows the table it showed before the track.
        std::vector<double> maxima;
        for (int64_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(Current(), ws::CAL_MeasureBrightness) << mErrors.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(Globals::gGamma, Display(i));
            EXPECT_FALSE(mWindow->NextButton()->isEnabled());
            const std::array<int64_t, 3> modes{Display(i)->mGrayBalanced, Display(i)->mAmbientLight,
                                               Display(i)->mLuminanceMode};
            Click(qobject_cast<CAL_MeasureBrightness*>(Sheet()->CurrentPage())->MeasureButton);
            EXPECT_EQ((std::array<int64_t, 3>{Display(i)->mGrayBalanced, Display(i)->mAmbientLight,
                                              Display(i)->mLuminanceMode}),
                      modes);
            EXPECT_EQ(Table(i), before[size_t(i)]);
            maxima.push_back(Display(i)->GetCorrectedWhiteLuminance());
            EXPECT_GT(maxima.back(), 50.0);
        }
        // Each measuring run reports its end, as the runs do when not asked to be quiet, in words of what it did.
        ASSERT_EQ(mErrors.size(), 3) << mErrors.join(QLatin1Char('\n')).toStdString();
        for (const QString& message : mErrors)
            EXPECT_EQ(message.trimmed(), QStringLiteral("Maximum Brightness Measurement Complete"));
        mErrors.clear();
        std::printf("matching road: maxima %.1f %.1f %.1f\n", maxima[0], maxima[1], maxima[2]);

        // Back on the main display, the room light, then the common target.
        ASSERT_EQ(Current(), ws::TGT_AmbientMeasurement);
        EXPECT_EQ(Globals::gGamma, Display(0));
        Next();
        ASSERT_EQ(Current(), ws::TGT_ConsonaSettings);
        auto* settings = qobject_cast<TGT_ConsonaSettings*>(Sheet()->CurrentPage());
        const int64_t lowest =
            int64_t(std::floor(Matching::UsableMaximum(*std::min_element(maxima.begin(), maxima.end()))));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(settings->Brightness[size_t(i)]->text(),
                      QStringLiteral("%1 candelas").arg(int64_t(std::floor(maxima[size_t(i)]))));
        const int64_t common = std::min(lowest, TGT_AmbientMeasurement::gWhiteLevelRecommendation);
        EXPECT_EQ(settings->m_LuminanceTargetValue->text(), QString::number(common));
        ChooseRow(settings->m_ListGamma, QStringLiteral("Gamma 2.2"));
        ChooseRow(settings->m_ListWhitePoint, QStringLiteral("6500K"));
        Next();

        // The common target is saved, then each display is calibrated and its profile saved in turn.
        ASSERT_EQ(Current(), ws::CAL_SaveTarget);
        auto* save = qobject_cast<CAL_SaveTarget*>(Sheet()->CurrentPage());
        TypeAndReturn(save->TargetSaveControl1->m_ProfileName, QStringLiteral("Desks"));
        ASSERT_TRUE(mWindow->NextButton()->isEnabled()) << mErrors.join(QLatin1Char('\n')).toStdString();
        Next();
        for (int64_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(Current(), ws::CAL_PlaceSensor) << mErrors.join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(Globals::gGamma, Display(i));
            EXPECT_EQ(Globals::gGamma->GetTargetWhiteLuminance(), double(common));
            EXPECT_EQ(Globals::gGamma->mLuminanceMode, 1);
            Next();
            ASSERT_EQ(Current(), ws::CAL_ProfileName) << mErrors.join(QLatin1Char('\n')).toStdString();
            auto* naming = qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage());
            // Each display reached the common target: its page says nothing of a miss.
            EXPECT_FALSE(naming->TargetMissText->isVisibleTo(naming)) << naming->TargetMissText->text().toStdString();
            TypeAndReturn(naming->ProfileSaveControl1->m_ProfileName, QStringLiteral("Desk %1 matched").arg(i + 1));
            ASSERT_TRUE(mWindow->NextButton()->isEnabled()) << mErrors.join(QLatin1Char('\n')).toStdString();
            Next();
        }

        // The road ends on the main display's before/after page, on the tuning view with the track's first image.
        ASSERT_EQ(Current(), ws::CAL_BeforeAfter) << mErrors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Globals::gGamma, Display(0));
        EXPECT_EQ(WizardSheet::mTrack, eTrack::Matching);
        EXPECT_EQ(PageState::CAL_BeforeAfter::mInitialTab, 1);
        EXPECT_EQ(qobject_cast<CAL_BeforeAfter*>(Sheet()->CurrentPage())->fImageIndex, 21);
        EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
        // The matching track's stage list on its pages (a page shown again in a row noted once).
        const std::string preparing = "W2 F2 C1 >N1 >p0 S0 V0 O0", measuring = "W2 F2 C1 >N1 >p1 S0 V0 O0",
                          naming = "W2 F2 C2 S1 V0 O0";
        EXPECT_EQ(mTrail, (Trail{{ws::INF_SoftProofWorkflow, ""},
                                 {ws::INF_Introduction, "W1 D0 M0 I0 C0 S0 V0 O0"},
                                 {ws::TGT_Consona, preparing},
                                 {ws::CAL_MeasureBrightness, preparing},
                                 {ws::TGT_AmbientMeasurement, preparing},
                                 {ws::TGT_ConsonaSettings, preparing},
                                 {ws::CAL_SaveTarget, preparing},
                                 {ws::CAL_PlaceSensor, measuring},
                                 {ws::CAL_ProfileName, naming},
                                 {ws::CAL_PlaceSensor, measuring},
                                 {ws::CAL_ProfileName, naming},
                                 {ws::CAL_PlaceSensor, measuring},
                                 {ws::CAL_ProfileName, naming},
                                 {ws::CAL_BeforeAfter, "W2 F2 C2 S2 V1 O0"}}));

        // Each display was matched to the whites the displays matched before it left, and leaves its own.
        for (int64_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Display(i)->WhitesToMatch().size(), size_t(i)) << i;
            EXPECT_TRUE(Display(i)->RefinedWhite()) << i;
        }

        // Each display was calibrated with the gray balance its type gives it on the main road.
        for (int64_t i = 0; i < 3; ++i)
            EXPECT_EQ(Display(i)->mGrayBalanced, lutrix::Number(lutrix::GrayBalance::Balanced)) << i;

        // What each display shows, read through its table and panel without the instrument's noise: its white and
        // its grays against the common target, and against the other displays'.
        simulation::World::Current().instrument.relativeNoise = 0.0;
        simulation::World::Current().instrument.absoluteNoise = 0.0;
        double X = 0, Y = 0, Z = 0;
        Kelvin2XYZ(6500, X, Y, Z);
        const XYZColor target{X / Y, 1.0, Z / Y};
        const XYZColor reference = calibrationcheck::Neutral(target, double(common));
        constexpr std::array<int, 3> kGrayLevels{26, 51, 128}; // 10, 20 and 50 %
        std::vector<XYZColor> whites;
        std::vector<std::array<XYZColor, 3>> grays;
        for (int64_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const uint32_t id = Display(i)->GetMonitorHandle();
            const calibrationcheck::Figures f = [&] {
                simulation::SensorPlacement::Set(id, 0.5, 0.5);
                return CheckByInstrument(6500, 2.2, double(common));
            }();
            whites.push_back(Shown(id, 255));
            grays.push_back({Shown(id, kGrayLevels[0]), Shown(id, kGrayLevels[1]), Shown(id, kGrayLevels[2])});
            std::array<double, 3> grayDE{};
            for (size_t g = 0; g < kGrayLevels.size(); ++g)
                grayDE[g] = calibrationcheck::DeltaE00(grays.back()[g],
                                                       calibrationcheck::Neutral(target, grays.back()[g].Y), reference);
            std::printf("matching road: display %lld white_dE00=%.3f lum_err_pct=%.3f gray_dE00_max=%.3f "
                        "gray10/20/50_dE00=%.3f/%.3f/%.3f\n",
                        static_cast<long long>(i), f.whiteDE00, f.lumErrPct, f.grayDE00Max, grayDE[0], grayDE[1],
                        grayDE[2]);
            EXPECT_LE(f.whiteDE00, whiteOff);
            EXPECT_LE(std::abs(f.lumErrPct), 1.0);
            for (size_t g = 0; g < kGrayLevels.size(); ++g)
                EXPECT_LE(grayDE[g], 1.0) << "gray " << kGrayLevels[g];
        }
        for (size_t a = 0; a < whites.size(); ++a)
            for (size_t b = a + 1; b < whites.size(); ++b) {
                SCOPED_TRACE(testing::Message() << a << "-" << b);
                const double apart = calibrationcheck::DeltaE00(whites[a], whites[b], reference);
                const double lumPct = 100.0 * std::abs(whites[a].Y - whites[b].Y) / std::min(whites[a].Y, whites[b].Y);
                std::array<double, 3> graysApart{};
                for (size_t g = 0; g < kGrayLevels.size(); ++g)
                    graysApart[g] = calibrationcheck::DeltaE00(grays[a][g], grays[b][g], reference);
                std::printf("matching road: displays %zu-%zu whites %.3f apart, luminances %.3f %% apart, "
                            "gray10/20/50 %.3f/%.3f/%.3f apart\n",
                            a, b, apart, lumPct, graysApart[0], graysApart[1], graysApart[2]);
                EXPECT_LE(apart, whitesApart);
                EXPECT_LE(lumPct, luminancesApart);
                for (size_t g = 0; g < kGrayLevels.size(); ++g)
                    EXPECT_LE(graysApart[g], 1.0) << "gray " << kGrayLevels[g];
            }
    }
    // The display's table as the display system holds it.
    static std::vector<float> Table(int64_t index) { return PagesWorld::LUTOf(Display(index)->GetMonitorHandle()); }
    static std::vector<std::vector<float>> Tables() { return {Table(0), Table(1), Table(2)}; }
    // What the display shows at that gray level: its panel through its table, read by the instrument.
    static XYZColor Shown(uint32_t display, int level) {
        simulation::SensorPlacement::Set(display, 0.5, 0.5);
        CTamsin meter;
        meter.SetColor(level, level, level);
        XYZColor xyz{};
        meter.ReadXYZ(50, xyz, 0, 0);
        return xyz;
    }
};

TEST_F(MatchingRoad, ThreeUnlikePanelsAreMatchedToOneCommonTarget) { PlayTheRoad(DeskPanels(), 0.3, 0.2, 0.10); }

// The laptop's white moves in whole codes of its 8-bit stage, which its profile's one-byte table keeps; the run's
// reading on the linear LUT after the refinement loads the refined tables back as they were. So the laptop shows the
// white it chose and the desk matched after it finds that white to match. A code of an 8-bit stage moves the white
// by a few tenths of CIEDE2000 and its luminance by a few tenths of a percent.
TEST_F(MatchingRoad, AnEightBitLaptopBetweenTwoDesksIsMatchedToThem) { PlayTheRoad(DesksAndALaptop(), 0.3, 0.3, 0.5); }

// The same three panels read by the instrument with its noise: the displays show one gray. Each white rests on the
// noisy readings of its own refinement and of the whites it matched, and the laptop's on whole codes of its 8-bit
// stage: the whites stay a few tenths of CIEDE2000 apart and their luminances a few tenths of a percent.
TEST_F(MatchingRoad, WithTheInstrumentsNoiseTheMatchedDisplaysShowOneGray) {
    PlayTheRoad(DesksAndALaptop(true), 0.3, 0.35, 0.25);
}

// The same, matched the other way round: the built-in desk first, the wide-gamut panel last. The laptop's code triple
// is chosen through noisy readings of its 8-bit stage: with these its white lands 0.36 CIEDE2000 from the target and
// from the desk's (0.23 through quiet readings), and the wide-gamut panel matched last takes after the two.
TEST_F(MatchingRoad, WithTheInstrumentsNoiseTheDisplaysShowOneGrayInTheOtherOrder) {
    PlayTheRoad(DesksAndALaptop(true, true), 0.4, 0.4, 0.25);
}

// A run cancelled on the track, where the user cancels its window: the maximum-brightness measurement of the second
// display (the first one measured), the calibration of the first display (every one measured) or that of the second
// (the first one saved). No display keeps a table of the track but the profile saved for it.
struct CancelCase {
    const char* name;
    int64_t page;    // the page whose run is cancelled
    int64_t display; // the display it runs on
};
class CancelledMatching : public MatchingRoad, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledMatching, NoDisplayKeepsATableOfTheTrackButItsSavedProfile) {
    const CancelCase c = GetParam();
    OpenOnThreePanels(DeskPanels());
    // Before the track each display shows a table of its own, unlike any the track computes.
    for (int64_t i = 0; i < 3; ++i) {
        const uint32_t id = Display(i)->GetMonitorHandle();
        const uint32_t size = display::DisplayServices::GammaTableCapacity(id);
        std::array<std::vector<float>, 3> table;
        for (size_t k = 0; k < 3; ++k)
            for (uint32_t e = 0; e < size; ++e)
                table[k].push_back(
                    float(std::pow(double(e) / double(size - 1), 0.8 + 0.1 * double(i) + 0.05 * double(k)) * 0.97));
        ASSERT_EQ(
            display::DisplayServices::SetTransferByTable(id, size, table[0].data(), table[1].data(), table[2].data()),
            display::kSuccess);
    }
    const std::vector<std::vector<float>> before = Tables();
    std::vector<std::vector<float>> saved; // the tables of the displays saved before the cancel
    // The user cancels the run's window while it measures, once the run has loaded a table of its own.
    bool cancelled = false;
    QObject frame;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, &frame, [&] {
        if (cancelled || Current() != c.page || Globals::gGamma != Display(c.display) ||
            Table(c.display) == before[size_t(c.display)])
            return;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<CoreSampleDialog*>(top);
            if (!window || window->Ended())
                continue;
            cancelled = true;
            window->m_Cancel->click();
            return;
        }
    });
    user.start(1);

    ToTheChoice();
    if (HasFatalFailure())
        return;
    Next();
    for (int64_t i = 0; i < 3 && !cancelled; ++i) {
        ASSERT_EQ(Current(), ws::CAL_MeasureBrightness) << mErrors.join(QLatin1Char('\n')).toStdString();
        Click(qobject_cast<CAL_MeasureBrightness*>(Sheet()->CurrentPage())->MeasureButton);
    }
    if (!cancelled) {
        ASSERT_EQ(Current(), ws::TGT_AmbientMeasurement);
        Next();
        ASSERT_EQ(Current(), ws::TGT_ConsonaSettings);
        Next();
        ASSERT_EQ(Current(), ws::CAL_SaveTarget);
        TypeAndReturn(qobject_cast<CAL_SaveTarget*>(Sheet()->CurrentPage())->TargetSaveControl1->m_ProfileName,
                      QStringLiteral("Desks"));
        Next();
        // The displays before the cancelled one are calibrated and their profiles saved.
        for (int64_t i = 0; i < c.display; ++i) {
            ASSERT_EQ(Current(), ws::CAL_PlaceSensor) << mErrors.join(QLatin1Char('\n')).toStdString();
            Next();
            ASSERT_EQ(Current(), ws::CAL_ProfileName) << mErrors.join(QLatin1Char('\n')).toStdString();
            TypeAndReturn(qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage())->ProfileSaveControl1->m_ProfileName,
                          QStringLiteral("Desk %1 matched").arg(i + 1));
            Next();
            saved.push_back(Table(i));
        }
        ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
        ASSERT_EQ(Globals::gGamma, Display(c.display));
        Next();
    }
    user.stop();
    ASSERT_TRUE(cancelled);
    // The cancelled run keeps its page.
    EXPECT_EQ(Current(), c.page);
    EXPECT_EQ(Globals::gGamma, Display(c.display));
    // A cancelled measurement says so in words of what it did; a cancelled calibration is quiet on its page.
    if (c.page == ws::CAL_MeasureBrightness) {
        ASSERT_FALSE(mErrors.isEmpty());
        EXPECT_EQ(mErrors.last().trimmed(), QStringLiteral("Maximum Brightness Measurement NOT complete"));
    }
    // A display saved before the cancel shows its new profile's table, which is assigned to it; every other display
    // shows the table of before the track and has no profile assigned.
    const std::vector<std::vector<float>> after = Tables();
    for (int64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString assigned = colormgmt::AssignedProfilePath(Display(i)->GetMonitorHandle());
        if (i < int64_t(saved.size())) {
            EXPECT_EQ(after[size_t(i)], saved[size_t(i)]);
            EXPECT_NE(after[size_t(i)], before[size_t(i)]);
            EXPECT_TRUE(assigned.endsWith(QStringLiteral("Desk %1 matched.icc").arg(i + 1))) << assigned.toStdString();
        } else {
            EXPECT_EQ(after[size_t(i)], before[size_t(i)]);
            EXPECT_TRUE(assigned.isEmpty()) << assigned.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MatchingRuns, CancelledMatching,
                         ::testing::Values(CancelCase{"SecondMeasurement", ws::CAL_MeasureBrightness, 1},
                                           CancelCase{"FirstCalibration", ws::CAL_PlaceSensor, 0},
                                           CancelCase{"SecondCalibration", ws::CAL_PlaceSensor, 1}),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

} // namespace
