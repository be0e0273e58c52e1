#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class CLumoraTarget;
class Lutrix;

// Opening target and curve files into the display object handed in, and saving the target or curve of the display
// handed in: each asks for the file through the file dialogs (App::ShowFileDialog), reads or writes it through
// calibrator/runs/AppTargetFiles.h and shows a failure in the error dialog with the display object's code.
namespace App {

// Asks for a target file and reads it into the display; a file that was read becomes the remembered target.
void OpenTarget(Lutrix& display);
// Read a file into the display; an error is shown with the display object's code, a success refreshes the open
// tool windows.
void OpenTargetFile(Lutrix& display, const CLumoraTarget& target);
void OpenCurveFile(Lutrix& display, const CLumoraTarget& target);
// Asks where to save the display's target and writes it (framework::NilObjectException without a display); a
// target that was written becomes the remembered one.
void SaveTarget(const std::shared_ptr<Lutrix>& display);
// Asks where to save the display's tone curve and writes it: 1 written (name and path set), 2 cancelled, any other
// value the display object's error code (shown; name and path untouched).
int64_t SaveCurve(const std::shared_ptr<Lutrix>& display, QString& fileName, QString& filePath);

} // namespace App
