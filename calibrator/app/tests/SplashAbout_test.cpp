#include "calibrator/app/About.h"
#include "calibrator/app/SplashScreen.h"
#include "common/dialogs/SplashParts.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "platform/framework/ManualClock.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QColor kCustomText(0xFF, 0xFE, 0xFE);

// What both windows show once open: title, picture instead of a colour, every label in the custom colour, the
// two notice lines at their places.
void ExpectOpened(QWidget& window, const QRect& copyright, const QRect& lstar) {
    EXPECT_EQ(window.windowTitle(), Utils::GetApplicationName(false) + u' ' + Utils::GetApplicationVersion());
    EXPECT_EQ(window.size(), QSize(660, 249));
    EXPECT_FALSE(SplashParts::HasBackColor(&window));
    EXPECT_EQ(SplashParts::Backdrop(&window).size(), QSize(660, 249));
    for (QLabel* label : window.findChildren<QLabel*>()) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), kCustomText) << label->objectName().toStdString();
        EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText), kCustomText);
    }
    auto* m_Copyright = window.findChild<QLabel*>(QStringLiteral("m_Copyright"));
    auto* m_LSTAR = window.findChild<QLabel*>(QStringLiteral("m_LSTAR"));
    ASSERT_TRUE(m_Copyright && m_LSTAR);
    EXPECT_FALSE(m_Copyright->isHidden());
    EXPECT_FALSE(m_LSTAR->isHidden());
    EXPECT_EQ(m_Copyright->geometry(), copyright);
    EXPECT_EQ(m_LSTAR->geometry(), lstar);
    EXPECT_EQ(m_Copyright->font().pointSize(), 12);
    EXPECT_EQ(m_LSTAR->font().pointSize(), 10);
    EXPECT_FALSE(m_Copyright->text().isEmpty());
    EXPECT_FALSE(m_LSTAR->text().isEmpty());
}

TEST(SplashScreen, OpensCentredHighOnTheMainScreen) {
    SplashScreen splash;
    ExpectOpened(splash, QRect(15, 147, 633, 20), QRect(15, 165, 635, 20));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(splash.x(), screen.left() + (screen.width() - 660) / 2);
    EXPECT_EQ(splash.y(), screen.top() + (screen.height() - 249) / 4) << "a quarter of the free height, not half";
    EXPECT_FALSE(splash.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

// Without a shipped picture the backdrop is drawn: the shade over the whole window, then the program's name. The
// drawing is filled in parts to stay cheap; every pixel must match one fill of the same shade.
TEST(SplashScreen, TheDrawnPictureIsOneShadeCoveringEveryRowWithTheName) {
    QImage expected(660, 249, QImage::Format_RGB32);
    expected.fill(Qt::red); // shows any row the drawing leaves out
    {
        QPainter g(&expected);
        QLinearGradient shade(0, 0, 660, 249);
        shade.setColorAt(0, QColor(0x10, 0x1C, 0x2A));
        shade.setColorAt(1, QColor(0x2F, 0x2F, 0x2F));
        g.fillRect(expected.rect(), shade);
        g.setPen(QColor(0x6F, 0xCD, 0xE4));
        QFont font;
        font.setPointSize(30);
        font.setBold(true);
        g.setFont(font);
        g.drawText(QRect(15, 30, 630, 80), Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::applicationName());
    }
    const QImage picture = SplashParts::Picture();
    ASSERT_EQ(picture.format(), expected.format());
    EXPECT_TRUE(picture == expected);
    SplashScreen splash;
    EXPECT_TRUE(SplashParts::Backdrop(&splash) == expected);
}

// The splash draws its picture when it is first painted: what it shows is the picture, with the notice lines over
// it and nothing of the black layout colour.
TEST(SplashScreen, ShowsThePictureUnderItsNoticeLinesWhenPainted) {
    SplashScreen splash;
    const QImage shown = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = SplashParts::Backdrop(&splash);
    ASSERT_EQ(shown.size(), picture.size());
    const QRect notices = splash.m_Copyright->geometry().united(splash.m_LSTAR->geometry());
    EXPECT_TRUE(shown.copy(0, 0, 660, notices.top()) == picture.copy(0, 0, 660, notices.top()));
    EXPECT_TRUE(shown.copy(0, notices.bottom() + 1, 660, 249 - notices.bottom() - 1) ==
                picture.copy(0, notices.bottom() + 1, 660, 249 - notices.bottom() - 1));
    EXPECT_FALSE(shown.copy(notices) == picture.copy(notices)) << "the notice lines are drawn over the picture";
}

TEST(SplashScreen, StaysUpExactly120TicksInQuarterSecondSteps) {
    for (const int64_t offsetMs : {0, 7}) { // a start between two ticks ends as many ticks later
        auto clock = std::make_shared<framework::ManualClock>();
        auto previous = framework::SetClock(clock);
        clock->Advance(offsetMs);
        const double start = clock->Position();
        std::unique_ptr<SplashScreen> splash = SplashScreen::ShowForStartUp();
        EXPECT_TRUE(splash->isVisible());
        const std::vector<framework::ManualClock::Pause> pauses = clock->Pauses();
        EXPECT_EQ(pauses.size(), 8u);
        for (const auto& pause : pauses)
            EXPECT_EQ(pause.ticks, 15.0);
        EXPECT_NEAR(clock->Position() - start, 120.0, 1e-9);
        framework::SetClock(previous);
    }
}

TEST(About, ShowsThePluginVersionOnlyWithTheControlKeyHeld) {
    for (const bool held : {false, true}) {
        const auto previous = App::SetControlKeyHook([held] { return held; });
        About about;
        App::SetControlKeyHook(previous);
        ExpectOpened(about, QRect(15, 147, 620, 20), QRect(15, 165, 620, 20));
        EXPECT_EQ(!about.MBS_Version->isHidden(), held);
        EXPECT_EQ(about.MBS_Version->geometry(), QRect(20, 122, 626, 20));
        EXPECT_TRUE(about.MBS_Version->alignment().testFlag(Qt::AlignRight));
        if (held) {
            EXPECT_TRUE(about.MBS_Version->text().startsWith(QStringLiteral("Qt ")));
        }
    }
}

TEST(About, APressAnywhereClosesItAndTheCommandReturns) {
    bool pressed = false;
    // Goes with this frame: should no events run before it ends, the call never comes in a later test.
    const QObject answering;
    QTimer::singleShot(0, &answering, [&pressed] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* about = qobject_cast<About*>(modal)) {
            pressed = true;
            QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(600, 30));
        }
    });
    About::DoModal();
    EXPECT_TRUE(pressed);
}

} // namespace
