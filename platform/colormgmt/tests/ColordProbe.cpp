// Assigns a profile to one display the way the programs do, for the tests that need another user than root as
// colord's caller. Arguments: the display's uuid, its connector name and the profile file. Prints the failure
// number and message of the assignment; exits 0 when the profile was assigned, 1 when not.

#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/tests/TestProfiles.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: colormgmt_colord_probe <uuid> <connector> <profile>\n");
        return 2;
    }
    display::ActiveDisplay d = colormgmt::testing::MakeDisplay(1, QString::fromLocal8Bit(argv[1]), {0, 0, 800, 600});
    d.outputName = QString::fromLocal8Bit(argv[2]);
    display::DisplayServices::SetBackend(
        std::make_unique<colormgmt::testing::FakeBackend>("Desktop", std::vector<display::ActiveDisplay>{d}));
    const bool assigned = colormgmt::AssignProfile(1, QString::fromLocal8Bit(argv[3]));
    const colormgmt::AssignmentError error = colormgmt::LastAssignmentFailure();
    std::printf("%d %s\n", static_cast<int>(error.failure), qUtf8Printable(error.message));
    display::DisplayServices::SetBackend(nullptr);
    return assigned ? 0 : 1;
}
