#pragma once

#include <QDomDocument>
#include <QDomElement>

class Lutrix;

// The analysis program's sections of the usage and error report (common/network/ShareInfo.h): the record kinds
// "ShareInfoRavel" and "ErrorReportRavel", one "Information" holding the "Monitor" fields per reported display,
// "Hardware", and with a saved analysis its results document ("Ravel") as the last child.
//
// Install puts these sections and the program's senders in place: the unhandled-error handler's, the error dialog's
// and its local help, and the stop of running uploads at quit.
namespace ShareInfoLocal {

void WriteType(QDomDocument& document, bool isError);
void CreateRecord(QDomDocument& document, QDomElement& parent, Lutrix* display, const QDomDocument* results);
void AddInformation(QDomDocument& document, QDomElement& parent, Lutrix& display);

// Installs the sections and the senders; call once the preference store exists.
void Install();
// The usage record of a saved analysis ("Ravel", with the results), when the user agreed to share; nothing otherwise.
void SendUsageRecord(const QDomDocument& results);

} // namespace ShareInfoLocal
