#pragma once

#include "calibrator/curves/Curve.h"

class QPushButton;

// The curve editor of the current display's target: nine pairs of arrows under the chart raise or lower points 1
// to 9 (10 % to 90 %) of the target curves of the chosen channels by 1/256, and every click loads the correction
// for the changed target into the display's video LUT at once, so the effect shows on the screen. OK saves the
// target to a file of the user's choice (App::SaveTarget) and keeps it; Reset puts back the target the window
// found when it opened; Cancel resets and closes; the close button keeps the edits. One window at a time lives in
// Globals::gCurvesEdit; closing it empties that reference, refreshes the other tool windows and destroys it.
class CurvesEdit : public Curve {
    Q_OBJECT
public:
    explicit CurvesEdit(const std::shared_ptr<Lutrix>& display, QWidget* parent = nullptr);

    // Redraws for the current display with the window's channel and show settings.
    void SetGraphs();
    // Restores the target of the open time, redraws, reloads the LUT and refreshes the other tool windows.
    void DoReset();

    void m_OK_Action();
    void m_Cancel_Action();
    void m_Reset_Action();
    // index 0..8 moves point index + 1.
    void m_UpDownArrows_Up(int index);
    void m_UpDownArrows_Down(int index);

    QPushButton* m_OK = nullptr;
    QPushButton* m_Cancel = nullptr;
    QPushButton* m_Reset = nullptr;
    QPushButton* m_Help = nullptr;

protected:
    void Event_Opened() override;
    void Event_Closed() override;

private:
    void Arrow(int index, double delta);
};
