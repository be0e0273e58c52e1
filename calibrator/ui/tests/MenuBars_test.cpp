/*
 * Checks the menu bars from two sides: what AppMenuBar::Create builds for a program mode, compared
 * with tables of expected menus, and what AppMenuBar::Install does with a real window and
 * preference store. The tables are walked in step with the bar's actions, so order and count
 * matter as much as names. The Install tests write the mode into the store first, since Install
 * picks the bar from it, and then reach the items through triggers or simulated keys. Handlers
 * registered in MenuHandlers record what was run.
 */
#include "calibrator/core/Utils.h"
#include "calibrator/state/Globals.h"
#include "calibrator/ui/AppMenuBar.h"
#include "calibrator/ui/BrindleMenuBar.h"
#include "calibrator/ui/MenuBarLargeBrindle.h"
#include "calibrator/ui/MenuBarMediumMacBrindle.h"
#include "calibrator/ui/MenuBarSmallMacBrindle.h"
#include "calibrator/ui/MenuHandlers.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/testsupport/PrivateHome.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = BrindleMenuBar::ItemKind;

// One expected menu entry. The name is compared with the action's object name, and the caption
// includes the "&" that marks the mnemonic. Separators have names too, but an empty caption and
// shortcut.
struct Item {
    const char* name;
    Kind kind;
    const char* caption;
    const char* shortcut; // portable text, "" for none
};
struct Menu {
    const char* name;
    const char* caption;
    std::vector<Item> items;
};

// The table for the menu that ends all three bars. It must stay defined above them: they copy it
// while being initialized, and objects of one source file are initialized in the order of their
// definitions.
const Menu kHelp{"MenuHelp",
                 "&Help",
                 {{"MenuItemHelp", Kind::Plain, "&Help", ""},
                  {"MenuItemWhatsNew", Kind::Plain, "&What's New...", ""},
                  {"MenuItemVideoHelp", Kind::Plain, "&Learn More About Tamsin", ""},
                  {"MenuItemAbout", Kind::ApplicationMenu, "&About", ""},
                  {"MenuItemSoftwareUpdate", Kind::ApplicationMenu, "&Software Update...", ""}}};

// The fullest bar, and the only one with a Tools menu. Its captions show the mnemonic rule at
// work: Curves has taken C, so Colorimeter falls back to its second letter, "C&olorimeter".
const std::vector<Menu> kLarge{{"FileMenu",
                                "&File",
                                {{"MenuItemSaveTargetAs", Kind::Plain, "&Save Target As...", "Ctrl+S"},
                                 {"UntitledSeparator5", Kind::Separator, "", ""},
                                 {"MenuItemPreferences", Kind::Preferences, "&Preferences...", "Ctrl+,"},
                                 {"MenuItemRenameDisplay", Kind::Plain, "&Rename Display...", ""},
                                 {"UntitledItem", Kind::Separator, "", ""},
                                 {"FileQuit", Kind::Quit, "&Quit", "Ctrl+Q"}}},
                               {"MenuTools",
                                "&Tools",
                                {{"MenuItemCurves", Kind::Plain, "&Curves", ""},
                                 {"MenuItemInformation", Kind::Plain, "&Information", ""},
                                 {"MenuItemColorimeter", Kind::Plain, "C&olorimeter", ""},
                                 {"MenuItemHistory", Kind::Plain, "&History", ""},
                                 {"MenuItemValidate", Kind::Plain, "&Validate", ""},
                                 {"UntitledSeparator0", Kind::Separator, "", ""},
                                 {"MenuItemEditCurves", Kind::Plain, "&Edit Curves", ""}}},
                               kHelp};

// File here has no Save Target As and no separator above Preferences, so Preferences comes first
// and a single separator stands before Quit.
const std::vector<Menu> kMedium{{"FileMenu",
                                 "&File",
                                 {{"MenuItemPreferences", Kind::Preferences, "&Preferences...", "Ctrl+,"},
                                  {"MenuItemRenameDisplay", Kind::Plain, "&Rename Display...", ""},
                                  {"UntitledSeparator", Kind::Separator, "", ""},
                                  {"FileQuit", Kind::Quit, "&Quit", "Ctrl+Q"}}},
                                kHelp};

