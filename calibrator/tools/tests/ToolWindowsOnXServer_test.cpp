#include "calibrator/tools/Colorimeter.h"
#include "calibrator/tools/Information.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/help/HelpSetup.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpGlobals.h"
#include "common/help/UniHelpViewer.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Resources.h"
#include "platform/testsupport/PrivateHome.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

extern QString gXServerError;
extern bool gXServerRunning;

namespace {

// The program's global objects as start-up makes them on a real X server without simulation mode: the displays
// come from XRandR, and no sensor is attached.
class ToolWindowsOnXServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gXServerRunning)
            GTEST_SKIP() << gXServerError.toStdString();
        ASSERT_TRUE(mHome.IsValid());
        display::DisplayServices::SetBackend(nullptr);
        framework::SetMessageBoxHook([this](const QString& text) { mMessages.append(text); });
        mPrevious = DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            QStringList texts;
            for (const QLabel* l : dialog.findChildren<QLabel*>())
                texts.append(l->text());
            mMessages.append(texts.join(QLatin1Char(' ')));
        });
        Globals::LoadPreferences();
        ASSERT_TRUE(Globals::Constructor());
    }
    void TearDown() override {
        if (!gXServerRunning)
            return;
        SimulatedProgram::ReleaseProgramGlobals();
        DisplayErrorDial::SetShowHook(mPrevious);
        framework::SetMessageBoxHook({});
        display::DisplayServices::SetBackend(nullptr);
    }

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    DisplayErrorDial::ShowHook mPrevious;
};

TEST_F(ToolWindowsOnXServer, BothWindowsOpenAndTheColorimeterKnowsThereIsNoSensor) {
    ASSERT_GE(display::DisplayServices::ActiveDisplays().size(), 1u);
    {
        Information info(DisplaySession::Program());
        info.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
        EXPECT_TRUE(info.m_TxtGammaCtl->text().contains(QLatin1String("na")));
        EXPECT_EQ(info.m_TxtColorTempDeltaCtl->text(), QStringLiteral("na\nna"));
    }
    Colorimeter meter{DisplaySession::Program()};
    EXPECT_TRUE(meter.fSensorNotSelected);
    EXPECT_FALSE(meter.TakeReading->isEnabled());
    EXPECT_TRUE(mMessages.join(QLatin1Char('|')).contains(QLatin1String("No sensor was selected")))
        << mMessages.join(QLatin1Char('|')).toStdString();
    meter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&meter));
    meter.TakeReading_Action(); // without a sensor: nothing at all
    EXPECT_TRUE(meter.m_XYZ->text().isEmpty());
    EXPECT_FALSE(meter.TakeReading->isEnabled());
    // The patch shows the fields' colour, white, as the display's own values.
    const QImage patch = meter.m_Patch->grab().toImage();
    EXPECT_EQ(patch.pixelColor(patch.width() / 2, patch.height() / 2), QColor(255, 255, 255));
    ASSERT_TRUE(meter.m_colorspace.has_value());
}

// Without a window manager: the information window opened from the main window lies clear of the main window's
// menu bar, takes the keys, and closes with Escape and with its own Close button, giving the keys back to the main
// window; the help viewer its Help button
// opens takes the keys too, so that Escape reaches it and not the window behind.
TEST_F(ToolWindowsOnXServer, WithoutAWindowManagerToolWindowsAndHelpTakeTheKeysAndClose) {
    App::fSupportFolder = QDir(QDir(framework::ResourcesFolder()).filePath(QStringLiteral("Support")));
    App::fHelpFolder = QDir(App::fSupportFolder->filePath(QStringLiteral("Help Files")));
    HelpSetup::CreateEngine();
    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("File"));
    main.setCentralWidget(new QWidget);
    main.setGeometry(0, 0, 1200, 800);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const Utils::MainWindowSource mainBefore = Utils::SetMainWindowSource([&main] { return &main; });
    const QRect bar(main.menuBar()->mapToGlobal(QPoint(0, 0)), main.menuBar()->size());

    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "Close button" : "Escape");
        QWidget* info = Utils::ShowToolWindow(Globals::gInfo,
                                              [&main] { return new Information(DisplaySession::Program(), &main); });
        // The window itself has the keys (a tool window counts as active as soon as its owner is).
        ASSERT_TRUE(QTest::qWaitFor([info] { return QGuiApplication::focusWindow() == info->windowHandle(); }));
        EXPECT_FALSE(info->frameGeometry().intersects(bar));
        if (byButton)
            qobject_cast<Information*>(info)->m_Close->click();
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : info, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Globals::gInfo.isNull());
        // The main window has the keys again (Ctrl+Q, F1) without a click.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    auto* info = qobject_cast<Information*>(
        Utils::ShowToolWindow(Globals::gInfo, [&main] { return new Information(DisplaySession::Program(), &main); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(info));
    info->m_Help1->click();
    ASSERT_TRUE(UniHelpViewer::Open());
    EXPECT_TRUE(QTest::qWaitForWindowActive(UniHelpViewer::Open()));
    UniHelpViewer::CloseOpen();
    info->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Utils::SetMainWindowSource(mainBefore);
    UniHelpGlobals::UniHelp.reset();
    App::fHelpFolder.reset();
    App::fSupportFolder.reset();
}

// The colorimeter window opens below the main window's menu bar where it fits there whole; below a main window low
// on the display it stays whole on the display (over the bar), never cut by the display's edge.
TEST_F(ToolWindowsOnXServer, AToolWindowKeptClearOfTheMenuBarStaysWholeOnItsDisplay) {
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    ASSERT_FALSE(displays.empty());
    const QRect screen = displays.front().bounds;
    const struct {
        int mainTop;
        bool clearOfBar;
    } cases[] = {{0, true}, {180, true}, {560, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mainTop);
        QMainWindow main;
        main.menuBar()->addMenu(QStringLiteral("File"));
        main.setCentralWidget(new QWidget);
        main.setGeometry(100, c.mainTop, 1200, 400);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        const Utils::MainWindowSource mainBefore = Utils::SetMainWindowSource([&main] { return &main; });
        const QRect bar(main.menuBar()->mapToGlobal(QPoint(0, 0)), main.menuBar()->size());
        QWidget* meter = Utils::ShowToolWindow(Globals::gColorimeter,
                                               [&main] { return new Colorimeter(DisplaySession::Program(), &main); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(meter));
        const QRect frame = meter->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << frame.top() << " " << frame.bottom();
        EXPECT_EQ(!frame.intersects(bar), c.clearOfBar) << frame.top() << " " << bar.bottom();
        delete Globals::gColorimeter.data();
        Utils::SetMainWindowSource(mainBefore);
    }
}

} // namespace
