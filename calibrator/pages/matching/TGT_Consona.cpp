/*
 * Lets the user tick the displays to match and say whether other computers take part, with the
 * lowest luminance of those. Ticks and match type go into PageState::TGT_Consona as they change,
 * and Next is enabled only while a shown row is ticked. Changes made by code also raise the
 * controls' signals, so ignoreUpdates is held around them and the update methods are called
 * afterwards. Leaving forward checks the typed luminance, stores the final choice and marks the
 * chosen displays as unmeasured; going back returns the wizard to its normal track.
 */
#include "calibrator/pages/matching/TGT_Consona.h"

#include "calibrator/core/UtilsLabelFitting.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/matching/MatchingTrack.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/BrindleStrings2.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

#include <cmath>

using namespace PageControls;

namespace {

namespace state = PageState::TGT_Consona;

// The caption carries the name and index of the control it belongs to: the caption of row 2
// carries "Selected" and 2. Its own index is separate, as the match type captions have -1 but link
// to 0 and 1.
StaticTextEX* Caption(QWidget* parent, const QWidget* page, const QString& name, int64_t index, const QRect& place,
                      const QString& text, const QString& linked, int64_t linkedIndex) {
    auto* label = new StaticTextEX(text, parent);
    Name(label, name, index);
    label->LinkCtl = linked;
    label->LinkCtlIndex = linkedIndex;
    label->MouseDownOnTextOnly = true;
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    SetPointSize(label, 16);
    SetTextColor(label, kTitleColor);
    Place(label, page, place);
    return label;
}

} // namespace

// Places are given in page coordinates even for controls inside a panel, which is why the page is
// passed along with the parent. Moving a panel therefore means changing the places of its children
// too.
TGT_Consona::TGT_Consona(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    setObjectName(QStringLiteral("TGT_Consona"));
    SetUpPage(this);
    const QColor panel = kFrameLaidOut;
    ScreenTitle = Label(this, this, QStringLiteral("ScreenTitle"), {174, 81, 796, 28}, Tolva3_10_Strings::IDS_STAT_MD(),
                        20, kTitleColor);
    StaticText2 = Label(this, this, QStringLiteral("StaticText2"), {182, 135, 810, 38},
                        Lines(Tolva3_10_WizardStrings::IDS_TGT_Consona_1()).trimmed(), 16, kTitleColor, true);
    Rect = Panel(this, this, QStringLiteral("Rect"), {172, 169, 800, 450}, panel, Qt::black, Qt::black, 1);
    // The list lies on the frame's left edge: it lets the frame (of its own colour) show through, edge included.
    RectangleMessages = Panel(Rect, this, QStringLiteral("RectangleMessages"), {172, 279, 726, 190}, Qt::transparent,
                              Qt::transparent, Qt::transparent, 0);
    for (int i = 0; i < kRows; ++i) {
        // Rows are 25 pixels apart, so row 2 starts at 358. Row 3 starts one pixel further left
        // and is one wider, which keeps the right edge at 876 for all rows.
        const QRect place = i == 3 ? QRect(225, 308 + 25 * i, 651, 24) : QRect(226, 308 + 25 * i, 650, 24);
        Name[size_t(i)] = Caption(RectangleMessages, this, QStringLiteral("Name"), i, place, QString(),
                                  QStringLiteral("Selected"), i);
        Selected[size_t(i)] =
            Check(RectangleMessages, this, QStringLiteral("Selected"), i, {196, 304 + 25 * i, 18, 25});
        // The signal toggled also fires when code sets the box, so Selected_Action has to look at
        // ignoreUpdates.
        connect(Selected[size_t(i)], &QCheckBox::toggled, this, &TGT_Consona::Selected_Action);
    }
    Title1 = Label(RectangleMessages, this, QStringLiteral("Title1"), {196, 279, 680, 24},
                   Tolva3_10_WizardStrings::IDS_TGT_MatchSelect(), 16, kTitleColor);

    RectangleLowestBrightness =
        Panel(Rect, this, QStringLiteral("RectangleLowestBrightness"), {236, 471, 723, 50}, panel, panel, panel, 0);
    m_LuminanceTargetValue = new CopyPasteTextField(RectangleLowestBrightness);
    // Qualified because the member array Name hides the function of the same name inside this
    // class.
    PageControls::Name(m_LuminanceTargetValue, QStringLiteral("m_LuminanceTargetValue"));
    Place(m_LuminanceTargetValue, this, {820, 485, 86, 22});
    SetPointSize(m_LuminanceTargetValue, 14);
    m_LuminanceTargetValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette colours = m_LuminanceTargetValue->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    m_LuminanceTargetValue->setPalette(colours);
    m_LuminanceTargetValue->setValidator(new NumberEntry::Validator(Matching::kLuminanceForm, m_LuminanceTargetValue));
    QuestionHelpLink = Picture(RectangleLowestBrightness, this, QStringLiteral("QuestionHelpLink"), {916, 484, 24, 24},
                               QStringLiteral("QuestionButton24"));
    QuestionHelpLink->setFocusPolicy(Qt::NoFocus);
    QuestionHelpLink->setCursor(Qt::PointingHandCursor);
    // The picture's mouse events are handled in this page's eventFilter.
    QuestionHelpLink->installEventFilter(this);
    StaticText1 = Label(RectangleLowestBrightness, this, QStringLiteral("StaticText1"), {257, 483, 546, 25},
                        BrindleStrings2::IDS_TGT_Consona_LowestBrightness(), 16, kTitleColor, true,
                        Qt::AlignRight | Qt::AlignTop);

    MatchType[0] = Radio(Rect, this, QStringLiteral("MatchType"), 0, {196, 194, 17, 20});
    Title11 = Caption(Rect, this, QStringLiteral("Title11"), -1, {226, 190, 650, 24},
                      BrindleStrings2::IDS_TGT_Consona_JustThisComputer(), QStringLiteral("MatchType"), 0);
    MatchType[1] = Radio(Rect, this, QStringLiteral("MatchType"), 1, {196, 220, 17, 20});
    Title111 = Caption(Rect, this, QStringLiteral("Title111"), -1, {226, 218, 650, 24},
                       BrindleStrings2::IDS_TGT_Consona_ThisComputerAndOthers(), QStringLiteral("MatchType"), 1);
    for (int i = 0; i < 2; ++i)
        connect(MatchType[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // Changing the choice toggles both buttons; only the one turned on counts, otherwise
            // the action would also run for the one left behind.
            if (on)
                MatchType_Action(i);
        });
    Line(Rect, this, QStringLiteral("Line1"), {174, 264}, {969, 264}, 2);
    // The workflow's picture lies below the page's height, as the layout places it.
    HalcyraIcon = Canvas(this, this, QStringLiteral("HalcyraIcon"), {691, 705, 195, 121},
                         QStringLiteral("Backdrop_WorkflowHalcyra"));

    // Creation: the first match type, every row ticked.
    ignoreUpdates = true;
    // The stored type counts from 1 and the buttons from 0. It is set by hand because the held
    // updates keep SelectMatchType from storing it.
    state::mMatchType = 1;
    SelectMatchType(0);
    // Rows are ticked only here. OnSetActive hides and shows them without touching the ticks, so
    // the user's choice outlasts a return to the page.
    for (QCheckBox* box : Selected)
        box->setChecked(true);
    ignoreUpdates = false;
}

