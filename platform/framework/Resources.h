#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace framework {

// The folder of the data shipped beside the programs: $TAMSIN_RESOURCES when set, else the install prefix's
// share/tamsinquell next to the executable, else the source tree's resources/ folder (running from the build tree).
QString ResourcesFolder();

// The programs' icon in its shipped sizes (icons/hicolor/<size>/apps/tamsinquell.png of the data folder); empty
// when none of them is there. Each size's picture is read when it is first drawn, one that does not read then
// leaves the icon's sizes.
QIcon ProgramIcon();

// A shipped PNG picture (a file or a ":/" resource) read by the toolkit's own PNG decoder alone, so that no image
// format plug-in is loaded to be asked whether it reads the file first; a null image when it does not read.
QImage ReadPng(const QString& path);

} // namespace framework
