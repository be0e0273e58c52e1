#pragma once

#include <QFrame>

// An area over a tuning slider whose help has an extended ("_Ampla") variant: the three slider areas
// ("BrightnessSlider", "GammaSlider", "WhitePointSliders") ask for it on the display-matching track only, every
// other area always.
class HelpRectangleAmpla : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

    // Asks for the control's help on the current page, then raises MouseEnter.
    virtual void Event_MouseEnter();
    // Raises MouseExit; the help viewer keeps what it shows.
    virtual void Event_MouseExit();
    // Whether the help asked for is the extended variant.
    bool Extended() const;

signals:
    void MouseEnter();
    void MouseExit();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
