#pragma once

#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

// What the splash and About windows share: their size, the product picture behind them, their notice labels and
// the way they drop their layout colour for the picture when they open.
namespace SplashParts {

constexpr int kWidth = 660;
constexpr int kHeight = 249;

// The product picture "TqVantorAmplaSplash": "pictures/TqVantorAmplaSplash.png" of the shipped resources when it
// is there, else one drawn here (a dark backdrop with the program's name), always 660 x 249.
QImage Picture();
// A single-line label of the system font at that place and size, locked to the left and top edges, not
// selectable, hidden, in the layout's text colour.
QLabel* MakeLabel(QWidget* window, const QString& name, const QRect& place, int pointSize, const QString& text,
                  Qt::Alignment alignment, bool transparent, const QColor& layoutColor);
// Fixed size, the layout's background colour.
void Build(QWidget* window, const QColor& backColor);
// When an opened window's picture is made: at once, as the window's background brush, or when the window is first
// painted, drawn under its labels (for a window whose labels are all transparent, the same pixels), so that
// opening it draws no text yet.
enum class PictureTime { AtOpen, AtFirstPaint };
// Opening: the background colour switched off and the picture set as the backdrop, the title of the shared
// windows (DialogServices::WindowTitle: the program's name, a blank and its short version), every label in the
// text colour of the dark interface (0xFFFEFE).
void Open(QWidget* window, PictureTime when = PictureTime::AtOpen);
// Whether the window still paints a background colour of its own (false once the picture is its backdrop).
bool HasBackColor(const QWidget* window);
// The window's backdrop picture (empty before it opened); one to be made at the first paint is made now.
QImage Backdrop(const QWidget* window);

} // namespace SplashParts
