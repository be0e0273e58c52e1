#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class Lutrix;

// Naming displays for people: the product name without its position suffix, the user's name for a display, and
// make and model from the system's display and screen lists. Operations of the application object.
namespace App {

// Product name without a short "-" suffix (a last "-" piece of fewer than 4 characters is cut off), the user's
// name for the display ("DisplayNameUser"; the shortened name when the display has no record) and its id. With no
// display: both names empty and id 0.
void GetDisplayNameAndIDConvoluted(const Lutrix* display, QString& name, QString& userName, uint32_t& displayId);
// Make (from the vendor number and the manufacturer table) and model (the screen's name) of an active display
// that a screen shows: 0, or -1 with both empty.
int64_t GetMonitorMakeModelUsingBetterDisplayID(int64_t displayId, QString& make, QString& model);
// The name of a built-in Retina display in English: "iMac" on an iMac, otherwise "Built-in Display". Every
// other name stays.
void GetFinalEnglishMacDisplayName(QString& name);

// One screen of the desktop: the id of the display it shows and the name the desktop gives it.
struct ScreenEntry {
    uint32_t displayNumber = 0;
    QString localizedName;
};
// The desktop's screens: one per active display, named as the desktop names it.
std::vector<ScreenEntry> Screens();
// Replaces the screen list (tests); an empty function restores the system's. Returns the hook replaced.
using ScreensHook = std::function<std::vector<ScreenEntry>()>;
ScreensHook SetScreensHook(ScreensHook hook);

} // namespace App
