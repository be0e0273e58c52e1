#pragma once

#include "common/dialogs/AboutWindow.h"

// The About box: the splash window's picture and notice lines, the application's name and version in the title
// bar, and, when the Control key is held while it opens, the version of the plug-in pack in use. A mouse press
// anywhere in it closes it.
class About : public AboutWindow {
    Q_OBJECT

public:
    // Builds the window and its labels and runs Event_Open.
    explicit About(QWidget* parent = nullptr);

    // Drops the layout's background for the picture, centres the window over the main window, sets the title,
    // colours the labels, shows the notice lines and, with the Control key down now, the version line.
    void Event_Open();

    // The About menu command: a new About window placed on the main window's display and shown modally.
    static void DoModal();
};
