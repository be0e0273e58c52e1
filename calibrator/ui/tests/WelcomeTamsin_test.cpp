/*
 * Drives the welcome window as a user would and checks what it leaves behind: the stored answer,
 * the page in the viewer and the addresses passed to the desktop. The fixture writes real HTML
 * pages to a private folder and points the program's global help folder, preferences and open-URL
 * hook at its own objects, then clears them after the test. Tests of the modal path act inside the
 * show hook, which receives the window and has to click OK to end it. The remaining tests build
 * the window on the stack and call its methods or send it events directly.
 */
#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/ui/WelcomeTamsin.h"
#include "common/controls/FocusMarkStyle.h"
#include "common/controls/StaticTextEX.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/testsupport/FifoWatch.h"
#include "platform/testsupport/PrivateHome.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// A help folder with two language folders of pages in a private home, the program's store, and a recorder for
// the addresses handed to the desktop.
class Welcome : public ::testing::Test {
protected:
    void SetUp() override {
        // The home is a member, so it exists before this body runs. An invalid home stops the
        // setup here, before preferences or pages are created.
        ASSERT_TRUE(mHome.IsValid());
        Globals::gNewPrefs =
            std::make_shared<XmlPreferences>("Corvane", Utils::GetApplicationNameForPrefsFolder(), "Preferences.xml");
        mHelp = QDir(mHome.Path("Help Files"));
        WritePage("ENU/Welcome.htm", "<html><body><a href=\"https://example.org/\">web</a></body></html>");
        WritePage("ENU/Second.htm", "<html><body>second</body></html>");
        WritePage("DEU/Willkommen.htm", "<html><body>hallo</body></html>");
        // Lies one level above the help folder but still inside the private home. The link
        // "../../outside.htm" on an ENU page climbs out of ENU and then out of the help folder to
        // reach it.
        WritePage("../outside.htm", "<html><body>outside</body></html>");
        App::fHelpFolder = mHelp;
        // Returning true reports the address as opened, so no real browser starts. The hook
        // captures the fixture and has to be removed before the fixture is destroyed.
        App::SetOpenUrlHook([this](const QUrl& url) {
            mOpened.push_back(url.toString());
            return true;
        });
    }
    void TearDown() override {
        // The show hooks capture local variables of the test body, which are gone by now, so the
        // hook must not stay installed for the next test.
        WelcomeTamsin::SetShowHook({});
        Utils::SetWelcomeWindow({});
        App::SetOpenUrlHook({});
        App::fHelpFolder.reset();
        Globals::gNewPrefs.reset();
    }
    void WritePage(const QString& name, const QByteArray& html) {
        const QString path = mHelp.filePath(name);
        // QFile creates a file but not its folders, so ENU and DEU are made here on first use.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    }
    // The file need not exist: the tests also ask for a missing page and for a folder.
    QFileInfo Page(const QString& name) const { return QFileInfo(mHelp.filePath(name)); }
    QString Stored() { return Globals::gNewPrefs->GetValue("dontShowAgain_FirstTimeVideo"); }

    testsupport::PrivateHome mHome;
    QDir mHelp;
    std::vector<QString> mOpened;
};

TEST_F(Welcome, ClosingStoresTheBoxWhichStartsUntickedEveryTime) {
    const struct {
        const char* what;
        // Runs while the window is being shown, before OK is clicked.
        std::function<void(WelcomeTamsin&)> act;
        QString stored;
    } cases[] = {
        {"untouched", [](WelcomeTamsin&) {}, "False"},
        {"box ticked", [](WelcomeTamsin& w) { QTest::mouseClick(w.m_DontShowAgain, Qt::LeftButton); }, "True"},
        {"click on the words",
         [](WelcomeTamsin& w) { QTest::mouseClick(w.m_DontShowAgainLabel, Qt::LeftButton, {}, QPoint(5, 10)); },
         "True"},
        {"two clicks on the words",
         [](WelcomeTamsin& w) {
             QTest::mouseClick(w.m_DontShowAgainLabel, Qt::LeftButton, {}, QPoint(5, 10));
             QTest::mouseClick(w.m_DontShowAgainLabel, Qt::LeftButton, {}, QPoint(5, 10));
         },
         "False"},
        {"click right of the words",
         [](WelcomeTamsin& w) {
             // The label can be wider than its words, so the click position is measured. If the
             // text is 90 pixels wide, the click lands at x = 110, past the words, and must not
             // tick the box.
             const int text =
                 QFontMetrics(w.m_DontShowAgainLabel->font()).horizontalAdvance(w.m_DontShowAgainLabel->text());
             QTest::mouseClick(w.m_DontShowAgainLabel, Qt::LeftButton, {}, QPoint(text + 20, 10));
         },
         "False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With True stored beforehand, an expected "False" shows two things: the box did not take
        // over the old answer, and closing really wrote a new one.
        Globals::gNewPrefs->SetValue("dontShowAgain_FirstTimeVideo", true); // the last run's answer
        int shown = 0;
        WelcomeTamsin::SetShowHook([&](WelcomeTamsin& window) {
            ++shown;
            EXPECT_FALSE(window.m_DontShowAgain->isChecked());
            // Both sides use the canonical path, so a symbolic link in the path of the private
            // home does not make equal pages look different.
            EXPECT_EQ(window.HTMLViewer1->source(), QUrl::fromLocalFile(Page("ENU/Welcome.htm").canonicalFilePath()));
            c.act(window);
            window.PB_OK1->click();
        });
        WelcomeTamsin::DoModal(Page("ENU/Welcome.htm"));
        // Without this count, a window that was never shown would skip the checks inside the hook
        // unnoticed.
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(Stored(), c.stored);
    }
}

// The program's start-up shows its welcome page in this window until the user ticks the box.
TEST_F(Welcome, TheStartUpPageIsShownInThisWindowUntilTheBoxIsTicked) {
    // Start-up reaches the window through this registered function, so the test covers the same
    // route as the program.
    Utils::SetWelcomeWindow(&WelcomeTamsin::DoModal);
    int shown = 0;
    WelcomeTamsin::SetShowHook([&](WelcomeTamsin& window) {
        ++shown;
        EXPECT_EQ(window.HTMLViewer1->source(), QUrl::fromLocalFile(Page("ENU/Welcome.htm").canonicalFilePath()));
        // The first run leaves the box unticked and the second ticks it. The third run must then
        // show nothing, which leaves the count at 2.
        window.m_DontShowAgain->setChecked(shown == 2);
        window.PB_OK1->click();
    });
    for (int run = 0; run < 3; ++run)
        Utils::DisplayWelcomeWagon("Welcome.htm");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Stored(), "True");
}

// A missing file and a folder both fail to load. Neither reaches the show hook, yet the window
// still stores its unticked box, which turns the earlier True into "False".
TEST_F(Welcome, APageThatCannotBeLoadedClosesTheWindowUnseen) {
    Globals::gNewPrefs->SetValue("dontShowAgain_FirstTimeVideo", true);
    int shown = 0;
    WelcomeTamsin::SetShowHook([&](WelcomeTamsin&) { ++shown; });
    WelcomeTamsin::DoModal(Page("ENU/Missing.htm"));
    WelcomeTamsin::DoModal(Page("ENU"));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Stored(), "False");
}

