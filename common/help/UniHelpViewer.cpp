/*
 * Runs the help window: contents, index and search lists beside a page view, with a history of the
 * pages visited. Lists, buttons and history all load through LoadHelpFile, which checks the file,
 * records the visit where asked and hands it to the view. The view's sourceChanged signal then
 * reaches PageShown, which records links followed inside a page and fills in titles; IsUHLink
 * tells the two routes apart. The creator sets the settings fields first, then calls CustomizeHelp
 * and checks StartError, and only then registers, shows and fills the window.
 */
#include "common/help/UniHelpViewer.h"

#include "common/controls/CopyPasteTextField.h"
#include "common/help/HelpFiles.h"
#include "common/help/HelpPageView.h"
#include "common/help/UniHelpGlobals.h"
#include "common/help/UniHelpStrings.h"
#include "platform/files/CappedRead.h"
#include "platform/framework/RuntimeException.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

QPointer<UniHelpViewer> UniHelpViewer::sOpen;

namespace {

// When set, it takes the place of the print dialog, and its answer decides whether the page is
// printed.
UniHelpViewer::PrintDialogHook gPrintDialogHook;

constexpr int kFileRole = Qt::UserRole;
// Each hit keeps the words it was found with, so its page is marked for them even after the search
// field has changed.
constexpr int kSearchTextRole = Qt::UserRole + 1;

// The layout's size, which the locks of the controls are measured from.
constexpr int kLayoutWidth = 700;
constexpr int kLayoutHeight = 400;

// Icons the buttons draw: simple line pictures in the palette's text colour.
enum class Glyph { Home, Print, Find, Index, Smaller, Larger, Collapse, Expand };

// Coordinates lie in a box of 32 by 32, which the button scales to its icon size: at 12 pixels the
// pen of 2.4 comes out 0.9 wide. The colour is fixed when the icon is drawn.
QIcon GlyphIcon(Glyph glyph, const QColor& ink) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (glyph) {
    case Glyph::Home: {
        QPainterPath house;
        house.moveTo(4, 16);
        house.lineTo(16, 5);
        house.lineTo(28, 16);
        house.moveTo(8, 13);
        house.lineTo(8, 27);
        house.lineTo(24, 27);
        house.lineTo(24, 13);
        p.drawPath(house);
        p.drawRect(QRectF(13.5, 19, 5, 8));
        break;
    }
    case Glyph::Print:
        p.drawRect(QRectF(9, 4, 14, 8));
        p.drawRect(QRectF(4, 12, 24, 11));
        p.drawRect(QRectF(9, 19, 14, 9));
        break;
    case Glyph::Find:
        p.drawEllipse(QRectF(5, 5, 15, 15));
        p.drawLine(QPointF(18, 18), QPointF(27, 27));
        break;
    case Glyph::Index:
        for (int y : {7, 14, 21, 28}) {
            p.drawLine(QPointF(5, y), QPointF(8, y));
            p.drawLine(QPointF(12, y), QPointF(27, y));
        }
        break;
    case Glyph::Smaller:
    case Glyph::Larger: {
        QFont font = QApplication::font();
        font.setPixelSize(glyph == Glyph::Smaller ? 22 : 32);
        font.setBold(true);
        p.setFont(font);
        p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    case Glyph::Collapse:
    case Glyph::Expand:
        p.drawRect(QRectF(5, 5, 22, 22));
        p.drawLine(QPointF(10, 16), QPointF(22, 16));
        if (glyph == Glyph::Expand)
            p.drawLine(QPointF(16, 10), QPointF(16, 22));
        break;
    }
    return QIcon(pixmap);
}

// The overloads below build on this one. A button takes no focus from a click or Tab, so the
// keyboard stays with the list, field or page in use. LayOut places it.
QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    return button;
}

QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& tip, const QIcon& icon) {
    QToolButton* button = MakeButton(parent, name, tip);
    button->setIcon(icon);
    return button;
}

QToolButton* MakeButton(QWidget* parent, const QString& name, const QString& tip, Qt::ArrowType arrow) {
    QToolButton* button = MakeButton(parent, name, tip);
    button->setArrowType(arrow);
    return button;
}

QWidget* MakePanel(QStackedWidget* tabs) {
    auto* panel = new QWidget(tabs);
    tabs->addWidget(panel);
    return panel;
}

CopyPasteTextField* MakeField(QWidget* parent, const QString& name) {
    auto* field = new CopyPasteTextField(parent);
    field->setObjectName(name);
    // Ground and text are set together: with only the ground set, a dark theme's light text would
    // fall on white.
    QPalette colours = field->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    field->setPalette(colours);
    return field;
}

