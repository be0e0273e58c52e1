#pragma once

#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <vector>

class Measurements;
class QDomDocument;

// Where the colour-accuracy test shows its patches: the patch window on the display under test.
class AccuracyDisplay {
public:
    virtual ~AccuracyDisplay() = default;
    // Shows the colour (8-bit device RGB, no colour management); returns once it is on the screen.
    virtual void ShowPatch(const QColor& colour) = 0;
};

// The colour-accuracy test: measures white, grey 192 and the three primaries, models the display from them
// (a matrix from the measured chromaticities and one exponent), shows each reference colour of a patch file
// through that model, measures it and rates it with CIEDE2000 against the reference. One object per start.
// Run is the worker's body; FillLabColors and Report belong to the main thread.
class CalibrationAccuracyThread {
public:
    enum class Outcome { Finished, Cancelled, Failed };

    CalibrationAccuracyThread(Measurements& sensor, AccuracyDisplay& display);
    virtual ~CalibrationAccuracyThread() = default;

    // Reads the reference patch file (lines "name<TAB>L<TAB>a<TAB>b", Lab against D50, "." decimal mark; empty
    // lines skipped). True when it failed: a missing file fails silently, a line of another form shows "Wrong file
    // format" and keeps no patch.
    virtual bool FillLabColors(const QString& file);
    // The test body: device colours, model, patches. Ends early, with nothing recorded for the report, when there
    // is no sensor, when a reading fails or gives a white and grey the model cannot use (FailureMessage says
    // which), or when stop becomes true between patches (Cancelled).
    Outcome Run(const std::atomic<bool>& stop);
    // Appends the "coloraccuracy" element to the root of the results document. Only a finished run writes one.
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
    double deviceWhiteY = 0.0;
    double deviceGamma = 1.0;

private:
    bool getDeviceSpace();
    double getDeviceGamma() const;
    bool Fail(const QString& message);

    Measurements& mSensor;
    AccuracyDisplay& mDisplay;
    QString mFailure;
    Outcome mOutcome = Outcome::Failed;
};
