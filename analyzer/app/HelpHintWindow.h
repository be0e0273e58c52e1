#pragma once

#include <QPlainTextEdit>
#include <QWidget>

// The hint window of the help authors: one text area that names the interactive help file looked for.
class HelpHintWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpHintWindow(QWidget* parent = nullptr);

    QPlainTextEdit* Log() const { return mLog; }

private:
    QPlainTextEdit* mLog;
};
