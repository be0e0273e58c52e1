#include "calibrator/app/SplashScreen.h"

#include "calibrator/app/StartupTrace.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/DialogStrings.h"
#include "common/dialogs/SplashParts.h"
#include "common/dialogs/SplashTexts.h"
#include "common/dialogs/WindowPlacement.h"
#include "platform/framework/Clock.h"
#include "platform/framework/TickCount.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr int kShownTicks = 120;
constexpr int kLookMs = 250;

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    SplashParts::Build(this, Qt::black);
    const QColor layoutText(0x9A, 0x9A, 0x9A);
    m_Copyright = SplashParts::MakeLabel(this, QStringLiteral("m_Copyright"), QRect(15, 147, 633, 20), 12,
                                         DialogStrings::IDS_Splash_Copyright(), Qt::AlignLeft, true, layoutText);
    m_LSTAR = SplashParts::MakeLabel(this, QStringLiteral("m_LSTAR"), QRect(15, 165, 635, 20), 10,
                                     DialogStrings::IDS_Splash_LSTAR(), Qt::AlignLeft, true, layoutText);
    Event_Open();
}

void SplashScreen::Event_Open() {
    // The picture, with the program's name in its large type, is drawn when the window is first painted: loading
    // the fonts for it then overlaps the time the splash stays up.
    SplashParts::Open(this, SplashParts::PictureTime::AtFirstPaint);
    Utils::DoCenterOnMainScreen(this, false);
    m_Copyright->setVisible(true);
    m_LSTAR->setVisible(true);
}

std::unique_ptr<SplashScreen> SplashScreen::ShowForStartUp() {
    auto splash = std::make_unique<SplashScreen>();
    splash->show();
    splash->repaint();
    const auto waitStart = std::chrono::steady_clock::now();
    // Events are served every look; the last pause is what is left, so the splash ends when its time is up.
    const double start = Utils::TickCountD();
    for (double left = kShownTicks; left > 0; left = start + kShownTicks - Utils::TickCountD()) {
        QCoreApplication::processEvents();
        framework::Sleep(std::min<int64_t>(kLookMs, static_cast<int64_t>(std::ceil(left * 1000.0 / 60.0))));
    }
    StartupTrace::NoteSplashWait(std::chrono::steady_clock::now() - waitStart);
    return splash;
}

void SplashScreen::keyPressEvent(QKeyEvent* event) { event->ignore(); }
