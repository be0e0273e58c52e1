#pragma once

#include <QString>

#include <memory>

class UniHelpEngine;

// The help viewer's shared state: the program's one help engine, set up at start-up and kept until quit, and the
// frame of the last viewer window, which every new viewer opens at. The frame lives in memory only.
namespace UniHelpGlobals {

extern std::unique_ptr<UniHelpEngine> UniHelp;
extern int UHelpLeft;
extern int UHelpTop;
extern int UHelpWidth;
extern int UHelpHeight;
// Whether a viewer of this run left its frame there (the default frame before).
extern bool UHelpFramed;

// The viewer's error alert: its message with the explanation below it.
void UHError(const QString& explanation);

} // namespace UniHelpGlobals
