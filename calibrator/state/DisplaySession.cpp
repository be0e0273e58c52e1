/*
 * Keeps the current-display slot in step with the display list and announces changes. Switching,
 * replacing and restoring first alter the list and then go through Refresh, the one place that
 * updates the slot and emits currentChanged. RunSwap builds on this to lend a run a fresh
 * correction object and put the old one back.
 */
#include "calibrator/state/DisplaySession.h"

#include "calibrator/state/Globals.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

namespace {

// The number the display list takes for a kind of correction object.
int64_t ListKind(lutrix::correction::Kind kind) {
    switch (kind) {
    case lutrix::correction::Kind::Gray:
        return 1;
    case lutrix::correction::Kind::GrayBalanced:
        return 2;
    case lutrix::correction::Kind::PerChannel:
        return 3;
    }
    return 0;
}

} // namespace

// The members are references to the caller's slots, so assigning mCurrent changes the caller's
// pointer, and the slots must outlive the session.
DisplaySession::DisplaySession(std::shared_ptr<LutrixTracker>& list, std::shared_ptr<Lutrix>& current,
                               std::shared_ptr<Probex>& sensor)
    : mList(list), mCurrent(current), mSensor(sensor) {}

DisplaySession& DisplaySession::Program() {
    static DisplaySession session(Globals::gGammaTracker, Globals::gGamma, Globals::gSensor);
    return session;
}

int64_t DisplaySession::Count() const { return mList ? mList->GetCount() : 0; }

void DisplaySession::Refresh() {
    std::shared_ptr<Lutrix> now = mList ? mList->GetCurrentGammaObject() : nullptr;
    if (now == mCurrent)
        return;
    // The slot is updated before the signal, so receivers calling Current already get the new
    // object.
    mCurrent = std::move(now);
    emit currentChanged();
}

void DisplaySession::MakeCurrent(int64_t index) {
    if (!mList)
        return;
    mList->SetCurrentGammaObject(index);
    Refresh();
}

void DisplaySession::ReplaceCurrent(lutrix::correction::Kind kind) {
    if (!mList)
        return;
    mList->ReplaceCurrent(ListKind(kind));
    Refresh();
}

void DisplaySession::Restore(std::shared_ptr<Lutrix>& previous) {
    // Emptied before the list is touched, so previous is given up even when RestoreCurrent refuses
    // the object.
    const std::shared_ptr<Lutrix> object = std::move(previous);
    previous.reset();
    if (object && mList && mList->RestoreCurrent(object))
        Refresh();
}

DisplaySession::RunSwap::RunSwap(DisplaySession& session, const QString& owner) : mSession(session) {
    if (!session.List())
        throw framework::NilObjectException(owner + QStringLiteral(": no display list"));
    // This copy must come before ReplaceCurrent, whose Refresh overwrites the slot that Current
    // refers to.
    mPrevious = session.Current();
    session.ReplaceCurrent(lutrix::correction::Kind::Gray);
}

// After Keep or an earlier GiveBack mPrevious is empty, so this does nothing.
DisplaySession::RunSwap::~RunSwap() { GiveBack(); }

void DisplaySession::RunSwap::Replace(lutrix::correction::Kind kind) { mSession.ReplaceCurrent(kind); }

void DisplaySession::RunSwap::Settle(int64_t outcome) {
    if (outcome == kCompleted)
        Keep();
    else
        GiveBack();
}

void DisplaySession::RunSwap::Keep() { mPrevious.reset(); }

void DisplaySession::RunSwap::GiveBack() { mSession.Restore(mPrevious); }
