#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The shared error dialog: the message, the place and the code on three one-line labels, an OK button and the
// Help button. Titled with the application's name and version.
class DisplayErrorDial : public QDialog {
    Q_OBJECT
public:
    // What an error report carries to the usage-report service.
    struct ErrorReport {
        int64_t code = 0;
        QString msg;
        QString where;
        QStringList stack;
    };
    // Sends a report and gives the address of the help page the reply names, if any. Without one nothing is sent.
    using ReportSender = std::function<std::optional<QUrl>(const ErrorReport& report)>;
    static ReportSender SetReportSender(ReportSender sender);
    // The host whose https pages the Help button may open ($TAMSIN_HELP_HOST); empty opens none.
    static QString HelpHost();

    // Every showing passes through ShowModal; tests install a hook that inspects the dialog and presses its buttons
    // instead of blocking (an empty function removes it).
    using ShowHook = std::function<void(DisplayErrorDial& dialog)>;
    static ShowHook SetShowHook(ShowHook hook);

    explicit DisplayErrorDial(QWidget* parent = nullptr);

    // Shows the dialog modally; returns when it is closed.
    void ShowModal();

    // Closes the dialog; for a report with a code, first sends it when the user agreed to sharing.
    void PB_OK_Action();
    // When the user agreed to sharing, sends the report and opens the help page its reply names (https on the
    // help host only); otherwise, or without such a page, says that there is none.
    void PB_HELP_Action();

    int64_t mErrorCode = 0;
    QLabel* msg = nullptr;
    QLabel* where = nullptr;
    QLabel* what = nullptr;
    QPushButton* PB_HELP = nullptr;
    QPushButton* PB_OK = nullptr;

private:
    std::optional<QUrl> SendReport();

    bool mReportSent = false;
};
