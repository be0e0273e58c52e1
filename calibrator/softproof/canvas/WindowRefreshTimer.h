#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>

class Lutrix;

namespace softproof {

// A timer with two roles.
// - Overlay timer of the full-screen proof view (made with the view's window): 150 ms after the window is presented
//   it shows the full-screen instructions above the window (until the user asks not to see them again), puts the
//   window on top again and starts the first overlay; then it plays overlay sequences: the text shown opaque,
//   optionally held 60 steps, then faded out in equal steps until it is invisible.
// - Drop refresh (made with a window and a period): each StartSingle gives one tick after the period, which shows
//   the soft-proof window's pending warnings about skipped images and repaints the window without erasing it.
class WindowRefreshTimer : public QTimer {
    Q_OBJECT
public:
    // What the overlay timer needs of the full-screen window and of the page that opened it.
    class FullScreenOwner {
    public:
        virtual ~FullScreenOwner() = default;
        // The full-screen window itself: it takes the focus after the instructions.
        virtual QWidget* OverlayWindow() = 0;
        // Keeps the window above every other window (the view's menu bar hidden), or lets the instructions show
        // above it.
        virtual void SetOnTop(bool onTop) = 0;
        // The display the window covers, where the instructions show.
        virtual const Lutrix* OverlayDisplay() const = 0;
        // Repaints the window's canvas, erasing its background.
        virtual void RefreshOverlayCanvas() = 0;
        // The window's flag that makes its canvas draw the overlay text.
        virtual void SetUpdatingOverlay(bool updating) = 0;
        // Starts the overlay that names the view shown (short after a switch, long at the start).
        virtual void ShowCalibratedOverlay(bool shortText) = 0;
        // The page's overlay text and transparency; then both placements fitted (fit) or only centred.
        virtual void PlaceOverlay(const QString& text, double transparency, bool fit) = 0;
        // The page's overlay transparency alone, for one frame.
        virtual void SetOverlayTransparency(double transparency) = 0;
    };

    // A window with warnings about images skipped during a drop, shown at the drop refresh.
    class SkippedFilesWindow {
    public:
        virtual ~SkippedFilesWindow() = default;
        virtual void WarnAllSkippedFiles() = 0;
    };

    static constexpr int kFirstTickMs = 150;
    static constexpr int kDropRefreshMs = 400;
    static constexpr int kHoldPeriods = 60;
    static constexpr int64_t kSlices = 25;
    static constexpr int64_t kSlicesHiDpi = 12;
    static constexpr double kLongSeconds = 0.5;
    static constexpr double kShortSeconds = 0.3;
    static inline const QString kDontShowKey = QStringLiteral("dontShowAgain_VireoProof_Fullscreen_Instructions");

    // Overlay role: its first tick 150 ms from now. The owner outlives the timer (the window drops it when done).
    explicit WindowRefreshTimer(FullScreenOwner* owner, QObject* parent = nullptr);
    // Drop-refresh role: stopped, with that period, bound to the window.
    WindowRefreshTimer(QWidget* window, int periodMs);

    // Stops and takes the period.
    void Init(int periodMs);
    // One tick after the current period.
    void StartSingle();
    void Stop() { stop(); }
    bool IsUpdating() const { return fIsUpdating; }
    // Stops a running sequence where it is (its flags and transparency stay).
    void KillAnimation();
    // Shows text opaque and fades it out over length seconds in that many steps; with the initial delay the first
    // frame is held 60 steps and the text is fitted itself, without it the text takes the size fitted to the long
    // calibrated-view text. A new sequence replaces a running one.
    void StartOverlaySequence(const QString& text, bool withInitialDelay, double lengthSeconds, int64_t slices);
    void EndOverlaySequence();
    // Gives the page the frame's transparency and repaints the full-screen canvas.
    void DrawOverlayText();
    // One tick: the first tick of the overlay role, a step of a sequence, or a drop refresh.
    void Event_Action();

    // The steps a sequence takes on a window of that scale factor (device pixels a point).
    static int64_t SlicesFor(double scaleFactor) { return scaleFactor > 1.0 ? kSlicesHiDpi : kSlices; }

    QWidget* Window() const { return fOwnerWindow; }
    int64_t Action() const { return fAction; }
    double Transparency() const { return fTransparency; }
    double TranspIncrement() const { return fTranspIncrement; }
    int64_t Period() const { return fPeriod; }
    bool WithInitialDelay() const { return fWithInitialDelay; }
    const QString& OverlayText() const { return fOverlayText; }

private:
    void FirstTick();
    void SequenceStep();
    void RefreshTick();

    int64_t fAction = 0;
    bool fIsUpdating = false;
    double fNumSlices = 0;
    double fOverlayLength = 0;
    QString fOverlayText;
    FullScreenOwner* fOwnerFullScreen = nullptr;
    QPointer<QWidget> fOwnerWindow;
    int64_t fPeriod = 0;
    double fTransparency = 0;
    double fTranspIncrement = 0;
    bool fWithInitialDelay = false;
};

} // namespace softproof
