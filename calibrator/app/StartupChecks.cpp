#include "calibrator/app/StartupChecks.h"

#include "calibrator/app/SoftwareUpdate.h"
#include "calibrator/app/WhatsNew.h"
#include "calibrator/network/ServerRequest.h"
#include "calibrator/network/WhatsNewCheck.h"
#include "calibrator/network/windows/DownloadProgress.h"
#include "calibrator/network/windows/SoftwareUpdateCheckDialog.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "common/network/NetworkSettings.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "common/records/MonitorList.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace StartupChecks {

namespace {

// How often the main thread looks whether the next result is in.
constexpr int kLookMs = 50;
// The announcement gets the five seconds the monitor list gives its version service.
constexpr int kAnnouncementSeconds = 5;

// The three checks of one start, from their requests to their results.
class Checks : public QObject {
public:
    Checks() {
        mStarted.whatsNew = mWhatsNew->FinishCreateSelf();
        // The update check shows no window while it waits in the background; its gate may hold it back.
        mStarted.update = mUpdate->FinishCreateSelf(true, false);
        mAnnouncement->Start(network::NetworkSettings::Address(network::NetworkSettings::UpdateServer(),
                                                               network::NetworkSettings::MonitorListVersionPath()));
        mLook.setInterval(kLookMs);
        connect(&mLook, &QTimer::timeout, this, &Checks::Next);
    }

    void Show() {
        if (!mLook.isActive())
            mLook.start();
    }

    // Ends the checks: at once, or once the result on show has been answered.
    void Abort() {
        AbandonRequests();
        if (!mShowing)
            delete this;
    }
    bool Done() const { return mStep == Step::Done || mAborted; }

private:
    enum class Step { WhatsNew, Update, MonitorList, Done };

    // Nothing more is shown, and every request is told to end before any is waited for.
    void AbandonRequests() {
        mAborted = true;
        mLook.stop();
        if (mWhatsNew)
            mWhatsNew->Abandon();
        if (mUpdate)
            mUpdate->AbandonRequest();
        if (mAnnouncement)
            mAnnouncement->Abandon();
    }

    // Shows the results that are in, in their order. A window shown serves events: no result is shown inside another.
    // Once the program quits, nothing more is shown.
    void Next() {
        if (mShowing)
            return;
        mShowing = true;
        while (!mAborted && !App::fQuitting && mStep != Step::Done && Ready()) {
            ShowResult();
            mStep = Step(int(mStep) + 1);
        }
        mShowing = false;
        if (App::fQuitting)
            AbandonRequests();
        if (Done()) {
            // Released from the event loop this slot was called from, once the slot has returned.
            mLook.stop();
            deleteLater();
        }
    }

    bool Ready() const {
        switch (mStep) {
        case Step::WhatsNew:
            return !mStarted.whatsNew || mWhatsNew->Ended();
        case Step::Update:
            return !mStarted.update || mUpdate->ReplyEnded();
        case Step::MonitorList:
            return mAnnouncement->Ended();
        case Step::Done:
            break;
        }
        return true;
    }

    void ShowResult() {
        switch (mStep) {
        case Step::WhatsNew:
            App::DoWhatsNewCheck(*mWhatsNew, mStarted.whatsNew, false);
            mWhatsNew.reset();
            break;
        case Step::Update:
            if (mStarted.update)
                App::FinishSoftwareUpdateCheck(*mUpdate);
            mUpdate->close();
            // Releasing the check writes back the preferences its result changed.
            mUpdate.reset();
            break;
        case Step::MonitorList:
            if (mAnnouncement->ErrorCode() == 0 &&
                MonitorList::AnnouncedIsNew(mAnnouncement->Status(), QString::fromUtf8(mAnnouncement->Body()))) {
                // A list over 100 KiB shows its progress, with Cancel.
                DownloadProgress::Install();
                // Only a list installed is news to the records; the mark is set on the main thread.
                MonitorList::DownloadNewVersion(
                    [](bool replaced) {
                        if (replaced)
                            QMetaObject::invokeMethod(
                                qApp,
                                [] { DisplayInfo::SetAll(QStringLiteral("NewMonitorList"), QStringLiteral("1")); },
                                Qt::QueuedConnection);
                    },
                    QString::fromUtf8(mAnnouncement->Body()));
            }
            mAnnouncement.reset();
            break;
        case Step::Done:
            break;
        }
    }

    std::unique_ptr<WhatsNewCheck> mWhatsNew = std::make_unique<WhatsNewCheck>();
    std::unique_ptr<SoftwareUpdateCheckDialog> mUpdate = std::make_unique<SoftwareUpdateCheckDialog>();
    std::unique_ptr<ServerRequest> mAnnouncement =
        std::make_unique<ServerRequest>(MonitorList::kMaxAnnouncementBytes, kAnnouncementSeconds);
    struct {
        bool whatsNew = false;
        bool update = false;
    } mStarted;
    Step mStep = Step::WhatsNew;
    QTimer mLook;
    bool mShowing = false;
    bool mAborted = false;
};

QPointer<Checks> gChecks;

} // namespace

bool Allowed() {
    if (!Globals::gNewPrefs)
        return false;
    XmlPreferences& prefs = *Globals::gNewPrefs;
    // Until the first-run questions are answered, no answer counts as yes.
    return !prefs.GetValueBoolean(PrefKeys::kFirstRun) && prefs.GetValueBoolean(PrefKeys::kSUCheck);
}

void Start() {
    Abort();
    gChecks = new Checks;
}

void ShowResults() {
    if (gChecks)
        gChecks->Show();
}

bool Pending() { return gChecks && !gChecks->Done(); }

void Abort() {
    if (gChecks)
        gChecks->Abort();
}

} // namespace StartupChecks
