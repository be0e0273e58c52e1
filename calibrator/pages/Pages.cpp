#include "calibrator/pages/Pages.h"

namespace Pages {

void RegisterAll() {
    RegisterIntroductionPages();
    RegisterDisplayPages();
    RegisterTargetPages();
    RegisterOverviewPages();
    RegisterRunPages();
    RegisterMatchingPages();
}

} // namespace Pages
