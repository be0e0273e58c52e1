#include "calibrator/softproof/window/ToggleLabel.h"

#include <QCheckBox>
#include <QMouseEvent>

namespace softproof {

bool ToggleLabel::MouseDown(int, int) {
    if (!mBox)
        return false;
    // A click on the box itself changes it the same way: its clicked signal carries the handler.
    mBox->click();
    return true;
}

void ToggleLabel::mousePressEvent(QMouseEvent* event) {
    if (isEnabled() && MouseDown(event->position().toPoint().x(), event->position().toPoint().y()))
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

} // namespace softproof