QListWidget* MakeList(QWidget* parent, const QString& name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

// Equal paths match even when the file is missing; otherwise links are followed to the real file.
// canonicalFilePath is empty for a missing file, so without the test two missing files would count
// as one.
bool SameFile(const QFileInfo& a, const QFileInfo& b) {
    return a.absoluteFilePath() == b.absoluteFilePath() ||
           (!a.canonicalFilePath().isEmpty() && a.canonicalFilePath() == b.canonicalFilePath());
}

} // namespace

// Creates and connects the controls, with no layout object; LayOut places them. List fonts,
// contents icons and the help folder wait for CustomizeHelp, as the fields they come from are
// filled after construction.
UniHelpViewer::UniHelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint) {
    // The window is deleted after closing, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Help"));
    setMinimumSize(400, 200);
    setMaximumSize(32000, 32000);
    resize(kLayoutWidth, kLayoutHeight);

    const QColor ink = palette().color(QPalette::WindowText);
    const QStyle* look = style();
    // Created in the layout's order, so later controls lie above earlier ones.
    mTopNavSpacer = new QWidget(this);
    mTopNavSpacer->setObjectName(QStringLiteral("TopNavSpacer"));
    mTopNavBar = new QWidget(this);
    mTopNavBar->setObjectName(QStringLiteral("TopNavBar"));
    mBtnBack = MakeButton(mTopNavBar, QStringLiteral("BtnBack"), UniHelpStrings::kUHBack(),
                          look->standardIcon(QStyle::SP_ArrowBack));
    mBtnNext = MakeButton(mTopNavBar, QStringLiteral("BtnNext"), UniHelpStrings::kUHNext(),
                          look->standardIcon(QStyle::SP_ArrowForward));
    mBtnHome =
        MakeButton(mTopNavBar, QStringLiteral("BtnHome"), UniHelpStrings::kUHHome(), GlyphIcon(Glyph::Home, ink));
    mBtnPrint =
        MakeButton(mTopNavBar, QStringLiteral("BtnPrint"), UniHelpStrings::kUHPrint(), GlyphIcon(Glyph::Print, ink));
    // Off until CustomizeHelp has read ShowPrintButton. HelpKeys finds this button for Ctrl+P by
    // the "Print" in its object name, and only while it is visible and enabled.
    mBtnPrint->hide();
    mBtnPrint->setEnabled(false);
    mBtnHistory = MakeButton(mTopNavBar, QStringLiteral("BtnHistory"), UniHelpStrings::kUHHistory(), Qt::DownArrow);
    for (QToolButton* nav : {mBtnBack, mBtnNext, mBtnHome, mBtnPrint})
        nav->setIconSize(QSize(19, 19));

    mHelpTabs = new QStackedWidget(this);
    mHelpTabs->setObjectName(QStringLiteral("HelpTabs"));
    // The order of these calls gives the panel numbers that ShowPanel and MoveTopic rely on: 0
    // contents, 1 index, 2 search.
    QWidget* contentsPanel = MakePanel(mHelpTabs);
    QWidget* indexPanel = MakePanel(mHelpTabs);
    QWidget* searchPanel = MakePanel(mHelpTabs);
    mSearchField = MakeField(searchPanel, QStringLiteral("SearchField"));
    mHelpList = new QTreeWidget(contentsPanel);
    mHelpList->setObjectName(QStringLiteral("HelpList"));
    mHelpList->setHeaderHidden(true);
    mHelpList->setColumnCount(1);
    mHelpList->setSelectionMode(QAbstractItemView::SingleSelection);
    mHelpList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mSearchList = MakeList(searchPanel, QStringLiteral("SearchList"));
    mSearchBtn = new QToolButton(searchPanel);
    mSearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    mSearchBtn->setToolTip(UniHelpStrings::kUHSearchBtn());
    mSearchBtn->setIcon(GlyphIcon(Glyph::Find, ink));
    mSearchBtn->setFocusPolicy(Qt::NoFocus);
    mIndexField = MakeField(indexPanel, QStringLiteral("IndexField"));
    mIndexList = MakeList(indexPanel, QStringLiteral("IndexList"));

    mVertGrabber = new QWidget(this);
    mVertGrabber->setObjectName(QStringLiteral("VertGrabber"));
    mVertGrabber->setCursor(Qt::SplitHCursor);
    mVertGrabber->setAutoFillBackground(true);
    QPalette grip = mVertGrabber->palette();
    grip.setColor(QPalette::Window, palette().color(QPalette::Mid));
    mVertGrabber->setPalette(grip);
    mVertGrabber->installEventFilter(this);
    mStatusLabel = new QLabel(this);
    mStatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    mHelpView = new HelpPageView(this);
    mHelpView->setObjectName(QStringLiteral("HelpView"));

    mBtnContents = MakeButton(this, QStringLiteral("BtnContents"), UniHelpStrings::kUHContentsTab(),
                              look->standardIcon(QStyle::SP_DirClosedIcon));
    mBtnIndex =
        MakeButton(this, QStringLiteral("BtnIndex"), UniHelpStrings::kUHIndexTab(), GlyphIcon(Glyph::Index, ink));
    mBtnSearch =
        MakeButton(this, QStringLiteral("BtnSearch"), UniHelpStrings::kUHSearchTab(), GlyphIcon(Glyph::Find, ink));
    // Auto-exclusive buttons switch each other off only among children of one parent, so these
    // three must share theirs.
    for (QToolButton* tab : {mBtnContents, mBtnIndex, mBtnSearch}) {
        tab->setCheckable(true);
        tab->setAutoExclusive(true);
        tab->setIconSize(QSize(22, 22));
    }
    mBtnContents->setChecked(true);
    mBtnSmaller = MakeButton(this, QStringLiteral("BtnSmaller"), UniHelpStrings::kUHTextSizeSmaller(),
                             GlyphIcon(Glyph::Smaller, ink));
    mBtnLarger = MakeButton(this, QStringLiteral("BtnLarger"), UniHelpStrings::kUHTextSizeLarger(),
                            GlyphIcon(Glyph::Larger, ink));
    mBtnUp = MakeButton(this, QStringLiteral("BtnUp"), UniHelpStrings::kUHTopicPrevious(), Qt::UpArrow);
    mBtnDown = MakeButton(this, QStringLiteral("BtnDown"), UniHelpStrings::kUHTopicNext(), Qt::DownArrow);
    mBtnCollapse = MakeButton(this, QStringLiteral("BtnCollapse"), UniHelpStrings::kUHContentsCollapse(),
                              GlyphIcon(Glyph::Collapse, ink));
    mBtnExpand = MakeButton(this, QStringLiteral("BtnExpand"), UniHelpStrings::kUHContentsExpand(),
                            GlyphIcon(Glyph::Expand, ink));
    for (QToolButton* small : {mBtnSmaller, mBtnLarger, mBtnUp, mBtnDown, mBtnCollapse, mBtnExpand})
        small->setIconSize(QSize(12, 12));

    connect(mBtnBack, &QToolButton::clicked, this, &UniHelpViewer::BtnBack_Action);
    connect(mBtnNext, &QToolButton::clicked, this, &UniHelpViewer::BtnNext_Action);
    connect(mBtnHome, &QToolButton::clicked, this, &UniHelpViewer::BtnHome_Action);
    connect(mBtnPrint, &QToolButton::clicked, this, &UniHelpViewer::BtnPrint_Action);
    // Built anew at each click to show the present history, and freed once exec returns; as
    // children of the window, the menus would otherwise pile up until it closes.
    connect(mBtnHistory, &QToolButton::clicked, this, [this] {
        std::unique_ptr<QMenu> menu(BuildHistoryMenu(this));
        menu->exec(mBtnHistory->mapToGlobal(QPoint(0, mBtnHistory->height())));
    });
    connect(mBtnContents, &QToolButton::clicked, this, [this] { ShowPanel(0); });
    connect(mBtnIndex, &QToolButton::clicked, this, [this] { ShowPanel(1); });
    connect(mBtnSearch, &QToolButton::clicked, this, [this] { ShowPanel(2); });
    connect(mBtnUp, &QToolButton::clicked, this, &UniHelpViewer::BtnUp_Action);
    connect(mBtnDown, &QToolButton::clicked, this, &UniHelpViewer::BtnDown_Action);
    connect(mBtnSmaller, &QToolButton::clicked, this, &UniHelpViewer::BtnSmaller_Action);
    connect(mBtnLarger, &QToolButton::clicked, this, &UniHelpViewer::BtnLarger_Action);
    connect(mBtnCollapse, &QToolButton::clicked, this, &UniHelpViewer::BtnCollapse_Action);
    connect(mBtnExpand, &QToolButton::clicked, this, &UniHelpViewer::BtnExpand_Action);
    // A message does not outlast a change of panel. The contents panel is already current when
    // OpenPage first asks for it, so that call leaves CustomizeHelp's read errors standing.
    connect(mHelpTabs, &QStackedWidget::currentChanged, this, [this] { mStatusLabel->clear(); });
    // The contents open a page on a click, the index and search lists on a changed selection.
    // MoveTopic therefore has to open a contents row itself, and clicking the same row again
    // reloads the page only here.
    connect(mHelpList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OpenContentsRow(item); });
    connect(mHelpList, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { item->setIcon(0, IconCategoryOpen); });
    connect(mHelpList, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { item->setIcon(0, IconCategory); });
    connect(mIndexField, &QLineEdit::textChanged, this, &UniHelpViewer::IndexFieldChanged);
    connect(mIndexList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = mIndexList->selectedItems();
        if (!chosen.isEmpty())
            LoadHelpFile(TopicFile(chosen.first()->data(kFileRole).toString()), true, false);
    });
    connect(mSearchField, &QLineEdit::returnPressed, this, &UniHelpViewer::RunSearch);
    connect(mSearchBtn, &QToolButton::clicked, this, &UniHelpViewer::RunSearch);
    connect(mSearchList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = mSearchList->selectedItems();
        if (!chosen.isEmpty())
            LoadHelpFile(QFileInfo(chosen.first()->data(kFileRole).toString()), true, true,
                         chosen.first()->data(kSearchTextRole).toString());
    });
    connect(mHelpView, &QTextBrowser::sourceChanged, this, &UniHelpViewer::PageShown);
    // The link is empty when the pointer leaves one, which clears the label.
    connect(mHelpView, &QTextBrowser::highlighted, this,
            [this](const QUrl& link) { mStatusLabel->setText(link.isEmpty() ? QString() : link.toString()); });
    UpdateNavigation();
    LayOut();
}

