#pragma once

#include <QLabel>

#include <functional>

class QCheckBox;

namespace softproof {

// The label beside a check box that has no caption of its own: a mouse press on the label toggles the box, whose
// own handler then runs, and the press goes no further.
class ToggleLabel : public QLabel {
    Q_OBJECT
public:
    explicit ToggleLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    // The box the label acts for; none: a press does nothing.
    void SetBox(QCheckBox* box) { mBox = box; }
    QCheckBox* Box() const { return mBox; }

    // Toggles the box; true when the press was taken (a box was there to toggle).
    bool MouseDown(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QCheckBox* mBox = nullptr;
};

} // namespace softproof
