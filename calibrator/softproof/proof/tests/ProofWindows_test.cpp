// The full-screen proof window and the before/after windows of further displays, on a world of two panels side by
// side: Virtual-1 at (0, 0) 1920 x 1080 and Virtual-2 at (1920, 0) 2560 x 1440, each with a profile of its own.

#include "calibrator/core/Utils.h"
#include "calibrator/help/InteractiveHelp.h"
#include "calibrator/pages/overview/CAL_BeforeAfter.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/softproof/canvas/WindowRefreshTimer.h"
#include "calibrator/softproof/engine/tests/TestProfiles.h"
#include "calibrator/softproof/proof/ProofCanvas.h"
#include "calibrator/softproof/proof/ProofDialog.h"
#include "calibrator/softproof/proof/ProofFrameLine.h"
#include "calibrator/softproof/proof/ProofFullScreenWindow.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/ui/AppMenuBar.h"
#include "calibrator/ui/MenuHandlers.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/controls/HelpPushButton.h"
#include "common/dialogs/AlertDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace softproof {
namespace {

const QString kResources = QStringLiteral(TAMSIN_SOURCE_RESOURCES);

// The rectangle of a widget in desktop coordinates, its window placed where its geometry says (also while hidden).
QRect OnDesktop(const QWidget* widget) {
    const QWidget* window = widget->window();
    const QPoint origin =
        window->geometry().topLeft() + (widget == window ? QPoint() : widget->mapTo(window, QPoint()));
    return QRect(origin, widget->size());
}

class ProofWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        qputenv("TAMSIN_SIMULATION", "1");
        UseWorld(simulation::World::FromFile(kResources + QStringLiteral("/simulation/two-panels.json")));
        Globals::gNewPrefs = std::make_shared<XmlPreferences>(
            QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), QStringLiteral("Preferences.xml"));
        Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t(2));
        App::fProofFolder = QDir(kResources + QStringLiteral("/Data/Proof"));
        App::fWorkingSpacesFolder = QDir(kResources + QStringLiteral("/Support/Resources/Defs"));
        mPreviousBeep = WizardServices::Current().beep;
        WizardServices::Current().beep = [this] { ++mBeeps; };
        mMessageHook = framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
        mAlertHook = AlertDialog::SetShowHook([this](AlertDialog& alert) {
            mMessages << alert.AlertText()->text();
            alert.OKButton_Action();
        });
        InteractiveHelp::Enable();
    }
    void TearDown() override {
        AlertDialog::SetShowHook(mAlertHook);
        framework::SetMessageBoxHook(mMessageHook);
        WizardServices::Current().beep = mPreviousBeep;
        App::fProofFolder.reset();
        App::fWorkingSpacesFolder.reset();
        Globals::gGamma.reset();
        Globals::gGammaTracker.reset();
        Globals::gNewPrefs.reset();
        display::DisplayServices::SetBackend(nullptr);
        qunsetenv("TAMSIN_SIMULATION");
        InteractiveHelp::Enable();
    }

    // The world's displays, each given its own profile: the first an sRGB-like one, the second a wide gamut.
    void UseWorld(simulation::World world) {
        simulation::World::SetCurrent(std::move(world));
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        Globals::gGammaTracker = std::make_shared<LutrixTracker>();
        Globals::gGammaTracker->Initialize(0);
        Globals::gGamma = Globals::gGammaTracker->GetCurrentGammaObject();
        const QByteArray profiles[] = {softprooftest::MakeProfile(), softprooftest::WideProfile()};
        int i = 0;
        for (const std::shared_ptr<Lutrix>& d : Displays()) {
            const QString path = mHome.Path(QStringLiteral("display%1.icc").arg(i));
            ASSERT_TRUE(softprooftest::WriteFile(path, profiles[i % 2]));
            ASSERT_TRUE(colormgmt::AssignProfile(d->GetMonitorHandle(), path));
            ++i;
        }
    }
    static std::vector<std::shared_ptr<Lutrix>> Displays() {
        std::vector<std::shared_ptr<Lutrix>> all;
        for (std::shared_ptr<Lutrix> d = Globals::gGammaTracker->GetFirstGammaObject(); d;
             d = Globals::gGammaTracker->GetNextGammaObject(d))
            all.push_back(d);
        return all;
    }
    static QRect Bounds(const std::shared_ptr<Lutrix>& display) {
        for (const display::ActiveDisplay& d : display::DisplayServices::ActiveDisplays())
            if (d.id == display->GetMonitorHandle())
                return d.bounds;
        return {};
    }
    // Presses the page's Full Screen button; during the view's modal run, act is given the window. True when a
    // full-screen window ran.
    bool RunFullScreen(CAL_BeforeAfter& page, std::function<void(ProofFullScreenWindow&)> act) {
        bool ran = false;
        // Goes with this frame: should no events run before it ends, the call never comes in a later test.
        const QObject answering;
        QTimer::singleShot(0, &answering, [&] {
            auto* window = qobject_cast<ProofFullScreenWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            ran = true;
            act(*window);
            if (window->isVisible())
                window->hide();
        });
        const WizardProofer::FullScreenRunner previous =
            WizardProofer::SetFullScreenRunner(&ProofFullScreenWindow::Run);
        page.show();
        QTest::mouseClick(page.FullScreenButton, Qt::LeftButton);
        WizardProofer::SetFullScreenRunner(previous);
        QCoreApplication::processEvents();
        return ran;
    }

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    int mBeeps = 0;
    std::function<void()> mPreviousBeep;
    framework::MessageBoxHook mMessageHook;
    AlertDialog::ShowHook mAlertHook;
};

