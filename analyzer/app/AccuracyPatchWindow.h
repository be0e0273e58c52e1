#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

// The patch window of the colour-accuracy run: a frameless window covering the display under test, filled with
// the colour being measured (plain device RGB, no colour management), with the run's progress and a Cancel button
// in a strip along its bottom edge, away from the sensor at the centre. Escape and the window frame's close press
// Cancel.
class AccuracyPatchWindow : public QWidget {
    Q_OBJECT
public:
    explicit AccuracyPatchWindow(uint32_t displayId);

    // Fills the window with the colour and paints it before returning.
    void SetPatchColor(const QColor& colour);
    QColor PatchColor() const { return mColour; }
    // done of total patches measured.
    void SetProgress(int done, int total);

    QProgressBar* Progress() const { return mProgress; }
    QPushButton* CancelButton() const { return mCancel; }

signals:
    void cancelled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QColor mColour{0, 0, 0};
    QLabel* mStatus = nullptr;
    QProgressBar* mProgress = nullptr;
    QPushButton* mCancel = nullptr;
};
