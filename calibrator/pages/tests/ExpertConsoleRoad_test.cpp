// The expert console on the real main window: a simulated display is calibrated, the console is opened from the
// workflow page and from the shortcut menu, each next action runs to its end, and the target of a tuned display is
// changed, which resets the tuning and leaves the untuned calibration in the LUT.
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/pages/display/TGT_MakeModel.h"
#include "calibrator/pages/display/TGT_MonitorType.h"
#include "calibrator/pages/intro/INF_Introduction.h"
#include "calibrator/pages/intro/INF_SelectInterface.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/ProfileSaveControl.h"
#include "calibrator/pages/target/TGT_AmbientAnalysis.h"
#include "calibrator/pages/target/TGT_CalibrationSettings.h"
#include "calibrator/pages/target/TGT_ExpertCalibrationSettings.h"
#include "calibrator/pages/tests/DisplayPagesFixture.h"
#include "calibrator/runs/windows/SoftProofJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tuning/VireoTune.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpMultiPopupMenu.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/TextPromptWindowModal.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <vector>

namespace {

namespace ws = Enums::eWS;

class ExpertConsoleRoad : public DisplayPagesFixture {
protected:
    void SetUp() override {
        DisplayPagesFixture::SetUp();
        AlertDialog::SetShowHook([this](AlertDialog& alert) { mBoxes << alert.AlertText()->text(); });
        App::SetSoftProofShowHook([](QDialog&) {});
        // The profile-only run asks for the new profile's name.
        TextPromptWindowModal::SetShowHook([this](TextPromptWindowModal& prompt) {
            mPrompts << prompt.PromptText()->text();
            prompt.ProfileNameText()->setText(QStringLiteral("Desk Profile"));
            prompt.OKButton_Action();
        });
    }
    void TearDown() override {
        mWindow.reset();
        App::mMainAppWindow = nullptr;
        AlertDialog::SetShowHook({});
        App::SetSoftProofShowHook({});
        TextPromptWindowModal::SetShowHook({});
        MultiPopupMenu::SetPopupHook({});
        WizardSheet::ResetPageMakers();
        DisplayPagesFixture::TearDown();
    }
    WizardSheet* Sheet() const { return mWindow->PagePanel1(); }
    int64_t Current() const { return Sheet()->CurrentId(); }
    template <class Page> Page* On() const { return qobject_cast<Page*>(Sheet()->CurrentPage()); }
    void Click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
        QCoreApplication::processEvents();
    }
    void Next() { Click(mWindow->NextButton()); }
    // Chooses a row of a menu with the arrow keys, as the user does.
    static void ChooseRow(QComboBox* menu, int wanted) {
        menu->setFocus();
        for (int guard = 0; menu->currentIndex() != wanted && guard < 40; ++guard)
            QTest::keyClick(menu, menu->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(menu->currentIndex(), wanted);
    }
    void Shortcut(const QString& text) {
        HelpPopupMenu* shortcuts = mWindow->ShortcutsCombo();
        ASSERT_TRUE(shortcuts->isVisibleTo(mWindow.get()) && shortcuts->isEnabled());
        // Picked from the opened menu: one change, straight to the row.
        shortcuts->setCurrentIndex(shortcuts->findText(text));
        QCoreApplication::processEvents();
    }
    // Next through the pages between here and the sensor placement, answering them as a user who takes what they
    // propose.
    void OnToThePlacement() {
        for (int guard = 0; Current() != ws::CAL_PlaceSensor && guard < 8; ++guard) {
            if (auto* kind = On<TGT_MonitorType>())
                Click(kind->m_monitorTypeRect[0]);
            if (auto* makeModel = On<TGT_MakeModel>()) {
                makeModel->ManufPopup->setCurrentIndex(makeModel->ManufPopup->findText(QStringLiteral("Eizo")));
                makeModel->ModelField->setText(QStringLiteral("CG279X"));
            }
            // The display's own white luminance: no brightness to dial in during the runs.
            if (auto* settings = On<TGT_CalibrationSettings>()) {
                for (int i = 0; i < settings->m_ListLuminance->count(); ++i)
                    if (settings->m_ListLuminance->itemText(i).startsWith(Tolva3_10_Strings::IDS_Native()))
                        ChooseRow(settings->m_ListLuminance, i);
                QStringList rows;
                for (int i = 0; i < settings->m_ListLuminance->count(); ++i)
                    rows << settings->m_ListLuminance->itemText(i);
                ASSERT_EQ(Globals::gGamma->mLuminanceMode, 0)
                    << rows.join(QLatin1Char('|')).toStdString() << " " << settings->m_ListLuminance->currentIndex();
            }
            if (auto* analysis = On<TGT_AmbientAnalysis>())
                Click(analysis->StaticTextEX1);
            Next();
        }
        ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
    }
    // The profile name page after a run: the profile is saved under the name and Next goes on.
    void SaveProfile(const QString& name) {
        ASSERT_EQ(Current(), ws::CAL_ProfileName) << (mErrors + mBoxes).join(QLatin1Char('\n')).toStdString();
        CopyPasteTextField* field = On<CAL_ProfileName>()->ProfileSaveControl1->m_ProfileName;
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_TRUE(mWindow->NextButton()->isEnabled()) << mErrors.join(QLatin1Char('\n')).toStdString();
    }
    static std::vector<float> LUT() { return PagesWorld::CurrentLUT(); }

    std::unique_ptr<AppDialog> mWindow;
    QStringList mPrompts;
};

TEST_F(ExpertConsoleRoad, CalibratedDisplayThroughTheConsolesActionsAndATunedTargetChange) {
    qunsetenv("XDG_DATA_HOME");
    SetMode(2);
    Pages::RegisterAll();
    App::FoldersInit();
    PlayMeasuringWindows();
    mWindow = std::make_unique<AppDialog>(PageContext{&DisplaySession::Program()});
    App::mMainAppWindow = mWindow.get();
    mWindow->FixSize();
    mWindow->show();

    // A first calibration with the settings the pages propose.
    if (Current() == ws::INF_SoftProofWorkflow)
        Next();
    ASSERT_EQ(Current(), ws::INF_Introduction);
    auto* introduction = On<INF_Introduction>();
    for (int i : {0, 1, 2})
        Click(introduction->Rects[size_t(i)]);
    Click(introduction->CheckBox1[3]);
    Next();
    OnToThePlacement();
    Next();
    SaveProfile(QStringLiteral("Desk"));
    ASSERT_EQ(Record(QStringLiteral("FirstCal")), QStringLiteral("0"));

    // From the workflow page, the expert console: it shows the display as calibrated.
    ASSERT_TRUE(Sheet()->CurrentPage()->WP_Go(ws::INF_Introduction));
    Next();
    ASSERT_EQ(Current(), ws::INF_SelectInterface);
    Click(On<INF_SelectInterface>()->m_WorkflowRect[1]);
    Next();
    ASSERT_EQ(Current(), ws::TGT_ExpertCalibrationSettings);
    auto* console = On<TGT_ExpertCalibrationSettings>();
    EXPECT_EQ(console->m_selectMonitorControl->m_Monitor->currentText().contains(QStringLiteral("Uncalibrated")),
              false);
    EXPECT_EQ(console->ActionPopup->currentText(), QStringLiteral("Verilo"));
    EXPECT_TRUE(console->VireoTuneText->isHidden());

    // Each next action, run to its end; the console comes back through the shortcut menu.
    struct Action {
        int row;
        int64_t track;
        int64_t end;
        const char* profile;
        QStringList said; // what the run reports
    };
    const std::vector<Action> actions{
        {2, eTrack::CalibrationCheck, ws::TGT_VeriloSummary, nullptr, {}},
        {3, eTrack::ProfileOnly, ws::CAL_BeforeAfter, nullptr, {"Profiling is successful"}},
        {0, eTrack::Normal, ws::CAL_ProfileName, "Desk Again", {}},
        {1, eTrack::Normal, ws::CAL_ProfileName, "Desk Full", {}},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.row);
        mPrompts.clear();
        mErrors.clear();
        if (Current() != ws::TGT_ExpertCalibrationSettings)
            Shortcut(Tolva3_10_Strings::IDS_Shortcut_ExpertConsole());
        ASSERT_EQ(Current(), ws::TGT_ExpertCalibrationSettings);
        ChooseRow(console->ActionPopup, action.row);
        const QString calibratedBefore = Record(QStringLiteral("LastCalibrated"));
        mClock->Advance(2000); // a new run's date differs from the last one
        Next();
        if (action.track == eTrack::Normal) {
            EXPECT_EQ(Globals::gVediRezibration, action.row == 1);
            OnToThePlacement();
        }
        ASSERT_EQ(Current(), ws::CAL_PlaceSensor);
        EXPECT_EQ(WizardSheet::mTrack, action.track);
        Next();
        ASSERT_EQ(Current(), action.end) << mErrors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(mErrors, action.said);
        if (action.profile) {
            SaveProfile(QString::fromLatin1(action.profile));
            EXPECT_NE(Record(QStringLiteral("LastCalibrated")), calibratedBefore);
        }
        // Only the profile-only run asks for the name itself, and its profile is there.
        EXPECT_EQ(mPrompts.size(), action.track == eTrack::ProfileOnly ? 1 : 0);
        if (action.track == eTrack::ProfileOnly) {
            EXPECT_TRUE(QFile::exists(QDir::homePath() + QStringLiteral("/.local/share/icc/Desk Profile.icc")));
        }
    }

