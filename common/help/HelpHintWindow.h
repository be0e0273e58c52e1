#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

// The hint window of the help authors: a floating window over the program's windows with one text area, Log,
// that names the interactive help file looked for. Each program gives its own title (its "Help" text).
class HelpHintWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpHintWindow(const QString& title, QWidget* parent = nullptr);

    QPlainTextEdit* Log() const { return mLog; }

private:
    QPlainTextEdit* mLog;
};
