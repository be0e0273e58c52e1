#pragma once

#include <QString>

class DisplaySession;
class Lutrix;

// Room-light switching: a display calibrated for room-light switching has three profiles whose names end in
// "_low", "_med" and "_high"; after the calibration the one that fits the ambient light read by the sensor is
// assigned to the display. Works on the display it is handed and on the sensor of the session it is handed.
namespace App {

float AmbientVeryLowLevel();       // 3.0
float AmbientModeratelyLowLevel(); // 13.0
float AmbientMediumLevel();        // 30.0
float AmbientHighLevel();          // 65.0

// True when the display's ambient mode is 1. Throws framework::NilObjectException without a display.
bool DoingAmbientLight(const Lutrix* display);
// Whether the name ends in "_low", "_med" or "_high" (letter case ignored); the three flags are always written,
// the base name (the name less its ending) only when the result is true.
bool IsRLSProfileName(const QString& name, bool& low, bool& medium, bool& high, QString& baseName);
// Reads the ambient light once and gives the sibling name of the class the reading falls in, when that differs
// from the name's own class. False (and an empty new name) when no switch is due or the reading failed.
bool DoEvalRoomLightSwitching(const DisplaySession& session, const QString& currentName, QString& newName);
// Assigns the fitting sibling of the display's current profile to the display: the sibling must be a file of the
// same folder and extension as the current profile; otherwise nothing changes (nor without a display).
void DoRoomLightSwitch(const DisplaySession& session, Lutrix* display);
// After a room-light-switching calibration (and its switch): what was saved and where, in the user's words: the
// folder, each level's profile file with the room it is for and its white luminance, and the one now in use. Empty
// when the display's profile is not one of the three, and without a display. The window side shows it
// (ShowRoomLightProfiles).
QString RoomLightProfilesReport(const Lutrix* display);
// The report's texts: its first line (%1 the folder), one line per level (%1 the file, %2 the room, %3 the white),
// the rooms of the three levels separated by "|", and its last line (%1 the file in use).
QString kRoomLightProfilesSaved(const QString& language = {});
QString kRoomLightProfileLine(const QString& language = {});
QString kRoomLightRooms(const QString& language = {});
QString kRoomLightProfileInUse(const QString& language = {});

} // namespace App
