/*
 * Draws a strip of tabs that wraps into centred rows over a rounded panel, and turns mouse input
 * into selection and hover signals. The panel owns its tabs in mTabs, while mRows holds plain
 * pointers to them, so rows must be dropped before a tab is destroyed. Painting goes through
 * Compose and Repaint, which rebuild the rows, draw them into mBuffer and record where they
 * landed. Hit testing reads those recorded positions, so it reflects the last composition rather
 * than later changes to the tabs.
 */
#include "analyzer/windows/controls/GraffitiAquaTabPanelDeux.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Drops the fraction before limiting to a colour channel's range: 99.9 becomes 99 and 295 becomes
// 255.
int Clamped(double value) { return std::clamp(int(value), 0, 255); }

// The arc is the full corner diameter, so 7 gives a radius of 3.5. Zero or less gives square
// corners.
QPainterPath RoundRect(double left, double top, double width, double height, int arc) {
    QPainterPath path;
    if (arc > 0)
        path.addRoundedRect(QRectF(left, top, width, height), arc / 2.0, arc / 2.0);
    else
        path.addRect(QRectF(left, top, width, height));
    return path;
}

} // namespace

GraffitiAquaTabPanelDeux::GraffitiAquaTabPanelDeux(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GraffitiAquaTabPanelDeux"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends move events only while a button is held, and the hover signals
    // would depend on dragging.
    setMouseTracking(true);
    mColours.fill(QColor(0, 0, 0));
}

GraffitiAquaTabPanelDeux::~GraffitiAquaTabPanelDeux() = default;

// The tab must not be null. The plain pointer is taken first because the move empties the
// unique_ptr, and SetParent runs once the tab is in the list with its index set.
void GraffitiAquaTabPanelDeux::AddTab(std::unique_ptr<Tab> tab) {
    tab->Index = TabCount();
    Tab* added = tab.get();
    mTabs.push_back(std::move(tab));
    added->SetParent(this);
}

void GraffitiAquaTabPanelDeux::AddTab(const QStringList& names) {
    for (const QString& name : names)
        AddTab(std::make_unique<Tab>(name.trimmed()));
}

// Empty pieces are kept, so "A,,B" makes three tabs, the middle one with an empty name.
void GraffitiAquaTabPanelDeux::AddTab(const QString& commaSeparated) { AddTab(commaSeparated.split(u',')); }

// An index equal to TabCount() appends; anything outside 0 to TabCount() throws before the list is
// touched. Pointers in mRows stay valid, since the insertion moves the owners and not the tabs
// themselves.
void GraffitiAquaTabPanelDeux::InsertTab(int index, std::unique_ptr<Tab> tab) {
    if (index < 0 || index > TabCount())
        throw std::out_of_range("InsertTab: no such position");
    Tab* inserted = tab.get();
    mTabs.insert(mTabs.begin() + index, std::move(tab));
    inserted->SetParent(this);
    Fix_Indices();
}

void GraffitiAquaTabPanelDeux::RemoveTab(int index) {
    if (index < 0 || index >= TabCount())
        return;
    // The rows of the last composition still point at it.
    mRows.clear();
    mTabs.erase(mTabs.begin() + index);
    Fix_Indices();
}

void GraffitiAquaTabPanelDeux::RemoveAllTabs() {
    mRows.clear();
    while (!mTabs.empty())
        mTabs.pop_back();
}

GraffitiAquaTabPanelDeuxTab* GraffitiAquaTabPanelDeux::TabAtIndex(int index) const {
    return index >= 0 && index < TabCount() ? mTabs[size_t(index)].get() : nullptr;
}

QString GraffitiAquaTabPanelDeux::TabName(int index) const {
    const Tab* tab = TabAtIndex(index);
    return tab ? tab->Text() : QString();
}

// Blank pieces are skipped here, so "A,,B" adds two tabs where AddTab would add three. A kept
// piece is passed on with its surrounding spaces.
void GraffitiAquaTabPanelDeux::SetTabNames(const QString& names) {
    mTabNames = names;
    for (const QString& piece : names.trimmed().split(u','))
        if (!piece.trimmed().isEmpty())
            AddTab(std::make_unique<Tab>(piece));
}

