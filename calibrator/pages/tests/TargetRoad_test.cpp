// The target's road on the display object it is handed, from the preset menus through the calibration run to the
// written profile, on a display that is not the current one: the current display keeps its target, its LUT and its
// profile.
#include "bench/CalibrationCheck.h"
#include "calibrator/measure/CalibrateG.h"
#include "calibrator/measure/RunContext.h"
#include "calibrator/measure/RunView.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/tests/DisplayPagesFixture.h"
#include "calibrator/pages/tests/PagesWorld.h"
#include "calibrator/state/Globals.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/simulation/SensorPlacement.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/probex/Probex.h"

#include <QComboBox>

#include <memory>
#include <ostream>
#include <vector>

namespace {

// The measuring window as far as the run asks it: the patch goes to the sensor, the end is kept.
class PatchToSensor : public RunView {
public:
    explicit PatchToSensor(Probex& sensor) : mSensor(sensor) {}
    void SetColor(uint32_t colour) override {
        mSensor.SetColor(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF);
    }
    void SetMessage(const QString&) override {}
    void DisableButtons() override {}
    void EnableButtons() override {}
    void StartRepeating() override {}
    void StopRepeating() override {}
    void ProgressBarUpdate(int64_t) override {}
    void ShowProgressBar() override {}
    void HideProgressBar() override {}
    void ShowHideMouse() override {}
    void CompletedCycle() override {}
    void EndDialog(int64_t code) override { ended = code; }
    int64_t ended = 0;

private:
    Probex& mSensor;
};

struct Target {
    double gamma;
    int64_t kelvin;
    double whiteLuminance;
    int64_t luminanceMode;
    QString name;
    bool operator==(const Target&) const = default;
};

void PrintTo(const Target& t, std::ostream* os) {
    *os << "gamma " << t.gamma << ", " << t.kelvin << " K, " << t.whiteLuminance << " cd/m2 (mode " << t.luminanceMode
        << "), " << t.name.toStdString();
}

Target TargetOf(const Lutrix& display) {
    return {display.GetTargetGamma(), display.GetTargetKelvin(), display.GetTargetWhiteLuminance(),
            display.mLuminanceMode, display.GetTargetName()};
}

// Two displays side by side; the first is the current one.
class TargetRoad : public DisplayPagesFixture {
protected:
    void SetUp() override {
        DisplayPagesFixture::SetUp();
        Globals::Destructor();
        // The built-in panel twice, the second to the right of the first with an identity of its own.
        simulation::World world = simulation::World::FromJson(R"({"panels": [{}, {}]})", QStringLiteral("two panels"));
        world.instrument = PagesWorld::Quiet().instrument;
        PagesWorld::Use(world);
        StartGlobals();
        ASSERT_EQ(Globals::gGammaTracker->GetCount(), 2);
        framework::SetClock(mClock);
    }