// This bar has no File menu, so Preferences and Rename Display sit under Go and there is no Quit
// item in the table.
const std::vector<Menu> kSmall{{"MenuGo",
                                "&Go",
                                {{"MenuItemGoVediRezibration", Kind::Plain, "&Full Calibration...", ""},
                                 {"UntitledSeparator3", Kind::Separator, "", ""},
                                 {"MenuItemPreferences", Kind::Preferences, "&Preferences...", "Ctrl+,"},
                                 {"MenuItemRenameDisplay", Kind::Plain, "&Rename Display...", ""}}},
                               kHelp};

// Modes 2 and 1 have bars of their own. The rows 0, 3 and -1 show that values above, below and
// between them fall back to the small bar.
const struct {
    int64_t mode;
    const char* barClass;
    const std::vector<Menu>* menus;
} kModes[] = {{2, "MenuBarLargeBrindle", &kLarge},
              {1, "MenuBarMediumMacBrindle", &kMedium},
              {0, "MenuBarSmallMacBrindle", &kSmall},
              {3, "MenuBarSmallMacBrindle", &kSmall},
              {-1, "MenuBarSmallMacBrindle", &kSmall}};

// Compares a bar with its table level by level. The size checks are fatal on purpose: the loops
// index the action lists by the table's positions, so a shorter list must end the test before it
// is read past its end.
TEST(MenuBars, EachProgramModeBuildsItsMenusItemsOrderAndShortcuts) {
    for (const auto& mode : kModes) {
        SCOPED_TRACE("program mode " + std::to_string(mode.mode));
        const std::unique_ptr<BrindleMenuBar> bar = AppMenuBar::Create(mode.mode);
        // The meta object gives the class of the object actually created, although the pointer is
        // of the base type.
        EXPECT_STREQ(bar->metaObject()->className(), mode.barClass);

        const QList<QAction*> entries = bar->actions();
        ASSERT_EQ(entries.size(), static_cast<qsizetype>(mode.menus->size()));
        for (size_t m = 0; m < mode.menus->size(); ++m) {
            const Menu& expected = (*mode.menus)[m];
            QMenu* menu = entries[m]->menu();
            ASSERT_TRUE(menu);
            EXPECT_EQ(menu->objectName(), expected.name);
            EXPECT_EQ(menu->title(), expected.caption);
            EXPECT_TRUE(entries[m]->isVisible() && entries[m]->isEnabled()) << expected.name;
            EXPECT_EQ(bar->FindMenu(expected.name), menu);

            const QList<QAction*> items = menu->actions();
            ASSERT_EQ(items.size(), static_cast<qsizetype>(expected.items.size())) << expected.name;
            for (size_t i = 0; i < expected.items.size(); ++i) {
                const Item& want = expected.items[i];
                const QAction* item = items[i];
                SCOPED_TRACE(want.name);
                EXPECT_EQ(item->objectName(), want.name);
                EXPECT_EQ(BrindleMenuBar::KindOf(item), want.kind);
                EXPECT_EQ(item->isSeparator(), want.kind == Kind::Separator);
                EXPECT_EQ(item->text(), want.caption);
                // Portable text reads the same on all platforms, for example "Ctrl+Q", whereas
                // native text would vary.
                EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText), want.shortcut);
                EXPECT_TRUE(item->isVisible());
                EXPECT_TRUE(item->isEnabled());
                // On macOS Qt moves items to the application menu by role. Plain items and
                // separators must carry NoRole, because an action's default role lets Qt guess
                // from the text and could move an item unasked.
                const QAction::MenuRole role = want.kind == Kind::Preferences       ? QAction::PreferencesRole
                                               : want.kind == Kind::Quit            ? QAction::QuitRole
                                               : want.kind == Kind::ApplicationMenu ? QAction::ApplicationSpecificRole
                                                                                    : QAction::NoRole;
                EXPECT_EQ(item->menuRole(), role);
            }
        }
        // A name that none of the tables contains gives null, not some other menu.
        EXPECT_EQ(bar->FindMenu("MenuAction"), nullptr);
    }
}

