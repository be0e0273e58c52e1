#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

// Where the preference stores, and the other per-user files of the programs, live:
// <user preferences folder>/<company>/<application folder>/, the user preferences folder being $XDG_CONFIG_HOME
// (an absolute path) or ~/.config.
namespace PreferencesUtils {

// The user's preferences folder ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config). Not created here.
QString UserPreferencesFolder();

// The folder company/applicationFolder inside the user's preferences folder, created with its parents when missing.
// When it cannot be made, the folder that holds the running program instead.
QDir GetFolderItemForPreferencesFolder(const QString& company, const QString& applicationFolder);

// The file fileName inside GetFolderItemForPreferencesFolder; ".xml" is appended when the name does not end in it
// (letter case not significant). The file need not exist.
QFileInfo GetFolderItemForPreferencesFile(const QString& company, const QString& applicationFolder,
                                          const QString& fileName);

// A program's name from its executable's display name: split at "."; a name without a dot is taken whole, else
// every field but the last, joined without dots ("TamsinQuell 2.1.app" -> "TamsinQuell 21"). With removeBlanks
// every blank is deleted as well.
QString ApplicationNameFromDisplayName(const QString& displayName, bool removeBlanks);

} // namespace PreferencesUtils
