#pragma once

#include <QImage>

#include <functional>

// The filled gamut chart of the profile overview page, for the printed calibration information. The page
// installs the function that hands its chart over (a null picture while it has drawn none); without one there is
// no chart.
namespace App {

using FilledGamutSource = std::function<QImage()>;
// Installs the source (an empty function removes it) and returns the one it replaces.
FilledGamutSource SetFilledGamutSource(FilledGamutSource source);
// The overview page's chart, or a null picture.
QImage FilledGamut();

} // namespace App
