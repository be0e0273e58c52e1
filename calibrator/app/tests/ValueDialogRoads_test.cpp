// The user's roads to the value and name dialogs in the simulated program: the calibration settings page's
// "Other..." rows, the make-and-model page's "Other", the Rename Display command and a plug-in's profile-name
// request, each answered in the real dialog with OK, Cancel and a refused value.
#include "calibrator/app/MenuCommands.h"
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/core/Utils.h"
#include "calibrator/pages/display/TGT_MakeModel.h"
#include "calibrator/pages/target/TGT_CalibrationSettings.h"
#include "calibrator/state/AppRB_Access.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/tools/CustomColorTemperatureDialog.h"
#include "calibrator/tools/CustomGammaDialog.h"
#include "calibrator/tools/CustomLuminanceDialog.h"
#include "calibrator/tools/ManufDialog.h"
#include "calibrator/tools/ProfileName.h"
#include "calibrator/tools/RenameDisplay.h"
#include "calibrator/ui/MenuHandlers.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixCallback.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// How the user answers: OK on a value, Cancel after typing one, or OK on a refused value and then Cancel.
enum class Answer { OK, Cancel, Refused };

// Each dialog has a show hook that receives the real dialog object. The tests type and click
// inside that hook, then check the target, the page or the stored name once the call that opened
// the dialog has returned.
class ValueDialogRoads : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StartGlobals();
        App::RegisterMenuCommands(DisplaySession::Program());
        Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t{2});
        // Refusals arrive as message dialogs. Their text is collected and OK is pressed at once,
        // so that control returns to the value dialog.
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            mMessages << dialog.msg->text();
            dialog.PB_OK_Action();
        });
    }
    // The hooks are static and would outlive the fixture. One captures this and another refers to
    // a test's local data, so all are emptied here.
    void TearDown() override {
        DisplayErrorDial::SetShowHook({});
        CustomGammaDialog::SetShowHook({});
        CustomLuminanceDialog::SetShowHook({});
        CustomColorTemperatureDialog::SetShowHook({});
        ManufDialog::SetShowHook({});
        RenameDisplay::SetShowHook({});
        ProfileName::SetShowHook({});
        AppRB_Access::SetProfileNameDialog({});
        MenuHandlers::Clear();
        ShellFixture::TearDown();
    }
    // Reads the global on each call, so it gives the object that is current at that moment.
    static Lutrix& Gamma() { return *Globals::gGamma; }
    // The match is exact, and a missing text gives -1.
    static int Row(const QComboBox* menu, const QString& text) { return menu->findText(text); }
    // Types the text into the field and answers as told; a refused value must keep the dialog open.
    template <class Dialog>
    static void Answer_(Dialog& d, QLineEdit* field, const QString& typed, const QString& refused, Answer answer,
                        QPushButton* ok, QPushButton* cancel) {
        // The hook takes the place of the normal showing, so it shows the dialog itself; without
        // that, the visibility check below would mean nothing.
        d.show();
        // The good value is typed for Cancel as well, so a dialog that applied its text on Cancel
        // would be noticed.
        field->setText(answer == Answer::Refused ? refused : typed);
        (answer == Answer::Cancel ? cancel : ok)->click();
        if (answer == Answer::Refused) {
            EXPECT_TRUE(d.isVisible()) << d.metaObject()->className();
            // A refused dialog is still open and has to be ended, or the call that opened it would
            // not see a proper Cancel.
            cancel->click();
        }
    }
};

