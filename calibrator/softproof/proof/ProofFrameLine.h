#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace softproof {

// A line control of the before/after page: drawn between two end points given in its parent's coordinates, with a
// border width and a colour. One of the four lines that frame the proof canvas while a custom image is shown.
class ProofFrameLine : public QWidget {
    Q_OBJECT
public:
    explicit ProofFrameLine(QWidget* parent = nullptr);

    // Places the line from (x1, y1) to (x2, y2); a horizontal or vertical line of the border width.
    void SetPoints(int x1, int y1, int x2, int y2);
    QPoint Start() const { return mStart; }
    QPoint End() const { return mEnd; }
    void SetBorder(int width, QColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();

    QPoint mStart, mEnd;
    int mBorder = 1;
    QColor mColour = Qt::black;
};

} // namespace softproof
