/*
 * Drives the real dialogs by constructing them, pressing their buttons and sending them keys, then
 * compares texts, geometry, stored settings and outgoing calls. The fixture Windows puts hooks in
 * place of the preferences store, the browser, the report sender, the message box and the consent
 * question. The hooks write what reaches them into string lists and take their answers from the
 * fixture's flags, so a test sets the flags, acts on a dialog and reads the lists. As the hooks
 * hold a pointer to the fixture, TearDown has to take them out before the fixture goes.
 */
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/CrossHair.h"
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/NetbookControls.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/dialogs/Progress.h"
#include "common/prefs/Preferences.h"
#include "platform/framework/MessageBox.h"
#include "platform/testsupport/PrivateHome.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

#include <memory>

namespace {

// Children are found by object name at any depth, and each rectangle is relative to the child's
// own parent. A missing child ends this helper only: the entries after it go unchecked, but the
// calling test runs on.
void ExpectLayout(const QWidget& window, std::initializer_list<std::pair<const char*, QRect>> layout) {
    for (const auto& [name, geometry] : layout) {
        const auto* child = window.findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(child, nullptr) << name;
        EXPECT_EQ(child->geometry(), geometry) << name;
    }
}

// A private store as the application store, the sharing answer, the opened addresses and the plain messages.
class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        // The private home has to be in place before Preferences is created, and a failure here
        // makes googletest skip the test body.
        ASSERT_TRUE(home.IsValid());
        prefs = std::make_unique<Preferences>("Corvane", "DialogTests", "Preferences.xml");
        DialogServices::Services services;
        // The services read the fixture at the time of each call, so a test may change sharing or
        // quitting while a dialog is already open.
        services.preferences = [this] { return prefs.get(); };
        services.windowTitle = [] { return QStringLiteral("TamsinQuell 2.1"); };
        services.sharingAllowed = [this] { return sharing; };
        services.openUrl = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
        services.quitting = [this] { return quitting; };
        previous = DialogServices::Install(std::move(services));
        previousBox = framework::SetMessageBoxHook([this](const QString& text) { messages << text; });
        DisplayErrorDial::SetReportSender([this](const DisplayErrorDial::ErrorReport& report) {
            // One line per report, for example "help 99 Failed X Run": the kind first, then code,
            // message and place. Message and place are filled in by one call, so a percent sign in
            // the message cannot be taken for the place's marker.
            reports << QString("%1 %2 %3 %4")
                           .arg(report.helpWanted ? "help" : "background")
                           .arg(report.code)
                           .arg(report.msg, report.where);
            // Checked for every report in every test, whatever the test itself looks at.
            EXPECT_FALSE(report.stack.isEmpty());
            return reply.isEmpty() ? std::optional<QUrl>() : std::optional<QUrl>(QUrl(reply.trimmed()));
        });
        // The host whose links the dialog may open; the cases of ErrorReportsLeaveOnlyWithConsent
        // rely on it.
        qputenv("TAMSIN_HELP_HOST", "help.example.org");
        // The question whether to send one report without consent: answered by sendOnce.
        AlertDialog::SetShowHook([this](AlertDialog& alert) {
            questions << alert.AlertText()->text();
            // With TAMSIN_GRAB_DIR set, a picture of the question is saved there for inspection;
            // the test's outcome does not depend on it.
            if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty())
                alert.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/send-report-question.png"));
            // The button is pressed from inside the hook, so the question is answered before the
            // call that showed it returns and no event loop has to run.
            sendOnce ? alert.OKButton_Action() : alert.CancelButton_Action();
        });
    }
    void TearDown() override {
        // Empty functions remove the hooks that have no saved predecessor; the message box hook
        // and the services go back to what SetUp found.
        AlertDialog::SetShowHook({});
        DisplayErrorDial::SetLocalHelp({});
        qunsetenv("TAMSIN_HELP_HOST");
        DisplayErrorDial::SetReportSender({});
        framework::SetMessageBoxHook(std::move(previousBox));
        DialogServices::Install(std::move(previous));
    }

    // Declared before prefs and therefore destroyed after it, so the store never outlives the
    // directory it lies in.
    testsupport::PrivateHome home;
    std::unique_ptr<Preferences> prefs;
    DialogServices::Services previous;
    framework::MessageBoxHook previousBox;
    // The answers the hooks give: by default reports are allowed, the program is not quitting and
    // a single report is refused.
    bool sharing = true, quitting = false, sendOnce = false;
    QString reply;
    QStringList opened, messages, reports, questions;
};

