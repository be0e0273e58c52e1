#include "analyzer/windows/testwindows/TestWindowsScreen.h"

#include "analyzer/measurements/uniformity/UniformityGrid.h"
#include "analyzer/windows/testwindows/wndNextUniformityResult.h"
#include "analyzer/windows/testwindows/wndOSDSettings.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndPlaceSensor.h"
#include "analyzer/windows/testwindows/wndPlaceSensorToMeasureUniformity.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"

namespace {

// What the patch window draws: a checkerboard, one cell of the grid, or (neither) the plain patch; never the
// grid's results, which only ReviewGrid shows.
wndPatch& PatchMode(bool checkerboard, bool grid) {
    wndPatch& patch = wndPatch::Instance();
    patch.checkboard = checkerboard;
    patch.uniformity = grid;
    patch.showuniformityresult = false;
    return patch;
}

} // namespace

void TestWindowsScreen::ShowTarget() { wndTarget::Show(); }

void TestWindowsScreen::CloseTarget() { wndTarget::Close(); }

void TestWindowsScreen::HideTarget() { wndTarget::Hide(); }

// The worker waits for the message that follows the prompt, so OK itself has nothing to release.
bool TestWindowsScreen::PlaceSensor() { return wndPlaceSensor::ShowModal({}); }

void TestWindowsScreen::ShowPatch() {
    PatchMode(false, false);
    wndPatch::Show();
}

void TestWindowsScreen::PaintPatch(const QColor& colour) {
    wndPatch::Instance().patchcolorNS = colour;
    wndPatch::Refresh(true);
}

// A closed patch window stays closed: referring to it would open it again.
void TestWindowsScreen::HidePatch() {
    if (!wndPatch::Exists())
        return;
    wndPatch::Hide();
    PatchMode(false, false);
}

void TestWindowsScreen::ShowCheckerboard() {
    PatchMode(true, false).patchcolorNS = Qt::black;
    wndPatch::Show();
}

void TestWindowsScreen::ShowGrid() {
    wndPatch& patch = PatchMode(false, true);
    wndPatch::Show();
    mGridArea = patch.geometry();
}

void TestWindowsScreen::LightCell(int cell, const QColor& colour) {
    wndPatch& patch = wndPatch::Instance();
    patch.patchnumber = cell;
    patch.patchcolorNS = colour;
    wndPatch::Refresh(true);
}

bool TestWindowsScreen::PlaceSensorOnCell(int cell) {
    const QSize prompt(wndPlaceSensorToMeasureUniformity::kWidth, wndPlaceSensorToMeasureUniformity::kHeight);
    return wndPlaceSensorToMeasureUniformity::ShowModalAt(UniformityGrid::PromptPosition(mGridArea, cell, prompt));
}

void TestWindowsScreen::ReviewGrid(const std::array<double, 9>& luminance, const std::array<double, 9>& differences,
                                   int percentage, const QString& text) {
    wndPatch& patch = wndPatch::Instance();
    patch.uniformity = false;
    patch.showuniformityresult = true;
    patch.measuredluminance = luminance;
    patch.differencepercentage = differences;
    patch.IREpercentage = percentage;
    wndPatch::Refresh(true);
    const QSize window(wndNextUniformityResult::kWidth, wndNextUniformityResult::kHeight);
    wndNextUniformityResult::ShowModal(text, UniformityGrid::ResultPosition(mGridArea, window));
}

void TestWindowsScreen::ShowProgress(std::function<void()> onCancel, std::shared_ptr<RunToken> token) {
    wndProgress::SetCancelHandler(std::move(onCancel), std::move(token));
    wndProgress::Show();
    wndProgress::Refresh(true);
}

// A hidden progress window keeps no Cancel of a test that has gone on.
void TestWindowsScreen::HideProgress() {
    if (wndProgress::Exists())
        wndProgress::SetCancelHandler({});
    wndProgress::Hide();
}

// Measure only ends the prompt: the test releases its worker once the prompt has closed.
bool TestWindowsScreen::AskSetting(const QString& text) { return wndOSDSettings::ShowModal(text, {}); }

// Cancel (or the frame) ends the prompt with false; the test decides what that ends.
bool TestWindowsScreen::AskSettingOrCancel(const QString& text) {
    return wndOSDSettings::ShowModal(text, {}, [] {});
}
