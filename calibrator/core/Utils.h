#pragma once

#include "common/prefs/PreferencesUtils.h"

#include <QString>

#include <cstdint>

// The calibration application's general-purpose functions: its name, version and the computer's name, the number
// readers of menu texts, file-name cleaning, the mouse cursor with its lock, and two hooks that do nothing.
// The tick clocks (Utils::TickCount, Utils::TickCountD) are in platform/framework/TickCount.h, over the program's
// one clock (platform/framework/Clock.h).
namespace Utils {

// True while this module has hidden the mouse cursor.
extern bool mCursorHidden;
// While true, requests to hide the cursor are ignored (the cursor is locked shown).
extern bool mCursorLockedOn;

// The application's name made from the display name of its executable file: the fields between full stops,
// without the last one (the extension) and without the full stops; a name without a full stop is used whole.
// With removeBlanks every blank is deleted as well.
QString GetApplicationName(bool removeBlanks = false);
// The rule of GetApplicationName applied to a given display name ("TamsinQuell 2.1.app" -> "TamsinQuell 21").
using PreferencesUtils::ApplicationNameFromDisplayName;
// The application's folder inside the maker's preferences folder: GetApplicationName(false).
QString GetApplicationNameForPrefsFolder();
// The same value; the usage-report files are located with it.
QString GetApplicationNameForRavelPrefsFolder();
// The application's short version text, as set when the application is built.
QString GetApplicationVersion();
// The build number of the running program: the number of commits it was built from (0 when built outside a git
// checkout).
int64_t GetApplicationBuild();
// The computer's name: GetComputerNameMacintosh.
QString GetComputerName();
// The computer's host name, "-computerName-" when the system cannot give it.
QString GetComputerNameMacintosh();

// Splits text at every single blank. With at least two fields, sets value to the second field and returns 1;
// otherwise returns 0 and leaves value alone. The pattern is not interpreted ("%*s %f").
int64_t SScanfDouble_(const QString& text, const QString& pattern, double& value);
// With at least four blank-separated fields, sets first to the second field and second to the fourth field and
// returns 2; otherwise returns 0 and leaves both alone. The pattern is not interpreted ("x %f y %f").
int64_t SScanfDouble2_(const QString& text, const QString& pattern, double& first, double& second);

// Removes, in place, every backslash, slash, colon, asterisk, question mark, double quotation mark, less-than
// sign, greater-than sign and vertical bar. Every other character stays.
void ValidateFileName(QString& name);

// Hides the mouse cursor unless it is locked shown; releaseLock first clears the lock. Hiding does not nest.
void CursorHide(bool releaseLock = false);
// Shows the mouse cursor when this module hid it, and then sets the lock to lockShown. Does nothing at all when
// the cursor is not hidden by this module.
void CursorShow(bool lockShown = false);

// Luminance in the units the user reads: always cd/m2, so the value unchanged.
double CurLumUnits(double luminance);
// A luminance as the user reads and types it: the exact value (its shortest form that reads back as the same
// number, never rounded to fewer digits), with at least minDecimals decimals, the user's decimal mark and no group
// separators (150.5 gives "150.5", 4096 "4096", or "4096.0" with one decimal at least).
QString LuminanceText(double luminance, int minDecimals = 0);
// Whether name is the untitled target's name without its ".tgt" ("Untitled"), in any language the program speaks
// (letter case ignored): the name the menus give a target changed in them.
bool IsUntitledTargetName(const QString& name);
// A debug message hook that does nothing.
void DebugMsgBox(const QString& text);

} // namespace Utils
