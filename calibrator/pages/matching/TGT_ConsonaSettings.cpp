/*
 * Keeps one common target for the matched displays between the page's two ends. OnSetActive turns
 * the choice stored in PageState::TGT_Consona into rows and derives two limits from them,
 * mLowestMax and mHighestMeasured. OnKillActive judges the typed luminance by those limits, so
 * they must be fresh from the latest activation, and then has SetAllDisplaysToTheseTargetValues
 * write the target to the chosen displays. The gamma and white-point menus are driven by
 * TargetPresetMenus, which shares the m_supressHit flag with this page so that filling a menu can
 * be told from a user's pick.
 */
#include "calibrator/pages/matching/TGT_ConsonaSettings.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/TargetPresetMenus.h"
#include "calibrator/pages/matching/MatchingTrack.h"
#include "calibrator/pages/matching/UsableMaximum.h"
#include "calibrator/pages/target/TGT_AmbientMeasurement.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/wizard/PageState.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpRectangle.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using namespace PageControls;

namespace {

const QColor kBox(0x3B, 0x3B, 0x3B);

HelpRectangle* Box(QWidget* parent, const QWidget* page, const QString& name, const QRect& place) {
    return Panel(parent, page, name, place, kBox, Qt::black, Qt::black, 1);
}

HelpPopupMenu* Menu(QWidget* parent, const QWidget* page, const QString& name, const QRect& place) {
    auto* menu = new HelpPopupMenu(parent);
    menu->setObjectName(name);
    Place(menu, page, place);
    return menu;
}

// The designed rows: 24 pixels high at 16 pt; seven rows share the list's height at 21 pixels and 14 pt.
constexpr int kRowHeight = 24;
// The list box is 159 pixels high and its rows start 7 below its top. Seven rows of 24 would need
// 7 + 168 = 175 and overflow it; seven of 21 need 7 + 147 = 154 and fit.
constexpr int kTightRowHeight = 21;
// These tops hold only until the first activation: OnSetActive stacks the rows in use again from
// the box's top, by their current height.
constexpr int kDesignedTops[] = {214, 239, 264, 289, 314, 338, 362};

// Rounds down, so the list never shows more than was measured: 249.9 is shown as 249.
QString Candelas(double value) {
    return Fill1(Tolva3_10_WizardStrings::IDS_TGT_MatchSettings_4(),
                 QString::number(static_cast<qlonglong>(std::floor(value))));
}

} // namespace

