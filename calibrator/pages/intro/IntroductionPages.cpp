/*
 * Ties five wizard page ids to the classes that the sheet makes for them.
 */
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
    // Id and class share a name: ws:: picks the id, the leading :: the class at global scope. A
    // new introduction page needs its own line here.
    WizardSheet::SetPageMaker<::INF_SoftProofWorkflow>(ws::INF_SoftProofWorkflow);
    WizardSheet::SetPageMaker<::INF_SoftProofStart>(ws::INF_SoftProofStart);
    WizardSheet::SetPageMaker<::INF_Introduction>(ws::INF_Introduction);
    WizardSheet::SetPageMaker<::INF_SelectInterface>(ws::INF_SelectInterface);
    WizardSheet::SetPageMaker<::TGT_Monitor>(ws::TGT_Monitor);
}

} // namespace Pages
