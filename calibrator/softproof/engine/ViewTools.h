#pragma once

#include <QCursor>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <functional>

namespace softproof {

// The soft-proof window's two preview tools: the hand, which pans, and the magnifier, which zooms in (enlarging
// mode 0) or out (reducing mode 1, while Shift is held). Keeps which tool is in effect, switches the tool buttons
// and cursors through the window's controls, and answers the canvas's questions. The canvas pans and zooms itself.
class ViewTools {
public:
    struct Controls {
        // The window's cursor.
        std::function<void(const QCursor& cursor)> setWindowCursor;
        // Puts the hand button pressed and the magnifier released (hand true), or the reverse.
        std::function<void(bool hand)> pressToolButton;
        // The keyboard-polling timer that reports Shift and the temporary hand keys.
        std::function<void(bool enabled)> enableShiftTimer;
        // A modal message box.
        std::function<void(const QString& message)> alert;
        // Sets the scale label's text. Called from inside the preview's paint (UpdateScaleFactor), so it only takes
        // the text and leaves the label's repaint to the event loop (QLabel::setText); it never repaints
        // synchronously.
        std::function<void(const QString& text)> showScale;
        // The preview canvas: whether the pointer is over it, its drag cursor, its own magnifier cursor.
        std::function<bool()> canvasHasCursor;
        std::function<void()> canvasSetDragOverall;
        std::function<void(bool enlarge)> canvasSetMagnifyCursor;
    };

    // The tool buttons' control names.
    static constexpr const char* kHandButton = "HandButton";
    static constexpr const char* kMagnifierButton = "MagnifierButton";

    explicit ViewTools(Controls controls = {}) : mControls(std::move(controls)) {}

    // Makes the tool of the pressed button (by its control name) the chosen one. The magnifier always starts
    // enlarging. Another name gives the message "Unknown tool button name...!" and keeps the tool. Either way the
    // shift timer ends up running exactly while the magnifier is chosen and fAllowShiftTimers is set.
    void UpdateToolCluster(const QString& buttonName);
    // The window's enlarging (true, mode 0) or reducing (false, mode 1) magnifier cursor.
    void SetMagnifyCursor(bool enlarge);

    bool isHandTool() const { return fIsHandTool || fTempSwitchToHand; }
    bool IsMagnifierTool() const { return fIsMagnifierTool && !fTempSwitchToHand; }
    bool IsMagnifyLarge() const { return fMagnifyMode == 0; }
    bool IsMagnifySmall() const { return fMagnifyMode == 1; }
    int64_t MagnifyMode() const { return fMagnifyMode; }
    // The canvas's own cursor switch tells the mode back (0 enlarging, anything else reducing).
    void SetMagnifyMode(int64_t mode) { fMagnifyMode = mode == 0 ? 0 : 1; }
    bool TempSwitchToHand() const { return fTempSwitchToHand; }
    // The view is zoomed: its zoom scale is not exactly 1.
    static bool IsCropped(double zoomScale) { return zoomScale != 1.0; }
    // Nothing: the loupe follows the pointer by itself.
    void ShowMagnifier(bool) {}
    // Shows 100 x scale as "###.0%" in the scale label; the second value is not used. The preview calls it from
    // its paint: the label is updated after the paint, through showScale.
    void UpdateScaleFactor(double scale, double unused = 0);
    static QString ScaleFactorText(double scale);

    // The shift timer's reports, each acting only while the magnifier is in effect: Shift down gives the reducing
    // cursor, Shift up the enlarging one (window and canvas); the temporary hand keys lend the hand while the canvas
    // holds the pointer, and their release gives the magnifier back, enlarging.
    void ShiftKeyDown();
    void ShiftKeyUp();
    void TempHandToolDown();
    void TempHandToolUp();

    // The magnifier cursors, drawn (the system has none): a lens with a plus (larger) or a minus, its hot spot at
    // the lens's centre.
    static QPixmap MagnifierPixmap(bool larger);
    static QCursor MagnifyCursor(bool larger);
    static constexpr int kCursorSize = 32;
    static constexpr int kLensCentre = 13;

    bool fAllowShiftTimers = true;
    // The loupe's sample-size row.
    int64_t fSampleSizeIndex = 2;

private:
    void SetBothMagnifyCursors(bool enlarge);

    Controls mControls;
    bool fIsHandTool = false;
    bool fIsMagnifierTool = true;
    bool fTempSwitchToHand = false;
    int64_t fMagnifyMode = 0;
};

} // namespace softproof
