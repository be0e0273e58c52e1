#include "platform/richtext/FormattedText.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextObjectInterface>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace richtext_drawings {

constexpr int kObjectType = QTextFormat::UserObject + 1;
constexpr int kIndexProperty = QTextFormat::UserProperty + 1;

// The pictures of a paged composition that have drawings: each drawn, at its shown size, in place of its image.
class DrawnPictures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    struct Item {
        std::shared_ptr<const FTPicture::Drawing> drawing;
        QRect source;
        QSizeF shown;
    };
    std::vector<Item> items;

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        const Item* item = At(format);
        return item ? item->shown : QSizeF();
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int, const QTextFormat& format) override {
        const Item* item = At(format);
        if (!item || !painter)
            return;
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / item->source.width(), rect.height() / item->source.height());
        painter->translate(-item->source.topLeft());
        painter->setClipRect(item->source, Qt::IntersectClip);
        (*item->drawing)(*painter);
        painter->restore();
    }

private:
    const Item* At(const QTextFormat& format) const {
        bool ok = false;
        const qsizetype index = format.property(kIndexProperty).toLongLong(&ok);
        return ok && index >= 0 && index < qsizetype(items.size()) ? &items[size_t(index)] : nullptr;
    }
};

} // namespace richtext_drawings

namespace {

constexpr double kUnitsPerInch = 72.0; // the page's own units: points
constexpr int kPageGap = 12;           // between pages in the page view, in pixels

bool FiniteScale(double scale) { return std::isfinite(scale) && scale > 0.0; }

// A 72-dots-per-inch device for the paged layout, so that one layout unit is one point of the page.
QImage& PointDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(kUnitsPerInch / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

// A picture as a screen of the given device-pixel ratio shows it over its shown size in layout units (one a
// pixel). Drawn at a whole number of device pixels per picture pixel it is kept as it is; any other size (a
// zoom, a fractional ratio, a picture of more pixels than it covers) is resampled smoothly to the device pixels
// it covers, so that a thin stroke (a minus sign, a decimal point, an "i") is averaged in rather than skipped.
QImage ScreenPicture(const QImage& picture, const QSizeF& shown, double devicePixelRatio) {
    const QSize device(qRound(shown.width() * devicePixelRatio), qRound(shown.height() * devicePixelRatio));
    if (device.isEmpty() || picture.isNull())
        return picture;
    const auto whole = [](int covered, int pixels) { return covered >= pixels && covered % pixels == 0; };
    if (whole(device.width(), picture.width()) && whole(device.height(), picture.height()) &&
        device.width() / picture.width() == device.height() / picture.height())
        return picture;
    QImage scaled = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

// Composes the model into a Qt text document. unitsPerInch maps the model's inches to layout units;
// pointFactor maps a font's points to the point size handed to Qt (it carries the scale and the device's
// resolution). With paged, the page size and margins paginate the document and page breaks take effect, and
// pictures keep their pixels (a printer or the page view scales them); otherwise they are made for a screen of
// the device-pixel ratio (ScreenPicture).
void Compose(QTextDocument& out, const FTDocument& doc, double unitsPerInch, double pointFactor, bool paged,
             const QString& defaultFont, double defaultSize, double devicePixelRatio = 1.0,
             richtext_drawings::DrawnPictures* drawings = nullptr) {
    // The flowing view wraps at the width its editor gave the document; composing again keeps it.
    const qreal flowingWidth = out.textWidth();
    out.clear();
    if (drawings)
        drawings->items.clear();
    out.setDocumentMargin(0);
    QTextFrameFormat frame = out.rootFrame()->frameFormat();
    frame.setLeftMargin(doc.getLeftMargin() * unitsPerInch);
    frame.setRightMargin(doc.getRightMargin() * unitsPerInch);
    frame.setTopMargin(doc.getTopMargin() * unitsPerInch);
    frame.setBottomMargin(doc.getBottomMargin() * unitsPerInch);
    frame.setPadding(0);
    frame.setBorder(0);
    out.rootFrame()->setFrameFormat(frame);
    if (paged)
        out.setPageSize(QSizeF(doc.getPageWidth() * unitsPerInch, doc.getPageHeight() * unitsPerInch));
    else
        out.setPageSize(QSizeF(flowingWidth, -1));

    QTextCursor cursor(&out);
    int pictureNumber = 0;
    for (int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        const FTParagraph* paragraph = doc.getParagraph(i);
        QTextBlockFormat block;
        block.setTopMargin(paragraph->getBeforeSpace() * unitsPerInch);
        block.setLeftMargin(paragraph->getLeftMargin() * unitsPerInch);
        if (paged && paragraph->isPageBreak())
            block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCharFormat blockChars;
        QFont blockFont(defaultFont);
        blockFont.setPointSizeF(defaultSize * pointFactor);
        blockChars.setFont(blockFont);
        if (i == 0) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(blockChars);
        } else {
            cursor.insertBlock(block, blockChars);
        }
        for (const auto& object : paragraph->objects()) {
            if (const auto* run = dynamic_cast<const FTStyleRun*>(object.get())) {
                QTextCharFormat chars;
                QFont font(run->font().isEmpty() ? defaultFont : run->font());
                font.setPointSizeF((run->size() > 0 ? run->size() : defaultSize) * pointFactor);
                chars.setFont(font);
                cursor.insertText(run->text(), chars);
            } else if (const auto* picture = dynamic_cast<const FTPicture*>(object.get())) {
                if (picture->picture().isNull())
                    continue;
                const QUrl name(QStringLiteral("ftpicture:%1").arg(pictureNumber++));
                const QSizeF shown(picture->width() * unitsPerInch, picture->height() * unitsPerInch);
                if (drawings && picture->drawing() && !picture->drawingSource().isEmpty()) {
                    QTextCharFormat object;
                    object.setObjectType(richtext_drawings::kObjectType);
                    object.setProperty(richtext_drawings::kIndexProperty, qlonglong(drawings->items.size()));
                    drawings->items.push_back({picture->drawing(), picture->drawingSource(), shown});
                    cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
                    continue;
                }
                out.addResource(
                    QTextDocument::ImageResource, name,
                    QVariant(paged ? picture->picture() : ScreenPicture(picture->picture(), shown, devicePixelRatio)));
                QTextImageFormat image;
                image.setName(name.toString());
                image.setWidth(shown.width());
                image.setHeight(shown.height());
                cursor.insertImage(image);
            }
        }
    }
}

} // namespace

class FormattedText::Impl {
public:
    QTextEdit* view = nullptr;                 // the normal view
    richtext_drawings::DrawnPictures drawings; // the paged pictures drawn from their drawings (outlives paged)
    QTextDocument paged;                       // the paginated composition (page view and print)
    uint64_t pagedRevision = ~uint64_t(0);
    uint64_t viewRevision = ~uint64_t(0);
    double viewScale = 0;
    double viewRatio = 0; // the device-pixel ratio the view's pictures were made for
    bool composeQueued = false;
    bool opened = false;
    QPointer<FTScrollbar> vertical;
    QPointer<FTScrollbar> horizontal;
    QColor background = Qt::white;
    QColor border = QColor(0xA0, 0xA0, 0xA0);
    bool drawBorder = false;
};

FormattedText::FormattedText(QWidget* parent)
    : QWidget(parent), mDoc(std::make_unique<FTDocument>()), mImpl(std::make_unique<Impl>()) {
    mImpl->paged.documentLayout()->setPaintDevice(&PointDevice());
    mImpl->paged.documentLayout()->registerHandler(richtext_drawings::kObjectType, &mImpl->drawings);
    mImpl->view = new QTextEdit(this);
    mImpl->view->setReadOnly(true);
    mImpl->view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mImpl->view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mImpl->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mImpl->view->setLineWrapMode(QTextEdit::WidgetWidth);
    mImpl->view->setFrameShape(QFrame::NoFrame);
    mImpl->view->setTabChangesFocus(true); // Tab moves the focus, never into the text
    mImpl->view->viewport()->setMouseTracking(true);
    mImpl->view->viewport()->installEventFilter(this);
    mImpl->view->hide();
    setMouseTracking(true);
    installEventFilter(this);
    mDoc->setChangedCallback([this] {
        if (mImpl->composeQueued)
            return;
        mImpl->composeQueued = true;
        QTimer::singleShot(0, this, [this] {
            mImpl->composeQueued = false;
            update(true, true, 0);
        });
    });
}

FormattedText::~FormattedText() { mDoc->setChangedCallback({}); }

void FormattedText::setMode(Mode mode) {
    mMode = mode;
    mImpl->view->setVisible(mode != PageView);
    resize();
    update(true, true, 0);
}

void FormattedText::setReadOnly(bool readOnly) { mReadOnly = readOnly; }

void FormattedText::setDefaultFont(const QString& family, double points) {
    if (!family.isEmpty())
        mDefaultFont = family;
    if (std::isfinite(points) && points > 0)
        mDefaultFontSize = points;
    mImpl->pagedRevision = mImpl->viewRevision = ~uint64_t(0);
}

void FormattedText::setBackgroundColor(const QColor& colour) {
    mImpl->background = colour;
    QPalette palette = mImpl->view->palette();
    palette.setColor(QPalette::Base, colour);
    mImpl->view->setPalette(palette);
    QWidget::update();
}

void FormattedText::setBorder(bool drawn, const QColor& colour) {
    mImpl->drawBorder = drawn;
    mImpl->border = colour;
    resize();
}

void FormattedText::setText(const QString& text) {
    mDoc->clear();
    if (!text.isEmpty()) {
        auto run = std::make_unique<FTStyleRun>();
        run->setText(text);
        mDoc->addNewParagraph()->addObject(std::move(run));
    }
}

void FormattedText::update(bool recompose, bool redraw, int64_t /*fromParagraph*/) {
    if (recompose) {
        // The paged composition is brought up to date when pages are counted or drawn; the view at once.
        QTextEdit* view = mImpl->view;
        const double ratio = view->devicePixelRatioF();
        if (mMode != PageView &&
            (mImpl->viewRevision != mDoc->revision() || mImpl->viewScale != mScale || mImpl->viewRatio != ratio)) {
            const int value = view->verticalScrollBar()->value();
            const double pointFactor = mScale * kUnitsPerInch / std::max(1, view->logicalDpiY());
            Compose(*view->document(), *mDoc, kUnitsPerInch * mScale, pointFactor, false, mDefaultFont,
                    mDefaultFontSize, ratio);
            mImpl->viewRevision = mDoc->revision();
            mImpl->viewScale = mScale;
            mImpl->viewRatio = ratio;
            view->verticalScrollBar()->setValue(value);
        }
        resize();
    }
    if (redraw) {
        mImpl->view->viewport()->update();
        QWidget::update();
    }
}

void FormattedText::resize() {
    const int frame = mImpl->drawBorder ? 1 : 0;
    QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    QWidget* parent = parentWidget();
    auto place = [&](FTScrollbar* bar, bool vertical) {
        if (!bar || !bar->isVisible() || !bar->parentWidget())
            return;
        const int thickness = vertical ? bar->sizeHint().width() : bar->sizeHint().height();
        QRect local = vertical ? QRect(inner.right() + 1 - thickness, inner.top(), thickness, inner.height())
                               : QRect(inner.left(), inner.bottom() + 1 - thickness, inner.width(), thickness);
        if (vertical)
            inner.setRight(inner.right() - thickness);
        else
            inner.setBottom(inner.bottom() - thickness);
        const QPoint origin = bar->parentWidget()->mapFromGlobal(mapToGlobal(local.topLeft()));
        bar->setGeometry(QRect(origin, local.size()));
        bar->raise();
    };
    Q_UNUSED(parent);
    place(mImpl->vertical, true);
    place(mImpl->horizontal, false);
    mImpl->view->setGeometry(inner);

    // Scroll ranges: the view's own bars for the normal view, the stacked pages for the page view.
    if (mMode == PageView) {
        const double scale = mScale;
        const int pages = pageCount();
        const int pageHeight = int(std::ceil(mDoc->getPageHeight() * kUnitsPerInch * scale));
        const int pageWidth = int(std::ceil(mDoc->getPageWidth() * kUnitsPerInch * scale));
        const int total = pages * (pageHeight + kPageGap) + kPageGap;
        if (mImpl->vertical) {
            mImpl->vertical->setRange(0, std::max(0, total - inner.height()));
            mImpl->vertical->setPageStep(std::max(1, inner.height()));
        }
        if (mImpl->horizontal) {
            mImpl->horizontal->setRange(0, std::max(0, pageWidth + 2 * kPageGap - inner.width()));
            mImpl->horizontal->setPageStep(std::max(1, inner.width()));
        }
    }
}

void FormattedText::setScale(double scale, bool update) {
    if (!FiniteScale(scale) || mMode == EditView || mMode == SingleView)
        return;
    mScale = scale;
    mDisplayScale = std::max(scale, 1.0);
    if (update)
        this->update(true, true, 0);
}

int FormattedText::pageCount() {
    if (mImpl->pagedRevision != mDoc->revision()) {
        Compose(mImpl->paged, *mDoc, kUnitsPerInch, 1.0, true, mDefaultFont, mDefaultFontSize, 1.0, &mImpl->drawings);
        mImpl->pagedRevision = mDoc->revision();
    }
    return std::max(1, mImpl->paged.pageCount());
}

void FormattedText::drawPage(QPainter& painter, int page, double scale, bool printing) {
    const int pages = pageCount();
    if (page < 0 || page >= pages || !FiniteScale(scale))
        return;
    const QSizeF size = mImpl->paged.pageSize();
    painter.save();
    painter.scale(scale, scale);
    if (!printing) {
        // On screen a picture rarely lands on whole device pixels: resampled smoothly, no thin stroke is lost.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    }
    painter.translate(0, -page * size.height());
    mImpl->paged.drawContents(&painter, QRectF(0, page * size.height(), size.width(), size.height()));
    painter.restore();
    if (PostPageDraw) {
        painter.save();
        PostPageDraw(*this, painter, FTPage(page, size.width() * scale, size.height() * scale), printing, scale);
        painter.restore();
    }
}

int FormattedText::print(QPainter& painter, QPrinter& printer, int first, int last) {
    const int pages = pageCount();
    if (first == -1 && last == -1) {
        first = 0;
        last = pages - 1;
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = printer.fromPage() - 1;
            last = printer.toPage() > 0 ? printer.toPage() - 1 : pages - 1;
        }
    }
    first = std::max(first, 0);
    last = std::min(last, pages - 1);
    const double scale = printer.resolution() / kUnitsPerInch;
    // The painter's origin is the printer's printable area unless it prints the full page; the pages are laid
    // out on the paper, so their origin is the paper's corner.
    const QPoint paper =
        printer.fullPage() ? QPoint() : -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
    int printed = 0;
    for (int page = first; page <= last; ++page) {
        if (printed > 0 && !printer.newPage())
            break;
        painter.save();
        painter.translate(paper);
        drawPage(painter, page, scale, true);
        painter.restore();
        ++printed;
    }
    return printed;
}

bool FormattedText::isEditItemEnabled(EditItem item) const {
    // The document changes only through its model; the view offers selection and Copy.
    return item == EditItem::Copy && mMode != PageView && mImpl->view->textCursor().hasSelection();
}

void FormattedText::edit(EditItem item) {
    if (item == EditItem::Copy && mMode != PageView)
        mImpl->view->copy();
}

void FormattedText::selectAll() { mImpl->view->selectAll(); }

QString FormattedText::selectedText() const {
    QString text = mImpl->view->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void FormattedText::open() {
    if (mImpl->opened)
        return;
    mImpl->opened = true;
    if (GetVerticalScrollbar)
        mImpl->vertical = GetVerticalScrollbar(*this);
    if (GetHorizontalScrollbar)
        mImpl->horizontal = GetHorizontalScrollbar(*this);
    QScrollBar* own[2] = {mImpl->view->verticalScrollBar(), mImpl->view->horizontalScrollBar()};
    FTScrollbar* given[2] = {mImpl->vertical, mImpl->horizontal};
    for (int i = 0; i < 2; ++i) {
        FTScrollbar* bar = given[i];
        if (!bar)
            continue;
        QScrollBar* inner = own[i];
        connect(inner, &QScrollBar::rangeChanged, bar, [this, bar, inner](int min, int max) {
            if (mMode != PageView) {
                bar->setRange(min, max);
                bar->setPageStep(inner->pageStep());
            }
        });
        connect(inner, &QScrollBar::valueChanged, bar, [this, bar](int value) {
            if (mMode != PageView)
                bar->setValue(value);
        });
        connect(bar, &QScrollBar::valueChanged, this, [this, inner](int value) {
            if (mMode != PageView)
                inner->setValue(value);
            else
                QWidget::update();
        });
        bar->setRange(inner->minimum(), inner->maximum());
        bar->setPageStep(inner->pageStep());
    }
    resize();
}

QTextEdit* FormattedText::normalView() const { return mImpl->view; }

void FormattedText::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    open();
    update(true, true, 0);
}

void FormattedText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resize();
}

