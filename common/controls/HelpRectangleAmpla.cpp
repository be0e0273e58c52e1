/*
 * Asks for help on pointer entry, choosing the extended variant by the area's object name, and
 * signals entry and exit.
 */
#include "common/controls/HelpRectangleAmpla.h"

#include "common/controls/ControlHelp.h"

#include <QStringList>

bool HelpRectangleAmpla::Extended() const {
    static const QStringList sliders = {QStringLiteral("WhitePointSliders"), QStringLiteral("GammaSlider"),
                                        QStringLiteral("BrightnessSlider")};
    // Evaluated at each entry, so a name set later still counts; letter case is ignored, and an
    // unnamed area gets the extended help.
    return sliders.contains(objectName(), Qt::CaseInsensitive) ? ControlHelp::IsConsona() : true;
}

void HelpRectangleAmpla::Event_MouseEnter() {
    ControlHelp::DisplayControlHelp(this, Extended());
    emit MouseEnter();
}

void HelpRectangleAmpla::enterEvent(QEnterEvent* event) {
    QFrame::enterEvent(event);
    Event_MouseEnter();
}

void HelpRectangleAmpla::Event_MouseExit() { emit MouseExit(); }

void HelpRectangleAmpla::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    Event_MouseExit();
}
