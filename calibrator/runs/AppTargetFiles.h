#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class CLumoraTarget;
class Lutrix;

// Opening calibration target (".tgt") and tone-curve (".crv") files into the display object handed in, and saving the
// target or curve of the display handed in, through the file dialogs (App::ShowFileDialog), the folders "Targets" and
// "Curves" of the application's preferences folder and the display object's file operations. The last target file that
// was read or written is kept under the preference "otherTarget".
namespace App {

// The untitled target name of the language less its extension ("Untitled").
QString GetUntitledTargetNameOnly(const QString& language = {});
// Asks for a target file (target, ICC and ICM profiles, any file) and reads it into the display.
void OpenTarget(Lutrix& display);
// Read a file into the display; an error is shown with the display object's code, a success refreshes the open
// tool windows.
void OpenTargetFile(Lutrix& display, const CLumoraTarget& target);
void OpenCurveFile(Lutrix& display, const CLumoraTarget& target);
// Asks where to save the display's target and writes it (framework::NilObjectException without a display).
void SaveTarget(const std::shared_ptr<Lutrix>& display);
// Asks where to save the display's tone curve and writes it: 1 written (name and path set), 2 cancelled, any other
// value the display object's error code (shown; name and path untouched).
int64_t SaveCurve(const std::shared_ptr<Lutrix>& display, QString& fileName, QString& filePath);

} // namespace App
