#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>

class Lutrix;
class PageCanvas;
class QLabel;
#include <QTimer>

// The sensor-placement page: where to put the sensor on the screen (an outline that blinks a few times to draw the
// eye; for a projector, how to aim the sensor), with the line saying that Next starts the calibration. Entering it
// brings the main window onto the display to be measured and queues the hints the track and target need.
//
// Leaving it forward runs the measuring job of the current track while the machine is kept awake: the quick check
// (track 5), profiling only (track 4), or the pre-adjustment and the calibration (other tracks), records the
// dates in the display's record, keeps what the calibration missed of its target for the result page, saves a
// one-click profile at once and corrects a luminance target the calibrated display missed by more than a tenth. A
// job that does not complete keeps the page: the wizard never goes on with a display left uncalibrated, never offers
// to save the profile of a failed run, and never ends because of it.
// A one-click profile saved without a name question ends the program on the next Next: until then the page says
// where the profile was saved (and where an earlier one of its name was kept), and what the calibration missed of
// its target, in place of the placement.
class CAL_PlaceSensor : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;
    // The blinking guide's duration and period (ms), and the picture changes after which it stops.
    static constexpr int64_t kBlinkDuration = 30000;
    static constexpr int64_t kBlinkPeriod = 1000;
    static constexpr int64_t kBlinkChanges = 3;
    // Days after which the next calibration must be a full one when "CertifyVediREZ" gives none.
    static constexpr int64_t kCertifyDaysDefault = 180;

    explicit CAL_PlaceSensor(const PageContext& context, QWidget* parent = nullptr);
    ~CAL_PlaceSensor() override;

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    // The blinking guide.
    virtual void OnTimer();
    virtual void PerformAction();
    virtual void StartBlinking(int64_t duration, int64_t period);
    virtual void StopBlinking();

    // Whether the next calibration must be a full one: no last full calibration (or one that is no SQL date-time),
    // or one more than the certified days (0, empty or no number: 180) before now.
    static bool FullCalibrationDue(const QString& lastVediREZ, const QString& certifyDays, const QDateTime& now);
    // The white luminance target to take after a run that reached achieved (cd/m2) for target: the whole number
    // below achieved when both are given (not -1) and they differ by more than a tenth of the target; else none.
    static std::optional<double> AdjustedLuminanceTarget(double target, double achieved);

    bool BlinkingRuns() const { return mTimer != nullptr; }

    QLabel* ScreenTitle = nullptr;
    PageCanvas* PlaceVireoCanvas = nullptr;
    QLabel* Message = nullptr;
    QLabel* BeforeYouBegin = nullptr;
    QLabel* m_DisplayTech = nullptr;
    PageCanvas* PlaceProjectorCanvas = nullptr;
    QLabel* Message1 = nullptr;

    QString mPlaceSensor;       // the outline's picture
    QString mPlaceSensorArrows; // the outline with arrows
    int64_t mPlaceVireoCanvasLeft = 0;
    int64_t mPlaceVireoCanvasTop = 0;
    int64_t mBlinkCount = 0;
    int64_t mLastState = 0; // 0 the plain outline is shown, 1 the outline with arrows
    int64_t mFinishBlinking = 0;
    int64_t mCalStat = 0;        // the last job's result, 1 completed
    bool mOneClickSaved = false; // the one-click profile of this visit is saved and the page says where

private:
    void CreateControls();
    // Shows the sensor outline or the projector picture; starts the guide for a display that is not a projector.
    void ShowPlacement();
    // The measuring jobs of the track; true when the last one completed.
    bool RunTrack(const QDateTime& started);
    bool RunCalibration(const QDateTime& started);
    void OneClickSave(const QDateTime& started);
    // The page after a one-click save: where the profile went in place of the placement, Next captioned Quit.
    void ShowOneClickSaved();
    void CorrectLuminanceTarget(Lutrix& display);

    QPointer<QTimer> mTimer;
};
