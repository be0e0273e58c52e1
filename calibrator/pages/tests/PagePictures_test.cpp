// Every picture a page asks for is there and loads: the pictures named when the pages are made, and those a page
// names when it is entered (the display picture of the calibration settings for each kind of display).
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/Pages.h"
#include "calibrator/pages/target/TGT_CalibrationSettings.h"
#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesFixture.h"

#include "calibrator/state/Globals.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardSheet.h"
#include "plugins/lutrix/Lutrix.h"

#include <gtest/gtest.h>

namespace {

class PagePictures : public PagesFixture {};

TEST_F(PagePictures, EveryPictureAPageAsksForLoads) {
    Pages::RegisterAll();
    Open();
    int pages = 0;
    for (int64_t id = 0; id <= 55; ++id) {
        if (WizardPage* page = Sheet()->Page(id)) {
            ++pages;
            EXPECT_EQ(MissingPictures(page), QStringList()) << "page " << id;
        }
    }
    EXPECT_GT(pages, 20);

    auto* settings = qobject_cast<TGT_CalibrationSettings*>(Sheet()->Page(21));
    ASSERT_TRUE(settings);
    for (int64_t kind = 0; kind <= 3; ++kind) {
        SCOPED_TRACE(::testing::Message() << "display kind " << kind);
        Globals::gGamma->SetMonitorType(lutrix::MonitorTypeOf(kind));
        settings->OnSetActive();
        EXPECT_FALSE(settings->MonitorIcon->PictureName().isEmpty());
        EXPECT_EQ(MissingPictures(settings), QStringList());
    }
}

} // namespace