TGT_ConsonaSettings::TGT_ConsonaSettings(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    setObjectName(QStringLiteral("TGT_ConsonaSettings"));
    SetUpPage(this);
    ScreenTitle = Label(this, this, QStringLiteral("ScreenTitle"), {174, 81, 797, 28},
                        Tolva3_10_Strings::IDS_STAT_MD_Settings(), 20, Qt::white);
    StaticText2 = Label(this, this, QStringLiteral("StaticText2"), {182, 135, 810, 38},
                        Lines(Tolva3_10_WizardStrings::IDS_TGT_Consona_1()).trimmed(), 16, Qt::white, true);
    Rect = Box(this, this, QStringLiteral("Rect"), {171, 169, 450, 450});
    // Places are given in page coordinates even for a widget nested in a box, which is why the
    // page is passed beside the parent.
    Title1 = Label(Rect, this, QStringLiteral("Title1"), {195, 178, 404, 24},
                   Tolva3_10_WizardStrings::IDS_TGT_MatchSettings_1(), 16, Qt::white);
    Rectangle1 = Box(Rect, this, QStringLiteral("Rectangle1"), {171, 207, 450, 159});
    for (int i = 0; i < kRows; ++i) {
        Name[size_t(i)] = Label(Rectangle1, this, QStringLiteral("Name"), {195, kDesignedTops[i], 213, kRowHeight},
                                QString(), 16, Qt::white);
        // The qualifier is needed: inside this class plain Name is the array of labels, which
        // hides the PageControls function.
        PageControls::Name(Name[size_t(i)], QStringLiteral("Name"), i);
        Brightness[size_t(i)] = Label(Rectangle1, this, QStringLiteral("Brightness"),
                                      {443, kDesignedTops[i], 156, kRowHeight}, QString(), 16, Qt::white);
        PageControls::Name(Brightness[size_t(i)], QStringLiteral("Brightness"), i);
    }
    Rectangle2 = Box(Rect, this, QStringLiteral("Rectangle2"), {171, 363, 450, 148});
    m_LuminanceTargetValue = new CopyPasteTextField(Rectangle2);
    PageControls::Name(m_LuminanceTargetValue, QStringLiteral("m_LuminanceTargetValue"));
    Place(m_LuminanceTargetValue, this, {481, 409, 81, 22});
    SetPointSize(m_LuminanceTargetValue, 14);
    m_LuminanceTargetValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette colours = m_LuminanceTargetValue->palette();
    colours.setColor(QPalette::Base, QColor(0x2F, 0x2F, 0x2F));
    colours.setColor(QPalette::Text, QColor(0xDC, 0xDC, 0xDC));
    m_LuminanceTargetValue->setPalette(colours);
    // The validator is a child of the field, so Qt deletes it together with the field.
    m_LuminanceTargetValue->setValidator(new NumberEntry::Validator(Matching::kLuminanceForm, m_LuminanceTargetValue));
    StaticText1 = Label(Rectangle2, this, QStringLiteral("StaticText1"), {195, 404, 274, 90},
                        Tolva3_10_WizardStrings::IDS_TGT_MatchSettings_3(), 14, kDescriptionColor, true);
    StaticText3 = Label(Rectangle2, this, QStringLiteral("StaticText3"), {195, 373, 404, 22},
                        Tolva3_10_WizardStrings::IDS_TGT_MatchSettings_2(), 16, Qt::white);
    RectangleGamma = Box(Rect, this, QStringLiteral("RectangleGamma"), {171, 506, 450, 58});
    StaticTextGamma = Label(RectangleGamma, this, QStringLiteral("StaticTextGamma"), {192, 523, 110, 24},
                            Tolva3_10_Strings::IDS_Gamma(), 16, Qt::white);
    m_ListGamma = Menu(RectangleGamma, this, QStringLiteral("m_ListGamma"), {314, 526, 248, 20});
    RectangleWhitePoint = Box(Rect, this, QStringLiteral("RectangleWhitePoint"), {171, 561, 450, 58});
    StaticTextWhitePoint = Label(RectangleWhitePoint, this, QStringLiteral("StaticTextWhitePoint"), {192, 578, 110, 24},
                                 Tolva3_10_Strings::IDS_WhitePoint(), 16, Qt::white);
    m_ListWhitePoint = Menu(RectangleWhitePoint, this, QStringLiteral("m_ListWhitePoint"), {314, 581, 248, 20});
    HalcyraIcon = Canvas(this, this, QStringLiteral("HalcyraIcon"), {691, 188, 195, 122},
                         QStringLiteral("Backdrop_WorkflowHalcyra"));
    Line(this, this, QStringLiteral("Line1"), {621, 169}, {621, 619}, 2);

    // Both menus must exist by now. The helper receives the address of m_supressHit, not its
    // value, so the page can raise the flag around a fill and the helper sees it.
    mPresetMenus = std::make_unique<TargetPresetMenus>(this, m_ListGamma, m_ListWhitePoint, nullptr, &m_supressHit);
    connect(m_ListGamma, &QComboBox::currentIndexChanged, this, &TGT_ConsonaSettings::m_ListGamma_Change);
    connect(m_ListWhitePoint, &QComboBox::currentIndexChanged, this, &TGT_ConsonaSettings::m_ListWhitePoint_Change);
    // Open: the gamma menu is filled once.
    m_supressHit = true;
    mPresetMenus->SetUpGamma();
    m_supressHit = false;
}

// Defined here, where TargetPresetMenus is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
TGT_ConsonaSettings::~TGT_ConsonaSettings() = default;

// Sets the height and font of every row, not just those in use, so a visit with six rows or fewer
// undoes the tight look of an earlier one with seven.
void TGT_ConsonaSettings::SetRowLook(int used) {
    const bool tight = used > Matching::kMaxDisplays;
    for (int i = 0; i < kRows; ++i) {
        for (QLabel* label : {Name[size_t(i)], Brightness[size_t(i)]}) {
            label->resize(label->width(), tight ? kTightRowHeight : kRowHeight);
            SetPointSize(label, tight ? 14 : 16);
        }
    }
}