TEST_F(Windows, ProgressShowsFloorPercentAndZeroForUnknownLength) {
    Progress window;
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(600, 140));
    EXPECT_EQ(window.windowTitle(), "TamsinQuell 2.1");
    ExpectLayout(
        window, {{"m_Progress", {85, 35, 430, 20}}, {"m_Status", {85, 67, 430, 20}}, {"m_Cancel", {500, 100, 80, 20}}});
    EXPECT_EQ(window.m_Status->text(), "Update");

    // The percentage is rounded down, so 999 of 1000 shows 99 and 100 appears only when everything
    // has arrived. For a total of 0 or less the bar's maximum must be 100, because a QProgressBar
    // with the range 0 to 0 shows a busy animation instead of an empty bar.
    const struct {
        int64_t received, total;
        QString status;
        int value, maximum;
    } cases[] = {{100000, 200000, "Update 50 / 100", 100000, 200000},
                 {999, 1000, "Update 99 / 100", 999, 1000},
                 {1000, 1000, "Update 100 / 100", 1000, 1000},
                 {500, 0, "Update 0 / 100", 0, 100},
                 {500, -1, "Update 0 / 100", 0, 100},
                 {0, 0, "Update 0 / 100", 0, 100}};
    for (const auto& c : cases) {
        window.SetValue(c.received, c.total);
        EXPECT_EQ(window.m_Status->text(), c.status) << c.received << "/" << c.total;
        EXPECT_EQ(window.m_Progress->value(), c.value) << c.received << "/" << c.total;
        EXPECT_EQ(window.m_Progress->maximum(), c.maximum) << c.received << "/" << c.total;
    }

    // Escape presses Cancel: the socket is closed first, then the window.
    QStringList order;
    // The callback notes whether the window is still open at that moment. The list must hold
    // exactly one entry, so a second call to the callback would fail the test too.
    window.SetSocket([&] { order << (window.isVisible() ? "socket closed, window open" : "window already closed"); });
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(order, QStringList({"socket closed, window open"}));
    EXPECT_FALSE(window.isVisible());
}

// How far the drawn text inside the label stands out from the window's background: the largest difference in
// lightness (0-255) between a pixel of the label's area and the background colour.
int TextContrast(QWidget& window, const QLabel& label) {
    // The label's geometry is relative to its parent, so the label must be a direct child of the
    // window for the area to match the picture. Lighter and darker pixels count alike: against a
    // background of 40, a pixel of 200 gives 160. An area outside the picture gives 0.
    const QImage image = window.grab().toImage();
    const int back = DialogServices::GetCustomBackColor().lightness();
    int most = 0;
    const QRect area = label.geometry().intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = std::max(most, std::abs(image.pixelColor(x, y).lightness() - back));
    return most;
}

// The plain texts of the self-painted windows stand on their dark background in the shared grey, legibly.
TEST_F(Windows, SelfPaintedWindowsTextsStandOutFromTheirBackground) {
    Progress progress;
    progress.SetValue(50, 100);
    OKCancelDialog box;
    box.m_Message->setText(QStringLiteral("Check all boxes before continuing."));
    const struct {
        const char* window;
        QWidget& widget;
        const QLabel& label;
    } cases[] = {{"Progress status", progress, *progress.m_Status}, {"message box", box, *box.m_Message}};
    // Two separate checks: the palette shows that the shared colour was set, and the contrast
    // shows that the text was really drawn with it and not painted over.
    for (const auto& c : cases) {
        EXPECT_EQ(c.label.palette().color(QPalette::WindowText).name(), DialogServices::GetCustomTextColor().name())
            << c.window;
        EXPECT_GE(TextContrast(c.widget, c.label), 80) << c.window;
    }
}

