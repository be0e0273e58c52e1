/*
 * Runs two kinds of timed work from one timeout signal. A tick is first sorted by
 * fOwnerFullScreen: without it the tick is a drop refresh, with it fAction separates the single
 * first tick from the steps of an overlay sequence. Starting a sequence sets the text, step and
 * period, and each step then draws the current transparency and raises it until it passes 100.
 * fIsUpdating and the owner's own updating flag are set and cleared together at the two ends of a
 * sequence.
 */
#include "calibrator/softproof/canvas/WindowRefreshTimer.h"
#include "calibrator/runs/windows/AppPrompts.h"

#include "calibrator/runs/AppServices.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "common/prefs/XmlPreferences.h"

#include <QDialog>

#include <cmath>

namespace softproof {

WindowRefreshTimer::WindowRefreshTimer(FullScreenOwner* owner, QObject* parent)
    : QTimer(parent), fOwnerFullScreen(owner) {
    connect(this, &QTimer::timeout, this, &WindowRefreshTimer::Event_Action);
    fIsUpdating = false;
    fAction = 0;
    setInterval(kFirstTickMs);
    // The timer is started inside the constructor, but the tick arrives through the event loop, so
    // the object is complete by then.
    StartSingle();
}

// The window is also the QObject parent, and fOwnerWindow is a QPointer that turns null when the
// window is destroyed.
WindowRefreshTimer::WindowRefreshTimer(QWidget* window, int periodMs) : QTimer(window), fOwnerWindow(window) {
    connect(this, &QTimer::timeout, this, &WindowRefreshTimer::Event_Action);
    Init(periodMs);
}

void WindowRefreshTimer::Init(int periodMs) {
    // Changing the interval of a running QTimer restarts it, so it is stopped first and no tick is
    // pending after Init.
    Stop();
    fPeriod = periodMs;
    setInterval(periodMs);
}

void WindowRefreshTimer::StartSingle() {
    setSingleShot(true);
    start();
}

// A pending first tick or drop refresh is left alone, because only a sequence sets fIsUpdating.
void WindowRefreshTimer::KillAnimation() {
    if (IsUpdating())
        Stop();
}

void WindowRefreshTimer::StartOverlaySequence(const QString& text, bool withInitialDelay, double lengthSeconds,
                                              int64_t slices) {
    // Refusing zero slices also protects the divisions by slices below.
    if (!fOwnerFullScreen || slices <= 0)
        return;
    // Nothing sets fAction back to 0, so the first tick's instructions can't come up again on this
    // timer.
    fAction = 1;
    fIsUpdating = true;
    fOwnerFullScreen->SetUpdatingOverlay(true);
    fOverlayText = text;
    fTransparency = 0;
    if (withInitialDelay) {
        fOwnerFullScreen->PlaceOverlay(fOverlayText, fTransparency, true);
    } else {
        // The short texts take the size of the long one, so both overlays look alike.
        fOwnerFullScreen->PlaceOverlay(Tolva3_10_Strings::IDS_Looking_At_Calibrated_View(), fTransparency, true);
        fOwnerFullScreen->PlaceOverlay(fOverlayText, fTransparency, false);
    }
    fOverlayLength = lengthSeconds * 1000;
    fNumSlices = static_cast<double>(slices);
    // Half a second in 25 slices gives 4 more transparency every 20 ms; 0.3 seconds in 12 slices
    // gives about 8.33 every 25 ms.
    fTranspIncrement = 100.0 / static_cast<double>(slices);
    fPeriod = static_cast<int64_t>(std::trunc(lengthSeconds * 1000 / static_cast<double>(slices)));
    setInterval(static_cast<int>(fPeriod));
    fWithInitialDelay = withInitialDelay;
    setSingleShot(false);
    start();
}

void WindowRefreshTimer::EndOverlaySequence() {
    fIsUpdating = false;
    if (fOwnerFullScreen)
        fOwnerFullScreen->SetUpdatingOverlay(false);
    fTransparency = 0;
    Stop();
}

void WindowRefreshTimer::DrawOverlayText() {
    if (!fOwnerFullScreen)
        return;
    fOwnerFullScreen->SetOverlayTransparency(fTransparency);
    fOwnerFullScreen->RefreshOverlayCanvas();
}

void WindowRefreshTimer::Event_Action() {
    if (!fOwnerFullScreen) {
        RefreshTick();
        return;
    }
    if (fAction == 0)
        FirstTick();
    else if (fAction == 1)
        SequenceStep();
}

void WindowRefreshTimer::FirstTick() {
    fOwnerFullScreen->RefreshOverlayCanvas();
    // The local shared_ptr keeps this preferences object alive while the alert is up, even if the
    // global is replaced.
    const std::shared_ptr<XmlPreferences> prefs = Globals::gNewPrefs;
    if (prefs && prefs->GetValueBoolean(kDontShowKey))
        return;
    // The window gives up its place on top first, otherwise it would cover the alert.
    fOwnerFullScreen->SetOnTop(false);
    App::DoScreenCenteredAlert(Tolva3_10_WizardStringsCHANGED::kIDS_SoftProof_Fullscreen_Instructions(),
                               fOwnerFullScreen->OverlayDisplay(), true, false, false);
    QWidget* window = fOwnerFullScreen->OverlayWindow();
    if (window) {
        window->activateWindow();
        window->setFocus(Qt::OtherFocusReason);
    }
    if (prefs)
        prefs->SetValue(kDontShowKey, App::fDSA);
    // Back above everything, as the view's menu bar is hidden again.
    fOwnerFullScreen->SetOnTop(true);
    fOwnerFullScreen->ShowCalibratedOverlay(false);
}

void WindowRefreshTimer::SequenceStep() {
    DrawOverlayText();
    fTransparency += fTranspIncrement;
    // The comparison is strict, so a frame at exactly 100 is still drawn: with steps of 4 the
    // frames run 0, 4, up to 100.
    if (fTransparency > 100)
        EndOverlaySequence();
    // Also reached after the sequence has ended; setInterval doesn't start a stopped QTimer, so it
    // stays stopped. The hold lasts one interval, for example 60 x 20 = 1200 ms, and the flag is
    // then cleared to return to the normal period.
    if (fWithInitialDelay) {
        setInterval(static_cast<int>(fPeriod * kHoldPeriods));
        fWithInitialDelay = false;
    } else {
        setInterval(static_cast<int>(fPeriod));
    }
}

void WindowRefreshTimer::RefreshTick() {
    // The soft-proof window's pending warnings come with every drop refresh, whichever window owns the timer.
    auto* softProof = dynamic_cast<SkippedFilesWindow*>(App::fSoftProofDialog.data());
    if (softProof)
        softProof->WarnAllSkippedFiles();
    // A soft-proof window not (or no longer) held by the application still gives its own drop's warnings.
    if (auto* own = dynamic_cast<SkippedFilesWindow*>(fOwnerWindow.data()); own && own != softProof)
        own->WarnAllSkippedFiles();
    if (fOwnerWindow)
        fOwnerWindow->update();
}

} // namespace softproof
