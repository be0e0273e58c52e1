#pragma once

#include <QString>

class Lutrix;
class LutrixTracker;

// The target each display was last given (its gamma or tone curve, white, luminance and the luminance, gray-balance
// and room-light modes), kept from one start to the next in the data folder's "ChosenTargets", one file per display
// named by its UUID (by its name when it has none): the UUID itself when it makes a file name as it is, else what is
// left of it for a file name with the start of its digest, so that no two displays share a file. A start gives each
// display the target it was last given, unless the display's profile was written after that (a calibration the
// target file has not seen); a file kept under an earlier name is read while the display has none of its own.
namespace ChosenTargets {

// Writes every display's target; a write that fails is said, a file the user made read-only stays as it is and is
// said once.
void Keep(const LutrixTracker& displays);
// Gives every display the target kept for it; a file that cannot be read changes nothing, and one that holds no
// target the target windows could set is refused in words.
void TakeBack(const LutrixTracker& displays);

// The name under which the display's record keeps its target: the target's own name, or, for a target that has none
// of its own (the untitled name the menus give a changed target), what it aims at in the form of the default
// targets' names: gamma (or the tone curve's name, "Native"), "-", the white (kelvin, "D65", "x0.3127 y0.3290",
// "Native") and, with a luminance target, a blank and the luminance in cd/m2 ("2.2-6500 150").
QString NameInRecord(const Lutrix& display);

} // namespace ChosenTargets
