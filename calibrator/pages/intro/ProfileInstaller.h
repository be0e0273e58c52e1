#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// Installing profile files that the user picks into the user's profile folder. A file is installed only when
// Little CMS opens it as an ICC profile, and the bytes so checked are the ones written. A profile already there
// with the same name is never replaced: the same bytes count as installed, other bytes are kept beside it under a
// numbered name ("Printer 2.icc").
namespace ProfileInstaller {

// Asks for the profile files (".icc"/".icm", several at once, hidden files not shown); empty when cancelled.
QStringList ChooseProfiles();
// Tests answer the choice instead of the file dialog (an empty function removes the hook).
using ChooseHook = std::function<QStringList()>;
ChooseHook SetChooseHook(ChooseHook hook);

// Installs one file into folder; true when the profile is there afterwards.
bool InstallOne(const QString& file, const QString& folder);
// Installs the files in their order into folder and answers how many were installed.
int64_t Install(const QStringList& files, const QString& folder);
// The report of an installation of chosen files of which installed were installed.
QString Message(int64_t installed, int64_t chosen);

} // namespace ProfileInstaller
