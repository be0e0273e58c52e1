#include "analyzer/measurements/uniformity/UniformityThread.h"

#include "analyzer/measurements/steps/MeasuringSteps.h"

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/ResultText.h"
#include "analyzer/measurements/task/TestHost.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/wndNextUniformityResult.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndPlaceSensorToMeasureUniformity.h"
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
    if (at >= 0)
        text.replace(at, placeholder.size(), QString::number(percentage) + QLatin1Char('%'));
    return text;
}

const QSize kPrompt(wndPlaceSensorToMeasureUniformity::kWidth, wndPlaceSensorToMeasureUniformity::kHeight);

} // namespace

UniformityThread::UniformityThread(TestHost& host, std::shared_ptr<RunToken> token)
    : MainThreadTest(host, std::move(token)) {}

UniformityThread& UniformityThread::Start(TestHost& host, std::shared_ptr<RunToken> token,
                                          std::shared_ptr<UniformityThread>& kept) {
    kept = std::make_shared<UniformityThread>(host, std::move(token));
    kept->Run();
    return *kept;
}

void UniformityThread::RunTest() {
    wndPatch& patch = wndPatch::Instance();
    wndPatch::Show();
    mHost.HideMain();
    patch.checkboard = false;
    patch.uniformity = true;
    mHost.CorrectionOff();

    // The display the patch window covers, where the prompts and the results window are placed.
    const QRect area = patch.geometry();
    UniformityGrid::Readings readings;
    if (!MeasureCells(readings) || !ShowResults(readings, area)) {
        mHost.RestoreCorrection();
        return;
    }
    Report(mHost.Document(), readings);
    if (wndPatch::Exists()) {
        wndPatch::Hide();
        wndPatch::Instance().showuniformityresult = false;
    }
    mHost.RestoreCorrection();
    mHost.NextTest(kTestNumber);
}

// The measuring phase: each cell lit white, the prompt beside it, then its four levels, darkest first. False when
// the run has ended.
bool UniformityThread::MeasureCells(UniformityGrid::Readings& readings) {
    const QRect area = wndPatch::Instance().geometry();
    for (int cell = 0; cell < UniformityGrid::kCells; ++cell) {
        if (Stopped())
            return false;
        wndPatch& patch = wndPatch::Instance();
        patch.patchnumber = cell;
        patch.patchcolorNS = QColor(255, 255, 255);
        wndPatch::Refresh(true);
        framework::AllowEventsFor(MeasuringSteps::Ticks(kCellWaitMs));
        if (Stopped())
            return false;
        const bool measure =
            wndPlaceSensorToMeasureUniformity::ShowModalAt(UniformityGrid::PromptPosition(area, cell, kPrompt));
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
    if (!readings.Validate()) {
        MeasuringSteps::Fail(mHost, DarkCentre());
        return false;
    }
    return true;
}

// The result phase: brightest level first, each shown in the patch window with a result window to go on, placed
// clear of the cells' values on the display the patch window covers (area). False when the run has ended.
bool UniformityThread::ShowResults(const UniformityGrid::Readings& readings, const QRect& area) {
    wndPatch::Instance().uniformity = false;
    wndPatch::Instance().showuniformityresult = true;
    for (int level = UniformityGrid::kLevels - 1; level >= 0; --level) {
        if (Stopped())
            return false;
        const std::array<double, UniformityGrid::kCells> luminance = readings.Luminance(level);
        const std::array<double, UniformityGrid::kCells> differences = *UniformityGrid::Differences(luminance);
        const int shown = int(UniformityGrid::Percentage(level));
        wndPatch& patch = wndPatch::Instance();
        patch.measuredluminance = luminance;
        patch.differencepercentage = differences;
        patch.IREpercentage = shown;
        wndPatch::Refresh(true);
        wndNextUniformityResult::ShowModal(
            ReviewText(shown),
            UniformityGrid::ResultPosition(area, {wndNextUniformityResult::kWidth, wndNextUniformityResult::kHeight}));
    }
    return !Stopped();
}

bool UniformityThread::Report(QDomDocument& document, const UniformityGrid::Readings& readings) {
    QDomElement root = document.documentElement();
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
        for (const XYZColor& reading : readings.levels[size_t(level)])
            ResultText::AddTextElement(document, bright, QStringLiteral("lum"), ResultText::XYZ2Str(reading));
    }
    return true;
}
