#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <span>

class AppDialog;
class HelpPushButton;
class HelpRectangle;
class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;

// The building blocks of the wizard pages' fixed layouts. Positions are page coordinates: a control inside a frame
// is placed so that it lands on the page where the layout says, whatever its parent. Every control gets its name
// (and, as a member of a control array, its index), by which its context help and the tests find it.
namespace PageControls {

// The page's colours.
inline const QColor kTitleColor{0xFF, 0xFE, 0xFE};
inline const QColor kDescriptionColor{0xBC, 0xBC, 0xBC};
inline const QColor kCaptionGray{0x9A, 0x9A, 0x9A};
inline const QColor kFrameLaidOut{0x3B, 0x3B, 0x3B};
inline const QColor kFrameChosen{0x5B, 0x5B, 0x5B};
inline const QColor kFrameNotChosen{0x4D, 0x4D, 0x4D};

// Gives the control its name and, when index is not negative, its index in its control array.
void Name(QWidget* control, const char* name, int64_t index = -1);
// The control's index in its control array, -1 when it is in none.
int64_t Index(const QWidget* control);
// Places the control at the page rectangle onPage, its geometry taken relative to its parent.
void Place(QWidget* control, const QWidget* page, const QRect& onPage);
// The control's rectangle in page coordinates.
QRect OnPage(const QWidget* control, const QWidget* page);

// A label in the system font at the point size and text colour; multi-line labels wrap. A carriage return in a text
// constant is a line break.
QLabel* Label(QWidget* parent, const QWidget* page, const char* name, const QRect& onPage, const QString& text,
              int pointSize, const QColor& colour, bool multiline);
void SetText(QLabel* label, const QString& text);
void SetTextColor(QWidget* control, const QColor& colour);
QColor TextColor(const QWidget* control);
void SetPointSize(QWidget* control, int pointSize);

// A frame with its fill, both border colours and border thickness.
HelpRectangle* Frame(QWidget* page, const char* name, int64_t index, const QRect& onPage, const QColor& fill,
                     const QColor& border, int thickness);
// A picture shown at the canvas's top-left corner; the canvas takes no focus and no presses.
QLabel* Canvas(QWidget* parent, const QWidget* page, const char* name, const QRect& onPage, const QString& picture);
// A radio button or check box without a caption. Radio buttons are not exclusive by themselves: the pages keep them
// exclusive across frames. The Action of both is the user's click.
QRadioButton* Radio(QWidget* parent, const QWidget* page, const char* name, int64_t index, const QRect& onPage);
QCheckBox* Check(QWidget* parent, const QWidget* page, const char* name, int64_t index, const QRect& onPage);
HelpPushButton* Button(QWidget* page, const char* name, const QRect& onPage, const QString& caption);

// Framed choices: choosing one turns its radio button on and fills its frame as chosen; every other frame is filled
// as not chosen and its radio button turned off (the buttons lie in different frames, so the page keeps them
// exclusive). Indices outside the arrays choose nothing.
void SelectFrame(std::span<HelpRectangle* const> frames, std::span<QRadioButton* const> buttons, int index);
void UnselectFrames(std::span<HelpRectangle* const> frames, std::span<QRadioButton* const> buttons, int index);

// The main window that hosts the page, none while the page is not in one.
AppDialog* MainWindow(const QWidget* page);

} // namespace PageControls
