/*
 * Exercises the response curve page: its layout, its menu, the dialog for a new curve and the
 * limit on refreshes. The constructor lists the curve files of the Curves folder beside the
 * application, and OnSetActive adds a separator and a row for a target that is no listed file.
 * Choosing a file row opens the curve into Globals::gGamma, after which the menu is rebuilt from
 * that state. File and message dialogs are answered by hooks, so the tests run unattended.
 */
#include "calibrator/curves/CurvesNew.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/target/TGT_Curve.h"
#include "calibrator/pages/tests/TargetPagesFixture.h"
#include "calibrator/runs/AppServices.h"

#include "calibrator/core/FileTypes.h"
#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/controls/HelpPopupMenu.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace {

class CurvePage : public TargetPagesFixture {
protected:
    void SetUp() override {
        TargetPagesFixture::SetUp();
        UseAppFolder();
    }
};

TEST_F(CurvePage, FormAsDesigned) {
    TGT_Curve page{PageContext{&DisplaySession::Program()}};
    EXPECT_EQ(page.size(), QSize(966, 667));
    ExpectLayout(
        &page,
        {{"ScreenTitle", {180, 94, 400, 28}, "Select Response Curve"},
         {"Canvas1", {170, 120, 785, 498}},
         {"StaticText2",
          {182, 134, 749, 169},
          "Please select the desired Response Curve from the popup menu below.\n\nIf you want to calibrate to a "
          "Response Curve other than one of those currently listed then click the Advanced button to create a "
          "new Response Curve."},
         {"m_List", {452, 327, 235, 20}},
         {"StaticText3", {180, 327, 260, 20}, "Curve:"},
         {"ActionButton", {443, 622, 123, 22}, "Advanced"}},
        QSize(966, 667));
    EXPECT_TRUE(page.ActionButton->isEnabled());
}

// Advanced runs the new-curve dialog; a curve saved there is the target's curve, which the menu lists and
// selects at once.
TEST_F(CurvePage, AdvancedMakesANewCurveTheMenuThenSelects) {
    Lutrix& gamma = *Globals::gGamma;
    // A plain gamma has no curve file behind it, so the menu has to show it as "Untitled" below
    // the separator.
    gamma.SetTargetGammaExt(2.2);
    TGT_Curve page{PageContext{&DisplaySession::Program()}};
    page.show();
    page.OnSetActive();
    ASSERT_EQ(Rows(page.m_List), QStringList({"-", "Untitled"}));
    QString saved;
    // Stands in for the save dialog and keeps the path it hands back, so that the file and the
    // row's tag can be compared with it later.
    App::SetFileDialogHook([&saved](const App::FileDialogRequest& request) {
        saved = request.startFolder + QStringLiteral("/Film.crv");
        return std::optional<QString>(saved);
    });
    bool shown = false;
    // Goes with this frame: should no events run before it ends, the call never comes in a later test.
    const QObject answering;
    // Has to be queued before the click: the click opens a modal dialog and returns only when that
    // closes, so the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, &answering, [&shown] {
        auto* dialog = qobject_cast<CurvesNew*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves just this lambda and not the test, so the outer code checks the
        // shown flag as well.
        ASSERT_TRUE(dialog);
        shown = true;
        dialog->mUp[4]->click();
        dialog->m_OK1->click();
    });
    QTest::mouseClick(page.ActionButton, Qt::LeftButton);
    App::SetFileDialogHook({});
    ASSERT_TRUE(shown);
    ASSERT_TRUE(QFileInfo(saved).isFile());
    EXPECT_EQ(Rows(page.m_List), QStringList({"-", "Film"}));
    EXPECT_EQ(page.m_List->currentText(), QStringLiteral("Film"));
    // The row shows only "Film", while its tag carries the full path of the file.
    EXPECT_EQ(Popups::RowTag(page.m_List, page.m_List->currentIndex()), saved);
    // A target gamma of -1 goes with a curve taken from a file, in place of the 2.2 set before.
    EXPECT_DOUBLE_EQ(gamma.GetTargetGamma(), -1.0);
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join('\n').toStdString();
}

