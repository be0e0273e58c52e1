/*
 * Drives the program's tool windows through menu actions, simulated clicks and session calls, and
 * compares what their labels, fields and dialogs show with the gamma object, the LUT and the
 * simulated instrument. One fixture builds the menu bar and finds actions by object name; a
 * second, derived from it, adds hooks that play the measuring window and answer message dialogs
 * without a user. Windows opened from the menu are reached through shared Globals pointers, so
 * teardown deletes them before the main window and the base fixture go. The last test does without
 * the menu: it builds its windows directly on the session and switches between two displays.
 */
#include "calibrator/app/MenuCommands.h"
#include "calibrator/app/tests/ShellFixture.h"
#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/curves/Curves.h"
#include "calibrator/curves/CurvesEdit.h"
#include "calibrator/curves/GraphCanvas.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/history/HistoryWindow.h"
#include "calibrator/measure/windows/CoreSampleDialog.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/display/ValidationResultsDialog.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/tools/Colorimeter.h"
#include "calibrator/tools/Information.h"
#include "calibrator/ui/AppMenuBar.h"
#include "calibrator/ui/MenuHandlers.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/Clock.h"
#include "platform/framework/ManualClock.h"
#include "platform/simulation/SensorPlacement.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The user's road through the program's Tools menu in simulation mode, on a display calibrated in the test.
class ToolWindowsRoad : public ShellFixture {
protected:
    // The lines after StartGlobals dereference Globals::gNewPrefs and Globals::gGamma, so the
    // globals have to stand by then.
    void SetUp() override {
        ShellFixture::SetUp();
        StartGlobals();
        App::RegisterMenuCommands(DisplaySession::Program());
        Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t(2)); // the large menu bar
        mMain = std::make_unique<QMainWindow>();
        AppMenuBar::Install(*mMain);
        simulation::SensorPlacement::Set(Globals::gGamma->GetMonitorHandle(), 0.5, 0.5);
    }
    void TearDown() override {
        // A test opens only some of these windows. Deleting a null pointer does nothing, and a
        // QPointer clears itself when its widget is destroyed, so no global is left dangling.
        for (QPointer<QWidget>* w : {&Globals::gInfo, &Globals::gColorimeter, &Globals::gCurves, &Globals::gCurvesEdit})
            delete w->data();
        // The curve test's hook refers to a local string of the test body, which is gone by now,
        // so the hook must not stay installed.
        App::SetFileDialogHook({});
        mMain.reset();
        simulation::SensorPlacement::Clear();
        MenuHandlers::Clear();
        ShellFixture::TearDown();
    }
    // Finds the action by object name, not by its visible text, and only among the menu's direct
    // actions, not in submenus. ASSERT_TRUE and FAIL return from this function alone, so the
    // calling test goes on; that is why tests check the window pointer right afterwards.
    static void Choose(const char* item) {
        ASSERT_TRUE(Globals::MenuTools);
        for (QAction* a : Globals::MenuTools->actions())
            if (a->objectName() == QLatin1String(item)) {
                // Directly connected slots run inside trigger(), so a window opened there exists
                // when Choose returns. A disabled action would do nothing.
                a->trigger();
                return;
            }
        FAIL() << item;
    }
    // Reads the text before the first space of each line: "12.5 a\n30.1 b" gives {12.5, 30.1}.
    // Text that is no number gives 0, so a malformed line shows up as a wrong value and not as a
    // missing one.
    static std::vector<double> Numbers(const QLabel* box) {
        std::vector<double> values;
        for (const QString& line : box->text().split(QLatin1Char('\n')))
            values.push_back(line.section(QLatin1Char(' '), 0, 0).toDouble());
        return values;
    }

    static std::vector<float> LUT() { return CurrentTable(); }
    static void ExpectSameLUT(const std::vector<float>& a, const std::vector<float>& b) {
        // The sizes must agree before the loop, which indexes b by the length of a. The loop then
        // stops at the first entry that differs by more than 1e-6.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR(a[i], b[i], 1e-6) << i;
    }
    static void Click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton);
        // Work that the click has queued runs here, before the caller reads the LUT or the window
        // pointers.
        QCoreApplication::processEvents();
    }

    // Held by pointer so that it is built after the globals start and destroyed before the base
    // teardown, not with the fixture object.
    std::unique_ptr<QMainWindow> mMain;
};

