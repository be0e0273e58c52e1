#include "analyzer/measurements/osd/OSDTest.h"

#include "analyzer/measurements/Measurements.h"
#include "analyzer/measurements/osd/OSDHost.h"
#include "analyzer/texts/Ravel_Strings1.h"

OSDTest::OSDTest(OSDHost& host, TestScreen& screen) : mHost(host), mScreen(screen) {}

// Destroying the object wakes and joins its worker.
OSDTest::~OSDTest() = default;

// The test object may be released from inside its own message handler: it goes when the event loop next runs.
void OSDTest::Release() {
    mRunActive = false;
    if (mThread)
        mThread.release()->deleteLater();
}

void OSDTest::OnYes() {
    if (mRunActive)
        return;
    mOnce = false;
    mHost.ClearOSDSettings();
    mHost.ShowMainPage(12, QStringLiteral("txtOSDSetting"));
}

void OSDTest::OnNo(const std::shared_ptr<RunToken>& run) {
    if (mRunActive)
        return;
    mOnce = true;
    mHost.ClearOSDSettings();
    mHost.AddOSDSetting(Ravel_Strings1::kOSDPreset1());
    Start(run);
}

QString OSDTest::OnAdd() {
    const QString name = mHost.OSDSettingTyped();
    if (name.isEmpty())
        return Ravel_Strings1::kEnterOSDSetting();
    mHost.AddOSDSetting(name);
    mHost.SetOSDSettingTyped({});
    return {};
}

QString OSDTest::OnNext(const std::shared_ptr<RunToken>& run) {
    if (mRunActive)
        return {};
    // A name typed but not added is the setting meant; with none at all the user is asked for one, as Add asks.
    if (mHost.OSDSettings().isEmpty() && !mHost.OSDSettingTyped().isEmpty())
        OnAdd();
    if (mHost.OSDSettings().isEmpty())
        return Ravel_Strings1::kEnterOSDSetting();
    Start(run);
    return {};
}

void OSDTest::Start(const std::shared_ptr<RunToken>& run) {
    if (!run || run->Cancelled())
        return;
    Release();
    mThread = std::make_unique<OSDThread>(mHost, mScreen, run, mOnce, [this](OSDThread::End end) { Ended(end); });
    mRunActive = mThread->Run();
}

void OSDTest::Ended(OSDThread::End end) {
    if (end != OSDThread::End::Measured) {
        Abandon(end == OSDThread::End::Failed ? Measurements::kNoReading() : QString());
        return;
    }
    mRunActive = false;
    mThread->Report(mHost.Document());
    mHost.NextTest(kTestNumber);
}

void OSDTest::Cancel() { Abandon({}); }

void OSDTest::Abandon(const QString& fault) {
    if (fault.isEmpty())
        mHost.AbandonRun();
    else
        mHost.FailRun(fault);
    mHost.RestoreCorrection();
    Release();
    if (mOnce)
        mHost.ClearOSDSettings();
}
