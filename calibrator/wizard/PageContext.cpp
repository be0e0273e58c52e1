#include "calibrator/wizard/PageContext.h"

#include "calibrator/state/DisplaySession.h"

const std::shared_ptr<Lutrix>& PageContext::Display() const {
    static const std::shared_ptr<Lutrix> none;
    return session ? session->Current() : none;
}

const std::shared_ptr<Probex>& PageContext::Sensor() const {
    static const std::shared_ptr<Probex> none;
    return session ? session->Sensor() : none;
}

const std::shared_ptr<LutrixTracker>& PageContext::DisplayList() const {
    static const std::shared_ptr<LutrixTracker> none;
    return session ? session->List() : none;
}

int64_t PageContext::DisplayCount() const { return session ? session->Count() : 0; }

void PageContext::MakeDisplayCurrent(int64_t index) const {
    if (session)
        session->MakeCurrent(index);
}

PageContext ProgramPageContext() {
    // The program keeps its current display in its session: start-up fills it, the display chooser and the matching
    // route switch it, and the pages follow it through their context.
    return PageContext{&DisplaySession::Program()};
}
