#pragma once

#include "calibrator/curves/Curve.h"

#include <memory>

class QComboBox;

// The read-only tone-curve viewer: for one display at a time (its popup; the current display at first) the
// target, uncalibrated, calibrated and correction curves of all channels or one. It changes neither the current
// display nor any target. One window at a time lives in Globals::gCurves; closing it empties that reference and
// destroys the window.
class Curves : public Curve {
    Q_OBJECT
public:
    explicit Curves(QWidget* parent = nullptr);

    // Redraws for the display; no display: the current one, which the popup then selects.
    void SetGraphs(const std::shared_ptr<Lutrix>& gamma = nullptr);

    QComboBox* m_selectMonitorControl = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The display the popup shows.
    std::shared_ptr<Lutrix> ChosenDisplay() const;
};
