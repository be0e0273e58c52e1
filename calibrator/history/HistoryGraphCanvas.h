#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// The history window's graph canvas: transparent, painted straight into the window (no back buffer), never takes
// the keyboard focus. Every paint hands the whole canvas to the paint handler, whatever part is to be redrawn.
class HistoryGraphCanvas : public QWidget {
    Q_OBJECT
public:
    using PaintHandler = std::function<void(HistoryGraphCanvas& canvas, QPainter& g)>;

    explicit HistoryGraphCanvas(QWidget* parent = nullptr);

    void SetPaintHandler(PaintHandler handler) { mPaint = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaintHandler mPaint;
};
