#pragma once

#include "calibrator/measure/CoreSample.h"

#include <cstdint>
#include <memory>

// The calibration window's choice of recipe when it opens: the current display first gets a gray correction
// object, then the recipe follows from the sensor type and the display's ambient-light, luminance and
// gray-balance modes; the gray-balanced recipes get a gray-balanced correction object first. Globals::gGamma is
// refreshed after each replacement. Every recipe returned has a step list that ends.
namespace RecipeChoice {

enum class Kind { G, GI, GL, GIL, GB, GBL, GBL_ARLS };

// The recipe for the current display (Globals::gGamma) and a sensor of that type, without touching anything.
Kind Choose(int64_t sensorType);
// Replaces the display's correction object as the recipe needs and creates the recipe.
std::unique_ptr<CoreSample> Create(int64_t sensorType);

} // namespace RecipeChoice
