#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/state/App.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/LeastPage.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPushButton.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using namespace Enums::eWS;

// A page whose handler fails: on being left, or on being entered.
class FailingPage : public LeastPage {
public:
    FailingPage(const PageContext& context, bool onLeave) : LeastPage(context), mOnLeave(onLeave) {}
    void OnSetActive() override {
        LeastPage::OnSetActive();
        if (!mOnLeave)
            throw framework::OutOfBoundsException(QStringLiteral("entering failed"));
    }
    bool OnKillActive() override {
        if (mOnLeave)
            throw framework::NilObjectException(QStringLiteral("leaving failed"));
        return LeastPage::OnKillActive();
    }

private:
    bool mOnLeave;
};

class PageError : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        PageState::Reset();
        WizardSheet::ResetPageMakers();
        WizardSheet::mTrack = eTrack::Normal;
        WizardSheet::ClearReturn();
        StartGlobals();
        // Program mode 1 on a calibrated display opens on the introduction, whose Next leads to the repeat page.
        Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t{1});
        for (const auto& [key, value] :
             {std::pair{"FirstCal", "0"}, {"NewMonitorList", "0"}, {"DisplayNameUser", "Desk"}, {"SensorMode", "3"}})
            DisplayInfo::SetValue(Globals::gGamma.get(), QString::fromLatin1(key), QString::fromLatin1(value));
        Globals::gGamma->SetMonitorType(lutrix::MonitorType::LCD);
    }
    void TearDown() override {
        App::mMainAppWindow = nullptr;
        App::SetErrorReportHook({});
        WizardSheet::ResetPageMakers();
        PageState::Reset();
        ShellFixture::TearDown();
    }
};

// An error raised inside a page's handler, reached by a click on Next in the main window, ends in the unhandled-
// error box and the quit: the LUTs are put back and nothing is sent. A store that says yes to sharing counts for
// nothing on a first run whose questions were not asked yet.
TEST_F(PageError, AnErrorInAPageHandlerQuitsWithTheLUTsBackAndSendsNothing) {
    struct Case {
        const char* what;
        int64_t failingPage;
        bool onLeave;
        const char* className;
        int64_t pageAfter;
    };
    const Case cases[] = {
        {"leaving the introduction", INF_Introduction, true, "NilObjectException", INF_Introduction},
        {"entering the repeat page", TGT_RecalibrationSettings, false, "OutOfBoundsException",
         TGT_RecalibrationSettings},
    };
    Globals::gNewPrefs->SetValue(QStringLiteral("shareInformation"), true);
    ASSERT_TRUE(Globals::gNewPrefs->GetValueBoolean(QStringLiteral("firstRun")));
    const std::vector<uint32_t> linear = AllLUTs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WizardSheet::ResetPageMakers();
        const bool onLeave = c.onLeave;
        WizardSheet::SetPageMaker(c.failingPage,
                                  [onLeave](const PageContext& context) { return new FailingPage(context, onLeave); });
        int reports = 0;
        App::SetErrorReportHook([&reports](const App::ErrorReport&) { ++reports; });
        mMessages.clear();
        App::fQuitting = false;

        auto window = std::make_unique<AppDialog>(PageContext{&DisplaySession::Program()});
        App::mMainAppWindow = window.get();
        window->FixSize();
        window->show();
        ASSERT_EQ(window->PagePanel1()->CurrentId(), INF_Introduction);
        BendAllLUTs();
        ASSERT_NE(AllLUTs(), linear);

        HelpPushButton* next = window->NextButton();
        QTimer::singleShot(0, qApp, [next] { QTest::mouseClick(next, Qt::LeftButton); });
        // The handler's quit ends this loop; the guard ends it should the error never arrive, and goes with this pass:
        // left running, it would end a later test's loop.
        const QObject guard;
        QTimer::singleShot(10000, &guard, [] { QCoreApplication::exit(7); });
        EXPECT_EQ(QCoreApplication::exec(), 0);

        EXPECT_TRUE(App::fQuitting);
        ASSERT_EQ(mMessages.size(), 1);
        EXPECT_TRUE(mMessages[0].startsWith(QStringLiteral("App.UnhandledException\n%1\n").arg(c.className)))
            << mMessages[0].toStdString();
        EXPECT_EQ(AllLUTs(), linear);
        EXPECT_EQ(reports, 0);
        EXPECT_EQ(window->PagePanel1()->CurrentId(), c.pageAfter);
        App::mMainAppWindow = nullptr;
    }
}

} // namespace