TEST_F(Welcome, WebAndMailLinksGoOutsideHelpPagesStayInsideAndNothingElseIsFollowed) {
    const QString welcome = QUrl::fromLocalFile(Page("ENU/Welcome.htm").canonicalFilePath()).toString();
    const QString second = QUrl::fromLocalFile(Page("ENU/Second.htm").canonicalFilePath()).toString();
    const QString german = QUrl::fromLocalFile(Page("DEU/Willkommen.htm").canonicalFilePath()).toString();
    const struct {
        QString link;
        QString opened; // handed to the desktop; empty: nothing
        QString shown;  // the page the viewer shows afterwards
    } cases[] = {
        {"https://example.org/a", "https://example.org/a", welcome},
        {"http://example.org/b", "http://example.org/b", welcome},
        {"HTTP://EXAMPLE.ORG/b", "http://example.org/b", welcome},
        {"mailto:help@example.org", "mailto:help@example.org", welcome},
        {"Second.htm", "", second},
        {"../DEU/Willkommen.htm", "", german},
        {"Second.htm#part", "", second + "#part"},
        // Judged by the scheme, not by text inside the address.
        {"Second.htm?next=http://example.org/", "", second + "?next=http://example.org/"},
        {"Second.htm?mailto:help@example.org", "", second + "?mailto:help@example.org"},
        {"ftp://example.org/c", "", welcome},
        {"javascript:alert(1)", "", welcome},
        {"smb://host/share", "", welcome},
        {"file:///etc/passwd", "", welcome},
        {"../../outside.htm", "", welcome},
        {"Missing.htm", "", welcome},
        {"http:///no-host", "", welcome},
    };
    // A new window for each row starts again from the welcome page, so a link followed in one row
    // cannot affect the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        WelcomeTamsin window;
        window.LoadPage(Page("ENU/Welcome.htm"));
        mOpened.clear();
        window.HTMLViewer_LinkClicked(QUrl(c.link));
        EXPECT_EQ(mOpened.size(), c.opened.isEmpty() ? 0u : 1u);
        // The second condition keeps a failed size check from reading the front of an empty list.
        if (!c.opened.isEmpty() && !mOpened.empty()) {
            EXPECT_EQ(mOpened.front(), c.opened);
        }
        EXPECT_EQ(window.HTMLViewer1->source().toString(), c.shown);
    }
}

