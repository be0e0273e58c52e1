#pragma once

#include "common/dialogs/HackWindow.h"
#include "plugins/lutrix/LutrixState.h"
#include "plugins/lutrix/VideoLUT.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GraphCanvas;
class Lutrix;
class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;

// The base of the curve windows: draws the 11-point tone curves of a display (target, uncalibrated, calibrated,
// correction) for all channels or one into the window's chart, moves single points of the current display's
// target curves, and keeps the copy of the current display's target taken when the window opened, from which
// Reset puts it back into that same display. Channel selectors: 0 all three, 1 red, 2 green, 3 blue.
//
// Opening (the subclass calls Open() once its controls are built): the copy of the target, then Event_Opened,
// then the window's bounds are remembered for the zoom. Closing: the copy is dropped, then Event_Closed. Return,
// Enter and Escape push the window's enabled default or cancel button and nothing else: with neither, the key
// does nothing (the window stays open). A zoom remembers the bounds, the next zoom puts them back exactly.
class Curve : public HackWindow {
    Q_OBJECT
public:
    static constexpr int64_t kPoints = 11;
    // One arrow click: 1/256 of full output.
    static constexpr double kStep = 1.0 / 256.0;
    // The kinds of curves, in the order they are added; the index arrays follow it.
    enum Kind { kTarget, kUncalibrated, kCalibrated, kCorrection };

    // The window works on the display the slot holds (the program's current-display slot): it reads the slot at
    // each step, so it follows a display switch as the program's tool windows do. The slot outlives the window.
    explicit Curve(const std::shared_ptr<Lutrix>& display, QWidget* parent = nullptr);
    // The display the window works on now (none while no display is current).
    const std::shared_ptr<Lutrix>& Display() const { return mDisplay; }

    // Adds the shown kinds of curves of the display for the selected channels to the chart, in video levels 0 to
    // 255, and sets the chart's labels and formats; the caller empties the chart first. A curve the display does
    // not have is added hidden, and so is the target of a display whose target gamma is 0. The target, calibrated
    // and correction curves are scaled by the display's own LUT white level (GetLumScale); a failed LUT read is
    // reported once and those curves are then drawn unscaled.
    void SetGraphs_(const std::shared_ptr<Lutrix>& gamma, int64_t channel, bool showTarget, bool showUncalibrated,
                    bool showCalibrated, bool showCorrection);
    // The scale of the display's target, calibrated and correction curves: the highest of the white ends of its
    // LUT's three channels, over 255. 0, or the code of the failed read (scale then unchanged).
    static int64_t GetLumScale(const Lutrix& gamma, double& scale);
    // Moves inner point (point + 1, point 0..8) of the display's target curves of the selected channels by delta,
    // unclamped, and marks the target an untitled custom curve (gamma -1, "Untitled.crv", "Untitled.tgt"). A
    // target whose curves cannot be read stays unchanged and unmarked (false), rather than becoming flat zeros.
    bool AdjustPoint(Lutrix& display, int64_t channel, int64_t point, double delta);
    // Takes the copy of the current display's target curves, gamma and name, and remembers that display.
    void Open_();
    // Puts the copy back on the display it was taken from, and only the curves that could be read then; returns
    // that display, or none when it is gone or no copy was taken.
    std::shared_ptr<Lutrix> Reset();
    // Reset, then the display's correction and video LUT put back exactly as they were when the window opened;
    // false when the LUT of then could not be read or cannot be loaded (the caller computes it afresh).
    bool ResetCorrection();
    // Drops the copy.
    void Close_();
    // The window's zoom: the first remembers its bounds, the second has the next resize put them back.
    void Maximize();
    // Remembers the window's position and size (its unzoomed ones while it is zoomed); RestoreSize sets them back.
    void SaveSize();
    void RestoreSize();

    // The channel menu and the four show boxes (target, uncalibrated, calibrated, correction), all ticked.
    QComboBox* m_Channel = nullptr;
    QCheckBox* m_ShowTarget = nullptr;
    QCheckBox* m_ShowUncalibrated = nullptr;
    QCheckBox* m_ShowCalibrated = nullptr;
    QCheckBox* m_ShowCorrection = nullptr;

    // The nine point arrows of the editing windows, index i moving point i + 1; none in the viewer.
    std::array<QToolButton*, 9> mUp{}, mDown{};

    GraphCanvas* mGraphView = nullptr;
    // Per channel, the chart index of the series of each kind last added.
    std::array<int64_t, 4> ixTarg{}, ixUnca{}, ixCali{}, ixCorr{};
    // The copy of opening: per channel the target curve, empty when it could not be read.
    std::array<std::vector<double>, 3> mSaveTarget;
    double mSaveGamma = 0.0;
    QString mSaveTargetName;
    std::weak_ptr<Lutrix> mSaveDisplay;
    LutrixCalibration mSaveCalibration; // the display's correction state and LUT when the window opened
    VideoLUT mSaveShown;
    QRect mSaved;              // the bounds SaveSize remembered
    bool needsRestore = false; // set by the second zoom: the next resize puts the remembered bounds back
    bool wasMaximized = false; // from a first zoom to the next

protected:
    // Where the form puts the chart and the right-hand column, in the form's own size.
    struct Form {
        QSize size;
        QRect chart;
        QPoint channelTitle, channelFrame, showTitle, showFrame; // the titles and the frames' top left corners
        int frameHeight1, frameHeight2;
        int boxTop, boxStep;  // the first show box's top, and the distance between two
        int channelDrop = 12; // the channel menu's distance below its frame's top
    };
    // Builds the chart, the channel menu and the four show boxes with their captions in their two frames; a
    // change of any of them runs changed. The column keeps its distance to the right edge, the chart grows with
    // the window.
    void CreateChartControls(const Form& form, const std::function<void()>& changed);
    // A control that keeps its distances to the right edge (else the left) and the bottom edge (else the top).
    void Anchor(QWidget* control, bool right, bool bottom);
    // Squares the chart after a resize: a window wider than the main screen is tall loses the chart's excess
    // width and is centred on the main screen, any other window changes its height by the chart's excess. True
    // when the window was resized.
    bool KeepChartSquare();
    // The nine pairs of point arrows in one row at top (up above down, 13 x 23 together), under the points they
    // move, kept at their distance to the bottom edge; a click runs clicked with the arrow's index and the signed
    // step.
    void CreateArrows(int top, const std::function<void(int, double)>& clicked);
    // A push button of the right-hand column, neither default nor cancel button, kept at its distance to the
    // bottom right corner.
    QPushButton* ColumnButton(const QString& name, const QString& caption, int top);
    // Empties the chart and draws the display with the channel and kinds the controls choose.
    void DrawChosen(const std::shared_ptr<Lutrix>& gamma);

    // The subclass's steps of opening and closing.
    virtual void Event_Opened() {}
    virtual void Event_Closed() {}

    void Event_Open() override;
    void Event_Paint(QPainter& g) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const std::shared_ptr<Lutrix>& mDisplay;
    // Adds one series of a kind for one channel (0-2) of the display, its values times scale.
    void AddCurve(const Lutrix& gamma, Kind kind, int64_t channel, double scale);
    // Places the anchored controls and the chart for the window's size.
    void LayOut();

    struct Anchored {
        QWidget* control;
        QRect at; // in the form
        bool right, bottom;
    };
    QSize mForm;
    QRect mChartAt;
    std::vector<Anchored> mAnchored;
    std::array<QRect, 2> mFramesAt{}, mFrames{}; // the two frames, in the form and as placed now
};
