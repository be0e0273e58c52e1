/*
 * Builds the wizard's main window and connects its controls to the page panel, which holds the
 * current page. Construction runs Layout, CreateControls and Event_Open in that order, each
 * relying on what the one before it made. When the panel reports a new stage, the shortcuts popup
 * and the stage list are refreshed from the current page id and the shared WizardSheet::mTrack.
 * Clicks go the other way, to the panel or to its page. Quitting by menu or by closing the window
 * first asks the page, then ends in App::DoQuit. Some state is global, such as App::mMainAppWindow
 * and the help callback, so the destructor clears it.
 */
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/runs/windows/AppPrompts.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/help/InteractiveHelp.h"
#include "calibrator/runs/AppRoomLight.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/stages/StageLists.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/ui/BrindleMenuBar.h"
#include "calibrator/ui/MenuHandlers.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardPage.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/ControlHelp.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/StatusIndicatorControl.h"
#include "common/dialogs/KeyHandling.h"
#include "common/help/HelpPageView.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/KeyText.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>

#include <cmath>

namespace {

// The backdrop picture of the window; without it the window shows the dark background of the program's look.
constexpr const char* kBackdrop = ":/pictures/TqVantorAmplaBack.png";

// The colour goes into the WindowText role, the same role the hover handlers change later. The
// translucent ground lets the backdrop show behind the words. The parent owns the label.
QLabel* MakeLabel(QWidget* parent, const QRect& place, const QString& text, int pointSize, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// The Qt parent owns the button, so the caller keeps a plain pointer and need not delete it.
// Connecting the click is left to the caller.
HelpPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& place, const QString& caption) {
    auto* button = new HelpPushButton(caption, parent);
    // The name is also the control's interactive-help name.
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

} // namespace

AppDialog::AppDialog(const PageContext& context, QWidget* parent) : QMainWindow(parent), mContext(context) {
    Layout();
    CreateControls();
    Event_Open();
}

AppDialog::~AppDialog() {
    // Help is undocked while the child controls still exist; the base class deletes them after
    // this body has run.
    InteractiveHelp::Undock(this);
    ControlHelp::SetIsConsona({});
    // The global pointer is cleared only if it still refers to this window, so another registered
    // main window keeps its place.
    if (App::mMainAppWindow == this)
        App::mMainAppWindow = nullptr;
}

void AppDialog::Layout() {
    // With CustomizeWindowHint, Qt adds no title-bar buttons of its own. The listed flags give
    // minimise and close but no maximise, which suits a window of fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The size is fixed by FixSize, not derived from the contents: a menu bar arriving later would otherwise
    // change the window's size limits while it is shown.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    // The controls are placed by absolute coordinates on this surface, so its size is fixed apart
    // from the window's. It can then be wider than the window once ScrollContent has wrapped it.
    mContent = new QWidget(this);
    mContent->setFixedSize(kWidth, kHeight);
    setCentralWidget(mContent);
    resize(kWidth, kHeight);
}

// Several positions given here are provisional: Event_Open moves the Back button from (1318, 700)
// to (761, 638), for example, and keeps its size of 100 by 22. To shift such a control, change its
// move there; its starting size is set here.
void AppDialog::CreateControls() {
    mPagePanel1 = new WizardSheet(mContext, mContent);
    mPagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    mPagePanel1->setGeometry(0, 0, 999, 677);
    connect(mPagePanel1, &WizardSheet::HelpDockDue, this, [this] { InteractiveHelp::Dock(this); });
    // A null page becomes an empty help file name, so the help is still told that the page has
    // changed.
    connect(mPagePanel1, &WizardSheet::PageHelpDue, this,
            [](WizardPage* page) { InteractiveHelp::DisplayWizardPageHelp(page ? page->fHelpFileName : QString()); });
    // The rectangles of the extended help ask for it only in the matching track.
    ControlHelp::SetIsConsona([] { return WizardSheet::mTrack == eTrack::Matching; });
    connect(mPagePanel1, &WizardSheet::OnUpdateStatusBar, this, &AppDialog::PagePanel1_OnUpdateStatusBar);
    // The Next button is not created yet. The lambda reads the member when the signal fires, not
    // when it is connected.
    connect(mPagePanel1, &WizardSheet::NextButtonFocusDue, this, [this] { mNextButton->setFocus(); });
    connect(mPagePanel1, &WizardSheet::ProgramEnds, this, [] { App::DoQuit(); });

    mBackButton =
        MakeButton(mContent, QStringLiteral("BackButton"), QRect(1318, 700, 100, 22), DialogStrings::IDS_Back());
    KeyHandling::SetCancelButton(mBackButton);
    connect(mBackButton, &QPushButton::clicked, this, &AppDialog::BackButton_Action);

    mNextButton =
        MakeButton(mContent, QStringLiteral("NextButton"), QRect(1437, 700, 100, 22), DialogStrings::IDS_Next());
    mNextButton->setDefault(true);
    connect(mNextButton, &QPushButton::clicked, this, &AppDialog::NextButton_Action);

    // Needs both captions, so it comes after both buttons have been made.
    MarkButtonMnemonics();

    mHelpButton =
        MakeButton(mContent, QStringLiteral("HelpButton"), QRect(1352, 488, 100, 22), Tolva3_10_Strings::IDS_Help());
    connect(mHelpButton, &QPushButton::clicked, this, &AppDialog::HelpButton_Action);

    mStatusBar1 = new StatusIndicatorControl(mContent);
    mStatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    mStatusBar1->setGeometry(1389, -39, 167, 438);
    mStatusBar1->setAttribute(Qt::WA_TranslucentBackground);
    mStatusBar1->setFocusPolicy(Qt::NoFocus);

    mActionButton = MakeButton(mContent, QStringLiteral("ActionButton"), QRect(1318, 836, 100, 22),
                               Tolva3_10_WizardStrings::IDS_CAL_BeforeAfter_Switch());
    mActionButton->setVisible(false);
    connect(mActionButton, &QPushButton::clicked, this, &AppDialog::ActionButton_Action);

    mShortcutsLabel = MakeLabel(mContent, QRect(1491, 882, 153, 20), Tolva3_10_Strings::IDS_Shortcuts(), 14, Qt::black);
    mShortcutsLabel->setVisible(false);

    mShortcutsLabel->setObjectName(QStringLiteral("ShortcutsLabel"));

    mShortcutsCombo = new HelpPopupMenu(mContent);
    mShortcutsCombo->setObjectName(QStringLiteral("ShortcutsCombo"));
    mShortcutsCombo->setGeometry(1491, 904, 135, 20);
    QFont comboFont = mShortcutsCombo->font();
    comboFont.setPointSize(13);
    mShortcutsCombo->setFont(comboFont);
    mShortcutsCombo->setVisible(false);
    // This signal also fires when code changes the row, not just when the user does.
    // ShortcutsCombo_Change therefore checks the popup's visibility and ignoreShortcutChange
    // before acting.
    connect(mShortcutsCombo, &QComboBox::currentIndexChanged, this, [this] { ShortcutsCombo_Change(); });

    mClickToLearn =
        MakeLabel(mContent, QRect(990, 637, 280, 40), Tolva3_10_StringsCHANGED::IDS_ClickToLearn(), 16, Qt::white);
    QFont learnFont = mClickToLearn->font();
    learnFont.setUnderline(true);
    mClickToLearn->setFont(learnFont);
    mClickToLearn->setWordWrap(true);
    mClickToLearn->setAlignment(Qt::AlignCenter);
    mClickToLearn->setObjectName(QStringLiteral("btn_ClickToLearn"));
    // A QLabel has no clicked signal, so hovering and pressing are picked up in eventFilter.
    mClickToLearn->installEventFilter(this);

    mInteractiveHelp =
        MakeLabel(mContent, QRect(990, 0, 280, 56), Tolva3_10_StringsCHANGED::IDS_InteractiveHelp(), 20, Qt::white);
    mInteractiveHelp->setAlignment(Qt::AlignCenter);
    mInteractiveHelp->setObjectName(QStringLiteral("txtInteractiveHelp"));
    mInteractiveHelp->installEventFilter(this);

    // The left-pointing arrow means that the help pane is open, matching the content's starting
    // width of kWidth. DockHelpButton_Action changes arrow, width and tooltip together.
    mDockHelpButton = new QPushButton(QString(QChar(0x25C4)), mContent);
    mDockHelpButton->setGeometry(939, 77, 29, 20);
    mDockHelpButton->setToolTip(Tolva3_10_StringsCHANGED::IDS_HideiHelp());
    // The button takes the focus from a click but not from Tab, which is why it has no place in
    // the tab order below.
    mDockHelpButton->setFocusPolicy(Qt::ClickFocus);
    mDockHelpButton->setObjectName(QStringLiteral("DockHelpButton"));
    connect(mDockHelpButton, &QPushButton::clicked, this, &AppDialog::DockHelpButton_Action);

    mHelpViewer = new HelpPageView(mContent);
    mHelpViewer->setObjectName(QStringLiteral("HelpViewer"));
    mHelpViewer->setGeometry(988, 68, 292, 542);

    // The keyboard order of the controls that take the focus.
    setTabOrder(mNextButton, mPagePanel1);
    // Each call puts the second control after the first, so the pairs have to follow the chain:
    // Next, panel, Help, shortcuts, Action, Back, viewer. Calling them in another order would give
    // a different sequence.
    setTabOrder(mPagePanel1, mHelpButton);
    setTabOrder(mHelpButton, mShortcutsCombo);
    setTabOrder(mShortcutsCombo, mActionButton);
    setTabOrder(mActionButton, mBackButton);
    setTabOrder(mBackButton, mHelpViewer);

    // The page panel lies beneath the controls that overlap it.
    mPagePanel1->lower();
    // Opened last, because the panel's signals lead to handlers that use the status bar, the
    // shortcuts popup and the Next button, all created above.
    mPagePanel1->Event_Open();
}

// Sets the look and the final positions. The order matters: the controls are moved first, then
// adjusted for the language from those new positions.
void AppDialog::Event_Open() {
    const QPixmap backdrop(QString::fromLatin1(kBackdrop));
    QPalette palette = mContent->palette();
    // A pixmap that could not be loaded is null, and the plain dark grey takes its place.
    if (backdrop.isNull())
        palette.setColor(QPalette::Window, QColor(0x2F, 0x2F, 0x2F));
    else
        palette.setBrush(QPalette::Window, QBrush(backdrop));
    mContent->setPalette(palette);
    // A child widget does not paint its palette's Window brush by itself; without this line, the
    // backdrop would not appear.
    mContent->setAutoFillBackground(true);
    UpdateTitle();

    mStatusBar1->move(10, 184);
    mBackButton->move(761, 638);
    mNextButton->move(875, 638);
    mHelpButton->move(875, 81);
    mShortcutsCombo->move(14, 596);

    const LanguageGeometry adjusted = AdjustedForLanguage(
        Kestra_21_Strings::kLanguage(), {mHelpButton->geometry(), mBackButton->geometry(), mStatusBar1->geometry()});
    mHelpButton->setGeometry(adjusted.help);
    mBackButton->setGeometry(adjusted.back);
    mStatusBar1->setGeometry(adjusted.statusBar);

    // Works on a copy of the font with bold, italic and underline removed, so the caption is
    // measured in its plain form. The Help button's own font does not change.
    QFont font = mHelpButton->font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    mActionButton->setGeometry(
        FittedToCaption(mActionButton->geometry(), QFontMetricsF(font).horizontalAdvance(mActionButton->text())));
    // Hiding the button does not switch page help off: ShowPageHelp still calls HelpButton_Action
    // directly.
    mHelpButton->setVisible(false);
}

// Works on the passed rectangles alone and touches no control. The code is compared in upper case,
// so "deu" counts as "DEU", and a language not listed gets its rectangles back unchanged.
AppDialog::LanguageGeometry AppDialog::AdjustedForLanguage(const QString& code, LanguageGeometry geometry) {
    const QString upper = code.toUpper();
    if (upper == QLatin1String("RUS") || upper == QLatin1String("KOR")) {
        // setLeft moves the left edge and leaves the right one, which makes the button exactly 150
        // wide. From left 875 and width 100, the new left is 825. The status bar is moved instead,
        // so it keeps its width.
        geometry.help.setLeft(geometry.help.left() + geometry.help.width() - 150);
        geometry.statusBar.moveLeft(6);
    } else if (upper == QLatin1String("FRA")) {
        // Widens the Back button by 5 pixels to the left: from left 761 and width 100 to left 756
        // and width 105.
        geometry.back.setLeft(geometry.back.left() - 5);
    } else if (upper == QLatin1String("JPN") || upper == QLatin1String("DEU")) {
        geometry.statusBar.moveLeft(6);
    }
    return geometry;
}

// Old markers are removed first, so captions that were already marked can pass through again
// without collecting extra ones. The list keeps its order: index 0 is Back and 1 is Next.
void AppDialog::MarkButtonMnemonics() {
    const auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
    const QStringList marked = BrindleMenuBar::WithMnemonics({plain(mBackButton->text()), plain(mNextButton->text())});
    mBackButton->setText(marked.at(0));
    mNextButton->setText(marked.at(1));
}

// The caption may come with or without a marker, since the marking is redone. The Next button's
// text is set again as well.
void AppDialog::SetBackCaption(const QString& caption) {
    mBackButton->setText(caption);
    MarkButtonMnemonics();
}

void AppDialog::SetNextCaption(const QString& caption) {
    mNextButton->setText(caption);
    MarkButtonMnemonics();
}

// Widens a button that is too narrow for its caption and keeps its right edge in place. At width
// 100, a caption of 90 fits, as 100 is not less than 100. A caption of 95 gives width 115, with
// the left edge 15 further left. The result has 20 to spare against the 10 tested for, so fitting
// it again with the same caption changes nothing.
QRect AppDialog::FittedToCaption(const QRect& button, double measuredWidth) {
    // NaN and infinity are turned away here, before the conversion to int, where they would be
    // undefined.
    if (!std::isfinite(measuredWidth) || !(button.width() < measuredWidth + 10))
        return button;
    const double wanted = std::trunc(measuredWidth + 20);
    // A caption no window could hold keeps the button as it is.
    if (wanted > 32000)
        return button;
    // The value is finite and no more than 32000 at this point, so it fits an int. Its fraction
    // has been cut off: 115.7 becomes 115.
    const int width = static_cast<int>(wanted);
    return QRect(button.left() + button.width() - width, button.top(), width, button.height());
}

// Reads the menu bar's height and the content's width afresh at each call, so it has to run again
// after either has changed.
void AppDialog::FixSize() {
    // The size hint is used because a menu bar that has just been added may not have been laid out
    // yet. Without a menu bar, the height is 0.
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    QSize whole(ContentWidth(), kHeight + menuHeight);
    // A scale factor can leave a logical screen smaller than the window: the content then scrolls inside a window
    // that fits the screen (its frame's title bar allowed for), instead of running off it.
    const QScreen* shown = screen();
    // On a screen with a scale factor of 1 or less, the window keeps its full size whatever room
    // there is.
    if (shown && shown->devicePixelRatio() > 1.0) {
        const QSize room = shown->availableGeometry().size() - QSize(kFrameAllowance, kFrameAllowance);
        if (whole.width() > room.width() || whole.height() > room.height()) {
            ScrollContent();
            // Each direction is limited separately. A window of 1200 by 700 in a room of 1100 by
            // 800 becomes 1100 by 700.
            whole = whole.boundedTo(room);
        }
    }
    setFixedSize(whole);
}

void AppDialog::ScrollContent() {
    // The content is wrapped once. Later calls from FixSize find the scroller in place and leave
    // it, even if the window would fit again.
    if (mScroller)
        return;
    // The content has to be taken out before the scroller goes in, because setCentralWidget
    // deletes the central widget it replaces. mContent stays valid and now belongs to the
    // scroller.
    QWidget* content = takeCentralWidget();
    mScroller = new QScrollArea(this);
    mScroller->setObjectName(QStringLiteral("ContentScroller"));
    mScroller->setFrameShape(QFrame::NoFrame);
    mScroller->setWidget(content);
    setCentralWidget(mScroller);
}

void AppDialog::SetContentWidth(int width) {
    // Comes before FixSize, which works out the window's width from the content's.
    mContent->setFixedSize(width, kHeight);
    FixSize();
}

// Gives the width of the content, not of the window, which may be narrower when the content
// scrolls.
int AppDialog::ContentWidth() const { return mContent->width(); }

void AppDialog::UpdateTitle() {
    setWindowTitle(Utils::GetApplicationName() + QLatin1Char(' ') + Utils::GetApplicationVersion());
}

void AppDialog::PagePanel1_OnUpdateStatusBar(qint64 id) {
    // This step may let events run for a moment, and the stage list still shows the previous stage
    // while it does.
    SetShortcutsVisibility();
    UpdateProgressStatusBar5(id);
}

// The questions about the display are passed as functions, so an answer is worked out when the
// stage list asks for it. This matters for hasKelvinControls, which throws when there is no
// display: asked up front, it would fail even for a stage that does not need the answer.
void AppDialog::UpdateProgressStatusBar5(int64_t id) {
    // The callback below adds bars, so the old ones have to go first.
    mStatusBar1->ClearAll();
    StageLists::Context context;
    context.track = WizardSheet::mTrack;
    context.programMode = Utils::AppFlavor();
    context.showMakeAndModel = [this] { return mPagePanel1->ShowMakeAndModel(); };
    context.firstCal = [this] {
        return DisplayInfo::GetValue(mContext.Display().get(), QStringLiteral("FirstCal"), QString());
    };
    context.hasKelvinControls = [this] {
        const std::shared_ptr<Lutrix>& display = mContext.Display();
        if (!display)
            throw framework::NilObjectException(QStringLiteral("AppDialog.UpdateProgressStatusBar5: no display"));
        // Either control is enough, and a field counts as present only when it equals 1.
        return display->mHasKelvinPresets == 1 || display->mHasKelvinSlider == 1;
    };
    context.doingAmbientLight = [this] { return App::DoingAmbientLight(mContext.Display().get()); };
    context.language = Kestra_21_Strings::kLanguage();
    StageLists::UpdateProgressStatusBar5(id, context,
                                         [this](const QList<StatusBar>& items) { mStatusBar1->AddStatusBars(items); });
}

// Empty when there is no panel or no current page.
QString AppDialog::CurrentPageHelpFileName() const {
    const WizardPage* page = mPagePanel1 ? mPagePanel1->CurrentPage() : nullptr;
    return page ? page->fHelpFileName : QString();
}

void AppDialog::btn_ClickToLearn_MouseEnter() {
    // The label shares the Help button's help entry instead of having one of its own.
    InteractiveHelp::DisplayControlHelp(CurrentPageHelpFileName(), QStringLiteral("HelpButton"));
    // The cursor is set on the whole window, so the matching leave handler has to put the arrow
    // back.
    setCursor(Qt::PointingHandCursor);
    QPalette palette = mClickToLearn->palette();
    palette.setColor(QPalette::WindowText, App::GetCustomLinkColor());
    mClickToLearn->setPalette(palette);
}

void AppDialog::btn_ClickToLearn_MouseExit() {
    setCursor(Qt::ArrowCursor);
    QPalette palette = mClickToLearn->palette();
    palette.setColor(QPalette::WindowText, App::GetCustomTextColor());
    mClickToLearn->setPalette(palette);
}

bool AppDialog::btn_ClickToLearn_MouseDown() {
    if (WizardPage* page = mPagePanel1->CurrentPage())
        page->WP_Help();
    // False tells eventFilter that the press was not used up, so the label still receives it after
    // the page's help has been asked for.
    return false;
}

bool AppDialog::txtInteractiveHelp_MouseDown() { return false; }

void AppDialog::DockHelpButton_Action() {
    // The content's width is itself the record of whether help is open; no separate flag exists.
    // The help controls are not hidden one by one, so only the width, the arrow and the tooltip
    // change.
    if (ContentWidth() == kWidthWithoutHelp) {
        mDockHelpButton->setText(QString(QChar(0x25C4)));
        SetContentWidth(kWidth);
        mDockHelpButton->setToolTip(Tolva3_10_StringsCHANGED::IDS_HideiHelp());
    } else {
        mDockHelpButton->setText(QString(QChar(0x25BA)));
        SetContentWidth(kWidthWithoutHelp);
        mDockHelpButton->setToolTip(Tolva3_10_StringsCHANGED::IDS_ShowiHelp());
    }
}

bool AppDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mClickToLearn) {
        // Enter and leave go on to the base class after their handlers, so the label still sees
        // them. For a press, the handler's return value decides.
        switch (event->type()) {
        case QEvent::Enter:
            btn_ClickToLearn_MouseEnter();
            break;
        case QEvent::Leave:
            btn_ClickToLearn_MouseExit();
            break;
        case QEvent::MouseButtonPress:
            return btn_ClickToLearn_MouseDown();
        default:
            break;
        }
    } else if (watched == mInteractiveHelp && event->type() == QEvent::MouseButtonPress) {
        return txtInteractiveHelp_MouseDown();
    }
    return QMainWindow::eventFilter(watched, event);
}

