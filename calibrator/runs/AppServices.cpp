/*
 * Gives the measuring code a few program-wide services and keeps, in file-level variables, the
 * callbacks through which it reaches windows it does not know. Window code installs a callback
 * with a Set function, and the matching Show or Refresh function calls it later, doing nothing
 * while it is empty.
 */
#include "calibrator/runs/AppServices.h"

#include "calibrator/core/FileType.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/framework/NamedMutex.h"

#include <QFileInfo>

namespace App {

bool isCalibrationOn = true;

namespace {
PreferencesDialogHook gPreferencesHook;
bool gSensorModelWithoutDevice = false;
ToolWindowRefresh gRefresh;
ValidationResultsHook gValidationHook;
} // namespace

bool UtilityRunning() {
    // The mutex is entered only to see whether it is free and is released at once, so the answer
    // holds for the moment of the call and reserves nothing.
    framework::NamedMutex mutex(QStringLiteral("PelwinBusy"));
    if (!mutex.TryEnter())
        return true;
    mutex.Leave();
    return false;
}

void ShowPreferencesDialog(DisplaySession& session) {
    if (gPreferencesHook)
        gPreferencesHook(session);
}

PreferencesDialogHook SetPreferencesDialogHook(PreferencesDialogHook hook) {
    // The swap hands the previous hook back, so a caller can install its own for a while and then
    // restore the old one.
    std::swap(gPreferencesHook, hook);
    return hook;
}

void SetSensorModelWithoutDevice(bool chosen) { gSensorModelWithoutDevice = chosen; }

bool SensorModelWithoutDevice() { return gSensorModelWithoutDevice; }

void RefreshToolWindows() {
    if (gRefresh.information)
        gRefresh.information();
    if (gRefresh.curves)
        gRefresh.curves();
    if (gRefresh.curvesEdit)
        gRefresh.curvesEdit();
}

// Replaces all three callbacks together; a member left empty in the new set is simply skipped on
// refresh.
void SetToolWindowRefresh(ToolWindowRefresh refresh) { gRefresh = std::move(refresh); }

void RefreshInformationWindow() {
    if (gRefresh.information)
        gRefresh.information();
}

void ShowValidationResults(const Lutrix& display) {
    if (gValidationHook)
        gValidationHook(display);
}

ValidationResultsHook SetValidationResultsHook(ValidationResultsHook hook) {
    std::swap(gValidationHook, hook);
    return hook;
}

QString WithFilterExtension(const QString& path, const QString& filter) {
    // Whatever follows the last dot counts as an extension, so "Desk 2.2" is returned unchanged.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    for (const QString& name : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const FileType* type = FileType::Registered(name);
        // Names that are not registered and types without extensions are passed over; when none is
        // left, the path comes back without an extension.
        if (type && !type->ExtensionList().isEmpty())
            return path + type->ExtensionList().first();
    }
    return path;
}

QDir DoGetSystemProfilesFolder(int64_t domain) {
    const colormgmt::Domain d = domain == 0   ? colormgmt::Domain::User
                                : domain == 1 ? colormgmt::Domain::Local
                                              : colormgmt::Domain::System;
    return QDir(colormgmt::ProfileFolder(d));
}

} // namespace App
