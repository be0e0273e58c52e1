// The make-and-model page: its form, the manufacturer list with its separator and "Other" rows, and the Next check.
#include "calibrator/core/Globals.h"
#include "calibrator/pages/TGT_MakeModel.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesFixture.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/tools/ManufDialog.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLabel>
#include <QPushButton>

namespace {

namespace wsc = Tolva3_10_WizardStringsCHANGED;
namespace Click = Enums::ButtonClickType;

// The error dialog hook stands in for a user: it notes each dialog as "message|place" in mErrors
// and closes it through its OK action, so a warning raised by the page becomes a list entry the
// tests compare.
class MakeModelPage : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        MarkCalibrated();
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            mErrors << dialog.msg->text() + QLatin1Char('|') + dialog.where->text();
            dialog.PB_OK_Action();
        });
    }
    // The hooks are static and outlast the test, and the error hook captures this fixture. Both
    // are cleared before the base teardown, or a dialog shown later would write into a destroyed
    // mErrors.
    void TearDown() override {
        DisplayErrorDial::SetShowHook({});
        ManufDialog::SetShowHook({});
        PagesFixture::TearDown();
    }
    // The manufacturer dialog behind "Other" answers with the name (nothing: Cancel).
    static void AnswerManufacturer(std::optional<QString> name) {
        // The name is captured by copy because the dialog opens only later, when a test picks
        // "Other", after this function has returned.
        ManufDialog::SetShowHook([name](ManufDialog& dialog) {
            EXPECT_TRUE(dialog.m_Value->text().isEmpty());
            // An empty optional and an optional holding an empty string differ: the first clicks
            // Cancel, the second clicks OK with nothing typed.
            if (name) {
                dialog.m_Value->setText(*name);
                dialog.PB_OK1->click();
            } else {
                dialog.PB_Cancel1->click();
            }
        });
    }
    static QStringList Rows(const QComboBox* menu) {
        QStringList rows;
        for (int i = 0; i < menu->count(); ++i)
            rows << menu->itemText(i);
        return rows;
    }

    QStringList mErrors;
};

TEST_F(MakeModelPage, FormAndManufacturerList) {
    TGT_MakeModel page;
    const QColor label(254, 254, 255);
    // The ManufPopup row leaves its text null, which skips the text check, as TextOf fails on a
    // combo box. The ModelField row passes QString(""), which is not null, so the field is checked
    // to be empty.
    ExpectLayout(&page, {
                            {"ScreenTitle", -1, {174, 81, 400, 28}, QStringLiteral("Make and Model"), 20, label},
                            {"MakeModel_", -1, {182, 135, 700, 24}, wsc::IDS_TGT_MakeModel1_Desktop(), 16, label},
                            {"Make_", -1, {190, 184, 700, 24}, wsc::IDS_TGT_MakeModel2_Desktop(), 16, label},
                            {"ManufPopup", -1, {190, 214, 218, 20}},
                            {"Model_", -1, {190, 254, 700, 24}, wsc::IDS_TGT_MakeModel3_Desktop(), 16, label},
                            {"ModelField", -1, {195, 283, 218, 22}, QString("")},
                        });
    const QStringList rows = Rows(page.ManufPopup);
    // One prompt, 36 names and three closing rows make 40. The names therefore fill rows 1 to 36,
    // "Other" is row 38 between separators 37 and 39, and the first added name lands at row 40.
    // The other tests use these numbers directly.
    ASSERT_EQ(rows.size(), 40);
    EXPECT_EQ(rows[0], QStringLiteral("Please Make Selection"));
    EXPECT_EQ(
        rows.mid(1, 36),
        QStringList({"Acer",    "AOC",       "Apple",     "ASUS",         "BenQ",    "Compaq", "Dell",    "Eizo",
                     "Fujitsu", "Gateway",   "HannsG",    "Hannspree",    "Hitachi", "HP",     "Hyundai", "IBM",
                     "IIYAMA",  "IODATA",    "KDS",       "LaCie",        "Lenovo",  "LG",     "MAG",     "Mitsubishi",
                     "NANAO",   "NEC",       "Optiquest", "Packard Bell", "Philips", "Quato",  "Samsung", "Sharp",
                     "Sony",    "ViewSonic", "Wacom",     "Westinghouse"}));
    EXPECT_EQ(rows.mid(37), QStringList({"-", "Other", "-"}));
    EXPECT_EQ(page.ManufPopup->currentIndex(), 0);
}

