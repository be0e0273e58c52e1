#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// Where the preference stores, and the other per-user files of the programs, live:
// <user preferences folder>/<company>/<application folder>/, the user preferences folder being $XDG_CONFIG_HOME
// (an absolute path) or ~/.config.
namespace PreferencesUtils {

// The user's preferences folder ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config). Not created here.
QString UserPreferencesFolder();

// The user's folders for data the programs keep (histories, records: $XDG_DATA_HOME, else ~/.local/share) and for
// their logs ($XDG_STATE_HOME, else ~/.local/state); a variable that is no absolute path counts as unset.
QString UserDataFolder();
QString UserStateFolder();

// The user's documents folder (the desktop's own, else ~/Documents), which need not exist.
QString UserDocumentsFolder();
// Where a dialog proposes the files the user saves: the documents folder, or the home folder while there is none.
QString DocumentsFolderToOpen();

// The program's own folder applicationFolder inside the user's data or state folder, made with its parents when
// missing (a folder that cannot be made is still returned: writing into it fails and says so).
QDir GetFolderItemForDataFolder(const QString& applicationFolder);
QDir GetFolderItemForStateFolder(const QString& applicationFolder);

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
// The file name of the running executable (before the application object exists too).
QString ExecutableDisplayName();

// A failure of a store as the user is told it: the sentence in words first, then, after an empty line, the
// developer's code lines ("Preferences.ReadPrefs", "err=22", ...) in one line, their fields separated by blanks.
// Without words, the code lines alone, one under the other.
QString FailureMessage(const QString& words, const QStringList& codeLines);

} // namespace PreferencesUtils
