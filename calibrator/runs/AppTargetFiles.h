#pragma once

#include "calibrator/measure/RunReports.h"

#include <QString>

#include <memory>
#include <optional>

class CLumoraTarget;
class Lutrix;

// Calibration target (".tgt") and tone-curve (".crv") files: reading them into the display object handed in and
// writing the target or curve of the display handed in, through the display object's file operations, in the
// folders "Targets" and "Curves" of the application's preferences folder. The last target file that was read or
// written is kept under the preference "otherTarget". Nothing here shows a window: a failure comes back as the
// value the caller shows (calibrator/runs/windows/TargetFileJobs.h asks for the files and shows the failures).
namespace App {

struct FileDialogRequest;

// The untitled target name of the language less its extension ("Untitled").
QString GetUntitledTargetNameOnly(const QString& language = {});
// What the file dialog asks for: a target file to open (target, ICC and ICM profiles, any file), and where to save
// the target or the tone curve (title, folder, suggested name, file types).
FileDialogRequest OpenTargetRequest();
FileDialogRequest SaveTargetRequest();
FileDialogRequest SaveCurveRequest();
// Reads the file into the display: the failure, with the display object's code, or none, the open tool windows
// then refreshed.
std::optional<RunFailure> ReadTargetFile(Lutrix& display, const CLumoraTarget& target);
std::optional<RunFailure> ReadCurveFile(Lutrix& display, const CLumoraTarget& target);
// Writes the display's target or tone curve to the file at path (framework::NilObjectException without a
// display): the failure, with the display object's code, or none.
std::optional<RunFailure> WriteTargetFile(const std::shared_ptr<Lutrix>& display, const QString& path);
std::optional<RunFailure> WriteCurveFile(const std::shared_ptr<Lutrix>& display, const QString& path);
// Keeps path as the last target file read or written (framework::NilObjectException without a preference store).
void RememberTarget(const QString& path);

} // namespace App
