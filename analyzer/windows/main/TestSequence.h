#pragma once

#include <QString>

#include <array>
#include <span>

// The fixed order of the analysis tests and where each one's turn begins. Tests are numbered 1 gamut, 2 screen
// uniformity, 3 tone response, 4 white luminance and contrast, 5 white point at on-screen-menu settings, 6 colour
// accuracy; the number is also what a finished test hands to the next step.
namespace TestSequence {

constexpr int kTests = 6;
constexpr int kColourAccuracy = 6;

struct Test {
    int number;
    const char* checkBox;    // its box on page 0
    int page;                // the start page, -1 for the colour-accuracy test (its own windows)
    const char* startButton; // focused when the turn begins; none for the colour-accuracy test
};

// In the fixed order.
std::span<const Test> Tests();

// Which boxes are ticked, index = test number - 1.
using Ticks = std::array<bool, kTests>;

struct Turn {
    enum class Kind { Page, ColourAccuracy, End };
    Kind kind = Kind::End;
    int test = 0;
    int page = -1;
    QString focus;
    bool operator==(const Turn&) const = default;
};

// After test `finished` (0: none yet) the next ticked test with a higher number takes its turn; none left ends the
// run.
Turn Next(const Ticks& ticked, int finished);

} // namespace TestSequence