    // The display is tuned (a lower brightness kept in its profile), then its gamma is changed on the console:
    // the question comes, Yes resets the tuning and the LUT is the untuned calibration again.
    Lutrix& display = *Globals::gGamma;
    ASSERT_EQ(LoadLUTFromProfile(Globals::gGamma), 0);
    const std::vector<float> untuned = LUT();
    VireoTune tune;
    ASSERT_TRUE(tune.InitFromProfile(display).ok());
    std::vector<double> adjustments = VireoTune::NeutralAdjustments();
    adjustments[0] = 0.8;
    ASSERT_TRUE(tune.AdjustLUT(display, adjustments).ok());
    ASSERT_TRUE(tune.UpdateMonitorProfileVCGT(display).ok());
    ASSERT_TRUE(tune.TuneValuesSave(display, {80, 50, 50, 50}, adjustments).ok());
    ASSERT_TRUE(VireoTune::Active(display));
    const std::vector<float> tuned = LUT();
    ASSERT_NE(tuned, untuned);

    Shortcut(Tolva3_10_Strings::IDS_Shortcut_ExpertConsole());
    ASSERT_EQ(Current(), ws::TGT_ExpertCalibrationSettings);
    EXPECT_FALSE(console->VireoTuneText->isHidden());
    EXPECT_TRUE(console->VireoTuneBox->isChecked());
    const double gammaBefore = display.GetTargetGamma();
    const QString wanted = gammaBefore == 1.8 ? QStringLiteral("Gamma 2.0") : QStringLiteral("Gamma 1.8");
    const auto pickGamma = [&] {
        MultiPopupMenu::SetPopupHook([&](QMenu& root, const QPoint&) -> QAction* {
            for (QAction* row : root.actions().at(0)->menu()->actions())
                if (row->text() == wanted)
                    return row;
            return nullptr;
        });
        QTest::mouseClick(console->CombinedCurveMenu, Qt::LeftButton, {}, QPoint(4, 4));
        MultiPopupMenu::SetPopupHook({});
    };
    // No keeps the tuning, the tuned LUT and the gamma.
    mBoxes.clear();
    mBoxAnswer = 2;
    pickGamma();
    ASSERT_EQ(mBoxes.size(), 1);
    EXPECT_TRUE(mBoxes.front().startsWith(QStringLiteral("VireoTune adjustments have been applied")));
    EXPECT_DOUBLE_EQ(display.GetTargetGamma(), gammaBefore);
    EXPECT_TRUE(VireoTune::Active(display));
    EXPECT_EQ(LUT(), tuned);
    // Yes resets it first and then applies the gamma.
    mBoxes.clear();
    mBoxAnswer = 1;
    pickGamma();
    ASSERT_EQ(mBoxes.size(), 1);
    EXPECT_FALSE(VireoTune::Active(display));
    EXPECT_EQ(LUT(), untuned);
    EXPECT_NE(display.GetTargetGamma(), gammaBefore);
    EXPECT_EQ(console->CombinedCurveMenu->currentText(), wanted);
    EXPECT_TRUE(console->VireoTuneText->isHidden());
    EXPECT_FALSE(console->VireoTuneBox->isChecked());
}

} // namespace
