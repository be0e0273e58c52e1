/*
 * Turns a window name and a control name into a help page and loads it into the docked viewer.
 * Init connects the help-aware controls to DisplayControlHelp, which shares Lookup with
 * DisplayWizardPageHelp. Lookup loads the page or falls back to the blank one, then passes the
 * path to the hint.
 */
#include "analyzer/app/InteractiveHelp.h"

#include "analyzer/app/App.h"
#include "analyzer/app/UtilsWindowPlacement.h"
#include "analyzer/app/globals.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "common/controls/ControlHelp.h"
#include "common/help/HelpFiles.h"
#include "common/help/HelpHintWindow.h"
#include "common/help/HelpPageView.h"

#include <QGuiApplication>
#include <QPointer>

#include <utility>

namespace Utils {

void DisplayHelpFile(const QString& name) { DisplayHelpFile(App::fHelpFolder, globals::kLanguage(), name); }

std::optional<QFileInfo> GetControlHelpFile(const QString& windowName, const QString& controlName) {
    return GetControlHelpFile(App::fMyHelp, globals::kLanguage(), windowName, controlName);
}

// Only joins text and never looks at the disk, so it can also name a file that is missing. Without
// a support folder the path starts at "/Help Files/".
QString GetControlHelpPath(const QString& windowName, const QString& controlName) {
    const QString base = App::fMySupport ? App::fMySupport->absolutePath() : QString();
    return base + QStringLiteral("/Help Files/") + HelpLanguageFolder(globals::kLanguage()) +
           QStringLiteral("/Interactive/") + HelpPageBaseName(windowName) + QLatin1Char('/') + controlName +
           QStringLiteral(".htm");
}

} // namespace Utils

namespace InteractiveHelp {

namespace {

// Both pointers become null when their widget is destroyed, so a null test is enough before using
// them.
QPointer<HelpPageView> gViewer;
QPointer<HelpHintWindow> gHint;
ControlKeyQuery gControlKey;

bool ControlKeyDown() {
    if (gControlKey)
        return gControlKey();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

void Lookup(const QString& windowName, const QString& controlName) {
    const std::optional<QFileInfo> file = Utils::GetControlHelpFile(windowName, controlName);
    const QString path = Utils::GetControlHelpPath(windowName, controlName);
    if (file && file->isFile()) {
        if (gViewer)
            Utils::LoadEithaHelp(gViewer, *file);
        ShowHelpHint(QStringLiteral("Help file found:\n") + path);
    } else {
        SetToBlank();
        ShowHelpHint(QStringLiteral("Help file missing:\n") + path);
    }
}

} // namespace

void Init(HelpPageView* viewer) {
    gViewer = viewer;
    // The help root is set only if App::fMyHelp already has a value, so App::FoldersInit has to
    // run before this.
    if (viewer && App::fMyHelp)
        viewer->SetHelpRoot(*App::fMyHelp);
    // The handler captures nothing and finds the viewer through gViewer when it is called, so a
    // second Init redirects help to the new viewer.
    ControlHelp::SetHandler([](QWidget* control, bool) {
        if (control)
            DisplayControlHelp(control->window(), control);
    });
}

HelpPageView* Viewer() { return gViewer; }

void DisplayControlHelp(const QWidget* window, const QWidget* control) {
    if (!window || !control)
        return;
    // The class name of the window picks the folder, so renaming a window class also means
    // renaming its help folder.
    Lookup(QString::fromLatin1(window->metaObject()->className()), ControlHelp::HelpName(control, false));
}

void DisplayWizardPageHelp(const QString& name) { Lookup(name, name); }

void SetToBlank() {
    if (!App::fMyHelp || !gViewer)
        return;
    const QFileInfo blank(App::fMyHelp->filePath(QStringLiteral("Blank.htm")));
    if (blank.isFile())
        Utils::LoadEithaHelp(gViewer, blank);
}

void ShowHelpHint(const QString& text) {
    if (!ControlKeyDown())
        return;
    // The window is made on first use and then reused with new text; if it has been destroyed in
    // between, a new one is made.
    if (!gHint)
        gHint = new HelpHintWindow(Ravel_Strings1::IDS_Help());
    gHint->Log()->setPlainText(text);
    // The size is set before the placement because the top edge of a window in a lower corner
    // depends on its height.
    gHint->resize(1024, 50);
    Utils::PositionWindowOnCurrentDevice(gHint, Utils::ePlacement::LowerLeft);
    gHint->show();
}

ControlKeyQuery SetControlKeyQuery(ControlKeyQuery query) {
    std::swap(gControlKey, query);
    return query;
}

QWidget* HintWindow() { return gHint; }

} // namespace InteractiveHelp
