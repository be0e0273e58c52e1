#pragma once

#include "plugins/lutrix/CorrectionInputs.h"
#include "plugins/lutrix/CorrectionRamp.h"

#include <vector>

// Readings near black and near white beside the ramps' records. A ramp of 16 records has only its first two below
// an eighth of full drive, where a response may bend sharply, and its last records 16 levels apart, where a response
// may stay flat over a stretch and then rise steeply; where the ramps' fits cannot follow an end, the run reads the
// ramps again at a few levels between those records, and the fits take those readings as well. The ramps' records
// (their count and levels, which the profile and the history keep) stay as they are.
namespace lutrix::correction {

// The levels (0..255) at which the run reads the red, green, blue and gray ramps once more. Near black two, halfway
// from black to the ramps' first record and halfway from it to the second, when a channel's first record holds
// clearly more light than the fit of its other records continues to (the foot of an offset response, nearly
// straight near black, whose shape below the first record the fit cannot know). Near white five, when a channel's
// next-to-last and third-to-last records both depart clearly from the fit of their other records, beyond the spread
// of such departures on the run (a stretch of nearly flat light before a steep rise to full drive, which the records
// do not follow): halfway between the fourth- and the third-to-last records and a quarter and three quarters of the
// way between each pair of the last three; where the white may lie in the upper half of the light between the last
// two records (no luminance target, or one above the middle of the last two gray records') three more, halfway, 7/8
// and 15/16 of the way between them, where the white's and the brightest grays' drives lie on the steep rise (there a
// single reading's noise moves the white by tenths of a CIEDE2000 unit; the readings together hold it). Where the
// white may lie there, the next-to-last record's departure alone asks for all eight: a bend the records follow up to
// that record (a gentle shoulder) the fit may still miss between the last two, where the brightest grays lie; below
// them, with the white lower, such a bend costs the readings and gives nothing. The gray kind, which reads no channel
// ramps, reads its gray ramp alone at the first five levels near white, when the gray ramp's next-to-last record
// departs so, through the LUT the ramp was read through. For the native white, where no channel departs so but the
// grays show a loss between channels that grows with their level (GraysShowAGrowingPairLoss), two levels at 5/8 and 7/8
// of the way between the last two records, where that loss bends the grays most and the fit's terms for it are least
// held. None when neither end departs nor the grays show such a loss, when the inputs of another kind carry no channel
// ramps of their own or a gray ramp read through another LUT than the linear one (the readings are taken on the linear
// LUT), or readings at such levels already. A first record darker than the continuation (light that sets in above a
// toe) asks for none: below it there is no light to learn, and on the panels measured the readings between the records
// then cost more in noise than they gave.
std::vector<int> DarkLevelsToRead(const CorrectionInputs& in);

// True when the inputs of a kind with channel ramps hold readings at all eight levels near white that a channel
// ramp's departing next-to-last record asks for where the white may lie high between the last two records
// (DarkLevelsToRead): the ramps were read along a steep rise to full drive, where the white lies.
bool ChannelRampsReadNearWhite(const CorrectionInputs& in);

// How much brighter a channel ramp's first record reads than the fit of its other records continues to, in noise
// deviations of the reading (negative: darker); 0 for a ramp of fewer than 4 records or one that cannot be fitted.
double DarkResidual(const Ramp& ramp, double blackY);

// How far a ramp's next-to-last record departs from the fit of its other records, in noise deviations of the
// reading (either sign); 0 for a ramp of fewer than 4 records or one that cannot be fitted.
double TopResidual(const Ramp& ramp, double blackY);

// The departure above which the white end asks for more readings (either sign).
constexpr double kTopResidualLimit = 8.0;
// The same for the gray kind, which reads the gray ramp alone: the gray mixes the channels, and read through lowered
// tops it shows a channel's flat stretch and steep rise near its top by less, while the model it shapes every
// channel by misses that rise by whole codes.
constexpr double kGrayTopResidualLimit = 5.0;

// The departure above which the dark end asks for more readings: beyond what the noise gives on the panels
// measured (at most 4.3 deviations on those that follow a smooth form, 6 and more on an offset response).
constexpr double kDarkResidualLimit = 5.0;

// The ramp with the readings at the extra levels (0..255) merged in by drive; the ramp as it was when there are
// none or they do not pair with the levels.
Ramp WithDark(const Ramp& ramp, const std::vector<int>& levels, const std::vector<XYZColor>& readings);

} // namespace lutrix::correction
