#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QPainter;

// A canvas that raises its own opening, size-change and paint events for subclasses and can route painting
// through an off-screen back buffer. Back-buffered painting is chosen once at opening, only on systems whose
// version code is below 0x1000; where the version query fails (as on every system here) the canvas paints
// straight into the window.
class DoubleBufferCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DoubleBufferCanvas(QWidget* parent = nullptr);

    // Asks for a repaint of the whole control without erasing its background first.
    void Redraw();
    // Makes sure the back buffer exists and is large enough, and gives it to draw on.
    QImage& Graphics();

    QImage mBackBuffer;
    bool mDoubleBuffer = false;

    // Tests answer the system version query (no value: the query fails); an empty function restores the default.
    using VersionQuery = std::function<std::optional<int64_t>()>;
    static VersionQuery SetVersionQuery(VersionQuery query);

protected:
    // The canvas's handlers of the window system's opening and painting.
    virtual void Event_Open();
    virtual void Event_Paint(QPainter& g);

    // Events raised for subclasses. ChangeSize: return true when handled; newWidth and newHeight come in as 0,
    // and a handler that sets both to other values resizes the control.
    virtual bool ChangeSize(QPainter& g, int64_t& newWidth, int64_t& newHeight);
    virtual void Open() {}
    virtual void Paint(QPainter& g) { (void)g; }

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CheckBackBuffer();
    void EnsureOpened();

    bool mOpened = false;
};
