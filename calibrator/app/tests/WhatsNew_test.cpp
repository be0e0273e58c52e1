/*
 * Runs App::DoWhatsNewCheck against a local HTTP server and checks what the user would see and
 * what ends up in the preferences file. A test first writes a fresh store, chooses a server reply
 * or an address nobody answers, and installs a show hook that presses a button in the notice
 * window. After the check it compares the texts the hook collected, the recorded addresses and
 * alerts, and the keys read back from the file. The hook outlives a single window, so the fixture
 * removes it after every test.
 */
#include "calibrator/app/WhatsNew.h"
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/network/WhatsNewCheck.h"
#include "calibrator/network/tests/UpdateServerStandIn.h"
#include "calibrator/network/windows/TextPromptWindow.h"
#include "common/controls/BetterLookingButton.h"
#include "common/prefs/Hxu_Prefs.h"

#include <QDate>
#include <QFile>
#include <QLabel>

namespace {

using testsupport::LocalHttpServer;

// A day from today in the notice's form, month.day.year with two year digits.
QString Day(int fromToday) { return QDate::currentDate().addDays(fromToday).toString(QStringLiteral("M.d.yy")); }

// Seconds since 1904 local time of a day at midnight.
double DaySeconds(const QDate& day) {
    const QDateTime midnight(day, QTime(0, 0));
    // The zone offset turns UTC seconds into wall-clock seconds, and the constant is the span from
    // 1904 to 1970. Midnight on 1 January 1970 therefore gives exactly 2082844800 in any time
    // zone.
    return double(midnight.toSecsSinceEpoch() + midnight.offsetFromUtc() + int64_t{2082844800});
}

class WhatsNew : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // A fatal failure here keeps the test body from running, so no case is judged against a
        // server that never came up.
        ASSERT_TRUE(mServer.IsListening());
    }
    void TearDown() override {
        // A hook may hold references to a test's local variables, so it must be gone before
        // another test can show a window.
        TextPromptWindow::SetShowHook({});
        ShellFixture::TearDown();
    }

    // The version also goes into the reason text, so a shown "Notice 1.1" proves which notice was
    // used. Only the url is escaped; version and expiration go into the XML as given.
    static QByteArray Notice(const QString& version, const QString& expiration, const QString& url) {
        return QStringLiteral("<WhatsNew><ENU><Version>%1</Version><Expiration>%2</Expiration><URL>%3</URL>"
                              "<Reason>Notice %1</Reason></ENU></WhatsNew>")
            .arg(version, expiration, url.toHtmlEscaped())
            .toUtf8();
    }
    // Fresh stores holding the given last seen version and stored notice (nothing stored for an empty url).
    void Store(const QString& lastSeen, const QString& version, double expiry, const QString& url) {
        // The old file has to go before the reload, or keys written by the previous case would
        // still be there and decide this one.
        QFile::remove(UtilityPrefsFile());
        Globals::LoadPreferences();
        Hxu_Prefs& prefs = *Globals::gHxu_Prefs;
        prefs.SetValue(QStringLiteral("WhatsNewVersionLastSeen"), lastSeen, true);
        // Without a url only the last seen version is written, and the version and expiry
        // arguments are ignored.
        if (url.isEmpty())
            return;
        prefs.SetValue(QStringLiteral("WhatsNewVersionCurrent"), version, true);
        prefs.SetValue(QStringLiteral("WhatsNewExpiration"), expiry);
        prefs.SetValue(QStringLiteral("WhatsNewURL"), url, true);
        prefs.SetValue(QStringLiteral("WhatsNewReason"), QStringLiteral("Stored ") + version, true);
    }

    UpdateServerStandIn mStandIn;
    // The references bind to parts of mStandIn, so they have to be declared after it.
    LocalHttpServer& mServer = mStandIn.server;
    QStringList& mOpened = mStandIn.opened;
    QStringList& mAlerts = mStandIn.alerts;
};

