/*
 * Defines an empty registration function, so calling it registers nothing.
 */
#include "calibrator/pages/Pages.h"

namespace Pages {

void RegisterIntroductionPages() {}

} // namespace Pages
