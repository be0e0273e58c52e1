// The tuning road on the real main window, on a world of three unlike panels: the matching track (the choice, each
// maximum white, the common target, each display calibrated in turn) opens the before/after page on the tune tab
// with a before/after window on each further display; the user steps through the matching images, tunes by
// dragging a slider and by arrow key, tunes a further display in its own window and saves both; at quit every
// display's LUT, reloaded from its profile, is the tuned one, a new start shows the saved slider positions, and
// Reset brings the calibration back.
#include "calibrator/core/DeviceSupport.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/intro/INF_SelectInterface.h"
#include "calibrator/pages/matching/CAL_MeasureBrightness.h"
#include "calibrator/pages/matching/TGT_ConsonaSettings.h"
#include "calibrator/pages/overview/CAL_BeforeAfter.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/CAL_SaveTarget.h"
#include "calibrator/pages/run/ProfileSaveControl.h"
#include "calibrator/pages/run/TargetSaveControl.h"
#include "calibrator/pages/tests/PagesRoad.h"
#include "calibrator/pages/tests/PagesWorld.h"
#include "calibrator/softproof/proof/ProofDialog.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/BrindleStrings2.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tuning/VireoTune.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/BSSliderControl.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/AlertDialog.h"
#include "common/records/DisplayInfo.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/QuitRequest.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTest>

namespace {

namespace ws = Enums::eWS;

const QString kResources = QStringLiteral(TAMSIN_SOURCE_RESOURCES);

class TuneRoad : public PagesRoad {
protected:
    void SetUp() override {
        PagesRoad::SetUp();
        // The built-in panel beside the two departing ones (a measured 8-bit panel with a 256-entry LUT, a drifting
        // 10-bit one), each recorded as a known display.
        simulation::World world = PagesWorld::Quiet();
        const simulation::World departing =
            simulation::World::FromFile(kResources + QStringLiteral("/simulation/departing-panels.json"));
        world.panels = {world.panels.front(), departing.panels.at(0), departing.panels.at(1)};
        for (size_t i = 0; i < 3; ++i)
            world.panels[i].bounds = QRect(int(i) * 1920, 0, 1920, 1080);
        PagesWorld::Use(world);
        Restart();
        for (const std::shared_ptr<Lutrix>& d : Displays()) {
            for (const auto& [key, value] : {std::pair{"FirstCal", "0"}, {"NewMonitorList", "0"}, {"SensorMode", "3"}})
                DisplayInfo::SetValue(d.get(), QLatin1String(key), QLatin1String(value));
            d->SetMonitorType(lutrix::MonitorType::LCD);
        }
        SetMode(2);
        Pages::RegisterAll();
        softproof::ProofDialog::Register();
        App::FoldersInit();
        PlayMeasuringWindows();
        UserAdjustsBrightness();
    }
    void TearDown() override {
        CAL_BeforeAfter::SetFurtherDisplayWindowMaker({});
        WizardSheet::mTrack = eTrack::Normal;
        PagesRoad::TearDown();
    }

