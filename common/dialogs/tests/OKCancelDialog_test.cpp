/*
 * Runs the message box through its answers, keys, layout and delayed opening with nobody at the
 * screen. The fixture installs a hook that is handed each box the tests ask for: it counts the
 * box, records how it looks, then presses whatever the test chose, and the asking call returns the
 * answer as a number. Tests therefore set the press and the tick before they ask, and read the
 * count, the record and the preference store afterwards. The layout test builds its boxes
 * directly, and the last test installs a hand-driven clock so that time passes only when it says
 * so.
 */
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/Preferences.h"
#include "platform/framework/ManualClock.h"
#include "platform/testsupport/PrivateHome.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

#include <memory>

namespace {

// How the hook answers a box. Nothing closes it through reject() and is expected to give 0,
// whereas Escape is a real key press and gives 2 for Cancel, or 1 for OK when Cancel is hidden.
enum class Press { OK, Cancel, Third, Nothing, Escape, Return, TabTabSpace };

// A private preference store installed as the application store; every box is answered by the hook.
class MessageBox : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.IsValid());
        prefs = std::make_unique<Preferences>("Corvane", "DialogTests", "Preferences.xml");
        DialogServices::Services services;
        // The lambda looks up the pointer at each call, so a test can replace the store in the
        // middle of a run without installing the services again.
        services.preferences = [this] { return prefs.get(); };
        services.windowTitle = [] { return QStringLiteral("TamsinQuell 2.1"); };
        // These texts differ from the captions the tests pass in, so a replaced caption can be
        // told from one passed through.
        services.texts.ok = "Okay";
        services.texts.cancel = "Abort";
        previous = DialogServices::Install(std::move(services));
        // The hook captures the fixture, so it must be removed before the fixture goes; TearDown
        // does that.
        OKCancelDialog::SetShowHook([this](OKCancelDialog& box) {
            ++shown;
            // The record is taken before the tick and before show(). Hence isHidden(), which tells
            // whether a control itself was hidden; isVisible() would be false for every control of
            // a window not yet shown. The values are matched to the fields of Seen by position.
            seen = Seen{box.m_OK->text(),
                        box.m_Cancel->text(),
                        !box.m_Cancel->isHidden(),
                        !box.m_DontShowAgain->isHidden(),
                        box.m_DontShowAgain->isChecked(),
                        box.m_Cancel->isDefault(),
                        box.m_OK->isDefault(),
                        box.focusWidget() == box.m_Cancel,
                        box.windowTitle(),
                        box.m_Third->text(),
                        !box.m_Third->isHidden(),
                        box.focusWidget() == box.m_OK};
            // Ticking comes after the record, so checkTicked holds the state in which the box
            // opened, even in the ticked cases.
            if (tick)
                box.m_DontShowAgain->setChecked(true);
            box.show();
            switch (press) {
            case Press::OK:
                box.m_OK->click();
                break;
            case Press::Cancel:
                box.m_Cancel->click();
                break;
            case Press::Nothing:
                box.reject();
                break;
            case Press::Escape:
                QTest::keyClick(&box, Qt::Key_Escape);
                break;
            case Press::Return:
                QTest::keyClick(&box, Qt::Key_Return);
                break;
            case Press::Third:
                box.m_Third->click();
                break;
            // Two Tabs lead from OK, where the focus starts, to the third button. The focus widget
            // is asked for anew each time because every Tab moves it.
            case Press::TabTabSpace:
                QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
                QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
                QTest::keyClick(box.focusWidget(), Qt::Key_Space);
                break;
            }
        });
    }
    // The hook and the preferences service both point into this fixture, so they are taken out
    // here, before its members are destroyed.
    void TearDown() override {
        framework::SetClock(nullptr);
        OKCancelDialog::SetShowHook({});
        DialogServices::Install(std::move(previous));
    }

    // Asks a fixed question and returns 1 for OK, 2 for Cancel or 0 for a close without a button.
    // A remembered OK returns 1 without the hook running.
    int64_t Ask(bool check, const QString& key, bool showCancel = true, int64_t defaultButton = 1,
                const QString& cancel = "Cancel", const QString& ok = "OK") {
        return OKCancelDialog::DoModal("Place the sensor on the display.", showCancel, cancel, ok, check, key,
                                       defaultButton, 0, 1);
    }

    // The field order is the order of the braces in the hook. Most fields are bool, so a field
    // added or moved on one side only would still compile and mix up the checks.
    struct Seen {
        QString ok, cancel;
        bool cancelShown = false, checkShown = false, checkTicked = false, cancelDefault = false, okDefault = false,
             focusOnCancel = false;
        QString title;
        QString third;
        bool thirdShown = false, focusOnOK = false;
    };

    // Declared before the store, so it is constructed first and destroyed last: the store does not
    // outlive the home it was created in.
    testsupport::PrivateHome home;
    std::unique_ptr<Preferences> prefs;
    DialogServices::Services previous;
    // Counts runs of the hook, not questions asked; a question answered from the store leaves it
    // unchanged.
    int shown = 0;
    Seen seen;
    bool tick = false;
    Press press = Press::OK;
};

