/*
 * Chooses a run's next test by scanning a fixed table; it keeps no state, so the caller passes the
 * ticks and the last finished number each time.
 */
#include "analyzer/windows/main/TestSequence.h"

namespace TestSequence {

namespace {

// Rows must stay in ascending number, because Next returns the first match.
const Test kTestTable[] = {
    {1, "chkGamut", 2, "cmdNext_Page2"},
    {2, "chkScreenUniformity", 4, "cmdMeasureWhite"},
    {3, "chkToneResponse", 6, "cmdYesGammaSetting"},
    {4, "chkWhiteLuminanceAndContrast", 9, "cmdStartContrast"},
    {5, "chkWhitePointOSDsettings", 11, "cmdOSDpresent"},
    {6, "chkCalibrationAccuracy", -1, nullptr},
};

} // namespace

std::span<const Test> Tests() { return kTestTable; }

Turn Next(const Ticks& ticked, int finished) {
    for (const Test& test : kTestTable) {
        // With 1, 3 and 5 ticked and 1 finished, test 3 on page 6 is returned.
        if (test.number <= finished || !ticked[size_t(test.number - 1)])
            continue;
        if (test.number == kColourAccuracy)
            return {Turn::Kind::ColourAccuracy, test.number, -1, {}};
        return {Turn::Kind::Page, test.number, test.page, QLatin1String(test.startButton)};
    }
    return {};
}

} // namespace TestSequence
