#pragma once

#include "plugins/lutrix/LutrixState.h"
#include "plugins/lutrix/TargetBounds.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Target (".tgt") and curve (".crv") files: small versioned XML documents, written whole and atomically, read as
// untrusted input. Every reader returns 0 or one of the target-file codes of LutrixErrors.h and fills its outputs
// only on 0.
//
// Target document (numbers in the C locale, doubles with 17 significant digits, texts as element content so that
// blanks and tabs survive):
//   <?xml version="1.0" encoding="UTF-8"?>
//   <TamsinTarget version="1">
//     <Name>Office</Name>                       the target's name when it was saved
//     <Gamma>2.2</Gamma>                        0 the display's own response, -1 the curves below, else the gamma
//     <CurveName>Film</CurveName>               the tone-curve file the target follows (may be empty)
//     <CurvePath>/home/u/Curves/Film.crv</CurvePath>
//     <Curve>                                   only with gamma -1, and only when the target has curves
//       <Red>0 0.1 ... 1</Red>                  kCurvePoints values each, blank-separated
//       <Green>...</Green>
//       <Blue>...</Blue>
//     </Curve>
//     <WhitePoint kelvin="6500" X="0.95" Y="1" Z="1.08"/>      the kelvin code and the white
//     <WhiteLuminance user="-1" file="120" last="file"/>       cd/m2, -1 none; last: none, user or file
//     <BlackLuminance user="-1" file="0.3" last="file"/>
//     <LuminanceMode>1</LuminanceMode>          the display object's mLuminanceMode
//   </TamsinTarget>
// Curve document:
//   <TamsinCurve version="1"><Red>...</Red><Green>...</Green><Blue>...</Blue></TamsinCurve>
// Readers refuse a document type declaration (and with it every entity declaration), nesting deeper than the format,
// duplicated or missing required elements, numbers that are not finite, values outside the ranges below and a
// version other than 1 (a newer one with its own code); they ignore elements they do not know. Files are at most
// kMaxTargetFileBytes long.
namespace lutrix {

constexpr qint64 kMaxTargetFileBytes = 1024 * 1024;

using ToneCurves = std::array<std::vector<double>, 3>;

// The ranges of a target's values are those of TargetBounds.h. Gamma: 0, -1 or the gamma range. Kelvin and white: a
// white point WhitePointProblem takes. Luminances, user and file: -1 (none) or a white (black) luminance in its
// range, every black below every white stored beside it. Luminance mode: 0 or 1. Tone curves: finite points that
// never fall.
// Whether every stored value of the target (and the luminance mode) lies in its range; the curves count only for a
// tone-curve target (gamma -1) that has them.
bool TargetFits(const LutrixTarget& target, int64_t luminanceMode);
// What of the target's white point and luminances lies outside their ranges, in words ("the white luminance of 0.01
// cd/m2 lies outside 2-4096 cd/m2", WhitePointProblem's words); "" when they fit.
QString TargetRangeProblem(const LutrixTarget& target);
// Whether each curve's points are finite and never fall.
bool CurvesFit(const ToneCurves& curves);

// Luminance precedence: a value counts when it is a finite number >= 0 (-1 = none). source 1 user, 2 target file,
// 0 none names the setter that last set a value that counts.
bool IsLuminance(double value);
// The luminance target the pair gives: the value of source, -1 when none counts.
double EffectiveLuminance(double user, double file, int source);
// The source after one of the two setters (setter 1 user, 2 file) stored value (the other value being other).
int SourceAfterSet(int source, int setter, double value, double other);

QByteArray WriteTargetDocument(const LutrixTarget& target, int64_t luminanceMode);
// The modes a display keeps beside its target (the display object's mLuminanceMode, mGrayBalanced and
// mAmbientLight): luminance 0..1, gray balance and room light 0..2.
struct DisplayModes {
    int64_t luminance = 0;
    int64_t grayBalanced = 0;
    int64_t ambientLight = 0;
};
// The target a display was last given, with its modes: a target document with two more elements,
//     <GrayBalance>1</GrayBalance>  <RoomLight>1</RoomLight>
// (target-file readers ignore them). The reader refuses a document without them, as the target reader refuses one
// without its own elements, and values outside the ranges above.
QByteArray WriteChosenTargetDocument(const LutrixTarget& target, const DisplayModes& modes);
// problem, when given, is set to TargetRangeProblem's words for a target refused for its luminances.
int64_t ReadChosenTargetDocument(const QByteArray& bytes, LutrixTarget& target, DisplayModes& modes,
                                 QString* problem = nullptr);
// Fills every stored field of target (path, changed and whiteSetByColour are not stored: left as they are).
int64_t ReadTargetDocument(const QByteArray& bytes, LutrixTarget& target, int64_t& luminanceMode);
QByteArray WriteCurveDocument(const ToneCurves& curves);
int64_t ReadCurveDocument(const QByteArray& bytes, ToneCurves& curves);

// A target file: a target document, or an ICC display profile this engine wrote (its stored target; the luminance
// mode then is 1 when that target has a white luminance). Other ICC profiles are refused: older than 2.0
// kErrorProfileTooOld, not a display profile kErrorNotDisplayProfile, any other kErrorForeignProfile.
int64_t ReadTargetFile(const QString& path, LutrixTarget& target, int64_t& luminanceMode);
int64_t ReadCurveFile(const QString& path, ToneCurves& curves);
// Writes bytes as the whole file through a temporary file in the same folder renamed over the old one; on failure
// nothing is left behind and an existing file is unchanged. 0 or kErrorTargetFileWrite.
int64_t WriteFileWhole(const QString& path, const QByteArray& bytes);

// The file name of path, without its last four characters when they are one of the suffixes (letter case ignored).
QString FileNameWithoutSuffix(const QString& path, std::initializer_list<const char*> suffixes);

} // namespace lutrix
