/*
 * Runs the program's menu commands by item name, as the menus do, and checks the windows, record
 * files and palette they leave behind. The fixture registers the commands on the program's display
 * session, and most tests then go through MenuHandlers::Invoke while a few call the App functions
 * directly. Tool windows are followed through the QPointer globals in Globals, whereas the rename
 * and preferences dialogs are answered by show hooks that click their buttons. Globals, handlers
 * and hooks are shared by the whole process, so each test depends on the fixture taking them down
 * again.
 */
#include "calibrator/app/MenuCommands.h"
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/core/Utils.h"
#include "calibrator/curves/Curves.h"
#include "calibrator/curves/CurvesEdit.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppRB_Access.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/tools/Colorimeter.h"
#include "calibrator/tools/Information.h"
#include "calibrator/tools/PreferencesDialog.h"
#include "calibrator/tools/RenameDisplay.h"
#include "calibrator/ui/AppMenuBar.h"
#include "calibrator/ui/MenuHandlers.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/NetbookControls.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "common/records/DisplayRecord.h"
#include "platform/framework/PlainTextLabels.h"
#include "platform/testsupport/MarkupLabels.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class MenuCommands : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StartGlobals();
        // Registered after the globals are started; from here on Invoke finds the items by name.
        App::RegisterMenuCommands(DisplaySession::Program());
    }
    void TearDown() override {
        // Deleting through the QPointer covers a window never opened or already gone: data() is
        // then null and the delete does nothing.
        for (QPointer<QWidget>* w : {&Globals::gInfo, &Globals::gColorimeter, &Globals::gCurves, &Globals::gCurvesEdit})
            delete w->data();
        App::HideNetbookWindow();
        // Delivers the pending deleteLater() calls now, while the fixture's state still exists;
        // otherwise a window could outlive its test and be counted by the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The handlers and the hooks below are process-wide, so they are emptied before the base
        // fixture takes its own state down.
        MenuHandlers::Clear();
        App::SetPreferencesDialogHook({});
        App::SetToolWindowRefresh({});
        AppRB_Access::SetProfileNameDialog({});
        ShellFixture::TearDown();
    }
    // Counts the live widgets of one class, hidden ones included. Deferred deletions are delivered
    // first, so a window that was closed and is only waiting for its deletion doesn't count.
    template <class Window> static int Count() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            n += qobject_cast<Window*>(w) != nullptr;
        return n;
    }
    // The current display's record file, written once so that it has its name.
    static QString RecordFile() {
        if (DisplayInfo::RecordFileOf(Globals::gGamma->mDI_Index).isEmpty())
            DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(),
                                     Globals::gGamma.get());
        return DisplayInfo::GetRecordFolder().filePath(DisplayInfo::RecordFileOf(Globals::gGamma->mDI_Index));
    }
};

TEST_F(MenuCommands, EachToolWindowOpensOnceAndAfterItsCloseANewOne) {
    struct Row {
        const char* item;
        QPointer<QWidget>* global;
        std::function<int()> count;
    };
    const Row rows[] = {
        {"MenuItemInformation", &Globals::gInfo, &Count<Information>},
        {"MenuItemCurves", &Globals::gCurves, &Count<Curves>},
        {"MenuItemEditCurves", &Globals::gCurvesEdit, &Count<CurvesEdit>},
        {"MenuItemColorimeter", &Globals::gColorimeter, &Count<Colorimeter>},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        ASSERT_TRUE(MenuHandlers::Invoke(QString::fromLatin1(row.item)));
        // A guarded pointer of its own, so that the second command can be checked to keep this
        // very window and not put another in the global.
        QPointer<QWidget> first = *row.global;
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->isVisible());
        // Moved well away from where the command put it; a second command that only raised the
        // window would leave it at this position.
        first->move(first->x() + 300, first->y() + 200);
        const QPoint moved = first->pos();
        ASSERT_TRUE(MenuHandlers::Invoke(QString::fromLatin1(row.item)));
        EXPECT_EQ(row.global->data(), first.data());
        EXPECT_EQ(row.count(), 1);
        EXPECT_NE(first->pos(), moved); // placed again
        first->close();
        // Checked before Count() delivers deferred deletions: the global must be empty as soon as
        // close() returns, or the next command would take the closed window for an open one.
        EXPECT_EQ(row.global->data(), nullptr);
        EXPECT_EQ(row.count(), 0);
        ASSERT_TRUE(MenuHandlers::Invoke(QString::fromLatin1(row.item)));
        EXPECT_TRUE(*row.global);
        EXPECT_EQ(row.count(), 1);
    }
}