void AppDialog::BackButton_Action() { mPagePanel1->Back(); }

void AppDialog::NextButton_Action() { mPagePanel1->Next(); }

void AppDialog::HelpButton_Action() {
    if (WizardPage* page = mPagePanel1->CurrentPage())
        page->WP_Help();
}

// Takes any window, null included. It returns false if that is not this kind of window or has no
// current page, which tells the caller that no help was asked for.
bool AppDialog::ShowPageHelp(QWidget* window) {
    auto* main = qobject_cast<AppDialog*>(window);
    if (!main || !main->mPagePanel1 || !main->mPagePanel1->CurrentPage())
        return false;
    main->HelpButton_Action();
    return true;
}

void AppDialog::ActionButton_Action() {
    if (WizardPage* page = mPagePanel1->CurrentPage())
        page->WP_Action();
}

void AppDialog::Event_Activate() {
    IsActiveWindow = true;
    // Coming back to the main window ends the soft proof: a visible dialog is closed, and the
    // pointer is dropped even if the dialog was already hidden.
    if (App::fSoftProofDialog) {
        if (App::fSoftProofDialog->isVisible())
            App::fSoftProofDialog->close();
        App::fSoftProofDialog = nullptr;
    }
}

void AppDialog::Event_Deactivate() { IsActiveWindow = false; }

