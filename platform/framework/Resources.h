#pragma once

#include <QString>

namespace framework {

// The folder of the data shipped beside the programs: $TAMSIN_RESOURCES when set, else the install prefix's
// share/tamsinquell next to the executable, else the source tree's resources/ folder (running from the build tree).
QString ResourcesFolder();

} // namespace framework
