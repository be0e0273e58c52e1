/*
 * Shows an error to the user and, if sharing is allowed, passes a report of it to an installed
 * sender. The caller fills the labels and the error code, then calls ShowModal; the buttons lead
 * to the two action methods, which both send through SendReport. A flag in the dialog keeps OK
 * from repeating a report that Help already sent. The sender and the show hook are process-wide,
 * so they apply to every dialog instance.
 */
#include "calibrator/core/DisplayErrorDial.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/Utils.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
DisplayErrorDial::ShowHook gShowHook;
DisplayErrorDial::ReportSender gReportSender;
} // namespace

// Hands back the previous sender, so a caller can put it back afterwards. SetShowHook works the
// same way.
DisplayErrorDial::ReportSender DisplayErrorDial::SetReportSender(ReportSender sender) {
    ReportSender previous = std::move(gReportSender);
    gReportSender = std::move(sender);
    return previous;
}

QString DisplayErrorDial::HelpHost() { return qEnvironmentVariable("TAMSIN_HELP_HOST"); }

DisplayErrorDial::ShowHook DisplayErrorDial::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(gShowHook);
    gShowHook = std::move(hook);
    return previous;
}

DisplayErrorDial::DisplayErrorDial(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion());
    setModal(true);
    msg = new QLabel(this);
    where = new QLabel(this);
    what = new QLabel(this);
    // Plain text is forced because a QLabel otherwise guesses the format, and a message containing
    // tags would be rendered as markup.
    for (QLabel* label : {msg, where, what})
        label->setTextFormat(Qt::PlainText);
    PB_HELP = new QPushButton(Tolva3_10_Strings::IDS_GetHelp(), this);
    PB_OK = new QPushButton(QStringLiteral("OK"), this);
    PB_OK->setDefault(true);
    connect(PB_OK, &QPushButton::clicked, this, &DisplayErrorDial::PB_OK_Action);
    connect(PB_HELP, &QPushButton::clicked, this, &DisplayErrorDial::PB_HELP_Action);

    // Created without a parent; addLayout below gives it to the dialog's layout, which then owns
    // it.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PB_HELP);
    buttons->addStretch();
    buttons->addWidget(PB_OK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(msg);
    layout->addWidget(where);
    layout->addWidget(what);
    layout->addLayout(buttons);
}

void DisplayErrorDial::ShowModal() {
    // The hook runs in place of exec(), so no event loop starts and control returns as soon as the
    // hook does.
    if (gShowHook) {
        gShowHook(*this);
        return;
    }
    exec();
}

std::optional<QUrl> DisplayErrorDial::SendReport() {
    // Set before the sender is looked at, so the attempt counts even when no sender is installed
    // or no page comes back.
    mReportSent = true;
    if (!gReportSender)
        return std::nullopt;
    ErrorReport report;
    report.code = mErrorCode;
    report.msg = msg->text();
    report.where = where->text();
    report.stack = framework::CaptureCallStack();
    return gReportSender(report);
}

void DisplayErrorDial::PB_OK_Action() {
    // A code of 0 sends nothing here, though Help does send such a report. The page named in the
    // reply is ignored, and the dialog closes either way.
    if (mErrorCode != 0 && !mReportSent && Globals::SharingAllowed())
        SendReport();
    accept();
}

void DisplayErrorDial::PB_HELP_Action() {
    // No report leaves the machine unless the user agreed to sharing; without a report there is no help page.
    const std::optional<QUrl> page = Globals::SharingAllowed() ? SendReport() : std::nullopt;
    // The reply is data: only an https page on the help host is opened.
    const QString host = HelpHost();
    // The host must match exactly apart from letter case, so subdomains are refused. The
    // empty-host test is needed because a URL without a host would otherwise equal an unset help
    // host.
    if (page && page->isValid() && page->scheme() == QLatin1String("https") && !host.isEmpty() &&
        page->host().compare(host, Qt::CaseInsensitive) == 0) {
        App::OpenURL(*page);
        return;
    }
    framework::ShowMessageBox(Tolva3_10_Strings::IDS_NoHelpAvailable());
}