TEST_F(Windows, ErrorDialogLayoutAndTextForms) {
    DisplayErrorDial dialog;
    EXPECT_EQ(dialog.size(), QSize(600, 300));
    EXPECT_EQ(dialog.windowTitle(), "TamsinQuell 2.1");
    ExpectLayout(dialog, {{"msg", {96, 14, 484, 212}},
                          {"where", {20, 162, 560, 20}},
                          {"what", {20, 194, 560, 40}},
                          {"Canvas1", {20, 17, 64, 64}},
                          {"PB_OK1", {492, 253, 88, 22}},
                          {"PB_HELP", {20, 253, 175, 22}}});
    EXPECT_EQ(dialog.PB_HELP->text(), "Get Online Help");
    EXPECT_TRUE(dialog.PB_OK1->isDefault());
    EXPECT_FALSE(dialog.PB_HELP->isDefault());

    // A negative code is shown in hexadecimal as its 64-bit two's complement, so -1 becomes
    // sixteen F digits.
    const QString all = "FFFFFFFFFFFFFFFF";
    // The place keeps what follows its last slash, so "ends/" leaves nothing but the blank before
    // the method. Code 0 means that there is no error to look up: place and code stay empty and
    // the help button goes.
    const struct {
        int64_t code;
        QString place, method, where, what;
    } cases[] = {{99, "CoreSample", "ReadPatch", "CoreSample ReadPatch", "99 (0x63)"},
                 {3001, "plugins/sensor/Reader", "Open", "Reader Open", "3001 (0xBB9)"},
                 {-1, "CMSSupportMac", "Get", "CMSSupportMac Get", "-1 (0x" + all + ")"},
                 {255, "ends/", "Run", " Run", "255 (0xFF)"},
                 {0, "plugins/sensor/Reader", "Open", "", ""}};
    // One dialog serves all the cases, so the last one also shows that code 0 clears the texts
    // left by the case before it.
    for (const auto& c : cases) {
        dialog.SetError("Reading failed", c.code, c.place, c.method);
        EXPECT_EQ(dialog.msg->text(), "Reading failed");
        EXPECT_EQ(dialog.where->text(), c.where) << c.code;
        EXPECT_EQ(dialog.what->text(), c.what) << c.code;
        // The dialog is never shown in this test, so isVisible() would be false in every case;
        // isHidden() tells whether the button itself was switched off.
        EXPECT_EQ(dialog.PB_HELP->isHidden(), c.code == 0) << c.code;
        EXPECT_EQ(dialog.mErrorCode, c.code);
    }
}

