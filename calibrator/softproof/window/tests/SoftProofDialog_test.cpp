#include "calibrator/softproof/window/SoftProofDialog.h"

#include <gtest/gtest.h>

namespace softproof {
namespace {

TEST(SoftProofDialogTest, Builds) {
    SoftProofDialog window;
    EXPECT_EQ(window.windowTitle(), "SoftProof");
}

} // namespace
} // namespace softproof
