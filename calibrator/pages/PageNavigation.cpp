/*
 * Looks up the main window recorded in App at each call and moves the wizard on through its Next
 * button.
 */
#include "calibrator/pages/PageNavigation.h"

#include "calibrator/core/App.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardPage.h"
#include "common/controls/HelpPushButton.h"

namespace PageNavigation {

// Null when no window is recorded or it is not an AppDialog; both functions below test for that.
AppDialog* MainWindow() { return qobject_cast<AppDialog*>(App::mMainAppWindow.data()); }

bool ShortcutChanged() {
    const AppDialog* window = MainWindow();
    return window && window->shortcutChanged;
}

void PushNext(WizardPage* page) {
    if (AppDialog* window = MainWindow()) {
        window->NextButton()->click();
        return;
    }
    page->WP_Next();
}

} // namespace PageNavigation