// The captions of a case form one menu and are served in order, so earlier ones have first choice.
// In "Curves", "Colorimeter", "Edit Curves", "Calibrate" the first takes C, the second o and the
// third E; Calibrate finds C taken and gets a. Letter case does not count, even outside ASCII:
// after "Ärger" the word "ähnlich" has to move on to h.
TEST(MenuBars, MnemonicsAreUniqueWithinTheirMenu) {
    const struct {
        QStringList captions, marked;
    } cases[] = {
        {{"Datei", "Werkzeuge", "Hilfe"}, {"&Datei", "&Werkzeuge", "&Hilfe"}},
        // A taken word start gives way to the next word's, then to any free letter or digit.
        {{"Curves", "Colorimeter", "Edit Curves", "Calibrate"},
         {"&Curves", "C&olorimeter", "&Edit Curves", "C&alibrate"}},
        {{"Save", "Save As", "2 Displays"}, {"&Save", "Save &As", "&2 Displays"}},
        // No free character: no mnemonic; a caption's own "&" stays a plain character.
        {{"Ab", "ba", "AB"}, {"&Ab", "&ba", "AB"}},
        {{"Save & Quit", "", "Quit"}, {"&Save && Quit", "", "&Quit"}},
        {{"\u00c4rger", "\u00e4hnlich"}, {"&\u00c4rger", "\u00e4&hnlich"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrindleMenuBar::WithMnemonics(c.captions), c.marked) << c.captions.join(" | ").toStdString();
}

// The program's store in a private home, with the program mode of the run.
class MenuBarInstall : public ::testing::Test {
protected:
    // The private home is checked before the store is made, so that preferences are not written to
    // a real user's folder. A failure here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        Globals::gNewPrefs =
            std::make_shared<XmlPreferences>("Corvane", Utils::GetApplicationNameForPrefsFolder(), "Preferences.xml");
    }
    // The handler table and the store outlive a single test. Handlers capture local variables of
    // the test body by reference, so they must be gone before another test can invoke them, also
    // when a test ended early.
    void TearDown() override {
        MenuHandlers::Clear();
        Globals::gNewPrefs.reset();
    }
    // As a member it is destroyed after TearDown, hence after the fixture has let go of the store.
    testsupport::PrivateHome mHome;
};

TEST_F(MenuBarInstall, KeepsTheMenusOfTheModeAndNamesTheHelpItemAfterTheProgram) {
    const struct {
        int64_t mode;
        bool file, tools, go;
    } cases[] = {{2, true, true, false}, {1, true, false, false}, {0, false, false, true}, {7, false, false, true}};
    // The window is local to one pass, so its bar is destroyed before the next mode is installed.
    // A menu pointer left over from the previous bar would fail the null checks: FileMenu is set
    // in mode 1 and must be null in mode 0.
    for (const auto& c : cases) {
        SCOPED_TRACE("program mode " + std::to_string(c.mode));
        Globals::gNewPrefs->SetValue("programMode", c.mode);
        QMainWindow window;
        BrindleMenuBar* bar = AppMenuBar::Install(window);
        EXPECT_EQ(window.menuBar(), bar);
        EXPECT_EQ(Globals::FileMenu != nullptr, c.file);
        EXPECT_EQ(Globals::MenuTools != nullptr, c.tools);
        EXPECT_EQ(Globals::MenuGo != nullptr, c.go);
        EXPECT_EQ(Globals::MenuItemGoVediRezibration != nullptr, c.go);
        // These three stay null in all four cases, whichever bar is installed.
        EXPECT_FALSE(Globals::MenuAction);
        EXPECT_FALSE(Globals::MenuItemConsole);
        EXPECT_FALSE(Globals::MenuItemGoSelectDisplay);
        ASSERT_TRUE(Globals::MenuHelp);
        ASSERT_TRUE(Globals::MenuItemHelp);
        // The renamed item takes a mnemonic of its own, still unique in its menu.
        QString helpText = Globals::MenuItemHelp->text();
        // The count has to come first, because remove() in the next check changes helpText itself.
        EXPECT_EQ(helpText.count('&'), 1);
        EXPECT_EQ(helpText.remove('&'), Utils::GetApplicationName(false) + " Help");
        EXPECT_EQ(Globals::MenuHelp->title(), "&Help");
    }
    // The window owned the bar: its menus are gone with it.
    EXPECT_FALSE(Globals::MenuHelp);
}

TEST_F(MenuBarInstall, ChoosingAnItemRunsTheHandlerOfItsName) {
    Globals::gNewPrefs->SetValue("programMode", int64_t{2});
    QMainWindow window;
    BrindleMenuBar* bar = AppMenuBar::Install(window);
    QStringList ran;
    // The name is captured by value, since the loop variable changes, and the list by reference,
    // so that all three handlers append to the same one.
    for (const char* name : {"FileQuit", "MenuItemHistory", "MenuItemAbout"})
        MenuHandlers::Set(name, [&ran, name] {
            ran << name;
            return true;
        });

    // Triggered in a different order from the registration, so the recorded list proves the order
    // of choosing.
    BrindleMenuBar::FindItem(bar->FindMenu("MenuTools"), "MenuItemHistory")->trigger();
    BrindleMenuBar::FindItem(bar->FindMenu("MenuHelp"), "MenuItemAbout")->trigger();
    BrindleMenuBar::FindItem(bar->FindMenu("FileMenu"), "FileQuit")->trigger();
    // An item without a handler does nothing.
    BrindleMenuBar::FindItem(bar->FindMenu("MenuTools"), "MenuItemCurves")->trigger();
    EXPECT_EQ(ran, QStringList({"MenuItemHistory", "MenuItemAbout", "FileQuit"}));

    EXPECT_FALSE(MenuHandlers::Invoke("MenuItemCurves"));
    // Invoke runs the handler directly and passes on its result. This adds the fourth entry to the
    // list.
    EXPECT_TRUE(MenuHandlers::Invoke("FileQuit"));
    MenuHandlers::Set("FileQuit", {});
    EXPECT_FALSE(MenuHandlers::Has("FileQuit"));
    // With the handler removed the trigger adds nothing: three triggers and one Invoke leave the
    // size at 4.
    BrindleMenuBar::FindItem(bar->FindMenu("FileMenu"), "FileQuit")->trigger();
    EXPECT_EQ(ran.size(), 4);
}

// Ctrl+Q quits from any window of the program, not only from the main window.
TEST_F(MenuBarInstall, QuitKeysWorkInEveryWindow) {
    Globals::gNewPrefs->SetValue("programMode", int64_t{2});
    QMainWindow window;
    AppMenuBar::Install(window);
    int quits = 0;
    MenuHandlers::Set("FileQuit", [&quits] {
        ++quits;
        return true;
    });
    window.show();
    // The tool window has no parent and no menu bar, so a shortcut limited to the main window
    // would not fire here.
    QWidget tool;
    tool.setWindowFlag(Qt::Tool);
    tool.resize(200, 100);
    tool.show();
    tool.activateWindow();
    // Qt matches shortcuts against the active window, so the key is sent only once the tool window
    // has become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    QTest::keyClick(&tool, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits, 1);
    MenuHandlers::Set("FileQuit", {});
}

TEST_F(MenuBarInstall, KeyboardOpensMenusAndChoosesItems) {
    Globals::gNewPrefs->SetValue("programMode", int64_t{2});
    QMainWindow window;
    window.resize(400, 300);
    BrindleMenuBar* bar = AppMenuBar::Install(window);
    QStringList ran;
    for (const char* name : {"MenuItemHistory", "FileQuit"})
        MenuHandlers::Set(name, [&ran, name] {
            ran << name;
            return true;
        });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QMenu* file = bar->FindMenu("FileMenu");
    QMenu* tools = bar->FindMenu("MenuTools");
    // The 60000 ms are an upper limit for slow machines; the wait ends as soon as the condition
    // holds.
    const auto open = [](QMenu* menu) { return QTest::qWaitFor([menu] { return menu->isVisible(); }, 60000); };
    const auto closed = [](QMenu* menu) { return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 60000); };

    // Alt+T opens Tools, whose H chooses History.
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(open(tools));
    // The letter goes to the menu, not to the window, and needs no Alt while the menu is open. The
    // menu must therefore be visible first.
    QTest::keyClick(tools, Qt::Key_H);
    EXPECT_TRUE(closed(tools));
    EXPECT_EQ(ran, QStringList({"MenuItemHistory"}));

    // F10 opens the first menu, Escape closes it, and the item letters of that menu apply.
    QTest::keyClick(&window, Qt::Key_F10);
    ASSERT_TRUE(open(file));
    QTest::keyClick(file, Qt::Key_Escape);
    EXPECT_TRUE(closed(file));
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(open(file));
    QTest::keyClick(file, Qt::Key_Q);
    EXPECT_TRUE(closed(file));
    // The list still holds the entry from Tools, and Escape added none, so exactly one new name is
    // expected.
    EXPECT_EQ(ran, QStringList({"MenuItemHistory", "FileQuit"}));
}

// Without a store Install cannot learn the mode and must throw, leaving the window without a bar.
// The check uses menuWidget() because QMainWindow::menuBar() would create an empty bar when there
// is none.
TEST_F(MenuBarInstall, AFailingPreferenceStorePassesToTheCaller) {
    Globals::gNewPrefs.reset();
    QMainWindow window;
    EXPECT_ANY_THROW(AppMenuBar::Install(window));
    EXPECT_EQ(window.menuWidget(), nullptr);
}

} // namespace