UniHelpViewer::~UniHelpViewer() {
    // A closed window is deleted later, from the event loop, when a newer viewer may already be
    // registered; that entry must stay.
    if (sOpen == this)
        sOpen = nullptr;
}

UniHelpViewer* UniHelpViewer::Open() { return sOpen; }

// close() runs closeEvent at once, so the frame of a visible viewer is already stored when
// UniHelpEngine::Place reads it for the next one. The entry is cleared first, so Open() does not
// return a viewer that is closing.
void UniHelpViewer::CloseOpen() {
    if (sOpen) {
        UniHelpViewer* open = sOpen;
        sOpen = nullptr;
        open->close();
    }
}

// Only replaces the entry: the viewer registered before stays on screen unless CloseOpen ran
// first.
void UniHelpViewer::MakeOpen() { sOpen = this; }

// Returns the hook it replaces, so that a caller can put it back; an empty hook brings the dialog
// back.
UniHelpViewer::PrintDialogHook UniHelpViewer::SetPrintDialogHook(PrintDialogHook hook) {
    return std::exchange(gPrintDialogHook, std::move(hook));
}

// Applies the settings fields, so it must run after they are set and before the first page.
// Without a help folder it shows the alert and returns with StartError set and nothing read; the
// caller then closes the window.
void UniHelpViewer::CustomizeHelp() {
    // The configured font when installed, else the alternative, else the system's; a size from 9 to 16 points.
    const QStringList families = QFontDatabase::families();
    if (families.contains(FontName))
        mListFamily = FontName;
    else if (families.contains(AltFont))
        mListFamily = AltFont;
    else
        mListFamily.clear();
    // A size out of range becomes 11, not the nearest limit: 20 gives 11, whereas the size buttons
    // stop at 9 and 16.
    mListSize = FontSize >= 9 && FontSize <= 16 ? FontSize : 11;
    ApplyListFont();
    mBtnPrint->setVisible(ShowPrintButton);
    mBtnPrint->setEnabled(ShowPrintButton);
    mBtnContents->setIcon(IconCategory.isNull() ? style()->standardIcon(QStyle::SP_DirClosedIcon) : IconCategory);

    StartError = !HelpFolder || !HelpFolder->exists();
    if (StartError) {
        UniHelpGlobals::UHError(UniHelpStrings::kUHNoHelpFolder());
        return;
    }
    // Must come before the first page: with no root set, the view allows the folder of each page
    // loaded instead of the help folder.
    mHelpView->SetHelpRoot(*HelpFolder);
    LoadContents();
    LoadIndex();
}

