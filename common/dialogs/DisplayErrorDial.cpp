/*
 * Builds a fixed-size modal error box, fills it through SetError and turns its two buttons into
 * reports and help pages. Three process-wide hooks, set from outside, decide how the box is shown,
 * how a report is sent and which local help opens. Keys and window closes are steered to the OK
 * button, so its handler can send a report before the box closes. Help checks the address in the
 * reply before opening it. SetError has to run before ShowModal, because a code of 0 hides Help
 * and keeps OK from sending.
 */
#include "common/dialogs/DisplayErrorDial.h"

#include "common/controls/CursorControl.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/KeyHandling.h"
#include "common/network/NetworkSettings.h"
#include "common/network/ShareInfo.h"
#include "common/shell/RuntimeExceptionExtension.h"
#include "platform/framework/KeyText.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "platform/l10n/Localization.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The hooks live in function-local statics, built at first use, so an installer may run even while
// other static objects are still being built.
DisplayErrorDial::ShowHook& ShowHookStorage() {
    static DisplayErrorDial::ShowHook hook;
    return hook;
}
DisplayErrorDial::ReportSender& SenderStorage() {
    static DisplayErrorDial::ReportSender sender;
    return sender;
}
DisplayErrorDial::LocalHelp& LocalHelpStorage() {
    static DisplayErrorDial::LocalHelp help;
    return help;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, int width, int height, bool multiLine) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(left, top, width, height);
    // Plain text keeps markup characters in a message as they are instead of letting the label
    // read them as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(multiLine);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x9A, 0x9A, 0x9A));
    label->setPalette(palette);
    return label;
}

} // namespace

DisplayErrorDial::ReportSender DisplayErrorDial::SetReportSender(ReportSender sender) {
    // Moving out leaves the stored function in an unspecified state, so the assignment must follow
    // before anything tests or calls it.
    ReportSender previous = std::move(SenderStorage());
    SenderStorage() = std::move(sender);
    return previous;
}

DisplayErrorDial::ReportSender DisplayErrorDial::ShareInfoSender(std::function<Lutrix*()> display,
                                                                 const QString& reportName) {
    // display is called at each send, not when the sender is made; an empty function passes a null
    // display.
    return [display = std::move(display), reportName](const ErrorReport& report) -> std::optional<QUrl> {
        ShareInfo::SetError(report.code, report.msg, report.where, report.exceptionType, report.cleanStack,
                            report.stack);
        const QString reply = ShareInfo::SendReport(display ? display() : nullptr, reportName, report.helpWanted);
        if (reply.isEmpty())
            return std::nullopt;
        // Strict parsing turns a malformed reply into an invalid address rather than a repaired
        // one, and IsAllowedHelpPage rejects invalid addresses.
        return QUrl(reply, QUrl::StrictMode);
    };
}

QString DisplayErrorDial::HelpHost() { return qEnvironmentVariable("TAMSIN_HELP_HOST"); }

bool DisplayErrorDial::IsAllowedHelpPage(const QUrl& page) {
    if (!page.isValid() || page.scheme() != QLatin1String("https") || page.host().isEmpty())
        return false;
    const QString help = HelpHost();
    // Hosts are compared whole and without case, so a subdomain of the help host does not match
    // it. An empty help host leaves only the report server's host.
    return (!help.isEmpty() && page.host().compare(help, Qt::CaseInsensitive) == 0) ||
           network::NetworkSettings::IsOnReportServerHost(page);
}

DisplayErrorDial::LocalHelp DisplayErrorDial::SetLocalHelp(LocalHelp help) {
    LocalHelp previous = std::move(LocalHelpStorage());
    LocalHelpStorage() = std::move(help);
    return previous;
}

QString DisplayErrorDial::kSendReportQuestion(const QString& language) {
    return l10n::Lookup(QStringLiteral("DisplayErrorDial.kSendReportQuestion"),
                        QStringLiteral(u"Online help for this error needs an error report to be sent to Corvane. "
                                       u"It holds no personal information.\r\rSend this report? Cancel opens the "
                                       u"help on this computer instead."),
                        language);
}

DisplayErrorDial::ShowHook DisplayErrorDial::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(ShowHookStorage());
    ShowHookStorage() = std::move(hook);
    return previous;
}

QString DisplayErrorDial::PlaceText(const QString& where, const QString& method) {
    const qsizetype slash = where.lastIndexOf(QLatin1Char('/'));
    // For "shell/Window" and "Open" the slash is at 5, mid(6) gives "Window" and the result is
    // "Window Open"; a place without a slash stays whole.
    return (slash < 0 ? where : where.mid(slash + 1)) + QLatin1Char(' ') + method;
}

QString DisplayErrorDial::CodeText(int64_t code) {
    // 26 gives "26 (0x1A)". The cast to unsigned shows a negative code as its 64-bit pattern, so
    // -1 gives "-1 (0xFFFFFFFFFFFFFFFF)". Only the digits are upper-cased, which keeps the x
    // small.
    return QString::number(code) + QStringLiteral(" (0x") + QString::number(static_cast<quint64>(code), 16).toUpper() +
           QLatin1Char(')');
}