// The decision on the five stored keys, the fetched notice and the clock.
TEST_F(WhatsNew, ShowsANoticeOncePerVersionAndOnRequest) {
    const QString page = QStringLiteral("https://127.0.0.1/news");
    const QString expired = QStringLiteral("The current What's New information has expired. It will be shown again "
                                           "once new information is available.");
    // Far enough ahead that a stored notice is still valid, so the offline cases depend only on
    // the last seen version and on who asked.
    const double future = DaySeconds(QDate::currentDate().addDays(30));
    enum Answer { LearnMore, Cancel };
    struct Case {
        const char* what;
        QString lastSeen;
        QString storedUrl; // a notice stored by an earlier fetch (version 3.0) when not empty
        QByteArray reply;  // empty: the server cannot be reached
        bool manual;
        Answer answer;
        QString shown; // the notice window's text; empty: no window
        bool withLink;
        QStringList opened;
        QString lastSeenAfter;
    };
    // Where a notice is shown, the last seen version becomes that notice's version, whichever
    // button is pressed; with the expired text or no window it stays as it was. An expiry of today
    // already counts as expired. A two-digit year is placed in this century, so 12.31.99 is still
    // to come, while 1.15.1999 is long past. A comparison part by part would put 1.10 above 1.9,
    // but that row expects no window and 1.9 kept.
    const Case cases[] = {
        {"first start", "0.0", {}, Notice("1.0", Day(30), page), false, Cancel, "Notice 1.0", true, {}, "1.0"},
        {"next start", "1.0", {}, Notice("1.0", Day(30), page), false, LearnMore, {}, false, {}, "1.0"},
        {"asked again", "1.0", {}, Notice("1.0", Day(30), page), true, LearnMore, "Notice 1.0", true, {page}, "1.0"},
        {"newer at start",
         "1.0",
         {},
         Notice("1.1", Day(30), page),
         false,
         LearnMore,
         "Notice 1.1",
         true,
         {page},
         "1.1"},
        {"1.10 is not above 1.9", "1.9", {}, Notice("1.10", Day(30), page), false, LearnMore, {}, false, {}, "1.9"},
        {"expired, asked", "1.0", {}, Notice("2.0", Day(-1), page), true, LearnMore, expired, false, {}, "1.0"},
        {"expires today", "1.0", {}, Notice("2.0", Day(0), page), true, LearnMore, expired, false, {}, "1.0"},
        {"expired and newer at start", "1.0", {}, Notice("2.0", Day(-1), page), false, LearnMore, {}, false, {}, "1.0"},
        {"year 99 is 2099",
         "1.0",
         {},
         Notice("2.0", "12.31.99", page),
         false,
         LearnMore,
         "Notice 2.0",
         true,
         {page},
         "2.0"},
        {"year 1999 stays", "1.0", {}, Notice("2.0", "1.15.1999", page), false, LearnMore, {}, false, {}, "1.0"},
        {"offline, asked, stored notice", "3.0", page, {}, true, LearnMore, "Stored 3.0", true, {page}, "3.0"},
        {"offline at start, stored notice seen", "3.0", page, {}, false, LearnMore, {}, false, {}, "3.0"},
        {"offline at start, stored notice unseen", "2.0", page, {}, false, Cancel, "Stored 3.0", true, {}, "3.0"},
        {"plain http page",
         "0.0",
         {},
         Notice("1.0", Day(30), "http://127.0.0.1/news"),
         false,
         LearnMore,
         "Notice 1.0",
         true,
         {},
         "1.0"},
        {"page on another host",
         "0.0",
         {},
         Notice("1.0", Day(30), "https://elsewhere.example/news"),
         false,
         LearnMore,
         "Notice 1.0",
         true,
         {},
         "1.0"},
        {"local file",
         "0.0",
         {},
         Notice("1.0", Day(30), "file:///etc/passwd"),
         false,
         LearnMore,
         "Notice 1.0",
         true,
         {},
         "1.0"},
        {"expiry without a year", "0.0", {}, Notice("1.0", "6.30", page), false, LearnMore, {}, false, {}, "0.0"},
        {"expiry in words", "0.0", {}, Notice("1.0", "June.30.30", page), false, LearnMore, {}, false, {}, "0.0"},
        {"no such day", "0.0", {}, Notice("1.0", "2.30.30", page), false, LearnMore, {}, false, {}, "0.0"},
    };
    for (const Case& c : cases) {
        // Names the row in each failure message, since a failed EXPECT does not stop the loop.
        SCOPED_TRACE(c.what);
        Store(c.lastSeen, QStringLiteral("3.0"), future, c.storedUrl);
        const QByteArray target = QByteArray("/") + WhatsNewCheck::kPath;
        // Each row picks its server anew, because an offline row leaves the variable pointing at a
        // port where no one answers. The empty reply set below is then not fetched.
        if (c.reply.isEmpty())
            qputenv("TAMSIN_UPDATE_SERVER", "http://127.0.0.1:1/");
        else
            mStandIn.Use();
        mServer.SetReply(target, LocalHttpServer::Answer(200, c.reply));
        QStringList shown;
        bool link = false;
        // When no window appears, link keeps its false and shown stays empty, which is what the
        // rows without a window expect. A second window would add a second text and fail the
        // comparison.
        TextPromptWindow::SetShowHook([&](TextPromptWindow& window) {
            shown << window.PromptText()->text();
            // isVisibleTo asks whether the button would show along with its window, so the answer
            // does not depend on the window being on screen already.
            link = window.CancelButton()->isVisibleTo(&window);
            // Cancel can be pressed only where it is offered; otherwise OK is the one way out of
            // the window.
            if (c.answer == Cancel && link)
                window.CancelButton_Action();
            else
                window.OKButton_Action();
        });
        // The lists belong to the fixture and last for the whole test, so entries from the
        // previous row have to be dropped.
        mOpened.clear();
        mAlerts.clear();
        App::DoWhatsNewCheck(c.manual);
        // No window means an empty list, not a list holding one empty text, so a window with a
        // blank prompt would fail.
        EXPECT_EQ(shown, c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        EXPECT_EQ(link, c.withLink);
        EXPECT_EQ(mOpened, c.opened);
        EXPECT_TRUE(mAlerts.isEmpty());
        // Read from the file rather than from the live preferences, so the value must have been
        // saved by the time the check returns.
        EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("WhatsNewVersionLastSeen")), c.lastSeenAfter);
    }
}