// The value is stored before the signal, so a slot reading it sees the new one. ValueChanged is
// emitted even when the value is the same; mouseReleaseEvent does its own check for that.
void GraffitiAquaTabPanelDeux::SetTabValue(int value) {
    mValue = value;
    RequestRepaint();
    emit ValueChanged();
}

void GraffitiAquaTabPanelDeux::SetBorderCornerRadius(int radius) {
    mBorderCornerRadius = radius;
    RequestRepaint();
}

void GraffitiAquaTabPanelDeux::SetTabBorderRadius(int radius) {
    mTabBorderRadius = radius;
    RequestRepaint();
}

void GraffitiAquaTabPanelDeux::SetColor(Colour which, const QColor& colour) {
    mColours[size_t(which)] = colour;
    RequestRepaint();
}

void GraffitiAquaTabPanelDeux::SetReportLook() {
    SetColor(Colour::BG, QColor(41, 41, 41));
    SetColor(Colour::Border, QColor(32, 32, 32));
    SetColor(Colour::Tab_Active, QColor(123, 187, 251));
    SetColor(Colour::Tab_Border_Active, QColor(19, 28, 122));
    SetColor(Colour::Tab_Border_Inactive, QColor(115, 115, 115));
    SetColor(Colour::Tab_Inactive, QColor(228, 228, 228));
    SetColor(Colour::Text_Active, QColor(0, 0, 0));
    SetColor(Colour::Text_Inactive, QColor(0, 0, 0));
    SetBorderCornerRadius(5);
    SetTabBorderRadius(7);
    // Needed for the colours above to last: with system colours on, Repaint calls Colors_Set,
    // which overwrites the whole palette.
    SetUseSystemColors(false);
}

// The values are positional and must follow the order of the Colour enumerators, because SetColor
// indexes the array by them. Writing the array directly avoids requesting a repaint from within
// Repaint.
void GraffitiAquaTabPanelDeux::Colors_Set() {
    mColours = {QColor(225, 225, 225), QColor(170, 170, 170), QColor(123, 187, 251), QColor(19, 28, 122),
                QColor(115, 115, 115), QColor(228, 228, 228), QColor(0, 0, 0),       QColor(0, 0, 0)};
}

void GraffitiAquaTabPanelDeux::Fix_Indices() {
    for (size_t i = 0; i < mTabs.size(); ++i)
        mTabs[i]->Index = int(i);
}

// Fills rows greedily in tab order. With a width of 210, 200 is available: three tabs of 80 put
// two in the first row, as 160 + 80 exceeds 200, and the third in the next.
void GraffitiAquaTabPanelDeux::TabsToRows() {
    mRows.clear();
    const int available = width() - 10;
    auto current = std::make_unique<Row>();
    int used = 0;
    for (const auto& tab : mTabs) {
        const int w = tab->Width();
        // The emptiness check gives a tab wider than the available space a row of its own instead
        // of leaving an empty row before it.
        if (!current->Tabs.empty() && available < used + w) {
            mRows.push_back(std::move(current));
            current = std::make_unique<Row>();
            used = 0;
        }
        current->Tabs.push_back(tab.get());
        used += w;
    }
    // Pushed even when empty, so a panel without tabs still gets one row, and Repaint skips it by
    // its size.
    mRows.push_back(std::move(current));
}

void GraffitiAquaTabPanelDeux::Draw_BackDrop() {
    const int W = mBuffer.Width(), H = mBuffer.Height(), r = mBorderCornerRadius;
    QImage& mask = mBuffer.Mask();
    mask.fill(Qt::white);
    // The panel begins halfway down the first row, so the tabs straddle its top edge: a row 24
    // high puts that edge at 12.
    const int f = mRows.empty() ? 0 : mRows.front()->Height() / 2;
    QPainter image(&mBuffer.Image());
    image.fillPath(RoundRect(1, f, W - 2, H - f, r), Color_BG());
    // The border shadow: three lines of the border colour fading downwards.
    MaskedPicture shadow(W, 3);
    if (!shadow.IsNull()) {
        shadow.Image().fill(Color_Border());
        QImage& levels = shadow.Mask();
        for (int y = 0; y < 3; ++y) {
            const int level = 100 + 50 * y;
            for (int x = 0; x < W; ++x)
                levels.setPixel(x, y, qRgb(level, level, level));
        }
        image.drawImage(0, f + 1, shadow.Composed());
    }
    // The half-pixel offset centres the one-pixel outline on whole pixels.
    image.setPen(Color_Border());
    image.setBrush(Qt::NoBrush);
    image.drawPath(RoundRect(0.5, f + 0.5, W - 1, H - f - 1, r));
    // In the mask, white hides and black shows, so this reveals the panel shape and leaves the
    // area above it and outside its corners hidden.
    QPainter(&mask).fillPath(RoundRect(0, f, W, H - f, r), Qt::black);
}

