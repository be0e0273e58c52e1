#pragma once

#include "plugins/lutrix/CorrectionKind.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class Lutrix;
class LutrixTracker;
class Probex;

// The one owner of the display list, the current display's correction object and the sensor: whatever reads or
// switches the current display goes through a session. The program's session (Program) works on the global slots
// start-up fills; start-up hands it to the pages, jobs, windows and services, which never fetch it themselves. A test
// may make a session over slots of its own. currentChanged fires whenever the session sees the current display's
// object change; the windows that show the current display follow it.
class DisplaySession : public QObject {
    Q_OBJECT
public:
    DisplaySession(std::shared_ptr<LutrixTracker>& list, std::shared_ptr<Lutrix>& current,
                   std::shared_ptr<Probex>& sensor);

    // The program's session, over Globals::gGammaTracker, gGamma and gSensor: start-up reaches it here and hands it on.
    static DisplaySession& Program();

    const std::shared_ptr<LutrixTracker>& List() const { return mList; }
    // The current display's correction object, or none.
    const std::shared_ptr<Lutrix>& Current() const { return mCurrent; }
    // The sensor object, or none.
    const std::shared_ptr<Probex>& Sensor() const { return mSensor; }

    // Puts sensor in place of the sensor object (one taken earlier, as Cancel in the preferences does).
    void SetSensor(std::shared_ptr<Probex> sensor) { mSensor = std::move(sensor); }
    // The number of displays in the list, 0 without a list.
    int64_t Count() const;

    // Takes the current display's object from the list again (none without a list or a display).
    void Refresh();
    // Makes display index of the list the current one: the list's index, then the current object. Nothing happens
    // without a list.
    void MakeCurrent(int64_t index);
    // Gives the current display a fresh correction object of that kind (LutrixTracker::ReplaceCurrent) and takes it.
    void ReplaceCurrent(lutrix::correction::Kind kind);
    // Makes previous, an object ReplaceCurrent replaced, the current display's object again; previous is emptied, so
    // a second call does nothing.
    void Restore(std::shared_ptr<Lutrix>& previous);

    class RunSwap;

signals:
    void currentChanged();

private:
    std::shared_ptr<LutrixTracker>& mList;
    std::shared_ptr<Lutrix>& mCurrent;
    std::shared_ptr<Probex>& mSensor;
};

// A run's correction object: taken, the current display gets a fresh gray correction object for the run; the
// previous object comes back when the swap ends (or at GiveBack) unless the run keeps the new one (Keep). Without
// a display list it raises framework::NilObjectException ("<owner>: no display list") and swaps nothing.
class DisplaySession::RunSwap {
public:
    RunSwap(DisplaySession& session, const QString& owner);
    ~RunSwap();
    RunSwap(const RunSwap&) = delete;
    RunSwap& operator=(const RunSwap&) = delete;

    // Replaces the run's object once more (the gray-balanced recipes); the object of before the run stays the one
    // that comes back.
    void Replace(lutrix::correction::Kind kind);
    // The outcome a measuring window ends with when its run completed.
    static constexpr int64_t kCompleted = 1;
    // Settles the run by its outcome: a completed run keeps the new object, any other gives the previous back.
    void Settle(int64_t outcome);
    void Keep();
    void GiveBack();

    DisplaySession& Session() const { return mSession; }

private:
    DisplaySession& mSession;
    std::shared_ptr<Lutrix> mPrevious;
};
