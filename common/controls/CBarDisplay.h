#pragma once

#include "common/colour/Types.h"

#include <QColor>
#include <QWidget>

#include <cstdint>

class QPainter;

// A horizontal gauge: a framed band holding a bar whose length shows the current value between a minimum and a
// maximum, shaded from an edge colour to a centre colour, and a green target mark above and below the band.
// An empty range (minimum equal to maximum) shows 0 %: no bar and no target mark.
class CBarDisplay : public QWidget {
    Q_OBJECT
public:
    explicit CBarDisplay(QWidget* parent = nullptr);

    // None of the setters redraws; the caller asks for a repaint after a change.
    void SetMin(double value) { mMinVal = value; }
    void SetMax(double value) { mMaxVal = value; }
    void SetTgt(double value) { mTgtVal = value; }
    double GetMin() const { return mMinVal; }
    double GetMax() const { return mMaxVal; }
    double GetTgt() const { return mTgtVal; }
    // Stores the value raised to the minimum, then lowered to the maximum.
    void SetValue(double value);
    void SetBarColor(const QColor& from, const QColor& to);
    void SetHasTickMarks(bool value) { mHasTickMarks = value; }

    // The whole percent of a value within the range, halves upward; 0 for an empty range.
    int64_t Percent(double value) const;

    void GetClientRect(Types::rbRect& rect) const;
    static void DeflateRect(Types::rbRect& rect, int64_t dx, int64_t dy);
    static void SetPoint(Types::rbPoint& point, int64_t x, int64_t y);
    static void MovePoint(Types::rbPoint& point, int64_t dx, int64_t dy);
    static void FillRect(QPainter& g, const Types::rbRect& rect, const QColor& color);
    static void FrameRect(QPainter& g, const Types::rbRect& rect, const QColor& color);
    void DrawHorizontal(QPainter& g);
    void DrawVertical(QPainter& g);
    static void DrawTargetRect(QPainter& g, const Types::rbRect& rect, int64_t a, int64_t b, int64_t h);
    void DrawTopTickH(QPainter& g, const Types::rbRect& rect, int64_t x, int64_t size);
    void DrawBottomTickH(QPainter& g, const Types::rbRect& rect, int64_t x, int64_t size);

    // Sets the open values (range 0 to 1, target 0.3, value 0, bar colours, target mark on).
    virtual void Event_Open();

    QColor backColor{0x5B, 0x5B, 0x5B};
    QColor borderColor{0x7D, 0x7D, 0x7D};
    double mMinVal = 0;
    double mMaxVal = 0;
    double mTgtVal = 0;
    double mCurVal = 0;
    QColor mFromColor{0, 0, 0};
    QColor mToColor{0, 0, 0};
    bool mHasTickMarks = false;

protected:
    virtual void Event_Paint(QPainter& g);
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool mOpened = false;
};
