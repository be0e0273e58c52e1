#pragma once

#include "calibrator/tools/NumberEntry.h"

#include <QString>

#include <cstdint>
#include <optional>

class Lutrix;
struct PageContext;

// What the pages of the display-matching track share: the six-display limit, the not-measured marker on a display's
// corrected white, the checks the wizard's route asks, and the rules of the common luminance.
namespace Matching {

// The track matches at most this many displays: the first ones of the display list.
constexpr int64_t kMaxDisplays = 6;
// The Y of a display's corrected white while its maximum white luminance is still to be measured for matching.
constexpr double kNotMeasured = -1.0;
// What the matching fields take: three digits and one decimal, so at most 999.9.
constexpr NumberForm kLuminanceForm{3, 1};
constexpr double kMaxTypedLuminance = 999.9;

// The number of displays the track offers: the context's displays, at most kMaxDisplays.
int64_t OfferedCount(const PageContext& context);
// Whether the display carries the not-measured marker (exactly kNotMeasured; any other value counts as measured).
bool IsUnmeasured(const Lutrix& display);
// The luminance a matching field's text gives, read in kLuminanceForm with either decimal mark; none when the text
// is empty or not a number the fields take.
std::optional<double> TypedLuminance(const QString& text);
// The words that refuse a text TypedLuminance does not take; empty for a text it takes and for an empty one.
QString TypedLuminanceRefusal(const QString& text);
// The words that refuse the other computers' lowest luminance as typed on the choice page, "" for one it takes: a
// text the field does not take, or a luminance below the lowest white luminance a target holds, which would leave
// the settings page no common luminance to take. Empty and 0 stand for no other displays.
QString OtherLuminanceRefusal(const QString& text);
// The common luminance a typed text gives under the lowest maximum: the typed value capped to the lowest maximum,
// in whole cd/m2; none when the text is empty, not a number, or comes to less than the lowest white luminance a
// target holds (lutrix::kMinTargetLuminance).
std::optional<int64_t> CommonLuminance(const QString& typed, double lowestMax);
// The words that refuse a typed common luminance, "" for one the page takes: a text the field does not take (named
// first), a luminance CommonLuminance refuses, or one above the highest maximum measured, which no display reaches
// (highestMeasured: the highest of the displays' measured maxima; none measured: not above 0).
QString CommonLuminanceRefusal(const QString& typed, double lowestMax, double highestMeasured);
// The proposed common luminance: the ambient recommendation when there is one and it is lower, else the lowest
// maximum; none when neither is known (no listed row and no recommendation).
std::optional<int64_t> Proposal(double lowestMax, int64_t recommendation);
// The lowest maximum before any row is listed.
constexpr double kNoRowsYet = 9999.0;

// The gray balance a matched display is calibrated with: one the display already has (its user's choice, kept with
// its target or its profile) stays; a display without one gets the one its display type's defaults give it on the
// main road (DisplayTypeDefaults) in the program mode; a display of no known type gets the one of a flat panel.
int64_t MatchedGrayBalance(const Lutrix& display, int64_t programMode);

// The message that refuses a common luminance the settings page cannot use.
QString LuminanceRefused();
// The message that refuses a common luminance above the highest maximum measured: %1 the luminance typed, %2 that
// maximum, %3 the lowest a target holds.
QString LuminanceUnreached();
// The note that only the first displays can be matched when more are attached.
QString FirstDisplaysOnly();

} // namespace Matching

namespace Utils {

// True while a chosen display of the context's display list still carries the not-measured marker; the display
// current on entry is current again on return. Chosen displays beyond the display list are ignored, and without a
// display list there are none.
bool isBrightnessMeasurementNecessary(const PageContext& context);
// Puts the not-measured marker on every chosen display (X and Z of its corrected white kept); the display current
// on entry is current again on return.
void ResetCorrectedBrightness(const PageContext& context);

} // namespace Utils
