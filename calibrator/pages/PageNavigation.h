#pragma once

class AppDialog;
class WizardPage;

// What the target pages ask of the main window: whether a shortcut jump is under way, and pressing its Next button
// from code. Without a main window (a page on its own panel) Next goes to the page's own navigation.
namespace PageNavigation {

AppDialog* MainWindow();
// True while the main window's shortcuts menu moves the wizard to a chosen page.
bool ShortcutChanged();
// Presses the main window's Next button, or the page's own Next without a main window.
void PushNext(WizardPage* page);

} // namespace PageNavigation
