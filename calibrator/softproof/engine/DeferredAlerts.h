#pragma once

#include <QString>
#include <QStringList>

#include <set>

namespace softproof {

// Alerts raised where no modal box may open (paint handlers, transform rebuilds). Each message is kept at most once
// for the owner's life; the window takes the pending ones and shows them after the paint has ended.
class DeferredAlerts {
public:
    // Queues the message unless it was queued before. True when it was queued now.
    bool Post(const QString& message);
    // The messages queued since the last call, in order; they will not be queued again.
    QStringList TakePending();
    bool HasPending() const { return !mPending.isEmpty(); }

private:
    std::set<QString> mPosted;
    QStringList mPending;
};

} // namespace softproof