void AppDialog::Event_Close() {
    // Cleared before quitting, so code that runs during the quit does not find a main window that
    // is closing.
    App::mMainAppWindow = nullptr;
    App::DoQuit();
}

bool AppDialog::PageLetsProgramEnd() {
    // Once the program is quitting, the page is not asked again, so it cannot stop a quit that is
    // already under way. Without a page, nothing objects.
    if (App::fQuitting)
        return true;
    WizardPage* page = mPagePanel1 ? mPagePanel1->CurrentPage() : nullptr;
    return !page || page->OnQuitAsked();
}

void AppDialog::FileQuit_Action() {
    if (PageLetsProgramEnd())
        App::DoQuit();
}

void AppDialog::RegisterQuitCommand() {
    // The command can outlive the window. The QPointer turns null when the window is destroyed,
    // and the command then quits without asking a page.
    MenuHandlers::Set(QStringLiteral("FileQuit"), [window = QPointer<AppDialog>(this)] {
        if (window)
            window->FileQuit_Action();
        else
            App::DoQuit();
        // Returned even when the page refused to quit: the command was handled, whatever the
        // outcome.
        return true;
    });
}

bool AppDialog::Event_KeyDown(const QString& key) { return KeyHandling::ProcessKeyDown(this, key); }

// Dragging a window brings many move events. The first one starts the timer, and the following
// ones return early until DoWindowsWindowMovedMouseUp clears the pointer.
void AppDialog::Event_Moved() {
    if (fWindowMovedTimer)
        return;
    fWindowMovedTimer = new WindowMovedTimer(this, 1, 50, this);
    fWindowMovedTimer->Start();
}

