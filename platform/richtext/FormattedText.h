#pragma once

#include "FTDocument.h"

#include <QColor>
#include <QScrollBar>
#include <QWidget>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;
class QTextEdit;

// The scroll bars a formatted-text control is handed by its owner (GetVerticalScrollbar, GetHorizontalScrollbar).
using FTScrollbar = QScrollBar;

// One laid-out page of a control's document, as handed to PostPageDraw.
class FTPage {
public:
    FTPage(int absolutePage, double width, double height)
        : mAbsolutePage(absolutePage), mWidth(width), mHeight(height) {}
    // The page's number in its document, 0 for the first page.
    int getAbsolutePage() const { return mAbsolutePage; }
    // The page's size in the units of the painter handed with it (the document's page size x 72 x scale).
    double width() const { return mWidth; }
    double height() const { return mHeight; }

private:
    int mAbsolutePage;
    double mWidth;
    double mHeight;
};

// The formatted-text control: shows an FTDocument either as paginated pages (page view: the document's page size
// and margins, pages one under another) or as one flowing read-only text (normal view: selectable, Copy works),
// and prints the paginated document into a printer. One inch is 72 units at scale 1.
//
// Changes to the document are composed again on the next paint (a change schedules one); update() composes at
// once. Events are plain callbacks set by the owner; an unset callback is not raised. A pointer shape set on the
// control (QWidget::setCursor) holds over its text view as well.
class FormattedText : public QWidget {
    Q_OBJECT

public:
    enum Mode { PageView = 0, NormalView = 1, EditView = 2, SingleView = 3 };
    enum class EditItem { Clear, Copy, Cut, Paste, Redo, Undo };

    explicit FormattedText(QWidget* parent = nullptr);
    ~FormattedText() override;

    // --- Settings (made at creation; the report's controls set them once) ---
    void setMode(Mode mode);
    Mode mode() const { return mMode; }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return mReadOnly; }
    // The font and size of runs that name none ("Arial", 12 when made; a family that is not installed falls
    // back to the system's sans-serif).
    void setDefaultFont(const QString& family, double points);
    QString defaultFont() const { return mDefaultFont; }
    double defaultFontSize() const { return mDefaultFontSize; }
    void setBackgroundColor(const QColor& colour);
    void setBorder(bool drawn, const QColor& colour);

    // --- Document ---
    FTDocument& getDoc() { return *mDoc; }
    const FTDocument& getDoc() const { return *mDoc; }
    // Replaces the content with the text as one paragraph; "" leaves the document with no paragraphs.
    void setText(const QString& text);
    QString plainText() const { return mDoc->plainText(); }
    // The document's page height and margins (inches), as the document has them.
    double getPageHeight() const { return mDoc->getPageHeight(); }
    double getTopMargin() const { return mDoc->getTopMargin(); }
    double getBottomMargin() const { return mDoc->getBottomMargin(); }
    void setTopMargin(double inches) { mDoc->setTopMargin(inches); }

    // Composes the document again (recompose; the paragraph to start from is accepted for the callers' sake,
    // the whole document is composed), adjusts the scroll bars and, with redraw, repaints.
    void update(bool recompose, bool redraw, int64_t fromParagraph = 0);
    using QWidget::update;
    // Lays the control out again after its size changed (QWidget::resize keeps working).
    void resize();
    using QWidget::resize;

    // --- Scale ---
    // In page and normal view: sets the scale and the display scale (the greater of the scale and 1.0), and
    // with update lays out and redraws. A scale of 0 or less (or NaN, infinite) is ignored, and so is the call
    // in edit and single view.
    void setScale(double scale, bool update);
    double getScale() const { return mScale; }
    double getDisplayScale() const { return mDisplayScale; }

    // --- Pages and printing ---
    // The number of pages of the paginated document (at least 1).
    int pageCount();
    // Prints pages first ..< last + 1 (0-based) into the painter, one printer page each, laid on the paper from
    // its top-left corner (also when the printer keeps margins), raising PostPageDraw with printing true after each.
    // first and last both -1: the printer's chosen range (all pages when none is chosen). Returns the number of pages
    // printed. The painter must be active on the printer.
    int print(QPainter& painter, QPrinter& printer, int first = -1, int last = -1);
    // Draws one page at the scale (1 unit = 1/72 inch × scale) with its top-left corner at the painter's
    // origin: the paper, the page's content inside the margins, then PostPageDraw with the given printing flag.
    void drawPage(QPainter& painter, int page, double scale, bool printing);

    // --- Edit menu: routed to the control that has the focus ---
    bool isEditItemEnabled(EditItem item) const;
    void edit(EditItem item);
    void EditClear() { edit(EditItem::Clear); }
    void EditCopy() { edit(EditItem::Copy); }
    void EditCut() { edit(EditItem::Cut); }
    void EditPaste() { edit(EditItem::Paste); }
    void EditRedo() { edit(EditItem::Redo); }
    void EditUndo() { edit(EditItem::Undo); }
    // Selection in the normal view.
    void selectAll();
    QString selectedText() const;

    // --- Events (callbacks) ---
    // Raised once, when the control is first shown (or open() is called), to obtain its scroll bars. The control
    // places each returned bar along its own right or bottom edge (in the bar's parent), keeps its range and page
    // step matched to the document, and scrolls with it. A null result leaves the control without that bar.
    std::function<FTScrollbar*(FormattedText&)> GetVerticalScrollbar;
    std::function<FTScrollbar*(FormattedText&)> GetHorizontalScrollbar;
    // The pointer moved over the control / a single click in it; x and y in the control's coordinates.
    std::function<void(FormattedText&, int x, int y)> MouseMove;
    std::function<void(FormattedText&, int x, int y)> SingleClick;
    // Raised after a page is drawn. The painter's origin is the page's top-left corner and its units are those
    // the page was drawn in: 1/72 inch × scale (for a print: the printer's device pixels, scale = its dots per
    // inch / 72). Size fonts in pixels (QFont::setPixelSize(points × scale)) so they follow the scale. The
    // page's width and height in these units are the FTPage's (the document's page size × 72 × scale).
    std::function<void(FormattedText&, QPainter&, const FTPage&, bool printing, double scale)> PostPageDraw;

    // Raises the scroll-bar requests now if they were not raised yet.
    void open();

    // The normal view's text widget (tests and the Edit menu's focus check use it).
    QTextEdit* normalView() const;

protected:
    void showEvent(class QShowEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;
    void moveEvent(class QMoveEvent* event) override;
    void paintEvent(class QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Impl;
    std::unique_ptr<FTDocument> mDoc;
    std::unique_ptr<Impl> mImpl;
    Mode mMode = PageView;
    bool mReadOnly = false;
    QString mDefaultFont = QStringLiteral("Arial");
    double mDefaultFontSize = 12;
    double mScale = 1.0;
    double mDisplayScale = 1.0;
};
