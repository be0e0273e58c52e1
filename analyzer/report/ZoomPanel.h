#pragma once

#include <QCursor>
#include <QWidget>

class QToolButton;

// Three toggle buttons side by side, exactly one down: zoom in (mode 1), zoom out (mode 2), actual size (mode 0,
// down when made). Pressing one sets it down and the others up, then raises ValueChanged with its mode, also when
// it was down already.
class ZoomPanel : public QWidget {
    Q_OBJECT
public:
    explicit ZoomPanel(QWidget* parent = nullptr);

    // 1 when zoom in is down, else 2 when zoom out is down, else 0; read from the buttons each time.
    int ZoomValue() const;
    QToolButton* btnZoomIn() const { return mIn; }
    QToolButton* btnZoomOut() const { return mOut; }
    QToolButton* btnZoomNone() const { return mNone; }

    // The pointer over a page in a mode: a magnifying glass with "+" (1) or "-" (2), else the arrow.
    static QCursor PointerFor(int mode);

signals:
    void ValueChanged(int mode);

private:
    void Press(QToolButton* pressed, int mode);

    QToolButton* mIn = nullptr;
    QToolButton* mOut = nullptr;
    QToolButton* mNone = nullptr;
};
