#include "calibrator/network/windows/ShareInfoInstall.h"

#include "calibrator/core/Utils.h"
#include "calibrator/network/ShareInfoLocal.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/network/ShareInfo.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QTimer>

namespace ShareInfoLocal {

namespace {

bool gReportNotSentTold = false;

// A report the user agreed to share that did not reach the server is said once a session, not at every save. While
// a modal window is open (a measuring run saves and reports between its patches) it waits for that window to end.
void TellReportNotSent() {
    if (gReportNotSentTold)
        return;
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(1000, QCoreApplication::instance(), &TellReportNotSent);
        return;
    }
    gReportNotSentTold = true;
    framework::ShowMessageBox(kReportNotSent());
}

} // namespace

void Install(const DisplaySession& session) {
    UseSession(session);
    ShareInfo::Program program;
    program.name = Utils::GetApplicationName(false);
    program.version = Utils::GetApplicationVersion();
    program.language = Kestra_21_Strings::kLanguage();
    program.prefsFolderName = Utils::GetApplicationNameForRavelPrefsFolder();
    program.writeType = &WriteType;
    program.createRecord = &CreateRecord;
    ShareInfo::SetProgram(std::move(program));
    gReportNotSentTold = false;
    ShareInfo::SetUploadFailedNotice(&TellReportNotSent);

    // The dialog has asked for consent (or had it); Help waits for the reply, OK sends in the background. An error
    // report, raised anywhere in the program, describes the session's current display.
    DisplayErrorDial::SetReportSender(
        DisplayErrorDial::ShareInfoSender([] { return SessionDisplay(); }, QStringLiteral("Report")));
    // The handler has checked the consent.
    App::SetErrorReportHook([](const App::ErrorReport& report) {
        ShareInfo::SetError(report.errorNumber, report.message, report.place, report.className, report.stack,
                            report.rawStack);
        ShareInfo::SendReport(SessionDisplay(), QStringLiteral("Report"), true);
    });
}

} // namespace ShareInfoLocal
