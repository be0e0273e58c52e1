#pragma once

#include <QString>

// What the calibration program tells the sibling utility: the current ambient light level, kept in the utility's
// store under "AmbientLevel".
namespace App {

// Stores the current display's ambient reading (its Y, only while the display does ambient-light adjustment, else
// 0) under "AmbientLevel" in the utility's store, written at once.
void DoUpdateUtilityInfoFile();
// A level in the utility's pattern "-###.00": a minus only for negative values, integer digits without leading
// zeros (so 0 is ".00"), two decimals. A value that is not finite counts as 0.
QString FormatAmbientLevel(double level);

} // namespace App
