#pragma once

#include "analyzer/measurements/task/Task.h"
#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class Measurements;
class QDomDocument;

// Where the colour-accuracy test shows its patches: the patch window on the display under test. Called on the
// thread that runs the body synchronously, or on the main thread for a started task.
class AccuracyDisplay {
public:
    virtual ~AccuracyDisplay() = default;
    // Shows the colour (8-bit device RGB, no colour management); returns once it is on the screen.
    virtual void ShowPatch(const QColor& colour) = 0;
};

// The colour-accuracy test: measures white, grey 192 and the three primaries, models the display from them
// (a matrix from the measured chromaticities and one exponent), shows each reference colour of a patch file
// through that model, measures it and rates it with CIEDE2000 against the reference. One object per start. A
// primary that reads no light (below Measurements::kMinLight) leaves no model: the test ends there, finished, with
// the five readings and no patch, and the report names the primary and rates nothing.
//
// Started as a task (Run()), the body runs on the worker: each patch is a message whose main-thread handler has
// the display show it and answers it, and the reading is taken only after that answer. The run's cancellation
// ends the body at its next wait or patch. The end is one last message, raised on the main thread as ended()
// unless the run was cancelled; the results in the public fields are complete then. Run(stop) runs the same body
// on the calling thread, showing patches directly. FillLabColors and Report belong to the main thread, never
// while a body runs.
class CalibrationAccuracyThread : public Task {
    Q_OBJECT
public:
    enum class Outcome { Finished, Cancelled, Failed };

    CalibrationAccuracyThread(Measurements& sensor, AccuracyDisplay& display, std::shared_ptr<RunToken> token = {});
    ~CalibrationAccuracyThread() override;

    // Reads the reference patch file (lines "name<TAB>L<TAB>a<TAB>b", Lab against D50, "." decimal mark; empty
    // lines skipped). True when it failed, keeping no patch: a missing file fails silently, a file that cannot be
    // read or has a line of another form is a "Wrong file format", and a file of more than accuracy::kMaxPatches
    // patches says so. FileProblem holds those words for the window to show, empty after a read or a silent
    // failure.
    virtual bool FillLabColors(const QString& file);
    QString FileProblem() const { return mFileProblem; }
    // The test body on the calling thread: device colours, model, patches. Ends early, with nothing recorded for
    // the report, when there is no sensor, when a reading fails or gives a white and grey the model cannot use
    // (FailureMessage says which), or when stop becomes true between patches (Cancelled).
    Outcome Run(const std::atomic<bool>& stop);
    // Starts the body on the task's worker.
    using Task::Run;
    // Appends the "coloraccuracy" element to the root of the results document: the five device readings ("white",
    // "grey", "red", "green", "blue"), then the summary and the samples. Only a finished run writes one.
    virtual void Report(QDomDocument& document) const;
    QString FailureMessage() const { return mFailure; }
    Outcome LastOutcome() const { return mOutcome; }

    // The display model, valid after the device colours were measured.
    virtual QColor ConvertLab2RGB(const Types::LabColor& colour) const;
    virtual Types::LabColor ConvertXYZ2Lab(const XYZColor& colour) const;
    virtual double CountDeltaE(const Types::LabColor& reference, const Types::LabColor& measured) const;
    static Types::LabColor makeLabColor(double L, double a, double b) { return {L, a, b}; }

    QStringList names;
    std::vector<Types::LabColor> originColorsLab;
    std::vector<QColor> originColorsRGB;
    std::vector<XYZColor> measuredColorsXYZ;
    std::vector<Types::LabColor> measuredColorsLab;
    std::vector<QColor> measuredColorsRGB;
    std::vector<double> deltaE;
    // White, grey 192, red, green, blue; relative to the white's luminance once measured.
    std::array<double, 5> deviceSpaceX{}, deviceSpaceY{}, deviceSpaceZ{};
    // The same five as the sensor read them (cd/m2).
    std::array<XYZColor, 5> deviceReadings{};
    // Whether the three primaries read light, so that the display could be modelled and the patches measured.
    bool PrimariesLit() const;
    double deviceWhiteY = 0.0;
    double deviceGamma = 1.0;

signals:
    // The started body has ended (main thread); not raised for a cancelled run.
    void ended(CalibrationAccuracyThread::Outcome outcome);

protected:
    void Event_Run() override;
    void Event_UpdateUI(const QVariantMap& message) override;

private:
    // The messages of a started body: a patch to show, answered once it is shown; the end.
    static constexpr int64_t kShowPatch = 1;
    static constexpr int64_t kEnded = 2;

    Outcome Body(const std::function<bool(const QColor&)>& show, const std::function<bool()>& stopped);
    bool getDeviceSpace(const std::function<bool(const QColor&)>& show);
    double getDeviceGamma() const;
    bool Fail(const QString& message);

    Measurements& mSensor;
    AccuracyDisplay& mDisplay;
    QString mFailure;
    Outcome mOutcome = Outcome::Failed;
    QString mFileProblem;
};
