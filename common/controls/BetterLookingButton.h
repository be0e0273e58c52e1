#pragma once

#include <QPushButton>

// The push button of the shared dialogs: a plain push button that takes its opening itself and passes nothing on.
class BetterLookingButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    virtual void Event_Open() {}
};
