/*
 * Makes a frameless, untitled window, 300 by 300 at first, and opens it last.
 */
#include "common/dialogs/CrossHair.h"

CrossHair::CrossHair(QWidget* parent) : HackWindow(parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QString());
    resize(300, 300);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    Open();
}
