/*
 * Opens and shows its window from within the constructor, so creating one is enough to display it.
 */
#include "common/dialogs/TeenyWindow.h"

TeenyWindow::TeenyWindow(QWidget* parent) : HackWindow(parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Untitled"));
    resize(10, 10);
    setMinimumSize(10, 10);
    setMaximumSize(32000, 32000);
    Open();
    setVisible(true);
}
