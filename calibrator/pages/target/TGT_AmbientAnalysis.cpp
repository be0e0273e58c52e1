/*
 * Shows the outcome of an ambient-light measurement and lets the user keep the display's target or
 * replace it with the recommended white point and luminance. OnSetActive fills the texts from
 * static values of TGT_AmbientMeasurement, so these must be set before the page is entered. On
 * Next, OnButtonClick either passes the same values to TakeRecommendation or leaves the target
 * alone. TakeRecommendation also notes in PageState what it replaced, and that record is kept
 * outside the page object. The first paint fits the ambient-level line to its translated caption.
 */
#include "calibrator/pages/target/TGT_AmbientAnalysis.h"

#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/target/TGT_AmbientMeasurement.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppSiblingUtility.h"
#include "calibrator/texts/STRs.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/StaticTextEX.h"
#include "plugins/lutrix/Lutrix.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QRadioButton>

using namespace PageControls;

namespace {

StaticTextEX* LinkedCaption(QWidget* parent, const QWidget* page, const QString& name, const QRect& place,
                            const QString& text, int64_t index) {
    auto* label = new StaticTextEX(text, parent);
    label->setObjectName(name);
    // The caption refers to its radio button by the same string and index that the constructor
    // passes to Name(), so a renamed or reordered button must be changed in both places.
    label->LinkCtl = QStringLiteral("m_ChangeSettings");
    label->LinkCtlIndex = index;
    label->MouseDownOnTextOnly = true;
    label->setAttribute(Qt::WA_TranslucentBackground);
    SetPointSize(label, 14);
    SetTextColor(label, kCaptionGray);
    Place(label, page, place);
    return label;
}

} // namespace

TGT_AmbientAnalysis::TGT_AmbientAnalysis(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    SetUpPage(this);
    const QColor panelGrey(0x2F, 0x2F, 0x2F);
    HelpRectangle* right =
        Panel(this, this, QStringLiteral("Rectangle2"), {620, 169, 346, 450}, panelGrey, panelGrey, panelGrey, 1);
    StaticTextEX2 = LinkedCaption(right, this, QStringLiteral("StaticTextEX2"), {688, 540, 273, 20},
                                  Tolva3_10_WizardStrings::IDS_TGT_AmbientAnalysis3(), 1);
    StaticTextEX1 = LinkedCaption(right, this, QStringLiteral("StaticTextEX1"), {688, 508, 273, 20},
                                  Tolva3_10_WizardStrings::IDS_TGT_AmbientAnalysis2(), 0);
    // Both buttons have the same parent, and Qt makes sibling radio buttons exclusive by default,
    // so no button group is needed. Index 0 keeps the target, index 1 takes the recommendation.
    for (int i = 0; i < 2; ++i) {
        m_ChangeSettings[i] = new QRadioButton(right);
        Name(m_ChangeSettings[i], QStringLiteral("m_ChangeSettings"), i);
        Place(m_ChangeSettings[i], this, {664, i == 0 ? 508 : 540, 18, 20});
    }
    // Pressing Next without touching the buttons therefore takes the recommendation.
    m_ChangeSettings[1]->setChecked(true);
    Label(right, this, QStringLiteral("StaticText5"), {648, 358, 317, 20},
          Tolva3_10_WizardStrings::IDS_TGT_AmbientAnalysis9(), 15, kCaptionGray);
    Label(right, this, QStringLiteral("StaticText6"), {648, 393, 172, 21}, Tolva3_10_Strings::IDS_Brightness(), 14,
          kCaptionGray);
    Label(right, this, QStringLiteral("StaticText7"), {648, 414, 172, 21}, Tolva3_10_Strings::IDS_WhitePoint(), 14,
          kCaptionGray);
    // This label, the white point, the ambient level and the comment start with template texts;
    // OnSetActive puts the measured values into them.
    StaticTextBrightness = Label(right, this, QStringLiteral("StaticTextBrightness"), {849, 393, 116, 21},
                                 Tolva3_10_WizardStrings::IDS_TGT_AmbientAnalysis5(), 14, kCaptionGray);
    StaticTextWhitePoint = Label(right, this, QStringLiteral("StaticTextWhitePoint"), {849, 414, 116, 21},
                                 STRs::IDS_TGT_AmbientAnalysis6(), 14, kCaptionGray);
    StaticText1 = Label(right, this, QStringLiteral("StaticText1"), {651, 188, 122, 20},
                        Tolva3_10_WizardStrings::IDS_TGT_AmbientAnalysis7(), 15, kCaptionGray);
    StaticTextAmbientLevel = Label(right, this, QStringLiteral("StaticTextAmbientLevel"), {774, 188, 169, 39},
                                   STRs::IDS_TGT_AmbientAnalysis1(), 15, kCaptionGray, true);
    QFont bold = StaticTextAmbientLevel->font();
    bold.setBold(true);
    StaticTextAmbientLevel->setFont(bold);
    StaticTextComment = Label(right, this, QStringLiteral("StaticTextComment"), {651, 224, 315, 122},
                              Tolva3_10_WizardStrings::IDS_TGT_AmbientAnalysis8(), 14, kCaptionGray, true);
    HelpRectangle* left = Panel(this, this, QStringLiteral("Rectangle1"), {171, 169, 450, 450},
                                QColor(0x3B, 0x3B, 0x3B), Qt::black, Qt::black, 1);
    Picture(left, this, QStringLiteral("Canvas2"), {240, 219, 334, 350}, QStringLiteral("TamsinDevice"));
    Line(left, this, QStringLiteral("Line1"), {172, 169}, {172, 619}, 2);
    Label(this, this, QStringLiteral("StaticText2"), {171, 81, 799, 28},
          Tolva3_10_WizardStrings::IDS_TGT_AmbientAnalysis(), 20, kTitleColor);
    Label(this, this, QStringLiteral("m_Instructions1"), {188, 135, 791, 22},
          Tolva3_10_WizardStrings::IDS_TGT_AmbientAnalysis4(), 16, kTitleColor, true);
}