void TGT_Consona::SetNextEnabled(bool enabled) {
    if (AppDialog* main = MainWindow(this))
        main->NextButton()->setEnabled(enabled);
}

// Sets both buttons and so raises their signals; callers hold ignoreUpdates, or MatchType_Action
// would run from within.
void TGT_Consona::SelectMatchType(int index) {
    for (int i = 0; i < 2; ++i)
        MatchType[size_t(i)]->setChecked(i == index);
}

// Each activation starts again with the first match type and an empty luminance. The rows must be
// filled and shown before UpdateMonitorsSelection runs, because it leaves hidden rows out.
void TGT_Consona::OnSetActive() {
    state::mProofImage = 21;
    WizardSheet::mTrack = eTrack::Matching;
    ignoreUpdates = true;
    SelectMatchType(0);
    for (int i = 0; i < kRows; ++i) {
        SetText(Name[size_t(i)], QString());
        Selected[size_t(i)]->hide();
    }
    ignoreUpdates = false;
    // One row per display, in the list's order, so that row i stands for display index i; displays past the rows
    // are not offered.
    int64_t attached = 0;
    if (DisplayList()) {
        for (std::shared_ptr<Lutrix> display = DisplayList()->GetFirstGammaObject(); display;
             display = DisplayList()->GetNextGammaObject(display)) {
            if (attached < kRows) {
                SetText(Name[size_t(attached)],
                        DisplayInfo::GetValue(display.get(), QStringLiteral("DisplayNameUser"), QString()));
                Selected[size_t(attached)]->show();
            }
            // Displays past the rows are counted too, since the note below depends on the full
            // number.
            ++attached;
        }
    }
    UpdateMatchType();
    UpdateMonitorsSelection();
    WizardPage::OnSetActive();
    if (attached > kRows)
        OKCancelDialog::DoTimer(Matching::FirstDisplaysOnly(), false, DialogStrings::IDS_Cancel(),
                                DialogStrings::IDS_OK(), false, QString(), 1,
                                Display() ? Display()->GetMonitorHandle() : 0, 1);
}