void GraffitiAquaTabPanelDeux::Repaint() {
    // Rows come first because Draw_BackDrop takes the panel's top edge from the first row's
    // height.
    TabsToRows();
    if (mUseSystemColors)
        Colors_Set();
    Draw_BackDrop();
    int y = 0;
    bool first = true;
    for (const auto& row : mRows) {
        const int rowWidth = row->Width(), rowHeight = row->Height();
        if (rowWidth > 0 && rowHeight > 0) {
            MaskedPicture picture = row->Draw();
            row->X = int(mBuffer.Width() / 2.0 - picture.Width() / 2.0);
            // Later rows overlap the one above by a pixel. Two rows 24 high start at 0 and 23,
            // leaving y at 47 and the control top at 57.
            if (!first)
                y -= 1;
            row->Y = y;
            // The row's shadow: a third-opaque black rounded rectangle one pixel taller than the row.
            MaskedPicture shadow(rowWidth, rowHeight + 1);
            if (!shadow.IsNull()) {
                shadow.Image().fill(Qt::black);
                QImage& levels = shadow.Mask();
                QPainter(&levels).fillPath(RoundRect(0, 0, rowWidth, rowHeight + 1, mTabBorderRadius),
                                           QColor(168, 168, 168));
                shadow.DrawOnto(mBuffer.Image(), {row->X, y});
            }
            picture.DrawOnto(mBuffer.Image(), {row->X, y});
            // The upper half of the first row lies above the panel, where the mask is still white;
            // it shows only once the row's own mask is merged in.
            picture.DrawMaskThroughItself(mBuffer.Mask(), {row->X, y});
            y += rowHeight;
        }
        first = false;
    }
    // Signalled only on a change, so repeated paints stay quiet. The signal can arrive during a
    // paint event, since paintEvent composes.
    if (mControlTop != y + 10) {
        mControlTop = y + 10;
        emit ControlTopChanged();
    }
}

// The buffer is reallocated only when the widget's size changed. A null buffer is returned
// undrawn, leaving the rows and control top as they were.
const MaskedPicture& GraffitiAquaTabPanelDeux::Compose() {
    if (mBuffer.Width() != width() || mBuffer.Height() != height())
        mBuffer = MaskedPicture(width(), height());
    if (!mBuffer.IsNull())
        Repaint();
    return mBuffer;
}

