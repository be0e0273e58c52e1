#pragma once

namespace App {

// The shared windows (common/dialogs, common/controls) reach this program's store, title, icon, placement on the
// display under test, consent, key handling and quitting flag through these services.
void InstallSharedServices();

} // namespace App
