/*
 * Converts between places on a page and places within a control's parent, and builds labels and
 * lines with that conversion. Origin supplies the offset that Place subtracts and PageRect adds,
 * so the two undo each other as long as no ancestor moves between the calls. New widgets belong to
 * the parent they are given.
 */
#include "calibrator/pages/PageLayout.h"

#include "calibrator/core/App.h"
#include "calibrator/wizard/AppDialog.h"
#include "common/controls/StaticTextEX.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace PageLayout {

QPoint Origin(const QWidget* parent, const QWidget* page) {
    QPoint at;
    // Stops before page, whose own position must not count. A page that is not an ancestor is
    // never met, and the sum then includes the top-level window's position.
    for (const QWidget* w = parent; w && w != page; w = w->parentWidget())
        at += w->pos();
    return at;
}

void Place(QWidget* control, const QWidget* page, const QRect& pageRect) {
    control->setGeometry(pageRect.translated(-Origin(control->parentWidget(), page)));
}

QRect PageRect(const QWidget* control, const QWidget* page) {
    return control->geometry().translated(Origin(control->parentWidget(), page));
}

void SetPageTop(QWidget* control, const QWidget* page, int top) {
    // Read in page coordinates and written back the same way, so top means the same inside a frame
    // as on the page.
    QRect place = PageRect(control, page);
    place.moveTop(top);
    Place(control, page, place);
}

void SetIndex(QWidget* control, int64_t index) {
    // int64_t is long on some platforms, for which QVariant has no exact constructor; the cast
    // settles on one type.
    control->setProperty(StaticTextEX::kControlIndexProperty, static_cast<qlonglong>(index));
}

QLabel* MakeLabel(QWidget* parent, const QWidget* page, const QString& name, const QRect& pageRect, const QString& text,
                  int pointSize, const QColor& colour, bool multiline, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    Place(label, page, pageRect);
    QFont font = label->font();
    // Passed on unchecked, so the size must be above zero for QFont to take it.
    font.setPointSize(pointSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setWordWrap(multiline);
    label->setAlignment(alignment);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QWidget* MakeLine(QWidget* parent, const QWidget* page, const QString& name, QPoint from, QPoint to, int thickness,
                  const QColor& colour) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    const int half = thickness / 2;
    // A vertical line from (100, 10) to (100, 50) with thickness 3 becomes a strip at (99, 10), 3
    // wide and 40 high; the end points may come in either order.
    const QRect strip =
        from.x() == to.x() ? QRect(from.x() - half, std::min(from.y(), to.y()), thickness, std::abs(to.y() - from.y()))
                           : QRect(std::min(from.x(), to.x()), from.y() - half, std::abs(to.x() - from.x()), thickness);
    Place(line, page, strip);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    return line;
}

QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

AppDialog* MainWindow() { return qobject_cast<AppDialog*>(App::mMainAppWindow.data()); }

} // namespace PageLayout
