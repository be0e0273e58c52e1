#include "analyzer/windows/testwindows/TestWindowsScreen.h"

#include "analyzer/windows/testwindows/wndOSDSettings.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndPlaceSensor.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"

void TestWindowsScreen::ShowTarget() { wndTarget::Show(); }

void TestWindowsScreen::CloseTarget() { wndTarget::Close(); }

// The worker waits for the message that follows the prompt, so OK itself has nothing to release.
bool TestWindowsScreen::PlaceSensor() { return wndPlaceSensor::ShowModal({}); }

void TestWindowsScreen::ShowPatch() {
    wndPatch& patch = wndPatch::Instance();
    patch.checkboard = false;
    patch.uniformity = false;
    patch.showuniformityresult = false;
    wndPatch::Show();
}

void TestWindowsScreen::PaintPatch(const QColor& colour) {
    wndPatch::Instance().patchcolorNS = colour;
    wndPatch::Refresh(true);
}

void TestWindowsScreen::HidePatch() { wndPatch::Hide(); }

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
