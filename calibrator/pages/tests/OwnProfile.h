#pragma once

#include <QString>

#include <memory>

class Lutrix;

// Gives the display a calibration of this system's own: fixed readings and a bent table loaded into its LUT (the
// variant shifts the bend, so that displays differ), saved as a profile of that name and assigned to the display.
// Fails the calling test when the table cannot be loaded or the profile saved.
void WriteOwnProfile(const std::shared_ptr<Lutrix>& display, const QString& name, int variant = 0);