// Tools > Curves shows the four kinds of every channel; Tools > Edit Curves moves the display's LUT with each
// click, Reset and Cancel bring it back, and OK saves a target file that the target menu then lists.
TEST_F(ToolWindowsRoad, TheCurveWindowsShowAndEditTheCalibratedTarget) {
    ToolsFixture::CalibrateCurrentDisplay();
    Choose("MenuItemCurves");
    // A null pointer stays null through qobject_cast, so the assertion below catches both a window
    // that did not open and one of another class.
    auto* viewer = qobject_cast<Curves*>(Globals::gCurves.data());
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    QStringList shown;
    for (const auto& set : viewer->mGraphView->getSets())
        if (set->Visible())
            shown << set->name();
    // Four kinds times three channels make 12. The count rules out further visible sets, and the
    // loop below then checks the names, such as "Red Target".
    EXPECT_EQ(shown.size(), 12) << shown.join(',').toStdString();
    for (const char* kind : {"Target", "Uncalibrated", "Calibrated", "Correction"})
        for (const char* channel : {"Red", "Green", "Blue"})
            EXPECT_TRUE(shown.contains(QStringLiteral("%1 %2").arg(QLatin1String(channel), QLatin1String(kind))))
                << channel << " " << kind;

    const std::vector<float> calibrated = LUT();
    // The table holds the three channels one after another, n entries each, so the middle of
    // channel c is at c * n + n / 2. With 256 entries per channel, the middle of the second one is
    // 256 + 128 = 384.
    const size_t n = calibrated.size() / 3, middle = n / 2;
    Choose("MenuItemEditCurves");
    auto* editor = qobject_cast<CurvesEdit*>(Globals::gCurvesEdit.data());
    ASSERT_TRUE(editor);
    // Each click on the arrow of the middle point moves every channel's middle of the LUT the same way.
    std::vector<float> last = calibrated;
    // Two steps up and three down end one step below the start, so the arrows are tried on both
    // sides of the calibrated curve. Each table is compared with the one before it, not with the
    // calibrated one, so every single click has to show in all three channels.
    for (const bool up : {true, true, false, false, false}) {
        SCOPED_TRACE(up ? "up" : "down");
        Click((up ? editor->mUp : editor->mDown)[4]);
        const std::vector<float> now = LUT();
        for (size_t c = 0; c < 3; ++c) {
            if (up)
                EXPECT_GT(now[c * n + middle], last[c * n + middle]) << c;
            else
                EXPECT_LT(now[c * n + middle], last[c * n + middle]) << c;
        }
        last = now;
    }
    // The clicks so far leave the curve one step down, so Reset has a real change to undo. The
    // window stays open and is used again below.
    Click(editor->m_Reset);
    ExpectSameLUT(LUT(), calibrated);
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), 2.2);
    // A new edit after Reset gives Cancel something to take back. Cancel also ends the window, so
    // the editor pointer is stale from then on and is fetched again after the next Choose.
    Click(editor->mUp[2]);
    Click(editor->m_Cancel);
    EXPECT_FALSE(Globals::gCurvesEdit);
    ExpectSameLUT(LUT(), calibrated);
    EXPECT_EQ(Globals::gGamma->GetTargetGamma(), 2.2);

    Choose("MenuItemEditCurves");
    editor = qobject_cast<CurvesEdit*>(Globals::gCurvesEdit.data());
    ASSERT_TRUE(editor);
    Click(editor->mUp[6]);
    QString saved;
    // Answers the file dialog that OK asks for with a path in the folder the program proposes, and
    // keeps the path for the checks below. It has to be installed before the click on OK.
    App::SetFileDialogHook([&saved](const App::FileDialogRequest& request) {
        saved = request.startFolder + QStringLiteral("/Edited.tgt");
        return std::optional<QString>(saved);
    });
    Click(editor->m_OK);
    EXPECT_FALSE(Globals::gCurvesEdit);
    // The path is set only when the hook runs, so this also proves that OK asked for a file name.
    ASSERT_TRUE(QFileInfo(saved).isFile());
    EXPECT_NE(LUT(), calibrated) << "the edited target stays in effect";
    QComboBox menu;
    // A new combo box is filled by the program's own popup code, so the saved file must be found
    // by a fresh listing. The row shows the file name without its extension and carries the full
    // path as its tag.
    Popups::TargetPopup_Setup(&menu);
    Popups::TargetPopup_SetToCurrentTarget(&menu, *Globals::gGamma);
    EXPECT_EQ(menu.currentText(), QStringLiteral("Edited"));
    EXPECT_EQ(Popups::RowTag(&menu, menu.currentIndex()), saved);
}

