/*
 * Drives the real main window with simulated clicks, arrow keys and typing. OpenMainWindow must
 * run before the helpers that look at the sheet or press Next, since they go through mWindow,
 * which is empty until then. Alerts go into the same mBoxes list as message boxes, so their
 * relative order is kept. TearDown destroys the window first and then resets the process-wide App
 * state, hooks and page makers, so that nothing carries over to the next test.
 */
#include "calibrator/pages/tests/PagesRoad.h"

#include "calibrator/pages/intro/INF_Introduction.h"
#include "calibrator/runs/windows/SoftProofJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardSheet.h"
#include "calibrator/wizard/tests/StageBarText.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/StatusIndicatorControl.h"
#include "common/dialogs/AlertDialog.h"
#include "platform/testsupport/QuitRequest.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/probex/Probex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>

void PagesRoad::SetUp() {
    DisplayPagesFixture::SetUp();
    AlertDialog::SetShowHook([this](AlertDialog& alert) { mBoxes << alert.AlertText()->text(); });
    App::SetSoftProofShowHook([](QDialog&) {});
}

void PagesRoad::TearDown() {
    // The window goes while the hooks are still installed, so an alert raised as it closes still
    // reaches the recorder.
    mWindow.reset();
    App::mMainAppWindow = nullptr;
    // A road that ended the program, or stopped before its end, leaves neither the quit nor a one-click request.
    if (App::fQuitting) {
        App::fQuitting = false;
        testsupport::TakeBackQuitRequest();
    }
    App::fOneClickCalibrationDisplayName.clear();
    App::fOneClickCalibrationPromptForName = false;
    AlertDialog::SetShowHook({});
    App::SetSoftProofShowHook({});
    WizardSheet::ResetPageMakers();
    DisplayPagesFixture::TearDown();
}

void PagesRoad::OpenMainWindow() {
    mWindow = std::make_unique<AppDialog>(PageContext{&DisplaySession::Program()});
    App::mMainAppWindow = mWindow.get();
    mWindow->FixSize();
    mWindow->show();
}

WizardSheet* PagesRoad::Sheet() const { return mWindow->PagePanel1(); }

int64_t PagesRoad::Current() const { return Sheet()->CurrentId(); }

void PagesRoad::Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
    // Work queued by the click, such as the note of TrailTheStageBar, is delivered before the
    // caller looks at the result.
    QCoreApplication::processEvents();
}

void PagesRoad::Next() { Click(mWindow->NextButton()); }

void PagesRoad::ChooseRow(QComboBox* menu, const QString& text) {
    int wanted = -1;
    // The first match wins. The blank after the text keeps longer values apart: "120" finds "120 -
    // Recommended" but not "120.5".
    for (int i = 0; i < menu->count() && wanted < 0; ++i)
        if (menu->itemText(i) == text || menu->itemText(i).startsWith(text + QLatin1Char(' ')))
            wanted = i;
    ASSERT_GE(wanted, 0) << text.toStdString();
    menu->setFocus();
    // The direction is worked out anew for each key, and the guard ends the loop if the selection
    // stops moving.
    for (int guard = 0; menu->currentIndex() != wanted && guard < 40; ++guard)
        QTest::keyClick(menu, menu->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(menu->currentIndex(), wanted);
}

void PagesRoad::TypeAndReturn(CopyPasteTextField* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    // Deleting the selection first makes an empty text leave an empty field, since keyClicks then
    // types nothing.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
}

void PagesRoad::PassIntroduction() {
    if (Current() == Enums::eWS::INF_SoftProofWorkflow)
        Next();
    ASSERT_EQ(Current(), Enums::eWS::INF_Introduction);
    auto* introduction = qobject_cast<INF_Introduction*>(Sheet()->CurrentPage());
    for (int i : {0, 1, 2})
        Click(introduction->Rects[size_t(i)]);
    Click(introduction->CheckBox1[3]);
    Next();
}

calibrationcheck::Figures PagesRoad::CheckByInstrument(int64_t kelvin, double gamma, double luminance) {
    CTamsin meter;
    double X = 0, Y = 0, Z = 0;
    Kelvin2XYZ(kelvin, X, Y, Z);
    return calibrationcheck::Check(
        [&](int level) {
            meter.SetColor(level, level, level);
            XYZColor xyz{};
            meter.ReadXYZ(50, xyz, 0, 0);
            return xyz;
        },
        XYZColor{X, Y, Z}, gamma, luminance);
}

void PagesRoad::TrailTheStageBar() {
    // Only the last entry is compared, so visiting A, B and A again gives three entries, and a
    // changed bar on the same page gives a new one.
    const auto note = [this] {
        std::pair<int64_t, std::string> now{Current(), StageBarText(mWindow->StatusBar1())};
        if (mTrail.empty() || mTrail.back() != now)
            mTrail.push_back(std::move(now));
    };
    // The signal reports later updates only, so the page already showing is noted by hand. With
    // the window as context, the connection ends when the window does.
    note();
    // Queued: the bar is read once the page switch that rebuilt it is over.
    QObject::connect(Sheet(), &WizardSheet::OnUpdateStatusBar, mWindow.get(), note, Qt::QueuedConnection);
}
