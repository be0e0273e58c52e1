/*
 * Passes a press on a caption on to the check box or radio button it belongs to. mousePressEvent
 * hands the position to Event_MouseDown, which searches the parent's descendants by name and
 * optional index, and falls back to QLabel when the label has no link.
 */
#include "common/controls/StaticTextEX.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QRadioButton>

StaticTextEX::StaticTextEX(QWidget* parent) : QLabel(parent) {}

StaticTextEX::StaticTextEX(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool StaticTextEX::Event_MouseDown(int x, int) {
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    if (LinkCtl.isEmpty())
        return false;
    // A press to the right of the text is taken but changes nothing: with text 80 pixels wide, x =
    // 80 still acts and x = 81 does not.
    if (MouseDownOnTextOnly && x > textWidth)
        return true;
    QWidget* holder = parentWidget();
    if (!holder)
        return true;
    // Names are compared without regard to case, and the search goes on after a match, so every
    // matching control is acted on.
    const QString wanted = LinkCtl.toLower();
    for (QWidget* control : holder->findChildren<QWidget*>()) {
        if (control->objectName().toLower() != wanted)
            continue;
        if (LinkCtlIndex >= 0) {
            bool numbered = false;
            // A control without the property yields an invalid variant, numbered stays false and
            // the control is passed over.
            const qlonglong index = control->property(kControlIndexProperty).toLongLong(&numbered);
            if (!numbered || index != LinkCtlIndex)
                continue;
        }
        if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            // setChecked emits toggled but not clicked, so code that has to notice a press on the
            // caption must listen to toggled.
            if (radio->isEnabled() && !radio->isChecked())
                radio->setChecked(true);
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            if (box->isEnabled())
                box->setChecked(!box->isChecked());
        }
    }
    return true;
}

void StaticTextEX::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (Event_MouseDown(at.x(), at.y())) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}
