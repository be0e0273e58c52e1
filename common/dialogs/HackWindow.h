#pragma once

#include <QDialog>

class QPainter;

// Base of the self-painted windows (message box, error dialog, navigation palette, cross-hair): the window's own
// background is switched off and every paint first fills the window with the custom background colour. A
// subclass builds its controls in its constructor and then calls Open(), which raises Event_Open.
//
// A window that was deactivated (by another window, another program or a file dialog) repaints itself and the
// program's main window when it becomes active again, then raises Event_Activate. Every other notification of
// the window reaches the subclass untouched.
class HackWindow : public QDialog {
    Q_OBJECT
public:
    explicit HackWindow(QWidget* parent = nullptr);

    // True from a deactivation until the next activation.
    bool mLostFocus = false;

protected:
    // Switches the window's own background off and raises Event_Open.
    void Open();

    virtual void Event_Open() {}
    // Raised after the background has been painted.
    virtual void Event_Paint(QPainter& g) { (void)g; }
    // Raised at the end of every activation, after the repaint that follows a deactivation.
    virtual void Event_Activate() {}

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};
