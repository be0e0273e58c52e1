#pragma once

#include "calibrator/wizard/WizardPage.h"

class QLabel;

// A page that shows only its title and lets the route go on: the panel makes one for an id that no page maker is
// registered for. The program registers a page for every id; the tests of the panel and its routes, which run
// without the program's pages, walk the routes over these (and derive their probes from it).
class LeastPage : public WizardPage {
    Q_OBJECT
public:
    explicit LeastPage(const PageContext& context, QWidget* parent = nullptr);

    void FinishCreateSelf(WizardSheet* sheet, int64_t id) override;

    QString Title() const;

private:
    QLabel* mTitle = nullptr;
};
