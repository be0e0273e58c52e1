/*
 * Connects the framework's plain message boxes and its beep to Qt Widgets through two callbacks
 * that capture nothing; exec() holds the caller until the box is closed.
 */
#include "platform/framework/WidgetAlerts.h"

#include "platform/framework/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace framework {

void UseWidgetAlerts() {
    SetPlainMessageBox([](const QString& text, MessageIcon icon) {
        QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                        MessageBoxTitle(), DisplayedLines(text), QMessageBox::Ok);
        box.exec();
    });
    SetBeeper([] { QApplication::beep(); });
}

} // namespace framework