    // The matching track through the main window: every display chosen and its maximum white measured, the
    // proposed common luminance with gamma 2.2 and 6500 K, the common target saved, each display calibrated and its
    // profile saved in turn.
    void MatchAllDisplays() {
        PassIntroduction();
        ASSERT_EQ(Current(), ws::INF_SelectInterface);
        Click(qobject_cast<INF_SelectInterface*>(Sheet()->CurrentPage())->m_WorkflowRect[2]);
        Next();
        ASSERT_EQ(Current(), ws::TGT_Consona);
        Next();
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(Current(), ws::CAL_MeasureBrightness) << mErrors.join(QLatin1Char('\n')).toStdString();
            Click(qobject_cast<CAL_MeasureBrightness*>(Sheet()->CurrentPage())->MeasureButton);
        }
        mErrors.clear();
        ASSERT_EQ(Current(), ws::TGT_AmbientMeasurement);
        Next();
        ASSERT_EQ(Current(), ws::TGT_ConsonaSettings);
        auto* settings = qobject_cast<TGT_ConsonaSettings*>(Sheet()->CurrentPage());
        ChooseRow(settings->m_ListGamma, QStringLiteral("Gamma 2.2"));
        ChooseRow(settings->m_ListWhitePoint, QStringLiteral("6500K"));
        Next();
        ASSERT_EQ(Current(), ws::CAL_SaveTarget);
        TypeAndReturn(qobject_cast<CAL_SaveTarget*>(Sheet()->CurrentPage())->TargetSaveControl1->m_ProfileName,
                      QStringLiteral("Desks"));
        Next();
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(Current(), ws::CAL_PlaceSensor) << mErrors.join(QLatin1Char('\n')).toStdString();
            Next();
            ASSERT_EQ(Current(), ws::CAL_ProfileName) << mErrors.join(QLatin1Char('\n')).toStdString();
            TypeAndReturn(qobject_cast<CAL_ProfileName*>(Sheet()->CurrentPage())->ProfileSaveControl1->m_ProfileName,
                          QStringLiteral("Desk %1").arg(i + 1));
            Next();
        }
        ASSERT_EQ(Current(), ws::CAL_BeforeAfter) << mErrors.join(QLatin1Char('\n')).toStdString();
    }

    // The program's global objects made again, as a new start makes them.
    void Restart() {
        ReleaseProgramGlobals();
        StartGlobals();
        ASSERT_EQ(Globals::gGammaTracker->GetCount(), 3);
    }
    static std::vector<std::shared_ptr<Lutrix>> Displays() {
        std::vector<std::shared_ptr<Lutrix>> all;
        for (std::shared_ptr<Lutrix> d = Globals::gGammaTracker->GetFirstGammaObject(); d;
             d = Globals::gGammaTracker->GetNextGammaObject(d))
            all.push_back(d);
        return all;
    }
    static std::vector<uint32_t> LUTOf(const std::shared_ptr<Lutrix>& d) {
        std::vector<uint32_t> r, g, b;
        int64_t n = 0;
        EXPECT_EQ(DeviceSupport::GetLUT(d->GetMonitorHandle(), r, g, b, n), 0);
        r.insert(r.end(), g.begin(), g.end());
        r.insert(r.end(), b.begin(), b.end());
        return r;
    }
    CAL_BeforeAfter* Page() const { return qobject_cast<CAL_BeforeAfter*>(Sheet()->CurrentPage()); }
    // Drags the slider's handle from the middle of its groove by dx pixels, as the user does.
    static void Drag(QWidget* slider, int dx) {
        const QPoint from(slider->width() / 2, slider->height() / 2), to = from + QPoint(dx, 0);
        const auto send = [slider](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(slider, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // Presses an arrow key in the window with the pointer over the control.
    static void KeyOver(QWidget* control, Qt::Key key, int times) {
        QCursor::setPos(control->mapToGlobal(QPoint(control->width() / 2, control->height() / 2)));
        for (int i = 0; i < times; ++i)
            QTest::keyClick(control->window(), key);
    }
    // The tuning record's slider positions of the display's profile.
    static std::vector<int64_t> SavedPositions(const std::shared_ptr<Lutrix>& d) {
        std::vector<int64_t> positions = VireoTune::DefaultSliderValues();
        std::vector<double> adjustments = VireoTune::NeutralAdjustments();
        VireoTune model;
        EXPECT_TRUE(model.TuneValuesLoad(*d, positions, adjustments));
        return positions;
    }
    static std::vector<int64_t> Positions(const CAL_BeforeAfter& page) {
        std::vector<int64_t> positions;
        for (const BSSliderControl* s : page.m_Slider)
            positions.push_back(s->value());
        return positions;
    }
    static void ExpectClose(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, double tolerance) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR(double(a[i]), double(b[i]), tolerance) << "entry " << i;
    }
};

TEST_F(TuneRoad, TunedDisplaysKeepTheirTuningThroughQuitAndANewStart) {
    qunsetenv("XDG_DATA_HOME");
    OpenMainWindow();
    MatchAllDisplays();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::shared_ptr<Lutrix>> displays = Displays();
    // Each display, with the page open on it or a window of the page, shows its calibration as its profile holds
    // it, entry for entry.
    const auto expectProfileTables = [&] {
        for (const std::shared_ptr<Lutrix>& d : displays) {
            const std::vector<float> vcgt = PagesWorld::ProfileVcgtOf(d->GetMonitorHandle());
            ASSERT_FALSE(vcgt.empty());
            EXPECT_EQ(PagesWorld::LUTOf(d->GetMonitorHandle()), vcgt) << d->GetMonitorHandle();
        }
    };
    expectProfileTables();
    // The calibrations as their profiles hold them.
    std::vector<std::vector<uint32_t>> untuned;
    for (const std::shared_ptr<Lutrix>& d : displays) {
        ASSERT_EQ(LoadLUTFromProfile(d), 0);
        untuned.push_back(LUTOf(d));
    }
    EXPECT_EQ(untuned[1].size(), 3u * 256u) << "the measured panel's LUT";

    CAL_BeforeAfter* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Globals::gGamma, displays[0]);
    EXPECT_EQ(page->m_TabPanel->currentIndex(), 1);
    EXPECT_EQ(page->fImageIndex, 21);
    EXPECT_EQ(page->BeforeYouBegin->text(), BrindleStrings2::IDS_CAL_BeforeAfter3());
    ASSERT_EQ(page->VireoTuneWindow.size(), 2u);
    // A moment later the user is asked to tune the other displays.
    mClock->Advance(300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(mBoxes.contains(PageControls::Lines(BrindleStrings2::IDS_CAL_BeforeAfter4())))
        << mBoxes.join('|').toStdString();

    // Next steps through the matching images on the same page, still tuning.
    for (int64_t image : {22, 23}) {
        Next();
        ASSERT_EQ(Page(), page);
        EXPECT_EQ(page->fImageIndex, image);
        EXPECT_EQ(page->m_TabPanel->currentIndex(), 1);
    }
    ASSERT_EQ(page->VireoTuneWindow.size(), 2u);

    // The main display: the gamma slider dragged, the brightness slider nudged by the arrow key.
    const std::vector<uint32_t> before = LUTOf(displays[0]);
    Drag(page->m_Slider[1], 30);
    const int64_t gamma = page->m_Slider[1]->value();
    EXPECT_GT(gamma, 50);
    EXPECT_NE(LUTOf(displays[0]), before) << "the drag tunes at once";
    KeyOver(page->m_Slider[0], Qt::Key_Left, 3);
    EXPECT_EQ(page->m_Slider[0]->value(), 97);
    EXPECT_DOUBLE_EQ(page->mAdjustment[0], 0.97);

    // The measured panel in its own window: the white point nudged towards red, saved there.
    auto* window = dynamic_cast<softproof::ProofDialog*>(page->VireoTuneWindow[0].get());
    ASSERT_NE(window, nullptr);
    CAL_BeforeAfter* pane = window->ProofPane();
    ASSERT_EQ(pane->mGamma, displays[1]);
    EXPECT_EQ(pane->m_TabPanel->currentIndex(), 1) << "the shared tab";
    const std::vector<uint32_t> mainTuned = LUTOf(displays[0]);
    KeyOver(pane->m_Slider[2], Qt::Key_Right, 10);
    EXPECT_EQ(pane->m_Slider[2]->value(), 60);
    EXPECT_EQ(LUTOf(displays[0]), mainTuned) << "a pane tunes its own display only";
    const std::vector<uint32_t> paneTuned = LUTOf(displays[1]);
    EXPECT_NE(paneTuned, untuned[1]);
    mBoxes.clear();
    pane->m_VireoTuneSave->click();
    page->m_VireoTuneSave->click();
    EXPECT_EQ(mBoxes, QStringList({Tolva3_10_Strings::IDS_VireoTuneAdjustmentsSaved(),
                                   Tolva3_10_Strings::IDS_VireoTuneAdjustmentsSaved()}));
    EXPECT_EQ(SavedPositions(displays[0]), (std::vector<int64_t>{97, gamma, 50, 50}));
    EXPECT_EQ(SavedPositions(displays[1]), (std::vector<int64_t>{100, 50, 60, 50}));

    // On past the last image, the wizard is back on the normal track on this page, nothing left unsaved.
    Next();
    Next();
    ASSERT_EQ(Page(), page);
    EXPECT_EQ(WizardSheet::mTrack, eTrack::Normal);
    EXPECT_EQ(page->fImageIndex, 0);
    mBoxes.clear();
    page->OnKillActive();
    EXPECT_EQ(mBoxes, QStringList());
    // Left: the tuned displays show their saved tunings, the untouched one its calibration, each as its profile
    // holds it.
    expectProfileTables();

    // Quit: every LUT is reloaded from its profile, and for the tuned displays that is the tuned table (to the
    // precision of the profile's table); the untouched display is back on its calibration.
    App::DoQuit();
    EXPECT_TRUE(App::fQuitting);
    ExpectClose(LUTOf(displays[0]), mainTuned, 2.0);
    ExpectClose(LUTOf(displays[1]), paneTuned, 1.0);
    EXPECT_NE(LUTOf(displays[0]), untuned[0]);
    EXPECT_EQ(LUTOf(displays[2]), untuned[2]);
    App::fQuitting = false;
    testsupport::TakeBackQuitRequest();

    // A new start: the page shows the saved positions, and so does the measured panel's window.
    mWindow.reset();
    App::mMainAppWindow = nullptr;
    Restart();
    SetMode(2);
    OpenMainWindow();
    PageState::CAL_BeforeAfter::mInitialTab = 1;
    ASSERT_TRUE(Sheet()->CurrentPage()->WP_Go(ws::CAL_BeforeAfter));
    page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Positions(*page), (std::vector<int64_t>{97, gamma, 50, 50}));
    ASSERT_EQ(page->VireoTuneWindow.size(), 2u);
    auto* again = dynamic_cast<softproof::ProofDialog*>(page->VireoTuneWindow[0].get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Positions(*again->ProofPane()), (std::vector<int64_t>{100, 50, 60, 50}));
    // Reset on the main display: the tuning is gone from its profile and the display shows its calibration.
    page->m_VireoTuneReset->click();
    EXPECT_FALSE(VireoTune::Active(*Globals::gGamma));
    ASSERT_EQ(LoadLUTFromProfile(Globals::gGamma), 0);
    EXPECT_EQ(LUTOf(Globals::gGamma), untuned[0]);
}

} // namespace