void AppDialog::DoWindowsWindowMovedMouseUp() {
    // Runs while the timer pointer is still set, so a move event raised at once by the
    // repositioning returns early in Event_Moved and does not start a new timer.
    DoMovedEvent();
    if (fWindowMovedTimer) {
        fWindowMovedTimer->Stop();
        // Deleted later, not at once, so the timer object is still there if this call came from
        // the timer itself.
        fWindowMovedTimer->deleteLater();
        fWindowMovedTimer = nullptr;
    }
}

// Repositions the window on the display in two cases. In the display information track it is kept
// inside the screen, whatever the page. Otherwise, the sensor page uses the main window's
// placement, unless Utils::gPositioning is set. With no display or an empty window, nothing moves.
void AppDialog::DoMovedEvent() {
    const std::shared_ptr<Lutrix>& display = mContext.Display();
    if (width() == 0 || height() == 0 || !display)
        return;
    if (WizardSheet::mTrack == eTrack::DisplayInformation)
        Utils::PositionWindowOnThisDevice(this, display->GetMonitorHandle(), Utils::ePlacement::KeepInside);
    else if (mPagePanel1->CurrentId() == Enums::eWS::CAL_PlaceSensor && !Utils::gPositioning)
        Utils::PositionWindowOnThisDevice(this, display->GetMonitorHandle(), Utils::ePlacement::MainWindow);
}