TEST_F(MenuCommands, AColorimeterThatCannotOpenLeavesNoWindowAndNoDialog) {
    Globals::gSensor.reset(); // opening the window fails on the missing sensor object
    int dialogs = 0;
    // Counts error dialogs instead of showing them; the hook that was there is kept and put back
    // after the command.
    DisplayErrorDial::ShowHook previous = DisplayErrorDial::SetShowHook([&dialogs](DisplayErrorDial&) { ++dialogs; });
    EXPECT_NO_THROW(App::DoMenuItemColorimeter(DisplaySession::Program()));
    DisplayErrorDial::SetShowHook(previous);
    EXPECT_EQ(Globals::gColorimeter.data(), nullptr);
    EXPECT_EQ(Count<Colorimeter>(), 0);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(mMessages.isEmpty());
    // With a sensor again the next command opens the window.
    Globals::OpenSensor(1);
    App::DoMenuItemColorimeter(DisplaySession::Program());
    EXPECT_TRUE(Globals::gColorimeter);
}

// The cases build on one another, since the stored name carries over from pass to pass. The one
// that changes it comes last, so all earlier ones still expect "Desk".
TEST_F(MenuCommands, RenameWritesTheRecordOnOKEvenUnchangedAndCancelLeavesIt) {
    DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("DisplayNameUser"), QStringLiteral("Desk"));
    struct Case {
        const char* typed;
        bool ok;
        const char* stored;
        bool written;
    };
    // Fetched before the loop because it may write the record itself; each pass then removes the
    // file, so its existence afterwards shows what that pass's command did.
    const QString file = RecordFile();
    // An empty or blank name counts as Cancel.
    for (const Case& c :
         {Case{nullptr, true, "Desk", true}, Case{"Left", false, "Desk", false}, Case{"", true, "Desk", false},
          Case{"  ", true, "Desk", false}, Case{"Left", true, "Left", true}}) {
        SCOPED_TRACE(c.stored);
        QFile::remove(file);
        RenameDisplay::ShowHook previous = RenameDisplay::SetShowHook([&c](RenameDisplay& d) {
            // A null name leaves the field as the dialog filled it, which is the unchanged OK; an
            // empty string clears the field and is a different case.
            if (c.typed)
                d.m_NewName->setText(QString::fromLatin1(c.typed));
            (c.ok ? d.m_OK : d.m_Cancel)->click();
        });
        ASSERT_TRUE(MenuHandlers::Invoke(QStringLiteral("MenuItemRenameDisplay")));
        RenameDisplay::SetShowHook(previous);
        EXPECT_EQ(DisplayInfo::GetValue(Globals::gGamma.get(), QStringLiteral("DisplayNameUser"), QStringLiteral("?")),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(QFile::exists(file), c.written);
        DisplayRecord written;
        // The record is read only where one is expected. If that reading fails, the else branch
        // runs with c.written true and fails the test, so an unreadable file doesn't pass
        // unnoticed.
        if (c.written && DisplayInfo::ReadRecord(QFileInfo(file), written) == 0)
            EXPECT_EQ(written.Value(QStringLiteral("DisplayNameUser")), QString::fromLatin1(c.stored));
        else
            EXPECT_FALSE(c.written);
    }
}

TEST_F(MenuCommands, PreferencesLeaveExactlyOneNavigationPaletteOrNone) {
    // Installs a hook that sets the palette box and presses OK, and returns the hook it replaced.
    auto answer = [](bool palette) {
        return PreferencesDialog::SetShowHook([palette](PreferencesDialog& d) {
            d.mNetbookCtls->setChecked(palette);
            d.PB_OK1->click();
        });
    };
    Globals::gNewPrefs->SetValue(QStringLiteral("netbook_controls"), true);
    // Starts with one palette open, so that an OK with the box still ticked would show up as a
    // count of 2 if it opened another.
    App::ShowNetBookWindow();
    ASSERT_EQ(Count<NetbookControls>(), 1);
    PreferencesDialog::ShowHook previous = answer(true);
    ASSERT_TRUE(MenuHandlers::Invoke(QStringLiteral("MenuItemPreferences")));
    EXPECT_EQ(Count<NetbookControls>(), 1);
    App::ShowPreferencesDialog(DisplaySession::Program()); // as a job that finds no sensor calls it
    EXPECT_EQ(Count<NetbookControls>(), 1);
    // The returned hook is dropped here, being the one from answer(true); the one to restore at
    // the end is already in previous.
    answer(false);
    App::ShowPreferencesDialog(DisplaySession::Program());
    EXPECT_EQ(Count<NetbookControls>(), 0);
    EXPECT_EQ(App::mNetbookWind.data(), nullptr);
    PreferencesDialog::SetShowHook(previous);
}

