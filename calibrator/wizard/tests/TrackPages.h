#pragma once

#include "calibrator/wizard/LeastPage.h"

// Stand-ins for the program's pages whose entry the routes rely on, for walks over the panel without the program's
// pages: the workflow choice, the repeat-calibration page and the expert console start a pass on the normal track;
// the matching page starts the matching track and Back from it returns to the normal one; the check's result page
// clears its recalibrate button.
class TrackPage : public LeastPage {
public:
    using LeastPage::LeastPage;
    void OnSetActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    // Makes these the pages of the ids above.
    static void Register();
};