void FormattedText::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    resize();
}

void FormattedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), mImpl->background);
    if (mMode == PageView) {
        const double scale = mScale;
        const int pageHeight = int(std::ceil(mDoc->getPageHeight() * kUnitsPerInch * scale));
        const int top = mImpl->vertical ? mImpl->vertical->value() : 0;
        const int left = mImpl->horizontal ? mImpl->horizontal->value() : 0;
        const int pages = pageCount();
        for (int page = 0; page < pages; ++page) {
            const int y = kPageGap + page * (pageHeight + kPageGap) - top;
            if (y > height() || y + pageHeight < 0)
                continue;
            painter.save();
            painter.translate(kPageGap - left, y);
            drawPage(painter, page, scale, false);
            painter.restore();
        }
    }
    if (mImpl->drawBorder) {
        painter.setPen(mImpl->border);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

bool FormattedText::eventFilter(QObject* watched, QEvent* event) {
    // The pointer shape set on the control holds over its text view too (the view would keep its text beam).
    if (watched == this && event->type() == QEvent::CursorChange)
        mImpl->view->viewport()->setCursor(cursor());
    const bool ours = watched == this || watched == mImpl->view->viewport();
    if (ours && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
        if (event->type() == QEvent::MouseMove && MouseMove)
            MouseMove(*this, at.x(), at.y());
        else if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton && SingleClick)
            SingleClick(*this, at.x(), at.y());
    }
    return QWidget::eventFilter(watched, event);
}

#include "FormattedText.moc"
