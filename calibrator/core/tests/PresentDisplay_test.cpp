#include "calibrator/core/PresentDisplay.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"

#include <gtest/gtest.h>

namespace {

// The refusal names its caller: the error the user sees says which part found no display.
TEST(PresentDisplay, GivesTheDisplayHandedOrRefusesNamingTheCaller) {
    const auto display = std::make_shared<Lutrix>(display::ActiveDisplay{});
    EXPECT_EQ(&PresentDisplay(display, "CAL_PlaceSensor"), display.get());
    for (const char* where : {"CAL_PlaceSensor", "WizardSheet.ExitEDI", "App"}) {
        try {
            PresentDisplay(nullptr, where);
            ADD_FAILURE() << where << ": no refusal";
        } catch (const framework::NilObjectException& error) {
            EXPECT_EQ(error.Message(), QLatin1String(where) + QStringLiteral(": no current display object"));
        }
    }
}

} // namespace
