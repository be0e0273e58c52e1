#pragma once

#include "calibrator/help/HelpPane.h"
#include "calibrator/wizard/PageContext.h"
#include "common/dialogs/WindowMovedTimer.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

class HelpPageView;
class HelpPopupMenu;
class HelpPushButton;
class QLabel;
class QPushButton;
class QScrollArea;
class StatusIndicatorControl;
class WizardSheet;

// The calibration program's one main window: the wizard's page panel with the Back, Next, Help and Action
// buttons, the stage bar on the left, the shortcuts popup at the lower left and the interactive-help strip on the
// right, on a fixed 1280 x 677 content area below the menu bar (985 wide while the strip is hidden). It navigates
// only through the page shown; closing it, the Quit command or a route that ends quits the program.
class AppDialog : public QMainWindow, public WindowMovedTarget, public HelpPane {
    Q_OBJECT
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 677;
    // The width that cuts the help strip off.
    static constexpr int kWidthWithoutHelp = 985;

    // Makes the window hidden, with every control and the page panel on its first page, and opens it. The context
    // is what the page panel hands its pages; the window reads its display through it as well.
    explicit AppDialog(const PageContext& context, QWidget* parent = nullptr);
    ~AppDialog() override;

    // Fixes the window's size to the content area plus the menu bar it has now; start-up calls it once the menu
    // bar is installed and before the window is shown.
    void FixSize();
    // The width of the content area: 1280 shows the help strip, 985 cuts it off.
    void SetContentWidth(int width);
    int ContentWidth() const;

    // The controls, as other parts of the program reach them.
    QWidget* Content() const { return mContent; }
    WizardSheet* PagePanel1() const { return mPagePanel1; }
    HelpPushButton* BackButton() const { return mBackButton; }
    HelpPushButton* NextButton() const { return mNextButton; }
    HelpPushButton* HelpButton() const { return mHelpButton; }
    StatusIndicatorControl* StatusBar1() const { return mStatusBar1; }
    HelpPushButton* ActionButton() const { return mActionButton; }
    QLabel* ShortcutsLabel() const { return mShortcutsLabel; }
    HelpPopupMenu* ShortcutsCombo() const { return mShortcutsCombo; }
    QLabel* btn_ClickToLearn() const { return mClickToLearn; }
    QLabel* txtInteractiveHelp() const { return mInteractiveHelp; }
    QPushButton* DockHelpButton() const { return mDockHelpButton; }
    HelpPageView* HelpViewer() const { return mHelpViewer; }

    // The places that the interface language changes: the Help button, the Back button and the stage bar.
    struct LanguageGeometry {
        QRect help, back, statusBar;
    };
    // The first matching row for the language code (compared in upper case): "RUS"/"KOR" widen the Help button
    // to 150 with its right edge kept and move the stage bar to left 6; "FRA" widens Back by 5 to the left;
    // "JPN"/"DEU" move the stage bar to left 6; any other code changes nothing.
    static LanguageGeometry AdjustedForLanguage(const QString& code, LanguageGeometry geometry);
    // A button fitted to its caption's measured width: widened to (measured + 20, fraction dropped) with its
    // right edge kept when it is narrower than measured + 10; otherwise as it was.
    static QRect FittedToCaption(const QRect& button, double measuredWidth);

    // The window's handlers, as the event of the window or control raises them.
    // New captions for the Back and Next buttons: both get their mnemonics (Alt+letter, "&" before the letter in
    // the text) chosen again, so that they never share a letter.
    void SetBackCaption(const QString& caption);
    void SetNextCaption(const QString& caption);

