#pragma once

#include "common/dialogs/HackWindow.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

class Lutrix;
class QLabel;
class QPushButton;

// The shared error dialog: the application icon, the message, the reporting class and method, the code in decimal
// and hexadecimal, OK and "Get Online Help". Titled with the application's name and version.
//
// A report leaves the machine only when the user agreed to sharing (DialogServices::SharingAllowed): OK then sends
// it in the background for an error with a code; Help sends it and opens the help page the reply names, but only
// an https page on the help host or the report server's host. Without that agreement Help asks whether this one
// report may go; yes sends it (and opens the page its reply names), no opens the program's local help instead.
// The sending itself is the report sender's; without one nothing is sent.
class DisplayErrorDial : public HackWindow {
    Q_OBJECT
public:
    // What an error report carries to the usage-report service.
    struct ErrorReport {
        int64_t code = 0;
        QString msg;
        QString where;
        QStringList stack;      // the raw frames of the call stack when the button was pressed
        QStringList cleanStack; // the same frames as readable lines
        QString exceptionType = QStringLiteral("CheckErrorDialog");
        bool helpWanted = false; // true: sent at once, the reply names the help page; false: in the background
    };
    // Sends a report and gives the address of the help page the reply names (its text trimmed), if any. Without a
    // sender nothing is sent.
    using ReportSender = std::function<std::optional<QUrl>(const ErrorReport& report)>;
    static ReportSender SetReportSender(ReportSender sender);
    // The sender of both programs: the report (common/network/ShareInfo.h) on the display display() gives, written
    // as reportName; Help waits for the reply, OK sends in the background.
    static ReportSender ShareInfoSender(std::function<Lutrix*()> display, const QString& reportName);
    // The host whose https pages the Help button may open ($TAMSIN_HELP_HOST); empty opens none.
    static QString HelpHost();
    // Whether a help page named by a reply may be opened: https on the help host or the report server's host.
    static bool IsAllowedHelpPage(const QUrl& page);
    // Opens the program's local help for errors; false when it has none. Installed by each program.
    using LocalHelp = std::function<bool()>;
    static LocalHelp SetLocalHelp(LocalHelp help);
    // The question Help asks before it sends a report the user has not agreed to in general.
    static QString kSendReportQuestion(const QString& language = {});

    // Every showing passes through ShowModal; tests install a hook that inspects the dialog and presses its buttons
    // instead of blocking (an empty function removes it).
    using ShowHook = std::function<void(DisplayErrorDial& dialog)>;
    static ShowHook SetShowHook(ShowHook hook);

    // The texts of the place and code lines for an error with a code: the last "/"-separated part of the place, a
    // blank and the method; the code in decimal, " (0x", the 64-bit value in upper-case hexadecimal and ")".
    static QString PlaceText(const QString& where, const QString& method);
    static QString CodeText(int64_t code);

    explicit DisplayErrorDial(QWidget* parent = nullptr);

    // Fills the dialog for an error: the message; with a non-zero code the place and code lines; with code 0 both
    // lines empty and the Help button hidden.
    void SetError(const QString& message, int64_t code, const QString& where, const QString& method);

    // Shows the dialog modally; returns when it is closed.
    void ShowModal();

    // Closes the dialog; for a report with a code, first sends it when the user agreed to sharing and Help has not
    // sent one yet.
    void PB_OK_Action();
    void PB_OK1_Action() { PB_OK_Action(); }
    // Sends the report (after asking, when the user has not agreed to sharing) and opens the help page its reply
    // names; without such a page says that there is none. Refused, it opens the local help. The dialog stays open.
    void PB_HELP_Action();

    // The current call stack, readable and as captured.
    static void GetStack(QStringList& readable, QStringList& raw);
    // Records and sends the report; the reply text (empty without a reply or a sender).
    QString SendErrorReport(bool helpWanted);

    int64_t mErrorCode = 0;
    bool mReportSent = false;
    QLabel* msg = nullptr;
    QLabel* where = nullptr;
    QLabel* what = nullptr;
    QLabel* Canvas1 = nullptr;
    QPushButton* PB_HELP = nullptr;
    QPushButton* PB_OK1 = nullptr;
    QPushButton* PB_OK = nullptr; // the same button as PB_OK1

protected:
    void Event_Open() override;
    virtual void Event_MouseEnter();
    virtual bool Event_KeyDown(const QString& key);

    void enterEvent(QEnterEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    // Escape and a close from the window system are OK, the box's only answer.
    void reject() override;
};