// The full-screen window covers the display of its page, frameless at that display's rectangle (the two displays
// share the one screen of this platform), with the canvas fitted to the picture inside it and both views cached at
// the canvas's pixel size. A custom image gets the grey frame 4 points wide inside the fitted rectangle.
TEST_F(ProofWindows, TheFullScreenWindowCoversItsOwnDisplay) {
    ASSERT_EQ(Displays().size(), 2u);
    for (const std::shared_ptr<Lutrix>& display : Displays()) {
        for (const bool custom : {false, true}) {
            CAL_BeforeAfter page{PageContext{&DisplaySession::Program()}};
            if (custom) {
                page.fUserImageFile = QFileInfo(App::fProofFolder->filePath(QStringLiteral("Yellow.jpg")));
                page.fWhichImage = 1;
            }
            page.Init(display);
            const QImage* picture = page.PictureToDrawMBS(true);
            ASSERT_NE(picture, nullptr);
            ProofFullScreenWindow window(&page, display, page.BeforeAfterCanvas);
            const QRect bounds = Bounds(display);
            EXPECT_EQ(window.geometry(), bounds);
            EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
            EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_FALSE(InteractiveHelp::IsEnabled());
            ProofCanvas* canvas = window.FullScreenCanvas();
            EXPECT_TRUE(canvas->fIsFullScreen);
            EXPECT_EQ(canvas->fOwner, &page);
            EXPECT_FALSE(canvas->acceptDrops());
            EXPECT_NEAR(window.ImageRatio(), double(picture->width()) / picture->height(), 1e-12);

            // Fitted: one side fills the window, the other is centred; inset by the frame for a custom image.
            const int inset = custom ? 4 : 0;
            const QRect fitted = canvas->geometry().adjusted(-inset, -inset, inset, inset);
            EXPECT_TRUE(fitted.width() == bounds.width() || fitted.height() == bounds.height());
            EXPECT_NEAR(fitted.center().x(), bounds.width() / 2, 1);
            EXPECT_NEAR(fitted.center().y(), bounds.height() / 2, 1);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ(window.Line(i)->isVisibleTo(&window), custom) << i;
            if (custom) {
                EXPECT_EQ(window.Line(0)->Start(), fitted.topLeft() + QPoint(2, 2));
                EXPECT_EQ(window.Line(3)->End(),
                          QPoint(fitted.left() + fitted.width() - 2, fitted.top() + fitted.height() - 2));
            }
            // Both views cached at the canvas's device pixels.
            for (const bool calibrated : {true, false}) {
                const QImage* cached = window.CachedPicture(calibrated);
                ASSERT_NE(cached, nullptr);
                EXPECT_EQ(cached->size(), canvas->size() * window.ScaleFactor());
            }
            // Every control lies inside the display's rectangle.
            for (const QWidget* child : window.findChildren<QWidget*>()) {
                if (child->isVisibleTo(&window)) {
                    EXPECT_TRUE(bounds.contains(OnDesktop(child))) << child->objectName().toStdString();
                }
            }
            window.close();
            EXPECT_EQ(window.CachedPicture(true), nullptr);
            EXPECT_TRUE(InteractiveHelp::IsEnabled());
        }
    }
    // Help that was off before the view stays off after it.
    InteractiveHelp::Disable();
    CAL_BeforeAfter page{PageContext{&DisplaySession::Program()}};
    page.Init(Globals::gGamma);
    { ProofFullScreenWindow window(&page, Globals::gGamma, page.BeforeAfterCanvas); }
    EXPECT_FALSE(InteractiveHelp::IsEnabled());
}

