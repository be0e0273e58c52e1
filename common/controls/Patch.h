#pragma once

#include "common/controls/DoubleBufferCanvas.h"

#include <QColorSpace>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

// The measurement patch of the measuring windows. Type 0 fills the patch with an RGB colour given on 0-255,
// type 1 shows a picture, any other type draws nothing; over a colour it draws an optional line of text, and the
// mouse pointer is hidden while it lies over the middle of the patch.
//
// The colour goes to the display exactly as given: the fill is never colour-matched, whatever profile the
// display (or the main screen) has. m_colorspace records the colour space of the display that showed the window
// when it was last taken; invalid means device values (no profile, or a profile that could not be read).
class Patch : public DoubleBufferCanvas {
    Q_OBJECT
public:
    explicit Patch(QWidget* parent = nullptr);
    ~Patch() override;

    // The setters only store; the caller then asks for Redraw.
    void SetColor(int64_t red, int64_t green, int64_t blue);
    void SetImage(const QImage& image);
    void SetMessage(const QString& message);
    void SetType(int64_t type);

    // Takes the colour space of the display that shows the patch's window. A profile that cannot be read leaves
    // device values: the patch is drawn unconverted in any case, so a measuring window still opens.
    void UpdateNSColorSpace();
    // Hides the pointer over the middle of the patch and shows it elsewhere.
    void ShowHideMouse();
    // The same for a pointer position in the window's coordinates.
    void ShowHideMouse(const QPointF& windowPosition);
    // Whether a point lies over the middle of a rectangle: 33 % to 66 % across, 25 % to 75 % down, edges included.
    static bool OverMiddle(const QRectF& rect, const QPointF& point);

    void DrawColor(QPainter& g);
    void DrawImage(QPainter& g);
    void AdjustSize() {}
    void CheckPatchObject() {}

    int64_t mRed = 255, mGrn = 255, mBlu = 255;
    int64_t mType = 0;
    QImage mImage;
    QString mMessage;
    std::optional<QColorSpace> m_colorspace;

protected:
    void Open() override;
    bool ChangeSize(QPainter& g, int64_t& newWidth, int64_t& newHeight) override;
    void Paint(QPainter& g) override;

    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();
    virtual void Event_MouseMove();
    virtual void Event_Close();

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
