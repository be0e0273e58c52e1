#pragma once

#include "calibrator/wizard/PageContext.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class Lutrix;
class Probex;
class WizardSheet;

// The base of every wizard page: a container of controls living in one slot of the page panel. It carries the
// page's id and help page name and gives the pages their navigation: Next, Back, the direct jump, Help and
// Action. Pages override OnSetActive, OnKillActive, IsMonitorChanged, OnButtonClick and OnQuitAsked only; the
// navigation itself is never overridden.
class WizardPage : public QWidget {
    Q_OBJECT
public:
    // The context is what the page works with (PageContext); the panel hands it when it makes the page.
    explicit WizardPage(const PageContext& context, QWidget* parent = nullptr);

    // Called by the panel right after it made the page: the shared panel, the page's id and its help page name.
    virtual void FinishCreateSelf(WizardSheet* sheet, int64_t id);

    // Called each time the page becomes the current page. The base asks the main window to give its Next button
    // the keyboard focus.
    virtual void OnSetActive();
    // Asked before the page is left by Next or by a jump; false keeps the page. The base answers true.
    virtual bool OnKillActive();
    // Whether the user chose another display on this page. The base answers false.
    virtual bool IsMonitorChanged();
    // A page that takes over a click of the button (Enums::ButtonClickType) sets handled; the base takes none.
    virtual void OnButtonClick(bool& handled, int64_t button);
    // Asked while the page is current when the user asks the program to end (the Quit command, a close of the main
    // window); false keeps the program running on this page. The base answers true.
    virtual bool OnQuitAsked();

    // The navigation. Next and Back answer false when they were refused because a page switch is still under
    // way. WP_Go answers whether the jump happened (the page may keep itself; an id without a page is refused).
    bool WP_Next();
    bool WP_Back();
    bool WP_Go(int64_t id);
    void WP_Help();
    void WP_Action();

    // Starts the display-information track on the display choice (several displays) or the display type.
    void EditDisplayInformation();
    // The Go menu's full calibration: the display choice (several displays outside program mode 0) or the
    // sensor placement, with the full-calibration flag set. Answers true (handled).
    bool MenuItemGoVediRezibration_Action();
    // Enables the full-calibration item and enables the Go menu only on the normal track.
    void Event_EnableMenuItems();

    // The display the page works on: the program's current display, read through the context at each call (so also
    // while the page is made). Empty while no display is current, and for a page made on an empty context.
    const std::shared_ptr<Lutrix>& Display() const { return mContext.Display(); }
    // The sensor, likewise.
    const std::shared_ptr<Probex>& Sensor() const { return mContext.Sensor(); }
    // The display list of the page's session and its length (0 without a list).
    const std::shared_ptr<LutrixTracker>& DisplayList() const { return mContext.DisplayList(); }
    int64_t DisplayCount() const { return mContext.DisplayCount(); }
    // The context itself, for the windows and controls the page hands it to.
    const PageContext& Context() const { return mContext; }
    // Whether this page is the one the sheet shows now.
    bool IsShownPage() const;

    // The page's full help page name by page id; an unknown id is reported and answers the empty name.
    static QString TranslateHelpIndex(int64_t id);

    QString fHelpFileName;
    int64_t mIndex = -1;
    // The one page panel, shared by all pages.
    static QPointer<WizardSheet> mSheet;

private:
    PageContext mContext;
};