TEST_F(ToolWindowsRoad, InformationSummarisesTheCalibrationAndTheColorimeterReadsTypedPatches) {
    // The calibrated object is kept as the source of the expected values for both windows.
    const std::shared_ptr<Lutrix> g = ToolsFixture::CalibrateCurrentDisplay();

    Choose("MenuItemInformation");
    auto* info = qobject_cast<Information*>(Globals::gInfo.data());
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->isVisible());
    const QStringList white = info->m_TxtLuminance->text().split(QLatin1Char('\n'));
    ASSERT_EQ(white.size(), 3);
    // The white luminance is the third line of the label. A value rounded to one decimal is off by
    // at most 0.05, which is the tolerance here.
    EXPECT_NEAR(white[2].toDouble(), g->GetCorrectedWhiteLuminance(), 0.05);
    const QStringList delta = info->m_TxtColorTempDeltaCtl->text().split(QLatin1Char('\n'));
    ASSERT_EQ(delta.size(), 2);
    EXPECT_LT(delta[0].toDouble(), 1.0) << delta[0].toStdString(); // the calibrated white meets 6500 K
    // The line breaks at both ends make this match a whole line between two others, so "12.20
    // (0.00)" would not pass.
    EXPECT_TRUE(info->m_TxtGammaCtl->text().contains(QLatin1String("\n2.20 (0.00)\n")));

    Choose("MenuItemColorimeter");
    auto* meter = qobject_cast<Colorimeter*>(Globals::gColorimeter.data());
    ASSERT_TRUE(meter);
    // A click on a disabled button does nothing, and the loop below would then compare readings
    // that were not taken.
    ASSERT_TRUE(meter->TakeReading->isEnabled());
    // A field gets the keyboard focus from setFocus only while its window is the active one.
    QApplication::setActiveWindow(meter);
    const struct {
        const char *r, *g, *b;
    } patches[] = {{"255", "255", "255"}, {"128", "128", "128"}, {"200", "0", "100"}};
    for (const auto& p : patches) {
        SCOPED_TRACE(testing::Message() << p.r << "," << p.g << "," << p.b);
        for (const auto& [field, text] :
             {std::pair{meter->m_RGB_R, p.r}, std::pair{meter->m_RGB_G, p.g}, std::pair{meter->m_RGB_B, p.b}}) {
            field->setFocus();
            // With the old text selected, typing replaces it; otherwise the second patch's "128"
            // would join the "255" of the first.
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(text));
            ASSERT_EQ(field->text(), QString::fromLatin1(text));
        }
        meter->TakeReading->click();
        // The same patch read by the instrument alone, through the display's calibrated LUT.
        const XYZColor expected = ToolsFixture::Read(QString::fromLatin1(p.r).toInt(), QString::fromLatin1(p.g).toInt(),
                                                     QString::fromLatin1(p.b).toInt());
        const std::vector<double> xyz = Numbers(meter->m_XYZ);
        ASSERT_EQ(xyz.size(), 3u);
        // The second line is Y. The tolerance grows with the reading: at Y = 100 it is 7 * (0.2 +
        // 0.002) + 0.001 = 1.415, and at Y = 0 it is still 0.015, so dark patches are not held to
        // an exact match.
        EXPECT_NEAR(xyz[1], expected.Y, 7 * (0.002 * expected.Y + 0.002) + 0.001); // both readings are noisy
        // Only the white patch has a green of 255, so this runs once. QLatin1String compares the
        // characters, where comparing the plain pointers would not.
        if (QLatin1String(p.g) == QLatin1String("255")) {
            // The calibrated white is the target's white of 6500 K.
            XYZColor target;
            g->GetTargetWhitePoint(target);
            // Chromaticity is each component divided by the sum: X = 95.05, Y = 100, Z = 108.9 add
            // up to 303.95, which gives x = 0.3127 and y = 0.3290.
            const double sum = target.X + target.Y + target.Z;
            const std::vector<double> xyY = Numbers(meter->m_xyY);
            EXPECT_NEAR(xyY[0], target.X / sum, 0.003);
            EXPECT_NEAR(xyY[1], target.Y / sum, 0.003);
        }
    }
}

