#include "calibrator/softproof/window/ToggleLabel.h"

#include <QCheckBox>
#include <QMouseEvent>

namespace softproof {

bool ToggleLabel::MouseDown(int, int) {
    if (!mBox)
        return false;
    // The change of value raises the box's own handler, as a click on the box does; a disabled box changes too.
    mBox->setChecked(!mBox->isChecked());
    return true;
}

void ToggleLabel::mousePressEvent(QMouseEvent* event) {
    if (isEnabled() && MouseDown(event->position().toPoint().x(), event->position().toPoint().y()))
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

} // namespace softproof
