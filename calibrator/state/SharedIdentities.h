#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class Preferences;

namespace display {
struct ActiveDisplay;
}

// Displays that report one identity (two monitors of one model whose EDIDs carry no serial, or the same one) are
// told apart by their connectors (display::ActiveDisplay::uuid). The user is told once which displays those are.
namespace SharedIdentities {

// One set of two or more connected displays that report the same identity: "identity=connector,connector", the
// connectors sorted, as the program keeps what it has told.
QStringList Sets(const std::vector<display::ActiveDisplay>& displays);
// The words for one set of displays sharing an identity; oldProfile is the profile assigned before under the shared
// identity ("" when there is none), which neither display loads.
QString Message(const std::vector<display::ActiveDisplay>& sharing, const QString& oldProfile);
// Says, in a message box, which connected displays share an identity, once for each set: the sets told are kept in
// the program's preferences (PrefKeys::kSharedIdentitiesTold).
void TellOnce(Preferences& prefs);
// Keeps the identities of the sets told in display::SharedIdentityStore, so that displays told apart at an earlier
// start stay so when one of a set is connected alone.
void KeepTold(Preferences& prefs);

} // namespace SharedIdentities
