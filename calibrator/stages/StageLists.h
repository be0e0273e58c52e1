#pragma once

#include "common/controls/StatusBar.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

// The stage lists of the main window's stage bar: for the page being entered, the stages of the workflow the
// user is in, each to do (0), current (1) or done (2), sub-stages indented by 8. The list is chosen by the
// workflow track (1 matching, 2 display information, 4 profiling only, 5 calibration check) and, on the normal
// track, by the program mode (2, 1, any other value as 0); a page the list does not know gives an empty bar.
namespace StageLists {

// What the lists read beside the page id, asked at the moment a list needs it.
struct Context {
    int64_t track = 0;
    int64_t programMode = 2;
    // Whether the make-and-model stage is shown. A question only: asking it changes no display record.
    std::function<bool()> showMakeAndModel;
    // The display record's "FirstCal" ("1" until a calibration in the wizard has completed).
    std::function<QString()> firstCal;
    // The display has colour-temperature presets or, failing that, a colour-temperature slider.
    std::function<bool()> hasKelvinControls;
    // Ambient-light adjustment is in use for the display.
    std::function<bool()> doingAmbientLight;
    // The interface language code; it picks the font size.
    QString language;
};

// Takes one array of items for the bar, appended below the arrays before it.
using AddStatusBars = std::function<void(const QList<StatusBar>&)>;

// Hands the bar the arrays of the page, in order, each as soon as it is complete: an error of a question ends the
// list there and passes on, the arrays handed over before it staying in the bar.
void UpdateProgressStatusBar5(int64_t pageId, const Context& context, const AddStatusBars& add);

// The header stages on top of several lists, by the page id handed in: the first-calibration form (Welcome,
// Display Type, Make and Model, Identify Controls, Display Technology) as one array while "FirstCal" is "1", else
// Welcome and Select Workflow (the latter shown in program mode 2 only) as two.
void AddStatusBarHeader(int64_t pageId, const Context& context, const AddStatusBars& add);

// One stage item; the Display Technology stage is never shown. Font size 11 for "RUS", "JPN" and "DEU" (in any
// letter case), else 12.
StatusBar SetStatusIndicatorProgress(const QString& caption, int64_t state, int64_t indent, bool shown,
                                     const QString& language);

} // namespace StageLists
