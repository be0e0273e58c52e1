// Every kind of alert opens over the window it belongs to: the main window, or the modal window in front of it; on
// the display being worked on when that window stands on another one, and in the display's middle when none is shown.
#include "calibrator/network/windows/ConsentPrompt.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/tests/WizardFixture.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/dialogs/TextPromptWindowModal.h"
#include "common/dialogs/WindowPlacement.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDialog>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class AlertPlacement : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        const auto note = [this](QWidget& alert) { mShown = alert.geometry(); };
        mKept.alert = AlertDialog::SetShowHook([note](AlertDialog& d) { note(d); });
        mKept.question = OKCancelDialog::SetShowHook([note](OKCancelDialog& d) { note(d); });
        mKept.error = DisplayErrorDial::SetShowHook([note](DisplayErrorDial& d) { note(d); });
        mKept.prompt = TextPromptWindowModal::SetShowHook([note](TextPromptWindowModal& d) { note(d); });
        mKept.consent = ConsentPrompt::SetShowHook([note](ConsentPrompt& d) { note(d); });
    }
    void TearDown() override {
        AlertDialog::SetShowHook(std::move(mKept.alert));
        OKCancelDialog::SetShowHook(std::move(mKept.question));
        DisplayErrorDial::SetShowHook(std::move(mKept.error));
        TextPromptWindowModal::SetShowHook(std::move(mKept.prompt));
        ConsentPrompt::SetShowHook(std::move(mKept.consent));
        framework::SetMessageBoxWindow({});
        MainWindowFixture::TearDown();
    }

    // Where each kind of alert opened, by its name.
    std::vector<std::pair<std::string, QRect>> OpenEveryKind() {
        const QString text = QStringLiteral("A message");
        const uint32_t display = Globals::gGamma->GetMonitorHandle();
        const struct {
            const char* kind;
            std::function<void()> open;
        } kinds[] = {
            {"alert", [&] { App::DoAlert(text, false, false, false); }},
            {"alert that keeps its place", [&] { App::DoAlert(text, false, false, true); }},
            {"alert on the display",
             [&] { App::DoScreenCenteredAlert(text, Globals::gGamma.get(), true, false, false); }},
            {"question",
             [&] {
                 OKCancelDialog::DoModal(text, true, QStringLiteral("Cancel"), QStringLiteral("OK"), false, {}, 1,
                                         display, 1);
             }},
            {"error", [&] { Utils::DisplayError(text, 0, {}, {}, false, 6); }},
            {"text prompt",
             [&] {
                 TextPromptWindowModal prompt(QStringLiteral("Name"), text, {}, {}, {}, 64);
                 TextPromptWindowModal::ShowModal(prompt);
             }},
            {"consent",
             [&] {
                 ConsentPrompt(PrefKeys::Key{"someAnswer", nullptr, PrefKeys::Store::Program}, text, 40, text)
                     .ShowModal();
             }},
            {"message box",
             [&] {
                 // As the program shows its plain boxes, in place of the test's recorder.
                 framework::MessageBoxHook recorder = framework::SetMessageBoxHook({});
                 framework::SetMessageBoxWindow(
                     [](const QString& t, framework::MessageIcon) { AlertDialog::ShowPlain(t); });
                 framework::ShowMessageBox(QString(text).repeated(80));
                 framework::SetMessageBoxHook(std::move(recorder));
             }},
        };
        std::vector<std::pair<std::string, QRect>> shown;
        for (const auto& kind : kinds) {
            mShown.reset();
            kind.open();
            shown.emplace_back(kind.kind, mShown.value_or(QRect()));
        }
        return shown;
    }

    std::optional<QRect> mShown;
    struct {
        AlertDialog::ShowHook alert;
        OKCancelDialog::ShowHook question;
        DisplayErrorDial::ShowHook error;
        TextPromptWindowModal::ShowHook prompt;
        ConsentPrompt::ShowHook consent;
    } mKept;
};