void UniHelpViewer::ApplyListFont() {
    QFont font = QApplication::font();
    if (!mListFamily.isEmpty())
        font.setFamily(mListFamily);
    font.setPointSize(mListSize);
    for (QWidget* w :
         std::initializer_list<QWidget*>{mHelpList, mSearchList, mSearchField, mIndexList, mIndexField, mStatusLabel})
        w->setFont(font);
}

// A topic without a file gives an empty QFileInfo, which LoadHelpFile turns away; filePath of an
// empty name would be the folder itself, which exists. An absolute name comes back unchanged, and
// LoadHelpFile's folder test decides on it.
QFileInfo UniHelpViewer::TopicFile(const QString& file) const {
    if (!HelpFolder || file.isEmpty())
        return {};
    return QFileInfo(HelpFolder->filePath(file));
}

// Rebuilds the tree from its file, so the selection and the opened chapters are lost. An error
// goes to the status line, and the topics returned with it are still listed.
void UniHelpViewer::LoadContents() {
    mHelpList->clear();
    if (!HelpFolder)
        return;
    QString error;
    const QList<HelpTopic> topics = ReadHelpContents(HelpFolder->filePath(QStringLiteral("uhtoc.xml")), &error);
    if (!error.isEmpty())
        mStatusLabel->setText(UniHelpStrings::kUHNoContents().arg(error));
    FillContents(nullptr, topics);
}

