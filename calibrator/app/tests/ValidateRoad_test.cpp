// The menu's Validate on a calibrated display in simulation mode: the validation run plays in its measuring window
// and the results window shows the differences of the display's white and gray from the target.
#include "calibrator/app/MenuCommands.h"
#include "calibrator/app/tests/ShellFixture.h"
#include "calibrator/tools/tests/ToolsFixture.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/measure/CoreSampleDialog.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/ValidationResultsDialog.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/ui/AppMenuBar.h"
#include "calibrator/ui/MenuHandlers.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/Clock.h"
#include "platform/framework/ManualClock.h"
#include "platform/simulation/SensorPlacement.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Plays a whole validation without a user: hooks take the place of the modal measuring loop and of
// the message dialog, and the counters they fill tell the test how many runs took place and which
// messages came up.
class ValidateRoad : public ShellFixture {
protected:
    void SetUp() override {
        // The base fixture and the globals come first, since the preferences and the gamma object
        // are dereferenced further down.
        ShellFixture::SetUp();
        StartGlobals();
        App::RegisterMenuCommands();
        Pages::RegisterAll();
        Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t(2)); // the large menu bar
        mMain = std::make_unique<QMainWindow>();
        mMain->resize(800, 600);
        mMain->show();
        // A raw pointer to a window that this fixture owns; TearDown sets it to null before mMain
        // is reset.
        App::mMainAppWindow = mMain.get();
        AppMenuBar::Install(*mMain);
        simulation::SensorPlacement::Set(Globals::gGamma->GetMonitorHandle(), 0.5, 0.5);
        // The measuring window plays to its end and is closed with Finish.
        framework::SetClock(mClock);
        CoreSampleDialog::SetTimerPeriodForTests(1);
        CoreSampleDialog::SetModalHook([this](CoreSampleDialog& window) {
            ++mRuns;
            QElapsedTimer clock;
            clock.start();
            // The limit of 120000 ms is real time, independent of the manual clock, so a stuck run
            // returns to the test and fails there.
            while (!window.Ended() && clock.elapsed() < 120000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                // The run may have ended while events were handled, hence the second look at Ended
                // before the default button is clicked.
                if (window.mMsg == 1 && !window.Ended())
                    (window.m_Cancel->isDefault() ? window.m_Cancel : window.m_OK)->click();
            }
        });
        // The text is noted before OK is pressed for the user, so a test can check for no message
        // as well as for an exact one.
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            mErrors << dialog.msg->text();
            dialog.PB_OK_Action();
        });
    }
    // Both hooks capture this fixture and must be gone before it is. The results window is deleted
    // while its parent, mMain, still exists.
    void TearDown() override {
        delete ValidationResultsDialog::Shared();
        DisplayErrorDial::SetShowHook({});
        CoreSampleDialog::SetModalHook({});
        CoreSampleDialog::SetTimerPeriodForTests(0);
        framework::SetClock(nullptr);
        App::SetValidationResultsHook({});
        App::mMainAppWindow = nullptr;
        mMain.reset();
        simulation::SensorPlacement::Clear();
        MenuHandlers::Clear();
        WizardSheet::ResetPageMakers();
        ShellFixture::TearDown();
    }
    // Matches object names, not the visible text. A missing item fails here but returns only to
    // the test, which goes on to its own checks.
    static void Choose(const char* item) {
        ASSERT_TRUE(Globals::MenuTools);
        for (QAction* a : Globals::MenuTools->actions())
            if (a->objectName() == QLatin1String(item)) {
                a->trigger();
                return;
            }
        FAIL() << item;
    }

    std::unique_ptr<QMainWindow> mMain;
    std::shared_ptr<framework::ManualClock> mClock = std::make_shared<framework::ManualClock>(1000.0, 1.0);
    int mRuns = 0;
    QStringList mErrors;
};

TEST_F(ValidateRoad, ValidateFromTheToolsMenuShowsTheResults) {
    ToolsFixture::CalibrateCurrentDisplay();
    Choose("MenuItemValidate");
    EXPECT_EQ(mRuns, 1);
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
    // Watches the dialog without owning it, so its destruction can be seen after the click on OK.
    QPointer<ValidationResultsDialog> window = ValidationResultsDialog::Shared();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), mMain.get());
    // The calibrated display meets its target closely: both differences are small numbers with one decimal.
    const QStringList lines = window->m_DeltaE->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << window->m_DeltaE->text().toStdString();
    for (const auto& [line, label] : {std::pair{lines[0], "White Point: "}, std::pair{lines[1], "50% Gray: "}}) {
        ASSERT_TRUE(line.startsWith(QLatin1String(label))) << line.toStdString();
        // "50% Gray: " has 10 characters, so "50% Gray: 1.2" leaves "1.2", with one digit after
        // the point and below the limit of 3.0.
        const QString value = line.mid(qsizetype(strlen(label)));
        EXPECT_EQ(value.section(QLatin1Char('.'), 1).size(), 1) << line.toStdString();
        EXPECT_LT(value.toDouble(), 3.0) << line.toStdString();
    }
    window->PB_OK1->click();
    // No event loop runs between the lines of a test, so the deferred deletion is delivered
    // explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);

    // A target that leaves the white unadjusted gets a message in place of the window.
    Globals::gGamma->SetTargetWhitePoint(int64_t{-1});
    Choose("MenuItemValidate");
    EXPECT_EQ(mRuns, 2);
    // The earlier dialog has been destroyed, yet Shared() gives one to ask; it must exist but stay
    // hidden.
    EXPECT_FALSE(ValidationResultsDialog::Shared()->isVisible());
    // The first run left the list empty, so this single entry belongs to the second run.
    EXPECT_EQ(mErrors, QStringList({"Validation complete"}));
}

} // namespace