// Entering preselects what the record or the monitor list knows (a name the list lacks is added) and picks the
// instruction texts by display kind.
TEST_F(MakeModelPage, EnteringPreselectsTheDisplayAndItsKind) {
    struct Case {
        const char* what;
        int64_t type;
        QString make, model;
        int64_t listMode;
        int row;
        QString model_, title;
    };
    // The row is the place in the manufacturer list: "eizo" finds Eizo at row 8 whatever its case,
    // and Sony is row 33. Row 40 is the first one past the built-in list, so the third case
    // expects its name to have been appended. Types 0 and 1 both give the desktop title.
    const Case cases[] = {
        {"nothing known, desktop", 0, "", "", -1, 0, "", wsc::IDS_TGT_MakeModel1_Desktop()},
        {"on record, laptop", 3, "eizo", "CG279", -1, 8, "CG279", wsc::IDS_TGT_MakeModel1_Laptop()},
        {"from the monitor list, projector", 2, "", "", 3, 40, "Vireo 24", wsc::IDS_TGT_MakeModel1_Projector()},
        {"CRT counts as desktop", 1, "Sony", "", -1, 33, "", wsc::IDS_TGT_MakeModel1_Desktop()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The kind, the record and the list mode are all set before OnSetActive, which reads them.
        // Each case builds a new page, so a row appended in one case cannot shift the next.
        Globals::gGamma->SetMonitorType(c.type);
        SetRecord(QStringLiteral("Manufacturer"), c.make);
        SetRecord(QStringLiteral("Model"), c.model);
        mMakeModelMode = c.listMode;
        TGT_MakeModel page;
        page.OnSetActive();
        EXPECT_EQ(page.ManufPopup->currentIndex(), c.row);
        // Despite its name, mCount is expected to hold the preselected row, not a number of rows.
        EXPECT_EQ(page.mCount, c.row);
        EXPECT_EQ(page.ModelField->text(), c.model_);
        EXPECT_EQ(page.MakeModel_->text(), c.title);
        if (c.listMode != -1) {
            EXPECT_EQ(page.ManufPopup->itemText(40), QStringLiteral("Corvane"));
        }
    }
}

TEST_F(MakeModelPage, SeparatorsReturnAndOtherAddsATypedName) {
    TGT_MakeModel page;
    page.OnSetActive();
    // Setting the index from code triggers the same handling as a pick by the user, so
    // mOldManufIndex follows at once.
    page.ManufPopup->setCurrentIndex(7); // Dell
    EXPECT_EQ(page.mOldManufIndex, 7);
    // A separator cannot stay selected: the page goes back to the last accepted row, 7, before
    // setCurrentIndex returns.
    for (int separator : {37, 39}) {
        page.ManufPopup->setCurrentIndex(separator);
        EXPECT_EQ(page.ManufPopup->currentIndex(), 7) << separator;
    }
    // A name already listed is added again and chosen.
    AnswerManufacturer(QStringLiteral("Dell"));
    // The answer has to be installed before this line, since the dialog opens and closes inside
    // the call. The typed name becomes row 40 of 41 while the built-in Dell stays at row 7, so the
    // index, not the text, tells the two apart.
    page.ManufPopup->setCurrentIndex(38);
    EXPECT_EQ(page.ManufPopup->count(), 41);
    EXPECT_EQ(page.ManufPopup->currentIndex(), 40);
    EXPECT_EQ(page.ManufPopup->currentText(), QStringLiteral("Dell"));
    EXPECT_EQ(page.mOldManufIndex, 40);
    // Cancel, or OK with nothing typed, returns to the preselected row (row 0 here).
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        AnswerManufacturer(answer);
        page.ManufPopup->setCurrentIndex(38);
        EXPECT_EQ(page.ManufPopup->currentIndex(), 0);
        EXPECT_EQ(page.ManufPopup->count(), 41);
        EXPECT_EQ(page.mOldManufIndex, 0);
    }
    // A change made while the menu is hidden is not handled.
    page.ManufPopup->setVisible(false);
    // With the menu visible, separator 37 would have jumped back; here it stays selected and
    // mOldManufIndex keeps its 0.
    page.ManufPopup->setCurrentIndex(37);
    EXPECT_EQ(page.ManufPopup->currentIndex(), 37);
    EXPECT_EQ(page.mOldManufIndex, 0);
}

// Next is refused with the warning until both are given; only a passed check stores them; the other buttons check
// nothing.
TEST_F(MakeModelPage, NextCheckRefusesAnIncompleteEntry) {
    struct Case {
        const char* what;
        int row;
        QString model;
        bool passes;
    };
    // Two spaces pass, so the model is tested for being empty without trimming, and the blanks are
    // stored as typed. Row 31 is Samsung.
    const Case cases[] = {
        {"no manufacturer chosen", 0, "X1", false}, {"no model", 7, "", false}, {"neither", 0, "", false},
        {"a model of blanks", 7, "  ", true},       {"both", 31, "S24", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The value "before" is a marker: finding it again after a refused check proves that
        // nothing was written.
        SetRecord(QStringLiteral("Manufacturer"), QStringLiteral("before"));
        SetRecord(QStringLiteral("Model"), QStringLiteral("before"));
        mErrors.clear();
        TGT_MakeModel page;
        // OnSetActive is left out on purpose here, so the "before" values on record are not
        // preselected and the page holds just the case's entry.
        page.ManufPopup->setCurrentIndex(c.row);
        page.ModelField->setText(c.model);
        bool handled = false;
        page.OnButtonClick(handled, Click::Next);
        // A refusal is not reported through handled, which stays false either way; the verdict is
        // in mNext and in what OnKillActive returns.
        EXPECT_FALSE(handled);
        EXPECT_EQ(page.mNext, c.passes);
        // The closing bar comes from the hook's "message|place" form with an empty place.
        EXPECT_EQ(mErrors, c.passes ? QStringList()
                                    : QStringList({"Please be sure you have specified both Manufacturer "
                                                   "and Model|"}));
        EXPECT_EQ(page.OnKillActive(), c.passes);
        EXPECT_EQ(Record(QStringLiteral("Manufacturer")), c.passes ? page.ManufPopup->itemText(c.row) : "before");
        EXPECT_EQ(Record(QStringLiteral("Model")), c.passes ? c.model : "before");
        for (int64_t other : {Click::Back, Click::Help, Click::Action}) {
            // Row 0 makes the entry incomplete. In the cases that passed, a button that ran the
            // check would turn mNext to false.
            page.ManufPopup->setCurrentIndex(0);
            page.OnButtonClick(handled, other);
            EXPECT_EQ(page.mNext, c.passes);
        }
    }
}

} // namespace
