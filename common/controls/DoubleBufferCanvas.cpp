/*
 * Runs the opening and painting of a canvas in a fixed order: the first show or paint opens it and
 * chooses direct or buffered drawing, and each paint lets a subclass resize the canvas before
 * drawing. The version query is shared by all canvases and read at opening, so it must be set
 * before a canvas opens to affect it.
 */
#include "common/controls/DoubleBufferCanvas.h"

#include <QPainter>

namespace {
DoubleBufferCanvas::VersionQuery& Query() {
    static DoubleBufferCanvas::VersionQuery query;
    return query;
}
} // namespace

DoubleBufferCanvas::DoubleBufferCanvas(QWidget* parent) : QWidget(parent) {}

DoubleBufferCanvas::VersionQuery DoubleBufferCanvas::SetVersionQuery(VersionQuery query) {
    VersionQuery previous = std::move(Query());
    Query() = std::move(query);
    return previous;
}

void DoubleBufferCanvas::Redraw() { update(); }

QImage& DoubleBufferCanvas::Graphics() {
    CheckBackBuffer();
    return mBackBuffer;
}

void DoubleBufferCanvas::CheckBackBuffer() {
    // A new buffer starts with undefined pixels, and the minimum of 1 matters because a QImage
    // with a zero side is null.
    if (mBackBuffer.isNull() || mBackBuffer.width() < width() || mBackBuffer.height() < height())
        mBackBuffer = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
}

void DoubleBufferCanvas::EnsureOpened() {
    if (mOpened)
        return;
    // Set before the call, so that a show or paint arising inside Event_Open does not open the
    // canvas again.
    mOpened = true;
    Event_Open();
}

void DoubleBufferCanvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    EnsureOpened();
}

void DoubleBufferCanvas::Event_Open() {
    const std::optional<int64_t> version = Query() ? Query()() : std::nullopt;
    if (version)
        mDoubleBuffer = *version < 0x1000;
    // Qt then leaves the background unerased; Event_Paint fills the buffer with the window colour
    // instead.
    if (mDoubleBuffer)
        setAttribute(Qt::WA_OpaquePaintEvent);
    Open();
}

bool DoubleBufferCanvas::ChangeSize(QPainter&, int64_t&, int64_t&) { return false; }

void DoubleBufferCanvas::paintEvent(QPaintEvent*) {
    EnsureOpened();
    QPainter g(this);
    Event_Paint(g);
}

void DoubleBufferCanvas::Event_Paint(QPainter& g) {
    bool repaintWindow = false;
    int64_t newWidth = 0;
    int64_t newHeight = 0;
    if (ChangeSize(g, newWidth, newHeight) && newWidth != 0 && newHeight != 0) {
        if (newWidth != width())
            resize(static_cast<int>(newWidth), height());
        if (newHeight != height()) {
            repaintWindow = newHeight > height();
            resize(width(), static_cast<int>(newHeight));
        }
    }
    if (!mDoubleBuffer) {
        Paint(g);
    } else {
        QImage& buffer = Graphics();
        {
            // The inner scope ends this painter before the buffer is drawn to the canvas.
            QPainter back(&buffer);
            back.fillRect(0, 0, width(), height(), palette().color(QPalette::Window));
            back.setPen(Qt::black);
            Paint(back);
        }
        g.drawImage(QRect(0, 0, width(), height()), buffer);
    }
    if (repaintWindow)
        window()->update();
}
