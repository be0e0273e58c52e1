/*
 * Holds formatted text as a tree: a document owns paragraphs, and a paragraph owns text runs and
 * pictures in their order. Changes travel upwards: a setter calls touch, which leads from the
 * object over its paragraph to the document, where the revision rises and the listener is called.
 * Lengths are in inches, and negative or non-finite ones are refused. Page size and margins give
 * the printable area, to which checkPictureSizes shrinks pictures; no setter here calls it, so it
 * has to be called after such changes.
 */
#include "platform/richtext/FTDocument.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMetresPerInch = 0.0254;

bool Length(double v) { return std::isfinite(v) && v >= 0.0; }

double Resolution(int dotsPerMetre) {
    // Images store their resolution in whole dots per metre; a value within a twentieth of a whole number of
    // pixels per inch is that number (72 ppi is kept as 2835 dots per metre).
    const double ppi = dotsPerMetre * kMetresPerInch;
    // Also catches an image without a resolution (0), by which its pixels would otherwise be
    // divided.
    if (ppi < 1.0)
        return 72.0;
    const double whole = std::round(ppi);
    // 2835 dots give 72.009 and so 72; 3000 give 76.2, which stays.
    return std::abs(ppi - whole) < 0.05 ? whole : ppi;
}

} // namespace

// ---- FTStyleRun ----

void FTStyleRun::touch() {
    // A run belongs to no paragraph until addObject takes it; changes before that have nobody to
    // tell.
    if (mParagraph)
        mParagraph->document()->touch();
}

void FTStyleRun::setFont(const QString& family) {
    mFont = family;
    touch();
}

void FTStyleRun::changeSize(double points) {
    // An unusable size is stored as 0 and replaces the old one, whereas a refused length leaves
    // the old value.
    mSize = std::isfinite(points) && points > 0.0 ? points : 0.0;
    touch();
}

void FTStyleRun::setText(const QString& text, int64_t length) {
    // A length of 3 turns "Hello" into "Hel"; a negative one or one beyond the end takes the whole
    // text.
    mText = length < 0 || length >= text.size() ? text : text.left(static_cast<qsizetype>(length));
    touch();
}

// ---- FTPicture ----

FTPicture::FTPicture(const QImage& picture) : mPicture(picture) {
    // 720 pixels at 2835 dots per metre make 720 / 72 = 10 inches.
    mWidth = mPicture.width() / horizontalResolution();
    mHeight = mPicture.height() / verticalResolution();
}

double FTPicture::horizontalResolution() const { return Resolution(mPicture.dotsPerMeterX()); }
double FTPicture::verticalResolution() const { return Resolution(mPicture.dotsPerMeterY()); }

void FTPicture::touch() {
    if (mParagraph)
        mParagraph->document()->touch();
}

void FTPicture::setDrawing(std::shared_ptr<const Drawing> drawing, const QRect& source) {
    mDrawing = std::move(drawing);
    mSource = source;
    touch();
}

void FTPicture::setSize(double widthInches, double heightInches) {
    // Both or neither: one bad value leaves the size as it was, and no change is announced.
    if (!Length(widthInches) || !Length(heightInches))
        return;
    mWidth = widthInches;
    mHeight = heightInches;
    touch();
}

// ---- FTParagraph ----

void FTParagraph::touch() { mDocument->touch(); }

void FTParagraph::setBeforeSpace(double inches) {
    // A refused value keeps the old space, yet touch still runs and the revision rises.
    if (Length(inches))
        mBeforeSpace = inches;
    touch();
}

void FTParagraph::setLeftMargin(double inches) {
    if (Length(inches))
        mLeftMargin = inches;
    touch();
}

void FTParagraph::setPageBreak(bool pageBreak) {
    mPageBreak = pageBreak;
    touch();
}

FTStyleRun* FTParagraph::addObject(std::unique_ptr<FTStyleRun> run) {
    if (!run)
        return nullptr;
    run->mParagraph = this;
    // The object's address stays the same when the list takes it over or grows, so the caller may
    // go on using it as long as the paragraph keeps the object.
    FTStyleRun* kept = run.get();
    mObjects.push_back(std::move(run));
    touch();
    return kept;
}

