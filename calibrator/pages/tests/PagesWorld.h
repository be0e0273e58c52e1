#pragma once

#include "platform/simulation/World.h"

#include <cstdint>
#include <vector>

// What the page fixtures share of the simulated program around the pages.
namespace PagesWorld {

// The built-in world with a noiseless instrument that reads at once.
simulation::World Quiet();
// Makes the world current behind virtual displays.
void Use(const simulation::World& world);
// Sets the program mode in the application's preferences.
void SetMode(int64_t mode);
// The current display's video LUT as the display system holds it: red, green and blue tables one after the other.
std::vector<float> CurrentLUT();
// The same of the display with that id.
std::vector<float> LUTOf(uint32_t id);
// The video-card gamma of the profile assigned to the display with that id, laid out as LUTOf, each entry as the
// display system holds it; empty without a profile or vcgt.
std::vector<float> ProfileVcgtOf(uint32_t id);

} // namespace PagesWorld
