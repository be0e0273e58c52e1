/*
 * Gives the program its build number, a constant fixed at compile time.
 */
#include "calibrator/core/Utils.h"

#include "BuildNumber.h"

namespace Utils {

int64_t GetApplicationBuild() { return TAMSIN_BUILD_NUMBER; }

} // namespace Utils