// Rebuilds the rows, the limits and the proposal on each visit, since the choice or the
// measurements may have changed in between. A luminance typed on an earlier visit is replaced by
// the new proposal.
void TGT_ConsonaSettings::OnSetActive() {
    WizardPage::OnSetActive();
    repaint();
    // All rows are blanked first, because this visit may use fewer than the last one and the rest
    // would keep old names.
    for (int i = 0; i < kRows; ++i) {
        SetText(Name[size_t(i)], QString());
        SetText(Brightness[size_t(i)], QString());
    }
    mLowestMax = Matching::kNoRowsYet;
    mHighestMeasured = 0.0;

    // The rows: each chosen display, then the other computers' displays when their luminance was given.
    struct Row {
        QString name;
        double luminance;
        bool typed; // the other computers' lowest luminance as the user typed it, not a measured maximum
    };
    std::vector<Row> rows;
    if (DisplayList()) {
        // The index j counts every display in the list, chosen or not, because IsChosen is asked
        // by position in that list. The loop in SetAllDisplaysToTheseTargetValues must count the
        // same way, or the target would go to other displays than those listed.
        int64_t j = 0;
        for (std::shared_ptr<Lutrix> display = DisplayList()->GetFirstGammaObject();
             display && j < Matching::kMaxDisplays; display = DisplayList()->GetNextGammaObject(display), ++j) {
            if (PageState::TGT_Consona::IsChosen(j))
                rows.push_back({DisplayInfo::GetValue(display.get(), QStringLiteral("DisplayNameUser"), QString()),
                                display->GetCorrectedWhiteLuminance(), false});
        }
    }
    // Zero stands for no luminance given, and then the other computers get no row.
    const int64_t others = PageState::TGT_Consona::mOtherLuminance;
    if (others != 0)
        rows.push_back({Tolva3_10_WizardStrings::IDS_TGT_MatchManual2(), double(others), true});
    const int used = static_cast<int>(std::min<size_t>(rows.size(), kRows));
    SetRowLook(used);
    // Starts from the box's actual place on the page, and each row then adds its own height;
    // SetRowLook must therefore have run before.
    int top = OnPage(Rectangle1, this).top() + 7;
    for (int r = 0; r < used; ++r) {
        SetText(Name[size_t(r)], rows[size_t(r)].name + QLatin1Char(':'));
        const bool measured = rows[size_t(r)].luminance != Matching::kNotMeasured;
        SetText(Brightness[size_t(r)], measured ? Candelas(rows[size_t(r)].luminance) : QString());
        SetPageTop(Name[size_t(r)], this, top);
        SetPageTop(Brightness[size_t(r)], this, top);
        top += Name[size_t(r)]->height();
        // A display never measured has no maximum to offer; a measured maximum counts less the margin its reading
        // needs, the other computers' typed luminance as typed.
        if (measured) {
            const double luminance = rows[size_t(r)].luminance;
            // With displays measured at 250 and 310 and 240 typed for the other computers, the
            // candidates are 247.5, 306.9 and 240, so mLowestMax becomes 240 and mHighestMeasured
            // 310. Without the typed row the lowest is 247.5, floored below to 247.
            mLowestMax = std::min(mLowestMax, rows[size_t(r)].typed ? luminance : Matching::UsableMaximum(luminance));
            // The typed luminance is left out because it says nothing of what a display here can
            // reach, and a reading that is not finite would spoil the maximum.
            if (!rows[size_t(r)].typed && std::isfinite(luminance))
                mHighestMeasured = std::max(mHighestMeasured, luminance);
        }
    }
    mLowestMax = std::floor(mLowestMax);

    // Weighs the cap against the level recommended by the ambient-light page; the matching road
    // test expects the smaller of the two. Without a proposal the field stays empty, and Next is
    // refused until the user types a value.
    const std::optional<int64_t> proposal =
        Matching::Proposal(mLowestMax, TGT_AmbientMeasurement::gWhiteLevelRecommendation);
    m_LuminanceTargetValue->setText(proposal ? QString::number(*proposal) : QString());

    m_ListGamma->show();
    m_ListWhitePoint->show();
    // The white-point menu is filled on the first activation only; later visits just select the
    // current target's entries.
    if (!m_popupsSet) {
        m_supressHit = true;
        mPresetMenus->SetUpWhitePointAndLuminance();
        m_popupsSet = true;
    }
    mPresetMenus->SetToCurrentTarget();
    m_supressHit = false;
}

