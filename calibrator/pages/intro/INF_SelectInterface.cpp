/*
 * Offers three workflows, each a frame with its own radio button, and turns the chosen one into
 * two shared flags. Frames and buttons are two arrays under one index, so a click on either ends
 * in Choose with that index, which highlights the pair and clears the others. Until Next is
 * pressed the choice lives in the radio buttons alone; OnButtonClick reads them and writes the
 * flags.
 */
#include "calibrator/pages/intro/INF_SelectInterface.h"

#include "calibrator/pages/PageControls.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpRectangle.h"

#include <QLabel>
#include <QRadioButton>

using namespace PageControls;

INF_SelectInterface::INF_SelectInterface(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    resize(999, 677);
    const QColor border(0x2F, 0x2F, 0x2F);
    ScreenTitle = Label(this, this, "ScreenTitle", {174, 81, 798, 28}, Tolva3_10_Strings::IDS_SelectInterface_1(), 20,
                        kTitleColor, false);
    // The index is not the place on the screen: choice 0 stands at y 170, choice 2 at 320 and
    // choice 1 at 470. OnButtonClick goes by index, so renumbering the frames by position would
    // swap two workflows.
    m_WorkflowRect[0] = Frame(this, "m_WorkflowRect", 0, {172, 170, 800, 150}, kFrameNotChosen, border, 1);
    Label(m_WorkflowRect[0], this, "AssistantDescription", {498, 224, 456, 75},
          Tolva3_10_Strings::IDS_SelectInterface_4(), 14, kDescriptionColor, true);
    Canvas(m_WorkflowRect[0], this, "AssistantIcon", {231, 184, 213, 121}, "Backdrop_WorkflowWizard");
    Label(m_WorkflowRect[0], this, "AssistantTitle", {498, 200, 440, 24}, Tolva3_10_Strings::IDS_SelectInterface_3(),
          16, kTitleColor, true);
    m_WhatNext[0] = Radio(m_WorkflowRect[0], this, "m_WhatNext", 0, {193, 238, 17, 16});
    m_WhatNext[0]->setChecked(true);
    StaticText7 = Label(this, this, "StaticText7", {182, 135, 790, 24}, Tolva3_10_Strings::IDS_TEXT_SelectInterface(),
                        16, QColor(0xFF, 0xFF, 0xFF), true);
    m_WorkflowRect[2] = Frame(this, "m_WorkflowRect", 2, {172, 320, 800, 150}, kFrameNotChosen, border, 0);
    Label(m_WorkflowRect[2], this, "AssistantDescription1", {498, 375, 456, 75},
          Tolva3_10_Strings::IDS_SelectInterface_8(), 14, kDescriptionColor, true);
    Canvas(m_WorkflowRect[2], this, "HalcyraIcon", {231, 333, 195, 121}, "Backdrop_WorkflowHalcyra");
    Label(m_WorkflowRect[2], this, "AssistantTitle1", {498, 351, 440, 24}, Tolva3_10_Strings::IDS_SelectInterface_7(),
          16, kTitleColor, true);
    m_WhatNext[2] = Radio(m_WorkflowRect[2], this, "m_WhatNext", 2, {193, 387, 17, 16});
    m_WorkflowRect[1] = Frame(this, "m_WorkflowRect", 1, {172, 470, 800, 150}, kFrameNotChosen, border, 1);
    Canvas(m_WorkflowRect[1], this, "ExpertIcon", {231, 483, 182, 121}, "Backdrop_WorkflowExpert");
    Label(m_WorkflowRect[1], this, "ExpertTitle", {498, 499, 440, 24}, Tolva3_10_Strings::IDS_SelectInterface_5(), 16,
          kTitleColor, true);
    Label(m_WorkflowRect[1], this, "ExpertDescription", {498, 523, 456, 75}, Tolva3_10_Strings::IDS_SelectInterface_6(),
          14, kDescriptionColor, true);
    m_WhatNext[1] = Radio(m_WorkflowRect[1], this, "m_WhatNext", 1, {193, 536, 17, 16});

    // The index is captured by value, since each connection outlives the loop. Qt sends clicked
    // for a user's click but not for setChecked, so checking a button from code does not come back
    // into Choose.
    for (int i = 0; i < 3; ++i) {
        connect(m_WorkflowRect[i], &HelpRectangle::MouseDown, this, [this, i] { Choose(i); });
        connect(m_WhatNext[i], &QRadioButton::clicked, this, [this, i] { Choose(i); });
    }
    // Open: the assistant is chosen.
    SelectRect(0);
}

void INF_SelectInterface::OnSetActive() {
    // Next from here always takes the normal route, also when Back came here from the matching track.
    WizardSheet::mTrack = eTrack::Normal;
}

void INF_SelectInterface::OnButtonClick(bool& handled, int64_t button) {
    if (button != Enums::ButtonClickType::Next)
        return;
    namespace flags = PageState::INF_SelectInterface;
    // Each branch writes both flags, so nothing of an earlier choice remains: choice 0 gives
    // true/false, choice 1 false/false, choice 2 false/true. The expert console is thus known only
    // by both being false.
    if (m_WhatNext[0]->isChecked()) {
        flags::m_WorkflowWizard = true;
        flags::m_WorkflowHalcyra = false;
    } else if (m_WhatNext[1]->isChecked()) {
        flags::m_WorkflowWizard = false;
        flags::m_WorkflowHalcyra = false;
    } else if (m_WhatNext[2]->isChecked()) {
        flags::m_WorkflowWizard = false;
        flags::m_WorkflowHalcyra = true;
    } else {
        // With no button checked the flags keep their former values, and the click is reported as
        // handled.
        WizardServices::Current().beep();
        handled = true;
    }
}

void INF_SelectInterface::SelectRect(int index) { SelectFrame(m_WorkflowRect, m_WhatNext, index); }

void INF_SelectInterface::UnselectRects(int index) { UnselectFrames(m_WorkflowRect, m_WhatNext, index); }

void INF_SelectInterface::Choose(int index) {
    SelectRect(index);
    UnselectRects(index);
}