// Adds the topics in order and calls itself for each one's children. A null parent means the top
// level. The item's constructor attaches it to its parent or the tree, which then owns it.
void UniHelpViewer::FillContents(QTreeWidgetItem* parent, const QList<HelpTopic>& topics) {
    for (const HelpTopic& topic : topics) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(mHelpList);
        item->setText(0, topic.title);
        item->setToolTip(0, topic.title);
        item->setData(0, kFileRole, topic.file);
        item->setIcon(0, topic.chapter ? IconCategory : IconPage);
        // A chapter gets the mark for opening it even when it has no children.
        if (topic.chapter)
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        FillContents(item, topic.children);
    }
}

void UniHelpViewer::LoadIndex() {
    mIndexList->clear();
    if (!HelpFolder)
        return;
    QString error;
    const QList<HelpTopic> entries = ReadHelpIndex(HelpFolder->filePath(QStringLiteral("uhindex.xml")), &error);
    if (!error.isEmpty()) {
        const QString message = UniHelpStrings::kUHNoIndex().arg(error);
        // LoadContents, which runs just before in CustomizeHelp, may have left its own error here,
        // so this one is added behind it.
        mStatusLabel->setText(mStatusLabel->text().isEmpty() ? message
                                                             : mStatusLabel->text() + QLatin1Char(' ') + message);
    }
    for (const HelpTopic& entry : entries) {
        auto* item = new QListWidgetItem(entry.title, mIndexList);
        item->setData(kFileRole, entry.file);
    }
}

void UniHelpViewer::OpenContentsRow(QTreeWidgetItem* item) {
    if (!item)
        return;
    const QString file = item->data(0, kFileRole).toString();
    // A row without a file, such as a chapter that only groups pages, opens nothing.
    if (!file.isEmpty())
        LoadHelpFile(TopicFile(file), true, false);
}

// Selects the first row, in tree order, whose file is the page, and opens the chapters above it. A
// page listed twice is marked at its first place.
void UniHelpViewer::MarkInContents(const QFileInfo& page) {
    const QSignalBlocker quiet(mHelpList);
    for (QTreeWidgetItemIterator it(mHelpList); *it; ++it) {
        const QFileInfo file = TopicFile((*it)->data(0, kFileRole).toString());
        if (file.filePath().isEmpty() || !SameFile(file, page))
            continue;
        for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            up->setExpanded(true);
        mHelpList->setCurrentItem(*it);
        mHelpList->scrollToItem(*it);
        return;
    }
    // The current row stays as it was, so the Up and Down buttons go on from there.
    mHelpList->clearSelection();
}

