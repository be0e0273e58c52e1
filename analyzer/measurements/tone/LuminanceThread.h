#pragma once

#include "analyzer/measurements/task/Task.h"
#include "plugins/lutrix/XYZColor.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDomDocument;
class TestScreen;
class ToneHost;

// The tone-response test's worker: one run measures the grey ramp of nine levels (components 0, 1/8, ... 1) with
// the display's correction off, one reading per level. The object is run again for every gamma preset of one
// test; each run that ends appends one set (the preset's name and its nine readings) after the sets of the
// earlier runs, so Report writes them all.
//
// Messages ("where"): 1 start (placement prompt), 2 correction off and windows up (worker waits), 3 paint a
// level (worker waits, then reads), 4 the run's readings or its failure, 5 correction restored (worker waits, then
// ends). The readings travel in message 4; the sets, the titles and the document are main-thread only.
class LuminanceThread : public Task {
    Q_OBJECT
public:
    static constexpr int kLevels = 9;
    struct Set {
        QString title;
        std::array<XYZColor, kLevels> lum{};
    };
    // How a run ended: its set was appended, or the user or a failure abandoned the analysis.
    // Failed: a reading failed (the sensor gave none); the run ends with the fault.
    enum class End { Measured, Abandoned, Failed };

    LuminanceThread(ToneHost& host, TestScreen& screen, std::shared_ptr<RunToken> run, std::function<void(End)> ended,
                    QObject* parent = nullptr);
    // Wakes and joins the worker before the members its body uses go.
    ~LuminanceThread() override;

    // The patch of grey level i (0 black ... 8 white).
    static QColor Level(int i);

    // Main thread: appends the element "tone" with one "set" per measured run to the document's root.
    void Report(QDomDocument& document) const;
    const std::vector<Set>& Sets() const { return mSets; }

    // The progress window's Cancel: the analysis is abandoned (once).
    void Abandon();

protected:
    void Event_Run() override;
    void Event_UpdateUI(const QVariantMap& message) override;
    // One reading; none when the sensor gave none.
    virtual std::optional<XYZColor> Measure();

private:
    bool ReadingsFromMessage(const QVariantMap& message, std::array<XYZColor, kLevels>& lum) const;

    ToneHost& mHost;
    TestScreen& mScreen;
    std::function<void(End)> mEnded;
    std::vector<Set> mSets;
};
