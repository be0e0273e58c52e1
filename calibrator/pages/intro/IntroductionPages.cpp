#include "calibrator/pages/Pages.h"

#include "calibrator/pages/intro/INF_Introduction.h"
#include "calibrator/pages/intro/INF_SelectInterface.h"
#include "calibrator/pages/intro/INF_SoftProofStart.h"
#include "calibrator/pages/intro/INF_SoftProofWorkflow.h"
#include "calibrator/pages/intro/TGT_Monitor.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"

namespace Pages {

void RegisterIntroductionPages() {
    namespace ws = Enums::eWS;
    WizardSheet::SetPageMaker(ws::INF_SoftProofWorkflow, [] { return new ::INF_SoftProofWorkflow; });
    WizardSheet::SetPageMaker(ws::INF_SoftProofStart, [] { return new ::INF_SoftProofStart; });
    WizardSheet::SetPageMaker(ws::INF_Introduction, [] { return new ::INF_Introduction; });
    WizardSheet::SetPageMaker(ws::INF_SelectInterface, [] { return new ::INF_SelectInterface; });
    WizardSheet::SetPageMaker(ws::TGT_Monitor, [] { return new ::TGT_Monitor; });
}

} // namespace Pages