void AppDialog::closeEvent(QCloseEvent* event) {
    // A close the page refuses (the user went back to it) leaves the window and the program as they were.
    if (!PageLetsProgramEnd()) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Close();
}

void AppDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // The event says that activation changed but not in which direction, so the window's
        // present state is checked.
        if (isActiveWindow())
            Event_Activate();
        else
            Event_Deactivate();
    }
    QMainWindow::changeEvent(event);
}

void AppDialog::keyPressEvent(QKeyEvent* event) {
    // A key that KeyHandling does not use goes on to the base class, so Qt's normal treatment
    // still applies.
    if (Event_KeyDown(framework::KeyText(event)))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

void AppDialog::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    Event_Moved();
}

// Row 0 is the popup's title, to which the code returns after each choice. Large mode gives eight
// rows and other modes five. ShortcutsCombo_Change recognises a row by its text, so a new row
// needs the same string in both places.
QStringList AppDialog::ShortcutRows(int64_t mode) {
    QStringList rows{Tolva3_10_Strings::IDS_Shortcuts(), Tolva3_10_Strings::IDS_STAT_DisplaySelection(),
                     Tolva3_10_Strings::IDS_STAT_C()};
    if (mode == App::ProgramMode::Large)
        rows << Tolva3_10_Strings::IDS_Shortcut_ExpertConsole() << Tolva3_10_Strings::IDS_VireoTune();
    rows << Tolva3_10_Strings::IDS_Shortcut_VireoProof();
    if (mode == App::ProgramMode::Large)
        rows << Tolva3_10_Strings::IDS_Shortcut_CalibrationConsona();
    rows << Tolva3_10_StringsCHANGED::IDS_AdvancedAnalysis();
    return rows;
}

