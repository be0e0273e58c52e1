/*
 * Paints a test patch as a plain colour or a picture and hides the pointer while it is over the
 * patch's middle. The setters store what Paint later reads, with mType choosing between DrawColor
 * and DrawImage. Enter, move and size changes all lead to ShowHideMouse, which works in window
 * coordinates; leaving, hiding and destroying the patch ask for the pointer back.
 */
#include "common/controls/Patch.h"

#include "common/controls/AppColorSpace.h"
#include "common/controls/CursorControl.h"
#include "platform/framework/RuntimeException.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

Patch::Patch(QWidget* parent) : DoubleBufferCanvas(parent) {
    // Without tracking, Qt sends move events only while a button is held, and the pointer would
    // not be checked as it glides over the patch.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The patch may be destroyed while it has the pointer hidden, so the pointer is asked for once
// more.
Patch::~Patch() { CursorControl::CursorShow(false); }

void Patch::SetColor(int64_t red, int64_t green, int64_t blue) {
    mRed = red;
    mGrn = green;
    mBlu = blue;
}

void Patch::SetImage(const QImage& image) { mImage = image; }
void Patch::SetMessage(const QString& message) { mMessage = message; }
void Patch::SetType(int64_t type) { mType = type; }

void Patch::Open() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateNSColorSpace();
}

void Patch::UpdateNSColorSpace() {
    m_colorspace.reset();
    try {
        m_colorspace = App::DoGetNSColorSpaceForWindow(window());
    } catch (const framework::RuntimeException&) {
        // An invalid colour space is still a stored value, unlike the empty optional that reset()
        // leaves.
        m_colorspace = QColorSpace();
    }
}

bool Patch::OverMiddle(const QRectF& rect, const QPointF& p) {
    // In a 200 x 100 rectangle at the origin the middle runs from about 66 to 132 across and 25 to
    // 75 down, so (100, 50) is inside and (50, 50) is not.
    return rect.left() + 0.33 * rect.width() <= p.x() && p.x() <= rect.left() + 0.66 * rect.width() &&
           rect.top() + 0.25 * rect.height() <= p.y() && p.y() <= rect.top() + 0.75 * rect.height();
}

void Patch::ShowHideMouse(const QPointF& windowPosition) {
    // The patch's rectangle is moved into the window's coordinates, the system windowPosition is
    // given in.
    const QRectF rect(QPointF(mapTo(window(), QPoint(0, 0))), QSizeF(size()));
    if (OverMiddle(rect, windowPosition))
        CursorControl::CursorHide(true);
    else
        CursorControl::CursorShow(false);
}

void Patch::ShowHideMouse() { ShowHideMouse(QPointF(window()->mapFromGlobal(QCursor::pos()))); }

bool Patch::ChangeSize(QPainter&, int64_t&, int64_t&) {
    // A new size moves the middle of the patch under a resting pointer, and no mouse event reports
    // that. The proposed width and height are left unchanged.
    ShowHideMouse();
    return true;
}

void Patch::Paint(QPainter& g) {
    if (mType == 0)
        DrawColor(g);
    else if (mType == 1)
        DrawImage(g);
}

void Patch::DrawColor(QPainter& g) {
    const QRect area(0, 0, g.device()->width(), g.device()->height());
    // Device values, written as they are: no colour matching applies to the fill.
    const auto channel = [](int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, 255)); };
    g.fillRect(area, QColor(channel(mRed), channel(mGrn), channel(mBlu)));
    const bool white = mRed == 255 && mGrn == 255 && mBlu == 255;
    if (!mMessage.isEmpty()) {
        // Black text on exact white, white text on every other colour.
        g.setPen(white ? Qt::black : Qt::white);
        g.drawText(QPointF(20, 20), mMessage);
    }
}

void Patch::DrawImage(QPainter& g) {
    // The grey shows around a picture smaller than the patch, and alone when no picture is set.
    g.fillRect(0, 0, g.device()->width(), g.device()->height(), QColor(192, 192, 192));
    if (!mImage.isNull())
        g.drawImage(QPoint(0, 0), mImage);
}

void Patch::Event_MouseEnter() { ShowHideMouse(); }
void Patch::Event_MouseExit() { CursorControl::CursorShow(false); }
void Patch::Event_MouseMove() { ShowHideMouse(); }
void Patch::Event_Close() { CursorControl::CursorShow(false); }

void Patch::enterEvent(QEnterEvent* event) {
    DoubleBufferCanvas::enterEvent(event);
    Event_MouseEnter();
}

void Patch::leaveEvent(QEvent* event) {
    DoubleBufferCanvas::leaveEvent(event);
    Event_MouseExit();
}

void Patch::mouseMoveEvent(QMouseEvent* event) {
    DoubleBufferCanvas::mouseMoveEvent(event);
    Event_MouseMove();
}

void Patch::hideEvent(QHideEvent* event) {
    DoubleBufferCanvas::hideEvent(event);
    Event_Close();
}
