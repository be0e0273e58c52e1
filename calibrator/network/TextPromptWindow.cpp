/*
 * Turns the shared modal prompt into the what's-new notice: the base constructor builds the
 * controls, and this one then hides, moves and relabels them.
 */
#include "calibrator/network/TextPromptWindow.h"

#include "calibrator/state/App.h"
#include "calibrator/state/AppAlerts.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "common/controls/BetterLookingButton.h"

#include <QLabel>
#include <QLineEdit>

TextPromptWindow::TextPromptWindow(const QString& text, bool withLink)
    : TextPromptWindowModal(BrindleStrings::kWhatsNewTitlePrompt(), text, QString(), QString(), App::GetVireoIcon(),
                            0) {
    // The positions below are laid out for this fixed size, so they must change together with it.
    setFixedSize(726, 262);
    ProfileNameText()->hide();
    PromptText()->setGeometry(123, 26, 526, 196);
    if (withLink) {
        OKButton()->setText(BrindleStrings::kLearnMore());
        OKButton()->setGeometry(521, 212, 178, 22);
        CancelButton()->setText(Kestra_21_Strings::kCancel());
        CancelButton()->setGeometry(314, 212, 178, 22);
    } else {
        OKButton()->setText(Kestra_21_Strings::kOK());
        OKButton()->setGeometry(600, 212, 99, 22);
        CancelButton()->hide();
    }
    OKButton()->setFocus();
    // Comes last, once the window has its final size.
    App::DoCenterOnMainScreen(this, true);
}