// Space switches the page and its display to the other view and names it; any other key or a press ends the view,
// and the view chosen last stays in force afterwards.
TEST_F(ProofWindows, SpaceSwitchesAndAnyOtherKeyOrAPressEnds) {
    Globals::gNewPrefs->SetValue(WindowRefreshTimer::kDontShowKey, true);
    struct Ending {
        const char* what;
        std::function<void(QWidget&)> end;
    } endings[] = {
        {"Escape", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"Return", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Return); }},
        {"an arrow", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Left); }},
        {"a letter", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Q); }},
        {"a press beside the picture", [](QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(3, 3)); }},
        {"a press on the picture",
         [](QWidget& w) {
             QWidget* canvas = static_cast<ProofFullScreenWindow&>(w).FullScreenCanvas();
             QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->rect().center());
         }},
    };
    for (const Ending& e : endings) {
        CAL_BeforeAfter page{PageContext{&DisplaySession::Program()}};
        page.Init(Globals::gGamma);
        ASSERT_TRUE(page.mAfterCalibration);
        QStringList texts;
        bool stillOpen = false;
        const bool ran = RunFullScreen(page, [&](ProofFullScreenWindow& window) {
            EXPECT_EQ(page.fFullScreenWindow, &window);
            ASSERT_NE(window.OverlayTimer(), nullptr);
            QTest::keyClick(&window, Qt::Key_Shift); // a modifier alone ends nothing
            for (int press = 0; press < 2; ++press) {
                QTest::keyClick(&window, Qt::Key_Space);
                texts << window.OverlayTimer()->OverlayText();
                EXPECT_EQ(page.mAfterCalibration, press == 1);
                EXPECT_EQ(window.IsUpdatingOverlay(), true);
                EXPECT_EQ(page.fFullScreenOverlayText, texts.back());
            }
            QTest::keyClick(&window, Qt::Key_Space);
            stillOpen = window.isVisible();
            e.end(window);
            EXPECT_FALSE(window.isVisible()) << e.what;
        });
        EXPECT_TRUE(ran);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(texts, QStringList({QStringLiteral("Uncalibrated"), QStringLiteral("Calibrated")}));
        EXPECT_FALSE(page.mAfterCalibration) << "the last view stays in force: " << e.what;
        EXPECT_EQ(page.fFullScreenWindow, nullptr);
        EXPECT_EQ(mBeeps, 0);
    }
}