bool AppDialog::ShortcutsShownOn(int64_t mode, int64_t pageId) {
    using namespace Enums::eWS;
    // Small mode has no shortcuts on any page. In the other modes, the five pages listed below
    // hide them.
    if (mode == App::ProgramMode::Small)
        return false;
    switch (pageId) {
    case TGT_Monitor:
    case TGT_MonitorType:
    case TGT_MakeModel:
    case TGT_DisplayTechnology:
    case TGT_IdentifyControls:
        return false;
    default:
        return true;
    }
}

// The order of the tests decides. The display information track disables the popup even on
// CAL_ProfileName, while in the matching track that page still enables it. CAL_SaveTarget disables
// it in every track.
bool AppDialog::ShortcutsEnabledFor(int64_t track, int64_t pageId) {
    if (track == eTrack::DisplayInformation)
        return false;
    if (pageId == Enums::eWS::CAL_ProfileName)
        return true;
    if (pageId == Enums::eWS::CAL_SaveTarget)
        return false;
    return track != eTrack::Matching;
}

void AppDialog::FillShortcutsPopup() {
    // Rebuilding the rows is no choice of the user: it raises no change.
    const QSignalBlocker blocker(mShortcutsCombo);
    mShortcutsCombo->clear();
    mShortcutsCombo->addItems(ShortcutRows(Utils::AppFlavor()));
    // The blocker lasts until the method returns, so going back to the title row raises no change
    // either.
    mShortcutsCombo->setCurrentIndex(0);
}

