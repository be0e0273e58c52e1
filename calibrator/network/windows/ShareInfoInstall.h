#pragma once

// The calibration program's reports put in place (ShareInfoLocal.h): the report's sections, the error dialog's
// sender, the unhandled-error handler's, and the notice, once a session, of a report that did not reach the server.
namespace ShareInfoLocal {

// Installs the sections and the senders; call once the global objects exist.
void Install();

} // namespace ShareInfoLocal
