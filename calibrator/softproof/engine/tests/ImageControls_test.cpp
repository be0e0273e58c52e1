#include "calibrator/softproof/engine/ImageControls.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace softproof {
namespace {

TEST(ImageControls, TheFirstControlStandsForTheGroup) {
    QWidget window; // never shown: the controls' own settings count, not whether they are on screen
    QWidget name(&window), popup(&window), box(&window);
    const QList<QWidget*> group{&name, &popup, &box};

    ShowImageControls(group, true);
    EXPECT_FALSE(name.isHidden());
    EXPECT_FALSE(box.isHidden());

    // With the name already as asked nothing is touched, even a control that differs.
    box.hide();
    ShowImageControls(group, true);
    EXPECT_TRUE(box.isHidden());
    ShowImageControls(group, false);
    EXPECT_TRUE(name.isHidden() && popup.isHidden() && box.isHidden());

    ShowImageControls({}, true);
    ShowImageControls({nullptr, &box}, true);
    EXPECT_TRUE(box.isHidden());

    QWidget fullScreen(&window);
    ShowFullscreenButton(&fullScreen, false);
    EXPECT_TRUE(fullScreen.isHidden());
    ShowFullscreenButton(&fullScreen, true);
    EXPECT_FALSE(fullScreen.isHidden());
    ShowFullscreenButton(nullptr, true);
}

} // namespace
} // namespace softproof
