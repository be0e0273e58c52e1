/*
 * Gives the path of the display record folder below the application's preferences folder;
 * WriteDatabase has an empty body.
 */
#include "calibrator/core/DisplayInfo.h"

#include "calibrator/core/Utils.h"
#include "common/prefs/PreferencesUtils.h"

namespace DisplayInfo {

void WriteDatabase(const QString&, const QString&) {}

QDir GetRecordFolder() {
    const QDir folder = PreferencesUtils::GetFolderItemForPreferencesFolder(QStringLiteral("Corvane"),
                                                                            Utils::GetApplicationNameForPrefsFolder());
    // Constructing a QDir does not create the directory.
    return QDir(folder.filePath(QStringLiteral("DisplayInformation")));
}

} // namespace DisplayInfo
