#pragma once

// The calibration program's reports put in place (ShareInfoLocal.h): the report's sections, the error dialog's
// sender, the unhandled-error handler's, and the notice, once a session, of a report that did not reach the server.
class DisplaySession;

namespace ShareInfoLocal {

// Installs the sections and the senders on the session, whose current display and display list the reports
// describe; call once the global objects exist. The session outlives the reports.
void Install(const DisplaySession& session);

} // namespace ShareInfoLocal
