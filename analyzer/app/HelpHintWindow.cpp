#include "analyzer/app/HelpHintWindow.h"

#include "analyzer/texts/Ravel_Strings1.h"

#include <QVBoxLayout>

HelpHintWindow::HelpHintWindow(QWidget* parent) : QWidget(parent, Qt::Window), mLog(new QPlainTextEdit(this)) {
    setWindowTitle(Ravel_Strings1::IDS_Help());
    setAttribute(Qt::WA_DeleteOnClose);
    resize(800, 200);
    mLog->setObjectName(QStringLiteral("Log"));
    mLog->setReadOnly(true);
    mLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The hint is one line high: the text area takes whatever size the window gets.
    mLog->setMinimumSize(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(mLog);
    layout->activate();
}
