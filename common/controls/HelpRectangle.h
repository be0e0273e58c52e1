#pragma once

#include <QColor>
#include <QFrame>

// An area laid over a part of a page that shows its context help when the pointer enters it. It draws itself as a
// rectangle: filled (unless transparent), with a top-left and a bottom-right border colour of a given thickness. As
// made it has a see-through fill and no border, so it shows nothing until a page gives it its colours.
// Controls inside it are grouped by it; a press on the area or on a child that does not take the press raises
// MouseDown.
class HelpRectangle : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

    // Asks for the control's help on the current page, then raises MouseEnter.
    virtual void Event_MouseEnter();
    // Raises MouseExit; the help viewer keeps what it shows.
    virtual void Event_MouseExit();

    QColor FillColor() const { return mFillColor; }
    void SetFillColor(const QColor& colour);
    QColor TopLeftColor() const { return mTopLeftColor; }
    QColor BottomRightColor() const { return mBottomRightColor; }
    void SetBorderColors(const QColor& topLeft, const QColor& bottomRight);
    int BorderThickness() const { return mBorderThickness; }
    void SetBorderThickness(int thickness);
    // A transparent area draws neither fill nor border.
    bool Transparent() const { return mTransparent; }
    void SetTransparent(bool transparent);

signals:
    void MouseEnter();
    void MouseExit();
    // A press at (x, y) in the area's coordinates.
    void MouseDown(int x, int y);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor mFillColor{Qt::transparent};
    QColor mTopLeftColor{0x00, 0x00, 0x00};
    QColor mBottomRightColor{0x00, 0x00, 0x00};
    int mBorderThickness = 0;
    bool mTransparent = false;
};
