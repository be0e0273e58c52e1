#include "calibrator/wizard/PageContext.h"

#include "calibrator/state/Globals.h"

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
