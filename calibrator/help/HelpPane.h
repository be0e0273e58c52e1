#pragma once

#include <QString>

class HelpPageView;
class QWidget;

// What the main window offers the interactive help when it docks: its window, the help viewer of its help strip,
// whether it is the active window, the widening that shows the strip, and the help file name of the page shown.
class HelpPane {
public:
    virtual ~HelpPane() = default;
    virtual QWidget* HelpPaneWindow() = 0;
    virtual HelpPageView* HelpPaneViewer() = 0;
    virtual bool HelpPaneWindowActive() const = 0;
    virtual void ShowHelpPane() = 0;
    virtual QString CurrentPageHelpFileName() const = 0;
};
