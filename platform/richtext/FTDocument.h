#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The document model of the formatted-text control: a document of paragraphs, each holding text runs and
// pictures. Lengths are in inches, font sizes in points, picture resolutions in pixels per inch. The model holds
// no Qt text objects; the control composes it into its views and pages (FormattedText.h).

class FTDocument;
class FTParagraph;
class QPainter;

// One object placed in a paragraph: a run of text or a picture.
class FTObject {
public:
    virtual ~FTObject() = default;

protected:
    FTObject() = default;
    FTObject(const FTObject&) = default;
    FTObject& operator=(const FTObject&) = default;
};

// A run of text in one font and size.
class FTStyleRun : public FTObject {
public:
    FTStyleRun() = default;

    // The font family; empty means the control's default font.
    void setFont(const QString& family);
    QString font() const { return mFont; }
    // The size in points; 0 or less, NaN or infinite means the control's default size.
    void changeSize(double points);
    double size() const { return mSize; }
    // The run's text; a length of -1 takes the whole text, another length its first characters.
    void setText(const QString& text, int64_t length = -1);
    QString text() const { return mText; }

private:
    friend class FTParagraph;
    void touch();
    FTParagraph* mParagraph = nullptr;
    QString mFont;
    double mSize = 0;
    QString mText;
};

// A picture placed in a paragraph. The image is held as given (Qt images share their pixels), with a shown size
// in inches that starts at the image's size over its resolution and that checkPictureSizes may reduce.
class FTPicture : public FTObject {
public:
    explicit FTPicture(const QImage& picture);

    const QImage& picture() const { return mPicture; }
    // The picture's drawing, when it has one: what drew the image, in the image's pixels from the origin. The
    // paged view and print draw it in place of the image, so that its texts stay texts there. source is the part
    // of the drawing the image holds (a picture cut in two holds one part each).
    using Drawing = std::function<void(QPainter& painter)>;
    void setDrawing(std::shared_ptr<const Drawing> drawing, const QRect& source);
    const std::shared_ptr<const Drawing>& drawing() const { return mDrawing; }
    const QRect& drawingSource() const { return mSource; }
    // The image's resolution in pixels per inch (72 when the image carries none).
    double horizontalResolution() const;
    double verticalResolution() const;
    // The shown size in inches.
    double width() const { return mWidth; }
    double height() const { return mHeight; }
    void setSize(double widthInches, double heightInches);

private:
    friend class FTParagraph;
    void touch();
    FTParagraph* mParagraph = nullptr;
    QImage mPicture;
    std::shared_ptr<const Drawing> mDrawing;
    QRect mSource;
    double mWidth = 0;
    double mHeight = 0;
};

// One paragraph: space before, left margin, an optional page break before it, and its objects in order.
class FTParagraph {
public:
    explicit FTParagraph(FTDocument* document) : mDocument(document) {}
    FTParagraph(const FTParagraph&) = delete;
    FTParagraph& operator=(const FTParagraph&) = delete;

    void setBeforeSpace(double inches);
    double getBeforeSpace() const { return mBeforeSpace; }
    void setLeftMargin(double inches);
    double getLeftMargin() const { return mLeftMargin; }
    // A paragraph with a page break starts a new page in the page view and in print.
    void setPageBreak(bool pageBreak);
    bool isPageBreak() const { return mPageBreak; }

    // Appends the object at the end of the paragraph and returns it (owned by the paragraph). Null is ignored.
    FTStyleRun* addObject(std::unique_ptr<FTStyleRun> run);
    FTPicture* addObject(std::unique_ptr<FTPicture> picture);
    const std::vector<std::unique_ptr<FTObject>>& objects() const { return mObjects; }

    // Reduces the shown size of each of the paragraph's pictures, keeping its aspect, so that it fits the
    // document's printable width (less the left margin) and printable height. Pixels are never changed.
    void checkPictureSizes();

    // The text of the paragraph's runs in order.
    QString plainText() const;
    FTDocument* document() const { return mDocument; }

private:
    void touch();
    FTDocument* mDocument;
    double mBeforeSpace = 0;
    double mLeftMargin = 0;
    bool mPageBreak = false;
    std::vector<std::unique_ptr<FTObject>> mObjects;
};

// The document: paragraphs in order, the page size and the page margins.
class FTDocument {
public:
    FTDocument();
    FTDocument(const FTDocument&) = delete;
    FTDocument& operator=(const FTDocument&) = delete;

    // Appends a new empty paragraph after the last one and returns it (owned by the document).
    FTParagraph* addNewParagraph();
    int64_t getParagraphCount() const { return static_cast<int64_t>(mParagraphs.size()); }
    FTParagraph* getParagraph(int64_t index) const; // null outside 0 ..< count
    // Removes every paragraph.
    void clear();

    // Page size and margins in inches; US letter with 0.8-inch margins when made. Values that are NaN,
    // infinite or negative (or a page size of 0) are ignored.
    void setPageSize(double widthInches, double heightInches);
    double getPageWidth() const { return mPageWidth; }
    double getPageHeight() const { return mPageHeight; }
    void setMargins(double left, double right, double top, double bottom);
    void setTopMargin(double inches);
    void setBottomMargin(double inches);
    double getLeftMargin() const { return mLeftMargin; }
    double getRightMargin() const { return mRightMargin; }
    double getTopMargin() const { return mTopMargin; }
    double getBottomMargin() const { return mBottomMargin; }
    // Page size less the margins, never below 0.
    double printableWidth() const;
    double printableHeight() const;

    // The paragraphs' texts joined by line feeds.
    QString plainText() const;

    // Counts every change of the content or the layout; the control composes again when it moved.
    uint64_t revision() const { return mRevision; }
    // Called after each change (the control schedules a redraw through it).
    void setChangedCallback(std::function<void()> changed) { mChanged = std::move(changed); }
    void touch();

private:
    std::vector<std::unique_ptr<FTParagraph>> mParagraphs;
    double mPageWidth = 8.5;
    double mPageHeight = 11.0;
    double mLeftMargin = 0.8;
    double mRightMargin = 0.8;
    double mTopMargin = 0.8;
    double mBottomMargin = 0.8;
    uint64_t mRevision = 0;
    std::function<void()> mChanged;
};
