#pragma once

#include <QSet>
#include <QString>

namespace display {

// The identities two connected displays of this user were ever seen to share (monitors of one model whose EDIDs
// carry no serial, or the same one), kept from run to run in $XDG_CONFIG_HOME/tamsin-display/shared-identities, one
// identity a line, in lower case. A display of such an identity stays told apart by its connector when it is the
// only one connected (its twin unplugged or switched off), so that it keeps its own calibration and never takes what
// is stored under the identity both shared. Safe to call from any thread.
namespace SharedIdentityStore {

QString File();
// The identities kept, with those this process could not write.
QSet<QString> Identities();
// Adds the identities to the file (read, merged and written under the store's lock). False when the file could not
// be written: the identities are held for the rest of this process then, and the user is told in a message box
// (framework::ShowMessageBox), once until a write of the file succeeds again.
bool Remember(const QSet<QString>& identities);

} // namespace SharedIdentityStore

} // namespace display
