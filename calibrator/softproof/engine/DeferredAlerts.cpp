/*
 * Queues alert texts and hands them over in batches; the record of posted texts outlives each
 * batch, so repeats stay out.
 */
#include "calibrator/softproof/engine/DeferredAlerts.h"

namespace softproof {

bool DeferredAlerts::Post(const QString& message) {
    if (!mPosted.insert(message).second)
        return false;
    mPending.append(message);
    return true;
}

QStringList DeferredAlerts::TakePending() {
    QStringList pending;
    pending.swap(mPending);
    return pending;
}

} // namespace softproof
