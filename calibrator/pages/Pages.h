#pragma once

// Registers the makers of every page the program has with the page panel; ids without a maker keep the page that
// shows only its title.
namespace Pages {

void RegisterAll();

// The pages of the introduction and the workflow choice.
void RegisterIntroductionPages();
// The display type, make and model, display controls and quick-check pages, with the quick check's measuring step.
void RegisterDisplayPages();
// The target pages: tone curve, calibration settings, advanced and repeat-calibration settings, ambient light and
// colour-temperature instructions.
void RegisterTargetPages();
// The profile overview that ends the wizard and the before/after page.
void RegisterOverviewPages();
// The profile name and save, the profile-created page, the save-target page of the matching track.
void RegisterRunPages();
// The display-matching track: the choice of displays, the maximum-brightness measurement, the common target.
void RegisterMatchingPages();

} // namespace Pages
