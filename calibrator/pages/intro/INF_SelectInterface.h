#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <array>

class HelpRectangle;
class QLabel;
class QRadioButton;

// The workflow choice for a display the program knows: the step-by-step assistant (choice 0, top), display
// matching (choice 2, middle) or the expert console (choice 1, bottom). Next records the choice in the shared flags
// INF_SelectInterface.m_WorkflowWizard and m_WorkflowHalcyra, from which the route takes the next page.
class INF_SelectInterface : public WizardPage {
    Q_OBJECT
public:
    explicit INF_SelectInterface(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    // Turns choice index on and highlights its frame; turns every other choice off and its frame plain.
    void SelectRect(int index);
    void UnselectRects(int index);

    std::array<HelpRectangle*, 3> m_WorkflowRect{};
    std::array<QRadioButton*, 3> m_WhatNext{};
    QLabel* ScreenTitle = nullptr;
    QLabel* StaticText7 = nullptr;

private:
    void Choose(int index);
};