// The menus are hidden before the check and must be shown again on each path that keeps the page.
bool TGT_ConsonaSettings::OnKillActive() {
    m_ListGamma->hide();
    m_ListWhitePoint->hide();
    const QString refusal =
        Matching::CommonLuminanceRefusal(m_LuminanceTargetValue->text(), mLowestMax, mHighestMeasured);
    // The order matters: the target is copied only when there is no refusal text. If the copy
    // itself fails, the general refusal message stands in for the missing text.
    if (!refusal.isEmpty() || !SetAllDisplaysToTheseTargetValues(*Display())) {
        m_ListGamma->show();
        m_ListWhitePoint->show();
        Utils::DisplayError(refusal.isEmpty() ? Matching::LuminanceRefused() : refusal, 0, QString(), QString(), false,
                            Utils::ePlacement::SecondaryWindow);
        m_LuminanceTargetValue->setFocus();
        return false;
    }
    App::RefreshInformationWindow();
    return true;
}

bool TGT_ConsonaSettings::SetAllDisplaysToTheseTargetValues(const Lutrix& source) {
    // Settled before any display is touched, so a false result leaves all of them as they were.
    const std::optional<int64_t> common = Matching::CommonLuminance(m_LuminanceTargetValue->text(), mLowestMax);
    if (!common)
        return false;
    const double luminance = double(*common);
    // All values are taken from the source before the loop writes, because the source may itself
    // be one of the chosen displays and its setters must not affect what the later ones receive.
    const double gamma = source.GetTargetGamma();
    QString curve = source.GetCurveName();
    // Edits the local copy of the curve name in place; the displays receive the name without its
    // suffix.
    Popups::RemoveSuffix(curve);
    const int64_t kelvin = source.GetTargetKelvin();
    XYZColor white;
    source.GetTargetWhitePoint(white);
    // With no display list there is nothing to copy, which counts as success and lets the page be
    // left.
    if (!DisplayList())
        return true;
    int64_t j = 0;
    for (std::shared_ptr<Lutrix> display = DisplayList()->GetFirstGammaObject(); display && j < Matching::kMaxDisplays;
         display = DisplayList()->GetNextGammaObject(display), ++j) {
        if (!PageState::TGT_Consona::IsChosen(j))
            continue;
        display->SetTargetGamma(gamma);
        display->SetCurveName(curve);
        display->SetTargetName(Tolva3_10_Strings::IDS_UntitledTarget());
        display->SetTargetWhitePoint(white);
        display->SetTargetWhitePoint(kelvin);
        display->mLuminanceMode = lutrix::Number(lutrix::LuminanceMode::Measured);
        // The track shows no display-type page: each display is calibrated with the gray balance it would have on
        // the main road, so that the matched displays' grays match as their whites do.
        display->mGrayBalanced = Matching::MatchedGrayBalance(*display, Utils::AppFlavor());
        display->SetUserWhiteLuminance(luminance);
        display->SetTargetFileWhiteLuminance(luminance);
    }
    return true;
}

void TGT_ConsonaSettings::ActivateGamma() { mPresetMenus->ActivateGamma(); }

void TGT_ConsonaSettings::ActivateWhitePoint() { mPresetMenus->ActivateWhitePoint(); }

void TGT_ConsonaSettings::Event_Activate() {
    ActivateGamma();
    ActivateWhitePoint();
}

// The signal also fires when the program changes the index; this handler does not test
// m_supressHit itself but leaves that to the helper holding its address.
void TGT_ConsonaSettings::m_ListGamma_Change() { mPresetMenus->GammaChange(); }

void TGT_ConsonaSettings::m_ListWhitePoint_Change() { mPresetMenus->WhitePointChange(); }

// The filter goes on the top-level window, as that is where activation is seen. Showing the page
// repeatedly does not stack filters: Qt keeps one installation per filter object.
void TGT_ConsonaSettings::showEvent(QShowEvent* event) {
    WizardPage::showEvent(event);
    if (QWidget* top = window(); top && top != this)
        top->installEventFilter(this);
}

// The filter stays installed while another page is shown, hence the visibility test. The event is
// only observed here and passes on to the base class.
bool TGT_ConsonaSettings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::WindowActivate && isVisible())
        Event_Activate();
    return WizardPage::eventFilter(watched, event);
}
