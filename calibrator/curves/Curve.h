#pragma once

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
// Reset puts it back. Channel selectors: 0 all three, 1 red, 2 green, 3 blue.
class Curve : public QWidget {
    Q_OBJECT
public:
    static constexpr int64_t kPoints = 11;

    explicit Curve(QWidget* parent = nullptr);

    // Fills the chart afresh with the four kinds of curves of the display for the selected channels, in video
    // levels 0 to 255, and shows the chosen kinds; the others stay in the chart hidden, so that its ranges stay.
    void SetGraphs_(const std::shared_ptr<Lutrix>& gamma, int64_t channel, bool showTarget, bool showUncalibrated,
                    bool showCalibrated, bool showCorrection);
    // Moves inner point (point + 1, point 0..8) of the current display's target curves of the selected channels by
    // delta and marks the target an untitled custom curve (gamma -1, "Untitled.crv", "Untitled.tgt"). A target
    // whose curves cannot be read stays unchanged (false).
    bool AdjustPoint(int64_t channel, int64_t point, double delta);
    // Takes the copy of the current display's target curves, gamma and name.
    void Open_();
    // Puts the copy back on the current display.
    void Reset();
    // Drops the copy.
    void Close_();

    // The channel menu and the four show boxes (target, uncalibrated, calibrated, correction), all ticked.
    QComboBox* m_Channel = nullptr;
    QCheckBox* m_ShowTarget = nullptr;
    QCheckBox* m_ShowUncalibrated = nullptr;
    QCheckBox* m_ShowCalibrated = nullptr;
    QCheckBox* m_ShowCorrection = nullptr;

    GraphCanvas* mGraphView = nullptr;
    std::array<std::vector<double>, 3> mSaveTarget;
    double mSaveGamma = 0.0;
    QString mSaveTargetName;

protected:
    // Builds the chart at its place and the channel menu and show boxes in a column whose left edge is given; a
    // change of any of them runs changed.
    void CreateChartControls(const QRect& chart, int left, int top, const std::function<void()>& changed);
    // The SetGraphs_ arguments the controls choose, for the display.
    void DrawChosen(const std::shared_ptr<Lutrix>& gamma);

    void paintEvent(QPaintEvent* event) override;
};
