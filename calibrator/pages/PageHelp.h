#pragma once

#include <QString>

// The whole-topic help pages that the wizard pages open from their own links and buttons.
namespace PageHelp {

// Opens the named page of the interface language's folder in "Help Files"; a missing page is reported as
// "Couldn't locate Help file named <language>/<name>." and nothing else happens. Until the program has its own help
// viewer the page opens in the desktop's viewer for local files.
void DisplayHelpFile(const QString& name);

} // namespace PageHelp
