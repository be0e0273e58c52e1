/*
 * Presents the sources of device profiles and borrows the main window's Next button to open the
 * soft-proof window. OnSetActive saves that button's caption and, for some languages, its geometry
 * before changing them, and OnKillActive gives them back, so the two must stay mirror images. Two
 * flags record what is borrowed at the moment. FinishCreateSelf hands App the callbacks through
 * which it can find this page current and step back from it. The profile button runs separately
 * through ProfileInstaller and ends in an alert.
 */
#include "calibrator/pages/intro/INF_SoftProofStart.h"

#include "calibrator/help/UtilsHelp.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/intro/ProfileInstaller.h"
#include "calibrator/runs/windows/SoftProofJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "platform/colormgmt/ColorManagement.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QUrl>

using namespace PageControls;

const char* const INF_SoftProofStart::kPrinterProfilingAddress = "https://www.corvane.example/vireoprint";

namespace {
const QColor kLinkColor(0x6F, 0xCD, 0xE4);
}

INF_SoftProofStart::INF_SoftProofStart(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    resize(999, 677);
    const QColor black(0x00, 0x00, 0x00);
    ScreenTitle =
        Label(this, this, "ScreenTitle", {174, 81, 400, 28}, BrindleStrings::kSoftProofTitle(), 20, kTitleColor, false);
    SoftProofPrompt = Label(this, this, "SoftProofPrompt", {188, 126, 775, 36},
                            BrindleStrings::kSoftProofStartPageHeader(), 14, kTitleColor, true);
    InstallProfilesButton =
        Button(this, "InstallProfilesButton", {172, 637, 210, 22}, BrindleStrings::kInstallProfiles());
    // Stays hidden until OnSetActive has put it level with the main window's Next button; without
    // a main window it is not shown at all.
    InstallProfilesButton->setVisible(false);
    HelpRectangle2 = Frame(this, "HelpRectangle2", -1, {172, 319, 800, 152}, kFrameLaidOut, black, 1);
    RetailPrinterHeader = Label(HelpRectangle2, this, "RetailPrinterHeader", {354, 335, 572, 24},
                                BrindleStrings::kRetailPrinterHeader(), 16, kTitleColor, true);
    RetailPrinterBody = Label(HelpRectangle2, this, "RetailPrinterBody", {354, 365, 596, 96},
                              BrindleStrings::kRetailPrinterSubtext1(), 14, kDescriptionColor, true);
    RetailPrinterIcon = Canvas(HelpRectangle2, this, "RetailPrinterIcon", {203, 339, 115, 98}, "RetailPrinter");
    HelpRectangle1 = Frame(this, "HelpRectangle1", -1, {172, 170, 800, 150}, kFrameLaidOut, black, 1);
    HomePrinterHeader = Label(HelpRectangle1, this, "HomePrinterHeader", {354, 191, 562, 24},
                              BrindleStrings::kHomePrinterHeader(), 16, kTitleColor, true);
    CalibrateMonitorIcon1 = Canvas(HelpRectangle1, this, "CalibrateMonitorIcon1", {203, 193, 115, 98}, "HomePrinter");
    HomePrinterBody = Label(HelpRectangle1, this, "HomePrinterBody", {354, 219, 596, 36},
                            BrindleStrings::kHomePrinterSubtext1(), 14, kDescriptionColor, true);
    HomePrinterBody2 = Label(HelpRectangle1, this, "HomePrinterBody2", {354, 262, 572, 45},
                             BrindleStrings::kHomePrinterSubtext2(), 14, kLinkColor, true);
    // The font is copied, changed and set again, which keeps the size given by Label and adds only
    // the underline.
    QFont linkFont = HomePrinterBody2->font();
    linkFont.setUnderline(true);
    HomePrinterBody2->setFont(linkFont);
    // A QLabel has no clicked signal, so hovering and pressing reach the page through eventFilter.
    HomePrinterBody2->installEventFilter(this);
    HelpRectangle3 = Frame(this, "HelpRectangle3", -1, {172, 469, 800, 152}, kFrameLaidOut, black, 1);
    TabletSimulationHeader = Label(HelpRectangle3, this, "TabletSimulationHeader", {354, 488, 546, 24},
                                   BrindleStrings::kTabletSimulationHeader(), 16, kTitleColor, true);
    TabletSimulationBody = Label(HelpRectangle3, this, "TabletSimulationBody", {354, 518, 596, 96},
                                 BrindleStrings::kTabletSimulationSubtext(), 14, kDescriptionColor, true);
    TabletSimulationIcon = Canvas(HelpRectangle3, this, "TabletSimulationIcon", {200, 482, 142, 118}, "Tablet");
    InstructionsButton =
        Button(this, "InstructionsButton", {389, 637, 286, 22}, BrindleStrings::kSoftproofInstructions());

    connect(InstallProfilesButton, &QPushButton::clicked, this, [this] { InstallProfilesButton_Action(); });
    connect(InstructionsButton, &QPushButton::clicked, this, [this] { InstructionsButton_Action(); });
    // Must come after the labels are made, because the language corrections change them.
    Event_Open();
}

