#pragma once

#include "plugins/lutrix/XYZColor.h"

#include <QString>

#include <cstdint>
#include <vector>

// The readings logs of the measuring runs, in the application's folder in the user's state folder:
// - "VireoReadingsLog.csv": every reading of the latest run, one line per reading (step code, ramp index, patch
//   red, green, blue, X, Y, Z), rewritten whole after each reading;
// - "UncorrectedData.csv": the uncorrected black, gray, white and primaries and the gray ramp that the latest run
//   handed to the correction object.
// Numbers use "." as decimal mark. A file that cannot be written is skipped: the run does not depend on its logs.
namespace ReadingsLog {

inline constexpr char kReadingsLogName[] = "VireoReadingsLog.csv";
inline constexpr char kUncorrectedDataName[] = "UncorrectedData.csv";

// Starts the readings log of a new run (the next Append replaces the file).
void BeginRun();
// colour is 0xRRGGBB.
void Append(int64_t code, int64_t index, uint32_t colour, const XYZColor& xyz);
void WriteUncorrected(const XYZColor& black, const XYZColor& gray, const XYZColor& white, const XYZColor& red,
                      const XYZColor& green, const XYZColor& blue, const std::vector<XYZColor>& grayRamp,
                      int64_t lastIndex);
// Where the two files go.
QString ReadingsLogPath();
QString UncorrectedDataPath();

} // namespace ReadingsLog
