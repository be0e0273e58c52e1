/*
 * Runs the gamut measurement as a dialogue between a worker and the main thread. Event_Run sends a
 * message and suspends on that message's number; Event_UpdateUI passes it through Handle to the
 * method that does the window or host work, which then resumes the same number. The two numbers
 * must match for the worker to go on. The done and failed messages are not waited for: the worker
 * ends, and the main thread finishes the run alone.
 */
#include "analyzer/measurements/gamut/GammutThread.h"

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/ResultText.h"
#include "analyzer/measurements/steps/MeasuringSteps.h"
#include "analyzer/measurements/steps/TestScreen.h"
#include "analyzer/measurements/task/TestHost.h"
#include "analyzer/texts/Ravel_Strings1.h"

#include <QDomDocument>

namespace {

const QString kWhere = QStringLiteral("where");
const QString kPatchKey = QStringLiteral("patch");
const QString kReadingsKey = QStringLiteral("readings");

} // namespace

GammutThread::GammutThread(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token)
    : Task(std::move(token)), mHost(host), mScreen(screen) {}

// The body reads this object's host: its worker ends before the object does.
GammutThread::~GammutThread() { EndWorker(); }

GammutThread& GammutThread::Start(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token,
                                  int64_t& currentThread, std::shared_ptr<GammutThread>& kept) {
    currentThread = kTestNumber;
    // The new test is built before the assignment drops the previous one. If this was the last
    // reference to it, its destructor ends its worker here, before the new worker starts.
    kept = std::make_shared<GammutThread>(host, screen, std::move(token));
    kept->Run();
    return *kept;
}

// Worker thread. It touches nothing but the sensor and its own messages: every wait ends at once when the run is
// cancelled, and the body then returns without a further message.
void GammutThread::Event_Run() {
    Measurements& sensor = mHost.Sensor();
    UpdateUI({{kWhere, qlonglong(kPlaceSensor)}});
    if (!Suspend(kPlaceSensor))
        return;
    UpdateUI({{kWhere, qlonglong(kShowPatches)}});
    if (!Suspend(kShowPatches))
        return;
    GamutReadings taken;
    for (int patch = 0; patch < GamutReadings::kPatches; ++patch) {
        UpdateUI({{kWhere, qlonglong(kPatch)}, {kPatchKey, patch}});
        if (!Suspend(kPatch))
            return;
        const std::optional<XYZColor> reading = sensor.TryMeasure();
        // Checked before the reading itself, so that a run cancelled during a measurement ends
        // silently even when that measurement also failed.
        if (Stopped())
            return;
        if (!reading) {
            UpdateUI({{kWhere, qlonglong(kReadingFailed)}});
            return;
        }
        taken.readings[size_t(patch)] = *reading;
    }
    UpdateUI({{kWhere, qlonglong(kDone)}, {kReadingsKey, taken.ToMessage()}});
}

void GammutThread::Event_UpdateUI(const QVariantMap& message) {
    // A message without "where" is dropped here, because its missing value would convert to 0,
    // which is kPlaceSensor, and open the prompt.
    if (message.contains(kWhere))
        MeasuringSteps::AbandonOnError(*this, mHost, [this, &message] { Handle(message); });
}

void GammutThread::Handle(const QVariantMap& message) {
    switch (message.value(kWhere).toLongLong()) {
    case kPlaceSensor:
        PlaceSensor();
        break;
    case kShowPatches:
        ShowPatches();
        break;
    case kPatch:
        ShowPatch(message);
        break;
    case kDone:
        Done(message);
        break;
    case kReadingFailed:
        Fail();
        break;
    default:
        break;
    }
}

void GammutThread::PlaceSensor() {
    mScreen.ShowTarget();
    mHost.HideMain();
    mHost.CorrectionOff();
    // No Resume follows a prompt that was not confirmed: the run is then abandoned, and the
    // worker's wait ends through the cancelled token instead.
    if (MeasuringSteps::PlaceSensor(*this, mHost, mScreen))
        Resume(kPlaceSensor);
}

void GammutThread::ShowPatches() {
    mScreen.ShowPatch();
    mScreen.HideTarget();
    MeasuringSteps::ShowProgress(*this, mHost, mScreen);
    Resume(kShowPatches);
}

void GammutThread::ShowPatch(const QVariantMap& message) {
    // The default of -1 makes a message without a patch number fail the range check; a default of
    // 0 would paint black as if it had been asked for.
    const int patch = message.value(kPatchKey, -1).toInt();
    if (patch < 0 || patch >= GamutReadings::kPatches)
        return;
    mScreen.PaintPatch(GamutReadings::Patches()[size_t(patch)]);
    Resume(kPatch);
}

void GammutThread::Done(const QVariantMap& message) {
    // The readings are checked again on arrival, so a list with a value that is not finite ends in
    // Fail and leaves mReadings empty, which also makes Report refuse.
    mReadings = GamutReadings::FromMessage(message.value(kReadingsKey));
    if (!mReadings) {
        Fail();
        return;
    }
    MeasuringSteps::HideProgress(mScreen);
    mHost.RestoreCorrection();
    Report(mHost.Document());
    mHost.NextTest(kTestNumber);
}

void GammutThread::Fail() { MeasuringSteps::Fail(mHost, Measurements::kNoReading()); }

bool GammutThread::Report(QDomDocument& document) const {
    QDomElement root = document.documentElement();
    if (!mReadings || root.isNull())
        return false;
    // The element's name is an XML name, the same in every language, so that results files read back anywhere.
    QDomElement gamut = document.createElement(Ravel_Strings1::kXMLGamutElementName());
    root.appendChild(gamut);
    const auto& r = mReadings->readings;
    // The written order differs from the measuring order, so each name is paired with its index:
    // white is written second but comes from readings[4], and red third from readings[1].
    const std::pair<const char*, GamutReadings::Patch> children[] = {{"black", GamutReadings::kBlack},
                                                                     {"white", GamutReadings::kWhite},
                                                                     {"red", GamutReadings::kRed},
                                                                     {"green", GamutReadings::kGreen},
                                                                     {"blue", GamutReadings::kBlue}};
    for (const auto& [name, patch] : children)
        ResultText::AddTextElement(document, gamut, QString::fromLatin1(name), ResultText::XYZ2Str(r[patch]));
    return true;
}
