/*
 * Measures the grey ramp on a worker while the main thread does the window and correction work.
 * Event_Run sends numbered messages and, where it needs the main thread to have finished, suspends
 * until Event_UpdateUI resumes the same number. The readings gather in a list local to the worker
 * and cross over in one message, so mSets needs no lock. The callback mEnded may be empty and is
 * tested before each call.
 */
#include "analyzer/measurements/tone/LuminanceThread.h"

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/ResultText.h"
#include "analyzer/measurements/steps/TestScreen.h"
#include "analyzer/measurements/tone/TestReadings.h"
#include "analyzer/measurements/tone/ToneHost.h"

#include <QDomDocument>
#include <QPointer>
#include <QVariantList>

#include <thread>

namespace {

const QString kWhere = QStringLiteral("where");
const QString kColour = QStringLiteral("colour");
const QString kLum = QStringLiteral("lum");
const QString kFailed = QStringLiteral("failed");

} // namespace

LuminanceThread::LuminanceThread(ToneHost& host, TestScreen& screen, std::shared_ptr<RunToken> run,
                                 std::function<void(End)> ended, QObject* parent)
    : Task(std::move(run), parent), mHost(host), mScreen(screen), mEnded(std::move(ended)) {}

// A subclass's own part is already destroyed here, so a subclass whose Measure uses its own
// members has to stop the worker in its own destructor.
LuminanceThread::~LuminanceThread() { EndWorker(); }

// Dividing by kLevels - 1 makes the last level exactly 1: level 4 is 4 / 8 = 0.5 and level 8 is 8
// / 8.
QColor LuminanceThread::Level(int i) {
    const double v = double(i) / double(kLevels - 1);
    return QColor::fromRgbF(float(v), float(v), float(v));
}

std::optional<XYZColor> LuminanceThread::Measure() { return mHost.Sensor().TryMeasure(); }

void LuminanceThread::Event_Run() {
    UpdateUI({{kWhere, 1}});
    // The main thread switches the correction off in its handler of 2, after the placement prompt has closed.
    UpdateUI({{kWhere, 2}});
    // A false Suspend ends the run without message 4, so no set is appended for it.
    if (!Suspend(2))
        return;
    QVariantList lum;
    for (int i = 0; i < kLevels; ++i) {
        UpdateUI({{kWhere, 3}, {kColour, Level(i)}});
        // The reading has to wait until the patch is painted, or it could belong to the level
        // before.
        if (!Suspend(3))
            return;
        const std::optional<XYZColor> reading = Measure();
        // One missing reading fails the whole run; the levels already read are not sent.
        if (!reading) {
            UpdateUI({{kWhere, 4}, {kFailed, true}});
            return;
        }
        lum.append(TestReadings::Pack(*reading));
        std::this_thread::yield();
    }
    // The set goes ahead of message 5, so that it is already in mSets when mEnded reports Measured
    // and the receiver may call Report at once.
    UpdateUI({{kWhere, 4}, {kLum, lum}});
    UpdateUI({{kWhere, 5}});
    Suspend(5);
}

// On false, lum may be partly filled, so the caller has to drop it.
bool LuminanceThread::ReadingsFromMessage(const QVariantMap& message, std::array<XYZColor, kLevels>& lum) const {
    const QVariantList list = message.value(kLum).toList();
    if (message.value(kFailed).toBool() || list.size() != kLevels)
        return false;
    for (int i = 0; i < kLevels; ++i) {
        const std::optional<XYZColor> reading = TestReadings::Unpack(list[i]);
        if (!reading)
            return false;
        lum[size_t(i)] = *reading;
    }
    return true;
}

void LuminanceThread::Abandon() {
    if (Stopped())
        return;
    if (mEnded)
        mEnded(End::Abandoned);
}

void LuminanceThread::Event_UpdateUI(const QVariantMap& message) {
    if (!message.contains(kWhere))
        return;
    // Text that is not a number converts to 0 and falls to the default branch.
    switch (message.value(kWhere).toInt()) {
    case 1:
        mScreen.ShowTarget();
        mHost.HideMain();
        // The prompt offers only OK; closing it another way abandons the analysis rather than leaving the
        // worker to go on without a placed sensor.
        if (!mScreen.PlaceSensor())
            Abandon();
        return;
    case 2: {
        mHost.CorrectionOff();
        mScreen.ShowPatch();
        // The token is cancelled when this runs: the abandonment goes on without Abandon's check.
        mScreen.ShowProgress(
            [self = QPointer<LuminanceThread>(this)] {
                // The window may call this after the object is deleted; self is then null and
                // nothing happens.
                if (self && self->mEnded)
                    self->mEnded(End::Abandoned);
            },
            Token());
        mScreen.CloseTarget();
        Resume(2);
        return;
    }
    case 3:
        mScreen.PaintPatch(message.value(kColour).value<QColor>());
        Resume(3);
        return;
    case 4: {
        mScreen.HideProgress();
        mScreen.HidePatch();
        Set set;
        if (!ReadingsFromMessage(message, set.lum)) {
            // A failed run sends no message 5, so the correction has to come back here.
            mHost.RestoreCorrection();
            if (!Stopped() && mEnded)
                mEnded(End::Failed);
            return;
        }
        // The name is read when the readings arrive, not when the run starts.
        set.title = mHost.GammaPresetName();
        mSets.push_back(std::move(set));
        return;
    }
    case 5:
        mHost.RestoreCorrection();
        // The worker is released before mEnded runs, so a later join does not wait on a suspended
        // worker.
        Resume(5);
        if (mEnded)
            mEnded(End::Measured);
        return;
    default:
        return;
    }
}

// Each call adds another "tone" element and keeps mSets. The readings carry no level, so their
// order, black to white, is what identifies them.
void LuminanceThread::Report(QDomDocument& document) const {
    QDomElement root = document.documentElement();
    QDomElement tone = document.createElement(QStringLiteral("tone"));
    root.appendChild(tone);
    for (const Set& set : mSets) {
        QDomElement element = document.createElement(QStringLiteral("set"));
        tone.appendChild(element);
        ResultText::AddTextElement(document, element, QStringLiteral("title"), set.title);
        for (const XYZColor& reading : set.lum)
            ResultText::AddTextElement(document, element, QStringLiteral("lum"), ResultText::XYZ2Str(reading));
    }
}
