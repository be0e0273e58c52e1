#pragma once

#include "common/controls/HelpRectangle.h"

#include <QColor>

// The framed choice of a wizard page: a help rectangle painted with a fill colour and top-left and bottom-right
// border colours of a given thickness, holding the controls of one choice. A press anywhere in it (outside its
// child controls) is reported as MouseDown with the position in the frame.
class PageFrame : public HelpRectangle {
    Q_OBJECT
public:
    // The fills of a chosen and of a not chosen choice, and the usual border colour.
    static inline const QColor kChosenFill{0x5B, 0x5B, 0x5B};
    static inline const QColor kNotChosenFill{0x4D, 0x4D, 0x4D};
    static inline const QColor kEdgeColour{0x2F, 0x2F, 0x2F};

    explicit PageFrame(QWidget* parent = nullptr);

    void SetFillColor(const QColor& colour);
    QColor FillColor() const { return mFill; }
    void SetBorder(const QColor& topLeft, const QColor& bottomRight, int thickness);
    QColor BorderTopLeft() const { return mTopLeft; }
    QColor BorderBottomRight() const { return mBottomRight; }
    int BorderThickness() const { return mThickness; }

signals:
    void MouseDown(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor mFill = kNotChosenFill;
    QColor mTopLeft = kEdgeColour;
    QColor mBottomRight = kEdgeColour;
    int mThickness = 1;
};
