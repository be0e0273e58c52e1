#pragma once

#include "common/help/HelpContents.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class CopyPasteTextField;
class HelpPageView;
class QLabel;
class QMenu;
class QPrinter;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QListWidget;

// The help viewer window: contents, index and full-text search in a left pane of three panels, a navigation bar
// (Back, Next, History, Home, Print), buttons under the pane (previous and next topic, list text size, collapse
// and expand), and the page view with a status line beside a splitter grip. It shows the pages of its help folder;
// links between them open in it, web links go to the desktop's browser. It writes its frame into the remembered
// frame of UniHelpGlobals whenever it is deactivated and when it closes, and deletes itself when closed.
// The help engine opens it (UniHelpEngine::Run): at most one is open, and Open() names it.
class UniHelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit UniHelpViewer(QWidget* parent = nullptr);
    ~UniHelpViewer() override;

    // The viewer window open now, if any (one that set itself up and was shown by the help engine).
    static UniHelpViewer* Open();
    // Closes the open viewer window.
    static void CloseOpen();
    // Makes this viewer the open one (the help engine, once it started).
    void MakeOpen();

    // Prepares the window from its settings: fonts, print button, and the contents and index of the help folder.
    // Without a help folder the user is told and StartError is set; an unreadable contents or index file leaves
    // that list empty, with the reason in the status line.
    void CustomizeHelp();
    // Whole-topic help: shows the contents panel, records the page in the history, marks it in the contents and
    // shows it.
    void OpenPage(const QFileInfo& page);
    // The page loader every control of the window goes through: by the item's kind, records it in the history
    // when asked and marks the search words in it when asked (HTML pages only, with both search switches on).
    // A missing item or one of no kind changes nothing; an unreadable one gives the viewer's error alert.
    void LoadHelpFile(const QFileInfo& item, bool recordInHistory, bool markSearchHits, const QString& searchText = {});
    void AddToHistory(const QFileInfo& page);

    // The history of visited pages and the place in it.
    const QList<QFileInfo>& History() const { return mHistory; }
    int HistoryIndex() const { return mHistoryIndex; }
    bool CanGoBack() const;
    bool CanGoForward() const;
    // A menu of the visited pages by title; choosing one opens it (recorded). The History button pops it up.
    QMenu* BuildHistoryMenu(QWidget* parent);

    // What the buttons do, for the window's own buttons and for tests.
    void BtnBack_Action();
    void BtnNext_Action();
    void BtnHome_Action();
    void BtnPrint_Action();
    void BtnUp_Action();
    void BtnDown_Action();
    void BtnSmaller_Action();
    void BtnLarger_Action();
    void BtnCollapse_Action();
    void BtnExpand_Action();
    void ShowPanel(int panel); // 0 contents, 1 index, 2 search
    // Runs the search of SearchField's text and lists the pages found in SearchList; when none is, the list says so in
    // a row that opens nothing.
    void RunSearch();
    // The list text size now (9 to 16 points).
    int ListTextSize() const { return mListSize; }

    // The print dialog; tests answer it instead (set up the printer, say whether to print).
    using PrintDialogHook = std::function<bool(QPrinter& printer)>;
    static PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);

    HelpPageView* HelpView() const { return mHelpView; }
    QToolButton* BtnBack() const { return mBtnBack; }
    QToolButton* BtnNext() const { return mBtnNext; }
    QToolButton* BtnHistory() const { return mBtnHistory; }
    QToolButton* BtnHome() const { return mBtnHome; }
    QToolButton* BtnPrint() const { return mBtnPrint; }
    QToolButton* BtnContents() const { return mBtnContents; }
    QToolButton* BtnIndex() const { return mBtnIndex; }
    QToolButton* BtnSearch() const { return mBtnSearch; }
    QToolButton* BtnUp() const { return mBtnUp; }
    QToolButton* BtnDown() const { return mBtnDown; }
    QToolButton* BtnSmaller() const { return mBtnSmaller; }
    QToolButton* BtnLarger() const { return mBtnLarger; }
    QToolButton* BtnCollapse() const { return mBtnCollapse; }
    QToolButton* BtnExpand() const { return mBtnExpand; }
    QWidget* TopNavSpacer() const { return mTopNavSpacer; }
    QWidget* TopNavBar() const { return mTopNavBar; }
    QStackedWidget* HelpTabs() const { return mHelpTabs; }
    QTreeWidget* HelpList() const { return mHelpList; }
    QListWidget* IndexList() const { return mIndexList; }
    QListWidget* SearchList() const { return mSearchList; }
    CopyPasteTextField* IndexField() const { return mIndexField; }
    CopyPasteTextField* SearchField() const { return mSearchField; }
    QToolButton* SearchBtn() const { return mSearchBtn; }
    QLabel* StatusLabel() const { return mStatusLabel; }
    QWidget* VertGrabber() const { return mVertGrabber; }

    // Settings the help engine copies in before CustomizeHelp.
    bool UseFullTextSearch = false;
    bool ShowSearchHighlights = false;
    bool ShowPrintButton = false;
    bool UseVirtualVolume = false;
    QIcon IconCategory;
    QIcon IconCategoryOpen;
    QIcon IconPage;
    QString FontName;
    QString AltFont;
    int FontSize = 11;
    std::optional<QDir> HelpFolder;
    QFileInfo HomePage;
    bool StartError = false;
    // Set while the viewer itself loads a page, so the page change is not taken for a link followed in a page.
    bool IsUHLink = false;
    // Set when a page is recorded in the history.
    bool IsBackHistory = false;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadContents();
    void LoadIndex();
    void FillContents(QTreeWidgetItem* parent, const QList<HelpTopic>& topics);
    void MarkInContents(const QFileInfo& page);
    void ExpandContents(bool expand);
    void GoInHistory(int step);
    void MoveTopic(int step);
    QFileInfo TopicFile(const QString& file) const;
    void OpenContentsRow(QTreeWidgetItem* item);
    void IndexFieldChanged(const QString& text);
    void PageShown(const QUrl& url);
    void UpdateNavigation();
    void ApplyListFont();
    void LayOut();
    void RememberFrame() const;

    HelpPageView* mHelpView = nullptr;
    QWidget* mTopNavSpacer = nullptr;
    QWidget* mTopNavBar = nullptr;
    QToolButton* mBtnBack = nullptr;
    QToolButton* mBtnNext = nullptr;
    QToolButton* mBtnHistory = nullptr;
    QToolButton* mBtnHome = nullptr;
    QToolButton* mBtnPrint = nullptr;
    QToolButton* mBtnContents = nullptr;
    QToolButton* mBtnIndex = nullptr;
    QToolButton* mBtnSearch = nullptr;
    QToolButton* mBtnSmaller = nullptr;
    QToolButton* mBtnLarger = nullptr;
    QToolButton* mBtnUp = nullptr;
    QToolButton* mBtnDown = nullptr;
    QToolButton* mBtnCollapse = nullptr;
    QToolButton* mBtnExpand = nullptr;
    QToolButton* mSearchBtn = nullptr;
    QStackedWidget* mHelpTabs = nullptr;
    QTreeWidget* mHelpList = nullptr;
    QListWidget* mIndexList = nullptr;
    QListWidget* mSearchList = nullptr;
    CopyPasteTextField* mIndexField = nullptr;
    CopyPasteTextField* mSearchField = nullptr;
    QLabel* mStatusLabel = nullptr;
    QWidget* mVertGrabber = nullptr;

    QList<QFileInfo> mHistory;
    QStringList mHistoryTitles;
    int mHistoryIndex = -1;
    int mListSize = 11;
    QString mListFamily;
    int mSplit = 0; // how far the splitter was dragged right of its place in the layout
    int mDragStart = -1;
    static QPointer<UniHelpViewer> sOpen;
};
