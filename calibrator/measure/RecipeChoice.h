#pragma once

#include "calibrator/measure/CoreSample.h"

#include <cstdint>
#include <memory>

class Lutrix;

// The calibration window's choice of recipe when it opens: the current display first gets a gray correction
// object, then the recipe follows from the sensor type and the display's ambient-light, luminance and
// gray-balance modes; the gray-balanced recipes get a gray-balanced correction object first. The program's current
// display is refreshed (Globals::RefreshGammaObject) after each replacement. Every recipe returned has a step list
// that ends.
namespace RecipeChoice {

enum class Kind { G, GI, GL, GIL, GB, GBL, GBL_ARLS };

// The recipe for the display and a sensor of that type, without touching anything.
Kind Choose(const Lutrix& display, int64_t sensorType);
// Replaces the current display's correction object in the program's display list as the recipe needs and creates
// the recipe.
std::unique_ptr<CoreSample> Create(int64_t sensorType);

} // namespace RecipeChoice
