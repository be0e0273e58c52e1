/*
 * Opens the About box: construction already places the window and fills in its parts, so DoModal
 * only has to place it again before the modal loop.
 */
#include "calibrator/app/About.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/state/App.h"

About::About(QWidget* parent) : AboutWindow(parent, {QStringLiteral("version"), false, Qt::black}) { Event_Open(); }

void About::Event_Open() {
    Utils::PositionWindowOnCurrentDevice(this);
    OpenParts(App::ControlKeyDown());
}

void About::DoModal() {
    About window(App::mMainAppWindow);
    Utils::PositionWindowOnCurrentDevice(&window, Utils::ePlacement::SecondaryWindow);
    window.exec();
}
