/*
 * Builds and places the widgets of a form whose layout is given in page coordinates. The builders
 * create a control under its parent, name and style it, then hand its rectangle to Place, which
 * converts it to the parent's coordinates; Line takes parent coordinates directly. A panel
 * therefore has to be in its final place before controls are put on it. The returned controls
 * belong to their Qt parent, which deletes them.
 */
#include "calibrator/pages/TargetPageForm.h"

#include "calibrator/pages/FormCanvas.h"
#include "calibrator/pages/FormPanel.h"

#include <QLabel>
#include <QPalette>

#include <algorithm>
#include <cstdlib>

namespace TargetPageForm {

void SetUpPage(QWidget* page, int width, int height) {
    page->setAttribute(Qt::WA_TranslucentBackground);
    page->setAutoFillBackground(false);
    page->setGeometry(0, 0, width, height);
    page->setFixedSize(width, height);
}

void Place(QWidget* control, const QWidget* page, const QRect& pageRect) {
    QWidget* parent = control->parentWidget();
    // A panel at (100, 50) turns the page position (120, 80) into (20, 30) within the panel. mapTo
    // needs the page to be an ancestor of the parent.
    const QPoint origin = parent && parent != page ? parent->mapTo(page, QPoint(0, 0)) : QPoint(0, 0);
    control->setGeometry(pageRect.translated(-origin));
}

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void SetPointSize(QWidget* control, int pointSize) {
    QFont font = control->font();
    font.setPointSize(pointSize);
    control->setFont(font);
}

QLabel* Label(QWidget* parent, const QWidget* page, const QString& name, const QRect& pageRect, const QString& text,
              int pointSize, const QColor& colour, bool multiline, Qt::Alignment alignment) {
    auto* label = new QLabel(Lines(text), parent);
    label->setObjectName(name);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(multiline);
    label->setAlignment(alignment);
    SetPointSize(label, pointSize);
    SetTextColour(label, colour);
    Place(label, page, pageRect);
    return label;
}

FormPanel* Panel(QWidget* parent, const QWidget* page, const QString& name, const QRect& pageRect, const QColor& fill,
                 const QColor& topLeft, const QColor& bottomRight, int thickness) {
    auto* panel = new FormPanel(parent);
    panel->setObjectName(name);
    panel->SetColours(fill, topLeft, bottomRight, thickness);
    Place(panel, page, pageRect);
    return panel;
}

FormCanvas* Canvas(QWidget* parent, const QWidget* page, const QString& name, const QRect& pageRect,
                   const QString& picture) {
    auto* canvas = new FormCanvas(parent);
    canvas->setObjectName(name);
    canvas->SetBackdrop(picture);
    Place(canvas, page, pageRect);
    return canvas;
}

QWidget* Line(QWidget* parent, const QWidget* page, const QString& name, QPoint from, QPoint to, int thickness,
              const QColor& colour) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    // A plain widget paints its Window colour only with this on.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    Q_UNUSED(page);
    const int width = std::abs(to.x() - from.x());
    const int height = std::abs(to.y() - from.y());
    // From (10, 120) to (10, 20) with thickness 2 the width is 0 and becomes 2, giving a 2 by 100
    // strip at (10, 20). A slanted pair of points gives a filled box.
    line->setGeometry(std::min(from.x(), to.x()), std::min(from.y(), to.y()), width == 0 ? thickness : width,
                      height == 0 ? thickness : height);
    return line;
}

QString Lines(QString text) {
    // Pairs go first; otherwise each "\r\n" would end up as two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString Fill1(QString text, const QString& value) {
    // One place is filled and the value itself is not searched, so a "#1" inside it stays. Text
    // without the mark comes back unchanged.
    const qsizetype at = text.indexOf(QStringLiteral("#1"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

} // namespace TargetPageForm
