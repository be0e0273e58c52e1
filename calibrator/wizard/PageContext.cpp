/*
 * Forwards each request to the session it points to, at the moment of the call; without a session,
 * Session() throws while the others answer an empty pointer, 0 or do nothing.
 */
#include "calibrator/wizard/PageContext.h"

#include "calibrator/state/DisplaySession.h"
#include "platform/framework/RuntimeException.h"

DisplaySession& PageContext::Session() const {
    if (!session)
        throw framework::NilObjectException(QStringLiteral("PageContext: no display session"));
    return *session;
}

const std::shared_ptr<Lutrix>& PageContext::Display() const {
    // The function returns a reference, so the empty answer has to be a static that outlives the
    // call.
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
