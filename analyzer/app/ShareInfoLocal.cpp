/*
 * Builds this program's part of the usage and error reports and connects the code that sends them.
 * Install registers WriteType and CreateRecord with ShareInfo, then sets the hooks of the
 * unhandled-error handler and of the error dialog. SendUsageRecord relies on that registration, so
 * Install has to run first. Event_Open calls Install before globals::Constructor has set the
 * display and the tracker, so the callbacks read both from globals at the time of a report.
 */
#include "analyzer/app/ShareInfoLocal.h"

#include "analyzer/app/AppQuit.h"
#include "analyzer/app/globals.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpGlobals.h"
#include "common/network/ShareInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QUrl>

namespace ShareInfoLocal {

// The document must already have its root element, as the type is added beneath it.
void WriteType(QDomDocument& document, bool isError) {
    QDomElement root = document.documentElement();
    ShareInfo::AddTextElement(document, root, QStringLiteral("ReportType"),
                              isError ? QStringLiteral("ErrorReportRavel") : QStringLiteral("ShareInfoRavel"));
}

void AddInformation(QDomDocument& document, QDomElement& parent, Lutrix& display) {
    QDomElement information = ShareInfo::AddElement(document, parent, QStringLiteral("Information"));
    ShareInfo::AddMonitor(document, information, display);
}

// Each display that ReportedDisplays returns gets its own Information element. With no results, or
// with a results document that has no root element, the record ends after the hardware.
void CreateRecord(QDomDocument& document, QDomElement& parent, Lutrix* display, const QDomDocument* results) {
    for (Lutrix* each : ShareInfo::ReportedDisplays(display, globals::gGammaTracker.get()))
        AddInformation(document, parent, *each);
    ShareInfo::AddHardware(document, parent, globals::gGamma.get(), globals::gGammaTracker.get());
    // The results' root element ("Ravel"), whatever declaration stands before it.
    if (results && !results->documentElement().isNull())
        ShareInfo::AppendXML(document, results->documentElement());
}

void Install() {
    ShareInfo::Program program;
    // These texts are read once, when Install runs; the two callbacks below look at the globals
    // anew for each report.
    program.name = globals::GetApplicationName();
    program.version = globals::GetApplicationVersion();
    program.language = globals::kLanguage();
    program.prefsFolderName = globals::GetApplicationNameForRavelPrefsFolder();
    program.writeType = &WriteType;
    program.createRecord = &CreateRecord;
    ShareInfo::SetProgram(std::move(program));

    // The handler has checked the consent; the reply is not used.
    App::SetReportHooks({[](const App::ErrorReport& report) {
                             // SendReport takes no error details as arguments, so they are stored
                             // through SetError first.
                             ShareInfo::SetError(report.errorNumber, report.message, report.place, report.className,
                                                 report.stack, report.rawStack);
                             ShareInfo::SendReport(report.display, QStringLiteral("ReportRavel"), true);
                         },
                         [] { ShareInfo::CleanUpThreads(); }});
    // The dialog has asked for consent (or had it).
    DisplayErrorDial::SetReportSender(
        DisplayErrorDial::ShareInfoSender([] { return globals::gGamma.get(); }, QStringLiteral("ReportRavel")));
    // Without an engine or a help folder the callback returns false and opens nothing.
    DisplayErrorDial::SetLocalHelp([] {
        const UniHelpEngine* engine = UniHelpGlobals::UniHelp.get();
        if (!engine || !engine->HelpFolder)
            return false;
        UniHelpGlobals::UniHelp->Run(QFileInfo(engine->HelpFolder->filePath(engine->HomePage)));
        return true;
    });
}

void SendUsageRecord(const QDomDocument& results) {
    // The consent is tested here because, unlike the senders in Install, this function has no
    // caller that is known to have asked.
    if (!App::ErrorReportAllowed())
        return;
    ShareInfo::SendReport(globals::gGamma.get(), QStringLiteral("Ravel"), false, &results);
}

} // namespace ShareInfoLocal