void INF_SoftProofStart::FinishCreateSelf(WizardSheet* sheet, int64_t id) {
    WizardPage::FinishCreateSelf(sheet, id);
    // When the soft-proof window closes, the wizard steps back from this page to the choice it came from.
    const QPointer<WizardSheet> panel(sheet);
    // The QPointer becomes null when the sheet is destroyed, so callbacks that outlive it answer
    // false or do nothing. The second callback sends Back to whichever page is current; only the
    // first tells whether that is this one.
    App::SetWizardAccess({[panel] { return panel && panel->CurrentId() == Enums::eWS::INF_SoftProofStart; },
                          [panel] {
                              if (panel && panel->CurrentPage())
                                  panel->CurrentPage()->WP_Back();
                          }});
}

void INF_SoftProofStart::Event_Open() {
    if (fSoftProofUIUpdated)
        return;
    AdjustForLanguage(Kestra_21_Strings::kLanguage());
    fSoftProofUIUpdated = true;
}

// Codes are compared exactly, in capitals. FRA is in both lists and gets both corrections: the
// prompt drops from 14 to 13 points, and the retail text moves up and grows. Its body then runs
// from y 351 to 465 instead of 365 to 461, still within the frame that ends at 471.
void INF_SoftProofStart::AdjustForLanguage(const QString& language) {
    const auto is = [&language](std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            if (language == QLatin1String(code))
                return true;
        return false;
    };
    if (is({"FRA", "DEU"}))
        SetPointSize(SoftProofPrompt, 13);
    if (is({"FRA", "ESP", "JPN", "RUS"})) {
        Place(RetailPrinterHeader, this, {354, 325, 572, 24});
        Place(RetailPrinterBody, this, {354, 351, 596, 114});
    }
}

void INF_SoftProofStart::OnSetActive() {
    AppDialog* window = MainWindow(this);
    if (!window)
        return;
    HelpPushButton* next = window->NextButton();
    HelpPushButton* back = window->BackButton();
    // Only the height on the page is taken from Next; each button keeps its own x.
    // InstallProfilesButton moves first because InstructionsButton then copies its y.
    InstallProfilesButton->move(InstallProfilesButton->x(), next->y());
    InstallProfilesButton->setVisible(true);
    InstructionsButton->move(InstructionsButton->x(), InstallProfilesButton->y());

    const QString language = Kestra_21_Strings::kLanguage();
    // Next grows to the left and keeps its right edge; Back moves left by widening minus overlap.
    // For ITA, ESP and RUS that is 75 and 70, so the gap between them shrinks by 5; for FRA and
    // JPN both are 20 and the gap stays. Other languages leave both buttons alone.
    int widening = 0, overlap = 0;
    if (language == QLatin1String("ITA") || language == QLatin1String("ESP") || language == QLatin1String("RUS")) {
        widening = 75;
        overlap = 5;
    } else if (language == QLatin1String("FRA") || language == QLatin1String("JPN")) {
        widening = 20;
    }
    // Saving comes before moving, and the flag lets it happen once per visit. Without the flag, a
    // second entry before leaving would save the widened geometry as the original and widen Next
    // again.
    if (!fNextButtonResized && widening > 0) {
        fSavedBackButtonLeft = back->x();
        back->move(back->x() - (widening - overlap), back->y());
        fSavedNextButtonLeft = next->x();
        fSavedNextButtonWidth = next->width();
        fNextButtonResized = true;
        next->setGeometry(next->x() - widening, next->y(), next->width() + widening, next->height());
    }
    if (!fNextCaptionBorrowed) {
        fSavedNextButtonCaption = next->text();
        fNextCaptionBorrowed = true;
    }
    window->SetNextCaption(BrindleStrings::kSoftProofTitle());
}

