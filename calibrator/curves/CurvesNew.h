#pragma once

#include "calibrator/curves/Curve.h"

#include <QString>

#include <cstdint>

class QPushButton;

// The modal dialog that makes a new tone curve from the current display's target: nine pairs of arrows raise or
// lower points 1 to 9 of the target curves of the chosen channels by 1/256, changing the target in place but never
// the display's LUT. OK saves the curve to a curve file of the user's choice (App::SaveCurve), which then becomes
// the target's curve; Reset puts back the target the dialog found when it opened; Cancel resets and closes; the
// close button keeps the edits. Closing refreshes the open tool windows. The dialog is made anew by each opener and
// kept in no global.
class CurvesNew : public Curve {
    Q_OBJECT
public:
    // How the dialog ended: closed with its close button, or the answer of App::SaveCurve to OK (1 saved, 2 save
    // dialog cancelled, else the code of the failed write), or Cancel.
    enum Outcome : int64_t { kClosed = 0, kSaved = 1, kCancelled = 2 };

    explicit CurvesNew(const std::shared_ptr<Lutrix>& display, QWidget* parent = nullptr);

    // Makes the dialog over the parent's window, runs it modally and answers its outcome once it has closed.
    static int64_t ShowModal(const std::shared_ptr<Lutrix>& display, QWidget* parent = nullptr);

    // Empties the chart and draws the current display with the dialog's channel and show settings.
    void SetGraphs();

    void m_OK1_Action();
    void m_Cancel1_Action();
    void m_Reset1_Action();
    // index 0..8 moves point index + 1.
    void m_UpDownArrows_Up(int index);
    void m_UpDownArrows_Down(int index);

    QPushButton* m_OK1 = nullptr;
    QPushButton* m_Cancel1 = nullptr;
    QPushButton* m_Reset1 = nullptr;
    QPushButton* m_Help1 = nullptr;

    int64_t mMsg = kClosed;
    // After a save: the curve file's name and full path.
    QString mName;
    QString mPath;

protected:
    void Event_Opened() override;
    void Event_Closed() override;

private:
    void Arrow(int index, double delta);
};
