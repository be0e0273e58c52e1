#pragma once

#include "common/controls/HelpRectangle.h"

#include <QColor>

// A filled, framed help rectangle that the controls of one box of a page lie on: a fill colour, a top-left and a
// bottom-right border colour and a border thickness (0: no border).
class FormPanel : public HelpRectangle {
    Q_OBJECT
public:
    explicit FormPanel(QWidget* parent = nullptr);

    void SetColours(const QColor& fill, const QColor& topLeft, const QColor& bottomRight, int thickness);
    QColor FillColor() const { return mFill; }
    QColor BorderTopLeft() const { return mTopLeft; }
    QColor BorderBottomRight() const { return mBottomRight; }
    int BorderThickness() const { return mThickness; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor mFill{0x3B, 0x3B, 0x3B};
    QColor mTopLeft{Qt::black};
    QColor mBottomRight{Qt::black};
    int mThickness = 1;
};
