#pragma once

#include "calibrator/network/ServerRequest.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <cstdint>

class QDomElement;
class QProgressBar;
class QPushButton;

// The update check and the small window it runs in ("Checking for updates...", a moving bar and Cancel, which
// only hides the window). Construction copies the preferences "SU_Check" and "SU_CheckAfter"; destruction writes
// back those the check changed. The check asks the update server for "users/di_updates/<application name in small
// letters without blanks><major version>.xml", whose element "Macintosh" holds the entries "Update" (free update) and
// "Upgrade" (paid upgrade), each with "Version", "Build" and per interface language ("ENU" as fallback) "URL" and
// "Reason". A newer entry is offered in the update-available window: its OK opens the entry's page (only an https page
// on the update server's host), Later holds automatic checks back for seven days, and its don't-show-again box turns
// the automatic check off. A manual check that finds nothing newer shows the up-to-date window. Only a reply with a
// success status is read; a check that cannot reach the server, gets an error status or an unreadable document
// tells a user who asked what failed, and a check at start-up writes it to the log only.
class SoftwareUpdateCheckDialog : public QDialog {
public:
    // How long the check waits for the reply: 360 ticks (6 s).
    static constexpr int64_t kReplyWaitTicks = 360;
    // A check whose reply was read keeps its window up at least this long after the request went out: 120 ticks
    // (2 s), so that a fast reply does not only flash the window.
    static constexpr int64_t kMinimumShowTicks = 120;
    // The update document is a few entries; a longer reply is no update document.
    static constexpr int64_t kMaxReplyBytes = 64 * 1024;

    SoftwareUpdateCheckDialog();
    ~SoftwareUpdateCheckDialog() override;

    // The gate: true when a check is to run now, with the request sent and, when showWindow is set, the window
    // shown (none when the address was refused, which the wait then reports). An automatic check (at start-up) runs
    // only while "SU_Check" is true and no later day is stored in "SU_CheckAfter"; a manual one always runs. A check
    // run in the background (showWindow false) shows nothing until its result.
    bool FinishCreateSelf(bool automatic, bool showWindow = true);
    // Whether the request has ended, so that CheckForUpdateOrUpgrade reads the reply without waiting.
    bool ReplyEnded() const { return mRequest.Ended(); }
    void AbandonRequest() { mRequest.Abandon(); }
    // Waits for the reply while events are served, compares both entries with the running version and shows the
    // result. True only when the user had an offer's page opened. updateNewer and upgradeNewer are written only
    // when both entries were read; ask false shows no offer.
    bool CheckForUpdateOrUpgrade(bool offerUpdate, bool offerUpgrade, bool ask, bool& updateNewer, bool& upgradeNewer);

    // Whether version (major.minor.bug-fix, each the leading number of its field) is newer than the running
    // major, minor and bug-fix numbers; a version without a third field is never newer.
    static bool CheckVersion(int64_t major, int64_t minor, int64_t bug, const QString& version);
    // The running version: major.minor, then ".bug-fix" unless it is 0, then "-" and the build number while the
    // Control key is held.
    static QString GetAppVersionString();
    // The path of the update document on the update server.
    static QString RequestPath();
    // Replaces the first "#platform#", "#product#", "#version#" and "#lang#" (letter case aside) by the query
    // parameters "Platform=Mac", "Product=<name with _ for blanks>", "Version=<version>" and "Lang=<language>".
    static void MakeUrlToGoTo(QString& address);

    // The day a Later answer given at that moment holds automatic checks back to: seven days on, "yyyyMMdd".
    static QString LaterDay(const QDateTime& moment);

    // One entry of the update document.
    struct Product {
        QString version, build, url, reason;
    };
    enum class Reply { Read, Unreadable, EntryMissing };
    // Reads the reply's update document (outside input, through the XML front): the entries "Update" and
    // "Upgrade" of "Macintosh" into update and upgrade. Unreadable for a body that is not a readable document,
    // EntryMissing when an entry or one of its fields is missing; update and upgrade are then as passed or
    // part-filled, and not to be used.
    static Reply ReadUpdateDocument(const QByteArray& body, Product& update, Product& upgrade);

    void PB_Cancel_Action();

    bool mPrefCheckUpdate = true;
    QString mPrefCheckAfter;
    bool mAutomaticCheck = false;
    // The tick count just before the request went out and the window was shown; 0 before.
    int64_t mStartChecking = 0;
    int64_t mMajorVers = 0, mMinorVers = 0, mBugVers = 0;
    // The running build; it takes no part in any comparison.
    int64_t mBuildVers = 0;

private:
    static bool GetProductInfoFromXmlNode(const QDomElement& platform, const QString& entry, Product& product);
    bool CheckPostponed() const;
    void Failed(const QString& why);
    void CurrentIsLatest(const QString& latestVersion, const QString& latestBuild);
    bool AskForUpdateOrUpgrade(bool showUpdate, const Product& update, bool showUpgrade, const Product& upgrade);

    ServerRequest mRequest{kMaxReplyBytes};
    bool mShown = false;
    // The preferences as construction read them.
    struct {
        bool checkUpdate = true;
        QString checkAfter;
    } mLoaded;
    QProgressBar* mProgressBar = nullptr;
    QPushButton* mCancel = nullptr;
};
