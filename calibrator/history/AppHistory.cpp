#include "calibrator/history/AppHistory.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/history/HistoryWindow.h"

#include <QMainWindow>
#include <QMenuBar>

namespace App {

namespace {

// The menu bar lives in the main window: a window placed over it moves down until the bar shows.
void KeepClearOfMenuBar(QWidget* window) {
    const auto* main = qobject_cast<const QMainWindow*>(mMainAppWindow.data());
    const QWidget* bar = main && main->isVisible() ? main->menuWidget() : nullptr;
    if (!bar || !bar->isVisible())
        return;
    const QRect barRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    const QRect frame = window->frameGeometry();
    if (frame.intersects(barRect))
        window->move(frame.left(), barRect.bottom() + 1);
}

} // namespace

void DoMenuItemHistory() {
    // The window destroys itself when closed; while open, the main window (when there is one) owns it.
    if (!Globals::gHistory)
        Globals::gHistory = new HistoryWindow(mMainAppWindow);
    QWidget* window = Globals::gHistory;
    Utils::PositionWindowOnCurrentDevice(window, Utils::ePlacement::SecondaryWindow);
    KeepClearOfMenuBar(window);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace App
