#pragma once

#include "calibrator/wizard/WizardPage.h"

class PageCanvas;
class QLabel;

// The profile-created page: the new display profile is created and in use, and where it was written (its file
// name and folder, read from the current display each time the page is entered).
class CAL_ProfileCreated : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;

    explicit CAL_ProfileCreated(const PageContext& context, QWidget* parent = nullptr);

    // The separator of the profile path's components; English default "/".
    static QString kPathDelimiter(const QString& language = {});

    void OnSetActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    PageCanvas* CheckMarkCanvas = nullptr;
    QLabel* m_Instructions1 = nullptr;
    QLabel* ScreenTitle = nullptr;
    QLabel* BeforeYouBegin = nullptr;
    QLabel* m_Instructions2 = nullptr;
};
