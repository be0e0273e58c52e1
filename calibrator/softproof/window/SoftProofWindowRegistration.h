#pragma once

namespace softproof {

// Makes this window the one the application's soft-proof command opens: built (its opening runs), filled with the
// default content, then shown modally by the command.
void RegisterSoftProofWindow();

} // namespace softproof
