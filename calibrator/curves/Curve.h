#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GraphCanvas;
class Lutrix;
class QCheckBox;
class QComboBox;

// The base of the curve windows: draws the 11-point tone curves of a display (target, uncalibrated, calibrated,
// correction) for all channels or one into the window's chart, moves single points of the current display's
// target curves, and keeps the copy of the current display's target taken when the window opened, from which
// Reset puts it back into that same display. Channel selectors: 0 all three, 1 red, 2 green, 3 blue.
class Curve : public QWidget {
    Q_OBJECT
public:
    static constexpr int64_t kPoints = 11;
    // The kinds of curves, in the order they are added; the index arrays follow it.
    enum Kind { kTarget, kUncalibrated, kCalibrated, kCorrection };

    explicit Curve(QWidget* parent = nullptr);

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
    // Moves inner point (point + 1, point 0..8) of the current display's target curves of the selected channels by
    // delta, unclamped, and marks the target an untitled custom curve (gamma -1, "Untitled.crv", "Untitled.tgt"). A
    // target whose curves cannot be read stays unchanged and unmarked (false), rather than becoming flat zeros.
    bool AdjustPoint(int64_t channel, int64_t point, double delta);
    // Takes the copy of the current display's target curves, gamma and name, and remembers that display.
    void Open_();
    // Puts the copy back on the display it was taken from, and only the curves that could be read then; returns
    // that display, or none when it is gone or no copy was taken.
    std::shared_ptr<Lutrix> Reset();
    // Drops the copy.
    void Close_();

    // The channel menu and the four show boxes (target, uncalibrated, calibrated, correction), all ticked.
    QComboBox* m_Channel = nullptr;
    QCheckBox* m_ShowTarget = nullptr;
    QCheckBox* m_ShowUncalibrated = nullptr;
    QCheckBox* m_ShowCalibrated = nullptr;
    QCheckBox* m_ShowCorrection = nullptr;

    GraphCanvas* mGraphView = nullptr;
    // Per channel, the chart index of the series of each kind last added.
    std::array<int64_t, 4> ixTarg{}, ixUnca{}, ixCali{}, ixCorr{};
    // The copy of opening: per channel the target curve, empty when it could not be read.
    std::array<std::vector<double>, 3> mSaveTarget;
    double mSaveGamma = 0.0;
    QString mSaveTargetName;
    std::weak_ptr<Lutrix> mSaveDisplay;

protected:
    // Where the form puts the chart and the right-hand column, in the form's own size.
    struct Form {
        QSize size;
        QRect chart;
        QPoint channelTitle, channelFrame, showTitle, showFrame; // the titles and the frames' top left corners
        int frameHeight1, frameHeight2;
        int boxTop, boxStep; // the first show box's top, and the distance between two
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
    // Empties the chart and draws the display with the channel and kinds the controls choose.
    void DrawChosen(const std::shared_ptr<Lutrix>& gamma);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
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
