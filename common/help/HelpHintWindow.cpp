/*
 * Builds a tool window filled edge to edge by one text area, which callers reach through Log().
 */
#include "common/help/HelpHintWindow.h"

#include <QVBoxLayout>

HelpHintWindow::HelpHintWindow(const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      mLog(new QPlainTextEdit(this)) {
    setWindowTitle(title);
    // Closing deletes the window, so it must be created with new, and a pointer kept to it is dead
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(1, 1);
    setMaximumSize(32000, 32000);
    resize(800, 200);
    mLog->setObjectName(QStringLiteral("Log"));
    mLog->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The hint is one line high: the text area takes whatever size the window gets.
    mLog->setMinimumSize(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout then puts no size limits of its own on the window.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(mLog);
    layout->activate();
}
