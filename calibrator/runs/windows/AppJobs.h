#pragma once

#include "calibrator/measure/RunContext.h"
#include "calibrator/runs/SorvanReadouts.h"
#include "calibrator/state/DisplaySession.h"

#include <QString>

#include <cstdint>
#include <memory>

class CoreSample;

// The application's measuring jobs on the current display of the session they are handed, with its sensor:
// calibration, pre-adjustment, profiling with the profile save, validation. Each checks the sensor, runs its
// measuring window modally and returns 1 completed, 2 cancelled (also: no sensor, for calibration and
// pre-adjustment), 0 no sensor (profiling, validation), or the error code of the run or of the profile writer.
// A run that did not complete never reports success: its code goes back unchanged and the outcome text says so.
// The jobs that keep the machine awake hand their keep-awake handle back on every way out, exceptions included.
namespace App {

// The context of a run on the session's current display, with its sensor and the installed clock, as the jobs hand
// it to the measuring windows they open. Taken afresh where a run has just replaced the display's object.
SharedRunContext RunContextOf(const DisplaySession& session);

// The measuring runs a job opens a window for.
enum class RunKind { Calibration, PreAdjustment, Profiling, Validation };

// What a job takes on the session before it opens the run's window, so that the window only shows the run: the
// display's fresh gray correction object and, for a calibration, the recipe (RecipeChoice), which may make that
// object gray-balanced. A calibration keeps its new object whatever its outcome; the other runs give the display
// its previous object back unless they complete (result 1), when settled or when this goes (an exception leaving
// the job). Raises framework::NilObjectException without a display list, or for a calibration without a sensor.
class RunObject {
public:
    RunObject(DisplaySession& session, RunKind kind);
    ~RunObject();
    RunObject(const RunObject&) = delete;
    RunObject& operator=(const RunObject&) = delete;

    // The calibration's recipe, once; none for the other runs.
    std::unique_ptr<CoreSample> TakeRecipe();
    // The run's outcome, as its window ends with it.
    void Settle(int64_t outcome);

private:
    RunKind mKind;
    DisplaySession::RunSwap mSwap;
    std::unique_ptr<CoreSample> mRecipe;
};

int64_t CalibrateAndProfile(DisplaySession& session, int64_t ignored, int64_t quiet);
int64_t CalibrateOnly(DisplaySession& session, int64_t quiet, int64_t runMode);
// Appends the run's outcome to message: "Calibration Complete" or "Calibration NOT complete", for the white-point run
// (CalibrateG::kRunModeWhitePointOnly) kBrightnessMeasured or kBrightnessNotMeasured.
int64_t Calibrate_(DisplaySession& session, QString& message, int64_t runMode);
// The words that end the white-point run, which measures the display's maximum white and calibrates nothing.
QString kBrightnessMeasured(const QString& language = {});
QString kBrightnessNotMeasured(const QString& language = {});
// The pre-adjustment of the current display; recommended, when given, is a luminance target the room light's
// recommendation set, which the window names while the target is still that one.
int64_t PreCalibrate(DisplaySession& session, const SorvanReadouts::RecommendedLuminance& recommended = {});
int64_t Profile(DisplaySession& session);
// Cancelling the name prompt saves nothing and answers 2 (cancelled), so no caller takes it for a saved profile.
int64_t Profile_(DisplaySession& session, QString& message, const QString& name, int64_t runMode, int64_t skip,
                 int64_t askForName);
int64_t Validate(DisplaySession& session, int64_t runMode, bool showResults);
// run, when given, receives the context the measuring window was handed.
int64_t Validate_(DisplaySession& session, int64_t runMode, SharedRunContext* run = nullptr);

// Sleeps on the calling thread, 500 ms at a time for at most 600 ticks, while the sibling utility holds
// "PelwinBusy"; beeps when it still does and returns. No events are served meanwhile.
void WaitForUtility();
// Waits as WaitForUtility; starts the session's sensor; asks the user to pick one when none is present. True when a
// sensor is present and ready (its serial then is in Globals::gSensorSerial).
bool SensorIsSelected(DisplaySession& session, bool askToSelect, int64_t startArgument);
bool SensorSupportsMonitor();
// Switches the display correction on (GammaOn, ApplyCorrection(1, 0)) or off (GammaOff, SetLinear), keeps
// isCalibrationOn and the two menu check marks; the status of the second call.
int64_t ToolsCorrectionEnable(DisplaySession& session, bool on);
// True while another process holds the named mutex "ProfileManagement".
bool ProfileManagementIsOpen();

} // namespace App