TEST_F(ValueDialogRoads, TheCalibrationSettingsOtherRows) {
    // These are the values that the dialogs must offer at first and that the target must keep
    // after Cancel or a refusal. They are set before the page becomes active.
    Gamma().SetTargetGammaExt(2.2);
    Gamma().SetTargetWhitePoint(int64_t{6500});
    Gamma().SetUserWhiteLuminance(120.0);
    Gamma().mLuminanceMode = 1;
    TGT_CalibrationSettings page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    // OK has to come last: it changes the target, while each round expects the dialogs to open
    // with 2.2, 120 and 6500.
    for (Answer answer : {Answer::Cancel, Answer::Refused, Answer::OK}) {
        SCOPED_TRACE(static_cast<int>(answer));
        mMessages.clear();
        CustomGammaDialog::SetShowHook([answer](CustomGammaDialog& d) {
            EXPECT_EQ(d.m_Value->text(), QStringLiteral("2.2"));
            Answer_(d, d.m_Value, QStringLiteral("1.9"), QStringLiteral("3.5"), answer, d.PB_OK1, d.PB_Cancel1);
        });
        // The dialog runs inside setCurrentIndex, so the target can be checked on the next line.
        // The combo box signals only a change of row, so the next round opens the dialog only if
        // the page has moved off "Other..." again.
        page.m_ListGamma->setCurrentIndex(Row(page.m_ListGamma, QStringLiteral("Other...")));
        EXPECT_DOUBLE_EQ(Gamma().GetTargetGamma(), answer == Answer::OK ? 1.9 : 2.2);

        CustomLuminanceDialog::SetShowHook([answer](CustomLuminanceDialog& d) {
            EXPECT_EQ(d.m_Value->text(), QStringLiteral("120"));
            Answer_(d, d.m_Value, QStringLiteral("250"), QStringLiteral("5000"), answer, d.PB_OK1, d.PB_Cancel1);
        });
        page.m_ListLuminance->setCurrentIndex(Row(page.m_ListLuminance, QStringLiteral("Other...")));
        EXPECT_DOUBLE_EQ(Gamma().GetTargetWhiteLuminance(), answer == Answer::OK ? 250.0 : 120.0);

        CustomColorTemperatureDialog::SetShowHook([answer](CustomColorTemperatureDialog& d) {
            EXPECT_TRUE(d.m_Radio[0]->isChecked());
            EXPECT_EQ(d.m_Kelvin->text(), QStringLiteral("6500"));
            Answer_(d, d.m_Kelvin, QStringLiteral("5000"), QStringLiteral("2000"), answer, d.PB_OK1, d.PB_Cancel1);
        });
        page.m_ListWhitePoint->setCurrentIndex(Row(page.m_ListWhitePoint, QStringLiteral("Other...")));
        EXPECT_EQ(Gamma().GetTargetKelvin(), answer == Answer::OK ? 5000 : 6500);

        const QString gammaRange = QStringLiteral("Please enter a value between 0.5 and 3.0.");
        const QString luminanceRange = QStringLiteral("Please enter a value between 2.0 and 4096.0.");
        const QString kelvinRange = QStringLiteral("Please enter a Kelvin value in the range of 3000 to 13000.");
        const QStringList refusals{gammaRange, luminanceRange, kelvinRange};
        // The refused values lie outside these ranges: 3.5 is above 3.0, 5000 is above 4096 and
        // 2000 is below 3000. The order of the messages is the order of the dialogs above, and the
        // list is cleared at the start of each round.
        EXPECT_EQ(mMessages, answer == Answer::Refused ? refusals : QStringList());
        // The menus show the target as it now is.
        EXPECT_EQ(page.m_ListGamma->currentText().startsWith(QStringLiteral("Gamma 1.9")), answer == Answer::OK);
        EXPECT_TRUE(page.m_ListWhitePoint->currentText().startsWith(answer == Answer::OK ? QStringLiteral("5000K")
                                                                                         : QStringLiteral("6500K")));
    }
}

