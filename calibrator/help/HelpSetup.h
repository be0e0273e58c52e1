#pragma once

#include <QUrl>

// The calibration program's set-up of help, and its Help menu's two help commands.
namespace HelpSetup {

// Makes the program's help engine (help folder "Help Files"/<language> in the support folder, title of name and
// version, first viewer at 10, 50, 700 x 500) and stores it as UniHelpGlobals::UniHelp; web links of help pages
// open through App::OpenURL.
void CreateEngine();

// "MenuItemHelp" shows "INF_Welcome.htm"; "MenuItemVideoHelp" opens the learn-more video page.
void RegisterMenuHandlers();

// Opens the address of the learn-more video page in the browser when it is an https address with a host; answers
// whether it was handed on.
bool OpenVideoHelp();
bool IsOpenableWebAddress(const QUrl& url);

} // namespace HelpSetup
