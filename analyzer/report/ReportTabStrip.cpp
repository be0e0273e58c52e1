/*
 * Lays out, draws and hit-tests a row of tabs. TabRect works out each position from the captions
 * and the current font, and both painting and TabAt use it, so what is drawn and what can be
 * clicked agree. A mouse release goes through TabAt to SetTabValue, which repaints and then emits
 * ValueChanged.
 */
#include "analyzer/report/ReportTabStrip.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kTabPadding = 14; // space on each side of a caption
constexpr int kTabGap = 2;
constexpr int kFirstTabLeft = 12;
} // namespace

ReportTabStrip::ReportTabStrip(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

// The selected index is left alone, so after a shorter list it may lie past the last tab; then no
// tab is drawn active.
void ReportTabStrip::SetTabNames(const QString& names) {
    mNames.clear();
    for (const QString& piece : names.trimmed().split(u','))
        if (!piece.trimmed().isEmpty())
            mNames << piece.trimmed();
    QWidget::update();
}

QString ReportTabStrip::TabName(int index) const {
    return index >= 0 && index < mNames.size() ? mNames.at(index) : QString();
}

// The value is not checked against the tabs. It is stored and repainted before the signal, so
// slots already read the new value.
void ReportTabStrip::SetTabValue(int value) {
    mValue = value;
    repaint();
    emit ValueChanged();
}

// Captions 40 and 50 pixels wide give tabs at 12 and 82, 68 and 78 wide. An unknown index gives an
// empty rectangle.
QRect ReportTabStrip::TabRect(int index) const {
    const QFontMetrics metrics(font());
    int left = kFirstTabLeft;
    for (int i = 0; i < mNames.size(); ++i) {
        const int width = metrics.horizontalAdvance(mNames.at(i)) + 2 * kTabPadding;
        if (i == index)
            return QRect(left, 1, width, height() - 2);
        left += width + kTabGap;
    }
    return {};
}

int ReportTabStrip::TabAt(const QPoint& point) const {
    for (int i = 0; i < mNames.size(); ++i)
        if (TabRect(i).contains(point))
            return i;
    return -1;
}

void ReportTabStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The panel area under the tabs: its top edge runs through the middle of the strip.
    const QRectF panel(0.5, height() / 2 + 0.5, width() - 1.0, height());
    painter.setPen(Color_Border);
    painter.setBrush(Color_BG);
    painter.drawRoundedRect(panel, BorderCornerRadius, BorderCornerRadius);
    for (int i = 0; i < mNames.size(); ++i) {
        const bool active = i == mValue;
        const QRectF tab = QRectF(TabRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(active ? Color_Tab_Border_Active : Color_Tab_Border_Inactive);
        painter.setBrush(active ? Color_Tab_Active : Color_Tab_Inactive);
        painter.drawRoundedRect(tab, TabBorderRadius, TabBorderRadius);
        painter.setPen(active ? Color_Text_Active : Color_Text_Inactive);
        painter.drawText(tab, Qt::AlignCenter, mNames.at(i));
    }
}

void ReportTabStrip::mouseReleaseEvent(QMouseEvent* event) {
    // Only the release point counts, not where the press began. Gaps between tabs give -1 and are
    // ignored, and a click on the selected tab emits nothing.
    const int tab = TabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && tab >= 0 && tab != mValue)
        SetTabValue(tab);
}
