// The soft-proof window's state, its opening and closing, its window events, keys, wheel and tools, and the engine
// operations it carries out with its controls.
#include "calibrator/softproof/window/SoftProofDialog.h"

#include "calibrator/core/Utils.h"
#include "calibrator/softproof/canvas/FullScreenWindow.h"
#include "calibrator/softproof/canvas/MagnifierCanvas.h"
#include "calibrator/softproof/engine/ImageControls.h"
#include "calibrator/softproof/engine/LargePicture.h"
#include "calibrator/softproof/settings/SoftProofSettingsDialog.h"
#include "calibrator/softproof/window/DropRectangle.h"
#include "calibrator/softproof/window/SoftProofDrops.h"
#include "calibrator/softproof/window/SoftProofIcons.h"
#include "calibrator/softproof/window/SoftProofListbox.h"
#include "calibrator/softproof/window/ToggleLabel.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/ui/ShiftKeyTimer.h"
#include "common/controls/BetterLookingButton.h"
#include "common/controls/ZellToolButton.h"
#include "common/dialogs/WindowPlacement.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/KeyText.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

namespace softproof {

namespace {

// Process-wide replacements for the real screens, profile lookup, full-screen run and prompts. An
// empty one leaves the real behaviour in place.
SoftProofDialog::ScreensQuery gScreensQuery;
DisplayUnderWindow::ProfileLookup gProfileLookup;
SoftProofDialog::FullScreenRunner gFullScreenRunner;
PromptAnswer gPromptAnswer;

// Called when a window is constructed, so a lookup set later reaches only windows made after it.
DisplayUnderWindow::ProfileLookup CurrentLookup() {
    return gProfileLookup ? gProfileLookup : DisplayUnderWindow::ScrinetLookup();
}

// The modal alert of the window: OK only, no box, default placement.
void Alert(const QString& message) { App::DoAlert(message, false, false, true); }

// The wheel's notches: Qt reports 120 units for each.
constexpr int kWheelUnitsPerNotch = 120;
// The window-moved timer's kind and period.
constexpr int64_t kMovedTimerKind = 5;
constexpr int64_t kMovedTimerPeriod = 50;
// The refresh after a drop, when the skipped files are reported.
constexpr int kDropRefreshPeriod = 400;

} // namespace

// The swap leaves the former query in the parameter, which is returned, so a caller can put it
// back afterwards. The three setters below work the same way.
SoftProofDialog::ScreensQuery SoftProofDialog::SetScreensQuery(ScreensQuery query) {
    std::swap(gScreensQuery, query);
    return query;
}

DisplayUnderWindow::ProfileLookup SoftProofDialog::SetProfileLookup(DisplayUnderWindow::ProfileLookup lookup) {
    std::swap(gProfileLookup, lookup);
    return lookup;
}

SoftProofDialog::FullScreenRunner SoftProofDialog::SetFullScreenRunner(FullScreenRunner runner) {
    std::swap(gFullScreenRunner, runner);
    return runner;
}

PromptAnswer SoftProofDialog::SetPromptAnswer(PromptAnswer answer) {
    std::swap(gPromptAnswer, answer);
    return answer;
}

std::vector<SoftProofDialog::Screen> SoftProofDialog::Screens() {
    if (gScreensQuery)
        return gScreensQuery();
    // The displays in the coordinates windows are placed in; each screen's available area from the window system
    // where it knows that display, else its whole area.
    std::vector<Screen> screens;
    const QList<QScreen*> systemScreens = QGuiApplication::screens();
    for (const display::ActiveDisplay& d : display::DisplayServices::ActiveDisplays()) {
        Screen s{d.bounds.x(), d.bounds.y(), d.bounds.width(), d.bounds.height(), d.bounds.width(), d.bounds.height()};
        for (QScreen* screen : systemScreens) {
            // A display is matched by its exact rectangle. Where the two sources give different
            // coordinates, the available area stays the whole area; if two screens share a
            // rectangle, the last one counts.
            if (screen->geometry() == d.bounds) {
                s.availableWidth = screen->availableGeometry().width();
                s.availableHeight = screen->availableGeometry().height();
            }
        }
        screens.push_back(s);
    }
    // Without any active display reported, the window system's own screens are used, so that the
    // choice of layout still has something to measure.
    if (screens.empty()) {
        for (QScreen* screen : systemScreens) {
            const QRect g = screen->geometry();
            const QRect a = screen->availableGeometry();
            screens.push_back({g.x(), g.y(), g.width(), g.height(), a.width(), a.height()});
        }
    }
    return screens;
}

// The lambdas handed to the members reach the controls through this, so they may run only once
// those controls exist. The canvas's Shape() is different: it is called during initialisation, so
// the canvas must be declared before mSelection in the class. A null display gives the handle 0.
SoftProofDialog::SoftProofDialog(const Lutrix* display, QWidget* parent)
    : QDialog(parent), mOpeningDisplay(display ? display->GetMonitorHandle() : 0),
      mProgress(ProgressDisplay::Controls{[](int64_t ticks) { App::AllowEventsFor(ticks); },
                                          [this] {
                                              // The controls are set first and then painted with
                                              // repaint(), which draws at once. update() would
                                              // wait for the event loop, and progress would not
                                              // show while a read keeps this thread busy.
                                              SyncProgressControls();
                                              mProgressBar1->repaint();
                                              mProgressLabel->repaint();
                                          },
                                          [this] { mOurSoftProofCanvas->repaint(); }}),
      mOurSoftProofCanvas(new SoftProofCanvas(this)),
      mSelection(mView, mOurSoftProofCanvas->Shape(), mTransforms,
                 // The refusal of a picture opens over the image controls as the refusal leaves them: no bar of
                 // the read that ended, no name of the picture shown before. (The list control follows once the
                 // refresh has returned: it may be the one whose selection asked for it.)
                 ImageSelection::Window{[this](const QString& message) {
                                            SyncImageControls();
                                            Alert(message);
                                        },
                                        [this](bool visible, bool redraw) {
                                            // The visibility is kept in two places, the progress
                                            // display and the canvas widget. SyncImageControls
                                            // reads the first to set the second, so both have to
                                            // change together.
                                            mProgress.SetPreviewVisibility(visible, redraw);
                                            mOurSoftProofCanvas->setVisible(visible);
                                            if (redraw)
                                                mOurSoftProofCanvas->repaint();
                                        },
                                        [this] {
                                            SyncImageControls();
                                            DoUpdatePreview();
                                        },
                                        &mProgress, [this] { return mShiftTimer->Enabled(); },
                                        [this](bool enabled) { mShiftTimer->SetEnabled(enabled); }}),
      mList([this] {
          ImageList::Hooks hooks = mSelection.ListHooks();
          hooks.alert = [](const QString& message) { Alert(message); };
          hooks.readRow = [this](int) {
              // The row argument is ignored. The conversion choice is copied from the check box
              // just before the refresh, so the read uses its current state, and false means that
              // no saved crop is restored.
              mSelection.fConvertToWorkingSpace = mWorkingSpaceConversionBox->isChecked();
              mSelection.RefreshUIFromSelection(false);
              SyncImageControls();
          };
          hooks.prompt = [this](const OpenPrompt& prompt) {
              return gPromptAnswer ? gPromptAnswer(prompt) : ShowOpenPrompt(prompt, this);
          };
          hooks.refreshWindow = [this] { update(); };
          // The selection's own hook is copied out before it is replaced. The new hook runs it
          // first and then brings the controls in line with the released picture.
          auto release = hooks.releasePicture;
          hooks.releasePicture = [this, release] {
              release();
              SyncImageControls();
          };
          return hooks;
      }()),
      mDisplay(CurrentLookup()),
      mTools(ViewTools::Controls{
          [this](const QCursor& cursor) { setCursor(cursor); },
          [this](bool hand) {
              // Hand and magnifier exclude each other, so selecting one button always unselects
              // the other.
              if (hand) {
                  mHandButton->DoSelect(true);
                  mMagnifierButton->DoUnselect(true);
              } else {
                  mHandButton->DoUnselect(true);
                  mMagnifierButton->DoSelect(true);
              }
          },
          [this](bool enabled) { mShiftTimer->SetEnabled(enabled); }, [](const QString& message) { Alert(message); },
          // Asked for from inside the preview's paint: the label is drawn after it.
          [this](const QString& text) { mScaleFactorLabel->setText(text); },
          [this] { return mOurSoftProofCanvas->HasCursor(); }, [this] { mOurSoftProofCanvas->SetDragOverall(); },
          [this](bool enlarge) { mOurSoftProofCanvas->SetMagnifyCursor(enlarge); }}) {
    // The proofing transform is built off the UI thread; once it is ready the preview is painted again. (The
    // transforms join their builder before the window goes, so the window is there to post to.)
    mTransforms.BuildInBackground([this] {
        // Widgets may be touched only on the UI thread. The queued call moves the update to this
        // object's thread, and Qt drops it if the object is gone by then.
        QMetaObject::invokeMethod(
            this, [this] { mOurSoftProofCanvas->update(); }, Qt::QueuedConnection);
    });
    // The order matters: Event_Open sets texts, positions and selections on the controls, so it
    // runs last, after they have been laid out, created and bound and the selection has been given
    // its list.
    Layout_();
    CreateControls();
    BindControls();
    SetTabOrder();
    mSelection.Attach(mList);
    Event_Open();
}

SoftProofDialog::~SoftProofDialog() {
    // The application closes the window after its run; a window dropped without that is cleaned up the same way.
    Event_Close();
}

// Brings a new window to its starting state: layout, preferences, display and controls. No images
// are loaded here; DoInitialLoad does that separately.
void SoftProofDialog::Event_Open() {
    // The local copy keeps the preferences alive for the whole of the opening. It may be null, and
    // then built-in values are used.
    const std::shared_ptr<XmlPreferences> prefs = Globals::gNewPrefs;
    mTools.fAllowShiftTimers = true;
    mIconCanvas->setPixmap(QPixmap::fromImage(App::GetVireoIcon()));
    // The timer stays off while the window is set up; DoInitialLoad switches it on.
    mShiftTimer->SetEnabled(false);

    // The layout comes before CanvasShapeChanged, which saves the canvas's shape and prepares the
    // preview pictures for it. Resizing after that call would leave both out of date.
    switch (ChooseLayout(Screens())) {
    case Layout::Smaller:
        DoResizeForSmallerHeight();
        break;
    case Layout::Larger:
        DoResizeForLargerHeight();
        break;
    case Layout::Form:
        break;
    }
    CanvasShapeChanged();
    // The progress display shares the row of the image name.
    mProgressBar1->move(mProgressBar1->x(), mImageName->y());
    mProgressLabel->move(mProgressLabel->x(), mImageName->y());
    fIgnoreConversionTransform = false;

    if (prefs) {
        fDefaultWorkingSpaceName = prefs->GetValue(PrefKeys::kSoftProofWorkingSpaceName);
        // An empty name is taken to mean that the defaults were never written. They are stored and
        // the name is read again, and this happens before the other settings below are read.
        if (fDefaultWorkingSpaceName.isEmpty()) {
            prefs->SetDefaultBrindleValues();
            fDefaultWorkingSpaceName = prefs->GetValue(PrefKeys::kSoftProofWorkingSpaceName);
        }
    }
    fApplyDisplayProfileToPreviews24 = true;
    // The tools' index and the popup's row are set to the same value so that they start in step.
    mTools.fSampleSizeIndex = 2;
    mSampleSizePopup->setCurrentIndex(2);

    fShowDisplayProfileName = false;
    DoFindMyScreen(true);
    DoUpdateTitle();
    fIncludeSubfolders = prefs ? prefs->GetValueBoolean(PrefKeys::kSoftProofIncludeSubfolders) : true;
    // The list keeps its own copy of this choice. SetIncludeSubfolders changes both.
    mList.fIncludeSubfolders = fIncludeSubfolders;

    mOurSoftProofCanvas->HookInto(this);
    fDragAndDropRefreshTimer = new WindowRefreshTimer(this, kDropRefreshPeriod);
    mList.UseDropRefreshTimer(fDragAndDropRefreshTimer);
    mHandButton->SetPictures(SoftProofIcons::HandButtonIcon(), SoftProofIcons::HandButtonIcon());
    mMagnifierButton->SetPictures(SoftProofIcons::MagnifierButtonIcon(), SoftProofIcons::MagnifierButtonIcon());
    // The drop target takes the canvas's left edge and size but keeps its own top. This has to
    // follow the layout choice above, which may have resized the canvas.
    const QRect canvas = mOurSoftProofCanvas->geometry();
    mEmptyRect->setGeometry(canvas.x(), mEmptyRect->y(), canvas.width(), canvas.height());

    // A backing file left by an earlier window goes before any image is read.
    fOriginalImageVMFile = SoftProofScratchPath(Utils::GetApplicationNameForPrefsFolder());
    if (QFile::exists(fOriginalImageVMFile))
        QFile::remove(fOriginalImageVMFile);
    // Reads find the backing file through these options, and ReleaseAll deletes the same path.
    mSelection.fReadOptions.backingPath = fOriginalImageVMFile;
    fImageCropFile = PreferencesUtils::GetFolderItemForPreferencesFolder(QStringLiteral("Corvane"),
                                                                         Utils::GetApplicationNameForPrefsFolder())
                         .filePath(QStringLiteral("imagecrop.dat"));
    // DoSaveImageCrop writes to this same path, so a reread that restores the crop finds what was
    // saved.
    mSelection.fCropFile = fImageCropFile;
    DoClearMouseListTracking();

    DoFillProfilesPopup();
    mSourceButton->setText(BrindleStrings::kAddImages());
    // The dots are appended to the text already there, so running this twice on one window would
    // add them twice.
    mAdvancedSettingsButton->setText(mAdvancedSettingsButton->text() + QStringLiteral("..."));

    // The magnifier, enlarging, is the tool a new window starts with.
    mHandButton->DoUnselect(true);
    mMagnifierButton->DoSelect(true);

    mImageName->setText(QString());
    ShowImageControls(false);
    DoClearFileListDisplay();
    DoFillWorkingSpacePopup();

    fDefaultContentPath = prefs ? prefs->GetValue(PrefKeys::kDefaultSPContentPath) : QString();
    // The settings dialog stores this word when the location is cleared. Here it becomes an empty
    // path again, so that it is not taken for a file name.
    if (fDefaultContentPath.compare(QStringLiteral("e-mpty"), Qt::CaseInsensitive) == 0)
        fDefaultContentPath.clear();
    if (prefs) {
        // The value is limited while it is still 64 bits wide and only then narrowed, so a large
        // number can't wrap around: 300 gives 255 and -5 gives 0. QColor accepts channels from 0
        // to 255 only.
        auto channel = [&](const PrefKeys::Key& key) {
            return static_cast<int>(std::clamp<int64_t>(prefs->GetValueInteger(key), 0, 255));
        };
        fGamutWarningColor =
            QColor(channel(PrefKeys::kGamutWarningColorRed), channel(PrefKeys::kGamutWarningColorGreen),
                   channel(PrefKeys::kGamutWarningColorBlue));
    }
    mHelpButton->hide();

    // Centred on the display the window was opened on; the display is then looked up again, so that a window
    // placed on another display than the one it was made on takes that display's profile.
    Utils::PositionWindowOnThisDevice(this, mOpeningDisplay, Utils::ePlacement::Centered);
    DoFindMyScreen(false);
    // The profile is refreshed for the final position. If it changed, both transforms are marked
    // for rebuilding, because they were set up for the earlier profile.
    if (mDisplay.RefreshDisplayProfile(WindowRect()))
        mTransforms.MarkBothDirty();
    DoUpdateTitle();
    // Messages collected during the opening are not shown here; they wait for the event loop.
    AlertsPosted();
}

// Fills the list from the default content path and then copies the state of list and selection to
// the controls, which do not follow by themselves.
void SoftProofDialog::DoInitialLoad() {
    mShiftTimer->SetEnabled(mTools.fAllowShiftTimers);
    mList.DoInitialLoad(fDefaultContentPath);
    SyncListControl();
    SyncImageControls();
}

// Reading an image lets events run, so an activation can arrive in the middle of a refresh. No
// repaint is asked for then.
void SoftProofDialog::Event_Activate() {
    if (!mSelection.IsRefreshingUI())
        mOurSoftProofCanvas->update();
}

// Dragging a window sends many move events. The first one starts the timer and the rest return at
// once, until DoWindowsWindowMovedMouseUp drops it.
void SoftProofDialog::Event_Moved() {
    if (fWindowMovedTimer)
        return;
    fWindowMovedTimer = new WindowMovedTimer(this, kMovedTimerKind, kMovedTimerPeriod, this);
    fWindowMovedTimer->Start();
}

// Ends a move. The timer pointer stays set while the new position is handled, so a correcting move
// made by ApplyWindowRect and delivered meanwhile doesn't start another timer. Clearing the
// pointer lets the next move start a fresh one.
void SoftProofDialog::DoWindowsWindowMovedMouseUp() {
    DoMovedEvent();
    if (fWindowMovedTimer) {
        fWindowMovedTimer->Stop();
        // deleteLater waits for the event loop, so the timer is not destroyed while one of its own
        // calls could still be running.
        fWindowMovedTimer->deleteLater();
        fWindowMovedTimer = nullptr;
    }
}

// Looks up the display first, because the title and the repainted preview both depend on the
// profile found there.
void SoftProofDialog::DoMovedEvent() {
    DoFindMyScreen(false);
    DoUpdateTitle();
    CanvasSetDirty();
    mOurSoftProofCanvas->update();
}

void SoftProofDialog::Event_ScaleFactorChanged() {
    CanvasSetDirty();
    mOurSoftProofCanvas->update();
}

// Releases the picture before its backing file is removed. DoFinished and Event_Close both come
// here; on the second call there is no file left and the removal is skipped.
void SoftProofDialog::ReleaseAll() {
    mSelection.ReleasePicture();
    // The backing file holds the decoded pixels of the user's image: it goes with the picture.
    if (!fOriginalImageVMFile.isEmpty() && QFile::exists(fOriginalImageVMFile))
        QFile::remove(fOriginalImageVMFile);
}

// Reached from closeEvent and again from the destructor. The flag makes the clean-up run once.
void SoftProofDialog::Event_Close() {
    if (mClosed)
        return;
    mClosed = true;
    ReleaseAll();
    if (!fImageCropFile.isEmpty())
        ViewCrop::DoFreeImageCrop(fImageCropFile);
}

// Describes the window by its content area, without the frame. The last value is the height
// including the frame, and never less than the content's own height.
DisplayUnderWindow::Window SoftProofDialog::WindowRect() const {
    const QRect g = geometry();
    return {g.x(), g.y(), g.width(), g.height(), std::max<int64_t>(frameGeometry().height(), g.height())};
}

// move() places the corner of the frame, while w gives the corner of the content, so the distance
// between the two is added. With the frame's top at 50 and the content's at 80 the offset is -30,
// and a wanted content top of 200 becomes move(..., 170). Only the position is applied, not the
// size, and an unchanged position causes no move.
void SoftProofDialog::ApplyWindowRect(const DisplayUnderWindow::Window& w) {
    if (w.left != geometry().x() || w.top != geometry().y())
        move(static_cast<int>(w.left) + (x() - geometry().x()), static_cast<int>(w.top) + (y() - geometry().y()));
}

// Finds the display under the window and may shift the window as part of that. Whether the
// transforms need rebuilding is decided by the profile's identity before and after, not by the
// returned value: two displays with the same profile keep the transforms. No profile counts as an
// empty identity.
bool SoftProofDialog::DoFindMyScreen(bool initial) {
    const QByteArray before = mDisplay.DisplayProfile() ? mDisplay.DisplayProfile()->Identity() : QByteArray();
    DisplayUnderWindow::Window w = WindowRect();
    const bool changed = mDisplay.DoFindMyScreen(initial, Screens(), w);
    ApplyWindowRect(w);
    const QByteArray after = mDisplay.DisplayProfile() ? mDisplay.DisplayProfile()->Identity() : QByteArray();
    if (after != before)
        mTransforms.MarkBothDirty();
    return changed;
}

// The D key switches the flag that decides whether the title also tells the display's profile.
void SoftProofDialog::DoUpdateTitle() {
    setWindowTitle(OutputProfileList::DoUpdateTitle(fShowDisplayProfileName, mDisplay.OwnProfile()));
}

// Enough for changes that leave the transforms valid: the canvas is marked dirty and painted on
// the next pass.
void SoftProofDialog::DoUpdatePreview() {
    CanvasSetDirty();
    mOurSoftProofCanvas->update();
}

// For changes that go into the proof itself, such as the gamut warning colour. The transform is
// marked before the paint is requested, so that the paint finds it out of date.
void SoftProofDialog::DoUpdateSoftProofAndPreview() {
    mTransforms.MarkSoftproofDirty();
    DoUpdatePreview();
}

void SoftProofDialog::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(QRect(0, 0, width() + 1, height() + 1), App::GetCustomBackColor());
}

