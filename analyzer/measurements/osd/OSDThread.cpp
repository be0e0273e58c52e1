/*
 * Runs the measurement as an exchange between two threads: the worker body in Event_Run posts a
 * numbered message and waits on that number, and Event_UpdateUI does the window and host work for
 * it on the main thread before resuming the same number. Readings are taken on the worker but
 * stored on the main thread, so they travel inside message 4. A handler that returns without
 * resuming leaves the worker waiting, which is how a closed prompt holds the sequence. The outcome
 * reaches the owner through mEnded, and Report writes the stored values afterwards.
 */
#include "analyzer/measurements/osd/OSDThread.h"

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/ResultText.h"
#include "analyzer/measurements/osd/OSDHost.h"
#include "analyzer/measurements/steps/TestScreen.h"
#include "analyzer/measurements/tone/TestReadings.h"
#include "analyzer/texts/Ravel_Strings1.h"

#include <QDomDocument>
#include <QPointer>

namespace {

const QString kWhere = QStringLiteral("where");
const QString kIndex = QStringLiteral("i");
const QString kColour = QStringLiteral("colour");
const QString kBlack = QStringLiteral("black");
const QString kWhite = QStringLiteral("white");
const QString kFailed = QStringLiteral("failed");

} // namespace

OSDThread::OSDThread(OSDHost& host, TestScreen& screen, std::shared_ptr<RunToken> run, bool measureOnce,
                     std::function<void(End)> ended, QObject* parent)
    : Task(std::move(run), parent), mHost(host), mScreen(screen), mMeasureOnce(measureOnce), mEnded(std::move(ended)) {}

OSDThread::~OSDThread() { EndWorker(); }

std::optional<XYZColor> OSDThread::Measure() { return mHost.Sensor().TryMeasure(); }

// False means the wait was ended and the body must return. A sensor that gave nothing still yields
// true with an empty reading, so the caller checks both.
bool OSDThread::MeasurePatch(const QColor& colour, std::optional<XYZColor>& reading) {
    UpdateUI({{kWhere, 3}, {kColour, colour}});
    // The reading may start only once the patch is painted; without this wait the sensor could
    // still see the previous colour.
    if (!Suspend(3))
        return false;
    reading = Measure();
    return true;
}

void OSDThread::Event_Run() {
    UpdateUI({{kWhere, 0}});
    if (!Suspend(0))
        return;
    UpdateUI({{kWhere, 1}});
    if (!Suspend(1))
        return;
    // mCount is valid only after wait 1. Two settings give the messages 0, 1, 2, 3, 3, 4, 2, 3, 3,
    // 4, 5; an empty list goes from 1 straight to 5.
    for (int64_t i = 0; i < mCount; ++i) {
        UpdateUI({{kWhere, 2}, {kIndex, qlonglong(i)}});
        if (!Suspend(2))
            return;
        std::optional<XYZColor> black, white;
        if (!MeasurePatch(QColor::fromRgbF(0.0f, 0.0f, 0.0f), black))
            return;
        // Without a black reading the white patch is skipped; white then stays empty and the check
        // below reports the failure.
        if (black && !MeasurePatch(QColor::fromRgbF(1.0f, 1.0f, 1.0f), white))
            return;
        if (!black || !white) {
            UpdateUI({{kWhere, 4}, {kFailed, true}});
            return;
        }
        UpdateUI({{kWhere, 4},
                  {kIndex, qlonglong(i)},
                  {kBlack, TestReadings::Pack(*black)},
                  {kWhite, TestReadings::Pack(*white)}});
        if (!Suspend(4))
            return;
    }
    // The main thread restores the correction in its handler of 5.
    UpdateUI({{kWhere, 5}});
}

// Does nothing once the run is stopped, so a prompt that returns after a cancel does not report a
// second ending.
void OSDThread::Abandon() {
    if (Stopped())
        return;
    if (mEnded)
        mEnded(End::Abandoned);
}