// The first overlay fits the long text to 80 % of the cached picture's width, and the page's own picture gets its
// own placement; the canvas then draws the text over the cached picture.
TEST_F(ProofWindows, TheOverlayIsPlacedOnBothPicturesAndDrawn) {
    CAL_BeforeAfter page{PageContext{&DisplaySession::Program()}};
    page.Init(Displays().at(1));
    ProofFullScreenWindow window(&page, Displays().at(1), page.BeforeAfterCanvas);
    page.fFullScreenWindow = &window;
    window.DoPresent();
    window.OverlayTimer()->Event_Action(); // the first tick: instructions, then the long overlay
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_EQ(page.fFullScreenOverlayText, QStringLiteral("You are looking at the Calibrated view"));
    EXPECT_TRUE(window.IsUpdatingOverlay());
    EXPECT_EQ(window.OverlayTimer()->Period(), 20);
    const QImage* cached = window.CachedPicture(true);
    ASSERT_NE(cached, nullptr);
    EXPECT_NE(page.fOverlayTextSize, page.fOverlayTextSizeUncached) << "each set fitted to its own picture";
    EXPECT_GT(page.fOverlayLeftOffset, 0);
    EXPECT_LT(page.fOverlayLeftOffset, cached->width() / 2);

    QImage frame(window.FullScreenCanvas()->size(), QImage::Format_RGB32);
    window.FullScreenCanvas()->render(&frame);
    int white = 0;
    for (int x = 0; x < frame.width(); ++x)
        white += frame.pixelColor(x, int(page.fOverlayTopOffset) - int(page.fOverlayTextSize) / 3) == Qt::white;
    EXPECT_GT(white, 10) << "the text crosses the canvas a third of its size above the baseline";
    page.fFullScreenWindow = nullptr;
}

// Without a calibrated picture Full Screen beeps and opens nothing.
TEST_F(ProofWindows, FullScreenWithoutACalibratedPictureBeepsAndOpensNothing) {
    ProofFullScreenWindow::Register();
    App::fProofFolder = QDir(mHome.Path(QStringLiteral("nowhere")));
    CAL_BeforeAfter page{PageContext{&DisplaySession::Program()}};
    page.Init(Globals::gGamma);
    ASSERT_EQ(page.PictureToDrawMBS(true), nullptr);
    mBeeps = 0;
    page.DoFullScreen();
    EXPECT_EQ(mBeeps, 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<ProofFullScreenWindow*>(w), nullptr);
    EXPECT_FALSE(ProofFullScreenWindow::Run(page));
    WizardProofer::SetFullScreenRunner({});
}

