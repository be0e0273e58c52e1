#include "calibrator/wizard/PageContext.h"

#include "calibrator/state/Globals.h"
#include "platform/framework/RuntimeException.h"

const std::shared_ptr<Lutrix>& PageContext::Display() const {
    static const std::shared_ptr<Lutrix> none;
    return display ? *display : none;
}

const std::shared_ptr<Probex>& PageContext::Sensor() const {
    static const std::shared_ptr<Probex> none;
    return sensor ? *sensor : none;
}

PageContext ProgramPageContext() {
    // The program keeps its current display in this slot: start-up fills it, the display chooser and the matching
    // route switch it, and the pages follow it through their context.
    return PageContext{&Globals::gGamma, &Globals::gSensor};
}

Lutrix& PresentDisplay(const std::shared_ptr<Lutrix>& display, const char* where) {
    if (!display)
        throw framework::NilObjectException(QStringLiteral("%1: no current display object").arg(QLatin1String(where)));
    return *display;
}