// The menu's Validate: the validation run plays in its measuring window to its end and is closed with Finish; the
// results window is the one the page registrar installs.
class ValidateRoad : public ToolWindowsRoad {
protected:
    // The base SetUp comes first because it creates mMain, which is sized, shown and published
    // here.
    void SetUp() override {
        ToolWindowsRoad::SetUp();
        Pages::RegisterAll();
        mMain->resize(800, 600);
        mMain->show();
        App::mMainAppWindow = mMain.get();
        framework::SetClock(mClock);
        CoreSampleDialog::SetTimerPeriodForTests(1);
        // Stands in for the modal loop: it pumps events until the run ends, and mRuns counts the
        // measuring windows. QElapsedTimer reads real time, not the manual clock, so a run that
        // never ends is given up after 120 seconds and fails the test's checks instead of hanging
        // it.
        CoreSampleDialog::SetModalHook([this](CoreSampleDialog& window) {
            ++mRuns;
            QElapsedTimer clock;
            clock.start();
            while (!window.Ended() && clock.elapsed() < 120000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                // Handling events may itself have ended the run, so Ended is asked again before a
                // button is pressed. The default button is the one clicked: Cancel if it is the
                // default, otherwise OK.
                if (window.mMsg == 1 && !window.Ended())
                    (window.m_Cancel->isDefault() ? window.m_Cancel : window.m_OK)->click();
            }
        });
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            mErrors << dialog.msg->text();
            dialog.PB_OK_Action();
        });
    }
    // The results window is a child of mMain and goes first. The hooks capture this fixture, and
    // App::mMainAppWindow is a raw pointer to mMain, so all of them are cleared before the base
    // teardown destroys the window.
    void TearDown() override {
        delete ValidationResultsDialog::Shared();
        DisplayErrorDial::SetShowHook({});
        CoreSampleDialog::SetModalHook({});
        CoreSampleDialog::SetTimerPeriodForTests(0);
        framework::SetClock(nullptr);
        App::SetValidationResultsHook({});
        App::mMainAppWindow = nullptr;
        WizardSheet::ResetPageMakers();
        ToolWindowsRoad::TearDown();
    }

    std::shared_ptr<framework::ManualClock> mClock = std::make_shared<framework::ManualClock>(1000.0, 1.0);
    int mRuns = 0;
    QStringList mErrors;
};

TEST_F(ValidateRoad, ValidateFromTheToolsMenuShowsTheResults) {
    ToolsFixture::CalibrateCurrentDisplay();
    Choose("MenuItemValidate");
    EXPECT_EQ(mRuns, 1);
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
    // A QPointer turns null when the dialog is destroyed, which the check after the click on OK
    // relies on.
    QPointer<ValidationResultsDialog> window = ValidationResultsDialog::Shared();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), mMain.get());
    // The calibrated display meets its target closely: both differences are small numbers with one decimal.
    const QStringList lines = window->m_DeltaE->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << window->m_DeltaE->text().toStdString();
    for (const auto& [line, label] : {std::pair{lines[0], "White Point: "}, std::pair{lines[1], "50% Gray: "}}) {
        ASSERT_TRUE(line.startsWith(QLatin1String(label))) << line.toStdString();
        // For "White Point: 0.4" the label is 13 characters long, so the value is "0.4" and the
        // part after the point is "4", one digit.
        const QString value = line.mid(qsizetype(strlen(label)));
        EXPECT_EQ(value.section(QLatin1Char('.'), 1).size(), 1) << line.toStdString();
        EXPECT_LT(value.toDouble(), 3.0) << line.toStdString();
    }
    // The Information window shows the same white error for the same run.
    Choose("MenuItemInformation");
    auto* info = qobject_cast<Information*>(Globals::gInfo.data());
    ASSERT_TRUE(info);
    // Compares the text, not the number, so both windows must also round the white error alike.
    EXPECT_EQ(info->m_TxtColorTempDeltaCtl->text().section(QLatin1Char('\n'), 0, 0),
              lines[0].mid(qsizetype(strlen("White Point: "))));
    window->PB_OK1->click();
    // A deleteLater waits for an event loop, and none is running in the test, so the pending
    // deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);

    // A target that leaves the white unadjusted gets a message in place of the window.
    Globals::gGamma->SetTargetWhitePoint(int64_t{-1});
    Choose("MenuItemValidate");
    // The second count shows that the measurement ran again and that only its ending differs.
    EXPECT_EQ(mRuns, 2);
    EXPECT_FALSE(ValidationResultsDialog::Shared()->isVisible());
    EXPECT_EQ(mErrors, QStringList({"Validation complete"}));
}

// The windows that show the current display follow the session to the display made current; a display the user
// picked in a window stays shown while the current display changes, until the current display reaches it.
class CurrentDisplayWindows : public SimulatedProgram {};