// Scrolls to the first entry that begins with the typed text. It selects nothing, so typing opens
// no page; without a match the list stays where it is.
void UniHelpViewer::IndexFieldChanged(const QString& text) {
    if (text.isEmpty())
        return;
    for (int row = 0; row < mIndexList->count(); ++row) {
        if (mIndexList->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            mIndexList->scrollToItem(mIndexList->item(row), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// A number outside 0 to 2 goes to the nearest panel. setChecked raises no clicked signal, so the
// buttons connected to this method do not call it again.
void UniHelpViewer::ShowPanel(int panel) {
    panel = std::clamp(panel, 0, 2);
    QToolButton* tabs[] = {mBtnContents, mBtnIndex, mBtnSearch};
    tabs[panel]->setChecked(true);
    mHelpTabs->setCurrentIndex(panel);
    if (panel == 2)
        mSearchField->setFocus();
}

// Records the visit itself and tells LoadHelpFile not to, or the page would stand in the history
// twice. The entry has to exist before the load, so that PageShown can give it the page's title.
void UniHelpViewer::OpenPage(const QFileInfo& page) {
    ShowPanel(0);
    AddToHistory(page);
    IsBackHistory = true;
    MarkInContents(page);
    LoadHelpFile(page, false, false);
}

// An empty, missing or outside file, or one of no known kind, is dropped without a message; a
// failure during loading raises the alert. With recordInHistory set, only text and HTML pages are
// recorded, so a picture or sound leaves the history as it was. searchText matters only with
// markSearchHits.
void UniHelpViewer::LoadHelpFile(const QFileInfo& item, bool recordInHistory, bool markSearchHits,
                                 const QString& searchText) {
    if (item.filePath().isEmpty() || !item.exists())
        return;
    // Only regular files of the help folder are pages, for marking as for showing.
    if (HelpFolder && HelpPageView::InsideFolder(item.absoluteFilePath(), *HelpFolder).isEmpty())
        return;
    const HelpItemKind kind = HelpItemKindOf(item.fileName());
    if (kind == HelpItemKind::None)
        return;
    try {
        if (recordInHistory && (kind == HelpItemKind::Text || kind == HelpItemKind::Html)) {
            AddToHistory(item);
            IsBackHistory = true;
            UpdateNavigation();
        }
        // The view's signal reaches PageShown during the load, and a set flag tells it that the
        // visit was dealt with here. Both the normal end and the catch clear it, or links followed
        // later would go unrecorded.
        IsUHLink = true;
        const bool mark = kind == HelpItemKind::Html && markSearchHits && UseFullTextSearch && ShowSearchHighlights;
        QString why;
        // A page that cannot be read is not shown for marking (the alert below says so).
        if (mark && !files::ReadCapped(item.absoluteFilePath(), HelpPageView::kFileCap, &why))
            throw framework::NilObjectException(QStringLiteral("UniHelpViewer.LoadHelpFile: ") + why);
        Utils::LoadEithaHelp(mHelpView, item);
        // The hits are marked in the page as the view shows it, never in its HTML text.
        if (mark)
            MarkSearchHits(*mHelpView->document(), searchText);
    } catch (const framework::NilObjectException&) {
        IsUHLink = false;
        UniHelpGlobals::UHError(UniHelpStrings::kUHNilFile());
        return;
    }
    IsUHLink = false;
    UpdateNavigation();
}

// The two lists run in step, and mHistoryIndex is the entry shown, below 0 for none. With A, B, C
// and the index back at 0, recording D keeps one entry and gives A, D with the index at 1. The
// file name serves as title until PageShown has the page's own.
void UniHelpViewer::AddToHistory(const QFileInfo& page) {
    // A page recorded after going back replaces the pages ahead.
    const qsizetype keep = mHistoryIndex + 1;
    mHistory.resize(keep);
    mHistoryTitles.resize(keep);
    mHistory << page;
    mHistoryTitles << page.fileName();
    mHistoryIndex = int(mHistory.size()) - 1;
}

// Runs when the view's address changes. A link to an anchor in the same page matches the current
// entry once the fragment is gone, so it adds no visit.
void UniHelpViewer::PageShown(const QUrl& url) {
    // The page the view turns to (its own record of the page shown follows only after this signal).
    const QFileInfo shown(url.adjusted(QUrl::RemoveFragment).toLocalFile());
    // A link followed inside a page is a visit of its own; a page the viewer loaded was recorded when asked.
    const HelpItemKind kind = HelpItemKindOf(shown.fileName());
    if (!IsUHLink && (kind == HelpItemKind::Html || kind == HelpItemKind::Text) &&
        (mHistoryIndex < 0 || !SameFile(mHistory[mHistoryIndex], shown))) {
        AddToHistory(shown);
        IsBackHistory = true;
        MarkInContents(shown);
    }
    // The title is known only once the page is loaded. The test keeps a picture or media page,
    // which may not be in the history, from renaming the current entry.
    if (mHistoryIndex >= 0 && SameFile(mHistory[mHistoryIndex], shown)) {
        const QString title = mHelpView->documentTitle().simplified();
        mHistoryTitles[mHistoryIndex] = title.isEmpty() ? shown.fileName() : title;
    }
    UpdateNavigation();
}

bool UniHelpViewer::CanGoBack() const { return mHistoryIndex > 0; }

bool UniHelpViewer::CanGoForward() const { return mHistoryIndex >= 0 && mHistoryIndex + 1 < mHistory.size(); }

// Has to be called after each change of the history or its index. With a single page visited, all
// three buttons are off.
void UniHelpViewer::UpdateNavigation() {
    mBtnBack->setEnabled(CanGoBack());
    mBtnNext->setEnabled(CanGoForward());
    mBtnHistory->setEnabled(CanGoBack() || CanGoForward());
}

// Lists the newest visit first and ticks the current one; the caller owns the menu. Choosing an
// entry is a new visit, not a jump: with A, B, C and B current, choosing A gives A, B, A.
QMenu* UniHelpViewer::BuildHistoryMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("HistoryMenu"));
    for (int i = int(mHistory.size()) - 1; i >= 0; --i) {
        QAction* entry = menu->addAction(mHistoryTitles.value(i));
        entry->setCheckable(true);
        entry->setChecked(i == mHistoryIndex);
        const QFileInfo page = mHistory[i];
        connect(entry, &QAction::triggered, this, [this, page] { LoadHelpFile(page, true, false); });
    }
    return menu;
}

// Loads without recording, as that would cut off the pages ahead. The index moves before the load,
// so that PageShown sets the title of the right entry. A step past either end does nothing.
void UniHelpViewer::GoInHistory(int step) {
    const int to = mHistoryIndex + step;
    if (mHistoryIndex < 0 || to < 0 || to >= mHistory.size())
        return;
    mHistoryIndex = to;
    LoadHelpFile(mHistory[to], false, false);
    MarkInContents(mHistory[to]);
    UpdateNavigation();
}

void UniHelpViewer::BtnBack_Action() { GoInHistory(-1); }

void UniHelpViewer::BtnNext_Action() { GoInHistory(1); }

// Reloading the contents closes the chapters and drops the selection, so the page is marked only
// after it.
void UniHelpViewer::BtnHome_Action() {
    LoadContents();
    MarkInContents(HomePage);
    LoadHelpFile(HomePage, true, false);
}

// A disabled button sends no click, so the check matters for direct calls. Nothing is printed when
// the dialog is cancelled or the hook answers false.
void UniHelpViewer::BtnPrint_Action() {
    if (!mBtnPrint->isEnabled())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    bool print = false;
    if (gPrintDialogHook) {
        print = gPrintDialogHook(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        print = dialog.exec() == QDialog::Accepted;
    }
    if (print)
        mHelpView->print(&printer);
}

// In the contents, itemAbove and itemBelow follow the rows on display, so the pages of a closed
// chapter are skipped. With no current row the first one is taken, and past either end nothing
// happens.
void UniHelpViewer::MoveTopic(int step) {
    if (mHelpTabs->currentIndex() == 0) {
        QTreeWidgetItem* current = mHelpList->currentItem();
        QTreeWidgetItem* target = !current   ? mHelpList->topLevelItem(0)
                                  : step < 0 ? mHelpList->itemAbove(current)
                                             : mHelpList->itemBelow(current);
        if (target) {
            mHelpList->setCurrentItem(target);
            OpenContentsRow(target);
        }
        return;
    }
    // Choosing a row of the index or the search list opens its page.
    QListWidget* list = mHelpTabs->currentIndex() == 1 ? mIndexList : mSearchList;
    // With no current row (-1), down gives 0 and up gives -2, which is raised to 0. At either end
    // the row stays the same, so its page is not loaded again.
    if (list->count() > 0)
        list->setCurrentRow(std::clamp(list->currentRow() + step, 0, list->count() - 1));
}

void UniHelpViewer::BtnUp_Action() { MoveTopic(-1); }

void UniHelpViewer::BtnDown_Action() { MoveTopic(1); }

void UniHelpViewer::BtnSmaller_Action() {
    mListSize = std::max(9, mListSize - 1);
    ApplyListFont();
}

void UniHelpViewer::BtnLarger_Action() {
    mListSize = std::min(16, mListSize + 1);
    ApplyListFont();
}

void UniHelpViewer::BtnCollapse_Action() { ExpandContents(false); }

void UniHelpViewer::BtnExpand_Action() { ExpandContents(true); }

void UniHelpViewer::ExpandContents(bool expand) {
    for (QTreeWidgetItemIterator it(mHelpList); *it; ++it) {
        // A row without children keeps its icon, so a page does not get a chapter's.
        if ((*it)->childCount() == 0)
            continue;
        (*it)->setExpanded(expand);
        (*it)->setIcon(0, expand ? IconCategoryOpen : IconCategory);
    }
}

// Fills the list but opens nothing; a page opens when a row is chosen. Spaces are trimmed and
// joined first, so "  save   file " is searched and stored as "save file". An empty text clears
// the list and leaves the status line alone.
void UniHelpViewer::RunSearch() {
    {
        const QSignalBlocker quiet(mSearchList);
        mSearchList->clear();
    }
    const QString text = mSearchField->text().simplified();
    if (text.isEmpty() || !HelpFolder)
        return;
    const QList<HelpSearchHit> found = SearchHelpFolder(*HelpFolder, text);
    const QSignalBlocker quiet(mSearchList);
    for (const HelpSearchHit& hit : found) {
        auto* item = new QListWidgetItem(hit.title, mSearchList);
        item->setToolTip(hit.page.fileName());
        item->setData(kFileRole, hit.page.absoluteFilePath());
        item->setData(kSearchTextRole, text);
    }
    // An empty list would say nothing: the list itself says that no page was found (a row that opens nothing).
    if (found.isEmpty())
        (new QListWidgetItem(UniHelpStrings::kUHNotFound(), mSearchList))->setFlags(Qt::NoItemFlags);
    mStatusLabel->setText(found.isEmpty()     ? UniHelpStrings::kUHNotFound()
                          : found.size() == 1 ? UniHelpStrings::kUHFoundOne()
                                              : UniHelpStrings::kUHFound().arg(found.size()));
}

// The numbers are places in a window of 700 by 400; dw and dh add what the window has beyond that,
// and s moves the border. At 900 by 500 with s at 50, the page view starts at 290 and is 460 + 200
// - 50 = 610 wide, which ends it at the right edge, 900.
void UniHelpViewer::LayOut() {
    // Every control keeps the distances to the window edges it is locked to; the splitter moves the border
    // between the lists and the page view.
    const int dw = width() - kLayoutWidth;
    const int dh = height() - kLayoutHeight;
    // The limit leaves the page view 100 pixels: at width 700 the split may reach 360, at the
    // minimum width of 400 only 60. The clamped value is stored, so widening the window again does
    // not bring back a larger split.
    mSplit = std::clamp(mSplit, 0, std::max(0, 360 + dw));
    const int s = mSplit;
    mTopNavSpacer->setGeometry(0, 0, 240 + s, 4);
    mTopNavBar->setGeometry(108, 4, 132, 32);
    // Buttons of the bar: window places less the bar's own.
    mBtnBack->setGeometry(117 - 108, 5 - 4, 21, 27);
    mBtnNext->setGeometry(138 - 108, 5 - 4, 21, 27);
    mBtnHome->setGeometry(175 - 108, 5 - 4, 27, 27);
    mBtnPrint->setGeometry(203 - 108, 5 - 4, 27, 27);
    mBtnHistory->setGeometry(159 - 108, 18 - 4, 15, 14);
    mHelpTabs->setGeometry(-1, 44, 232 + s, 331 + dh);
    // Controls of the panels: window places less the panel's (−1, 44).
    mSearchField->setGeometry(5 + 1, 0, 190 + s, 22);
    mHelpList->setGeometry(0, 0, 231 + s, 326 + dh);
    mSearchList->setGeometry(0, 72 - 44, 231 + s, 298 + dh);
    mSearchBtn->setGeometry(200 + 1 + s, 0, 30, 22);
    mIndexField->setGeometry(5 + 1, 0, 225 + s, 22);
    mIndexList->setGeometry(0, 72 - 44, 231 + s, 298 + dh);
    mVertGrabber->setGeometry(233 + s, 200, 3, 24);
    mStatusLabel->setGeometry(243 + s, 375 + dh, 442 + dw - s, 20);
    mHelpView->setGeometry(240 + s, 0, 460 + dw - s, 370 + dh);
    mBtnContents->setGeometry(0, 4, 37, 32);
    mBtnIndex->setGeometry(36, 4, 37, 32);
    mBtnSearch->setGeometry(72, 4, 37, 32);
    mBtnSmaller->setGeometry(53, 376 + dh, 16, 18);
    mBtnLarger->setGeometry(69, 376 + dh, 17, 18);
    mBtnUp->setGeometry(10, 376 + dh, 16, 18);
    mBtnDown->setGeometry(26, 376 + dh, 17, 18);
    mBtnCollapse->setGeometry(96, 376 + dh, 16, 18);
    mBtnExpand->setGeometry(112, 376 + dh, 17, 18);
}

void UniHelpViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

// Turns drags of the grabber into a new split. While a button is held, Qt keeps sending the moves
// to the grabber, even when the pointer leaves its 3 pixels.
bool UniHelpViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mVertGrabber)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Holds the pointer's x less the split: a press at 500 with the split at 40 stores 460,
        // and a move to 530 then gives 70. Screen coordinates are used because the grabber moves
        // during the drag.
        if (mouse->button() == Qt::LeftButton)
            mDragStart = int(mouse->globalPosition().x()) - mSplit;
        return true;
    case QEvent::MouseMove:
        if (mDragStart >= 0) {
            mSplit = int(mouse->globalPosition().x()) - mDragStart;
            LayOut();
        }
        return true;
    case QEvent::MouseButtonRelease:
        mDragStart = -1;
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void UniHelpViewer::keyPressEvent(QKeyEvent* event) {
    // Escape and Ctrl+W close the viewer, as on Linux desktops; the page passes them on unused.
    const QKeyCombination keys = event->keyCombination();
    // The whole combination is compared, so Shift+Escape does not close the window.
    if (keys == QKeyCombination(Qt::Key_Escape) || keys == QKeyCombination(Qt::ControlModifier, Qt::Key_W)) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// geometry() leaves out the title bar and borders, just as setGeometry in UniHelpEngine::Place
// expects. UHelpFramed tells Place that the values come from a viewer and not from the default
// frame.
void UniHelpViewer::RememberFrame() const {
    const QRect frame = geometry();
    UniHelpGlobals::UHelpLeft = frame.left();
    UniHelpGlobals::UHelpTop = frame.top();
    UniHelpGlobals::UHelpWidth = frame.width();
    UniHelpGlobals::UHelpHeight = frame.height();
    UniHelpGlobals::UHelpFramed = true;
}

// The event comes on gaining and on losing activation; only losing it stores the frame.
void UniHelpViewer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        RememberFrame();
    QWidget::changeEvent(event);
}

// The window is still visible here, as Qt hides it after this event. A viewer that could not start
// is closed before it was shown, and the test keeps its size from replacing the remembered frame.
void UniHelpViewer::closeEvent(QCloseEvent* event) {
    if (isVisible())
        RememberFrame();
    if (sOpen == this)
        sOpen = nullptr;
    QWidget::closeEvent(event);
}
