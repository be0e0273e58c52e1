#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <span>

class QWidget;

// The main window's layout as data: every control with its kind, page, text, place and look. Places are in the
// window's content area (origin top left), also for controls inside the page panel or a rectangle; the builder
// turns them into the parent's coordinates. The other code reaches the controls by these names.
namespace MainLayout {

constexpr int kWidth = 1280;
constexpr int kHeight = 677;
constexpr int kPages = 14;
// Controls outside the page panel.
constexpr int kNoPage = -1;

enum class Kind {
    Label,
    PushButton,
    CheckBox,
    ListBox,
    Rectangle,
    HelpRectangle,
    HelpPopupMenu,
    TextField,
    PagePanel,
    HtmlViewer,
    StageBar,
};

// Text colours of the labels.
enum class Ink { None, White, LightGrey, Grey };
QColor InkColour(Ink ink);

enum Flags : uint32_t {
    kWrap = 1,
    kRightAligned = 2,
    kCentred = 4,
    kUnderlined = 8,
};

using TextFunction = QString (*)(const QString& language);

struct Control {
    const char* name;
    Kind kind;
    int page;           // page of the page panel, kNoPage outside it
    const char* parent; // the rectangle that holds it, or none
    TextFunction text;  // caption, text or popup rows (one per line); none
    QRect place;        // window coordinates
    Ink ink = Ink::None;
    int textSize = 0; // points; 0 the system's default
    uint32_t flags = 0;
};

// Every control, each parent before the controls it holds.
std::span<const Control> Controls();
// The row of a control, none for another name.
const Control* Find(const QString& name);

// The window's own texts: "wndMain.IDS_Backlight" and the backlight rows "wndMain.IDS_BacklightListX".
QString IDS_Backlight(const QString& language = {});
QString IDS_BacklightListX(const QString& language = {});

// Fills and colours of the rectangles.
QColor WindowBackground(); // 47, 47, 47
QColor TestBoxFill();      // 77, 77, 77
QColor PanelFill();        // 57, 57, 57

// Creates every control of the table below content (the window's central area, kWidth x kHeight) in the current
// language, with its text and look set and no handler connected. Returns the page panel.
QWidget* Build(QWidget* content);

} // namespace MainLayout
