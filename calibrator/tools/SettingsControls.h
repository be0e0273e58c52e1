#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class StaticTextEX;

// The controls of the preferences, advanced settings and ICC settings dialogs, made the one way their fixed layouts
// need: every control named, placed by its rectangle in window coordinates (also inside a group box, whose children
// are moved by the box's own corner), in the system font. Push buttons are never default buttons, so Return, Enter
// and Escape push none of them.
namespace settings {

// Text colours of the layouts.
inline const QColor kTitleGrey{0xBC, 0xBC, 0xBC};
inline const QColor kCaptionGrey{0x9A, 0x9A, 0x9A};
inline const QColor kInfoGrey{0xA9, 0xAB, 0xA9};

// The rows of a popup text: split at carriage returns and line feeds alike.
QStringList PopupRows(const QString& text);

// holder is the window or a group box; rect is in window coordinates.
QPushButton* Button(QWidget* holder, const char* name, const QRect& rect, const QString& caption);
QGroupBox* Group(QWidget* holder, const char* name, const QRect& rect);
QComboBox* Popup(QWidget* holder, const char* name, const QRect& rect, const QStringList& rows);
QCheckBox* Box(QWidget* holder, const char* name, const QRect& rect);
// A member of the control array name (StaticTextEX finds it by the index).
QRadioButton* Radio(QWidget* holder, const char* name, int64_t index, const QRect& rect);
// points 0: the system's default size.
QLabel* Label(QWidget* holder, const char* name, const QRect& rect, const QString& text, int points,
              const QColor& colour, Qt::Alignment alignment = Qt::AlignLeft);
// A caption that selects or flips the control named link (index -1: no control array) on a press on its text.
StaticTextEX* Caption(QWidget* holder, const char* name, const QRect& rect, const QString& text, int points,
                      const QString& link, int64_t linkIndex = -1);

// The stored program mode as the settings dialogs show it: 0 Basic, 1 Classic, 2 Advanced; a stored value outside
// them (a hand edit) shows as the default, Advanced.
int64_t ProgramMode();

// The dialogs' key handling: the window's flagged buttons first; Return, Enter and Escape that push none of them
// are taken here too, so that they neither end the dialog nor push a button. True when the key was taken.
bool KeyDown(QWidget* window, QKeyEvent* event);

} // namespace settings
