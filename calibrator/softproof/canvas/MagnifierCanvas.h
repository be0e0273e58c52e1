#pragma once

#include <QWidget>

namespace softproof {

class SoftProofView;

// The soft-proof window's loupe control: a transparent square of 32 x 32 points that draws only for an owner
// window. Its owner is cleared when the control opens and the soft-proof window gives it none, so it shows nothing
// and takes no part in the window's work: the window's own drawing shows through it, and it takes no mouse input.
class MagnifierCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 32;

    explicit MagnifierCanvas(QWidget* parent = nullptr);

    const SoftProofView* Owner() const { return fOwner; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SoftProofView* fOwner = nullptr;
};

} // namespace softproof