// The centre of the alert lies on that of its window, within a pixel.
void ExpectCentredOver(const std::vector<std::pair<std::string, QRect>>& shown, const QRect& over) {
    for (const auto& [kind, place] : shown) {
        SCOPED_TRACE(kind);
        ASSERT_FALSE(place.isEmpty()) << "not shown";
        EXPECT_LE((place.center() - over.center()).manhattanLength(), 2)
            << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
    }
}

TEST_F(AlertPlacement, EveryAlertOpensOverItsWindow) {
    Open();
    // Not where the display's middle is: near the display's top-left corner.
    mWindow->move(40, 30);
    ExpectCentredOver(OpenEveryKind(), mWindow->geometry());

    // A modal window in front of the main window owns the alerts it raises.
    QDialog settings(mWindow.get());
    settings.setModal(true);
    settings.setGeometry(1100, 600, 400, 300);
    settings.show();
    ExpectCentredOver(OpenEveryKind(), settings.geometry());
    // A small window in the display's corner: its alerts stay whole on the display.
    settings.setGeometry(1820, 1000, 100, 60);
    for (const auto& [kind, place] : OpenEveryKind()) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(place)) << place.x() << "," << place.y();
    }
    settings.hide();

    // No window shown: the middle of the display.
    mWindow->hide();
    ExpectCentredOver(OpenEveryKind(), QRect(0, 0, 1920, 1080));
}

TEST_F(AlertPlacement, AnAlertForAnotherDisplayOpensInItsMiddle) {
    StartDisplays(2);
    Open();
    // The main window on the second display while the first one is worked on: the alerts for the first display open
    // there; one that names no display stays with its window.
    mWindow->move(1920 + 100, 100);
    std::vector<std::pair<std::string, QRect>> shown = OpenEveryKind();
    const auto unplaced = std::find_if(shown.begin(), shown.end(),
                                       [](const auto& kind) { return kind.first == "alert that keeps its place"; });
    ASSERT_NE(unplaced, shown.end());
    ExpectCentredOver({*unplaced}, mWindow->geometry());
    shown.erase(unplaced);
    ExpectCentredOver(shown, QRect(0, 0, 1920, 1080));
}

// The corner placements keep a measuring window's middle, where the sensor hangs, free; over any other window a
// corner alert is centred on it as every alert is.
TEST_F(AlertPlacement, ACornerAlertKeepsTheMiddleOfAMeasuringWindowFree) {
    Open();
    mWindow->move(40, 30);
    const uint32_t display = Globals::gGamma->GetMonitorHandle();
    const QString text = QStringLiteral("Adjust the brightness");
    const auto ask = [&](int64_t corner) {
        mShown.reset();
        OKCancelDialog::DoModal(text, false, QStringLiteral("Cancel"), QStringLiteral("OK"), false, {}, 1, display,
                                corner);
        return mShown.value_or(QRect());
    };
    for (const int64_t corner : {Utils::ePlacement::UpperLeft, Utils::ePlacement::LowerRight})
        ExpectCentredOver({{"corner " + std::to_string(corner), ask(corner)}}, mWindow->geometry());

    QDialog measuring(mWindow.get());
    measuring.setModal(true);
    Utils::PositionWindowOnThisDevice(&measuring, display, Utils::ePlacement::FullScreen);
    measuring.show();
    ASSERT_TRUE(Utils::CoversItsDisplay(&measuring));
    const QRect upperLeft = ask(Utils::ePlacement::UpperLeft);
    const QRect lowerRight = ask(Utils::ePlacement::LowerRight);
    EXPECT_LT(upperLeft.center().x(), 960);
    EXPECT_LT(upperLeft.center().y(), 540);
    EXPECT_GT(lowerRight.center().x(), 960);
    EXPECT_GT(lowerRight.center().y(), 540);
    for (const QRect& place : {upperLeft, lowerRight})
        EXPECT_FALSE(place.contains(QPoint(960, 540))) << place.x() << "," << place.y();
}

} // namespace