    void BackButton_Action();
    void NextButton_Action();
    void HelpButton_Action();
    // The help key's road in the main window: the current page's help, as "Click to learn more..." opens it.
    // False (and nothing opened) for any other window, or before a page shows.
    static bool ShowPageHelp(QWidget* window);
    void ActionButton_Action();
    void Event_Activate();
    void Event_Deactivate();
    void Event_Close();
    // The user asks the program to end, by the Quit command or by closing the window: the page shown may keep it
    // running (the profile page asks first while a finished calibration's profile is not saved). True when the
    // program may end; always while it is already ending.
    bool PageLetsProgramEnd();
    // The Quit command: ends the program through DoQuit once the page shown lets it.
    void FileQuit_Action();
    // Registers FileQuit_Action as the Quit menu item's handler; once the window is gone the item quits at once.
    void RegisterQuitCommand();
    // Return/Enter push Next, Escape pushes Back, when enabled; true when a button was pushed.
    bool Event_KeyDown(const QString& key);
    void Event_Moved();
    void DoWindowsWindowMovedMouseUp() override;
    void DoMovedEvent();
    void UpdateTitle();

    // ---- The help strip
    // The pointer entering the link shows the help of the Help button of the page shown (under the interactive
    // help's own conditions), with the pointing hand and the link colour; leaving it puts back the arrow and the
    // text colour; a press opens the page's full help page.
    void btn_ClickToLearn_MouseEnter();
    void btn_ClickToLearn_MouseExit();
    bool btn_ClickToLearn_MouseDown();
    bool txtInteractiveHelp_MouseDown();
    // Shows the strip when the window is exactly 985 wide, else hides it; caption and tooltip follow.
    void DockHelpButton_Action();

    // ---- What the interactive help uses of the window
    QWidget* HelpPaneWindow() override { return this; }
    HelpPageView* HelpPaneViewer() override { return mHelpViewer; }
    bool HelpPaneWindowActive() const override { return IsActiveWindow; }
    void ShowHelpPane() override { SetContentWidth(kWidth); }
    QString CurrentPageHelpFileName() const override;

    // ---- The stage bar
    // Clears the stage bar and fills it for the page id (-1 at the end of the wizard) by track and program mode.
    void UpdateProgressStatusBar5(int64_t id);

    // ---- The shortcuts popup
    // The rows of the popup in a program mode: the heading first, "Display Analysis" last.
    static QStringList ShortcutRows(int64_t mode);
    // Whether the popup is shown in a program mode on a page: never in mode 0, nor on the display-information pages.
    static bool ShortcutsShownOn(int64_t mode, int64_t pageId);
    // Whether the popup is enabled on a page in a track: never in the display-information track nor on the
    // save-target page; in the matching track only on the profile-name page.
    static bool ShortcutsEnabledFor(int64_t track, int64_t pageId);
    // Shows or hides the label and popup for the page shown, refills the rows when shown and sets the enabled state.
    void SetShortcutsVisibility();
    void FillShortcutsPopup();
    // Runs the action of the chosen row, then puts the popup back on its heading.
    void ShortcutsCombo_Change();

    bool IsActiveWindow = false;
    bool ignoreShortcutChange = false;
    bool shortcutChanged = false;
    QPointer<WindowMovedTimer> fWindowMovedTimer;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Room left around the window for its frame on a screen it has to fit.
    static constexpr int kFrameAllowance = 40;
    void MarkButtonMnemonics();
    void ScrollContent();

    void Layout();
    void CreateControls();
    void Event_Open();
    void PagePanel1_OnUpdateStatusBar(qint64 id);

    QWidget* mContent = nullptr;
    PageContext mContext;
    WizardSheet* mPagePanel1 = nullptr;
    HelpPushButton* mBackButton = nullptr;
    HelpPushButton* mNextButton = nullptr;
    HelpPushButton* mHelpButton = nullptr;
    StatusIndicatorControl* mStatusBar1 = nullptr;
    HelpPushButton* mActionButton = nullptr;
    QLabel* mShortcutsLabel = nullptr;
    HelpPopupMenu* mShortcutsCombo = nullptr;
    QLabel* mClickToLearn = nullptr;
    QLabel* mInteractiveHelp = nullptr;
    QPushButton* mDockHelpButton = nullptr;
    QScrollArea* mScroller = nullptr; // holds the content only while the window is smaller than it
    HelpPageView* mHelpViewer = nullptr;
};
