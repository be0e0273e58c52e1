#pragma once

#include "calibrator/wizard/tests/WizardFixture.h"

#include <QStringList>

#include <memory>

class AppDialog;
class WizardPage;

// The main window with the registered pages in simulation mode; every message box, alert and soft-proof window is
// answered by the test.
class PagesFixture : public WizardFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the main window on its first page.
    void Open();
    WizardSheet* Sheet() const;
    template <typename Page> Page* PageAt(int64_t id) const { return qobject_cast<Page*>(Page_(id)); }
    // Jumps to the page as the Go menu does.
    void Go(int64_t id);

    std::unique_ptr<AppDialog> mWindow;
    QStringList mBoxes;  // the texts of the message boxes shown
    QStringList mAlerts; // the texts of the alerts shown
    bool mBoxAnswersCancel = false;
    int mSoftProofWindows = 0;

private:
    WizardPage* Page_(int64_t id) const;
};
