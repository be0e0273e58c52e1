/*
 * Shows a notice for as long as a blocking calibration lasts, driven by the callback that
 * ProgressHook returns, which opens and closes the single instance.
 */
#include "analyzer/windows/testwindows/wndCalibrationProgress.h"

#include "analyzer/texts/Ravel_Strings1.h"

#include <QKeyEvent>

wndCalibrationProgress::wndCalibrationProgress() {
    setObjectName(QStringLiteral("wndCalibrationProgress"));
    TestWindows::AddMessage(*this, QStringLiteral("StaticText1"), Ravel_Strings1::kSensorCalibrationInProgress(),
                            {117, 26, 291, 43});
    TestWindows::MakeDarkFrame(*this, {kWidth, kHeight});
}

std::function<void(bool)> wndCalibrationProgress::ProgressHook() {
    return [](bool shown) {
        if (!shown) {
            Close();
            return;
        }
        Show();
        // The calibration blocks the main thread: the notice is drawn before it starts.
        Instance().repaint();
    };
}

// Accepting each key without acting on it keeps QDialog's own handling, such as Escape, from
// running.
void wndCalibrationProgress::keyPressEvent(QKeyEvent* event) { event->accept(); }
