#pragma once

#include "calibrator/curves/Curve.h"
#include "calibrator/state/DisplaySession.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

// The read-only tone-curve viewer: for one display at a time (its chooser; the session's current display at first,
// and the display made current afterwards unless the user picked another one, CurrentDisplayChooser) the target,
// uncalibrated, calibrated and correction curves of all channels or one. It changes neither the current display nor any
// target. The chart grows with the window and is kept square; the channel and show frames follow the right edge. One
// window at a time lives in Globals::gCurves; closing it empties that reference and destroys the window.
class Curves : public Curve {
    Q_OBJECT
public:
    // The window works on the session's current display; the session outlives it.
    explicit Curves(DisplaySession& session, QWidget* parent = nullptr);

    // Redraws for the display; none: the current one. The chooser's row stays as it is.
    void SetGraphs(const std::shared_ptr<Lutrix>& gamma = nullptr);

    // Shown with two or more displays, otherwise the name label is.
    QComboBox* m_selectMonitorControl = nullptr;
    QLabel* m_TxtDisplayName = nullptr;
    QPushButton* HelpButton = nullptr;

protected:
    void Event_Opened() override;
    void Event_Closed() override;

private:
    // The display list, the current display and the sensor the window works on.
    DisplaySession& mSession;
    // The display at the chooser's row.
    std::shared_ptr<Lutrix> ChosenDisplay() const;
    // Fills the chooser and selects the current display's row: the last whose name matches, else row 0.
    void FillChooser();
};