DisplayErrorDial::DisplayErrorDial(QWidget* parent) : HackWindow(parent) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(600, 300);

    msg = MakeLabel(this, "msg", 96, 14, 484, 212, true);
    where = MakeLabel(this, "where", 20, 162, 560, 20, false);
    what = MakeLabel(this, "what", 20, 194, 560, 40, true);
    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(20, 17, 64, 64);
    Canvas1->setFocusPolicy(Qt::NoFocus);

    PB_OK1 = new QPushButton(DialogServices::Text().ok, this);
    PB_OK1->setObjectName(QStringLiteral("PB_OK1"));
    PB_OK1->setGeometry(492, 253, 88, 22);
    // An auto-default button in a QDialog becomes the default while it has the focus. With that
    // off on both buttons, OK stays the default even when Help is focused.
    PB_OK1->setAutoDefault(false);
    PB_OK = PB_OK1;
    PB_HELP = new QPushButton(DialogServices::Text().getHelp, this);
    PB_HELP->setObjectName(QStringLiteral("PB_HELP"));
    PB_HELP->setGeometry(20, 253, 175, 22);
    PB_HELP->setAutoDefault(false);
    setTabOrder(PB_OK1, PB_HELP);
    // OK is the answer to Return, Enter and Escape; Get Help only asks for help and leaves the box open.
    KeyHandling::SetAnswerButtons(PB_OK1, PB_OK1);

    connect(PB_OK1, &QPushButton::clicked, this, &DisplayErrorDial::PB_OK_Action);
    connect(PB_HELP, &QPushButton::clicked, this, &DisplayErrorDial::PB_HELP_Action);
    // Last, because Open raises Event_Open, which needs Canvas1. During construction the call
    // reaches this class's override, not one of a subclass.
    Open();
}

void DisplayErrorDial::Event_Open() {
    Canvas1->setPixmap(
        QPixmap::fromImage(DialogServices::Icon().scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    setWindowTitle(DialogServices::WindowTitle());
    update();
}

void DisplayErrorDial::SetError(const QString& message, int64_t code, const QString& place, const QString& method) {
    mErrorCode = code;
    msg->setText(framework::DisplayedLines(message));
    if (code != 0) {
        where->setText(PlaceText(place, method));
        what->setText(CodeText(code));
        PB_HELP->setVisible(true);
    } else {
        where->clear();
        what->clear();
        PB_HELP->setVisible(false);
    }
}

void DisplayErrorDial::ShowModal() {
    // The hook stands in for exec, so the call returns as soon as the hook does.
    if (ShowHookStorage()) {
        ShowHookStorage()(*this);
        return;
    }
    exec();
}

void DisplayErrorDial::GetStack(QStringList& readable, QStringList& raw) {
    // An exception is thrown and caught at once only to obtain its stack; both lists come from the
    // same object and so describe the same capture.
    try {
        throw framework::RuntimeException();
    } catch (const framework::RuntimeException& here) {
        readable = RuntimeExceptionExtension::CleanStack(&here);
        raw = here.Stack();
    }
}

QString DisplayErrorDial::SendErrorReport(bool helpWanted) {
    if (!SenderStorage())
        return {};
    ErrorReport report;
    // The texts are taken from the labels, so where holds class and method together as PlaceText
    // joined them. exceptionType keeps its default.
    report.code = mErrorCode;
    report.msg = msg->text();
    report.where = where->text();
    GetStack(report.cleanStack, report.stack);
    report.helpWanted = helpWanted;
    const std::optional<QUrl> page = SenderStorage()(report);
    return page ? page->toString().trimmed() : QString();
}

void DisplayErrorDial::PB_OK_Action() {
    if (mErrorCode != 0 && !mReportSent && DialogServices::SharingAllowed())
        SendErrorReport(false);
    accept();
}

void DisplayErrorDial::PB_HELP_Action() {
    // Set before the question and the sending, so a later OK sends no second report, even when
    // this one is refused or brings no page.
    mReportSent = true;
    // Without the user's general agreement, this one report goes only when the user says so here.
    if (!DialogServices::SharingAllowed()) {
        AlertDialog question(kSendReportQuestion(), true, DialogServices::Icon(), false, 0);
        AlertDialog::ShowModal(question);
        if (question.DidCancel()) {
            // Refused, nothing is sent. The message appears when no local help is installed or
            // when it returns false.
            if (!LocalHelpStorage() || !LocalHelpStorage()())
                framework::ShowMessageBox(DialogServices::Text().noHelpAvailable);
            return;
        }
    }
    // The reply is data: only an https page on the configured hosts is opened.
    const QString reply = SendErrorReport(true);
    const QUrl page(reply, QUrl::StrictMode);
    if (!reply.isEmpty() && IsAllowedHelpPage(page)) {
        DialogServices::OpenUrl(page);
        return;
    }
    framework::ShowMessageBox(DialogServices::Text().noHelpAvailable);
}

void DisplayErrorDial::Event_MouseEnter() {
    CursorControl::CursorShow(false);
    setCursor(Qt::ArrowCursor);
}

void DisplayErrorDial::enterEvent(QEnterEvent* event) {
    HackWindow::enterEvent(event);
    Event_MouseEnter();
}

bool DisplayErrorDial::Event_KeyDown(const QString& key) { return DialogServices::ProcessKeyDown(this, key); }

void DisplayErrorDial::keyPressEvent(QKeyEvent* event) {
    // A key that pushed a button stops here; passed on, QDialog could act on Return or Escape a
    // second time.
    if (Event_KeyDown(framework::KeyText(event)))
        return;
    HackWindow::keyPressEvent(event);
}

// Pushing the button marked as cancel, which is OK, runs PB_OK_Action and so keeps its report
// step. With OK disabled nothing is pushed and the plain reject closes the box.
void DisplayErrorDial::reject() {
    if (!KeyHandling::PushNormalButton(this, 1))
        HackWindow::reject();
}
