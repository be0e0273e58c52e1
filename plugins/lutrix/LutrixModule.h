#pragma once

#include "plugins/lutrix/RB_Access.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class Lutrix;
class LutrixTracker;

// The module functions of the display-correction plug-in.

// Registers the program's callback object (an empty pointer removes it). The plug-in reports its own errors
// through it; without one it reports nothing.
void RBA_SetObject(std::shared_ptr<RB_Access> object);

// Loads the display's video LUT from the profile assigned to it: the profile's calibration table (vcgt), resampled
// to the display's own size, or a linear table when the display has no profile or the profile has no calibration
// table. A calibration table that cannot be used leaves the LUT as it was. 0, or a non-zero code (never 1 or 2).
int64_t LoadLUTFromProfile(const std::shared_ptr<Lutrix>& display);
// LoadLUTFromProfile for every display of the list; the first non-zero code, or 0.
int64_t LoadAllLUTs(const std::shared_ptr<LutrixTracker>& displays);

// Writes the display's ICC profile (named name, in the user's profile folder) from its current calibration and
// readings. The five-argument form carries QV02String (XML, its final NUL optional) as the private text tag "QV02";
// setSysProfile true makes the profile the display's own before 0 is returned. 0, or a non-zero code (never 1 or 2)
// with nothing written outside the profile folder and the display's profile unchanged.
int64_t SaveProfileToDisk(const std::shared_ptr<Lutrix>& display, const QString& name, const QString& QV02String,
                          int64_t singlePointGamma, bool setSysProfile);
int64_t SaveProfileToDisk(const std::shared_ptr<Lutrix>& display, const QString& name, int64_t singlePointGamma,
                          bool setSysProfile);
// The bytes of the profile that SaveProfileToDisk's five-argument form writes for the display under name, without
// writing or assigning anything: 0 with bytes set, or the same non-zero code.
int64_t BuildProfileBytes(const std::shared_ptr<Lutrix>& display, const QString& name, const QString& QV02String,
                          QByteArray& bytes);
// Installs a profile file of this engine's (BuildProfileBytes' bytes kept in a file) as SaveProfileToDisk with
// setSysProfile installs its own: into the user's profile folder under the name the profile carries (an earlier
// profile of that name from another calibration kept beside it), made the display's profile. 0, or a non-zero code
// (a file that is not such a profile: kErrorProfileBuild).
int64_t InstallProfileFile(const std::shared_ptr<Lutrix>& display, const QString& path);

// X, Y, Z of a black-body (Planckian) radiator at that temperature (CIE 1931 observer), Y = 1. Any value is
// accepted: temperatures outside 1000 K .. 100000 K are taken at the nearer limit.
void Kelvin2XYZ(int64_t kelvin, double& X, double& Y, double& Z);

// Keeps the machine and the display awake until GoBackToSleep with the handle returned (never 0). Handles nest;
// an unknown or already returned handle is ignored. Safe from any thread.
uint64_t StayAwake();
void GoBackToSleep(uint64_t handle);

// The current time in whole seconds since 1970-01-01 00:00 UTC.
int64_t UnixTime();

// Reads one number from the start of text as the format describes, in the C locale: literal characters must match,
// a blank in the format skips any blanks, "%d" reads a whole number, "%f" (SScanfDouble only) a decimal number;
// "%d" and "D%d" read the leading number of "6500K - Recommended" and "D65". Result 1 when a value was read, 0
// otherwise (value unchanged).
int64_t SScanfInteger(const QString& text, const QString& format, int64_t& value);
int64_t SScanfDouble(const QString& text, const QString& format, double& value);