void TGT_Consona::UpdateMatchType() {
    const bool others = MatchType[1]->isChecked();
    state::mMatchType = others ? 2 : 1;
    // Clearing on each change means that a luminance typed for other computers cannot linger in
    // the hidden field and be stored on leaving.
    m_LuminanceTargetValue->clear();
    RectangleLowestBrightness->setVisible(others);
}

void TGT_Consona::UpdateMonitorsSelection() {
    bool any = false;
    state::mMatchMonitor.assign(size_t(kRows), false);
    for (int i = 0; i < kRows; ++i) {
        // isHidden tells only whether the row itself was hidden. isVisible would also be false
        // while the page is not on screen yet, and no display would count as chosen.
        const bool chosen = Selected[size_t(i)]->isChecked() && !Selected[size_t(i)]->isHidden();
        state::mMatchMonitor[size_t(i)] = chosen;
        any = any || chosen;
    }
    // With no display list or no tick, Next stays disabled.
    SetNextEnabled(any);
}

void TGT_Consona::Selected_Action() {
    if (!ignoreUpdates)
        UpdateMonitorsSelection();
}

void TGT_Consona::MatchType_Action(int index) {
    if (ignoreUpdates)
        return;
    // The two buttons lie side by side without a group: choosing one turns the other off.
    ignoreUpdates = true;
    SelectMatchType(index);
    ignoreUpdates = false;
    UpdateMatchType();
}

// The refusal comes before anything is stored, so a page that is kept leaves the page state and
// the displays' markers as they were.
bool TGT_Consona::OnKillActive() {
    const uint32_t handle = Display() ? Display()->GetMonitorHandle() : 0;
    const QString typed = m_LuminanceTargetValue->text();
    // A text the field does not take as a number is refused in words and keeps the page: read as its leading
    // digits, "15x" would be another luminance than the one meant. A luminance below what a target holds is refused
    // too: under it the settings page could take no common luminance at all.
    const QString refusal = Matching::OtherLuminanceRefusal(typed);
    if (!refusal.isEmpty()) {
        Utils::DisplayError(refusal, 0, QString(), QString(), false, Utils::ePlacement::SecondaryWindow);
        m_LuminanceTargetValue->setFocus();
        return false;
    }
    // The fraction is dropped, so 120.9 is stored as 120. An empty field gives 0, which stands for
    // no other displays.
    state::mOtherLuminance = static_cast<int64_t>(std::trunc(Matching::TypedLuminance(typed).value_or(0.0)));
    state::mMatchMonitor.assign(size_t(kRows), false);
    for (int i = 0; i < kRows; ++i)
        state::mMatchMonitor[size_t(i)] = Selected[size_t(i)]->isChecked();
    // Comes after the choice is stored, because the reset goes by the chosen displays. Maxima
    // measured on an earlier pass are discarded as well, so each chosen display is measured anew.
    Utils::ResetCorrectedBrightness(Context());
    // The dialog's answer is not used; the page is left either way.
    OKCancelDialog::DoTimer(BrindleStrings2::IDS_TGT_Consona_MeasureLuminance(), false, DialogStrings::IDS_Cancel(),
                            DialogStrings::IDS_OK(), true, QStringLiteral("dontShowAgain_ConsonaMeasureLuminance"), 1,
                            handle, 1);
    return true;
}

void TGT_Consona::OnButtonClick(bool& handled, int64_t button) {
    Q_UNUSED(handled);
    if (button != Enums::ButtonClickType::Back)
        return;
    // Undoes what OnSetActive set, so that the earlier pages run on the normal track again.
    WizardSheet::mTrack = eTrack::Normal;
    // Next may be disabled here for want of a ticked display, and the previous page must not
    // inherit that.
    SetNextEnabled(true);
}

bool TGT_Consona::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QuestionHelpLink) {
        // The press is consumed without effect and help follows on the release, so one click calls
        // WP_Help once.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            WP_Help();
            return true;
        }
    }
    return WizardPage::eventFilter(watched, event);
}

void TGT_Consona::paintEvent(QPaintEvent* event) {
    WizardPage::paintEvent(event);
    // The fitting is done at the first paint only. It needs a painter on this page, which Qt
    // allows only during a paint event, and the flag keeps later paints from repeating it.
    if (fExpandedText2)
        return;
    QPainter painter(this);
    Utils::PainterTextGraphics graphics(painter);
    Utils::ExpandStaticText(&graphics, StaticText2, false);
    fExpandedText2 = true;
}
