#pragma once

#include "analyzer/measurements/task/Task.h"
#include "plugins/lutrix/XYZColor.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OSDHost;
class QDomDocument;
class TestScreen;

// The worker of the white point at on-screen-menu settings: for each setting of the main window's list, in list
// order, the user sets the display's menu to it (the naming prompt, unless one default setting is measured), and
// the worker reads a black and then a white patch with the display's correction off.
//
// Messages ("where"), each answered before the worker goes on: 0 placement prompt, 1 correction off, windows up and
// the settings taken from the list, 2 setting "i" (naming prompt, then progress), 3 paint a patch (then the
// worker reads it), 4 the two readings of setting "i" or a failure, 5 correction restored (the worker ends). The
// names and readings are kept on the main thread.
class OSDThread : public Task {
    Q_OBJECT
public:
    // Failed: a reading failed (the sensor gave none); the run ends with the fault.
    enum class End { Measured, Abandoned, Failed };

    OSDThread(OSDHost& host, TestScreen& screen, std::shared_ptr<RunToken> run, bool measureOnce,
              std::function<void(End)> ended, QObject* parent = nullptr);
    // Wakes and joins the worker before the members its body uses go.
    ~OSDThread() override;

    // Main thread: appends the element "osd" with one "meas" per setting to the document's root.
    void Report(QDomDocument& document) const;

    // The progress window's Cancel, a closed prompt or a failed reading: the analysis is abandoned (once).
    void Abandon();

    // Per setting, in list order; filled on the main thread.
    QStringList titles;
    std::vector<XYZColor> blacks;
    std::vector<XYZColor> whites;

protected:
    void Event_Run() override;
    void Event_UpdateUI(const QVariantMap& message) override;
    // One reading; none when the sensor gave none.
    virtual std::optional<XYZColor> Measure();

private:
    bool MeasurePatch(const QColor& colour, std::optional<XYZColor>& reading);
    void Fail();

    OSDHost& mHost;
    TestScreen& mScreen;
    const bool mMeasureOnce;
    std::function<void(End)> mEnded;
    // The number of settings, written by the main thread before it answers message 1.
    int64_t mCount = 0;
};
