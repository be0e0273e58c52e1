/*
 * Runs the screen uniformity test: lights each cell of the grid, measures it at four grey levels,
 * shows the differences from the centre and writes the readings to the results document. RunTest
 * takes the phases in order, and a false from MeasureCells or ShowResults ends it with nothing
 * written. One Readings object passes through them all; MeasureCells returns true only once it has
 * validated, which ShowResults relies on. The run can end during a wait, prompt or reading, so
 * Stopped is asked again after each.
 */
#include "analyzer/measurements/uniformity/UniformityThread.h"

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/ResultText.h"
#include "analyzer/measurements/steps/MeasuringSteps.h"
#include "analyzer/measurements/steps/TestScreen.h"
#include "analyzer/measurements/task/TestHost.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "platform/framework/EventWait.h"
#include "platform/l10n/Localization.h"

#include <QDomDocument>

namespace {

QString DarkCentre() {
    return l10n::Lookup(QStringLiteral("UniformityThread.kDarkCentre"),
                        QStringLiteral("The centre of the screen gave no light, so the differences from it cannot be "
                                       "computed and the test has stopped. Check the sensor and run the test "
                                       "again."));
}

// The result window's text for a level's percentage as shown, filled in at the first "{IRE}".
QString ReviewText(int percentage) {
    QString text = Ravel_Strings1::kMeasurementsScreenUniformity();
    const QString placeholder = QStringLiteral("{IRE}");
    const qsizetype at = text.indexOf(placeholder);
    // A percentage of 83 goes in as "83%", sign included; a text without the placeholder is
    // returned unchanged.
    if (at >= 0)
        text.replace(at, placeholder.size(), QString::number(percentage) + QLatin1Char('%'));
    return text;
}

} // namespace

UniformityThread::UniformityThread(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token)
    : MainThreadTest(host, screen, std::move(token)) {}

UniformityThread& UniformityThread::Start(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token,
                                          std::shared_ptr<UniformityThread>& kept) {
    // The caller's pointer is set before Run, so it already owns the test while the test runs.
    kept = std::make_shared<UniformityThread>(host, screen, std::move(token));
    kept->Run();
    return *kept;
}

void UniformityThread::RunTest() {
    mScreen.ShowGrid();
    mHost.HideMain();
    // Switched off before the first reading, so that the cells are measured without the
    // correction; both ways out of this method restore it.
    mHost.CorrectionOff();

    UniformityGrid::Readings readings;
    if (!MeasureCells(readings) || !ShowResults(readings)) {
        mHost.RestoreCorrection();
        return;
    }
    // Written before NextTest, so the uniformity element is in the document when the sequence goes
    // on.
    Report(mHost.Document(), readings);
    mScreen.HidePatch();
    mHost.RestoreCorrection();
    mHost.NextTest(kTestNumber);
}

// The measuring phase: each cell lit white, the prompt beside it, then its four levels, darkest first. False when
// the run has ended.
bool UniformityThread::MeasureCells(UniformityGrid::Readings& readings) {
    for (int cell = 0; cell < UniformityGrid::kCells; ++cell) {
        if (Stopped())
            return false;
        mScreen.LightCell(cell, QColor(255, 255, 255));
        framework::AllowEventsFor(MeasuringSteps::Ticks(kCellWaitMs));
        if (Stopped())
            return false;
        const bool measure = mScreen.PlaceSensorOnCell(cell);
        // Asked before the answer is used: if the run ended while the prompt was up, a false
        // answer must not abandon it a second time.
        if (Stopped())
            return false;
        if (!measure) {
            mHost.AbandonRun();
            return false;
        }
        for (int level = 0; level < UniformityGrid::kLevels; ++level) {
            const std::optional<XYZColor> reading = Measure(UniformityGrid::LevelColour(level), kReadingWaitMs);
            if (Stopped())
                return false;
            if (!reading) {
                MeasuringSteps::Fail(mHost, Measurements::kNoReading());
                return false;
            }
            readings.levels[size_t(level)][size_t(cell)] = *reading;
        }
    }
    // Validated once all 36 readings are in, because the reference, cell 4, is measured after
    // cells 0 to 3.
    if (!readings.Validate()) {
        MeasuringSteps::Fail(mHost, DarkCentre());
        return false;
    }
    return true;
}

// The result phase: brightest level first, each shown in the patch window with a result window to go on. False
// when the run has ended.
bool UniformityThread::ShowResults(const UniformityGrid::Readings& readings) {
    for (int level = UniformityGrid::kLevels - 1; level >= 0; --level) {
        if (Stopped())
            return false;
        const std::array<double, UniformityGrid::kCells> luminance = readings.Luminance(level);
        // Dereferenced without a check: Validate has already found differences for each level of
        // these readings.
        const std::array<double, UniformityGrid::kCells> differences = *UniformityGrid::Differences(luminance);
        const int shown = int(UniformityGrid::Percentage(level));
        mScreen.ReviewGrid(luminance, differences, shown, ReviewText(shown));
    }
    // Covers the last review, during which the run may have ended.
    return !Stopped();
}

bool UniformityThread::Report(QDomDocument& document, const UniformityGrid::Readings& readings) {
    QDomElement root = document.documentElement();
    // Checked before anything is appended, so a refusal leaves the document as it was.
    if (root.isNull() || !readings.Validate())
        return false;
    QDomElement uniformity = document.createElement(QStringLiteral("uniformity"));
    root.appendChild(uniformity);
    for (int level = UniformityGrid::kLevels - 1; level >= 0; --level) {
        QDomElement bright = document.createElement(QStringLiteral("bright"));
        uniformity.appendChild(bright);
        ResultText::AddTextElement(document, bright, QStringLiteral("title"),
                                   Ravel_Strings1::kReportUniformityForIRE() + QLatin1Char(' ') +
                                       QString::number(UniformityGrid::Percentage(level), 'f', 0) + QLatin1Char('%'));
        // The nine readings go out in cell order without an index, so a reading's position alone
        // tells its cell.
        for (const XYZColor& reading : readings.levels[size_t(level)])
            ResultText::AddTextElement(document, bright, QStringLiteral("lum"), ResultText::XYZ2Str(reading));
    }
    return true;
}
