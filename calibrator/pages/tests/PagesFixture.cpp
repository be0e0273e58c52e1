#include "calibrator/pages/tests/PagesFixture.h"

#include "calibrator/pages/Pages.h"
#include "calibrator/pages/run/CAL_ProfileName.h"
#include "calibrator/pages/run/CAL_SaveTarget.h"
#include "calibrator/runs/windows/SoftProofJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardPage.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/OKCancelDialog.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

void PagesFixture::SetUp() {
    WizardFixture::SetUp();
    Pages::RegisterIntroductionPages();
    OKCancelDialog::SetShowHook([this](OKCancelDialog& box) {
        mBoxes << box.m_Message->text();
        if (mBoxAnswersCancel && box.m_Cancel->isVisibleTo(&box))
            box.m_Cancel_Action();
        else
            box.m_OK_Action();
    });
    AlertDialog::SetShowHook([this](AlertDialog& alert) { mAlerts << alert.AlertText()->text(); });
    App::SetSoftProofShowHook([this](QDialog&) { ++mSoftProofWindows; });
}

void PagesFixture::TearDown() {
    mWindow.reset();
    // A deferred box still waiting would open in a later test.
    delete OKCancelDialog::mDial();
    App::mMainAppWindow = nullptr;
    OKCancelDialog::SetShowHook({});
    AlertDialog::SetShowHook({});
    App::SetSoftProofShowHook({});
    App::SetWizardAccess({});
    // Which displays have a saved profile or target is kept for the whole process, keyed by display handle: a run
    // that saved one would leave the next test's display marked as saved.
    CAL_ProfileName::isProfileSaved.clear();
    CAL_SaveTarget::isTargetSaved.clear();
    WizardFixture::TearDown();
}

void PagesFixture::Open() {
    mWindow = std::make_unique<AppDialog>(PageContext{&DisplaySession::Program()});
    App::mMainAppWindow = mWindow.get();
    mWindow->FixSize();
    mWindow->show();
}

WizardSheet* PagesFixture::Sheet() const { return mWindow->PagePanel1(); }

WizardPage* PagesFixture::Page_(int64_t id) const { return Sheet()->Page(id); }

void PagesFixture::Go(int64_t id) { ASSERT_TRUE(Sheet()->CurrentPage()->WP_Go(id)); }
