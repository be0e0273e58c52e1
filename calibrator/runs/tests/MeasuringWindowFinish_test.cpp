// The bottom block shared by the measuring windows: the first press of Cancel or Finish is the only one that counts,
// Finish keeps the completed result, the finished state blinks and plays its sound once, and a sound that cannot be
// played changes nothing.
#include "calibrator/runs/CompletionSound.h"
#include "calibrator/runs/windows/MeasuringWindowFinish.h"
#include "platform/modules/tests/WithoutModules.h"

#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "common/controls/Patch.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A measuring window with nothing but the bottom block (no run).
struct BottomBlockWindow {
    CoreSampleDialog window;
    QLabel* headline = new QLabel(&window);
    QLabel* line = new QLabel(&window);
    QProgressBar* bar = new QProgressBar(&window);
    QPushButton* cancel = new QPushButton(&window);
    MeasuringWindowFinish finish{window, headline, line, bar, cancel};

    BottomBlockWindow() {
        window.m_Cancel = cancel;
        headline->setGeometry(0, 933, 1920, 24);
        line->setGeometry(0, 700, 1920, 105);
        finish.Open();
    }
};

class BottomBlock : public ::testing::Test {
protected:
    void SetUp() override {
        CompletionSound::SetPlayHook([this](const QString& path) { mPlayed << path; });
    }
    void TearDown() override { CompletionSound::SetPlayHook({}); }
    QStringList mPlayed;
};

TEST_F(BottomBlock, OnlyTheFirstPressCountsAndFinishKeepsTheCompletedResult) {
    struct Case {
        const char* what;
        bool complete;
        int64_t result;
    };
    for (const Case c : {Case{"cancel during the run", false, 2}, Case{"finish after completion", true, 1}}) {
        SCOPED_TRACE(c.what);
        BottomBlockWindow w;
        EXPECT_EQ(w.cancel->text(), QStringLiteral("Cancel"));
        if (c.complete) {
            w.window.EndDialog(1); // what the run does after its last step: the window stays open
            w.finish.Complete();
            EXPECT_EQ(w.cancel->text(), QStringLiteral("Finish"));
            EXPECT_TRUE(w.cancel->isDefault());
        }
        w.cancel->click();
        EXPECT_TRUE(w.window.Ended());
        EXPECT_EQ(w.window.mMsg, c.result);
        EXPECT_FALSE(w.finish.TimerFinishClue()->isActive());
        // A second press, or Return on the default button, changes nothing.
        w.cancel->click();
        EXPECT_EQ(w.window.mMsg, c.result);
    }
}

TEST_F(BottomBlock, FinishedStateBlinksAndPlaysItsSoundOnce) {
    BottomBlockWindow w;
    EXPECT_FALSE(w.finish.TimerFinishClue()->isActive());
    EXPECT_EQ(w.finish.TimerFinishClue()->interval(), 500);
    EXPECT_EQ(w.headline->text(), QStringLiteral("Measuring…"));
    EXPECT_TRUE(w.line->isHidden());
    w.finish.UpdateProgressBar(250); // held to the bar's range
    EXPECT_EQ(w.bar->value(), 100);
    w.finish.UpdateProgressBar(-3);
    EXPECT_EQ(w.bar->value(), 0);
    EXPECT_TRUE(mPlayed.isEmpty());

    w.finish.Complete();
    EXPECT_EQ(w.headline->text(), QStringLiteral("Measuring Completed"));
    EXPECT_EQ(w.line->text(), QStringLiteral("Please remove your Vireo and click Finish"));
    EXPECT_EQ(w.line->y(), 933 + 24 + 2);
    EXPECT_TRUE(w.finish.TimerFinishClue()->isActive());
    ASSERT_EQ(mPlayed.size(), 1);
    EXPECT_TRUE(mPlayed[0].endsWith(QStringLiteral("/EndReading.wav")));
    for (const bool hidden : {true, false, true}) {
        w.finish.Blink();
        EXPECT_EQ(w.headline->isHidden(), hidden);
        EXPECT_EQ(w.line->isHidden(), hidden);
        EXPECT_EQ(w.bar->isHidden(), hidden);
    }
    EXPECT_EQ(mPlayed.size(), 1);
}

// Over a patch the finished texts take the colour that stands out from the patch's last colour.
TEST_F(BottomBlock, TheFinishedTextsStandOutFromThePatchUnderThem) {
    for (const int level : {0, 255}) {
        SCOPED_TRACE(level);
        BottomBlockWindow w;
        auto* patch = new Patch(&w.window);
        patch->SetColor(level, level, level);
        w.headline->setParent(patch);
        w.line->setParent(patch);
        w.finish.Complete();
        for (const QLabel* label : {w.headline, w.line})
            EXPECT_EQ(label->palette().color(QPalette::WindowText), level == 0 ? QColor(Qt::white) : QColor(Qt::black));
    }
}

TEST_F(BottomBlock, AMissingSoundPlaysNothingAndFailsNothing) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QByteArray before = qgetenv("TAMSIN_RESOURCES");
    qputenv("TAMSIN_RESOURCES", empty.path().toUtf8());
    {
        BottomBlockWindow w;
        w.window.EndDialog(1);
        w.finish.Complete();
        EXPECT_TRUE(mPlayed.isEmpty());
        CompletionSound::SetPlayHook({});
        CompletionSound::Play(); // real playback path without a file
        w.cancel->click();
        EXPECT_EQ(w.window.mMsg, 1);
    }
    if (before.isEmpty())
        qunsetenv("TAMSIN_RESOURCES");
    else
        qputenv("TAMSIN_RESOURCES", before);
}

// The player is a module: without it (an empty module folder) the shipped sound is not played and the log says
// which module is missing.
TEST(CompletionSoundModule, AMissingSoundModuleIsLoggedAndPlaysNothing) {
    ASSERT_TRUE(QFileInfo(CompletionSound::Path()).isFile());
    const modules::WithoutModules without;
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    CompletionSound::SetPlayHook({});
    CompletionSound::Play();
    qInstallMessageHandler(previous);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(QLatin1String("The completion sound is not played: the module ")));
    EXPECT_TRUE(logged[0].contains(QLatin1String("libtamsinquell-sound.so is not installed")))
        << logged[0].toStdString();
}

} // namespace