// A page naming a FIFO outside the help folder as a picture or a style sheet shows without opening it.
TEST_F(Welcome, APageNamingAFifoOutsideTheFolderShowsAtOnce) {
    const QString fifoPath = mHome.Path("fifo");
    // Opening a FIFO for reading normally blocks until something writes to it, so a viewer that
    // tried to load this path could hang. The watch records whether it was opened.
    testsupport::FifoWatch fifo(fifoPath);
    ASSERT_TRUE(fifo.IsValid());
    WritePage("ENU/Fifo.htm", QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body>"
                                             "<p>Pictures</p><img src=\"%1\"><img src=\"file://%1\"></body></html>")
                                  .arg(fifoPath)
                                  .toUtf8());
    WelcomeTamsin window;
    window.LoadPage(Page("ENU/Fifo.htm"));
    window.show();
    // Grabbing paints the window, so whatever the page needs for drawing has been asked for before
    // the check.
    window.grab();
    EXPECT_FALSE(fifo.Opened()) << "the FIFO was opened";
    EXPECT_TRUE(window.HTMLViewer1->toPlainText().contains("Pictures"));
}

// The "Don't show again" box stands out from the window's dark ground, ticked or not, as the program's style draws
// it.
TEST_F(Welcome, TheBoxStandsOutFromTheGround) {
    // Installed before the window is built, so that the box is drawn in the program's style from
    // the start.
    FocusMarkStyle::Install();
    WelcomeTamsin window;
    window.show();
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        window.m_DontShowAgain->setChecked(ticked);
        const QImage image = window.grab().toImage();
        const int ground = App::GetCustomBackColor().lightness();
        int most = 0;
        const QRect box = window.m_DontShowAgain->geometry();
        // Looks for the pixel in the box that differs most in lightness from the ground; one is
        // enough. On a ground of lightness 40, some pixel has to reach at least 160.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                most = std::max(most, std::abs(image.pixelColor(x, y).lightness() - ground));
        EXPECT_GE(most, 120);
    }
}

// OK is the window's one answer: a click, Return, Enter, Escape and a close from the window system end it, and each
// stores the box's state.
TEST_F(Welcome, EveryAnswerIsOK) {
    enum End { Click, Return, Enter, Escape, Close };
    for (const End end : {Click, Return, Enter, Escape, Close}) {
        // Prints the position in the enum, so 0 is Click and 4 is Close.
        SCOPED_TRACE(int(end));
        WelcomeTamsin window;
        EXPECT_EQ(window.size(), QSize(659, 455));
        EXPECT_EQ(window.windowTitle(), Utils::GetApplicationName(false) + " " + Utils::GetApplicationVersion());
        // The title bar offers no close button, but the window system can still send a close
        // request, which the Close case covers.
        EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        window.show();
        // Ticking the box for Escape alone makes that run store "True", and the Close run after it
        // has to overwrite that with "False".
        window.m_DontShowAgain->setChecked(end == Escape);
        if (end == Click)
            QTest::mouseClick(window.PB_OK1, Qt::LeftButton);
        else if (end == Close)
            window.windowHandle()->close(); // the close request the window system passes on
        else
            QTest::keyClick(&window, end == Return ? Qt::Key_Return : end == Enter ? Qt::Key_Enter : Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(Stored(), end == Escape ? "True" : "False");
    }
}

} // namespace
