#include "analyzer/windows/testwindows/wndPatch.h"

#include "analyzer/texts/Ravel_Strings1.h"
#include "common/dialogs/WindowPlacement.h"

#include <QFontDatabase>
#include <QPainter>

#include <cmath>

namespace {

// Cell (column, row) of an n x n grid over the area; neighbouring cells share their edges, so the grid covers
// the whole area.
QRect Cell(const QRect& area, int n, int column, int row) {
    const int left = area.left() + area.width() * column / n, right = area.left() + area.width() * (column + 1) / n;
    const int top = area.top() + area.height() * row / n, bottom = area.top() + area.height() * (row + 1) / n;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QString Formatted(double value, int decimals) {
    return std::isfinite(value) ? QString::number(value, 'f', decimals) : QStringLiteral("-");
}

} // namespace

wndPatch::wndPatch() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("wndPatch"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
    Utils::PositionWindowOnThisDevice(this, TestWindows::MeasuredDisplay(), Utils::ePlacement::FullScreen);
}

void wndPatch::Refresh(bool now) {
    SingleInstance::Refresh(now);
    TestWindows::NotifyShown(Instance());
}

QPointF wndPatch::RelativeCellCentre(int cell) const {
    const int n = std::max(patchline, 1);
    return {(cell % n + 0.5) / n, (cell / n + 0.5) / n};
}

void wndPatch::Draw(QPainter& painter, const QRect& area) const {
    if (checkboard) {
        const QColor other = patchcolorNS.redF() > 0.5 ? QColor(0, 0, 0) : QColor(255, 255, 255);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                painter.fillRect(Cell(area, 3, column, row), (row + column) % 2 == 0 ? patchcolorNS : other);
        return;
    }
    if (uniformity) {
        painter.fillRect(area, Qt::black);
        if (patchline > 0 && patchnumber >= 0 && patchnumber < patchline * patchline)
            painter.fillRect(Cell(area, patchline, patchnumber % patchline, patchnumber / patchline), patchcolorNS);
        return;
    }
    if (showuniformityresult) {
        // Black text needs a light ground to be read.
        painter.fillRect(area, Qt::white);
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPixelSize(18);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (int cell = 0; cell < 9; ++cell) {
            const QString text = Ravel_Strings1::kMeasuredValue() + u' ' + Formatted(measuredluminance[cell], 0) +
                                 u'\n' + Ravel_Strings1::kDifferencePercentage() + u' ' +
                                 Formatted(differencepercentage[cell], 1) + u'%' + u'\n' + Ravel_Strings1::kIRE() +
                                 u' ' + QString::number(IREpercentage) + u'%';
            painter.drawText(Cell(area, 3, cell % 3, cell / 3), Qt::AlignCenter, text);
        }
        return;
    }
    painter.fillRect(area, patchcolorNS);
}

void wndPatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Draw(painter, rect());
}