TEST_F(ValueDialogRoads, TheMakeAndModelPagesOther) {
    TGT_MakeModel page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    const int other = Row(page.ManufPopup, QStringLiteral("Other"));
    // "Other" must exist and must not be the first row, because the first row is where the menu
    // returns after Cancel; at index 0 the two could not be told apart.
    ASSERT_GT(other, 0);
    const int rows = page.ManufPopup->count();
    for (Answer answer : {Answer::Cancel, Answer::Refused, Answer::OK}) {
        SCOPED_TRACE(static_cast<int>(answer));
        ManufDialog::SetShowHook([answer](ManufDialog& d) {
            // An empty name is the manufacturer dialog's refusal: its OK stays off, and the dialog ends as Cancel.
            d.show();
            d.m_Value->setText(answer == Answer::Refused ? QString() : QStringLiteral("Eizo Nanao"));
            (answer == Answer::Cancel ? d.PB_Cancel1 : d.PB_OK1)->click();
            // Cancel and an accepted OK have closed the dialog by now; only the click on the
            // disabled OK leaves it open.
            EXPECT_EQ(d.isVisible(), answer == Answer::Refused);
            if (answer == Answer::Refused)
                d.PB_Cancel1->click();
            EXPECT_FALSE(d.isVisible());
        });
        page.ManufPopup->setCurrentIndex(other);
        // Only an accepted name adds a row. As OK is the last round, the row index and the count
        // taken before the loop hold for all three.
        EXPECT_EQ(page.ManufPopup->count(), answer == Answer::OK ? rows + 1 : rows);
        EXPECT_EQ(page.ManufPopup->currentText(),
                  answer == Answer::OK ? QStringLiteral("Eizo Nanao") : page.ManufPopup->itemText(0));
    }
}

TEST_F(ValueDialogRoads, TheRenameDisplayCommand) {
    // A known name to start from. It must still be the old name in every round, which again
    // requires OK to come last.
    DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("DisplayNameUser"), QStringLiteral("Desk"));
    for (Answer answer : {Answer::Cancel, Answer::Refused, Answer::OK}) {
        SCOPED_TRACE(static_cast<int>(answer));
        RenameDisplay::SetShowHook([answer](RenameDisplay& d) {
            EXPECT_EQ(d.m_OldName->text(), QStringLiteral("Desk"));
            d.show();
            // Two spaces are a name without visible characters; after OK on them the stored name
            // must still be "Desk".
            d.m_NewName->setText(answer == Answer::Refused ? QStringLiteral("  ") : QStringLiteral("Left"));
            (answer == Answer::Cancel ? d.m_Cancel : d.m_OK)->click();
        });
        // Runs the command by its name, without a menu bar, and the dialog's hook is called within
        // this call.
        ASSERT_TRUE(MenuHandlers::Invoke(QStringLiteral("MenuItemRenameDisplay")));
        EXPECT_EQ(DisplayInfo::GetValue(Globals::gGamma.get(), QStringLiteral("DisplayNameUser"), QString()),
                  answer == Answer::OK ? QStringLiteral("Left") : QStringLiteral("Desk"));
    }
}

TEST_F(ValueDialogRoads, APlugInsProfileNameRequest) {
    const std::shared_ptr<RB_Access> access = lutrix::CallbackObject();
    ASSERT_TRUE(access);
    // Only OK with a usable name gives 1. The slash and the colon are dropped from "Desk/Left:
    // D65", which leaves "DeskLeft D65". Cancel gives 2 but still hands back the typed text, and
    // "../" has nothing left after the removal, so OK on it gives 2 and an empty name.
    const struct {
        Answer answer;
        const char* typed;
        int64_t result;
        const char* name;
    } cases[] = {{Answer::OK, "Desk/Left: D65", 1, "DeskLeft D65"},
                 {Answer::Cancel, "Other", 2, "Other"},
                 {Answer::Refused, "../", 2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ProfileName::SetShowHook([&c](ProfileName& d) {
            EXPECT_EQ(d.m_Name->text(), QStringLiteral("Proposed"));
            d.show();
            d.m_Name->setText(QString::fromUtf8(c.typed));
            (c.answer == Answer::Cancel ? d.m_Cancel : d.m_OK)->click();
        });
        // The name goes in as the proposal that the dialog shows and comes back as the result, so
        // it is set anew for each case.
        QString name = QStringLiteral("Proposed");
        EXPECT_EQ(access->ProfileName_(name), c.result);
        EXPECT_EQ(name, QString::fromUtf8(c.name));
    }
}

} // namespace