TEST_F(Windows, ErrorReportsLeaveOnlyWithConsent) {
    // OK sends a background report only with sharing on and a code other than 0, and none after
    // Help has already sent one. Help sends its report with sharing on or after a yes to the
    // question. A reply is opened only if it is https on the help host; otherwise the user is told
    // that there is no information, unless a local page can be opened instead.
    const struct {
        const char* label;
        bool sharing;
        int64_t code;
        bool help;
        QString reply;
        QStringList reports, opened, messages;
        bool sendOnce = false;  // the answer to the question Help asks without consent
        bool localHelp = false; // the program has a local help page
    } cases[] = {
        {"OK with a code", true, 99, false, "", {"background 99 Failed X Run"}, {}, {}},
        {"OK, sharing off", false, 99, false, "", {}, {}, {}},
        {"OK, code 0", true, 0, false, "", {}, {}, {}},
        {"Help then OK",
         true,
         99,
         true,
         " https://help.example.org/e/99\n",
         {"help 99 Failed X Run"},
         {"https://help.example.org/e/99"},
         {}},
        {"Help, empty reply", true, 99, true, "", {"help 99 Failed X Run"}, {}, {"Sorry, no information available."}},
        {"Help, other host",
         true,
         99,
         true,
         "https://elsewhere.example.com/",
         {"help 99 Failed X Run"},
         {},
         {"Sorry, no information available."}},
        {"Help, not https",
         true,
         99,
         true,
         "file:///etc/passwd",
         {"help 99 Failed X Run"},
         {},
         {"Sorry, no information available."}},
        {"Help, sharing off, this report refused",
         false,
         99,
         true,
         "https://help.example.org/e/99",
         {},
         {},
         {"Sorry, no information available."}},
        {"Help, sharing off, refused, local help",
         false,
         99,
         true,
         "https://help.example.org/e/99",
         {},
         {"local"},
         {},
         false,
         true},
        {"Help, sharing off, this report allowed",
         false,
         99,
         true,
         "https://help.example.org/e/99",
         {"help 99 Failed X Run"},
         {"https://help.example.org/e/99"},
         {},
         true},
    };
    for (const auto& c : cases) {
        sharing = c.sharing;
        sendOnce = c.sendOnce;
        reply = c.reply;
        reports.clear();
        opened.clear();
        messages.clear();
        questions.clear();
        // Set in every case, also to an empty function, so that the local page of one case does
        // not carry over into the next.
        DisplayErrorDial::SetLocalHelp(c.localHelp ? DisplayErrorDial::LocalHelp([this] {
            opened << "local";
            return true;
        })
                                                   : DisplayErrorDial::LocalHelp());
        DisplayErrorDial dialog;
        dialog.SetError("Failed", c.code, "a/X", "Run");
        dialog.show();
        if (c.help) {
            dialog.PB_HELP->click();
            EXPECT_TRUE(dialog.isVisible()) << c.label; // Help leaves the dialog open
        }
        // OK is pressed after Help as well, and the list of reports then shows that it adds no
        // background report to the one Help sent.
        dialog.PB_OK1->click();
        EXPECT_FALSE(dialog.isVisible()) << c.label;
        EXPECT_EQ(reports, c.reports) << c.label;
        EXPECT_EQ(opened, c.opened) << c.label;
        EXPECT_EQ(messages, c.messages) << c.label;
        // Only Help without consent asks.
        EXPECT_EQ(questions.size(), c.help && !c.sharing ? 1 : 0) << c.label;
    }

    // Help twice sends two reports and leaves the dialog open.
    reports.clear();
    // The last case left sharing off, and with it off Help would ask its question first.
    sharing = true;
    DisplayErrorDial dialog;
    dialog.SetError("Failed", 7, "X", "Run");
    dialog.show();
    dialog.PB_HELP->click();
    dialog.PB_HELP->click();
    EXPECT_EQ(reports.size(), 2);
    EXPECT_TRUE(dialog.isVisible());
}

// OK is the dialog's answer to Return, Enter, Escape and a close from the window system, with Get Help shown or
// not, wherever the focus stands; a click on Get Help is no answer.
TEST_F(Windows, ErrorDialogAnswersEveryKeyWithOK) {
    enum End { Return, Enter, Escape, Close };
    // Code 0 hides the help button and 7 shows it, so each way of ending the dialog is tried with
    // and without a second button.
    for (const int64_t code : {int64_t(0), int64_t(7)})
        for (const End end : {Return, Enter, Escape, Close}) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", end " << int(end));
            DisplayErrorDial dialog;
            dialog.SetError("Please be sure", code, "X", "Run");
            int answers = 0;
            // Counts acceptances only: a close that rejected the dialog would leave 0, and a key
            // handled twice would give 2.
            QObject::connect(&dialog, &QDialog::accepted, [&] { ++answers; });
            dialog.show();
            EXPECT_EQ(dialog.PB_HELP->isVisibleTo(&dialog), code != 0);
            // The key goes straight to the help button when there is one. This is the hard case,
            // since a focused push button in a QDialog normally takes Return and Enter as a click
            // on itself.
            QWidget* focus = code != 0 ? static_cast<QWidget*>(dialog.PB_HELP) : &dialog;
            if (end == Close)
                dialog.close();
            else
                QTest::keyClick(focus, end == Return ? Qt::Key_Return : end == Enter ? Qt::Key_Enter : Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(answers, 1);
        }
}