// Gives back only what the flags say was borrowed and clears them, so the next entry saves afresh.
// The page never refuses to be left: both ways out return true.
bool INF_SoftProofStart::OnKillActive() {
    AppDialog* window = MainWindow(this);
    if (!window)
        return true;
    HelpPushButton* next = window->NextButton();
    if (fNextCaptionBorrowed) {
        window->SetNextCaption(fSavedNextButtonCaption);
        fNextCaptionBorrowed = false;
    }
    if (fNextButtonResized) {
        // Only left edge and width were saved; the current y and height are kept, so a vertical
        // change made during the visit survives.
        next->setGeometry(fSavedNextButtonLeft, next->y(), fSavedNextButtonWidth, next->height());
        window->BackButton()->move(fSavedBackButtonLeft, window->BackButton()->y());
        fNextButtonResized = false;
    }
    return true;
}

// Next opens a window here instead of turning the page, hence the click is marked as handled. The
// default profiles are dealt with before the window opens. Other buttons pass through with handled
// untouched.
void INF_SoftProofStart::OnButtonClick(bool& handled, int64_t button) {
    if (button != Enums::ButtonClickType::Next)
        return;
    App::DoTestAndInstallDefaultSoftProofProfiles(Display().get());
    App::DoViewSoftProof(true, Display().get());
    handled = true;
}

void INF_SoftProofStart::DoInstallProfiles() {
    // Cancelling the choice gives an empty list and ends without a message.
    const QStringList chosen = ProfileInstaller::ChooseProfiles();
    if (chosen.isEmpty())
        return;
    // The user's profile folder is made when it is missing: installing into it is what was asked for.
    const QString folder = colormgmt::EnsureUserProfileFolder();
    // A folder that is empty or missing makes Install answer 0, so a failure there still reaches
    // the user as a report.
    const int64_t installed = ProfileInstaller::Install(chosen, folder);
    App::DoAlert(ProfileInstaller::Message(installed, chosen.size()), false, false, true);
}

void INF_SoftProofStart::InstallProfilesButton_Action() { DoInstallProfiles(); }

void INF_SoftProofStart::InstructionsButton_Action() { Utils::DisplayHelpFile(QStringLiteral("HLP_Softproof.htm")); }

// The colour saved here is what MouseExit puts back, so it has meaning only between an Enter and
// its Leave.
void INF_SoftProofStart::HomePrinterBody2_MouseEnter() {
    fSavedHomePrinterBodyColor = TextColor(HomePrinterBody2);
    SetTextColor(HomePrinterBody2, QColor(0xFF, 0xFF, 0xFF));
}

void INF_SoftProofStart::HomePrinterBody2_MouseExit() { SetTextColor(HomePrinterBody2, fSavedHomePrinterBodyColor); }

void INF_SoftProofStart::HomePrinterBody2_MouseDown() {
    App::OpenURL(QUrl(QString::fromLatin1(kPrinterProfilingAddress)));
}

// Enter and Leave are acted on and then still passed to the base class, whereas a press is
// consumed by returning true, so the label itself does not receive it.
bool INF_SoftProofStart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == HomePrinterBody2) {
        switch (event->type()) {
        case QEvent::Enter:
            HomePrinterBody2_MouseEnter();
            break;
        case QEvent::Leave:
            HomePrinterBody2_MouseExit();
            break;
        case QEvent::MouseButtonPress:
            HomePrinterBody2_MouseDown();
            return true;
        default:
            break;
        }
    }
    return WizardPage::eventFilter(watched, event);
}
