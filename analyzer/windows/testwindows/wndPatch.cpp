/*
 * Paints the measured display with whatever the public fields describe. A test sets the fields and
 * calls Refresh, which repaints and then notifies the shown-hook; Draw picks the mode, and
 * ShownColour follows the same choice between the two colours. Escape or a close from the window
 * system goes to TestWindows::CancelRun.
 */
#include "analyzer/windows/testwindows/wndPatch.h"

#include "analyzer/app/globals.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "common/dialogs/WindowPlacement.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace {

// Cell (column, row) of an n x n grid of whole-pixel cells anchored at the area's lower-left corner; rows count
// from the top of the grid.
QRect Cell(const QRect& area, int n, int column, int row) {
    // Integer division drops the remainder: a 1000 x 1000 area with n = 3 has cells of 333, row 0
    // starts at y = 1000 - 3 * 333 = 1, and column 2 ends one pixel short of the right edge.
    const int w = area.width() / n, h = area.height() / n;
    return QRect(area.left() + column * w, area.top() + area.height() - (n - row) * h, w, h);
}

// NaN and infinity are shown as a dash.
QString Formatted(double value, int decimals) {
    return std::isfinite(value) ? QString::number(value, 'f', decimals) : QStringLiteral("-");
}

} // namespace

wndPatch::wndPatch() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("wndPatch"));
    // Qt does not clear the background with this attribute, so Draw must cover every pixel; the
    // grid modes therefore fill the area black first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
    Utils::PositionWindowOnThisDevice(this, TestWindows::MeasuredDisplay(), Utils::ePlacement::FullScreen);
}

void wndPatch::Refresh(bool now) {
    SingleInstance::Refresh(now);
    TestWindows::NotifyShown(Instance());
}

// Cell 5 of a 3 x 3 grid is column 2, row 1, giving (2.5 / 3, 1.5 / 3), about (0.83, 0.5). The
// strip left by whole-pixel cells is not counted. A patchline below 1 is taken as 1.
QPointF wndPatch::RelativeCellCentre(int cell) const {
    const int n = std::max(patchline, 1);
    return {(cell % n + 0.5) / n, (cell / n + 0.5) / n};
}

bool wndPatch::AccuracyMode() const { return globals::currentthread == 6; }

QColor wndPatch::ShownColour() const {
    // Must keep to the order of modes in Draw, or the sensor would be told another colour than the
    // one painted.
    if (!checkboard && !uniformity && !showuniformityresult && AccuracyMode())
        return patchcolor;
    return patchcolorNS;
}

void wndPatch::Draw(QPainter& painter, const QRect& area) const {
    if (checkboard) {
        const QColor other = patchcolorNS.redF() > 0.5 ? QColor(0, 0, 0) : QColor(255, 255, 255);
        painter.fillRect(area, Qt::black);
        // An even sum of row and column marks the corners and the centre, as (0, 2) and (1, 1) do.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                painter.fillRect(Cell(area, 3, column, row), (row + column) % 2 == 0 ? patchcolorNS : other);
        return;
    }
    if (uniformity) {
        painter.fillRect(area, Qt::black);
        // A number outside the grid leaves the window wholly black.
        if (patchline > 0 && patchnumber >= 0 && patchnumber < patchline * patchline)
            painter.fillRect(Cell(area, patchline, patchnumber % patchline, patchnumber / patchline), patchcolorNS);
        return;
    }
    if (showuniformityresult) {
        painter.fillRect(area, Qt::black);
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSize(18);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QFontMetricsF metrics(font);
        const double textHeight = metrics.height();
        const int n = std::max(patchline, 1), cw = area.width() / n, ch = area.height() / n;
        // Nine is the size of both result arrays, whatever patchline says.
        for (int cell = 0; cell < 9; ++cell) {
            const int column = cell % n, row = cell / n;
            const QString lines[] = {Ravel_Strings1::kMeasuredValue() + u' ' + Formatted(measuredluminance[cell], 0),
                                     Ravel_Strings1::kDifferencePercentage() + u' ' +
                                         Formatted(differencepercentage[cell], 1) + u'%',
                                     Ravel_Strings1::kIRE() + u' ' + QString::number(IREpercentage) + u'%'};
            // Centres the three lines in the cell: with ch = 300 and a text height of 30, the
            // offset is (300 - 90) / 2 = 105, and row 1 adds 300 to make 405.
            const double baseline = (ch - 3 * textHeight) / 2 + row * ch;
            for (int line = 0; line < 3; ++line) {
                const double x = (cw - metrics.horizontalAdvance(lines[line])) / 2 + column * cw;
                painter.drawText(QPointF(area.left() + x, area.top() + baseline + line * textHeight), lines[line]);
            }
        }
        return;
    }
    painter.fillRect(area, AccuracyMode() ? patchcolor : patchcolorNS);
}

void wndPatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Draw(painter, rect());
}

void wndPatch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (wndProgress::Exists())
        wndProgress::Instance().KeepAbove(*this);
}

void wndPatch::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        TestWindows::CancelRun();
    event->accept();
}

void wndPatch::closeEvent(QCloseEvent* event) {
    // The program closes the window through Close, which hides it and sends no close event: a close of the shown
    // window comes from the window system.
    if (isVisible())
        TestWindows::CancelRun();
    event->accept();
}
