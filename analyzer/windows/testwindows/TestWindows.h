#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

class Measurements;
class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class wndPatch;

// What the analysis tests' shared windows have in common: the display they are shown on, how their modal prompts
// are answered in tests, and how the program learns what the patch window shows.
namespace TestWindows {

// The display under test (its id; 0 = the main display). The windows place themselves on it when they open.
void SetMeasuredDisplay(uint32_t displayId);
uint32_t MeasuredDisplay();

// Answers the modal prompts in place of the user: when set, a prompt is shown without a modal loop of its own and
// handed to the hook, which presses one of its buttons (Press); a prompt the hook leaves unanswered is closed as
// by its window frame. Empty: the prompts run modally for the user.
using ModalHook = std::function<void(QDialog& prompt)>;
void SetModalHook(ModalHook hook);
// Shows the prompt modally (or hands it to the hook) and answers its result code.
int RunModal(QDialog& prompt);
// Clicks the window's button of that object name; false when it has none that is visible and enabled.
bool Press(QWidget& window, const QString& buttonName);

// Adds to the prompt's column a right-aligned row of a Cancel button and the default Measure button (named so, with
// the program's captions); answers both, Cancel first.
std::pair<QPushButton*, QPushButton*> AddCancelMeasureRow(QDialog& prompt, QBoxLayout& column);

// The frame the dark test windows share: a fixed size, the dark ground, the sensor icon (AlertCanvas, 64 x 64 at
// 30, 26), the title of the program's name and version, no menu bar, and placement on the display under test by
// the mode (2: one eighth of the free space from its upper-left corner). No button of a test window is a cancel
// button: Escape presses nothing.
constexpr QRgb kBackColor = 0x2F2F2F;
constexpr QRgb kTextColor = 0x9A9A9A;
void MakeDarkFrame(QWidget& window, QSize size, int64_t placement = 2);
// The title of every test window but the patch window: the program's name, a space and its version.
QString WindowTitle();
// The sensor icon and the sensor's outline (drawn when the program ships no picture of its own).
QImage SensorIcon();
QImage SensorOutline();
// A multi-line message label in the frame's style (13 points unless fontPoints says otherwise, 0 = the system's
// size) and a push button of the frame, each at its place in the window. A default button is pressed by Return
// and Enter; the others are never pressed by a key.
QLabel* AddMessage(QWidget& window, const QString& name, const QString& text, const QRect& place, int fontPoints = 13);
QPushButton* AddButton(QWidget& window, const QString& name, const QString& caption, const QRect& place,
                       bool isDefault);

// Makes the window the transient of the full-screen test window that is shown (the target window, else the patch
// window; none when neither is), so that a window manager keeps it above that window in its layer, also once the
// user has clicked the full-screen window and the manager has raised it over the windows kept on top. Called before
// the window is mapped: the manager reads the transient's parent then.
void KeepAboveFullScreen(QWidget& window);

// The dialog form of the frame: Return and Enter press the default button, Escape presses nothing. Shown, it stays
// above the full-screen test window (KeepAboveFullScreen).
class Prompt : public QDialog {
    Q_OBJECT
public:
    explicit Prompt(Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowStaysOnTopHint);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// Called by wndPatch::Refresh once the window shows its new content, so the program can tell the sensor what it
// sees. Empty: nothing.
using ShownHook = std::function<void(const wndPatch& patch)>;
void SetShownHook(ShownHook hook);
void NotifyShown(const wndPatch& patch);
// What abandons the running test where no progress window offers its Cancel (the program's Cancel of its run: the
// finished tests kept and offered). Empty: nothing. CancelRun is the test's Cancel: the progress window's where it
// offers one, else the hook's.
using CancelHook = std::function<void()>;
void SetCancelHook(CancelHook hook);
void CancelRun();
// The hook for the simulated instrument: it learns the colour under the sensor (Measurements::SetPatch) and where
// it is held: the centre of the current cell in uniformity mode, else the centre of the display under test.
ShownHook SensorHook(Measurements& sensor);

// A window of which at most one is open: referring to it creates it, Close on a closed one does nothing.
template <class Window> class SingleInstance {
public:
    static Window& Instance() {
        if (!sInstance)
            sInstance = new Window;
        return *sInstance;
    }
    static bool Exists() { return !sInstance.isNull(); }
    static void Show() {
        Window& window = Instance();
        window.show();
        window.raise();
    }
    static void Hide() {
        if (sInstance)
            sInstance->hide();
    }
    // Repaints the window (at once when now), opening it when none is open.
    static void Refresh(bool now = true) {
        Window& window = Instance();
        if (now)
            window.repaint();
        else
            window.update();
    }
    // Closes and releases the window; the next reference opens a new one. Safe from the window's own handlers.
    static void Close() {
        if (Window* window = sInstance.data()) {
            sInstance = nullptr;
            window->hide();
            window->deleteLater();
        }
    }

private:
    inline static QPointer<Window> sInstance;
};

} // namespace TestWindows
