#pragma once

#include <QIcon>
#include <QString>

namespace framework {

// The folder of the data shipped beside the programs: $TAMSIN_RESOURCES when set, else the install prefix's
// share/tamsinquell next to the executable, else the source tree's resources/ folder (running from the build tree).
QString ResourcesFolder();

// The programs' icon in its shipped sizes (icons/hicolor/<size>/apps/tamsinquell.png of the data folder); empty
// when none of them loads.
QIcon ProgramIcon();

} // namespace framework
