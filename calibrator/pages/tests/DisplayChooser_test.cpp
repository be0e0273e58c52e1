// The display chooser on the pages that embed it, in worlds whose displays share a name.
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/display/TGT_MonitorType.h"
#include "calibrator/pages/intro/TGT_Monitor.h"
#include "calibrator/pages/target/TGT_CalibrationSettings.h"
#include "calibrator/pages/tests/PagesFixture.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QComboBox>

namespace {

namespace ws = Enums::eWS;

class DisplayChooser : public PagesFixture {
protected:
    // Two panels of one model and one name side by side; the records name both displays as given, calibrated and
    // fully identified.
    void StartTwins(const QString& firstName, const QString& secondName) {
        StartDisplays(2, QStringLiteral("Desk"));
        const QString names[] = {firstName, secondName};
        for (int64_t i = 0; i < 2; ++i) {
            Lutrix* display = Display(i).get();
            DisplayInfo::SetValue(display, QStringLiteral("DisplayNameUser"), names[i]);
            DisplayInfo::SetValue(display, QStringLiteral("LastCalibrated"), QStringLiteral("2026-01-02 03:04:05"));
            DisplayInfo::SetValue(display, QStringLiteral("NewMonitorList"), QStringLiteral("0"));
            DisplayInfo::SetValue(display, QStringLiteral("SensorMode"), QStringLiteral("3"));
            display->SetMonitorType(lutrix::MonitorType::LCD);
        }
    }
    static std::shared_ptr<Lutrix> Display(int64_t index) { return Globals::gGammaTracker->GetGammaObject(index); }
    static void MakeCurrent(int64_t index) {
        Globals::gGammaTracker->SetCurrentGammaObject(index);
        Globals::gGamma = Globals::gGammaTracker->GetCurrentGammaObject();
    }
};

// The current display is found by its handle: with either twin current, entering, re-synchronising on window
// activation and leaving keep that very display, and nothing asks to move the window.
TEST_F(DisplayChooser, TwinsOfOneNameNeverSwitchTheDisplayBeingCalibrated) {
    const std::pair<const char*, const char*> names[] = {{"Desk", "Desk"}, {"Desk", "DESK"}};
    for (const auto& [a, b] : names) {
        StartTwins(QLatin1String(a), QLatin1String(b));
        for (int64_t current : {0, 1}) {
            SCOPED_TRACE(std::string(a) + "/" + b + ", current " + std::to_string(current));
            MakeCurrent(current);
            const std::shared_ptr<Lutrix> calibrated = Globals::gGamma;
            mBoxes.clear();

            TGT_CalibrationSettings settings{PageContext{&DisplaySession::Program()}};
            SetMode(1);
            settings.OnSetActive();
            SelectMonitorControl* chooser = settings.m_selectMonitorControl;
            EXPECT_FALSE(chooser->isHidden());
            EXPECT_EQ(chooser->m_Monitor->currentIndex(), current);
            chooser->SetToCurrentDisplay();
            EXPECT_EQ(Globals::gGamma, calibrated);
            EXPECT_EQ(chooser->m_Monitor->currentIndex(), current);
            EXPECT_FALSE(settings.IsMonitorChanged());
            EXPECT_TRUE(settings.OnKillActive());
            EXPECT_EQ(Globals::gGamma, calibrated);

            TGT_Monitor choice{PageContext{&DisplaySession::Program()}};
            choice.OnSetActive();
            EXPECT_EQ(choice.m_selectMonitorControl->m_Monitor->currentIndex(), current);
            choice.m_selectMonitorControl->SetToCurrentDisplay();
            EXPECT_TRUE(choice.OnKillActive());
            EXPECT_EQ(Globals::gGamma, calibrated);
            EXPECT_TRUE(mBoxes.isEmpty()) << mBoxes.join(QLatin1Char('\n')).toStdString();
        }
    }
}

// Choosing the other twin does make it current (after the question), and declining brings the first back.
TEST_F(DisplayChooser, ChoosingTheOtherTwinAsksAndDecliningRestores) {
    StartTwins(QStringLiteral("Desk"), QStringLiteral("Desk"));
    SetMode(1);
    TGT_CalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    QComboBox* menu = page.m_selectMonitorControl->m_Monitor;
    menu->setCurrentIndex(1);
    EXPECT_EQ(Globals::gGamma, Display(1));
    mBoxAnswersCancel = true;
    EXPECT_FALSE(page.OnKillActive());
    ASSERT_EQ(mBoxes.size(), 1);
    EXPECT_TRUE(mBoxes[0].contains(QStringLiteral("\"Desk\""))) << mBoxes[0].toStdString();
    EXPECT_EQ(Globals::gGamma, Display(0));
    EXPECT_EQ(menu->currentIndex(), 0);
    page.OnSetActive();
    menu->setCurrentIndex(1);
    mBoxAnswersCancel = false;
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(Globals::gGamma, Display(1));
}

// A change while the menu is hidden is not handled; a chosen display still lacking its identification sends the
// wizard into the display-information track.
TEST_F(DisplayChooser, HiddenChangesAreIgnoredAndUnidentifiedDisplaysAreDescribedFirst) {
    StartTwins(QStringLiteral("Desk"), QStringLiteral("Side"));
    SetMode(1);
    Pages::RegisterTargetPages();
    Pages::RegisterDisplayPages();
    Open();
    Go(ws::TGT_CalibrationSettings);
    auto* page = PageAt<TGT_CalibrationSettings>(ws::TGT_CalibrationSettings);
    QComboBox* menu = page->m_selectMonitorControl->m_Monitor;
    ASSERT_FALSE(menu->isHidden());

    menu->setVisible(false);
    menu->setCurrentIndex(1);
    EXPECT_EQ(Globals::gGamma, Display(0));
    menu->setVisible(true);
    menu->setCurrentIndex(0);

    DisplayInfo::SetValue(Display(1).get(), QStringLiteral("SensorMode"), QString());
    menu->setCurrentIndex(1);
    EXPECT_EQ(Globals::gGamma, Display(1));
    EXPECT_EQ(WizardSheet::mTrack, eTrack::DisplayInformation);
    EXPECT_EQ(Sheet()->CurrentId(), ws::TGT_Monitor);

    // The display-type page keeps its chooser hidden, so nothing can be chosen there.
    auto* type = PageAt<TGT_MonitorType>(ws::TGT_MonitorType);
    type->OnSetActive();
    SelectMonitorControl* hidden = type->m_selectMonitorControl;
    EXPECT_FALSE(hidden->isVisibleTo(type));
    EXPECT_TRUE(hidden->m_switchImmidiately);
    hidden->m_Monitor->setCurrentIndex(0);
    EXPECT_EQ(Globals::gGamma, Display(1));
}

} // namespace
