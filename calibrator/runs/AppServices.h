#pragma once

#include "calibrator/state/AppGates.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class DisplaySession;
class Lutrix;

// The application object's services that the measuring jobs, room-light switching, the target and curve files and
// the soft-proof start rely on: program-mode tests, the sibling programs' named mutexes, the shared text prompt,
// the preferences dialog, the refresh of the open tool windows and the file dialogs. The windows that live above
// this library are reached through what they install: the menu commands the preferences dialog, the page
// registrar the validation results, the tool windows how they refresh; without it each does nothing. Tests answer
// the file dialogs through their hook.
namespace App {

// True while another process holds the named mutex "PelwinBusy" (the sibling utility uses the sensor).
bool UtilityRunning();

// The preferences dialog (sensor type and port) on the session's sensor; shown through its hook, nothing without one.
void ShowPreferencesDialog(DisplaySession& session);
using PreferencesDialogHook = std::function<void(DisplaySession& session)>;
PreferencesDialogHook SetPreferencesDialogHook(PreferencesDialogHook hook);
// Whether the user's last choice in the preferences dialog was a sensor model that no attached device answered
// to; the sensor check then says that no sensor is connected rather than that none was selected.
void SetSensorModelWithoutDevice(bool chosen);
bool SensorModelWithoutDevice();

// Refreshes the open tool windows (information window, curve viewer, curve editor), each only while open. The
// windows register how they refresh; tests record the calls.
void RefreshToolWindows();
struct ToolWindowRefresh {
    std::function<void()> information; // Information.SetInfo with no display
    std::function<void()> curves;      // Curves.SetGraphs with no display
    std::function<void()> curvesEdit;  // CurvesEdit.SetGraphs
};
void SetToolWindowRefresh(ToolWindowRefresh refresh);
// Refreshes the information window alone, while it is open.
void RefreshInformationWindow();

// The validation results window (shown without waiting) on the results of the run that measured the display: the
// pages' ValidationResultsDialog, which the page registrar installs; nothing without it.
void ShowValidationResults(const Lutrix& display);
using ValidationResultsHook = std::function<void(const Lutrix& display)>;
ValidationResultsHook SetValidationResultsHook(ValidationResultsHook hook);

// A request to the platform's file dialogs (runs/windows/AppPrompts.h): the kind, title, start folder, suggested
// name and filter.
struct FileDialogRequest {
    bool save = false;
    QString title;
    QString startFolder;   // empty: where the platform chooses
    QString suggestedName; // a bare file name, cleaned
    QString filter;        // a file-type set ("Target File;ICC Profile;ICM Profile;All Files")
};
// The path as it is, when its file name has an extension; else with the first extension of the filter's first
// type that has one ("Mine" with "Target File;All Files" gives "Mine.tgt"), so that the menus listing files of
// that type find the file.
QString WithFilterExtension(const QString& path, const QString& filter);

// The user's profile folder (domain 0; other domains the local and system folders). It may not exist.
QDir DoGetSystemProfilesFolder(int64_t domain);

// Whether the display correction is switched on; true at start-up.
extern bool isCalibrationOn;

} // namespace App
