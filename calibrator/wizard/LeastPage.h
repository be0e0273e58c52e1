#pragma once

#include "calibrator/wizard/WizardPage.h"

class QLabel;

// The page of an id whose own page is not part of the program yet: it shows the page's title and lets the route
// go on. On entry it makes the resets that the page's pass relies on (the workflow choice, the repeat-calibration
// page and the expert console start a pass on the normal track; the matching page starts the matching track; the
// pages whose buttons the routes read clear them), and Back from the matching page returns to the normal track.
class LeastPage : public WizardPage {
    Q_OBJECT
public:
    explicit LeastPage(QWidget* parent = nullptr);

    void FinishCreateSelf(WizardSheet* sheet, int64_t id) override;
    void OnSetActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    QString Title() const;

private:
    QLabel* mTitle = nullptr;
};
