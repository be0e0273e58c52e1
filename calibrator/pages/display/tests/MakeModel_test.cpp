// The make-and-model page: its form, the manufacturer list with its separator and "Other" rows, and the Next check.
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/display/TGT_MakeModel.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesFixture.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/tools/ManufDialog.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/records/DisplayInfo.h"
#include "common/records/DisplayRecord.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/X11Backend.h"
#include "platform/testsupport/XvfbProcess.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QThread>

namespace {

namespace wsc = Tolva3_10_WizardStringsCHANGED;
namespace Click = Enums::ButtonClickType;

// Fixture that answers modal dialogs through static show hooks, so a test can run through a dialog
// without a user. Tests drive the page by calling its handlers directly and read refusals from
// mErrors.
class MakeModelPage : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        MarkCalibrated();
        // Records the dialog's two texts joined by a bar and presses OK at once. An empty second
        // text leaves the bar at the end, which the Next test expects. The hook captures this, so
        // it must not outlive the fixture.
        DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
            mErrors << dialog.msg->text() + QLatin1Char('|') + dialog.where->text();
            dialog.PB_OK_Action();
        });
    }
    // Both hooks are static and would otherwise stay set for the next test, the error hook with a
    // pointer to a destroyed fixture. They go before the base class takes down the rest.
    void TearDown() override {
        DisplayErrorDial::SetShowHook({});
        ManufDialog::SetShowHook({});
        PagesFixture::TearDown();
    }
    // The manufacturer dialog behind "Other" answers with the name (nothing: Cancel).
    static void AnswerManufacturer(std::optional<QString> name) {
        // The name is captured by value because the hook runs later, when the menu opens the
        // dialog. It stays installed and gives the same answer until the next call replaces it.
        ManufDialog::SetShowHook([name](ManufDialog& dialog) {
            EXPECT_TRUE(dialog.m_Value->text().isEmpty());
            // Three answers are possible: a name is typed and confirmed, an empty string confirms
            // an empty field, and nullopt presses Cancel.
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

// The page as the main window's page panel builds it.
TEST_F(MakeModelPage, FormAndManufacturerList) {
    // The page types are registered before the window opens, so that the panel can build this page
    // and PageAt can find it.
    Pages::RegisterDisplayPages();
    Open();
    TGT_MakeModel& page = *PageAt<TGT_MakeModel>(Enums::eWS::TGT_MakeModel);
    const QColor label(254, 254, 255);
    ExpectLayout(&page, {
                            {"ScreenTitle", -1, {174, 81, 400, 28}, QStringLiteral("Make and Model"), 20, label},
                            {"MakeModel_", -1, {182, 135, 700, 24}, wsc::IDS_TGT_MakeModel1_Desktop(), 16, label},
                            {"Make_", -1, {190, 184, 700, 24}, wsc::IDS_TGT_MakeModel2_Desktop(), 16, label},
                            {"ManufPopup", -1, {190, 214, 218, 20}},
                            {"Model_", -1, {190, 254, 700, 24}, wsc::IDS_TGT_MakeModel3_Desktop(), 16, label},
                            {"ModelField", -1, {195, 283, 218, 22}, QString("")},
                        });
    const QStringList rows = Rows(page.ManufPopup);
    // 40 rows are one prompt, 36 makers and three closing rows. The assertion stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(rows.size(), 40);
    EXPECT_EQ(rows[0], QStringLiteral("Please Make Selection"));
    // The order matters beyond looks: the other tests name makers by row, such as 7 for Dell, 26
    // for NEC and 31 for Samsung. A maker inserted here shifts those numbers as well as rows 37 to
    // 39.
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

// The display system as a display reports itself: the EDID monitor name, the screen's name and the machine's model
// identifier; with active false the display is not among the active ones.
class LookupBackend : public display::Backend {
public:
    // Takes ownership of the wrapped backend. The three names and the active flag stay fixed for
    // the object's life, so each case installs a new one.
    LookupBackend(std::unique_ptr<display::Backend> inner, QString product, QString screen, QString machine,
                  bool active)
        : mInner(std::move(inner)), mProduct(std::move(product)), mScreen(std::move(screen)),
          mMachine(std::move(machine)), mActive(active) {}
    QString Name() const override { return QStringLiteral("Lookup"); }
    // Takes the wrapped backend's list and replaces the two names on each display, keeping the
    // other fields. With active false each id moves up by 100, so a lookup by the program's own
    // display id finds no entry although the list is not empty.
    std::vector<display::ActiveDisplay> ActiveDisplays() override {
        std::vector<display::ActiveDisplay> displays = mInner->ActiveDisplays();
        for (display::ActiveDisplay& d : displays) {
            d.productName = mProduct;
            d.screenName = mScreen;
            if (!mActive)
                d.id += 100;
        }
        return displays;
    }
    // Gamma table calls pass through with the id unchanged, so the program's display still works
    // under its own id; a shifted id from the list is not mapped back.
    uint32_t GammaTableCapacity(uint32_t id) override { return mInner->GammaTableCapacity(id); }
    int32_t GetTransferByTable(uint32_t id, uint32_t capacity, float* r, float* g, float* b, uint32_t& n) override {
        return mInner->GetTransferByTable(id, capacity, r, g, b, n);
    }
    int32_t SetTransferByTable(uint32_t id, uint32_t size, const float* r, const float* g, const float* b) override {
        return mInner->SetTransferByTable(id, size, r, g, b);
    }
    QString MachineModel() override { return mMachine; }

private:
    std::unique_ptr<display::Backend> mInner;
    QString mProduct, mScreen, mMachine;
    bool mActive;
};

// Entering preselects the manufacturer and model from the first source that knows them: the record (both given),
// the monitor list, the record's display name, the display system; else nothing. The instruction texts follow the
// display kind. A name the menu lacks is added once, also over several visits.
TEST_F(MakeModelPage, IdentificationBySource) {
    // Cases use designated initializers, so a case names just what differs from the defaults, in
    // the order of declaration. Members ending in an underscore hold the expected result for the
    // input of the same name: apple is set before the visits, apple_ is compared after them.
    struct Case {
        const char* what;
        QString make{}, model{}, displayName{}; // the record
        int64_t listMode = -1;                  // the monitor list knows the display when not -1
        QString product{}, screen = QStringLiteral("Screen 1"), machine = QStringLiteral("Simulated");
        int64_t apple = 0;  // mIsAppleDisplay before
        int64_t type = 0;   // display kind
        bool record = true; // the display has a record
        bool active = true; // the display system lists the display
        int row = 0;        // the selected row
        QString model_{};   // the model shown
        int64_t apple_ = 0; // mIsAppleDisplay after
        // A maker the menu lacks is appended after the last separator, at row 40, which makes 41
        // rows.
        int rows = 40;      // rows of the menu after two visits
        QString title = wsc::IDS_TGT_MakeModel1_Desktop();
    };
    const QString projector = wsc::IDS_TGT_MakeModel1_Projector();
    const QString laptop = wsc::IDS_TGT_MakeModel1_Laptop();
    // The cases pin the order of sources and how a name is split. With make and model on record,
    // the display name is ignored: "Dell U2410-2" does not replace NEC. "DELL U2410-2" alone gives
    // row 7 and "U2410", as case is ignored and a numeric suffix cut, while "-B" stays. Makers
    // match as whole words, so "LGX 24" is not LG. In "HP Compaq LA2405" Compaq, row 6, wins over
    // HP, row 14, and only the matched word is removed, leaving "HP LA2405". A maker with nothing
    // after it is kept as the model.
    const Case cases[] = {
        // The record.
        {.what = "on record, laptop",
         .make = "eizo",
         .model = "CG279",
         .listMode = 3,
         .type = 3,
         .row = 8,
         .model_ = "CG279",
         .title = laptop},
        {.what = "on record, a generic model shown as it is",
         .make = "NEC",
         .model = "Generic PnP Monitor",
         .displayName = "Dell U2410-2",
         .listMode = 3,
         .row = 26,
         .model_ = "Generic PnP Monitor"},
        {.what = "on record, a maker the menu lacks",
         .make = "Foo Corp",
         .model = "X1",
         .row = 40,
         .model_ = "X1",
         .rows = 41},
        {.what = "make alone on record, CRT as desktop",
         .make = "Sony",
         .displayName = "Sony CPD-G520",
         .type = 1,
         .row = 33,
         .model_ = "CPD-G520"},
        // The monitor list.
        {.what = "from the monitor list, projector",
         .listMode = 3,
         .type = 2,
         .row = 40,
         .model_ = "Vireo 24",
         .rows = 41,
         .title = projector},
        // The display name.
        {.what = "sequence number", .displayName = "DELL U2410-2", .row = 7, .model_ = "U2410"},
        {.what = "a letter after the last hyphen", .displayName = "NEC U2410-B", .row = 26, .model_ = "U2410-B"},
        {.what = "a maker inside a word", .displayName = "LGX 24", .row = 0, .model_ = "LGX 24"},
        {.what = "table order decides", .displayName = "HP Compaq LA2405", .row = 6, .model_ = "HP LA2405"},
        {.what = "a maker alone", .displayName = "Dell", .row = 0, .model_ = "Dell"},
        {.what = "maker at the end", .displayName = "VS247 ASUS", .row = 4, .model_ = "VS247"},
        {.what = "display words", .displayName = "ASUS VS247 Series (Digital) Monitor", .row = 4, .model_ = "VS247"},
        {.what = "an all-digit model", .displayName = "Acer 2416", .row = 1, .model_ = "2416"},
        {.what = "an all-digit name", .displayName = "24160", .row = 0, .model_ = "24160"},
        {.what = "an all-digit model with a sequence", .displayName = "Acer 2416-3", .row = 1, .model_ = "2416"},
        {.what = "a generic name", .displayName = "Generic PnP Monitor", .row = 0, .model_ = ""},
        {.what = "a generic name on a display known as Apple",
         .displayName = "Default Monitor",
         .apple = 1,
         .row = 3,
         .model_ = "",
         .apple_ = 1},
        // The display system.
        {.what = "the EDID name",
         .displayName = "U28E590-1",
         .product = "Samsung U28E590 Monitor",
         .row = 31,
         .model_ = "U28E590"},
        {.what = "a laptop panel", .product = "Color LCD", .row = 3, .model_ = "", .apple_ = 1},
        {.what = "built-in screen of an all-in-one",
         .screen = "Built-in Retina Display",
         .machine = "iMac20,1",
         .row = 3,
         .model_ = "",
         .apple_ = 1},
        {.what = "built-in screen of another machine",
         .screen = "Built-in Retina Display",
         .machine = "MacBookPro16,1",
         .row = 3,
         .model_ = "",
         .apple_ = 1},
        {.what = "the screen's name without EDID",
         .displayName = "screen-1",
         .screen = "screen",
         .row = 0,
         .model_ = "screen"},
        {.what = "an inactive display", .product = "Color LCD", .active = false, .row = 0, .model_ = ""},
        // Nothing known: the display has no record.
        {.what = "no record", .listMode = -1, .screen = "screen", .record = false, .row = 0, .model_ = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts its display anew, so a record, flag or monitor type from the previous
        // case cannot decide this one.
        StartDisplays(1);
        MarkCalibrated();
        Globals::gGamma->SetMonitorType(lutrix::MonitorTypeOf(c.type));
        Globals::gGamma->mIsAppleDisplay = c.apple;
        SetRecord(QStringLiteral("Manufacturer"), c.make);
        SetRecord(QStringLiteral("Model"), c.model);
        SetRecord(QStringLiteral("DisplayName"), c.displayName);
        // Clearing comes after the SetRecord calls, so that the display really ends up without a
        // record.
        if (!c.record)
            DisplayInfo::ClearTable();
        // Sets the monitor list's answer for this case; -1 stands for a display the list does not
        // know.
        mMakeModelMode = c.listMode;
        // Installed after the displays have started and before the page is entered, so the page's
        // lookup sees the names of this case.
        display::DisplayServices::SetBackend(
            std::make_unique<LookupBackend>(display::MakeVirtualBackend(), c.product, c.screen, c.machine, c.active));
        TGT_MakeModel page{PageContext{&DisplaySession::Program()}};
        // The same page is entered twice. The second visit must find the maker added by the first
        // instead of appending it again, so "Foo Corp" stays at row 40 of 41.
        for (int visit = 0; visit < 2; ++visit) {
            page.OnSetActive();
            EXPECT_EQ(page.ManufPopup->currentIndex(), c.row);
            EXPECT_EQ(page.ModelField->text(), c.model_);
            // isVisibleTo asks whether the field would show if the page were shown, so the check
            // does not need the page on screen.
            EXPECT_TRUE(page.ModelField->isVisibleTo(&page));
        }
        EXPECT_EQ(page.ManufPopup->count(), c.rows);
        EXPECT_EQ(page.MakeModel_->text(), c.title);
        EXPECT_EQ(Globals::gGamma->mIsAppleDisplay, c.apple_);
        // filter keeps rows that contain the text; an empty result means no such string got into
        // the menu as a maker.
        EXPECT_EQ(Rows(page.ManufPopup).filter(QStringLiteral("DisplayInfo")), QStringList());
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
        // Emptied here so that a message from one case does not make the following ones fail too.
        mMessages.clear();
    }
}

TEST_F(MakeModelPage, SeparatorsReturnAndOtherAddsATypedName) {
    TGT_MakeModel page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    // Setting the index runs the page's change handler before the call returns. An accepted row is
    // remembered in mOldManufIndex, the row to go back to when a separator is picked.
    page.ManufPopup->setCurrentIndex(7); // Dell
    EXPECT_EQ(page.mOldManufIndex, 7);
    // Rows 37 and 39 are the separators around "Other". Choosing either puts the menu back on row
    // 7.
    for (int separator : {37, 39}) {
        page.ManufPopup->setCurrentIndex(separator);
        EXPECT_EQ(page.ManufPopup->currentIndex(), 7) << separator;
    }
    // A name already listed is added again and chosen.
    AnswerManufacturer(QStringLiteral("Dell"));
    // Row 38 is "Other" and opens the dialog. The typed name goes to the end as row 40, even
    // though row 7 already reads "Dell", and becomes the remembered row.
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
    // Row 37 is a separator. Had the handler run, the menu would have jumped back to row 0.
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
    // Only an empty model is refused. The text is not trimmed, so two blanks pass and are stored
    // as two blanks.
    const Case cases[] = {
        {"no manufacturer chosen", 0, "X1", false}, {"no model", 7, "", false}, {"neither", 0, "", false},
        {"a model of blanks", 7, "  ", true},       {"both", 31, "S24", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Known old values in the record show whether the check stored anything: a refused entry
        // must leave "before" in both fields.
        SetRecord(QStringLiteral("Manufacturer"), QStringLiteral("before"));
        SetRecord(QStringLiteral("Model"), QStringLiteral("before"));
        mErrors.clear();
        // OnSetActive is left out on purpose of the sequence: entering would fill the page from
        // the record, and the case's row and text must be the whole input.
        TGT_MakeModel page{PageContext{&DisplaySession::Program()}};
        page.ManufPopup->setCurrentIndex(c.row);
        page.ModelField->setText(c.model);
        bool handled = false;
        // The click runs the check and keeps its result in mNext. A refusal shows there and not in
        // handled, which stays false either way.
        page.OnButtonClick(handled, Click::Next);
        EXPECT_FALSE(handled);
        EXPECT_EQ(page.mNext, c.passes);
        EXPECT_EQ(mErrors, c.passes ? QStringList()
                                    : QStringList({"Please be sure you have specified both Manufacturer "
                                                   "and Model|"}));
        // Leaving the page returns the result of the last check and, when it passed, writes the
        // record. It therefore has to follow the Next click.
        EXPECT_EQ(page.OnKillActive(), c.passes);
        EXPECT_EQ(Record(QStringLiteral("Manufacturer")), c.passes ? page.ManufPopup->itemText(c.row) : "before");
        EXPECT_EQ(Record(QStringLiteral("Model")), c.passes ? c.model : "before");
        // Row 0 makes the entry incomplete first. If one of these buttons ran the check, mNext
        // would turn false in the cases that passed.
        for (int64_t other : {Click::Back, Click::Help, Click::Action}) {
            page.ManufPopup->setCurrentIndex(0);
            page.OnButtonClick(handled, other);
            EXPECT_EQ(page.mNext, c.passes);
        }
    }
}

// Typed names reach the record file as text: markup characters in them are written escaped and read back the same;
// a display seen for the first time gets its record on a passed Next.
TEST_F(MakeModelPage, TypedNamesAreStoredAsText) {
    // The maker holds an ampersand, angle brackets and quotes. The model holds a closing Model tag
    // and a new Manufacturer tag; written unescaped, it would end its own element and start
    // another.
    const QString maker = QStringLiteral("A&B <Co> \"Ltd\"");
    const QString model = QStringLiteral("X1 </Model><Manufacturer>Evil");
    for (bool recorded : {true, false}) {
        SCOPED_TRACE(recorded ? "with a record" : "without a record");
        StartDisplays(1);
        MarkCalibrated();
        // The second round begins with no record, so the assertions below show that Next created
        // one.
        if (!recorded)
            DisplayInfo::ClearTable();
        TGT_MakeModel page{PageContext{&DisplaySession::Program()}};
        page.OnSetActive();
        AnswerManufacturer(maker);
        // A maker that is not in the menu can be entered only through "Other", so the hook must be
        // in place before this row is chosen.
        page.ManufPopup->setCurrentIndex(38);
        page.ModelField->setText(model);
        bool handled = false;
        page.OnButtonClick(handled, Click::Next);
        ASSERT_TRUE(page.OnKillActive());
        ASSERT_NE(DisplayInfo::RecordOf(Globals::gGamma.get()), nullptr);
        // The file name comes from the display's index in the record table and is relative to the
        // record folder.
        const QString name = DisplayInfo::RecordFileOf(Globals::gGamma->mDI_Index);
        ASSERT_FALSE(name.isEmpty());
        const QString file = DisplayInfo::GetRecordFolder().filePath(name);
        DisplayRecord read;
        // Reads the file from disk into a separate record, so the values compared went through
        // writing and parsing and are not those held in memory. A return of 0 means the file was
        // read.
        ASSERT_EQ(DisplayInfo::ReadRecord(QFileInfo(file), read), 0);
        EXPECT_EQ(read.Value(QStringLiteral("Manufacturer"), {}), maker);
        EXPECT_EQ(read.Value(QStringLiteral("Model"), {}), model);
        EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
    }
}

// Outside simulation, on a private X server: the page fills from what the server's output reports. Xvfb gives its
// output no EDID, so the output's name is all there is: no manufacturer, the name as the model.
TEST_F(MakeModelPage, FillsFromAnXServersOutput) {
    if (!testsupport::XvfbProcess::Installed())
        GTEST_SKIP() << "Xvfb is not installed";
    // Declared first so that it is destroyed last; the server must outlive the backend connected
    // to it.
    testsupport::XvfbProcess server;
    QString error;
    ASSERT_TRUE(
        server.Start(QStringLiteral("1280x1024x24"), {QStringLiteral("+extension"), QStringLiteral("RANDR")}, error))
        << error.toStdString();
    std::unique_ptr<display::X11Backend> backend;
    // A server that has just started may not accept connections yet, so opening is retried every
    // 50 ms for up to 15 seconds.
    for (QDeadlineTimer deadline(15000); !backend && !deadline.hasExpired(); QThread::msleep(50))
        backend = display::X11Backend::Open(server.Name());
    ASSERT_TRUE(backend);
    // Listed before the backend is moved away below, and kept for the comparisons. Exactly one
    // output is required because the checks read outputs[0].
    const std::vector<display::ActiveDisplay> outputs = backend->ActiveDisplays();
    ASSERT_EQ(outputs.size(), 1u);
    // Simulation has to be off and the fixture's globals released before the globals are built
    // again, or they would still belong to the simulated display.
    qunsetenv("TAMSIN_SIMULATION");
    SimulatedProgram::ReleaseProgramGlobals();
    display::DisplayServices::SetBackend(std::move(backend));
    Globals::LoadPreferences();
    ASSERT_TRUE(Globals::Constructor());
    // Confirms that the rebuilt program is bound to the X output, so the page's values below come
    // from it.
    ASSERT_EQ(Globals::gGamma->GetMonitorHandle(), outputs[0].id);

    TGT_MakeModel page{PageContext{&DisplaySession::Program()}};
    page.OnSetActive();
    EXPECT_TRUE(outputs[0].productName.isEmpty());
    EXPECT_EQ(page.ManufPopup->currentIndex(), 0);
    EXPECT_EQ(page.ModelField->text(), outputs[0].screenName);
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
    // The globals go first, then the backend, while the server is still running.
    SimulatedProgram::ReleaseProgramGlobals();
    display::DisplayServices::SetBackend(nullptr);
}

} // namespace