TEST_F(CurvePage, MenuFollowsTheCurvesBesideTheApplication) {
    Lutrix& gamma = *Globals::gGamma;
    TGT_Curve empty{PageContext{&DisplaySession::Program()}};
    EXPECT_EQ(empty.m_List->count(), 0);
    gamma.SetTargetGammaExt(2.2);
    empty.OnSetActive();
    EXPECT_EQ(Rows(empty.m_List), QStringList({"-", "Untitled"}));
    EXPECT_EQ(empty.m_List->currentIndex(), 1);

    // The curves of the folder beside the application, in name order.
    QDir().mkpath(App::fAppFolder->absoluteFilePath(QStringLiteral("Curves")));
    QStringList paths;
    // Written in reverse order so that sorting shows. Mind the two orders afterwards: paths holds
    // Beta at 0 and Alpha at 1, while the menu has Alpha at row 0 and Beta at row 1.
    for (const char* name : {"Beta.crv", "Alpha.crv"}) {
        CLumoraTarget file;
        paths << App::fAppFolder->absoluteFilePath(QStringLiteral("Curves/") + name);
        file.SetFSSpec(paths.back(), 1);
        ASSERT_EQ(gamma.SaveCurveFile(file), 0);
    }
    // A new page is needed, as the first one was built before these files existed.
    TGT_Curve page{PageContext{&DisplaySession::Program()}};
    EXPECT_EQ(Rows(page.m_List), QStringList({"Alpha", "Beta"}));
    page.OnSetActive();
    EXPECT_EQ(Rows(page.m_List), QStringList({"Alpha", "Beta", "-", "Untitled"}));

    // Choosing "Untitled" does nothing; choosing a curve opens it and names the target untitled.
    gamma.SetTargetName(QStringLiteral("Office"));
    // Row 3 is "Untitled", the target as it already is, so the name must stay "Office".
    page.m_List->setCurrentIndex(3);
    EXPECT_EQ(gamma.GetTargetName(), QStringLiteral("Office"));
    page.m_List->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(gamma.GetTargetGamma(), -1.0);
    EXPECT_EQ(gamma.GetCurvePath(), paths.at(0));
    // Once the target is a listed file the "Untitled" row goes, but the separator stays.
    EXPECT_EQ(Rows(page.m_List), QStringList({"Alpha", "Beta", "-"}));
    EXPECT_EQ(page.m_List->currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(gamma.GetTargetName(), QStringLiteral("Untitled.tgt"));

    // A file that no longer reads: the error names the page, and the target is still named untitled.
    QFile::remove(paths.at(1));
    // The name is set again so that the change to "Untitled.tgt" can only come from the failed
    // opening.
    gamma.SetTargetName(QStringLiteral("Office"));
    page.m_List->setCurrentIndex(0);
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages.front().contains(QStringLiteral("TGT_Curve-OpenCurveFile")));
    EXPECT_EQ(gamma.GetTargetName(), QStringLiteral("Untitled.tgt"));
    // Alpha at row 0 couldn't be read, so the menu returns to Beta, the curve opened before.
    EXPECT_EQ(page.m_List->currentText(), QStringLiteral("Beta"));
}

TEST_F(CurvePage, ActivationRefreshesAtMostEveryFourSeconds) {
    TGT_Curve page{PageContext{&DisplaySession::Program()}};
    // The time is passed in, so the limit can be tested without waiting.
    const QDateTime start = QDateTime::currentDateTime();
    page.Event_Activate(start);
    EXPECT_EQ(page.tThen, start);
    // One millisecond short of four seconds: the call is ignored and tThen keeps the earlier time,
    // so a run of quick activations can't push the next refresh further away.
    page.Event_Activate(start.addMSecs(3999));
    EXPECT_EQ(page.tThen, start);
    // Not the shown page: nothing is refreshed, but the time moves on.
    page.Event_Activate(start.addSecs(5));
    EXPECT_EQ(page.tThen, start.addSecs(5));
}

} // namespace