// Uses the measurement page's own texts, so both pages name a level in the same words.
QString TGT_AmbientAnalysis::GetStr5555(int64_t index) { return TGT_AmbientMeasurement::GetStr5555(index); }

// Gives the comment for a level index from 0 to 4: index 2, for example, returns IDS_STRL5568. Any
// other index returns the literal "Str5566" instead of failing.
QString TGT_AmbientAnalysis::GetStr5566(int64_t index) {
    switch (index) {
    case 0:
        return Tolva3_10_Strings::IDS_STRL5566();
    case 1:
        return Tolva3_10_Strings::IDS_STRL5567();
    case 2:
        return Tolva3_10_Strings::IDS_STRL5568();
    case 3:
        return Tolva3_10_Strings::IDS_STRL5569();
    case 4:
        return Tolva3_10_Strings::IDS_STRL5570();
    default:
        return QStringLiteral("Str5566");
    }
}

void TGT_AmbientAnalysis::OnSetActive() {
    const int64_t index = TGT_AmbientMeasurement::gAmbientIndex;
    // Each text is built from its template again and not from what the label shows, so the place
    // for the value is still there when the page is entered a second time.
    StaticTextAmbientLevel->setText(Fill1(STRs::IDS_TGT_AmbientAnalysis1(), GetStr5555(index)));
    StaticTextComment->setText(Fill1(Tolva3_10_WizardStrings::IDS_TGT_AmbientAnalysis8(), GetStr5566(index)));
    StaticTextBrightness->setText(Fill1(Tolva3_10_WizardStrings::IDS_TGT_AmbientAnalysis5(),
                                        QString::number(TGT_AmbientMeasurement::gWhiteLevelRecommendation)));
    StaticTextWhitePoint->setText(
        Fill1(STRs::IDS_TGT_AmbientAnalysis6(), QString::number(TGT_AmbientMeasurement::gWhitePointRecommendation)));
}

