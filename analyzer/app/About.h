#pragma once

#include "common/dialogs/AboutWindow.h"

#include <functional>

// The analysis program's About window: the product picture, the copyright and L-star notices, the shared name
// directly followed by "+ " and the version in its title, and, with the Control key held as it opens, the version
// of the widget toolkit in use. A mouse press closes it.
class About : public AboutWindow {
    Q_OBJECT

public:
    explicit About(QWidget* parent = nullptr);

    // Drops the layout's colour for the picture, sets the title, centres the window on the main screen a quarter
    // of the free height below the top, colours the labels and shows the notices (and the version line).
    void Event_Open();

    // The About menu command: a new window shown modally.
    static void DoModal();

    // Whether the Control key is down now; tests install their own (an empty function restores the keyboard's).
    using ControlKeyQuery = std::function<bool()>;
    static ControlKeyQuery SetControlKeyQuery(ControlKeyQuery query);
    // The About window runs through this hook (tests inspect it instead of waiting).
    using ShowHook = std::function<void(About& window)>;
    static ShowHook SetShowHook(ShowHook hook);
};
