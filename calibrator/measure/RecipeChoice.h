#pragma once

#include "calibrator/measure/CoreSample.h"
#include "calibrator/state/DisplaySession.h"

#include <cstdint>
#include <memory>

class Lutrix;

// A calibration's choice of recipe, made by its job before the window opens: the run's swap has given the current
// display a gray correction object, the recipe follows from the sensor type and the display's ambient-light,
// luminance and gray-balance modes; the gray-balanced recipes get a gray-balanced correction object first, through
// the same swap. Every recipe returned has a step list that ends.
namespace RecipeChoice {

enum class Kind { G, GI, GL, GIL, GB, GBL, GBL_ARLS };

// The recipe for the display and a sensor of that type, without touching anything.
Kind Choose(const Lutrix& display, int64_t sensorType);
// Replaces the run's correction object as the recipe needs and creates the recipe.
std::unique_ptr<CoreSample> Create(DisplaySession::RunSwap& swap, int64_t sensorType);

} // namespace RecipeChoice