// A fetched notice is kept at once, its expiry as the day's date seconds at the time of day of the check; a
// notice whose expiry cannot be read is not kept.
TEST_F(WhatsNew, AFetchedNoticeIsKept) {
    mStandIn.Use();
    const QByteArray target = QByteArray("/") + WhatsNewCheck::kPath;
    TextPromptWindow::SetShowHook([](TextPromptWindow& window) { window.CancelButton_Action(); });
    // The last seen 5.0 is above the fetched 4.5, so storing the notice is tested apart from any
    // need to show it.
    Store(QStringLiteral("5.0"), {}, 0.0, {});
    mServer.SetReply(target, LocalHttpServer::Answer(200, Notice("4.5", "12.31.99", "https://127.0.0.1/n")));
    App::DoWhatsNewCheck(false);
    EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("WhatsNewVersionCurrent")), QStringLiteral("4.5"));
    EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("WhatsNewURL")), QStringLiteral("https://127.0.0.1/n"));
    EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("WhatsNewReason")), QStringLiteral("Notice 4.5"));
    const double expiry = FileValue(UtilityPrefsFile(), QStringLiteral("WhatsNewExpiration")).toDouble();
    // The stored value includes the time of day of the check, so only the day can be pinned down:
    // from midnight of 31 December 2099 up to, but not including, the next midnight.
    EXPECT_GE(expiry, DaySeconds(QDate(2099, 12, 31)));
    EXPECT_LT(expiry, DaySeconds(QDate(2100, 1, 1)));

    // The store is not reset here. Month 13 cannot be read, so 4.5 from the first fetch must
    // survive although 6.0 is the higher version.
    mServer.SetReply(target, LocalHttpServer::Answer(200, Notice("6.0", "13.1.30", "https://127.0.0.1/m")));
    App::DoWhatsNewCheck(false);
    EXPECT_EQ(FileValue(UtilityPrefsFile(), QStringLiteral("WhatsNewVersionCurrent")), QStringLiteral("4.5"));
}

// Asked for while nothing can be fetched and nothing was stored: the alert that there is nothing to show; at
// start-up nothing at all.
TEST_F(WhatsNew, NothingToShow) {
    qputenv("TAMSIN_UPDATE_SERVER", "http://127.0.0.1:1/");
    Store(QStringLiteral("0.0"), {}, 0.0, {});
    int windows = 0;
    TextPromptWindow::SetShowHook([&](TextPromptWindow& window) {
        ++windows;
        window.OKButton_Action();
    });
    // The silent start-up check comes first; the alert list is not cleared afterwards, so the
    // comparison below also shows that exactly one alert came from both checks together.
    App::DoWhatsNewCheck(false);
    EXPECT_TRUE(mAlerts.isEmpty());
    App::DoWhatsNewCheck(true);
    EXPECT_EQ(mAlerts, QStringList{QStringLiteral("There isn't any What's New information to show. Please try again, "
                                                  "and make sure that you're connected to the Internet.")});
    // Counts the windows of both checks, as the hook stays installed throughout.
    EXPECT_EQ(windows, 0);
    EXPECT_TRUE(mMessages.isEmpty());
}

} // namespace
