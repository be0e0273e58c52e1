/*
 * Carries out the application's small window operations. The alerts funnel through RunAlert, which
 * blocks until the dialog is answered and leaves the outcome in the shared fUserCancel and fDSA,
 * so a later alert overwrites an earlier answer. The navigation palette is kept in one guarded
 * pointer, which decides whether to create, show or drop it.
 */
#include "calibrator/state/windows/AppAlerts.h"

#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/NetbookControls.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/EventWait.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace App {

QPointer<NetbookControls> mNetbookWind;

namespace {

bool RunAlert(const QString& message, const Lutrix* display, bool onDisplay, bool showDontShowAgain, bool showCancel,
              bool keepPlacement) {
    const QImage icon = GetVireoIcon();
    if (!showDontShowAgain) {
        AlertDialog dialog(message, showCancel, icon, keepPlacement, 0);
        AlertDialog::ShowModal(dialog);
        fUserCancel = dialog.DidCancel();
        return fUserCancel;
    }
    // Only the variant with the box touches fDSA; after an alert without it, the value of an
    // earlier alert still stands.
    fDSA = false;
    // A flag of its own, not a test for null, picks the constructor: a null display given by
    // DoScreenCenteredAlert still takes this branch.
    if (onDisplay) {
        AlertDialog dialog(message, display, false, showCancel, icon, keepPlacement, 0);
        AlertDialog::ShowModal(dialog);
        fUserCancel = dialog.DidCancel();
        fDSA = dialog.DontShow();
    } else {
        AlertDialog dialog(message, false, showCancel, icon, keepPlacement, 0);
        AlertDialog::ShowModal(dialog);
        fUserCancel = dialog.DidCancel();
        fDSA = dialog.DontShow();
    }
    return fUserCancel;
}

} // namespace

bool DoAlert(const QString& message, bool showDontShowAgain, bool showCancel, bool keepPlacement) {
    return RunAlert(message, nullptr, false, showDontShowAgain, showCancel, keepPlacement);
}

bool DoScreenCenteredAlert(const QString& message, const Lutrix* display, bool showDontShowAgain, bool showCancel,
                           bool keepPlacement) {
    return RunAlert(message, display, true, showDontShowAgain, showCancel, keepPlacement);
}

int64_t AskOKCancel(const QString& message, const QString& cancelCaption, const QString& okCaption,
                    const QString& dontShowAgainKey, int64_t defaultButton, uint32_t displayId, int64_t placement) {
    return OKCancelDialog::DoModal(message, true, cancelCaption, okCaption, true, dontShowAgainKey, defaultButton,
                                   displayId, placement);
}

void DoActivate() {
    // Without a main window the active one is raised; with neither, nothing happens.
    QWidget* window = mMainAppWindow ? mMainAppWindow.data() : QApplication::activeWindow();
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

void AllowEventsFor(int64_t ticks) {
    if (ticks > 0)
        framework::AllowEventsFor(ticks);
}

QColor GetCustomLighterUIBackColor() { return QColor(0x2F, 0x2F, 0x2F); }

QColor GetCustomLinkColor() { return QColor(0x6F, 0xCD, 0xE4); }

QColor GetCustomTextColor() { return QColor(0xFF, 0xFE, 0xFE); }

bool IsInvisible(const QString&) { return false; }

bool UseCustomCursors() { return false; }

void ShowNetBookWindow() {
    // The store may not be loaded yet, and then the palette counts as switched off.
    if (!Globals::gNewPrefs || !Globals::gNewPrefs->GetValueBoolean(PrefKeys::kNetbookControls))
        return;
    // The main window is the palette's parent and destroys it along with itself. The QPointer then
    // reads null, and the next call builds a new palette.
    if (!mNetbookWind)
        mNetbookWind = new NetbookControls(mMainAppWindow);
    if (!mNetbookWind->isVisible())
        mNetbookWind->show();
}

void HideNetbookWindow() {
    if (!mNetbookWind)
        return;
    NetbookControls* palette = mNetbookWind;
    // Emptied before hiding, so code run by the hide already finds no palette. The deferred delete
    // lets this be called from the palette's own handlers.
    mNetbookWind = nullptr;
    palette->hide();
    palette->deleteLater();
}

} // namespace App