// A display name from a record that holds markup is shown as text in every tool window, under the rule the
// program's application installs.
TEST_F(MenuCommands, MarkupInARecordsNameRendersInNoToolWindow) {
    framework::InstallPlainTextLabels(*qApp);
    const QString markup = QStringLiteral("<b>Desk</b><img src=\"file:///nonexistent/fifo\">");
    DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("DisplayNameUser"), markup);
    int shown = 0;
    // Paints the window, then looks at its labels. Counting the labels that carry the name proves
    // that the empty list from MarkupLabels isn't empty merely because no label showed it.
    const auto walk = [&](QWidget* window) {
        window->grab();
        for (QWidget* w : QApplication::allWidgets())
            if (auto* label = qobject_cast<QLabel*>(w); label && label->text().contains(QStringLiteral("<b>Desk")))
                ++shown;
        EXPECT_EQ(testsupport::MarkupLabels(QStringLiteral("<b>Desk")), QStringList())
            << window->metaObject()->className();
    };
    for (const char* item : {"MenuItemInformation", "MenuItemCurves", "MenuItemEditCurves", "MenuItemColorimeter"}) {
        ASSERT_TRUE(MenuHandlers::Invoke(QString::fromLatin1(item)));
        // Windows opened earlier in the loop stay open and are walked again, so shown counts
        // labels repeatedly; only its being above zero matters.
        for (QPointer<QWidget>* w : {&Globals::gInfo, &Globals::gColorimeter, &Globals::gCurves, &Globals::gCurvesEdit})
            if (*w)
                walk(w->data());
    }
    // The rename dialog is walked inside its show hook, while it is still up, and then cancelled
    // so that the name stays as it was.
    RenameDisplay::ShowHook previous = RenameDisplay::SetShowHook([&](RenameDisplay& d) {
        walk(&d);
        d.m_Cancel->click();
    });
    ASSERT_TRUE(MenuHandlers::Invoke(QStringLiteral("MenuItemRenameDisplay")));
    RenameDisplay::SetShowHook(previous);
    EXPECT_GT(shown, 0) << "the name is shown somewhere";
}

TEST_F(MenuCommands, RefreshesReachTheOpenInformationWindowAndTheOtherItemsTheirCommands) {
    App::DoMenuItemInformation(DisplaySession::Program());
    auto* window = qobject_cast<Information*>(Globals::gInfo.data());
    ASSERT_TRUE(window);
    Globals::gGamma->SetTargetGamma(1.8);
    App::RefreshToolWindows();
    // The target was changed after the window opened, so its text must follow the new value: 1.8
    // reads as "1.80", with a difference of 0.00.
    EXPECT_TRUE(window->m_TxtGammaCtl->text().contains(QStringLiteral("1.80 (0.00)")));
    // These items are only looked up, not run, as they would bring up dialogs that no hook answers
    // here.
    for (const char* item : {"MenuItemSaveTargetAs", "MenuItemPreferences", "MenuItemRenameDisplay"})
        EXPECT_TRUE(MenuHandlers::Has(QString::fromLatin1(item))) << item;
}

} // namespace

namespace {

TEST_F(MenuCommands, TheLargeMenuBarReachesTheCommands) {
    // Set before Install so that the menu bar is built with this mode in force.
    Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t(2));
    QMainWindow window;
    AppMenuBar::Install(window);
    ASSERT_TRUE(Globals::MenuTools);
    auto item = [](QMenu* menu, const char* name) {
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        // The cast gives both returns the type QAction*; a bare nullptr would keep the lambda's
        // return type from being deduced.
        return static_cast<QAction*>(nullptr);
    };
    const std::pair<const char*, QPointer<QWidget>*> tools[] = {{"MenuItemCurves", &Globals::gCurves},
                                                                {"MenuItemInformation", &Globals::gInfo},
                                                                {"MenuItemColorimeter", &Globals::gColorimeter},
                                                                {"MenuItemEditCurves", &Globals::gCurvesEdit}};
    for (const auto& [name, global] : tools) {
        QAction* action = item(Globals::MenuTools, name);
        ASSERT_TRUE(action) << name;
        // A disabled action emits nothing when triggered, so a filled global shows that the item
        // was enabled as well as connected.
        action->trigger();
        EXPECT_TRUE(*global) << name;
    }
    int renamed = 0;
    RenameDisplay::ShowHook previous = RenameDisplay::SetShowHook([&renamed](RenameDisplay& d) {
        ++renamed;
        d.m_Cancel->click();
    });
    item(Globals::FileMenu, "MenuItemRenameDisplay")->trigger();
    RenameDisplay::SetShowHook(previous);
    EXPECT_EQ(renamed, 1);
}

} // namespace
