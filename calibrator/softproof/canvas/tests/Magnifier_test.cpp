#include "calibrator/softproof/canvas/MagnifierCanvas.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace softproof;

// The loupe has no owner, so it draws nothing: what lies under it shows through, also while it is shown and
// repainted over a drawing.
TEST(Magnifier, ShowsWhatLiesUnderIt) {
    struct Backdrop : QWidget {
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(200, 30, 30)); }
    } window;
    window.resize(100, 100);
    auto* loupe = new MagnifierCanvas(&window);
    loupe->move(20, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(loupe->size(), QSize(32, 32));
    EXPECT_TRUE(loupe->isVisible());
    EXPECT_EQ(loupe->Owner(), nullptr);
    EXPECT_TRUE(loupe->testAttribute(Qt::WA_TransparentForMouseEvents));
    loupe->update();
    const QImage shown = window.grab().toImage();
    for (const QPoint at : {QPoint(21, 21), QPoint(36, 36), QPoint(51, 51)})
        EXPECT_EQ(shown.pixelColor(at), QColor(200, 30, 30)) << at.x();
}
