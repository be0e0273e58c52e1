#pragma once

#include "calibrator/state/DisplaySession.h"
#include "common/dialogs/HackWindow.h"
#include "common/dialogs/WindowMovedTimer.h"
#include "plugins/lutrix/XYZColor.h"

#include <QColorSpace>
#include <QPointer>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CopyPasteTextField;
class QColorDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// The tool window for single readings: the user sets a colour as red, green and blue values 0 to 255 (or picks it
// by double-clicking the patch), the patch shows it, and Take Reading reads it with the sensor
// (the session's) and shows XYZ, xyY, L*u*v*, L*a*b*, the colour temperature with the distance from that
// temperature's colour, and the luminance. One window at a time lives in Globals::gColorimeter; closing it empties
// that reference and destroys the window. Opening it waits for the sibling utility and checks the sensor
// (App::SensorIsSelected); without one Take Reading stays disabled until the window is opened again. The waits
// sleep on the event thread: the window takes no input while the sensor is busy.
class Colorimeter : public HackWindow, public WindowMovedTarget {
    Q_OBJECT
public:
    // The window reads with the session's sensor; the session outlives it.
    explicit Colorimeter(DisplaySession& session, QWidget* parent = nullptr);
    ~Colorimeter() override;

    // The six value texts of a reading, in the order m_XYZ, m_xyY, m_Luv, m_Lab, m_Kelvin, m_fL. Without
    // luminance (Y 0) there is no colour temperature: both lines of m_Kelvin read "na".
    static std::array<QString, 6> ReadingTexts(const XYZColor& reading);
    // The same after a failed reading: every value reads "na".
    static std::array<QString, 6> FailedReadingTexts();
    // Fits a value box to its text: the frame's full width, and a smaller font while a line is still wider.
    static void FitToText(QLabel* box);

    void TakeReading_Action();
    // Repaints the patch from the fields at once.
    void SetColor();
    // Take Reading is enabled while a sensor is present and one was confirmed when the window opened; it is
    // always the default button.
    void UpdateControls();
    // The field's value as the patch and the sensor get it: its leading digits as a number (none: 0), at most 255.
    static int64_t FieldValue(const QLineEdit* field);

    // Looks up the colour space of the display under the window. A profile that cannot be read (missing rights,
    // over the size cap) is logged and the main screen's space taken instead; failing that, device values.
    void UpdateColorSpace();
    void DoMovedEvent();
    void DoWindowsWindowMovedMouseUp() override;

    // The colour picker is a QColorDialog shown modally; tests answer it through this hook (accept or reject the
    // dialog). Returns the previous hook.
    using ColorPickerHook = std::function<void(QColorDialog& dialog)>;
    static ColorPickerHook SetColorPickerHook(ColorPickerHook hook);

    CopyPasteTextField* m_RGB_R = nullptr;
    CopyPasteTextField* m_RGB_G = nullptr;
    CopyPasteTextField* m_RGB_B = nullptr;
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
    // The colour space of the display the window is on; empty until the first lookup. The patch's values go to
    // the display unconverted in any space, so that the sensor reads the display's own response to them.
    std::optional<QColorSpace> m_colorspace;
    QPointer<WindowMovedTimer> fWindowMovedTimer;

protected:
    void Event_Open() override;
    void Event_Activate() override;
    virtual void Event_Close();
    virtual void Event_Moved();
    void m_Patch_DoubleClick();
    // The entry rule of the three RGB fields: digits only, and none that makes the value above 255; Tab and
    // Shift-Tab move the focus along the RGB fields and Take Reading. True: the key is consumed.
    bool m_RGB_KeyDown(QLineEdit* field, const QString& key);
    void m_RGB_Tab(QLineEdit* field, bool backwards);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter push Take Reading while it is enabled; Escape does nothing (there is no cancel button).
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The display list, the current display and the sensor the window works on.
    DisplaySession& mSession;
    QLabel* AddLabel(QWidget* parent, int left, int top, int width, int height, const QString& text, QColor colour);
    // The controls anchored to the right edge with their places in the 801-wide form.
    std::vector<std::pair<QWidget*, QRect>> mRightAnchored;
};
