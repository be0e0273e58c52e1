/*
 * Switches between the hand and magnifier tools, keeps the cursors and zoom mode in step, and
 * draws the magnifier cursor. The chosen tool lives in two flags, and a third lays a temporary
 * hand over the magnifier without changing them. Window and canvas are reached through optional
 * callbacks, and one that is not set is skipped.
 */
#include "calibrator/softproof/engine/ViewTools.h"

#include "calibrator/softproof/engine/NumberText.h"

#include <QPainter>
#include <QPainterPath>

namespace softproof {

void ViewTools::UpdateToolCluster(const QString& buttonName) {
    // Stopped while the tool changes; the last step starts it again from the resulting flags, so
    // an unknown name leaves the earlier tool's timer running as before.
    if (mControls.enableShiftTimer)
        mControls.enableShiftTimer(false);
    if (buttonName == QLatin1String(kHandButton)) {
        if (mControls.pressToolButton)
            mControls.pressToolButton(true);
        if (mControls.setWindowCursor)
            mControls.setWindowCursor(QCursor(Qt::OpenHandCursor));
        fIsMagnifierTool = false;
        fIsHandTool = true;
    } else if (buttonName == QLatin1String(kMagnifierButton)) {
        if (mControls.pressToolButton)
            mControls.pressToolButton(false);
        SetMagnifyCursor(true);
        fIsHandTool = false;
        fIsMagnifierTool = true;
    } else if (mControls.alert) {
        mControls.alert(QStringLiteral("Unknown tool button name...!"));
    }
    if (mControls.enableShiftTimer)
        mControls.enableShiftTimer(fIsMagnifierTool && fAllowShiftTimers);
}

void ViewTools::SetMagnifyCursor(bool enlarge) {
    if (mControls.setWindowCursor)
        mControls.setWindowCursor(MagnifyCursor(enlarge));
    // The mode is recorded even when no cursor callback is set.
    fMagnifyMode = enlarge ? 0 : 1;
}

void ViewTools::SetBothMagnifyCursors(bool enlarge) {
    SetMagnifyCursor(enlarge);
    if (mControls.canvasSetMagnifyCursor)
        mControls.canvasSetMagnifyCursor(enlarge);
}

QString ViewTools::ScaleFactorText(double scale) { return OneDecimalText(100.0 * scale) + QLatin1Char('%'); }

void ViewTools::UpdateScaleFactor(double scale, double) {
    if (mControls.showScale)
        mControls.showScale(ScaleFactorText(scale));
}

void ViewTools::ShiftKeyDown() {
    if (IsMagnifierTool())
        SetBothMagnifyCursors(false);
}

void ViewTools::ShiftKeyUp() {
    if (IsMagnifierTool())
        SetBothMagnifyCursors(true);
}

void ViewTools::TempHandToolDown() {
    // Once the hand is lent, IsMagnifierTool is false, so repeated key-down reports end here.
    // Without a canvasHasCursor callback the hand is never lent.
    if (!IsMagnifierTool() || !mControls.canvasHasCursor || !mControls.canvasHasCursor())
        return;
    fTempSwitchToHand = true;
    if (mControls.canvasSetDragOverall)
        mControls.canvasSetDragOverall();
}

void ViewTools::TempHandToolUp() {
    // A release without a matching switch must not touch the cursors or the mode.
    if (!fTempSwitchToHand)
        return;
    fTempSwitchToHand = false;
    SetBothMagnifyCursors(true);
}

QPixmap ViewTools::MagnifierPixmap(bool larger) {
    QPixmap pixmap(kCursorSize, kCursorSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kLensCentre, kLensCentre);
    constexpr double radius = 9.0;

    // A white rim under the black strokes keeps the cursor visible on dark and light pictures alike.
    QPainterPath lens;
    lens.addEllipse(centre, radius, radius);
    const QLineF handle(centre + QPointF(radius * 0.7, radius * 0.7), QPointF(kCursorSize - 3, kCursorSize - 3));
    // White goes first, and the black stroke, 2.5 narrower, covers its middle, leaving 1.25 of
    // white on either side.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 4.5}, std::pair{QColor(Qt::black), 2.0}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(lens);
        painter.setPen(QPen(colour, width + 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(handle);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    // Radius 8 reaches just to the inner edge of the black ring, whose stroke of 2 is centred on
    // radius 9.
    painter.drawEllipse(centre, radius - 1.0, radius - 1.0);

    // Without antialiasing the bars fill whole pixels and stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(QRect(kLensCentre - 4, kLensCentre - 1, 9, 2)); // minus: the bar across
    if (larger)
        painter.drawRect(QRect(kLensCentre - 1, kLensCentre - 4, 2, 9)); // plus: and the bar down
    // Painting has to end before the pixmap is handed back, as the painter still refers to it.
    painter.end();
    return pixmap;
}

QCursor ViewTools::MagnifyCursor(bool larger) { return QCursor(MagnifierPixmap(larger), kLensCentre, kLensCentre); }

} // namespace softproof