FTPicture* FTParagraph::addObject(std::unique_ptr<FTPicture> picture) {
    if (!picture)
        return nullptr;
    picture->mParagraph = this;
    FTPicture* kept = picture.get();
    mObjects.push_back(std::move(picture));
    touch();
    return kept;
}

void FTParagraph::checkPictureSizes() {
    const double maxWidth = std::max(0.0, mDocument->printableWidth() - mLeftMargin);
    const double maxHeight = mDocument->printableHeight();
    for (auto& object : mObjects) {
        auto* picture = dynamic_cast<FTPicture*>(object.get());
        // Sizes of zero are skipped, since the next step divides by them.
        if (!picture || picture->width() <= 0.0 || picture->height() <= 0.0)
            continue;
        // One factor for both directions keeps the proportions, and the 1.0 keeps small pictures
        // from growing. With 6 by 9 inches free, a picture of 12 by 9 gets min(1, 0.5, 1) = 0.5
        // and becomes 6 by 4.5. The former size is not kept, so a larger page later does not bring
        // it back.
        const double factor = std::min({1.0, maxWidth / picture->width(), maxHeight / picture->height()});
        if (factor < 1.0)
            picture->setSize(picture->width() * factor, picture->height() * factor);
    }
}

QString FTParagraph::plainText() const {
    QString text;
    for (const auto& object : mObjects)
        if (const auto* run = dynamic_cast<const FTStyleRun*>(object.get()))
            text += run->text();
    return text;
}

// ---- FTDocument ----

FTDocument::FTDocument() = default;

FTParagraph* FTDocument::addNewParagraph() {
    mParagraphs.push_back(std::make_unique<FTParagraph>(this));
    touch();
    return mParagraphs.back().get();
}

FTParagraph* FTDocument::getParagraph(int64_t index) const {
    if (index < 0 || index >= getParagraphCount())
        return nullptr;
    return mParagraphs[static_cast<size_t>(index)].get();
}

void FTDocument::clear() {
    // Destroys the paragraphs with their objects, so pointers handed out before must not be used
    // again; page size and margins stay.
    mParagraphs.clear();
    touch();
}

void FTDocument::setPageSize(double widthInches, double heightInches) {
    // Unlike a margin, a side of the page may not be zero.
    if (!Length(widthInches) || !Length(heightInches) || widthInches == 0.0 || heightInches == 0.0)
        return;
    mPageWidth = widthInches;
    mPageHeight = heightInches;
    touch();
}

void FTDocument::setMargins(double left, double right, double top, double bottom) {
    if (!Length(left) || !Length(right) || !Length(top) || !Length(bottom))
        return;
    mLeftMargin = left;
    mRightMargin = right;
    mTopMargin = top;
    mBottomMargin = bottom;
    touch();
}

void FTDocument::setTopMargin(double inches) {
    if (Length(inches))
        mTopMargin = inches;
    touch();
}

void FTDocument::setBottomMargin(double inches) {
    if (Length(inches))
        mBottomMargin = inches;
    touch();
}

// Margins wider than the page give 0 and not a negative width: 8 inches with 5 on each side would
// be -2.
double FTDocument::printableWidth() const { return std::max(0.0, mPageWidth - mLeftMargin - mRightMargin); }
double FTDocument::printableHeight() const { return std::max(0.0, mPageHeight - mTopMargin - mBottomMargin); }

QString FTDocument::plainText() const {
    QStringList lines;
    for (const auto& paragraph : mParagraphs)
        lines << paragraph->plainText();
    return lines.join(QLatin1Char('\n'));
}

void FTDocument::touch() {
    // Counted up before the call, so the listener meets the new revision. It runs inside the
    // setter that made the change, and changing the document from there calls it again.
    ++mRevision;
    if (mChanged)
        mChanged();
}
