#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// The tool window for single readings: the user sets a colour as red, green and blue values 0 to 255 (or picks it
// by double-clicking the patch), the patch shows it, and Take Reading reads it with the sensor
// (Globals::gSensor) and shows XYZ, xyY, L*u*v*, L*a*b*, the colour temperature with the distance from that
// temperature's colour, and the luminance. One window at a time lives in Globals::gColorimeter; closing it empties
// that reference and destroys the window. Opening it checks the sensor (App::SensorIsSelected); without one Take
// Reading stays disabled until the window is opened again.
class Colorimeter : public QWidget {
    Q_OBJECT
public:
    explicit Colorimeter(QWidget* parent = nullptr);
    ~Colorimeter() override;

    // The six value texts of a reading, in the order m_XYZ, m_xyY, m_Luv, m_Lab, m_Kelvin, m_fL.
    static std::array<QString, 6> ReadingTexts(const XYZColor& reading);
    // Fits a value box to its text: the frame's full width, and a smaller font while a line is still wider.
    static void FitToText(QLabel* box);

    void TakeReading_Action();
    // Repaints the patch from the fields at once.
    void SetColor();
    // Take Reading is enabled while a sensor is present and one was confirmed when the window opened; it is
    // always the default button.
    void UpdateControls();
    // The field's text as a number (empty or no leading digits: 0).
    static int64_t FieldValue(const QLineEdit* field);

    QLineEdit* m_RGB_R = nullptr;
    QLineEdit* m_RGB_G = nullptr;
    QLineEdit* m_RGB_B = nullptr;
    QLabel* m_xyY = nullptr;
    QPushButton* TakeReading = nullptr;
    QLabel* m_XYZ = nullptr;
    QLabel* StaticText4 = nullptr;
    QWidget* m_Patch = nullptr;
    QLabel* m_Lab = nullptr;
    QLabel* m_Luv = nullptr;
    QLabel* m_Kelvin = nullptr;
    QLabel* m_fL = nullptr;

    bool fSensorNotSelected = true;

protected:
    virtual void Event_Open();
    virtual void Event_Activate();
    virtual void Event_Close();
    void m_Patch_DoubleClick();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter push Take Reading while it is enabled.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* AddLabel(QWidget* parent, int left, int top, int width, int height, const QString& text, QColor colour);
    // The controls anchored to the right edge with their places in the 801-wide form.
    std::vector<std::pair<QWidget*, QRect>> mRightAnchored;
};
