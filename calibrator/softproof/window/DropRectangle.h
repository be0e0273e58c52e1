#pragma once

#include <QFrame>
#include <QStringList>

#include <functional>

namespace softproof {

// The drop target shown while the image list is empty: a white rectangle with a one-pixel black edge that takes
// folders and image files and hands them on.
class DropRectangle : public QFrame {
    Q_OBJECT
public:
    explicit DropRectangle(QWidget* parent = nullptr);

    // Receives the accepted items of a drop.
    std::function<void(const QStringList& items)> DropObject;

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace softproof