// While the page is active each further display has a window of its own, centred on it, whose pane renders through
// that display's own profile; leaving the page returns each pane to the calibrated view and closes the windows.
TEST_F(ProofWindows, EachFurtherDisplayGetsItsOwnBeforeAfterWindow) {
    ProofDialog::Register();
    const std::vector<std::shared_ptr<Lutrix>> displays = Displays();
    ASSERT_EQ(displays.size(), 2u);
    ASSERT_EQ(Globals::gGamma, displays[0]);
    CAL_BeforeAfter page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    ASSERT_EQ(page.VireoTuneWindow.size(), 1u);
    auto* window = dynamic_cast<ProofDialog*>(page.VireoTuneWindow[0].get());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), Utils::GetApplicationName(false) + ' ' + Utils::GetApplicationVersion());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    const QRect bounds = Bounds(displays[1]);
    EXPECT_EQ(window->geometry().center(), bounds.center());
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isVisibleTo(window)) {
            EXPECT_TRUE(bounds.contains(OnDesktop(child))) << child->objectName().toStdString();
        }
    }

    CAL_BeforeAfter* pane = window->ProofPane();
    EXPECT_EQ(pane->mGamma, displays[1]);
    EXPECT_EQ(pane->fLastProofTuneButton, 0) << "the pane chose its tab again";
    // The pane's picture went through the second display's profile: as a page made for that display renders it,
    // and unlike the page on the first display.
    CAL_BeforeAfter reference{PageContext{&DisplaySession::Program()}};
    reference.Init(displays[1]);
    ASSERT_FALSE(pane->fMatchedPictureMBS.isNull());
    EXPECT_EQ(pane->fMatchedPictureMBS, reference.fMatchedPictureMBS);
    EXPECT_NE(pane->fMatchedPictureMBS, page.fMatchedPictureMBS);
    EXPECT_EQ(pane->fPrintPreviewPictureMBS, page.fPrintPreviewPictureMBS) << "the same image as read";
    EXPECT_EQ(pane->fDisplayProfileColorSpace, QColorSpace::fromIccProfile(softprooftest::WideProfile()));

    // The user cannot close it; leaving the page does, with the pane back in its calibrated view.
    EXPECT_FALSE(window->close());
    pane->DoSwitchButton();
    ASSERT_FALSE(pane->mAfterCalibration);
    QPointer<CAL_BeforeAfter> watched = pane;
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_TRUE(page.VireoTuneWindow.empty());
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(displays[1]->IsGammaOn());

    // With one display no window opens.
    simulation::World one = simulation::World::FromFile(kResources + QStringLiteral("/simulation/two-panels.json"));
    one.panels.resize(1);
    UseWorld(one);
    page.OnSetActive();
    EXPECT_TRUE(page.VireoTuneWindow.empty());
    page.OnKillActive();
    CAL_BeforeAfter::SetFurtherDisplayWindowMaker({});
}

// With the program's menu bar made, each further display's window shows the same menus in a bar of its own above
// its pane, and stays centred on its display and inside it.
TEST_F(ProofWindows, AFurtherDisplaysWindowShowsTheProgramsMenus) {
    ProofDialog::Register();
    const std::vector<std::shared_ptr<Lutrix>> displays = Displays();
    ASSERT_EQ(displays.size(), 2u);
    QMainWindow main;
    AppMenuBar::Install(main);
    ASSERT_TRUE(App::fMbar);
    QStringList ran;
    MenuHandlers::Set(QStringLiteral("MenuItemHelp"), [&] {
        ran << QStringLiteral("MenuItemHelp");
        return true;
    });
    CAL_BeforeAfter page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    ASSERT_EQ(page.VireoTuneWindow.size(), 1u);
    auto* window = dynamic_cast<ProofDialog*>(page.VireoTuneWindow[0].get());
    ASSERT_NE(window, nullptr);
    QMenuBar* bar = window->MenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisibleTo(window));
    EXPECT_EQ(bar->actions(), App::fMbar->actions());
    // In the program bar's colours, not the window's dark ones.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::ButtonText})
        EXPECT_EQ(bar->palette().color(role), App::fMbar->palette().color(role)) << role;
    EXPECT_EQ(window->ProofPane()->geometry(), QRect(0, bar->height(), ProofDialog::kWidth, ProofDialog::kHeight));
    EXPECT_EQ(window->height(), ProofDialog::kHeight + bar->height());
    const QRect bounds = Bounds(displays[1]);
    EXPECT_LE(std::abs(window->geometry().center().y() - bounds.center().y()), 1);
    EXPECT_EQ(window->geometry().center().x(), bounds.center().x());
    EXPECT_TRUE(bounds.contains(window->geometry()));

    // The Help menu there is the program's: its item is the one the program enables, and choosing it runs the
    // program's handler.
    const QMenu* help = bar->actions().back()->menu();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(Globals::MenuItemHelp);
    ASSERT_TRUE(help->actions().contains(Globals::MenuItemHelp.data()));
    Globals::MenuItemHelp->trigger();
    EXPECT_EQ(ran, QStringList{QStringLiteral("MenuItemHelp")});

    page.OnKillActive();
    MenuHandlers::Clear();
    App::fMbar = nullptr;
    CAL_BeforeAfter::SetFurtherDisplayWindowMaker({});
}

} // namespace
} // namespace softproof
