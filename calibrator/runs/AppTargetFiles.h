#pragma once

#include <QString>

#include <cstdint>

class CLumoraTarget;
class Lutrix;

// Opening calibration target (".tgt") and tone-curve (".crv") files into the display object handed in, and saving the
// current display's, through the file dialogs (App::ShowFileDialog), the folders "Targets" and "Curves" of the
// application's preferences folder and the display object's file operations. The last target file that was read or
// written is kept under the preference "otherTarget".
namespace App {

// The untitled target name of the language less its extension ("Untitled").
QString GetUntitledTargetNameOnly(const QString& language = {});
// Asks for a target file (target, ICC and ICM profiles, any file) and reads it into the display.
void OpenTarget(Lutrix& display);
// Read a file into the display; an error is shown with the display object's code, a success refreshes the open
// tool windows.
void OpenTargetFile(Lutrix& display, const CLumoraTarget& target);
void OpenCurveFile(Lutrix& display, const CLumoraTarget& target);
// Asks where to save the current display's target and writes it.
void SaveTarget();
// Asks where to save the current display's tone curve and writes it: 1 written (name and path set), 2 cancelled,
// any other value the display object's error code (shown; name and path untouched).
int64_t SaveCurve(QString& fileName, QString& filePath);

} // namespace App
