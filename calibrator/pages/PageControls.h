#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <span>

class AppDialog;
class HelpPushButton;
class HelpRectangle;
class PageCanvas;
class QCheckBox;
class QLabel;
class QRadioButton;
class QWidget;
class WizardPage;

// The building blocks of the wizard pages' fixed layouts. Positions are page coordinates: a control inside a frame
// is placed so that it lands on the page where the layout says, whatever its parent. Every control gets its name
// (and, as a member of a control array, its index), by which its context help and the tests find it.
namespace PageControls {

// The size of a wizard page.
constexpr int kPageWidth = 999;
constexpr int kPageHeight = 677;

// The page's colours.
inline const QColor kTitleColor{0xFF, 0xFE, 0xFE};
inline const QColor kDescriptionColor{0xBC, 0xBC, 0xBC};
inline const QColor kCaptionGray{0x9A, 0x9A, 0x9A};
inline const QColor kFrameLaidOut{0x3B, 0x3B, 0x3B};
inline const QColor kFrameChosen{0x5B, 0x5B, 0x5B};
inline const QColor kFrameNotChosen{0x4D, 0x4D, 0x4D};
inline const QColor kFrameEdge{0x2F, 0x2F, 0x2F};

// Makes the page transparent and of its layout's size.
void SetUpPage(QWidget* page, int width = kPageWidth, int height = kPageHeight);

// Gives the control its name and, when index is not negative, its index in its control array.
void Name(QWidget* control, const QString& name, int64_t index = -1);
// The control's index in its control array, -1 when it is in none.
int64_t Index(const QWidget* control);
// The top-left corner of parent (the page or a control on it) in page coordinates; the page itself gives 0, 0.
QPoint Origin(const QWidget* parent, const QWidget* page);
// Places the control at the page rectangle onPage, its geometry taken relative to its parent.
void Place(QWidget* control, const QWidget* page, const QRect& onPage);
// The control's rectangle in page coordinates.
QRect OnPage(const QWidget* control, const QWidget* page);
// Moves the control to that top on the page, keeping its left edge and size.
void SetPageTop(QWidget* control, const QWidget* page, int top);

// A transparent, unselectable label in the system font at the point size and text colour; multi-line labels wrap.
// A carriage return in a text constant is a line break.
QLabel* Label(QWidget* parent, const QWidget* page, const QString& name, const QRect& onPage, const QString& text,
              int pointSize, const QColor& colour, bool multiline = false,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
void SetText(QLabel* label, const QString& text);
// The text with its line ends ("\r\n", "\r") made "\n", as a label shows them.
QString Lines(QString text);
// The text with its first "#1" replaced by the value.
QString Fill1(QString text, const QString& value);
void SetTextColor(QWidget* control, const QColor& colour);
QColor TextColor(const QWidget* control);
void SetPointSize(QWidget* control, int pointSize);

// A frame on the page with its fill, both border colours and border thickness.
HelpRectangle* Frame(QWidget* page, const QString& name, int64_t index, const QRect& onPage, const QColor& fill,
                     const QColor& border, int thickness);
// A frame on any parent, with a top-left and a bottom-right border colour.
HelpRectangle* Panel(QWidget* parent, const QWidget* page, const QString& name, const QRect& onPage, const QColor& fill,
                     const QColor& topLeft, const QColor& bottomRight, int thickness);
// A vertical or horizontal line from one page point to another, drawn as a strip of that thickness centred on it.
QWidget* Line(QWidget* parent, const QWidget* page, const QString& name, QPoint from, QPoint to, int thickness,
              const QColor& colour = Qt::black);
// A canvas showing a picture file or one of the display pages' own pictures (PagePictures), nothing for another
// name; under the pointer it shows its own help.
PageCanvas* Picture(QWidget* parent, const QWidget* page, const QString& name, const QRect& onPage,
                    const QString& picture, int64_t index = -1);
// A canvas with the page's drawing of that name made at its size; it takes no presses and no pointer, so the frame
// under it keeps its help.
PageCanvas* Canvas(QWidget* parent, const QWidget* page, const QString& name, const QRect& onPage,
                   const QString& picture);
// A radio button or check box without a caption. Radio buttons are not exclusive by themselves: the pages keep them
// exclusive across frames. The Action of both is the user's click.
QRadioButton* Radio(QWidget* parent, const QWidget* page, const QString& name, int64_t index, const QRect& onPage);
QCheckBox* Check(QWidget* parent, const QWidget* page, const QString& name, int64_t index, const QRect& onPage);
HelpPushButton* Button(QWidget* page, const QString& name, const QRect& onPage, const QString& caption);

// Framed choices: choosing one turns its radio button on and fills its frame as chosen; every other frame is filled
// as not chosen and its radio button turned off (the buttons lie in different frames, so the page keeps them
// exclusive). Indices outside the arrays choose nothing.
void SelectFrame(std::span<HelpRectangle* const> frames, std::span<QRadioButton* const> buttons, int index);
void UnselectFrames(std::span<HelpRectangle* const> frames, std::span<QRadioButton* const> buttons, int index);

// The main window that hosts the page, none while the page is not in one.
AppDialog* MainWindow(const QWidget* page);
// True while the main window's shortcuts menu moves the wizard to a chosen page.
bool ShortcutChanged(const QWidget* page);
// Presses the main window's Next button, or the page's own Next without a main window.
void PushNext(WizardPage* page);

} // namespace PageControls
