#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

class AppDialog;
class QLabel;
class QWidget;

// Placing the controls of a wizard page by the page's own coordinates. The page tables give every control's place
// on the page, also for controls that sit inside a frame; these helpers turn such places into places within the
// control's parent and back, and build the page's labels and lines.
namespace PageLayout {

// The parent's top-left corner in the page's coordinates (the page itself gives 0, 0).
QPoint Origin(const QWidget* parent, const QWidget* page);
// Puts the control (whose parent is the page or a control on it) at that place on the page.
void Place(QWidget* control, const QWidget* page, const QRect& pageRect);
// The control's place on the page.
QRect PageRect(const QWidget* control, const QWidget* page);
// Moves the control to that top on the page, keeping its left edge and size.
void SetPageTop(QWidget* control, const QWidget* page, int top);
// Marks the control as member index of the control set that its name names.
void SetIndex(QWidget* control, int64_t index);

// A transparent label at the place on the page, in the system font at that size and colour; multiline labels
// wrap their text.
QLabel* MakeLabel(QWidget* parent, const QWidget* page, const QString& name, const QRect& pageRect, const QString& text,
                  int pointSize, const QColor& colour, bool multiline,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
// A straight line drawn as a filled strip of the given thickness, from one point on the page to another (either
// horizontal or vertical).
QWidget* MakeLine(QWidget* parent, const QWidget* page, const QString& name, QPoint from, QPoint to, int thickness,
                  const QColor& colour);
// The colour a label draws its text in.
QColor TextColour(const QLabel* label);

// The main window that hosts the pages, none before it opens (or when the pages run on their own, as in tests).
AppDialog* MainWindow();

} // namespace PageLayout
