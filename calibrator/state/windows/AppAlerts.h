#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

#include <cstdint>

class Lutrix;
class NetbookControls;
class QWidget;

// The application object's small shared operations: the modal alerts, bringing the program to the front, a wait
// that keeps serving events, the colours of the dark interface, two switches fixed to false and the small-screen
// navigation palette.
namespace App {

// A modal alert with OK, on request Cancel and a don't-show-again box. True when the user cancelled (also kept in
// fUserCancel); with the box, fDSA is false while it opens and holds the box's final state afterwards. Unless
// keepPlacement, the alert places itself on its display. DoScreenCenteredAlert's box variant shows on the given
// display; without the box the display is not used.
bool DoAlert(const QString& message, bool showDontShowAgain, bool showCancel, bool keepPlacement);
bool DoScreenCenteredAlert(const QString& message, const Lutrix* display, bool showDontShowAgain, bool showCancel,
                           bool keepPlacement);
// A question in the program's message box, with Cancel and a don't-show-again box kept under dontShowAgainKey:
// 1 OK, 2 Cancel, 0 closed without a button (see OKCancelDialog::DoModal for the placement). The measuring windows
// ask the run logic's questions through it.
int64_t AskOKCancel(const QString& message, const QString& cancelCaption, const QString& okCaption,
                    const QString& dontShowAgainKey, int64_t defaultButton, uint32_t displayId, int64_t placement);

// Brings the program's windows to the front (the window system may refuse to take the focus).
void DoActivate();

// Waits ticks / 60 seconds while events go on being served; 0 returns at once.
void AllowEventsFor(int64_t ticks);

QColor GetCustomLighterUIBackColor(); // 0x2F2F2F
QColor GetCustomLinkColor();          // 0x6FCDE4
QColor GetCustomTextColor();          // 0xFFFEFE

// No file counts as invisible, and the system cursors are used.
bool IsInvisible(const QString& fileName);
bool UseCustomCursors();

// The small-screen navigation palette while it exists.
extern QPointer<NetbookControls> mNetbookWind;
// Shows the navigation palette when "netbook_controls" is on, creating it once; HideNetbookWindow drops it.
void ShowNetBookWindow();
void HideNetbookWindow();

} // namespace App
