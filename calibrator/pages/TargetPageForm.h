#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class FormCanvas;
class FormPanel;
class QLabel;
class QWidget;

// Building the forms of the target pages. Every place is given in the page's own coordinates, also for a control
// that lies on a panel; the control is put at that place within its parent.
namespace TargetPageForm {

// The page's size, and the form's standard colours.
constexpr int kPageWidth = 999;
constexpr int kPageHeight = 677;
inline QColor White() { return QColor(0xFF, 0xFE, 0xFE); }
inline QColor Grey() { return QColor(0x9A, 0x9A, 0x9A); }

// Makes the page transparent and of its form's size.
void SetUpPage(QWidget* page, int width = kPageWidth, int height = kPageHeight);
// Puts the control (its parent the page or a control on it) at that place on the page.
void Place(QWidget* control, const QWidget* page, const QRect& pageRect);
// A transparent, unselectable label in the system font; a multi-line label wraps.
QLabel* Label(QWidget* parent, const QWidget* page, const QString& name, const QRect& pageRect, const QString& text,
              int pointSize, const QColor& colour, bool multiline = false,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
void SetTextColour(QLabel* label, const QColor& colour);
void SetPointSize(QWidget* control, int pointSize);
FormPanel* Panel(QWidget* parent, const QWidget* page, const QString& name, const QRect& pageRect, const QColor& fill,
                 const QColor& topLeft, const QColor& bottomRight, int thickness);
FormCanvas* Canvas(QWidget* parent, const QWidget* page, const QString& name, const QRect& pageRect,
                   const QString& picture);
// A vertical or horizontal line between two points of its parent (a line on a panel is given in the panel's own
// coordinates), drawn as a strip of that thickness.
QWidget* Line(QWidget* parent, const QWidget* page, const QString& name, QPoint from, QPoint to, int thickness,
              const QColor& colour = Qt::black);
// The text with its line ends ("\r\n", "\r") made "\n", as a label shows them.
QString Lines(QString text);
// The first "#1" of the text replaced.
QString Fill1(QString text, const QString& value);

} // namespace TargetPageForm
