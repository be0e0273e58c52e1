#include "calibrator/pages/Pages.h"

namespace Pages {

void RegisterDisplayPages() {}

} // namespace Pages
