/*
 * Defines the state that outlives each viewer: a viewer writes its geometry here as it closes or
 * goes inactive, and the engine reads it to place the next.
 */
#include "common/help/UniHelpGlobals.h"

#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpStrings.h"
#include "platform/framework/MessageBox.h"

namespace UniHelpGlobals {

std::unique_ptr<UniHelpEngine> UniHelp;
int UHelpLeft = 0;
int UHelpTop = 0;
int UHelpWidth = 0;
int UHelpHeight = 0;
bool UHelpFramed = false;

void UHError(const QString& explanation) {
    framework::Beep();
    framework::ShowMessageBox(UniHelpStrings::kUHErrorHelp() + QStringLiteral("\n\n") + explanation,
                              framework::MessageIcon::Error);
}

} // namespace UniHelpGlobals
