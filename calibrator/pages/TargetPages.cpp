#include "calibrator/pages/Pages.h"

namespace Pages {

void RegisterTargetPages() {}

} // namespace Pages
