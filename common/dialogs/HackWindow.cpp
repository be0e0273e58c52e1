#include "common/dialogs/HackWindow.h"

#include "common/dialogs/DialogServices.h"

#include <QEvent>
#include <QPainter>

HackWindow::HackWindow(QWidget* parent) : QDialog(parent) {
    // The window's own background colour stays on until the window opens.
    DialogServices::UseCustomBackColor(this);
    setAutoFillBackground(true);
}

void HackWindow::Open() {
    if (autoFillBackground())
        setAutoFillBackground(false);
    Event_Open();
}

void HackWindow::paintEvent(QPaintEvent*) {
    const QColor back = DialogServices::GetCustomBackColor();
    QPainter g(this);
    g.fillRect(0, 0, width() + 1, height() + 1, back);
    // A paint that arrives before the window has opened covers the surface once more.
    if (autoFillBackground() && !DialogServices::Quitting())
        g.fillRect(0, 0, g.device()->width(), g.device()->height(), back);
    Event_Paint(g);
}

void HackWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        mLostFocus = true;
        return;
    }
    if (mLostFocus) {
        mLostFocus = false;
        try {
            update();
            if (QWidget* main = DialogServices::MainWindow())
                main->update();
        } catch (...) {
            // A failed repaint request must not keep the activation from the subclass.
        }
    }
    Event_Activate();
}