void SoftProofDialog::keyPressEvent(QKeyEvent* event) {
    const QString key = framework::KeyText(event);
    // The window's own keys come first. What they don't use goes on to Escape and then to the
    // standard dialog handling.
    if (!key.isEmpty() && Event_KeyDown(key)) {
        event->accept();
        return;
    }
    // Escape closes the window as its Close button does.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Closing goes through closeEvent, with its refusal while busy and its clean-up. QDialog's
        // own answer to Escape is reject(), which does nothing here.
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Answers whether the key was used. Letters are compared without regard to case, and "=" and "_"
// count as "+" and "-", so zooming works with or without Shift on keyboards that pair them.
bool SoftProofDialog::Event_KeyDown(const QString& key) {
    auto is = [&](const char* s) { return key.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    if (is("d")) {
        fShowDisplayProfileName = !fShowDisplayProfileName;
        DoUpdateTitle();
    } else if (is("j")) {
        CanvasMoveWindow(1, 0);
    } else if (is("l")) {
        CanvasMoveWindow(-1, 0);
    } else if (is("i")) {
        CanvasMoveWindow(0, 1);
    } else if (is("k")) {
        CanvasMoveWindow(0, -1);
    } else if (is("+") || is("=")) {
        CanvasScaleWindow(1);
    } else if (is("-") || is("_")) {
        CanvasScaleWindow(-1);
    } else if (is("r")) {
        CanvasResetWindow();
    } else if (is("f")) {
        DoFullScreen();
    } else if (key == QString(QChar(30))) {
        // The up arrow goes one row up the list, the down arrow one row down, as in any list.
        SelectPreviousItem();
    } else if (key == QString(QChar(31))) {
        SelectNextItem();
    } else {
        return false;
    }
    return true;
}

void SoftProofDialog::mouseMoveEvent(QMouseEvent* event) {
    Event_MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
    QDialog::mouseMoveEvent(event);
}

void SoftProofDialog::Event_MouseMove(int x, int y) {
    const QRect c = mOurSoftProofCanvas->geometry();
    // The upper bounds are inclusive and lie one past QRect's own right and bottom: a canvas at 10
    // with a width of 100 takes x from 10 to 110.
    if (x >= c.left() && x <= c.left() + c.width() && y >= c.top() && y <= c.top() + c.height()) {
        CanvasSetDragOverall();
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void SoftProofDialog::wheelEvent(QWheelEvent* event) {
    // Whole notches only; the remainder of a fine-grained wheel is kept for the next turn.
    mWheelRemainder += event->angleDelta().y();
    const int notches = mWheelRemainder / kWheelUnitsPerNotch;
    // With three turns of 50 units the remainder grows 50, 100, 150; the third gives one notch and
    // keeps 30. Integer division rounds towards zero, so -150 likewise gives -1 and keeps -30.
    mWheelRemainder -= notches * kWheelUnitsPerNotch;
    // Turned away from the user is a negative delta here, which zooms in.
    const QPoint p = event->position().toPoint();
    if (notches != 0 && Event_MouseWheel(p.x(), p.y(), 0, -notches))
        event->accept();
    else
        event->ignore();
}

// Answers false for no movement or a pointer outside the canvas. wheelEvent then ignores the
// event, which lets Qt offer it to the parent.
bool SoftProofDialog::Event_MouseWheel(int x, int y, int, int deltaY) {
    const QRect c = mOurSoftProofCanvas->geometry();
    if (deltaY == 0 || x < c.left() || x > c.left() + c.width() || y < c.top() || y > c.top() + c.height())
        return false;
    // The sign is turned back here. One notch of +120 units arrives as deltaY -1 and becomes one
    // step in, the same as the "+" key.
    CanvasScaleWindow(static_cast<int>(deltaY * -1.0));
    return true;
}

void SoftProofDialog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Moves made by the application's own positioning are left out: the code that positions the
    // window looks up the display itself.
    if (!Utils::gPositioning)
        Event_Moved();
}

void SoftProofDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The change is reported on losing activation as well; only becoming active matters here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void SoftProofDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    mLastDevicePixelRatio = devicePixelRatioF();
    QWindow* handle = windowHandle();
    // The native window exists only once the dialog is shown, so the connection is made here.
    // showEvent comes again after each hide, and the flag keeps the signal from being connected
    // twice.
    if (handle && !mWatchingScreen) {
        mWatchingScreen = true;
        connect(handle, &QWindow::screenChanged, this, [this] {
            // Going to a screen with the same pixel ratio needs no new preview pictures, so only a
            // changed ratio is passed on.
            if (devicePixelRatioF() != mLastDevicePixelRatio) {
                mLastDevicePixelRatio = devicePixelRatioF();
                Event_ScaleFactorChanged();
            }
        });
    }
    AlertsPosted();
}

void SoftProofDialog::closeEvent(QCloseEvent* event) {
    // The window system's close is the Close button's, and like it refused while an image is read.
    if (Busy()) {
        event->ignore();
        return;
    }
    // A close from the window system has not been through DoFinished, so that runs first. After
    // the Close button has done it, the flag skips it.
    if (!mFinished && isVisible())
        DoFinished();
    Event_Close();
    event->accept();
}

// QDialog's version would hide the window without releasing the picture or its backing file.
void SoftProofDialog::reject() {
    // Only the Close button ends the window's run.
}

// Refused while an image is read, because the read is still under way further up the call stack
// and the picture must not be released beneath it. Otherwise the list is emptied and the picture
// released before the window is hidden.
void SoftProofDialog::DoFinished() {
    if (Busy())
        return;
    mFinished = true;
    DoClearFileListDisplay();
    mImageName->setText(QString());
    // The Shift key is no longer watched once the window's run is over.
    mShiftTimer->SetEnabled(false);
    ReleaseAll();
    SyncImageControls();
    hide();
}

void SoftProofDialog::DoFullScreen() {
    // Full screen needs a listed image that was also read: a row whose picture was refused only
    // beeps.
    if (mList.LastIndex() == -1 || !mSelection.Picture()) {
        App::DoBeep();
        return;
    }
    if (gFullScreenRunner) {
        gFullScreenRunner(*this);
        return;
    }
    // Shown modally; it has hidden itself when its run ends, and goes with this scope.
    FullScreenWindow window(*this, mOurSoftProofCanvas, this);
    window.exec();
}

void SoftProofDialog::AdvancedSettingsButton_Action() {
    if (Busy() || !Globals::gNewPrefs)
        return;
    SoftProofSettingsDialog::Hooks hooks;
    hooks.chooseLocation = gPromptAnswer; // the dialog's location prompt is answered as the window's own prompts
    // The window passes itself as the settings' owner, so at OK the dialog calls its setters
    // directly. By the time Run() returns, fDefaultContentPath already holds the new location used
    // below.
    SoftProofSettingsDialog dialog(*Globals::gNewPrefs, *this, this, hooks);
    // What the dialog changes it applies to the window at its OK; a changed default content refills the list.
    if (dialog.Run() && dialog.RefreshDefaultContent()) {
        // The old rows go first, so that the new content replaces them rather than joining them.
        DoClearFileListDisplay();
        mList.DoLoadFromDefaultPath(fDefaultContentPath);
        SyncListControl();
    }
}

// Both copies must change together: the window's is what the settings dialog reads, the list's is
// what a load uses.
void SoftProofDialog::SetIncludeSubfolders(bool include) {
    fIncludeSubfolders = include;
    mList.fIncludeSubfolders = include;
}

QStringList SoftProofDialog::WorkingSpaceRows() const {
    QStringList rows;
    for (int i = 0; i < mWorkingSpacePopup->count(); ++i)
        rows.append(mWorkingSpacePopup->itemText(i));
    return rows;
}

int SoftProofDialog::SelectedWorkingSpaceRow() const { return mWorkingSpacePopup->currentIndex(); }

void SoftProofDialog::SelectWorkingSpaceRow(int row) { mWorkingSpacePopup->setCurrentIndex(row); }

// Writes the view to the file that RefreshUIFromSelection(true) restores it from, so this has to
// be called before such a refresh.
void SoftProofDialog::DoSaveImageCrop() { mView.DoSaveImageCrop(fImageCropFile); }

// Also called by the settings dialog. The list control is brought up to date after the refresh,
// because the refresh can change the list's state.
void SoftProofDialog::RefreshUIFromSelection(bool restoreCrop) {
    mSelection.fConvertToWorkingSpace = mWorkingSpaceConversionBox->isChecked();
    mSelection.RefreshUIFromSelection(restoreCrop);
    SyncListControl();
    SyncImageControls();
}

// The image list.

void SoftProofDialog::SyncListControl() {
    // Copies the list's state to its control, never the other way round. The shown rows are
    // collected first so that unchanged rows are not set again.
    QStringList shown;
    for (int i = 0; i < mFileListBox->RowCount(); ++i)
        shown.append(mFileListBox->RowText(i));
    // Setting rows or the selection would otherwise signal a change as if the user had made it,
    // and could start another read.
    const QSignalBlocker block(mFileListBox);
    if (shown != mList.Rows())
        mFileListBox->SetRows(mList.Rows());
    if (mFileListBox->ListIndex() != mList.SelectedRow())
        mFileListBox->SetListIndex(mList.SelectedRow());
    mListLabel->setText(mList.ListLabel());
    if (!mList.Rows().isEmpty())
        mEmptyRect->hide();
    ShowFullscreenButton(mFullScreenB, mSelection.FullscreenButtonVisible());
    // While the mouse is followed over the list the line tells about a file, and the image count
    // must not overwrite it.
    if (!mList.IsMouseTrackingList())
        ShowNumImages();
}

void SoftProofDialog::SyncImageControls() {
    // The hooks can call this before the controls have been created.
    if (!mImageName)
        return;
    ShowImageControls(mSelection.ImageControlsVisible());
    mImageName->setText(mSelection.ShownFile().isEmpty() ? QString() : mSelection.ImageLabel());
    ShowFullscreenButton(mFullScreenB, mSelection.FullscreenButtonVisible());
    if (mSelection.ImageControlsVisible())
        mOurSoftProofCanvas->ApplyShape();
    // Both must agree: the image controls may be visible while the preview is held back during a
    // read.
    const bool preview = mSelection.ImageControlsVisible() && mProgress.PreviewVisible();
    mOurSoftProofCanvas->setVisible(preview);
    // Runs last because ShowImageControls has just made the image name visible, and a visible
    // progress bar has to hide it again.
    SyncProgressControls();
}

void SoftProofDialog::SyncProgressControls() {
    if (!mProgressBar1)
        return;
    const bool bar = mProgress.BarVisible();
    mProgressBar1->setVisible(bar);
    mProgressLabel->setVisible(bar);
    if (bar) {
        // A maximum of at least 1 avoids a division by zero before the total is known. A value of
        // 3 out of 8 gives 37.5, shown as 37; values beyond the maximum stop at 100.
        const int64_t max = std::max<int64_t>(mProgress.Maximum(), 1);
        mProgressBar1->setValue(static_cast<int>(std::clamp(mProgress.Value() * 100.0 / max, 0.0, 100.0)));
    }
    // The name and the bar share one row, so exactly one of them is shown while the image controls
    // are visible.
    if (mSelection.ImageControlsVisible())
        mImageName->setVisible(!bar);
}

void SoftProofDialog::CanvasShapeChanged() {
    // Call this after each change to the canvas's size. The preview pictures are set up last, once
    // the shape and the aspect ratio have been updated.
    mOurSoftProofCanvas->SaveShape();
    mOurSoftProofCanvas->SetAspectRatio();
    mOurSoftProofCanvas->SetDirty(true);
    mOurSoftProofCanvas->SetupPreviewPictures();
}

void SoftProofDialog::DoClear() {
    // When the list reports that it did not clear, the controls still match it and are left as
    // they are.
    if (!mList.DoClear())
        return;
    SyncListControl();
    SyncImageControls();
    mOurSoftProofCanvas->update();
}

void SoftProofDialog::DoClearFileListDisplay() {
    if (!mList.DoClearFileListDisplay())
        return;
    DoClearMouseListTracking();
    SyncListControl();
    mFullScreenB->hide();
}

void SoftProofDialog::DoClearMouseListTracking() {
    // -1 means that no mouse position over the list is remembered.
    fLastMouseListX = fLastMouseListY = -1;
    mList.DoClearMouseListTracking();
    ShowInfoLine();
}

void SoftProofDialog::ShowNumImages() {
    mList.ShowNumImages();
    ShowInfoLine();
}

void SoftProofDialog::ShowInfoLine() {
    // The layout is changed only when the mode changes, and the current mode is kept in a property
    // of the label. Before the first call the property is invalid, and toBool() would read that as
    // count mode, so validity is tested too; otherwise a first line in count mode would never get
    // its layout.
    const ImageList::InfoLine& line = mList.FullName();
    // Count mode: left, one line, the system's size, 20 high; file mode: several lines at 11 points, 55 high.
    if (mFullName->property("fileMode").toBool() != line.fileMode || !mFullName->property("fileMode").isValid()) {
        mFullName->setProperty("fileMode", line.fileMode);
        mFullName->setAlignment(line.fileMode ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
        mFullName->setWordWrap(line.fileMode);
        QFont f = font();
        if (line.fileMode)
            f.setPointSize(11);
        mFullName->setFont(f);
        mFullName->resize(mFullName->width(), line.fileMode ? 55 : 20);
    }
    mFullName->setText(line.text);
}

void SoftProofDialog::ShowImageControls(bool show) {
    // The namespace is needed to reach the free function, as the member of the same name hides it.
    // A new control that should come and go with the image has to be added to this list.
    softproof::ShowImageControls({mImageName,
                                  mProfilesLabel,
                                  mProfilesPopup,
                                  mIntentLabel,
                                  mIntentPopup,
                                  mProofingIntentLabel,
                                  mProofingIntentPopup,
                                  mBlackPointLabel,
                                  mBlackPointBox,
                                  mSimulatePaperColorLabel,
                                  mSimulatePaperColorBox,
                                  mSimulateBlackInkLabel,
                                  mSimulateBlackInkBox,
                                  mPreviewLabel,
                                  mPreviewBox,
                                  mGamutWarningLabel,
                                  mGamutWarningBox,
                                  mTypeFilterLabel,
                                  mTypeFilterPopup,
                                  mNameFilterLabel,
                                  mNameFilterField,
                                  mCreatorFilterLabel,
                                  mCreatorFilterPopup,
                                  mDomainFilterLabel,
                                  mDomainFilterPopup,
                                  mScalingLabel,
                                  mScaleFactorLabel},
                                 show);
}

void SoftProofDialog::SelectNextItem() {
    mList.SelectNextItem();
    SyncListControl();
}

void SoftProofDialog::SelectPreviousItem() {
    // From the first row there is no row further up: the selection stays.
    if (mList.SelectedRow() <= 0)
        return;
    mList.SelectPreviousItem();
    SyncListControl();
}

// Tools.

void SoftProofDialog::UpdateToolCluster(ZellToolButton* pressed) {
    // The tools know the buttons by object name, so a renamed button would no longer be
    // recognised. A null button is passed on as an empty name.
    mTools.UpdateToolCluster(pressed ? pressed->objectName() : QString());
}

void SoftProofDialog::SetMagnifyCursor(bool enlarge) { mTools.SetMagnifyCursor(enlarge); }

void SoftProofDialog::MagnifierButton_Action() { UpdateToolCluster(mMagnifierButton); }

void SoftProofDialog::HandButton_Action() { UpdateToolCluster(mHandButton); }

void SoftProofDialog::ShiftTimer_KeyDown() { mTools.ShiftKeyDown(); }

void SoftProofDialog::ShiftTimer_KeyUp() { mTools.ShiftKeyUp(); }

void SoftProofDialog::ShiftTimer_KeyTempHandToolDown() { mTools.TempHandToolDown(); }

void SoftProofDialog::ShiftTimer_KeyTempHandToolUp() { mTools.TempHandToolUp(); }

// Deferred alerts.

void SoftProofDialog::AlertsPosted() {
    // Several posts within one event lead to a single showing. The zero timer delays it until the
    // current event has been handled.
    if (mAlertsScheduled)
        return;
    mAlertsScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the alerts are shown, so that a message posted meanwhile can schedule
        // another round.
        mAlertsScheduled = false;
        ShowPendingAlerts();
    });
}

// A modal alert runs its own event loop, so this can be entered again while one is open. The flag
// turns the inner call away and keeps alerts from stacking up.
void SoftProofDialog::ShowPendingAlerts() {
    if (mShowingAlerts)
        return;
    if (Busy()) {
        // Not while a read lets events run: after it.
        mAlertsScheduled = true;
        QTimer::singleShot(50, this, [this] {
            // The scheduled flag stays set during the wait, so that AlertsPosted doesn't start a
            // second timer beside this one. The check repeats every 50 ms until the read is over.
            mAlertsScheduled = false;
            ShowPendingAlerts();
        });
        return;
    }
    mShowingAlerts = true;
    // All messages are taken from their sources before the first is shown, which keeps a message
    // from appearing twice. The window's own come first, then the display's, then the transforms'.
    QStringList pending = mAlerts.TakePending();
    pending += mDisplay.Alerts().TakePending();
    pending += mTransforms.Alerts().TakePending();
    for (const QString& message : pending)
        Alert(message);
    mShowingAlerts = false;
}

// The view interface.

const LargePicture* SoftProofDialog::PictureToDrawMBS() const {
    // Null while previews are blacked out, even if a picture is loaded, so the canvas must cope
    // with having none.
    return mSelection.IsBlackingOutPreviews() ? nullptr : mSelection.Picture();
}

// This and the two profiles below are borrowed pointers, valid only while their owner keeps the
// profile. A caller must not hold on to them after the display, the working space or the proof
// profile changes.
const LcmsProfile* SoftProofDialog::WorkingSpace() const { return mWorkingSpaces.RGBWorkingSpace().get(); }

const LcmsProfile* SoftProofDialog::DisplayProfile() const { return mDisplay.DisplayProfile().get(); }

const LcmsProfile* SoftProofDialog::SoftProofProfile() const { return mProfiles.ProofProfile().get(); }

// Takes a snapshot of the controls, so later changes don't affect a transform being built from it.
// Intents are given as popup rows, and a disabled intent popup still reports its row, which is why
// its enabled state goes along.
ProofingSettings SoftProofDialog::Proofing() const {
    ProofingSettings s;
    s.intentRow = mIntentPopup->currentIndex();
    s.intentEnabled = mIntentPopup->isEnabled();
    s.proofingIntentRow = mProofingIntentPopup->currentIndex();
    s.gamutCheck = mGamutWarningBox->isChecked();
    s.blackPointCompensation = mBlackPointBox->isChecked();
    s.gamutRed = static_cast<uint8_t>(fGamutWarningColor.red());
    s.gamutGreen = static_cast<uint8_t>(fGamutWarningColor.green());
    s.gamutBlue = static_cast<uint8_t>(fGamutWarningColor.blue());
    return s;
}

bool SoftProofDialog::PreviewOn() const { return mPreviewBox->isChecked(); }

bool SoftProofDialog::SimulatePaperColor() const { return mSimulatePaperColorBox->isChecked(); }

void SoftProofDialog::UpdateScaleFactor(double factor, double zoom) { mTools.UpdateScaleFactor(factor, zoom); }

void SoftProofDialog::DoBeep() { App::DoBeep(); }

// A drop on the canvas is filtered and then handled by the same method as one on the empty
// rectangle.
void SoftProofDialog::DoDragAndDrop(const QMimeData& data) { EmptyRect_DropObject(AcceptedDropItems(data)); }

// The preview canvas's operations.

void SoftProofDialog::CanvasMoveWindow(int dx, int dy) { mOurSoftProofCanvas->MoveWindow(dx, dy, true); }

// Positive steps zoom in and negative ones zoom out, for the keys and the wheel alike.
void SoftProofDialog::CanvasScaleWindow(int steps) { mOurSoftProofCanvas->ScaleWindow(steps); }

void SoftProofDialog::CanvasResetWindow() { mOurSoftProofCanvas->ResetWindow(); }

void SoftProofDialog::CanvasSetDragOverall() { mOurSoftProofCanvas->SetDragOverall(); }

void SoftProofDialog::CanvasSetDirty() { mOurSoftProofCanvas->SetDirty(true); }

} // namespace softproof
