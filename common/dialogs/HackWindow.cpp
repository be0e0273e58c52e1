#include "common/dialogs/HackWindow.h"

#include "common/dialogs/DialogServices.h"

#include <QEvent>
#include <QPainter>

HackWindow::HackWindow(QWidget* parent) : QDialog(parent) {}

void HackWindow::Open() {
    if (autoFillBackground())
        setAutoFillBackground(false);
    Event_Open();
}

void HackWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(0, 0, width() + 1, height() + 1, DialogServices::GetCustomBackColor());
    Event_Paint(g);
}

void HackWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        update();
        if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr)
            main->update();
        Event_Activate();
    }
}