void GraffitiAquaTabPanelDeux::paintEvent(QPaintEvent*) {
    // Must be read before Compose, which brings the buffer to the widget's size and would make
    // this false.
    const bool replaced = mBuffer.Width() != width() || mBuffer.Height() != height();
    Compose();
    QPainter painter(this);
    if (replaced) {
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(0, 0, width(), mControlTop, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (!mBuffer.IsNull())
        painter.drawImage(0, 0, mBuffer.Composed());
}

// Edges count as inside on both sides, so on a shared edge the earlier tab or row wins: with tabs
// at 0 and 50, each 50 wide, x = 50 hits the first. Returns -1 when no rows have been composed.
int GraffitiAquaTabPanelDeux::TabAt(const QPoint& point) const {
    const int x = point.x(), y = point.y();
    for (const auto& row : mRows)
        for (const Tab* tab : row->Tabs)
            if (row->Y <= y && y <= row->Y + tab->Height() && row->X + tab->X <= x &&
                x <= row->X + tab->X + tab->Width())
                return tab->Index;
    return -1;
}

QRect GraffitiAquaTabPanelDeux::TabRect(int index) const {
    for (const auto& row : mRows)
        for (const Tab* tab : row->Tabs)
            if (tab->Index == index)
                return QRect(row->X + tab->X, row->Y, tab->Width(), tab->Height());
    return {};
}

// Accepting the press keeps it from passing to the parent, so the matching release is delivered to
// this widget.
void GraffitiAquaTabPanelDeux::mousePressEvent(QMouseEvent* event) { event->accept(); }

// Leaving is reported before entering: moving from tab 1 to tab 2 emits MouseExitTab(1), then
// MouseEnterTab(2). Moves within the same tab emit nothing.
void GraffitiAquaTabPanelDeux::mouseMoveEvent(QMouseEvent* event) {
    const int t = TabAt(event->position().toPoint());
    if (t == mLastMouseOver)
        return;
    if (t >= 0) {
        if (mLastMouseOver != -1)
            emit MouseExitTab(mLastMouseOver);
        emit MouseEnterTab(t);
        mLastMouseOver = t;
    } else {
        // Here t is -1 and differs from the stored value, so the stored value is a real tab index.
        emit MouseExitTab(mLastMouseOver);
        mLastMouseOver = -1;
    }
}

// Only the release position decides the selection. Releasing on the selected tab or beside the
// tabs changes nothing.
void GraffitiAquaTabPanelDeux::mouseReleaseEvent(QMouseEvent* event) {
    const int t = TabAt(event->position().toPoint());
    if (t >= 0 && t != mValue)
        SetTabValue(t);
}

// After the reset, the first move onto a tab reports MouseEnterTab even if it was the last one
// hovered.
void GraffitiAquaTabPanelDeux::enterEvent(QEnterEvent*) { mLastMouseOver = -1; }

void GraffitiAquaTabPanelDeux::leaveEvent(QEvent*) { mLastMouseOver = -1; }

// Channels are limited separately, so (10, 100, 200) darkened by 40 gives (0, 60, 160). The result
// is opaque whatever the input's alpha.
QColor GraffitiAquaTabPanelDeux::Color_Darken(const QColor& colour, int amount) {
    return QColor(Clamped(colour.red() - amount), Clamped(colour.green() - amount), Clamped(colour.blue() - amount));
}

QColor GraffitiAquaTabPanelDeux::Color_Lighten(const QColor& colour, int amount) {
    return QColor(Clamped(colour.red() + amount), Clamped(colour.green() + amount), Clamped(colour.blue() + amount));
}

void GraffitiAquaTabPanelDeux::Draw_Gradient(QPainter& g, QSize size, const QColor& first, const QColor& second,
                                             bool vertical) {
    const double W = size.width(), H = size.height();
    const double extent = vertical ? H : W;
    if (extent <= 0)
        return;
    // The second colour lies at t = 0 and the first at the far end. With an extent of 100,
    // channels 200 and 100 give 25 + 100 = 125 at t = 25.
    const auto mix = [&](int a, int b, double t) { return Clamped(b * (extent - t) / extent + a * t / extent); };
    for (int t = int(extent); t >= 0; --t) {
        g.setPen(QColor(mix(first.red(), second.red(), t), mix(first.green(), second.green(), t),
                        mix(first.blue(), second.blue(), t)));
        if (vertical)
            g.drawLine(QPointF(0, t), QPointF(W, t));
        else
            g.drawLine(QPointF(t, 0), QPointF(t, H));
    }
}

void GraffitiAquaTabPanelDeux::Draw_RoundRectGradient(QPainter& g, QSize size, const QColor& first,
                                                      const QColor& second, int x, int y, int arc) {
    const double H = size.height();
    g.fillRect(QRect(QPoint(0, 0), size), second);
    if (H <= 0)
        return;
    int d = 0, w = size.width(), h = size.height();
    const auto mix = [&](int a, int b, int i) { return Clamped(b * (H - i) / H + a * i / (H / 2)); };
    // Nested shapes are painted from the outside in, each covering the middle of the last. A
    // height of 40 gives 11 shapes, the innermost inset by 10 and 20 high.
    for (int i = 0; i <= H / 2; i += 2) {
        const QColor ring(mix(first.red(), second.red(), i), mix(first.green(), second.green(), i),
                          mix(first.blue(), second.blue(), i));
        g.fillPath(RoundRect(x + d, y + d, w, h, arc), ring);
        ++d;
        w -= 2;
        h -= 2;
    }
}
