/*
 * Turns a step number into the brightness it asks for and its prompt text, and checks a set of
 * readings for finite values.
 */
#include "analyzer/measurements/contrast/ContrastReadings.h"

#include "analyzer/texts/Ravel_Strings1.h"

#include <algorithm>
#include <cmath>

// Step 3 gives 3 * 100 / 4 = 75; step 9 is clamped to 4 and gives 100.
double ContrastReadings::Brightness(int step) { return std::clamp(step, 0, kSteps - 1) * 100.0 / 4.0; }

QString ContrastReadings::Prompt(int step) {
    return Ravel_Strings1::kSetBrightnessTo() + QLatin1Char(' ') + QString::number(Brightness(step)) + QLatin1Char('%');
}

bool ContrastReadings::Validate() const {
    for (const auto* list : {&black, &white})
        for (const XYZColor& c : *list)
            if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.Z))
                return false;
    return true;
}
