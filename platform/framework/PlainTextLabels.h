#pragma once

class QCoreApplication;

namespace framework {

// Labels show their text as it is, never as markup. Their texts come from files, records, the monitor list,
// results documents and servers as well as from the programs, and Qt's guess that a text "might be rich" would
// render a name holding "<img src=...>" as HTML and open whatever file it names (a FIFO there hangs the program).
// Installed on the application, the rule gives every label whose format is left at Qt::AutoText the format
// Qt::PlainText when it is polished, before it is laid out or drawn; a label of the programs' own rich text says
// Qt::RichText and keeps it. Installing it again changes nothing.
void InstallPlainTextLabels(QCoreApplication& application);

} // namespace framework
