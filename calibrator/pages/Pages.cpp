#include "calibrator/pages/Pages.h"

namespace Pages {

void RegisterAll() {
    RegisterIntroductionPages();
    RegisterDisplayPages();
    RegisterTargetPages();
    RegisterRunPages();
}

} // namespace Pages