TEST_F(CurrentDisplayWindows, FollowTheSessionsCurrentDisplay) {
    // The second panel has to exist before the globals start, so that the session counts two
    // displays.
    UseSecondPanel(QStringLiteral("Side"), QRect(1920, 0, 1366, 768));
    StartGlobals();
    DisplaySession& session = DisplaySession::Program();
    ASSERT_EQ(session.Count(), 2);
    session.MakeCurrent(0);
    // The three lists share one index, the display's number in the session, and the window checks
    // below answer with that number.
    std::vector<std::shared_ptr<Lutrix>> displays;
    QStringList names, files;
    for (int64_t i = 0; i < 2; ++i) {
        displays.push_back(session.List()->GetGammaObject(i));
        names.append(DisplayInfo::GetValue(displays.back().get(), QStringLiteral("DisplayNameUser"), QString()));
        files.append(DisplayHistory::HistoryFileName(displays.back().get()));
        // A record for each display, so that the history window lists both.
        const XYZColor c{1, 1, 1};
        ASSERT_TRUE(DisplayHistory::WriteFile(displays.back().get(), session.Sensor().get(), 1, c, {95, 100, 108}, c, c,
                                              c, 0, {}, 0, {}, 0, {}, 0, {}));
    }
    // indexOf returns the first match, so with equal names or files the second display would be
    // taken for the first.
    ASSERT_NE(names[0], names[1]);
    ASSERT_NE(files[0], files[1]);

    const auto nameShown = [&names](const QLabel* label) { return int(names.indexOf(label->text())); };
    // Lets one sequence of steps run on three window classes through plain QWidget pointers. The
    // caller owns what open returns, and shown and pick cast it back to the class that the same
    // entry created.
    struct Window {
        const char* what;
        std::function<QWidget*()> open;
        // The index of the display the window shows (-1: another), and the user's pick of a display in it.
        std::function<int(QWidget*)> shown;
        std::function<void(QWidget*, int)> pick;
    };
    const Window windows[] = {
        {"information", [&session] { return new Information(session); },
         [&](QWidget* w) { return nameShown(static_cast<Information*>(w)->m_TxtDisplayName); },
         [](QWidget* w, int display) {
             static_cast<Information*>(w)->m_selectMonitorControl->setCurrentIndex(display);
         }},
        {"curves", [&session] { return new Curves(session); },
         [&](QWidget* w) { return nameShown(static_cast<Curves*>(w)->m_TxtDisplayName); },
         [](QWidget* w, int display) { static_cast<Curves*>(w)->m_selectMonitorControl->setCurrentIndex(display); }},
        {"history", [&session] { return new HistoryWindow(session, session.Current().get()); },
         [&files](QWidget* w) {
             return int(files.indexOf(QFileInfo(static_cast<HistoryWindow*>(w)->filename).fileName()));
         },
         [&files](QWidget* w, int display) {
             // Looks for the row by the file name in its data, so the test does not depend on the
             // order of the rows.
             QComboBox* popup = static_cast<HistoryWindow*>(w)->ComboBox1;
             for (int row = 0; row < popup->count(); ++row)
                 if (QFileInfo(popup->itemData(row).toString()).fileName() == files[display])
                     popup->setCurrentIndex(row);
         }},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.what);
        // The round before leaves display 1 current, so each window has to start again from 0.
        session.MakeCurrent(0);
        const std::unique_ptr<QWidget> w(window.open());
        // The unique_ptr owns the window; if closing deleted it as well, it would be destroyed
        // twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        EXPECT_EQ(window.shown(w.get()), 0) << "opens on the current display";
        session.MakeCurrent(1);
        EXPECT_EQ(window.shown(w.get()), 1) << "follows the display made current";
        window.pick(w.get(), 0);
        EXPECT_EQ(window.shown(w.get()), 0) << "shows the display picked";
        session.ReplaceCurrent(lutrix::correction::Kind::Gray);
        EXPECT_EQ(window.shown(w.get()), 0) << "keeps the pick while the current display's object changes";
        // The pick is 0 and the current display 1. Making 0 current brings the two together and
        // ends the pick, so the next change to 1 is followed; without this step the window would
        // stay on 0.
        session.MakeCurrent(0);
        session.MakeCurrent(1);
        EXPECT_EQ(window.shown(w.get()), 1) << "follows again once the current display reached the pick";
    }
}

} // namespace