// The correction is restored even when the run is already stopped; only the callback depends on
// that.
void OSDThread::Fail() {
    mHost.RestoreCorrection();
    if (!Stopped() && mEnded)
        mEnded(End::Failed);
}

void OSDThread::Event_UpdateUI(const QVariantMap& message) {
    if (!message.contains(kWhere))
        return;
    switch (message.value(kWhere).toInt()) {
    case 0:
        mScreen.ShowTarget();
        mHost.HideMain();
        // The prompt's OK is the one release of the worker; closing it another way abandons the analysis.
        if (mScreen.PlaceSensor())
            Resume(0);
        else
            Abandon();
        return;
    case 1: {
        mHost.CorrectionOff();
        mScreen.ShowPatch();
        mScreen.CloseTarget();
        // The run works on this copy of the list. Both vectors get its length, so one index fits
        // all three, and everything is written before Resume(1) lets the worker read mCount.
        titles = mHost.OSDSettings();
        blacks.assign(size_t(titles.size()), XYZColor{});
        whites.assign(size_t(titles.size()), XYZColor{});
        mCount = titles.size();
        Resume(1);
        return;
    }
    case 2: {
        const qsizetype i = message.value(kIndex).toLongLong();
        if (i < 0 || i >= titles.size())
            return;
        // The prompt's Measure only ends the prompt: the worker is released once, below, so it cannot pass the
        // wait after its next message before that message is carried out.
        if (!mMeasureOnce) {
            const QString text = Ravel_Strings1::kSetOSDTo() + QStringLiteral(" '") + titles[i] + QLatin1Char('\'');
            if (!mScreen.AskSetting(text)) {
                Abandon();
                return;
            }
            // The run can be cancelled while the prompt is open; the progress window must not come
            // up after that.
            if (Stopped())
                return;
        }
        // The token is cancelled when this runs: the abandonment goes on without Abandon's check.
        mScreen.ShowProgress(
            [self = QPointer<OSDThread>(this)] {
                // The callback can outlive this object; the QPointer is then null and the call has
                // no effect.
                if (self && self->mEnded)
                    self->mEnded(End::Abandoned);
            },
            Token());
        Resume(2);
        return;
    }
    case 3:
        mScreen.PaintPatch(message.value(kColour).value<QColor>());
        Resume(3);
        return;
    case 4: {
        mScreen.HideProgress();
        // The worker's failure message carries no index, so -1 stands in for it. An index out of
        // range or a reading that does not unpack takes the same failure path.
        const qsizetype i = message.value(kIndex, -1).toLongLong();
        const std::optional<XYZColor> black = TestReadings::Unpack(message.value(kBlack));
        const std::optional<XYZColor> white = TestReadings::Unpack(message.value(kWhite));
        if (message.value(kFailed).toBool() || i < 0 || i >= titles.size() || !black || !white) {
            mScreen.HidePatch();
            Fail();
            return;
        }
        blacks[size_t(i)] = *black;
        whites[size_t(i)] = *white;
        Resume(4);
        return;
    }
    case 5:
        mHost.RestoreCorrection();
        mScreen.HidePatch();
        if (mEnded)
            mEnded(End::Measured);
        return;
    default:
        return;
    }
}

// Expects a document that has a root, since appending to a null element adds nothing. An empty
// list still gives an "osd" element without children.
void OSDThread::Report(QDomDocument& document) const {
    QDomElement root = document.documentElement();
    QDomElement osd = document.createElement(QStringLiteral("osd"));
    root.appendChild(osd);
    for (qsizetype i = 0; i < titles.size(); ++i) {
        QDomElement meas = document.createElement(QStringLiteral("meas"));
        osd.appendChild(meas);
        ResultText::AddTextElement(document, meas, QStringLiteral("title"), titles[i]);
        ResultText::AddTextElement(document, meas, QStringLiteral("black"), ResultText::XYZ2Str(blacks[size_t(i)]));
        ResultText::AddTextElement(document, meas, QStringLiteral("white"), ResultText::XYZ2Str(whites[size_t(i)]));
    }
}