void TGT_AmbientAnalysis::TakeRecommendation(Lutrix& display, int64_t white, int64_t level) {
    // Without a successful measurement there is no recommendation: a white point or luminance of 0 is never made
    // the target.
    if (white <= 0 || level <= 0)
        return;
    // Kept for the pre-adjustment, which says where its target comes from while it is this one. Taken again, the
    // recommendation still replaces the target chosen before the first time.
    SorvanReadouts::RecommendedLuminance& taken = PageState::TGT_AmbientAnalysis::mTaken;
    // The old target has to be read before the setters below overwrite it. A display whose target
    // is not in Measured mode has no luminance to remember, and -1.0 stands for that.
    const bool measured = display.mLuminanceMode == lutrix::LuminanceMode::Measured;
    const double before = measured ? display.GetTargetWhiteLuminance() : -1.0;
    // True when the current target is still the recommendation taken last time on this same
    // display. Example: a target of 120 is replaced by 160, so replaced is 120. Taking 140 next
    // finds 160 in place and keeps 120. Had the user set 200 in between, 200 would be recorded.
    const bool again = measured && taken.display == display.GetMonitorHandle() && taken.luminance == before;
    // The new record is complete before it is assigned, so taken.replaced is still the earlier
    // value when it is read here.
    taken = {display.GetMonitorHandle(), static_cast<double>(level), TGT_AmbientMeasurement::gAmbientText,
             again ? taken.replaced : before};
    display.SetTargetWhitePoint(white);
    display.mLuminanceMode = lutrix::Number(lutrix::LuminanceMode::Measured);
    display.SetUserBlackLuminance(-1.0);
    // The recommended level becomes the user white luminance, while the black value and both
    // target-file luminances are set to -1.0. The untitled name goes with this, so the display
    // does not keep the name of the target it had before.
    display.SetUserWhiteLuminance(static_cast<double>(level));
    display.SetTargetFileBlackLuminance(-1.0);
    display.SetTargetFileWhiteLuminance(-1.0);
    display.SetTargetName(Tolva3_10_Strings::IDS_UntitledTarget());
    // Comes after all the setters, so that whatever reacts to the change finds the whole new
    // target and not a mixture of old and new values.
    display.TargetHasChanged();
    App::RefreshToolWindows();
}

void TGT_AmbientAnalysis::OnButtonClick(bool& handled, int64_t button) {
    // Buttons other than Next get the base class's handling and leave the target untouched.
    if (button != Enums::ButtonClickType::Next) {
        WizardPage::OnButtonClick(handled, button);
        return;
    }
    Lutrix& display = *Display();
    if (m_ChangeSettings[1]->isChecked()) {
        TakeRecommendation(display, TGT_AmbientMeasurement::gWhitePointRecommendation,
                           TGT_AmbientMeasurement::gWhiteLevelRecommendation);
    } else if (!m_ChangeSettings[0]->isChecked()) {
        // With neither button checked there is no choice to act on: the beep reports it, and
        // handled keeps the wizard on this page.
        App::DoBeep();
        handled = true;
    }
    // Reached for either choice, so the info file is updated even when the target was kept; a
    // projector is left out.
    if (display.GetMonitorType() != lutrix::MonitorType::Projector)
        App::DoUpdateUtilityInfoFile();
}

// Fits the caption to its text and moves the level right behind it, once per page object. With the
// caption at x = 651 and a text 140.6 wide, the width becomes 140 and the level moves to 791. Both
// labels have the same parent, so their x values can be added directly.
void TGT_AmbientAnalysis::LayoutLevelLine() {
    if (fUpdatedLabel)
        return;
    QFont font = StaticText1->font();
    font.setPointSize(15);
    // The added space is the gap between the caption and the level.
    const double w = QFontMetricsF(font).horizontalAdvance(Tolva3_10_WizardStrings::IDS_TGT_AmbientAnalysis7() + " ");
    if (static_cast<int>(w) != StaticText1->width()) {
        StaticText1->resize(static_cast<int>(w), StaticText1->height());
        StaticTextAmbientLevel->move(StaticText1->x() + static_cast<int>(w), StaticTextAmbientLevel->y());
    }
    fUpdatedLabel = true;
}

void TGT_AmbientAnalysis::paintEvent(QPaintEvent* event) {
    // Runs before the base class paints, so the labels are already in place for the first picture;
    // later paints return at the flag.
    LayoutLevelLine();
    WizardPage::paintEvent(event);
}