    // Chooses the menu's row that reads the text, as the menu's change handler hands it on.
    static void Choose(QComboBox& menu, const QString& text, void (*hit)(Lutrix&, QComboBox*, const QString&),
                       Lutrix& display) {
        const int row = menu.findText(text, Qt::MatchStartsWith);
        ASSERT_GE(row, 0) << text.toStdString();
        menu.setCurrentIndex(row);
        hit(display, &menu, menu.itemText(row));
    }
};

TEST_F(TargetRoad, ThePresetTargetOfAHandedInDisplayIsCalibratedAndCarriedIntoItsProfile) {
    SetMode(2);
    const std::shared_ptr<Lutrix> current = Globals::gGamma;
    const Target currentTarget = TargetOf(*current);
    const std::vector<float> currentLUT = PagesWorld::CurrentLUT();
    const QString currentProfile = colormgmt::AssignedProfilePath(current->GetMonitorHandle());

    // The side display's gray-correction object, as the calibration window makes one; it is not the current display.
    const std::shared_ptr<Lutrix> listed = Globals::gGammaTracker->GetGammaObject(1);
    const Target listedTarget = TargetOf(*listed);
    const auto side = std::make_shared<CCalG>(*listed);
    const uint32_t sideId = side->GetMonitorHandle();
    ASSERT_NE(sideId, current->GetMonitorHandle());
    const std::vector<float> sideBefore = PagesWorld::LUTOf(sideId);

    // The preset menus set its target: gamma 2.0, 5800 K and 100 cd/m2, each shown again as the menu's row.
    QComboBox menu;
    Popups::GammaPopup_Setup(&menu);
    const int gammaRow = menu.findText(QStringLiteral("Gamma 2.0"));
    ASSERT_GE(gammaRow, 0);
    Popups::GammaPopup_Hit(*side, &menu, gammaRow, menu.itemText(gammaRow));
    EXPECT_EQ(menu.currentText(), QStringLiteral("Gamma 2.0"));
    Popups::WhitePointPopup_Setup(&menu, Globals::gGamma.get());
    Choose(menu, QStringLiteral("5800K"), &Popups::WhitePointPopup_Hit, *side);
    EXPECT_EQ(menu.currentText(), QStringLiteral("5800K"));
    Popups::LuminancePopup_Setup(&menu, Globals::gGamma.get());
    Choose(menu, QStringLiteral("100"), &Popups::LuminancePopup_Hit, *side);
    EXPECT_EQ(menu.currentText(), QStringLiteral("100"));
    if (HasFatalFailure())
        return;
    const Target chosen{2.0, 5800, 100.0, 1, QStringLiteral("Untitled.tgt")};
    EXPECT_EQ(TargetOf(*side), chosen);
    EXPECT_EQ(TargetOf(*current), currentTarget);

    // The engine's gray calibration on that object, with the sensor on the side display.
    simulation::SensorPlacement::Set(sideId, 0.5, 0.5);
    CalibrateG run;
    PatchToSensor view(*Globals::gSensor);
    run.FinishCreateSelf(RunContext{*side, *Globals::gSensor, &view, *mClock}, 0);
    int64_t done = 0;
    int64_t status = 0;
    for (int step = 0; step < 20000 && status == 0 && done == 0 && view.ended == 0; ++step)
        status = run.Dispatch(done);
    ASSERT_EQ(status, 0) << mErrors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(done, 1);
    EXPECT_NE(PagesWorld::LUTOf(sideId), sideBefore);

    // The side display through the instrument, against the target the menus set.
    CTamsin meter;
    double X = 0, Y = 0, Z = 0;
    Kelvin2XYZ(5800, X, Y, Z);
    const calibrationcheck::Figures f = calibrationcheck::Check(
        [&](int level) {
            meter.SetColor(level, level, level);
            XYZColor xyz{};
            meter.ReadXYZ(50, xyz, 0, 0);
            return xyz;
        },
        XYZColor{X, Y, Z}, 2.0, 0.0);
    std::printf("target road: white_dE00=%.3f gamma_err=%.4f\n", f.whiteDE00, f.gammaErr);
    EXPECT_LE(f.whiteDE00, 0.3);
    EXPECT_LE(f.gammaErr, 0.02);

    // The profile written from the object is the side display's and carries the target.
    ASSERT_EQ(SaveProfileToDisk(side, QStringLiteral("Side Road"), 1, true), 0);
    const QString path = colormgmt::AssignedProfilePath(sideId);
    ASSERT_TRUE(path.endsWith(QStringLiteral("/Side Road.icc"))) << path.toStdString();
    const std::optional<EngineProfileData> data = ReadEngineProfileData(path);
    ASSERT_TRUE(data);
    EXPECT_DOUBLE_EQ(data->target.gamma, 2.0);
    EXPECT_EQ(data->target.kelvin, 5800);
    EXPECT_DOUBLE_EQ(data->target.userWhite, 100.0);
    EXPECT_EQ(data->target.name, QStringLiteral("Untitled.tgt"));

    // The current display saw none of it.
    EXPECT_EQ(Globals::gGamma, current);
    EXPECT_EQ(TargetOf(*current), currentTarget);
    EXPECT_EQ(PagesWorld::CurrentLUT(), currentLUT);
    EXPECT_EQ(colormgmt::AssignedProfilePath(current->GetMonitorHandle()), currentProfile);
    EXPECT_EQ(TargetOf(*listed), listedTarget) << "the list's own object of the side display";
}

} // namespace
