#include "calibrator/softproof/engine/ImageControls.h"

#include <QWidget>

namespace softproof {

namespace {

// The control's own visibility setting, apart from whether its window is shown yet.
bool IsSetVisible(const QWidget* control) { return !control->isHidden(); }

} // namespace

void ShowImageControls(const QList<QWidget*>& group, bool visible) {
    if (group.isEmpty() || group.constFirst() == nullptr || IsSetVisible(group.constFirst()) == visible)
        return;
    for (QWidget* control : group)
        if (control)
            control->setVisible(visible);
}

void ShowFullscreenButton(QWidget* button, bool visible) {
    if (button && IsSetVisible(button) != visible)
        button->setVisible(visible);
}

} // namespace softproof