void AppDialog::SetShortcutsVisibility() {
    // Taken before anything is altered, to tell later whether the popup really changed.
    // isVisibleTo also gives an answer while the window itself is not shown yet, when isVisible
    // would be false.
    const bool wasVisible = mShortcutsCombo->isVisibleTo(mContent);
    const bool wasEnabled = mShortcutsCombo->isEnabled();
    const int64_t id = mPagePanel1->CurrentId();
    const bool shown = mPagePanel1->CurrentPage() && ShortcutsShownOn(Utils::AppFlavor(), id);
    if (shown)
        FillShortcutsPopup();
    mShortcutsCombo->setCurrentIndex(0);
    mShortcutsCombo->setVisible(shown);
    mShortcutsLabel->setVisible(shown);

    // Covers the pause below, in which events can run: a row picked during it is ignored instead
    // of starting another navigation in the middle of this update.
    ignoreShortcutChange = true;
    mShortcutsCombo->setEnabled(ShortcutsEnabledFor(WizardSheet::mTrack, id));
    // The pause lets a change of the popup reach the screen; a window not yet shown has nothing to draw, so its
    // opening does not wait.
    if (isVisible() &&
        (mShortcutsCombo->isVisibleTo(mContent) != wasVisible || mShortcutsCombo->isEnabled() != wasEnabled)) {
        mShortcutsCombo->repaint();
        App::AllowEventsFor(5);
    }
    ignoreShortcutChange = false;
}