// Each row asks twice. In the first, a ticked OK stores True, so the second question returns 1 and
// the count stays at 1. In the third, an unticked OK stores False, so the box shows again, Cancel
// answers 2 and the count reaches 2.
TEST_F(MessageBox, AnswersAndTheDontShowAgainRule) {
    const QString key = "dontShowAgain_IterativeGray";
    const struct {
        const char* label;
        bool check;
        bool tick;
        Press press;
        int64_t answer;
        QString stored;     // the key's text afterwards ("" = never stored)
        int64_t nextAnswer; // the same question asked again, answered with Cancel
        bool nextShown;
    } cases[] = {
        {"ticked OK is remembered", true, true, Press::OK, 1, "True", 1, false},
        {"ticked Cancel is not remembered as OK", true, true, Press::Cancel, 2, "", 2, true},
        {"unticked OK stores False", true, false, Press::OK, 1, "False", 2, true},
        {"unticked Cancel", true, false, Press::Cancel, 2, "", 2, true},
        {"closed without a button", true, true, Press::Nothing, 0, "", 2, true},
        {"key without check box, OK", false, false, Press::OK, 1, "False", 2, true},
        {"key without check box, Cancel", false, false, Press::Cancel, 2, "", 2, true},
    };
    for (const auto& c : cases) {
        // Every row needs a store without the key: a True left by the first row would answer the
        // next row's question with no box at all.
        prefs->DeleteFile();
        prefs = std::make_unique<Preferences>("Corvane", "DialogTests", "Preferences.xml");
        shown = 0;
        tick = c.tick;
        press = c.press;
        EXPECT_EQ(Ask(c.check, key), c.answer) << c.label;
        EXPECT_EQ(shown, 1) << c.label;
        EXPECT_EQ(seen.checkShown, c.check) << c.label;
        EXPECT_FALSE(seen.checkTicked) << c.label;
        EXPECT_EQ(prefs->GetValue(key), c.stored) << c.label;

        tick = false;
        // Cancel is pressed this time so that the two outcomes differ: 2 means the box was shown
        // and answered, 1 means the stored OK was used.
        press = Press::Cancel;
        EXPECT_EQ(Ask(true, key), c.nextAnswer) << c.label;
        EXPECT_EQ(shown, c.nextShown ? 2 : 1) << c.label;
    }

    // An empty key with the check box: the box shows, nothing is stored.
    prefs->DeleteFile();
    prefs = std::make_unique<Preferences>("Corvane", "DialogTests", "Preferences.xml");
    // A file that cannot be opened reads as empty, so a store with no file before and after the
    // question also compares as unchanged.
    const auto content = [this] {
        QFile file(prefs->FileItem().absoluteFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = content();
    shown = 0;
    tick = true;
    press = Press::OK;
    EXPECT_EQ(Ask(true, ""), 1);
    EXPECT_EQ(shown, 1);
    // The whole file is compared, because with an empty key there is no name under which to look
    // for a stray entry.
    EXPECT_EQ(content(), before);
}

TEST_F(MessageBox, CaptionsRolesAndKeys) {
    // Cancel and OK are recognised in any of the letter cases tried here and replaced by the
    // installed texts; other captions, empty ones included, appear as given.
    const struct {
        QString cancel, ok;
        QString shownCancel, shownOk;
    } captions[] = {{"Cancel", "OK", "Abort", "Okay"},
                    {"CANCEL", "ok", "Abort", "Okay"},
                    {"No", "Yes", "No", "Yes"},
                    {"", "", "", ""}};
    for (const auto& c : captions) {
        Ask(false, "", true, 1, c.cancel, c.ok);
        EXPECT_EQ(seen.cancel, c.shownCancel);
        EXPECT_EQ(seen.ok, c.shownOk);
        EXPECT_EQ(seen.title, "TamsinQuell 2.1");
    }

    // A hidden Cancel can be neither the default nor the Escape answer: with showCancel false and
    // default button 2, OK is the default and Return gives 1.
    const struct {
        const char* label;
        bool showCancel;
        int64_t defaultButton;
        Press press;
        int64_t answer;
        bool cancelDefault, focusOnCancel;
    } keys[] = {
        {"Return presses OK", true, 1, Press::Return, 1, false, false},
        {"Escape presses Cancel", true, 1, Press::Escape, 2, false, false},
        {"default 2: Return presses Cancel", true, 2, Press::Return, 2, true, true},
        {"Cancel hidden: Escape presses OK", false, 1, Press::Escape, 1, false, false},
        {"Cancel hidden, default 2: Return presses OK", false, 2, Press::Return, 1, false, false},
    };
    for (const auto& c : keys) {
        press = c.press;
        EXPECT_EQ(Ask(false, "", c.showCancel, c.defaultButton), c.answer) << c.label;
        EXPECT_EQ(seen.cancelShown, c.showCancel) << c.label;
        EXPECT_EQ(seen.cancelDefault, c.cancelDefault) << c.label;
        EXPECT_EQ(seen.okDefault, !c.cancelDefault) << c.label;
        EXPECT_EQ(seen.focusOnCancel, c.focusOnCancel) << c.label;
    }
}

// The box with three answers: OK is the default and has the keyboard, Escape is Cancel, a close without a button is
// 0, and the third button is reached with the keyboard too. The plain boxes never show it.
TEST_F(MessageBox, ThreeAnswersAndTheirKeys) {
    const struct {
        const char* label;
        Press press;
        int64_t answer;
    } cases[] = {
        {"OK", Press::OK, 1},
        {"Cancel", Press::Cancel, 2},
        {"the third button", Press::Third, 3},
        {"Return presses OK", Press::Return, 1},
        {"Escape presses Cancel", Press::Escape, 2},
        {"closed without a button", Press::Nothing, 0},
        {"Tab to the third button and Space", Press::TabTabSpace, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        press = c.press;
        shown = 0;
        // The captions go in as Cancel, OK, third, which is not the order of the answers: Save is
        // 1, Go Back is 2 and Discard is 3.
        EXPECT_EQ(OKCancelDialog::DoModalThree("The profile has not been saved.", "Go Back", "Save", "Discard", 0, 1),
                  c.answer);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(seen.ok, "Save");
        EXPECT_EQ(seen.cancel, "Go Back");
        EXPECT_EQ(seen.third, "Discard");
        EXPECT_TRUE(seen.thirdShown);
        EXPECT_TRUE(seen.cancelShown);
        EXPECT_FALSE(seen.checkShown);
        EXPECT_TRUE(seen.okDefault);
        EXPECT_TRUE(seen.focusOnOK);
    }
    // Asked after the three-answer boxes, so a third button left showing from them would be
    // noticed here.
    press = Press::OK;
    EXPECT_EQ(Ask(false, ""), 1);
    EXPECT_FALSE(seen.thirdShown);
}

TEST_F(MessageBox, LayoutLabelLinkAndGrowth) {
    OKCancelDialog box("short");
    EXPECT_EQ(box.size(), QSize(540, 280));
    const struct {
        QWidget* control;
        QRect geometry;
    } layout[] = {{box.Canvas1, {21, 16, 64, 64}},          {box.m_Message, {97, 14, 423, 208}},
                  {box.m_Cancel, {332, 234, 88, 22}},       {box.m_OK, {432, 234, 88, 22}},
                  {box.m_DontShowAgain, {21, 238, 16, 20}}, {box.m_DontShowAgainLabel, {42, 240, 267, 40}},
                  {box.m_Third, {97, 234, 88, 22}}};
    for (const auto& c : layout)
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
    EXPECT_EQ(box.m_DontShowAgainLabel->text(), "Don't show again");
    EXPECT_EQ(box.m_Message->palette().color(QPalette::WindowText), QColor(154, 154, 154));
    EXPECT_EQ(box.Canvas1->pixmap().size(), QSize(64, 64));

    // A click on the label toggles the check box.
    box.show();
    QTest::mouseClick(box.m_DontShowAgainLabel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(box.m_DontShowAgain->isChecked());
    QTest::mouseClick(box.m_DontShowAgainLabel, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(box.m_DontShowAgain->isChecked());

    // A short message keeps 280 pixels; a long one grows the window by 88 pixels over its measured height and
    // moves the buttons down with the bottom edge.
    box.GrowToMessage();
    EXPECT_EQ(box.height(), 280);
    QString text;
    for (int i = 0; i < 60; ++i)
        text += "A long line of instructions that wraps in the message box. ";
    OKCancelDialog tall(text);
    tall.m_Message->setText(text);
    // Measures the text as the label wraps it: the label's font, its width of 423, and a height
    // too large to limit the result.
    const int needed =
        QFontMetrics(tall.m_Message->font()).boundingRect(QRect(0, 0, 423, 1 << 20), Qt::TextWordWrap, text).height();
    // The text must be taller than the label's starting 208 pixels, or the checks below would not
    // prove any growth.
    ASSERT_GT(needed, 208);
    tall.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tall));
    // Paints at once instead of waiting for the event loop; the flag checked next is cleared once
    // the controls have been placed.
    tall.repaint();
    EXPECT_FALSE(tall.fUpdateControlPosition);
    EXPECT_EQ(tall.height(), needed + 88);
    EXPECT_EQ(tall.width(), 540);
    // The buttons move by as much as the window grows. For a measured height of 400 the window
    // becomes 488, which is 208 more than 280, so their top goes from 234 to 442 and the message
    // height from 208 to 416.
    EXPECT_EQ(tall.m_OK->geometry(), QRect(432, 234 + needed + 88 - 280, 88, 22));
    EXPECT_EQ(tall.m_Third->geometry(), QRect(97, 234 + needed + 88 - 280, 88, 22));
    EXPECT_EQ(tall.m_Message->height(), needed + 88 - 280 + 208);

    // A finished move makes the next paint measure again; a move with the mouse held waits.
    bool held = true;
    WindowMovedTimer::SetMouseButtonQuery([&] { return held; });
    tall.move(tall.pos() + QPoint(40, 0));
    ASSERT_TRUE(tall.fWindowMovedTimer);
    EXPECT_EQ(tall.fWindowMovedTimer->Kind(), 4);
    // Called by hand, so the test need not wait for the timer. While the button is held the timer
    // stays; after the release it sets the flag and is gone.
    tall.fWindowMovedTimer->Action();
    EXPECT_FALSE(tall.fUpdateControlPosition);
    held = false;
    tall.fWindowMovedTimer->Action();
    EXPECT_TRUE(tall.fUpdateControlPosition);
    EXPECT_FALSE(tall.fWindowMovedTimer);
    // The query refers to the local variable held, so it must be removed before this function
    // returns.
    WindowMovedTimer::SetMouseButtonQuery({});
}

TEST_F(MessageBox, DeferredBoxShowsAQuarterSecondLater) {
    auto clock = std::make_shared<framework::ManualClock>();
    framework::SetClock(clock);
    OKCancelDialog::DoTimer("Adjust the brightness.", false, "Cancel", "OK", true, "dontShowAgain_AdjustBrightness", 1,
                            0, 2);
    EXPECT_EQ(shown, 0);
    clock->Advance(249);
    // Lets queued events run too, so a box opened early through the event loop would also be
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 0);
    clock->Advance(1);
    EXPECT_EQ(shown, 1);
    ASSERT_NE(OKCancelDialog::mDial(), nullptr);
    EXPECT_EQ(OKCancelDialog::mDial()->mMsg, 1);
    EXPECT_FALSE(seen.cancelShown);

    // A stored True answers at once: the deferred box shows nothing.
    prefs->SetValue("dontShowAgain_AdjustBrightness", true);
    OKCancelDialog::DoTimer("Adjust the brightness.", false, "Cancel", "OK", true, "dontShowAgain_AdjustBrightness", 1,
                            0, 2);
    clock->Advance(500);
    EXPECT_EQ(shown, 1);

    // Only the latest of two quick requests is shown, a quarter second after it was made.
    OKCancelDialog::DoTimer("first", false, "Cancel", "OK", false, "", 1, 0, 2);
    clock->Advance(100);
    OKCancelDialog::DoTimer("second", false, "Cancel", "OK", false, "", 1, 0, 2);
    // The first request was due at 250 and the second, made at 100, is due at 350. The clock now
    // stands at 349, so a first request still pending would already have shown.
    clock->Advance(249);
    EXPECT_EQ(shown, 1);
    clock->Advance(1);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(OKCancelDialog::mDial()->m_Message->text(), "second");
}

} // namespace
