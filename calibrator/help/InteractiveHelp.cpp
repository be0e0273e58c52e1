/*
 * Serves help requests from one shared state. A request looks up its file, and Show then loads it
 * or falls back to the blank page. The state outlives the docked window, so Dock can bring a new
 * viewer to the page last asked for.
 */
#include "calibrator/help/InteractiveHelp.h"

#include "calibrator/help/HelpPane.h"
#include "calibrator/help/HelpViewerWindow.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/state/App.h"
#include "common/controls/ControlHelp.h"
#include "common/help/HelpFiles.h"
#include "common/help/HelpPageView.h"

#include <QPointer>

namespace InteractiveHelp {

namespace {

// The viewer and the separate window are guarded pointers that turn null when Qt deletes the
// widget; pane is a plain pointer and needs Undock.
struct State {
    bool enabled = true;
    QPointer<HelpPageView> viewer;
    std::optional<QFileInfo> currentFile;
    bool blank = false;
    HelpPane* pane = nullptr;
    QPointer<HelpViewerWindow> window;
};

State& The() {
    static State state;
    return state;
}

// Loads a file found to exist, or the blank page; the hint names the place looked at.
void Show(const std::optional<QFileInfo>& file, const QString& path) {
    if (file && file->isFile()) {
        // Stored even without a viewer, so page help asked for before docking is loaded by Dock.
        The().currentFile = *file;
        if (The().viewer)
            Utils::LoadEithaHelp(The().viewer, *file);
        The().blank = false;
        ShowHelpHint(QStringLiteral("Help file found:\n") + path);
    } else {
        SetToBlank();
        ShowHelpHint(QStringLiteral("Help file missing:\n") + path);
    }
}

} // namespace

void Enable() { The().enabled = true; }

void Disable() { The().enabled = false; }

bool IsEnabled() { return The().enabled; }

void Dock(HelpPane* pane) {
    State& state = The();
    pane->ShowHelpPane();
    state.pane = pane;
    state.viewer = pane->HelpPaneViewer();
    if (App::fHelpFolder)
        state.viewer->SetHelpRoot(*App::fHelpFolder);
    // Made once and reused; if its parent has deleted it, the next Dock makes another.
    if (!state.window)
        state.window = new HelpViewerWindow(pane->HelpPaneWindow());
    state.window->hide();
    // The blank mark goes first, because currentFile keeps the last file found even after a miss.
    if (state.blank)
        SetToBlank();
    else if (state.currentFile)
        Utils::LoadEithaHelp(state.viewer, *state.currentFile);
    // The handler holds the bare pane pointer, so the pane must be undocked before it is
    // destroyed.
    ControlHelp::SetHandler([pane](QWidget* control, bool extended) {
        DisplayControlHelp(pane->CurrentPageHelpFileName(), control, extended);
    });
}

void Undock(HelpPane* pane) {
    State& state = The();
    // After Dock(a) and Dock(b), a late Undock(a) must not disconnect b.
    if (state.pane != pane)
        return;
    state.pane = nullptr;
    state.viewer = nullptr;
    ControlHelp::SetHandler({});
}

void DisplayWizardPageHelp(const QString& pageHelpFileName) {
    if (!The().enabled)
        return;
    Show(Utils::GetWizardPageHelpFile(pageHelpFileName), Utils::GetWizardPageHelpPath(pageHelpFileName));
}

void DisplayControlHelp(const QString& pageHelpFileName, const QString& controlHelpName) {
    if (!The().enabled || !The().pane || !The().pane->HelpPaneWindowActive())
        return;
    Show(Utils::GetControlHelpFile(pageHelpFileName, controlHelpName),
         Utils::GetControlHelpPath(pageHelpFileName, controlHelpName));
}

void DisplayControlHelp(const QString& pageHelpFileName, const QWidget* control, bool extended) {
    DisplayControlHelp(pageHelpFileName, ControlHelp::HelpName(control, extended));
}

void SetToBlank() {
    // Marked before the early return, so that a later Dock knows to load the blank page.
    The().blank = true;
    if (!App::fHelpFolder || !The().viewer)
        return;
    const QFileInfo blank(App::fHelpFolder->filePath(QStringLiteral("Blank.htm")));
    if (blank.isFile())
        Utils::LoadEithaHelp(The().viewer, blank);
}

void ShowHelpHint(const QString& line) { Q_UNUSED(line); }

HelpPageView* Viewer() { return The().viewer; }

std::optional<QFileInfo> CurrentFile() { return The().currentFile; }

bool IsBlank() { return The().blank; }

HelpViewerWindow* SeparateWindow() { return The().window; }

void Reset() {
    State& state = The();
    // Clearing the state alone would leave the control handler installed, so the pane is undocked
    // first.
    if (state.pane)
        Undock(state.pane);
    state = State{};
}

} // namespace InteractiveHelp