void AppDialog::ShortcutsCombo_Change() {
    if (!mShortcutsCombo->isVisibleTo(mContent) || ignoreShortcutChange)
        return;
    shortcutChanged = true;
    const int64_t id = mPagePanel1->CurrentId();
    const QString text = mShortcutsCombo->currentText();
    WizardPage* page = mPagePanel1->CurrentPage();
    using namespace Enums::eWS;
    if (!page) {
        // Nothing to navigate from before the panel has opened.
    } else if (text == Tolva3_10_Strings::IDS_STAT_DisplaySelection()) {
        if (id != TGT_IdentifyControls)
            page->EditDisplayInformation();
    } else if (text == Tolva3_10_Strings::IDS_STAT_C()) {
        // Three pages count as already being at the calibration settings, so choosing this row on
        // one of them does not navigate.
        if (id != TGT_CalibrationSettings && id != TGT_AdvancedCalibrationSettings5 &&
            id != TGT_RecalibrationSettings) {
            // "FirstCal" is "1" until a calibration of the display has completed.
            const bool first = DisplayInfo::GetValue(mContext.Display().get(), QStringLiteral("FirstCal"), QString()) ==
                               QLatin1String("1");
            page->WP_Go(first ? TGT_CalibrationSettings : TGT_RecalibrationSettings);
        }
    } else if (text == Tolva3_10_Strings::IDS_Shortcut_ExpertConsole()) {
        if (id != TGT_ExpertCalibrationSettings)
            page->WP_Go(TGT_ExpertCalibrationSettings);
    } else if (text == Tolva3_10_Strings::IDS_VireoTune()) {
        // This row and the proof row lead to the same page and differ in its tab, 1 here and 0
        // there. The page id alone is therefore not enough: on that page with tab 0, this choice
        // still navigates. The tab is set first, so it is already in place when the page is asked
        // for.
        if (id != CAL_BeforeAfter || PageState::CAL_BeforeAfter::mInitialTab != 1) {
            PageState::CAL_BeforeAfter::mInitialTab = 1;
            page->WP_Go(CAL_BeforeAfter);
        }
    } else if (text == Tolva3_10_Strings::IDS_Shortcut_VireoProof()) {
        if (id != CAL_BeforeAfter || PageState::CAL_BeforeAfter::mInitialTab != 0) {
            PageState::CAL_BeforeAfter::mInitialTab = 0;
            page->WP_Go(CAL_BeforeAfter);
        }
    } else if (text == Tolva3_10_Strings::IDS_Shortcut_CalibrationConsona()) {
        if (id != TGT_Consona)
            page->WP_Go(TGT_Consona);
    } else if (text == Tolva3_10_StringsCHANGED::IDS_AdvancedAnalysis()) {
        // Runs the registered menu command, so the popup and the menu share one handler. It does
        // not depend on the current page id.
        MenuHandlers::Invoke(QStringLiteral("AdvancedAnalysis"));
    }
    // Going back to the title can raise this change again. The nested call finds the title's text,
    // which matches no branch, and ends without navigating. With the title showing, the same row
    // can be chosen again.
    mShortcutsCombo->setCurrentIndex(0);
    shortcutChanged = false;
}