TEST_F(Windows, NetbookPaletteLayoutPositionAndButtons) {
    QWidget main;
    QPushButton next(&main), back(&main), help(&main);
    next.setObjectName("NextButton");
    back.setObjectName("BackButton");
    help.setObjectName("HelpButton");
    QStringList pushed;
    for (QPushButton* button : {&next, &back, &help})
        QObject::connect(button, &QPushButton::clicked, [&pushed, button] { pushed << button->objectName(); });

    // Each coordinate is judged by itself: 0 or a negative value falls back to 100, and any larger
    // one is used as stored, even 40000, which no screen need reach. So "0" and "250" give 100 and
    // 250.
    const struct {
        QString left, top;
        QPoint at;
    } positions[] = {{"", "", {100, 100}},
                     {"0", "250", {100, 250}},
                     {"-5", "-7", {100, 100}},
                     {"40000", "1", {40000, 1}},
                     {"300", "0", {300, 100}}};
    for (const auto& c : positions) {
        // The first case runs with nothing stored. It has to stay first, because the later ones
        // leave their values in the store.
        if (!c.left.isEmpty()) {
            prefs->SetValue("netbook_left", c.left, true);
            prefs->SetValue("netbook_top", c.top, true);
        }
        NetbookControls palette(&main);
        EXPECT_EQ(palette.pos(), c.at) << c.left.toStdString() << "," << c.top.toStdString();
    }

    NetbookControls palette(&main);
    EXPECT_EQ(palette.size(), QSize(252, 64));
    EXPECT_EQ(palette.windowTitle(), "Tablet/Netbook Controls");
    EXPECT_TRUE(palette.windowFlags() & Qt::Tool);
    // The help button's rectangle begins at 625, beyond the palette's width of 252, so it is out
    // of sight; the test presses it through its action method instead of a click.
    ExpectLayout(
        palette,
        {{"NextButton", {132, 20, 100, 22}}, {"BackButton", {20, 20, 100, 22}}, {"HelpButton", {625, 162, 100, 22}}});
    palette.NextButton()->click();
    palette.BackButton()->click();
    palette.HelpButton_Action();
    // The names come from the main window's buttons, which shows that each palette button passes
    // its press on to its counterpart there.
    EXPECT_EQ(pushed, QStringList({"NextButton", "BackButton", "HelpButton"}));

    // Return, Enter and Escape push nothing and leave the palette open.
    palette.show();
    // The three presses above are still in the list and would hide whether a key pushed something.
    pushed.clear();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(&palette, key);
    EXPECT_TRUE(palette.isVisible());
    EXPECT_TRUE(pushed.isEmpty());

    // A close while the program runs switches the palette off and stores the position; at quit only the position.
    prefs->SetValue("netbook_controls", true);
    // Moved to a place that is no default and no earlier case, so the stored 321 and 123 can only
    // come from this close.
    palette.move(321, 123);
    palette.close();
    EXPECT_FALSE(prefs->GetValueBoolean("netbook_controls"));
    EXPECT_EQ(prefs->GetValueInteger("netbook_left"), 321);
    EXPECT_EQ(prefs->GetValueInteger("netbook_top"), 123);
    // The close above switched the setting off; it is put back on so that a close at quit can be
    // seen to leave it alone.
    prefs->SetValue("netbook_controls", true);
    quitting = true;
    // A new palette, as the first one is closed already. Its close asks the quitting service and
    // finds true.
    NetbookControls last(&main);
    last.show();
    last.move(50, 60);
    last.close();
    EXPECT_TRUE(prefs->GetValueBoolean("netbook_controls"));
    EXPECT_EQ(prefs->GetValueInteger("netbook_left"), 50);
}

TEST_F(Windows, CrossHairIsABareWindow) {
    CrossHair hair;
    EXPECT_EQ(hair.size(), QSize(300, 300));
    EXPECT_TRUE(hair.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(hair.isHidden());
    // No child widgets: whatever the window shows, it paints itself.
    EXPECT_TRUE(hair.findChildren<QWidget*>().isEmpty());
    // grab() renders the widget although it is hidden, so the test needs no window on the screen.
    const QImage pixels = hair.grab().toImage();
    // The mask removes the alpha byte, which may differ with the picture's format, and leaves red,
    // green and blue to compare.
    EXPECT_EQ(pixels.pixel(150, 150) & 0xFFFFFF, qRgb(47, 47, 47) & 0xFFFFFF);
}

} // namespace
